/*
 * Chooses and sets up the editors of a record grid, where the field depends on row and column
 * together. The model resolves each data index to a row node, and its data source supplies the
 * rest. dataType also decides whether a cell can be edited at all, and a button editor prepared
 * here opens the text dialog from its ellipsis.
 */
#include "TVQRecordItemDelegate.h"

#include "TVQCellEditors.h"
#include "TVQRecordDataSourceModel.h"
#include "TVQRecordGridDataSource.h"
#include "XKQAbstractButtonEdit.h"

#include <QComboBox>

using namespace tvq;

TVQRecordItemDelegate::TVQRecordItemDelegate(QObject *parent)
    : CorvaneDefaultItemDelegate(parent)
{}

TVQRecordItemDelegate::~TVQRecordItemDelegate() = default;

CorvaneDefaultItemDelegate::GDataType TVQRecordItemDelegate::dataType(const QModelIndex &dataIndex,
                                                                      bool &readOnly) const
{
    TVQCustomRowNode *node = m_model ? m_model->rowNode(dataIndex) : nullptr;
    TVQRecordGridDataSource *source = m_model ? m_model->dataSource() : nullptr;
    const int r = dataIndex.row();
    const int c = dataIndex.column();
    // The node test comes first and covers the source too: the model finds no node without a data
    // source, so source is not null past it.
    if (!node || !source->isCellEditable(source->rootNode(), r, c))
        return gdtNone;
    if (node->isHeaderRow() || node->isTotalRow())
        return gdtAuto;
    const int style = source->editStyle(source->rootNode(), r, c);
    // As in the other delegate, style 0 defers to the field, but with the record grid's editor
    // table, and a gdtAuto result is returned unchanged.
    return style == 0
               ? editorKindOfField(source->cellField(node, r, c), EditorTable::RecordGrid, readOnly)
               : editorKindOfStyle(style, EditorTable::RecordGrid, readOnly);
}

void TVQRecordItemDelegate::initButtonEdit(QWidget *editor, const QModelIndex &dataIndex) const
{
    TVQCustomRowNode *node = m_model ? m_model->rowNode(dataIndex) : nullptr;
    auto *buttonEdit = qobject_cast<XKQAbstractButtonEdit *>(editor);
    if (!node || !buttonEdit ||
        !m_model->dataSource()->hasEditForm(node, dataIndex.row(), dataIndex.column()))
        return;
    buttonEdit->setEditable(false);
    m_buttonEditor = buttonEdit;
    // A repeated initialisation of the same editor adds no second connection, so one click runs
    // the slot once.
    connect(buttonEdit,
            qOverload<const QModelIndex &>(&XKQAbstractButtonEdit::ellipsisButtonClicked),
            const_cast<TVQRecordItemDelegate *>(this),
            &TVQRecordItemDelegate::doEllipsisButtonClicked, Qt::UniqueConnection);
}

void TVQRecordItemDelegate::initComboBox(QComboBox *editor, const QModelIndex &dataIndex) const
{
    TVQCustomRowNode *node = m_model ? m_model->rowNode(dataIndex) : nullptr;
    if (!node || node->isHeaderRow() || node->isTotalRow())
        return;
    fillLookupItems(editor,
                    m_model->dataSource()->cellField(node, dataIndex.row(), dataIndex.column()));
}

void TVQRecordItemDelegate::doEllipsisButtonClicked(const QModelIndex &index)
{
    // The caption comes from the vertical header, that is from the cell's row, not from its
    // column.
    if (m_model)
        editCellMemo(m_model, index, m_model->headerData(index.row(), Qt::Vertical).toString(),
                     m_buttonEditor);
}
