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

int CorvaneTreeDrawInfo::visualRowOf(const QModelIndex &index) const
{
    if (!index.isValid() || !m_model)
        return -1;
    const QModelIndex key = index.sibling(index.row(), m_column);
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].index == key)
            return int(i);
    return -2;
}

int CorvaneTreeDrawInfo::lastDescendantRow(int position) const
{
    return position + m_rows[size_t(position)].descendants();
}

void CorvaneTreeDrawInfo::rebuild()
{
    m_rows.clear();
    if (!m_model)
        return;
    m_rows.reserve(size_t(totalRowCount()));
    fillChildren(QModelIndex(), -1, 0);
}

void CorvaneTreeDrawInfo::reset(bool expandAll)
{
    const int oldCount = rowCount();
    rebuild();
    if (!expandAll) {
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

void CorvaneTreeDrawInfo::expandAll()
{
    beginHeaderBatch();
    for (int i = 0; i < rowCount(); ++i) {
        if (!isExpanded(i))
            expand(i);
    }
    endHeaderBatch();
}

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
            m_rows[size_t(position)].setDescendants(int(m_rows.size()) - position - 1);
        }
    }
}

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
    for (size_t i = size_t(position); i < m_rows.size(); ++i)
        if (m_rows[i].parentRow > position)
            m_rows[i].parentRow -= count;
    changeAncestorCounts(parentRow, -count);
    refreshSiblingFlags(parentRow);
}
