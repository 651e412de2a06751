#include "DLXSettingColorDelegate.h"

#include "DLXElementTypeNodeType.h"
#include "TVQCustomRowNode.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQAbstractButtonEdit.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace {

// The grid's data columns; the frozen row number comes before them.
enum DataColumn { kNameColumn, kSolidColumn, kWireframeColumn, kTextureColumn };

} // namespace

DLXSettingColorDelegate::DLXSettingColorDelegate(QObject *parent)
    : TVQDefaultItemDelegate(parent)
{}

void DLXSettingColorDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (value.userType() != QMetaType::QColor && value.userType() != QMetaType::QImage) {
        TVQDefaultItemDelegate::paint(painter, option, index);
        return;
    }
    drawBackground(painter, option, index);
    const QRect inner = option.rect.adjusted(3, 3, -3, -3);
    painter->save();
    if (value.userType() == QMetaType::QColor) {
        painter->fillRect(inner, value.value<QColor>());
        painter->setPen(Qt::darkGray);
        painter->drawRect(inner.adjusted(0, 0, -1, -1));
    } else {
        const QImage picture = value.value<QImage>();
        painter->drawImage(QRect(inner.topLeft(), picture.size().boundedTo(inner.size())), picture);
    }
    painter->restore();
}

bool DLXSettingColorDelegate::isCellEditable(TVQCustomRowNode *node, int column) const
{
    if (column <= kNameColumn || !node)
        return false;
    if (elementTypeNodeType(node->record()) == 1)
        return false;
    return TVQDefaultItemDelegate::isCellEditable(node, column);
}

CorvaneDefaultItemDelegate::GDataType
DLXSettingColorDelegate::editorKind(TVQCustomRowNode *node, int column, bool &readOnly) const
{
    if (elementTypeNodeType(node->record()) == 2) {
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
