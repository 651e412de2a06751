/*
 * Presents the row tree of a TVQDataSource to Qt views and forwards reads, edits, sorting and
 * drops to that source. An index holds no node pointer: it packs a generation number with the slot
 * of its parent node, and parentNodeOf and rowNode turn these back into nodes on each use. When
 * the source reports a structural change, reset starts a new generation, so that indexes made
 * earlier resolve to no row. Drag payloads carry the generation too, and decodeRows matches their
 * rows against the live tree before the drop handlers see them.
 */
#include "TVQDataSourceModel.h"

#include "TVQGridDataSource.h"
#include "TVQImageList.h"
#include "TVQObservedSource.h"

#include <QDataStream>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSet>

using namespace tvq;

const QString TVQDataSourceModel::mimeType =
    QStringLiteral("application/x-tvqdatasourcemodeldatalist");

namespace {

// Names this process in its payloads: another process's node addresses mean nothing here.
quint64 processToken()
{
    // Drawn once, on the first call, and then constant for the life of the process, so payloads
    // written at different times still compare equal.
    static const quint64 token = QRandomGenerator::global()->generate64();
    return token;
}

// An index's id: the generation in the high bits, the parent's slot in the low ones.
constexpr int slotBits = sizeof(quintptr) >= 8 ? 32 : 20;
// With 32 slot bits the mask is 0xFFFFFFFF, and generation 3 with slot 2 gives the id 0x300000002.
// With 20 bits the mask is 0xFFFFF.
constexpr quintptr slotMask = (quintptr(1) << slotBits) - 1;

quintptr generationStamp(quint64 generation)
{
    return quintptr(generation) << slotBits;
}

QVariant intOrInvalid(bool valid, int value)
{
    return valid ? QVariant(value) : QVariant();
}

} // namespace

// The base's role names stand until rebuildRoleNames first runs.
TVQDataSourceModel::TVQDataSourceModel(QObject *parent)
    : TVQAbstractItemModel(parent)
    , m_roleNames(TVQAbstractItemModel::roleNames())
{}

TVQDataSourceModel::~TVQDataSourceModel()
{
    // The template argument is spelled out because nullptr gives the compiler no source type to
    // deduce.
    rebindObservedSource<TVQDataSource>(m_dataSource, nullptr, this);
}

void TVQDataSourceModel::setDataSource(TVQDataSource *dataSource)
{
    if (dataSource == m_dataSource)
        return;
    // Views hold indexes whose internal pointers are rows of the old tree: reset around it.
    beginResetModel();
    rebindObservedSource(m_dataSource, dataSource, this);
    // The slots still list nodes of the old source. They have to be dropped before endResetModel,
    // when views start asking for indexes again.
    nextGeneration();
    endResetModel();
    // An inactive source has no columns to name yet: the names stay until it is opened.
    if (m_dataSource && m_dataSource->isActive())
        rebuildRoleNames();
}

void TVQDataSourceModel::nextGeneration()
{
    ++m_generation;
    m_parents.clear();
    m_parentSlots.clear();
}

// Gives each parent node a slot the first time an index is made below it and reuses that slot
// until the next generation, so equal cells get equal ids and their indexes compare equal. When
// the slots run out the result is an invalid index.
QModelIndex TVQDataSourceModel::makeIndex(int row, int column, TVQCustomRowNode *parent) const
{
    int slot = m_parentSlots.value(parent, -1);
    if (slot < 0) {
        if (quintptr(m_parents.size()) >= slotMask)
            return QModelIndex();
        slot = m_parents.size();
        m_parentSlots.insert(parent, slot);
        m_parents.append(parent);
    }
    return createIndex(row, column, generationStamp(m_generation) | quintptr(slot));
}

// Returns the node above the index's row, not the row itself; for a top-level row that is the root
// node. The stamp is compared before the slot is used, because after nextGeneration the same slot
// number may belong to a different parent.
TVQCustomRowNode *TVQDataSourceModel::parentNodeOf(const QModelIndex &index) const
{
    if (!m_dataSource || !isOwn(index))
        return nullptr;
    const quintptr id = index.internalId();
    const quintptr slot = id & slotMask;
    if ((id & ~slotMask) != generationStamp(m_generation) || slot >= quintptr(m_parents.size()))
        return nullptr;
    return m_parents[int(slot)];
}

// The row number is looked up among the parent's children at the time of the call. The result is
// null when the index does not resolve, so callers have to test it.
TVQCustomRowNode *TVQDataSourceModel::rowNode(const QModelIndex &index) const
{
    TVQCustomRowNode *parent = parentNodeOf(index);
    return parent ? m_dataSource->childNode(parent, index.row()) : nullptr;
}

// The root node has no parent and maps to the invalid index, which is how Qt denotes the top
// level. parent() relies on this for top-level rows.
QModelIndex TVQDataSourceModel::indexOfNode(TVQCustomRowNode *node, int column) const
{
    if (!node || !node->parent() || !m_dataSource)
        return QModelIndex();
    return makeIndex(node->index(), column, node->parent());
}

void TVQDataSourceModel::setCurrentIndex(const QModelIndex &current)
{
    if (!m_dataSource)
        return;
    // A stale or foreign index names no row: nothing becomes current.
    TVQCustomRowNode *node = rowNode(current);
    if (current.isValid() && !node)
        return;
    // An invalid index gets this far on purpose: it passes a null node and column -1, leaving no
    // current cell. afterCurrentChange is emitted only after the source has been told.
    m_dataSource->setCurrentCell(node, current.isValid() ? current.column() : -1);
    emit afterCurrentChange(current);
}

QVariant TVQDataSourceModel::rowHeaderText(TVQCustomRowNode *, int) const
{
    return QVariant();
}

QModelIndex TVQDataSourceModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!m_dataSource || row < 0 || column < 0)
        return QModelIndex();
    // An invalid parent means the top level, so its rows are the root node's children.
    TVQCustomRowNode *node = parent.isValid() ? rowNode(parent) : m_dataSource->rootNode();
    if (!node || row >= node->childCount())
        return QModelIndex();
    return makeIndex(row, column, node);
}

QModelIndex TVQDataSourceModel::parent(const QModelIndex &index) const
{
    return indexOfNode(parentNodeOf(index), 0);
}

int TVQDataSourceModel::rowCount(const QModelIndex &parent) const
{
    if (!m_dataSource)
        return 0;
    if (!parent.isValid())
        return m_dataSource->rootNode()->childCount();
    // Following Qt's convention for trees, only cells in column 0 have children; parent() likewise
    // returns column 0 indexes.
    if (parent.column() != 0)
        return 0;
    const TVQCustomRowNode *node = rowNode(parent);
    return node ? node->childCount() : 0;
}

int TVQDataSourceModel::columnCount(const QModelIndex &) const
{
    return m_dataSource ? m_dataSource->columnCount() : 0;
}

bool TVQDataSourceModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

// Asks the handlers for a tip or an integer attribute. With no handler registered the answer is an
// invalid variant, so the conversion at the end applies only when handlers exist. A row without a
// record is passed on with an empty field.
QVariant TVQDataSourceModel::cellAttribute(const QModelIndex &index, int role) const
{
    TVQCustomRowNode *node = rowNode(index);
    if (!node || m_dataSource->queryCellAttributeHandlers.isEmpty())
        return QVariant();
    const TVQRecord record = node->record();
    const TVQField field = record ? m_dataSource->cellField(node, index.column()) : TVQField();
    QVariant value;
    m_dataSource->queryCellAttributeHandlers.fire(false,
                                                  &TVQQueryCellAttributeEvent::queryCellAttribute,
                                                  node, index.column(), field, record, role, value);
    // Converted also when no handler answered: an empty tip, alignment 0.
    return role == Qt::ToolTipRole ? QVariant(value.toString()) : QVariant(value.toInt());
}

QVariant TVQDataSourceModel::data(const QModelIndex &index, int role) const
{
    // Answered before the index is examined, so callers may pass an invalid index. Without a
    // source, or with one that is not a grid source, the count is 0.
    if (role == TotalRowCountRole) {
        const auto *grid = dynamic_cast<const TVQGridDataSource *>(m_dataSource);
        return grid ? grid->totalRowCount() : 0;
    }
    TVQCustomRowNode *parent = parentNodeOf(index);
    if (!parent)
        return QVariant();
    const int r = index.row();
    const int c = index.column();
    TVQDataSource *ds = m_dataSource;
    // These roles read another column of the same row, whatever column the index names:
    // ColumnValueRole + 2 on a cell of column 0 returns the display data of column 2.
    // rebuildRoleNames gives the same numbers their names.
    if (role >= ColumnValueRole && role < ColumnValueRole + ds->columnCount())
        return ds->displayData(parent, r, role - ColumnValueRole);
    switch (role) {
    case Qt::DisplayRole:
        return ds->displayData(parent, r, c);
    case Qt::DecorationRole:
        return m_imageList ? imageListIcon(m_imageList, ds->imageIndex(parent, r, c)) : QVariant();
    case Qt::EditRole:
        return ds->editData(parent, r, c);
    case Qt::ToolTipRole:
    case CellAttributeRole:
        return cellAttribute(index, role);
    case Qt::FontRole: {
        const QFont font = ds->font(parent, r, c);
        // A font equal to the default one is reported as no font, which leaves the choice to the
        // view.
        return font == QFont() ? QVariant() : QVariant(font);
    }
    case Qt::TextAlignmentRole:
        return ds->alignment(parent, r, c) & 0xFFFF;
    case Qt::BackgroundRole:
        return ds->backgroundColor(parent, r, c);
    case Qt::ForegroundRole:
        return ds->foregroundColor(parent, r, c);
    case Qt::CheckStateRole:
    case IsExcludedRole:
        return CorvaneAbstractItemModel::data(index, role);
    case 28: {
        // Without an image list the symbol is -1, which falls outside 0 to 3 and so becomes an
        // invalid variant.
        const int symbol = m_imageList ? ds->handleSymbol(parent, r, c) : -1;
        return intOrInvalid(symbol >= 0 && symbol <= 3, symbol);
    }
    case ExpandedRole: {
        const TVQCustomRowNode *node = rowNode(index);
        return node ? node->isExpanded() : true;
    }
    case RowHeightRole:
        return ds->rowHeight(parent, r);
    case ColumnWidthRole:
        return ds->columnWidth(c);
    case CommentRole:
        return ds->commentText(parent, r, c);
    case MarginsRole:
        return ds->cellMargins(parent, r, c);
    case RowHeaderTextRole:
        return rowHeaderText(parent, r);
    case DataRowHeightRole:
        return ds->dataRowHeight(parent, r);
    case MergeRole:
        return ds->mergeStyle(parent, r, c);
    case RowImageRole:
        // Column -1 asks the source about the row as a whole instead of one cell; the other row
        // roles below and the vertical header do the same.
        return m_imageList ? imageListIcon(m_imageList, ds->imageIndex(parent, r, -1)) : QVariant();
    case RowAlignmentRole:
        return ds->alignment(parent, r, -1);
    case RowFontRole:
        return ds->font(parent, r, -1);
    case BoundLinesRole:
        return ds->boundLines(parent, r, c);
    default:
        return QVariant();
    }
}

// Runs the cell attribute handlers for a column header, marked by a null node with an empty field
// and record. The start value comes back if no handler changes it. The caller must have made sure
// that there is a source, as headerData does.
QVariant TVQDataSourceModel::headerAttribute(int section, int role, const QVariant &start) const
{
    if (m_dataSource->queryCellAttributeHandlers.isEmpty())
        return QVariant();
    QVariant value = start;
    m_dataSource->queryCellAttributeHandlers.fire(
        false, &TVQQueryCellAttributeEvent::queryCellAttribute, nullptr, section, TVQField(),
        TVQRecord(), role, value);
    return value;
}

QVariant TVQDataSourceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_dataSource)
        return QVariant();
    TVQDataSource *ds = m_dataSource;
    TVQCustomRowNode *root = ds->rootNode();
    const bool horizontal = orientation == Qt::Horizontal;
    switch (role) {
    case Qt::DisplayRole:
        return horizontal ? ds->columnHeader(section) : rowHeaderText(root, section);
    case Qt::DecorationRole:
        if (!m_imageList)
            return QVariant();
        if (horizontal)
            return ds->queryCellAttributeHandlers.isEmpty()
                       ? QVariant()
                       : imageListIcon(m_imageList, headerAttribute(section, role, -1).toInt());
        // Vertical sections number the root's children, so the row header reads top-level rows
        // only.
        return imageListIcon(m_imageList, ds->imageIndex(root, section, -1));
    case Qt::FontRole:
        return horizontal ? ds->columnHeaderFont(section) : QVariant(ds->font(root, section, -1));
    case Qt::TextAlignmentRole:
        return ds->columnHeaderAlignment(section, orientation);
    case 28: {
        if (horizontal)
            return headerAttribute(section, role, QVariant());
        const int symbol = m_imageList ? ds->handleSymbol(root, section, -1) : -1;
        return intOrInvalid(symbol >= 0 && symbol <= 3, symbol);
    }
    case MarginsRole:
        return uint(ds->headerMargins(section, orientation));
    default:
        return QAbstractItemModel::headerData(section, orientation, role);
    }
}

bool TVQDataSourceModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // A stale index names no row any more.
    TVQCustomRowNode *parent = parentNodeOf(index);
    // Two tests are needed: parentNodeOf checks the index's generation and slot, and childNode
    // checks that the row still exists below that parent.
    if (!parent || !m_dataSource->childNode(parent, index.row()))
        return false;
    switch (role) {
    case Qt::EditRole:
        return m_dataSource->setEditData(parent, index.row(), index.column(), value);
    case Qt::CheckStateRole:
        // Only the first column takes a check state; in any other column the write is refused
        // without reaching the base class.
        return index.column() == 0 && CorvaneAbstractItemModel::setData(index, value, role);
    case ExcludeRole:
    case IncludeRole:
        return CorvaneAbstractItemModel::setData(index, value, role);
    case ExpandedRole:
        m_dataSource->setExpanded(rowNode(index), value.toBool());
        return true;
    case ColumnWidthRole:
        m_dataSource->setColumnWidth(index.column(), value.toInt());
        return true;
    case CommentRole:
        return m_dataSource->setCommentText(parent, index.row(), index.column(), value);
    default:
        return false;
    }
}

Qt::ItemFlags TVQDataSourceModel::flags(const QModelIndex &index) const
{
    if (!m_dataSource)
        return CorvaneAbstractItemModel::flags(index);
    if (!isOwn(index))
        return Qt::NoItemFlags;
    return CorvaneAbstractItemModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsEditable |
           Qt::ItemIsEnabled;
}

void TVQDataSourceModel::sort(int column, Qt::SortOrder order)
{
    // Other kinds of source ignore the request, and so does a model without a source, since the
    // cast then yields null.
    if (auto *grid = dynamic_cast<TVQGridDataSource *>(m_dataSource))
        grid->sort(column, order == Qt::AscendingOrder);
}

QMimeData *TVQDataSourceModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty() || !m_dataSource)
        return nullptr;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // decodeRows reads these three values back in the same order and with the same widths, so both
    // places have to change together.
    stream << processToken() << quint64(quintptr(m_dataSource)) << m_generation;
    // One address is written per index, not per row: two selected cells of one row write its
    // address twice, and decodeRows then returns that node twice. An index that resolves to no row
    // writes 0, which makes decodeRows refuse the whole payload.
    for (const QModelIndex &index : indexes)
        stream << qint64(quintptr(rowNode(index)));
    auto *data = new QMimeData;
    data->setData(mimeType, bytes);
    return data;
}

// Turns a payload back into nodes, all or nothing: one unknown address fails the call. The list
// may be partly filled by then, so callers may use it only after a true result.
bool TVQDataSourceModel::decodeRows(const QMimeData *data, TVQCustomRowNodeVector &nodes) const
{
    if (!data || !m_dataSource || !data->hasFormat(mimeType))
        return false;
    QDataStream stream(data->data(mimeType));
    quint64 token = 0, source = 0, generation = 0;
    stream >> token >> source >> generation;
    // The source address and generation mean something only within one process, hence the token. A
    // drag begun before a reset is refused here, because its generation is no longer the current
    // one.
    if (stream.status() != QDataStream::Ok || token != processToken() ||
        source != quint64(quintptr(m_dataSource)) || generation != m_generation)
        return false;
    // Resolved against the live tree: an address is only a name here, never dereferenced.
    QSet<quintptr> live;
    for (TVQCustomRowNode *node = m_dataSource->firstNode(); node; node = node->nextNode())
        live.insert(quintptr(node));
    nodes.clear();
    while (!stream.atEnd()) {
        qint64 address = 0;
        stream >> address;
        if (stream.status() != QDataStream::Ok || !live.contains(quintptr(address)))
            return false;
        nodes.append(reinterpret_cast<TVQCustomRowNode *>(quintptr(address)));
    }
    return true;
}

bool TVQDataSourceModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                         const QModelIndex &parent) const
{
    TVQCustomRowNodeVector nodes;
    // decodeRows has to come before the handler test: it fails without a source, and that keeps
    // the next operand from dereferencing a null pointer.
    if ((action != Qt::CopyAction && action != Qt::MoveAction) || !decodeRows(data, nodes) ||
        m_dataSource->canDropHandlers.isEmpty())
        return false;
    bool accepted = false;
    // The handlers get the target as a node, which is null when the drop is not on a row. Row and
    // column of the drop position are not passed on.
    m_dataSource->canDropHandlers.fire(false, &TVQCanDropEvent::canDrop, nodes, rowNode(parent),
                                       accepted);
    return accepted;
}

bool TVQDataSourceModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                      const QModelIndex &parent)
{
    TVQCustomRowNodeVector nodes;
    // The payload is decoded again rather than kept from canDropMimeData, since the tree may have
    // changed between the two calls.
    if ((action != Qt::CopyAction && action != Qt::MoveAction) || !decodeRows(data, nodes) ||
        m_dataSource->dropHandlers.isEmpty())
        return false;
    return m_dataSource->dropHandlers.fire(false, &TVQDropEvent::drop, nodes, rowNode(parent));
}

// Names the role ColumnValueRole + k after the header of column k, so column 0 takes
// ColumnValueRole itself. A column with a null header gets no name, but data still answers its
// role.
void TVQDataSourceModel::rebuildRoleNames()
{
    m_roleNames.clear();
    if (!m_dataSource)
        return;
    for (int k = 0; k < m_dataSource->columnCount(); ++k) {
        const QVariant caption = m_dataSource->columnHeader(k);
        if (!caption.isNull())
            m_roleNames.insert(ColumnValueRole + k, caption.toByteArray());
    }
}

// Translates the source's node into an index and passes it on through the signal overload that
// takes one. A null node is sent as an invalid index.
void TVQDataSourceModel::currentChanged(TVQCustomRowNode *node, int column)
{
    if (m_dataSource)
        emit currentChanged(indexOfNode(node, column));
}

// The data source reports inserts, removals and moves after its tree has changed, too late
// for the begin/end pairs that promise views the rows as they were: the model resets.
void TVQDataSourceModel::rowInserted(TVQCustomRowNode *, int)
{
    reset();
}

void TVQDataSourceModel::rowRemoved(TVQCustomRowNode *, int)
{
    reset();
}

void TVQDataSourceModel::rowMoved(TVQCustomRowNode *, int, int)
{
    reset();
}

void TVQDataSourceModel::cellChanged(TVQCustomRowNode *parent, int row, int column)
{
    if (column < 0)
        return;
    const QModelIndex index = makeIndex(row, column, parent);
    // The empty role list tells views that any role of the cell may have changed.
    emit dataChanged(index, index, {});
}

void TVQDataSourceModel::reset()
{
    // The source's tree has already changed, so the old slots may list nodes that are gone.
    // Starting the new generation first keeps views that react to beginResetModel from reaching
    // those nodes through old indexes.
    nextGeneration();
    beginResetModel();
    endResetModel();
    // Columns may differ after the change, so the names are read again from the current headers.
    rebuildRoleNames();
}

// Accepts only a change of the expanded state given as exactly two nodes, which it takes as the
// first and last row of the range to report. Other roles and other list lengths are ignored.
void TVQDataSourceModel::nodesChanged(const TVQCustomRowNodeVector &nodes, int role)
{
    if (!m_dataSource || role != ExpandedRole || nodes.size() != 2)
        return;
    emit dataChanged(indexOfNode(nodes.at(0), 0), indexOfNode(nodes.at(1), 0), {ExpandedRole});
}

// Forwards to the signal overload that takes an index. The column goes along unchanged, so -1
// arrives as an index in column 0 together with -1, and receivers can still tell a whole row from
// its first cell.
void TVQDataSourceModel::updateRowNode(TVQCustomRowNode *node, int column)
{
    // A negative column names the whole row: its index is the row's first cell.
    emit updateRowNode(indexOfNode(node, qMax(column, 0)), column);
}
