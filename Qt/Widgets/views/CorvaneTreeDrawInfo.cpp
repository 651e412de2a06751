/*
 * Flattens the model's tree into one depth-first list, in which a row's descendants follow it as a
 * closed block whose size the row stores. The next sibling is thus one jump away, and parent
 * positions lead back up. A position in the list is also a section number in the row header:
 * expanding and collapsing change Hidden flags, then pass the same positions to the header, at
 * once or in a batch. Changes to the list must keep positions, counts, levels and flags in step.
 */
#include "CorvaneTreeDrawInfo.h"

#include "CorvaneHeaderView.h"

#include <QAbstractItemModel>

#include <numeric>

CorvaneTreeDrawInfo::CorvaneTreeDrawInfo(QObject *parent)
    : QObject(parent)
{}

void CorvaneTreeDrawInfo::setModel(QAbstractItemModel *model)
{
    m_model = model;
    reset(true);
}

// Counts the rows below the parent's children but not the children themselves; totalRowCount adds
// those of the top level. With two top rows, three children under the first and one child under
// one of these, this gives 3 + 1 = 4 and the total is 6.
int CorvaneTreeDrawInfo::descendantCount(const QModelIndex &parent) const
{
    if (!m_model)
        return 0;
    int count = 0;
    const int rows = m_model->rowCount(parent);
    for (int i = 0; i < rows; ++i) {
        const QModelIndex child = m_model->index(i, m_column, parent);
        count += m_model->rowCount(child) + descendantCount(child);
    }
    return count;
}

int CorvaneTreeDrawInfo::totalRowCount() const
{
    return m_model ? m_model->rowCount() + descendantCount(QModelIndex()) : 0;
}

// Searches the list from the top. Gives -1 for an invalid index or no model, and -2 for an index
// not listed, such as one of another column.
int CorvaneTreeDrawInfo::visualRowOf(const QModelIndex &index) const
{
    if (!index.isValid() || !m_model)
        return -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].index == index)
            return int(i);
    return -2;
}

int CorvaneTreeDrawInfo::lastDescendantRow(int position) const
{
    return position + m_rows[size_t(position)].descendants();
}

void CorvaneTreeDrawInfo::fill()
{
    m_rows.clear();
    if (!m_model)
        return;
    m_rows.reserve(size_t(totalRowCount()));
    fillChildren(QModelIndex(), -1, 0);
}

void CorvaneTreeDrawInfo::rebuild()
{
    fill();
    showAllSections();
}

void CorvaneTreeDrawInfo::reset(bool expandAll)
{
    const int oldCount = rowCount();
    fill();
    // A lone entry keeps its expanded mark: with no entry below it nothing can be collapsed.
    if (!expandAll && rowCount() > 1) {
        for (Row &row : m_rows) {
            row.flags &= ~quint32(Expanded);
            if (row.level > 0)
                row.flags |= Hidden;
        }
    }
    if (!m_rowHeader)
        return;
    if (rowCount() < oldCount)
        m_rowHeader->syncSectionCount();
    if (expandAll) {
        showAllSections();
    } else {
        // Levels 0, 1, 1, 0 leave rows 0 and 3 shown.
        QVector<int> shown;
        for (int i = 0; i < rowCount(); ++i) {
            if (!(m_rows[size_t(i)].flags & Hidden))
                shown.append(i);
        }
        m_rowHeader->resetSectionsShowing(shown);
    }
    m_rowHeader->viewport()->update();
}

void CorvaneTreeDrawInfo::expand(int position)
{
    Row &row = m_rows[size_t(position)];
    row.flags |= Expanded;
    // A row hidden under a collapsed ancestor keeps its children hidden with it.
    if (!(row.flags & HasChildren) || (row.flags & Hidden))
        return;
    QVector<int> shown;
    showChildren(position, shown);
    changeSections(shown, false);
}

// Passes the sections to the header, or gathers them while a batch is open. A batch holds one
// direction at a time: showing 3 to 5 and then hiding 4 sends the showing first, so the later
// change wins.
void CorvaneTreeDrawInfo::changeSections(const QVector<int> &sections, bool hide)
{
    if (!m_rowHeader || sections.isEmpty())
        return;
    if (m_batchDepth == 0) {
        m_rowHeader->setSectionsHidden(sections, hide);
        return;
    }
    if (hide != m_pendingHide)
        flushSections();
    m_pendingHide = hide;
    m_pendingSections += sections;
}

void CorvaneTreeDrawInfo::flushSections()
{
    if (m_rowHeader && !m_pendingSections.isEmpty())
        m_rowHeader->setSectionsHidden(m_pendingSections, m_pendingHide);
    m_pendingSections.clear();
}

// Batches nest: only the end of the outermost one flushes, so each begin needs its end.
void CorvaneTreeDrawInfo::endHeaderBatch()
{
    if (--m_batchDepth == 0)
        flushSections();
}

// A child that was expanded before shows its own children only while the model still reports
// it expanded; otherwise it ends collapsed.
void CorvaneTreeDrawInfo::showChildren(int position, QVector<int> &shown)
{
    const int end = lastDescendantRow(position);
    for (int child = position + 1; child <= end; child = lastDescendantRow(child) + 1) {
        Row &row = m_rows[size_t(child)];
        if (row.flags & Expanded) {
            if (m_model && row.index.data(ExpandedRole).toBool())
                showChildren(child, shown);
            else
                row.flags &= ~quint32(Expanded);
        }
        row.flags &= ~quint32(Hidden);
        shown.append(child);
    }
}

// Hides the whole subtree and returns the position behind it: row 2 with three descendants hides 3
// to 5 and returns 6. The descendants keep their own Expanded marks, which showChildren checks
// when the row is opened again.
int CorvaneTreeDrawInfo::collapse(int position)
{
    m_rows[size_t(position)].flags &= ~quint32(Expanded);
    const int end = lastDescendantRow(position);
    if (!(m_rows[size_t(position)].flags & HasChildren))
        return position + 1;
    QVector<int> hidden;
    hidden.reserve(end - position);
    for (int j = position + 1; j <= end; ++j) {
        m_rows[size_t(j)].flags |= Hidden;
        hidden.append(j);
    }
    changeSections(hidden, true);
    return end + 1;
}

// Parents stand before their children, so a parent is open, and its child no longer hidden, by the
// time the child's turn comes.
void CorvaneTreeDrawInfo::expandAll()
{
    beginHeaderBatch();
    for (int i = 0; i < rowCount(); ++i) {
        if (!isExpanded(i))
            expand(i);
    }
    endHeaderBatch();
}

// Visits hidden rows too instead of jumping to the position collapse returns, so that nested rows
// lose their Expanded marks as well.
void CorvaneTreeDrawInfo::collapseAll()
{
    beginHeaderBatch();
    for (int i = 0; i < rowCount(); ++i) {
        if (isExpanded(i))
            collapse(i);
    }
    endHeaderBatch();
}

void CorvaneTreeDrawInfo::hideSectionsOfHiddenRows(int first, int last)
{
    QVector<int> hidden;
    for (int i = qMax(first, 0); i <= last && i < rowCount(); ++i) {
        if (m_rows[size_t(i)].flags & Hidden)
            hidden.append(i);
    }
    changeSections(hidden, true);
}

// Changes the header's sections only; the rows' Hidden flags stay as they are.
void CorvaneTreeDrawInfo::showAllSections()
{
    QVector<int> all(rowCount());
    std::iota(all.begin(), all.end(), 0);
    changeSections(all, false);
}

void CorvaneTreeDrawInfo::fillChildren(const QModelIndex &parent, int parentRow, quint16 level)
{
    const int rows = m_model->rowCount(parent);
    for (int i = 0; i < rows; ++i) {
        const QModelIndex child = m_model->index(i, m_column, parent);
        // Kept as a number because a reference into the list could dangle after a later push_back.
        const int position = int(m_rows.size());
        Row row;
        row.parentRow = parentRow;
        row.level = level;
        row.index = child;
        if (i + 1 < rows)
            row.flags |= HasNextSibling;
        m_rows.push_back(row);
        if (m_model->rowCount(child) > 0) {
            fillChildren(child, position, quint16(level + 1));
            m_rows[size_t(position)].flags |= HasChildren;
            // For a row at 4 and a list grown to 8, rows 5 to 7 are the 3 descendants.
            m_rows[size_t(position)].setDescendants(int(m_rows.size()) - position - 1);
        }
    }
}

// Corrects the count of the parent and of each ancestor above it, and makes HasChildren follow.
// Parents stand before the changed rows, so their positions still hold.
void CorvaneTreeDrawInfo::changeAncestorCounts(int parentRow, int delta)
{
    for (int p = parentRow; p >= 0; p = m_rows[size_t(p)].parentRow) {
        Row &ancestor = m_rows[size_t(p)];
        ancestor.setDescendants(ancestor.descendants() + delta);
        if (ancestor.descendants() == 0)
            ancestor.flags &= ~quint32(HasChildren);
        else
            ancestor.flags |= HasChildren;
    }
}

// The parent's descendant count must be right beforehand, as it sets where the walk ends. Each
// child marks the one before it, which leaves the last without the flag.
void CorvaneTreeDrawInfo::refreshSiblingFlags(int parentRow)
{
    const int end = parentRow < 0 ? rowCount() : lastDescendantRow(parentRow) + 1;
    int previous = -1;
    for (int p = parentRow + 1; p < end; p = lastDescendantRow(p) + 1) {
        if (previous >= 0)
            m_rows[size_t(previous)].flags |= HasNextSibling;
        m_rows[size_t(p)].flags &= ~quint32(HasNextSibling);
        previous = p;
    }
}

// Enters one row, without descendants, at the place its model row number gives; the earlier
// siblings must be listed already. The header is not told.
int CorvaneTreeDrawInfo::insertRow(int parentRow, const QModelIndex &index)
{
    // After the parent, then past the subtrees of the earlier siblings.
    int position = parentRow + 1;
    const int end = parentRow < 0 ? rowCount() : lastDescendantRow(parentRow) + 1;
    for (int sibling = 0; sibling < index.row() && position < end; ++sibling)
        position = lastDescendantRow(position) + 1;
    Row row;
    row.parentRow = parentRow;
    row.level = parentRow < 0 ? 0 : quint16(m_rows[size_t(parentRow)].level + 1);
    row.index = index.sibling(index.row(), m_column);
    // Under a collapsed or hidden parent the new row is hidden as well.
    if (parentRow >= 0) {
        const Row &parent = m_rows[size_t(parentRow)];
        if (!(parent.flags & Expanded) || (parent.flags & Hidden))
            row.flags |= Hidden;
    }
    m_rows.insert(m_rows.begin() + position, row);
    // The rows behind moved down by one: after an insertion at 3, parent position 3 becomes 4,
    // while 1 stays.
    for (size_t i = size_t(position) + 1; i < m_rows.size(); ++i)
        if (m_rows[i].parentRow >= position)
            ++m_rows[i].parentRow;
    changeAncestorCounts(parentRow, 1);
    refreshSiblingFlags(parentRow);
    return position;
}

void CorvaneTreeDrawInfo::removeRow(int position)
{
    if (position < 0 || position >= rowCount())
        return;
    const int parentRow = m_rows[size_t(position)].parentRow;
    const int count = m_rows[size_t(position)].descendants() + 1;
    m_rows.erase(m_rows.begin() + position, m_rows.begin() + position + count);
    // No row behind the block has its parent inside it, so a larger parent position lies behind
    // the block too: removing 2 and 3 turns parent 5 into 3.
    for (size_t i = size_t(position); i < m_rows.size(); ++i)
        if (m_rows[i].parentRow > position)
            m_rows[i].parentRow -= count;
    changeAncestorCounts(parentRow, -count);
    refreshSiblingFlags(parentRow);
}

int CorvaneTreeDrawInfo::childCount(int parentRow) const
{
    int count = 0;
    const int end = parentRow < 0 ? rowCount() : lastDescendantRow(parentRow) + 1;
    for (int p = parentRow + 1; p < end; p = lastDescendantRow(p) + 1)
        ++count;
    return count;
}

int CorvaneTreeDrawInfo::childPosition(int parentRow, int child) const
{
    const int end = parentRow < 0 ? rowCount() : lastDescendantRow(parentRow) + 1;
    int position = parentRow + 1;
    for (int i = 0; i < child && position < end; ++i)
        position = lastDescendantRow(position) + 1;
    return position;
}

// The destination child is counted before the move, and -1 as a parent is the top level. Requests
// that are out of range, change nothing or lead into the moved block are ignored. The model must
// have moved its rows already, as new indexes are fetched from it.
void CorvaneTreeDrawInfo::moveRows(int sourceParentRow, int first, int last,
                                   int destinationParentRow, int destinationChild)
{
    const auto validParent = [this](int row) { return row >= -1 && row < rowCount(); };
    if (!validParent(sourceParentRow) || !validParent(destinationParentRow) || first < 0 ||
        last < first || last >= childCount(sourceParentRow) || destinationChild < 0 ||
        destinationChild > childCount(destinationParentRow))
        return;
    if (sourceParentRow == destinationParentRow && destinationChild >= first &&
        destinationChild <= last + 1)
        return;
    const int begin = childPosition(sourceParentRow, first);
    const int end = lastDescendantRow(childPosition(sourceParentRow, last)) + 1;
    if (destinationParentRow >= begin && destinationParentRow < end)
        return;
    const int target = childPosition(destinationParentRow, destinationChild);

    // Using -1 for the top level makes the shift come out right: a level 0 row put under a level 1
    // parent gets 0 + 1 + 1 = 2.
    const int sourceLevel = sourceParentRow < 0 ? -1 : m_rows[size_t(sourceParentRow)].level;
    const int destinationLevel =
        destinationParentRow < 0 ? -1 : m_rows[size_t(destinationParentRow)].level;
    bool hiddenThere = false;
    if (destinationParentRow >= 0) {
        const Row &parent = m_rows[size_t(destinationParentRow)];
        hiddenThere = !(parent.flags & Expanded) || (parent.flags & Hidden);
    }
    std::vector<Row> moved(m_rows.begin() + begin, m_rows.begin() + end);
    for (Row &row : moved)
        row.level = quint16(row.level + destinationLevel - sourceLevel);
    // A moved row is hidden under a collapsed destination, and otherwise as before beneath
    // the moved rows' own collapsed entries.
    std::vector<int> collapsedLevels;
    // The stack holds the levels of rows whose descendants stay hidden. With a visible
    // destination, a collapsed row at level 1 hides a following level 2 row; the next level 1 row
    // pops both and is shown.
    for (Row &row : moved) {
        while (!collapsedLevels.empty() && collapsedLevels.back() >= row.level)
            collapsedLevels.pop_back();
        const bool hidden = hiddenThere || !collapsedLevels.empty();
        row.flags = hidden ? (row.flags | Hidden) : (row.flags & ~quint32(Hidden));
        if (!(row.flags & Expanded) || hidden)
            collapsedLevels.push_back(row.level);
    }
    m_rows.erase(m_rows.begin() + begin, m_rows.begin() + end);
    const int count = end - begin;
    // The target was found with the block still in place: moving rows 2 to 4 in front of 8 inserts
    // them at 5.
    const int at = target > begin ? target - count : target;
    m_rows.insert(m_rows.begin() + at, moved.begin(), moved.end());
    relink();

    // Outside this span the positions keep their rows; in the example 2 to 7 go to the header
    // again.
    const int from = qMin(begin, at);
    const int to = qMax(end, at + count);
    QVector<int> shown;
    QVector<int> hidden;
    for (int i = from; i < to; ++i)
        (m_rows[size_t(i)].flags & Hidden ? hidden : shown).append(i);
    changeSections(shown, false);
    changeSections(hidden, true);

    // Where the two parents stand now: behind the removed block they moved up, behind the
    // inserted one down.
    const auto movedTo = [&](int position) {
        if (position < 0)
            return position;
        // In the same example a parent at 6 ends up at 3.
        const int afterRemoval = position >= end ? position - count : position;
        return afterRemoval >= at ? afterRemoval + count : afterRemoval;
    };
    refreshIndexes(movedTo(sourceParentRow));
    refreshIndexes(movedTo(destinationParentRow));
}

// Rebuilds parents, counts and two flags from the order and the levels alone. The stack holds rows
// whose subtrees are still open; a row of the same or a lower level closes them, and the one left
// on top is its parent. Levels 0, 1, 2, 1 give counts 3, 1, 0, 0.
void CorvaneTreeDrawInfo::relink()
{
    std::vector<int> open;
    const int n = rowCount();
    const auto close = [this](int position, int next) {
        m_rows[size_t(position)].setDescendants(next - position - 1);
    };
    for (int i = 0; i < n; ++i) {
        Row &row = m_rows[size_t(i)];
        while (!open.empty() && m_rows[size_t(open.back())].level >= row.level) {
            close(open.back(), i);
            open.pop_back();
        }
        row.parentRow = open.empty() ? -1 : open.back();
        row.flags &= ~quint32(HasChildren | HasNextSibling);
        open.push_back(i);
    }
    for (; !open.empty(); open.pop_back())
        close(open.back(), n);
    // Needs the finished counts to find the row behind each subtree. If that row has a lower
    // level, it is no sibling.
    for (int i = 0; i < n; ++i) {
        Row &row = m_rows[size_t(i)];
        if (row.descendants() > 0)
            row.flags |= HasChildren;
        const int next = i + row.descendants() + 1;
        if (next < n && m_rows[size_t(next)].level == row.level)
            row.flags |= HasNextSibling;
    }
}

// Works from the top down, because the index just fetched for a row serves as the parent for the
// rows below it.
void CorvaneTreeDrawInfo::refreshIndexes(int parentRow)
{
    if (!m_model)
        return;
    const QModelIndex parent =
        parentRow < 0 ? QModelIndex() : QModelIndex(m_rows[size_t(parentRow)].index);
    const int end = parentRow < 0 ? rowCount() : lastDescendantRow(parentRow) + 1;
    int child = 0;
    for (int p = parentRow + 1; p < end; p = lastDescendantRow(p) + 1, ++child) {
        m_rows[size_t(p)].index = m_model->index(child, m_column, parent);
        refreshIndexes(p);
    }
}
