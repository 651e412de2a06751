#include "TVQDefaultItemDelegate.h"

#include "TVQDataSourceModel.h"
#include "TVQEnums.h"
#include "TVQFieldSchema.h"
#include "TVQLookupItem.h"
#include "TVQLookupItems.h"
#include "TVQMemoDialog.h"
#include "XKQAbstractButtonEdit.h"

#include <QComboBox>

using namespace tvq;

namespace {

struct StyleKind
{
    CorvaneDefaultItemDelegate::GDataType kind;
    bool readOnly;
};

// Editor kinds of the edit styles 1 .. 11.
const StyleKind styleKinds[] = {
    {CorvaneDefaultItemDelegate::gdtAuto, false},
    {CorvaneDefaultItemDelegate::gdtComboBox, true},
    {CorvaneDefaultItemDelegate::gdtComboBox, false},
    {CorvaneDefaultItemDelegate::gdtLineButtonEdit, true},
    {CorvaneDefaultItemDelegate::gdtLineButtonEdit, false},
    {CorvaneDefaultItemDelegate::gdtDateTime, false},
    {CorvaneDefaultItemDelegate::gdtComboBoxAlt, false},
    {CorvaneDefaultItemDelegate::gdtCheckBox, false},
    {CorvaneDefaultItemDelegate::gdtWindowComboBox, true},
    {CorvaneDefaultItemDelegate::gdtSpinBox, false},
    {CorvaneDefaultItemDelegate::gdtWindowComboBox, false},
};

CorvaneDefaultItemDelegate::GDataType kindOfField(const TVQField &field, bool &readOnly)
{
    if (!field)
        return CorvaneDefaultItemDelegate::gdtAuto;
    const TVQFieldSchema schema = field.fieldSchema();
    const int type = field.dataType();
    if (field.fieldKind() == fkExpr)
        return CorvaneDefaultItemDelegate::gdtLineButtonEdit;
    if (schema.isLookupField())
        return CorvaneDefaultItemDelegate::gdtComboBox;
    if (type == dtDateTime)
        return CorvaneDefaultItemDelegate::gdtDateTime;
    if (schema.fieldKind() == fkEnum) {
        readOnly = true;
        return CorvaneDefaultItemDelegate::gdtComboBox;
    }
    if (type == dtText || type == dtBlob || type == dtTable)
        return CorvaneDefaultItemDelegate::gdtLineButtonEdit;
    if (type == dtBoolean)
        return CorvaneDefaultItemDelegate::gdtCheckBox;
    return CorvaneDefaultItemDelegate::gdtAuto;
}

} // namespace

TVQDefaultItemDelegate::TVQDefaultItemDelegate(QObject *parent)
    : CorvaneDefaultItemDelegate(parent)
{}

TVQDefaultItemDelegate::~TVQDefaultItemDelegate() = default;

TVQCustomRowNode *TVQDefaultItemDelegate::rowNode(const QModelIndex &index) const
{
    return m_model ? m_model->rowNode(index) : nullptr;
}

bool TVQDefaultItemDelegate::canEdit(const QModelIndex &dataIndex) const
{
    TVQCustomRowNode *node = rowNode(dataIndex);
    return node && isCellEditable(node, dataIndex.column());
}

CorvaneDefaultItemDelegate::GDataType TVQDefaultItemDelegate::dataType(const QModelIndex &dataIndex,
                                                                       bool &readOnly) const
{
    TVQCustomRowNode *node = rowNode(dataIndex);
    return node ? editorKind(node, dataIndex.column(), readOnly) : gdtNone;
}

bool TVQDefaultItemDelegate::isCellEditable(TVQCustomRowNode *node, int column) const
{
    return node && node->parent() &&
           m_model->dataSource()->isCellEditable(node->parent(), node->index(), column);
}

CorvaneDefaultItemDelegate::GDataType
TVQDefaultItemDelegate::editorKind(TVQCustomRowNode *node, int column, bool &readOnly) const
{
    if (node->isHeaderRow() || node->isTotalRow())
        return gdtText;
    TVQDataSource *source = m_model->dataSource();
    const int style = source->editStyle(node->parent(), node->index(), column);
    GDataType kind = gdtAuto;
    if (style == 0) {
        kind = kindOfField(source->cellField(node, column), readOnly);
    } else if (style >= 1 && style <= int(std::size(styleKinds))) {
        kind = styleKinds[style - 1].kind;
        readOnly = readOnly || styleKinds[style - 1].readOnly;
    }
    if (kind == gdtAuto)
        kind = gdtText;
    if (kind == gdtCheckBox && !isCellEditable(node, column))
        readOnly = true;
    return kind;
}

void TVQDefaultItemDelegate::initButtonEdit(QWidget *editor, const QModelIndex &dataIndex) const
{
    TVQCustomRowNode *node = rowNode(dataIndex);
    auto *buttonEdit = qobject_cast<XKQAbstractButtonEdit *>(editor);
    if (!node || !buttonEdit || !m_model->dataSource()->canEditForm(node, dataIndex.column()))
        return;
    buttonEdit->setEditable(false);
    m_buttonEditor = buttonEdit;
    connect(buttonEdit,
            qOverload<const QModelIndex &>(&XKQAbstractButtonEdit::ellipsisButtonClicked),
            const_cast<TVQDefaultItemDelegate *>(this),
            &TVQDefaultItemDelegate::doEllipsisButtonClicked, Qt::UniqueConnection);
}

void TVQDefaultItemDelegate::initComboBox(QComboBox *editor, const QModelIndex &dataIndex) const
{
    if (TVQCustomRowNode *node = rowNode(dataIndex))
        fillComboBox(editor, node, dataIndex.column());
}

void TVQDefaultItemDelegate::fillComboBox(QComboBox *editor, TVQCustomRowNode *node,
                                          int column) const
{
    if (node->isHeaderRow() || node->isTotalRow())
        return;
    editor->clear();
    const TVQField field = m_model->dataSource()->cellField(node, column);
    if (!field)
        return;
    const TVQLookupItems items = field.lookupItems();
    for (int i = 0; i < items.count(); ++i)
        editor->addItem(items.item(i).displayText(), items.item(i).valueText());
}

QString TVQDefaultItemDelegate::memoCaption(const QString &header)
{
    QString caption = header.section(QLatin1Char('|'), -1).trimmed();
    caption.remove(QLatin1Char(' '));
    if (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QChar(0xFF1A)))
        caption.chop(1);
    return caption;
}

void TVQDefaultItemDelegate::doEllipsisButtonClicked(const QModelIndex &viewIndex)
{
    if (!m_model)
        return;
    const QModelIndex index = dataIndex(viewIndex);
    QString text = m_model->data(index, Qt::EditRole).toString();
    const QString caption =
        memoCaption(m_model->headerData(index.column(), Qt::Horizontal).toString());
    if (!editMemo(caption, text, false))
        return;
    // The editor may have closed while the dialog was open: then the cell takes the text.
    if (auto *editor = qobject_cast<XKQAbstractButtonEdit *>(m_buttonEditor.data()))
        editor->setText(text);
    else
        m_model->setData(index, text, Qt::EditRole);
}
