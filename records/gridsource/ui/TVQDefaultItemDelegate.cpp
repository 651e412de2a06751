/*
 * Chooses and prepares the cell editors of a grid. A data index is resolved to its live row node
 * through the bound model, and that model's data source then answers for editability, edit style
 * and field. The overrides that take an index check for a missing row; the virtual hooks behind
 * them take a node and use the model unchecked. A button editor set up by initButtonEdit leads on
 * to the text dialog through its ellipsis.
 */
#include "TVQDefaultItemDelegate.h"

#include "TVQCellEditors.h"
#include "TVQDataSourceModel.h"
#include "TVQFieldSchema.h"
#include "XKQAbstractButtonEdit.h"
#include "XKQCustomComboBox.h"

#include <QComboBox>

using namespace tvq;

TVQDefaultItemDelegate::TVQDefaultItemDelegate(QObject *parent)
    : CorvaneDefaultItemDelegate(parent)
{}

TVQDefaultItemDelegate::~TVQDefaultItemDelegate() = default;

TVQDataSourceModel *TVQDefaultItemDelegate::model() const
{
    return m_model;
}

void TVQDefaultItemDelegate::setModel(TVQDataSourceModel *model)
{
    // The delegate does not own the model. The guarded pointer turns null when the model is
    // destroyed, and rowNode then finds no row.
    m_model = model;
}

TVQCustomRowNode *TVQDefaultItemDelegate::rowNode(const QModelIndex &index) const
{
    // A non-null node therefore proves that a model is set, which the callers rely on when they go
    // on to m_model->dataSource().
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
    // A node without a parent has no row position to ask the data source about, so it counts as
    // not editable.
    return node && node->parent() &&
           m_model->dataSource()->isCellEditable(node->parent(), node->index(), column);
}

CorvaneDefaultItemDelegate::GDataType
TVQDefaultItemDelegate::editorKind(TVQCustomRowNode *node, int column, bool &readOnly) const
{
    // Header and total rows are plain text whatever their style or field says, and readOnly keeps
    // the caller's value.
    if (node->isHeaderRow() || node->isTotalRow())
        return gdtText;
    TVQDataSource *source = m_model->dataSource();
    const int style = source->editStyle(node->parent(), node->index(), column);
    // Style 0 leaves the choice to the cell's field; any other value, say 5, picks the editor by
    // itself.
    GDataType kind =
        style == 0 ? editorKindOfField(source->cellField(node, column), EditorTable::Grid, readOnly)
                   : editorKindOfStyle(style, EditorTable::Grid, readOnly);
    // An undecided kind ends as text, so gdtAuto never leaves this method.
    if (kind == gdtAuto)
        kind = gdtText;
    // The flag is only raised here, never cleared: a true set by the look-up above stays.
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
    // The editor may be initialised more than once; the unique connection keeps one click from
    // opening the dialog several times.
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

void TVQDefaultItemDelegate::initWindowComboBox(XKQWindowComboBox *editor,
                                                const QModelIndex &dataIndex) const
{
    if (TVQCustomRowNode *node = rowNode(dataIndex))
        initWindowComboBoxFor(editor, node, dataIndex.column());
}

void TVQDefaultItemDelegate::initWindowComboBoxFor(XKQWindowComboBox *, TVQCustomRowNode *,
                                                   int) const
{}

void TVQDefaultItemDelegate::fillComboBox(QComboBox *editor, TVQCustomRowNode *node,
                                          int column) const
{
    if (node->isHeaderRow() || node->isTotalRow())
        return;
    const TVQField field = m_model->dataSource()->cellField(node, column);
    fillLookupItems(editor, field);
    // A value that must come from the list is never cleared to an empty text by a key.
    auto *combo = qobject_cast<XKQCustomComboBox *>(editor);
    // Only the custom combo box has this switch; for another QComboBox the cast gives null and the
    // step is skipped. The field is tested before its schema is read.
    if (combo && field && field.fieldSchema().lookupListOnly())
        combo->setClearOnDelete(false);
}

void TVQDefaultItemDelegate::doEllipsisButtonClicked(const QModelIndex &viewIndex)
{
    if (!m_model)
        return;
    // The signal brings an index of the view, while the caption and the cell are looked up by the
    // model's own index.
    const QModelIndex index = dataIndex(viewIndex);
    editCellMemo(m_model, index, m_model->headerData(index.column(), Qt::Horizontal).toString(),
                 m_buttonEditor);
}
