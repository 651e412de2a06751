/*
 * Translates between Qt's indexes and a flat record grid. Cell reads and writes first pass isLive,
 * which accepts only indexes inside the grid as it is now, and then go to the data source with its
 * root node as parent. In the other direction the data source calls the observer methods: a
 * changed cell becomes dataChanged, a change of rows a full reset. Reference and observer entry
 * are taken and given up together, on a switch of the source and on destruction.
 */
#include "TVQRecordDataSourceModel.h"

#include "TVQImageList.h"
#include "TVQObservedSource.h"
#include "TVQRecordGridDataSource.h"
#include "XKQException.h"
#include "XKQMessageBox.h"

using namespace tvq;

TVQRecordDataSourceModel::TVQRecordDataSourceModel(QObject *parent)
    : TVQAbstractItemModel(parent)
{}

TVQRecordDataSourceModel::~TVQRecordDataSourceModel()
{
    // Without this the data source would go on notifying a destroyed model. The template argument
    // is spelled out because it cannot be deduced from nullptr.
    rebindObservedSource<TVQRecordGridDataSource>(m_dataSource, nullptr, this);
}

void TVQRecordDataSourceModel::setDataSource(TVQRecordGridDataSource *dataSource)
{
    // More than a shortcut: rebinding releases the held source before it retains the next, so with
    // the same source the release could delete the very object to be kept.
    if (dataSource == m_dataSource)
        return;
    // Views hold indexes whose internal pointer is the old grid's root: reset around it.
    beginResetModel();
    rebindObservedSource(m_dataSource, dataSource, this);
    endResetModel();
}

bool TVQRecordDataSourceModel::isLive(const QModelIndex &index) const
{
    // The order matters, as the root node can be asked for only once a data source is known. The
    // internal pointer is compared and never followed, so an index left over from an old source is
    // refused without touching its root.
    return m_dataSource && index.isValid() && index.model() == this &&
           index.internalPointer() == m_dataSource->rootNode() && index.row() < rowCount() &&
           index.column() < columnCount();
}

TVQCustomRowNode *TVQRecordDataSourceModel::rowNode(const QModelIndex &index) const
{
    if (!isLive(index))
        return nullptr;
    const int fixedRows = m_dataSource->fixedRowCount();
    const int fixedCols = m_dataSource->fixedColumnCount();
    // The setting counts its fixed rows and columns first: with 1 fixed row and 2 fixed columns,
    // data cell (0, 0) is the setting's cell (1, 2).
    return m_dataSource->rowNodeOfCell(
        m_dataSource->fieldSettingAt(fixedRows + index.row(), fixedCols + index.column()));
}

TVQField TVQRecordDataSourceModel::cellField(const QModelIndex &index, int role) const
{
    // Only the edit role yields a field; every other role gets an empty one, as does an index that
    // is not live.
    TVQCustomRowNode *node = role == Qt::EditRole ? rowNode(index) : nullptr;
    return node ? m_dataSource->cellField(node, index.row(), index.column()) : TVQField();
}

QModelIndex TVQRecordDataSourceModel::currentIndex() const
{
    if (!m_dataSource)
        return QModelIndex();
    const TVQCustomRowNode *node = m_dataSource->currentNode();
    // A current node without a parent is no row of the grid and has no index.
    if (!node || !node->parent())
        return QModelIndex();
    return index(node->index(), m_dataSource->currentColumn());
}

void TVQRecordDataSourceModel::setCurrentIndex(const QModelIndex &current)
{
    if (!m_dataSource)
        return;
    // The r-th row node keeps the row when the data source's current position comes back; a cell
    // outside the grid gets no node, and the data source keeps its column for a column past its
    // own.
    TVQCustomRowNode *node =
        current.isValid() ? m_dataSource->childNode(nullptr, current.row()) : nullptr;
    m_dataSource->setCurrent(node, current.isValid() ? current.column() : -1);
}

QModelIndex TVQRecordDataSourceModel::index(int row, int column, const QModelIndex &parent) const
{
    // Upper bounds are not checked: with 3 rows, index(5, 0) still gives a valid index, and isLive
    // refuses it when it is used.
    if (!m_dataSource || parent.isValid() || row < 0 || column < 0)
        return QModelIndex();
    return createIndex(row, column, m_dataSource->rootNode());
}

QModelIndex TVQRecordDataSourceModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int TVQRecordDataSourceModel::rowCount(const QModelIndex &parent) const
{
    if (!m_dataSource || parent.isValid())
        return 0;
    return m_dataSource->rowCount();
}

// Every row has the grid's columns, under a parent too (which has no rows).
int TVQRecordDataSourceModel::columnCount(const QModelIndex &) const
{
    return m_dataSource ? m_dataSource->columnCount() : 0;
}

bool TVQRecordDataSourceModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant TVQRecordDataSourceModel::data(const QModelIndex &index, int role) const
{
    if (!isLive(index))
        return QVariant();
    TVQRecordGridDataSource *ds = m_dataSource;
    TVQCustomRowNode *parent = ds->rootNode();
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return ds->displayData(parent, r, c);
    case Qt::DecorationRole:
        return m_imageList ? imageListIcon(m_imageList, ds->imageIndex(parent, r, c)) : QVariant();
    case Qt::EditRole:
        return ds->editData(parent, r, c);
    case Qt::FontRole:
        return ds->font(parent, r, c);
    case Qt::TextAlignmentRole:
        // Only the low 16 bits are passed on: 0x20084 becomes 0x0084.
        return ds->alignment(parent, r, c) & 0xFFFF;
    case Qt::BackgroundRole:
        return ds->backgroundColor(parent, r, c);
    case Qt::ForegroundRole:
        return ds->foregroundColor(parent, r, c);
    case MarginsRole:
        return ds->cellMargins(parent, r, c);
    // The corner roles give the same answer for every cell, but still need a live index to be
    // asked through.
    case CornerTextRole:
        return ds->cornerText();
    case CornerAlignmentRole:
        return ds->cornerAlignment() & 0xFFFF;
    case HeaderCellAlignmentRole:
        return ds->headerCellAlignment(r, c) & 0xFFFF;
    default:
        return QVariant();
    }
}

bool TVQRecordDataSourceModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !isLive(index))
        return false;
    // No exception may travel on into the Qt code that called. An XKQException is shown to the
    // user, anything else is refused silently, and both count as a failed write.
    try {
        if (!m_dataSource->setEditData(m_dataSource->rootNode(), index.row(), index.column(),
                                       value))
            return false;
    } catch (const XKQException &error) {
        showPrompt(error.message(), true, nullptr);
        return false;
    } catch (...) {
        return false;
    }
    // Reached only after an accepted write; a refused one leaves the views as they are.
    emit dataChanged(index, index);
    return true;
}

QVariant TVQRecordDataSourceModel::headerData(int section, Qt::Orientation orientation,
                                              int role) const
{
    if (!m_dataSource)
        return QVariant();
    const bool horizontal = orientation == Qt::Horizontal;
    switch (role) {
    case Qt::DisplayRole:
        return horizontal ? m_dataSource->horizontalHeaderText(section)
                          : m_dataSource->verticalHeaderText(section);
    case Qt::TextAlignmentRole:
        // A column header takes its alignment from header row 0, a row header from header column
        // 0.
        return horizontal ? m_dataSource->headerCellAlignment(0, section) & 0xFFFF
                          : m_dataSource->headerCellAlignment(section, 0) & 0xFFFF;
    case MarginsRole:
        return m_dataSource->headerMargins();
    default:
        return QAbstractItemModel::headerData(section, orientation, role);
    }
}

Qt::ItemFlags TVQRecordDataSourceModel::flags(const QModelIndex &index) const
{
    if (!m_dataSource)
        return CorvaneAbstractItemModel::flags(index);
    if (!isLive(index))
        return Qt::NoItemFlags;
    // Every live cell is flagged editable. The decision for the single cell comes later, from
    // TVQRecordItemDelegate::dataType when an editor is wanted and from setEditData when a value
    // is written.
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

void TVQRecordDataSourceModel::currentChanged(TVQCustomRowNode *node, int column)
{
    if (!m_dataSource)
        return;
    // The index argument selects the signal, not this observer method of the same name. A null
    // node or one without a parent is announced as an invalid index, meaning no current cell.
    emit currentChanged(node && node->parent() ? index(node->index(), column) : QModelIndex());
}

// The grid is flat and laid out by its setting: any change of its rows is a new layout.
void TVQRecordDataSourceModel::rowInserted(TVQCustomRowNode *, int)
{
    reset();
}

void TVQRecordDataSourceModel::rowRemoved(TVQCustomRowNode *, int)
{
    reset();
}

void TVQRecordDataSourceModel::rowMoved(TVQCustomRowNode *, int, int)
{
    reset();
}

// The parent can be ignored because the grid is flat. A position outside the current grid is
// dropped, so views are never told of a cell they cannot ask for.
void TVQRecordDataSourceModel::cellChanged(TVQCustomRowNode *, int row, int column)
{
    const QModelIndex changed = index(row, column);
    if (isLive(changed))
        emit dataChanged(changed, changed);
}

void TVQRecordDataSourceModel::reset()
{
    // Nothing happens between the two calls because the model keeps no copy of rows or columns;
    // views read the new counts from the data source afterwards.
    beginResetModel();
    endResetModel();
}
