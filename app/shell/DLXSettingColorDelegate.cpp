#include "DLXSettingColorDelegate.h"

#include "DLXElementTypeNodeType.h"
#include "TVQCustomRowNode.h"
#include "TVQRecord.h"
#include "XKQAbstractButtonEdit.h"

namespace {

// The grid's data columns; the frozen row number comes before them.
enum DataColumn { kNameColumn, kSolidColumn, kWireframeColumn, kTextureColumn };

} // namespace

DLXSettingColorDelegate::DLXSettingColorDelegate(QObject *parent)
    : TVQDefaultItemDelegate(parent)
{}

CorvaneDefaultItemDelegate::GDataType
DLXSettingColorDelegate::editorKind(TVQCustomRowNode *node, int column, bool &readOnly) const
{
    // No editor also means no typed, pasted or cleared value: the grid asks the kind first.
    const int nodeType = elementTypeNodeType(node->record());
    if (column <= kNameColumn || nodeType == 1) {
        readOnly = true;
        return gdtNone;
    }
    if (nodeType == 2) {
        if (column == kSolidColumn || column == kWireframeColumn)
            return gdtColor;
        if (column == kTextureColumn) {
            readOnly = true;
            return gdtLineButtonEdit;
        }
    }
    return TVQDefaultItemDelegate::editorKind(node, column, readOnly);
}

void DLXSettingColorDelegate::initButtonEdit(QWidget *editor, const QModelIndex &) const
{
    auto *buttonEdit = qobject_cast<XKQAbstractButtonEdit *>(editor);
    if (!buttonEdit)
        return;
    connect(buttonEdit,
            qOverload<const QModelIndex &>(&XKQAbstractButtonEdit::ellipsisButtonClicked), this,
            &DLXSettingColorDelegate::sigButtonTriggered, Qt::UniqueConnection);
}
