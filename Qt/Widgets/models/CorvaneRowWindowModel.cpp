/*
 * Shows one run of the source's top-level rows below a number of blank rows, both decided by
 * window(). After top-level inserts and removals, sync() compares the held persistent indexes with
 * the window and announces the differences; moves, layout and column changes and resets rebuild
 * the rows inside a model reset. Deeper rows are passed through one to one when showsChildren()
 * allows it. Indexes carry a null internal pointer at the top level and a Node naming the source
 * parent below it, which is how the mapping tells them apart.
 */
#include "CorvaneRowWindowModel.h"

#include <algorithm>

CorvaneRowWindowModel::CorvaneRowWindowModel(QAbstractItemModel *sourceModel, QObject *parent)
    : CorvaneAbstractItemModel(parent)
    , m_source(sourceModel)
{
    if (!sourceModel)
        return;
    QAbstractItemModel *s = sourceModel;
    // Wraps a slot so it runs for top-level changes only; the child handlers on the same signals
    // act only on a valid parent.
    const auto atRoot = [this](void (CorvaneRowWindowModel::*slot)()) {
        return [this, slot](const QModelIndex &parent) {
            if (!parent.isValid())
                (this->*slot)();
        };
    };
    connect(s, &QAbstractItemModel::rowsInserted, this, atRoot(&CorvaneRowWindowModel::sync));
    connect(s, &QAbstractItemModel::rowsRemoved, this, atRoot(&CorvaneRowWindowModel::sync));
    connect(s, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &CorvaneRowWindowModel::onChildRowsAboutToBeInserted);
    connect(s, &QAbstractItemModel::rowsInserted, this,
            &CorvaneRowWindowModel::onChildRowsInserted);
    connect(s, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &CorvaneRowWindowModel::onChildRowsAboutToBeRemoved);
    connect(s, &QAbstractItemModel::rowsRemoved, this, &CorvaneRowWindowModel::onChildRowsRemoved);
    // Moves and sorts reorder the rows: they are followed inside a reset.
    connect(s, &QAbstractItemModel::rowsAboutToBeMoved, this,
            &CorvaneRowWindowModel::onAboutToReset);
    connect(s, &QAbstractItemModel::rowsMoved, this, &CorvaneRowWindowModel::onReset);
    connect(s, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &CorvaneRowWindowModel::onAboutToReset);
    connect(s, &QAbstractItemModel::layoutChanged, this, &CorvaneRowWindowModel::onReset);
    connect(s, &QAbstractItemModel::columnsAboutToBeInserted, this,
            &CorvaneRowWindowModel::onAboutToReset);
    connect(s, &QAbstractItemModel::columnsInserted, this, &CorvaneRowWindowModel::onReset);
    connect(s, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            &CorvaneRowWindowModel::onAboutToReset);
    connect(s, &QAbstractItemModel::columnsRemoved, this, &CorvaneRowWindowModel::onReset);
    connect(s, &QAbstractItemModel::modelAboutToBeReset, this,
            &CorvaneRowWindowModel::onAboutToReset);
    connect(s, &QAbstractItemModel::modelReset, this, &CorvaneRowWindowModel::onSourceReset);
    connect(s, &QAbstractItemModel::dataChanged, this, &CorvaneRowWindowModel::onDataChange);
}

CorvaneRowWindowModel::~CorvaneRowWindowModel() = default;

void CorvaneRowWindowModel::setFooterRowCount(int count)
{
    m_footerRows = qMax(count, 0);
    sync();
}

// Fills the rows without announcing them, so it must run inside a model reset. Clearing the nodes
// also frees what the internal pointers of child indexes refer to, and the reset makes those
// indexes invalid.
void CorvaneRowWindowModel::rebuildRows()
{
    m_rows.clear();
    m_nodeOf.clear();
    m_nodes.clear();
    m_blanks = 0;
    if (!m_source)
        return;
    const Window w = window(m_source->rowCount());
    m_blanks = w.blanks;
    for (int r = w.first; r < w.first + w.count; ++r)
        m_rows.append(QPersistentModelIndex(m_source->index(r, 0)));
}

// Removes held rows first to last (positions in the run, after the blank rows).
void CorvaneRowWindowModel::removeRun(int first, int last)
{
    // Held positions become model rows by adding the blank rows: with 2 blanks, positions 0 to 1
    // are announced as rows 2 to 3.
    beginRemoveRows(QModelIndex(), m_blanks + first, m_blanks + last);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    endRemoveRows();
}

// Blank rows come and go at the top: going from 1 to 3 announces rows 0 to 1 as inserted. m_blanks
// changes between begin and end, so rowCount() fits the announcement at both moments.
void CorvaneRowWindowModel::setBlankRows(int blanks)
{
    if (blanks > m_blanks) {
        beginInsertRows(QModelIndex(), 0, blanks - m_blanks - 1);
        m_blanks = blanks;
        endInsertRows();
    } else if (blanks < m_blanks) {
        beginRemoveRows(QModelIndex(), 0, m_blanks - blanks - 1);
        m_blanks = blanks;
        endRemoveRows();
    }
}

// Brings the held rows in step with the window, announcing each changed block first.
void CorvaneRowWindowModel::sync()
{
    // During a reset no single rows may be announced; onReset() reads the whole window again.
    if (!m_source || m_resetting)
        return;
    // Rows the source removed show up as invalid persistent indexes. Going backwards keeps lower
    // positions right after each removal, and neighbours go as one block: if positions 1 and 2 of
    // four are invalid, removeRun(1, 2) runs once.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        if (m_rows[i].isValid())
            continue;
        int start = i;
        while (start > 0 && !m_rows[start - 1].isValid())
            --start;
        removeRun(start, i);
        i = start;
    }
    // The held rows are all valid from here on, so their source rows can be compared with the
    // window. Rows at or past its end go first, then those before its start.
    const Window w = window(m_source->rowCount());
    const int end = w.first + w.count;
    int tail = m_rows.size();
    while (tail > 0 && m_rows[tail - 1].row() >= end)
        --tail;
    if (tail < m_rows.size())
        removeRun(tail, m_rows.size() - 1);
    int head = 0;
    while (head < m_rows.size() && m_rows[head].row() < w.first)
        ++head;
    if (head > 0)
        removeRun(0, head - 1);
    // What is left lies inside the window, so only gaps need filling. With window rows 3 to 7,
    // held rows 3, 4 and 7 and one blank, r stops at 5 with position 2; next is 7, and model rows
    // 3 to 4 are announced for source rows 5 and 6.
    int position = 0;
    for (int r = w.first; r < end;) {
        if (position < m_rows.size() && m_rows[position].row() == r) {
            ++position;
            ++r;
            continue;
        }
        const int next = position < m_rows.size() ? m_rows[position].row() : end;
        beginInsertRows(QModelIndex(), m_blanks + position, m_blanks + position + (next - r) - 1);
        for (; r < next; ++r)
            m_rows.insert(position++, QPersistentModelIndex(m_source->index(r, 0)));
        endInsertRows();
    }
    // Comes last because the announcements above count from the old number of blank rows.
    setBlankRows(w.blanks);
}

void CorvaneRowWindowModel::onAboutToReset()
{
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

// A reset of the source itself. Moves, sorts and column changes come through onReset alone, so
// what sourceWasReset reads again stays as it was set.
void CorvaneRowWindowModel::onSourceReset()
{
    onAboutToReset();
    sourceWasReset();
    onReset();
}

// Opens the reset itself if no announcement came first, so begin and end stay paired.
void CorvaneRowWindowModel::onReset()
{
    onAboutToReset();
    rebuildRows();
    // Cleared before endResetModel() emits modelReset, so sync() does not skip a change made by a
    // listener.
    m_resetting = false;
    endResetModel();
}

// ---- rows below the top level ------------------------------------------------------------

CorvaneRowWindowModel::Node *CorvaneRowWindowModel::nodeFor(const QModelIndex &sourceParent) const
{
    // One node serves each source parent, so two indexes for the same cell carry the same pointer
    // and compare equal. The persistent key follows the parent when its row shifts.
    const QPersistentModelIndex key(sourceParent);
    if (Node *node = m_nodeOf.value(key))
        return node;
    m_nodes.push_back(std::make_unique<Node>(Node{key}));
    m_nodeOf.insert(key, m_nodes.back().get());
    return m_nodes.back().get();
}

// Child rows keep their source numbers, so first and last pass unchanged. If the parent is not
// shown, nothing is begun or counted; the count lets onChildRowsInserted() end only when a change
// is open.
void CorvaneRowWindowModel::onChildRowsAboutToBeInserted(const QModelIndex &parent, int first,
                                                         int last)
{
    const QModelIndex mapped =
        parent.isValid() && showsChildren() ? mapFromSource(parent) : QModelIndex();
    if (!mapped.isValid() || m_resetting)
        return;
    beginInsertRows(mapped, first, last);
    ++m_openChildChanges;
}

void CorvaneRowWindowModel::onChildRowsInserted(const QModelIndex &parent)
{
    if (parent.isValid() && m_openChildChanges > 0) {
        --m_openChildChanges;
        endInsertRows();
    }
}

void CorvaneRowWindowModel::onChildRowsAboutToBeRemoved(const QModelIndex &parent, int first,
                                                        int last)
{
    const QModelIndex mapped =
        parent.isValid() && showsChildren() ? mapFromSource(parent) : QModelIndex();
    if (!mapped.isValid() || m_resetting)
        return;
    beginRemoveRows(mapped, first, last);
    ++m_openChildChanges;
}

void CorvaneRowWindowModel::onChildRowsRemoved(const QModelIndex &parent)
{
    if (parent.isValid() && m_openChildChanges > 0) {
        --m_openChildChanges;
        endRemoveRows();
    }
}

// ---- mapping -----------------------------------------------------------------------------

// This model's row for a held source row (after the blank rows), or -1.
int CorvaneRowWindowModel::positionOfSourceRow(int sourceRow) const
{
    // The held rows are in source order, with gaps only while a change is being announced.
    const auto it = std::lower_bound(
        m_rows.cbegin(), m_rows.cend(), sourceRow,
        [](const QPersistentModelIndex &row, int wanted) { return row.row() < wanted; });
    // lower_bound stops at the first row not below the wanted one, so equality must still be
    // checked. With 2 blanks and source rows 5 to 7 held, source row 6 gives 3.
    return it != m_rows.cend() && it->row() == sourceRow ? m_blanks + int(it - m_rows.cbegin())
                                                         : -1;
}

QModelIndex CorvaneRowWindowModel::mapToSource(const QModelIndex &index) const
{
    if (!index.isValid() || !m_source)
        return QModelIndex();
    if (auto *node = static_cast<Node *>(index.internalPointer()))
        return m_source->index(index.row(), index.column(), node->sourceParent);
    // A blank row gives a negative position and so has no source index.
    const int position = index.row() - m_blanks;
    if (position < 0 || position >= m_rows.size())
        return QModelIndex();
    const QPersistentModelIndex &row = m_rows[position];
    return row.isValid() ? row.sibling(row.row(), index.column()) : QModelIndex();
}

QModelIndex CorvaneRowWindowModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != m_source)
        return QModelIndex();
    if (!sourceIndex.parent().isValid()) {
        const int position = positionOfSourceRow(sourceIndex.row());
        return position < 0 ? QModelIndex() : createIndex(position, sourceIndex.column(), nullptr);
    }
    // Recurses up to the top-level row, so descendants of a row outside the window get no index.
    if (!showsChildren() || !mapFromSource(sourceIndex.parent()).isValid())
        return QModelIndex();
    return createIndex(sourceIndex.row(), sourceIndex.column(), nodeFor(sourceIndex.parent()));
}

QModelIndex CorvaneRowWindowModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || !m_source)
        return QModelIndex();
    if (!parent.isValid()) {
        if (row >= rowCount() || column >= columnCount())
            return QModelIndex();
        return createIndex(row, column, nullptr);
    }
    if (!showsChildren())
        return QModelIndex();
    const QModelIndex sourceParent = mapToSource(parent);
    if (!sourceParent.isValid() || row >= m_source->rowCount(sourceParent) ||
        column >= m_source->columnCount(sourceParent))
        return QModelIndex();
    // Mapped back, so a cell has one index however the source names its parent.
    return mapFromSource(m_source->index(row, column, sourceParent));
}

// A top-level index has no node and so no parent; otherwise the node's source parent is mapped
// back.
QModelIndex CorvaneRowWindowModel::parent(const QModelIndex &child) const
{
    auto *node = child.isValid() ? static_cast<Node *>(child.internalPointer()) : nullptr;
    return node ? mapFromSource(node->sourceParent) : QModelIndex();
}

int CorvaneRowWindowModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_blanks + m_rows.size();
    if (!showsChildren() || !m_source)
        return 0;
    const QModelIndex sourceParent = mapToSource(parent);
    return sourceParent.isValid() ? m_source->rowCount(sourceParent) : 0;
}

int CorvaneRowWindowModel::columnCount(const QModelIndex &parent) const
{
    if (!m_source)
        return 0;
    if (!parent.isValid())
        return m_source->columnCount();
    const QModelIndex sourceParent = mapToSource(parent);
    return showsChildren() && sourceParent.isValid() ? m_source->columnCount(sourceParent) : 0;
}

bool CorvaneRowWindowModel::hasChildren(const QModelIndex &parent) const
{
    // The top level is the window, not the source's top level: the source's answer would count
    // rows the window leaves out (a body whose rows are all footer rows has none).
    if (!parent.isValid())
        return rowCount() > 0 && columnCount() > 0;
    // Below it the source answers, also for children it has yet to load.
    const auto source = sourceCell(parent);
    return showsChildren() && source && m_source->hasChildren(*source);
}

// Tells the root from a blank row, as both map to an invalid source index. The root gives an
// optional holding that invalid index, a blank row gives nullopt, so data() asks the source about
// the root but answers an empty QVariant for a blank row.
std::optional<QModelIndex> CorvaneRowWindowModel::sourceCell(const QModelIndex &index) const
{
    if (!m_source)
        return std::nullopt;
    const QModelIndex source = mapToSource(index);
    if (index.isValid() && !source.isValid())
        return std::nullopt;
    return source;
}

QVariant CorvaneRowWindowModel::data(const QModelIndex &index, int role) const
{
    const auto source = sourceCell(index);
    return source ? m_source->data(*source, role) : QVariant();
}

bool CorvaneRowWindowModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const auto source = sourceCell(index);
    return source && m_source->setData(*source, value, role);
}

QVariant CorvaneRowWindowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_source)
        return QVariant();
    if (orientation == Qt::Vertical) {
        // A row header is that of the source row behind the section; blank rows have none.
        const int position = section - m_blanks;
        if (position < 0 || position >= m_rows.size())
            return QVariant();
        return m_source->headerData(m_rows[position].row(), orientation, role);
    }
    return m_source->headerData(section, orientation, role);
}

void CorvaneRowWindowModel::onDataChange(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                         const QVector<int> &roles)
{
    if (m_resetting || !topLeft.isValid() || !bottomRight.isValid())
        return;
    if (topLeft.parent().isValid()) {
        const QModelIndex a = mapFromSource(topLeft);
        const QModelIndex b = mapFromSource(bottomRight);
        if (a.isValid() && b.isValid())
            emit dataChanged(a, b, roles);
        return;
    }
    if (m_rows.isEmpty())
        return;
    // Clips the change to the held rows. With source rows 2 to 5 held and rows 0 to 3 changed, 2
    // to 3 remain, which below one blank row are rows 1 to 2 here.
    const int first = qMax(topLeft.row(), m_rows.first().row());
    const int last = qMin(bottomRight.row(), m_rows.last().row());
    if (first > last)
        return;
    emit dataChanged(index(positionOfSourceRow(first), topLeft.column()),
                     index(positionOfSourceRow(last), bottomRight.column()), roles);
}
