#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QVector>

#include <vector>

class CorvaneHeaderView;
class QAbstractItemModel;

// A tree-shaped model flattened into rows in pre-order (a node, its subtree, its next sibling),
// with each entry's parent entry, level, flags and subtree size. Entries hold persistent
// indexes, so they stay on their nodes while the model changes around them. Expanding and
// collapsing keep the entries and show or hide their sections in the table's row header.
class CorvaneTreeDrawInfo : public QObject
{
public:
    enum Flag : quint32 {
        Expanded = 0x1,
        HasChildren = 0x2,
        HasNextSibling = 0x4,
        DescendantMask = 0x7FFFFFF8,
        Hidden = 0x80000000
    };

    struct Row
    {
        int parentRow = -1;
        quint32 flags = Expanded;
        quint16 level = 0;
        QPersistentModelIndex index;

        int descendants() const { return int((flags & DescendantMask) >> 3); }
        void setDescendants(int count)
        {
            flags = (flags & ~quint32(DescendantMask)) | ((quint32(count) << 3) & DescendantMask);
        }
    };

    explicit CorvaneTreeDrawInfo(QObject *parent = nullptr);

    // Role through which the model says whether a node was expanded before.
    static constexpr int ExpandedRole = 257;

    QAbstractItemModel *model() const { return m_model; }
    // Fills the entries with every row expanded.
    void setModel(QAbstractItemModel *model);
    CorvaneHeaderView *rowHeader() const { return m_rowHeader; }
    void setRowHeader(CorvaneHeaderView *header) { m_rowHeader = header; }
    int column() const { return m_column; }
    void setColumn(int column) { m_column = column; }

    int rowCount() const { return int(m_rows.size()); }
    const Row &row(int position) const { return m_rows[size_t(position)]; }
    // Number of nodes below the parent, all levels.
    int descendantCount(const QModelIndex &parent) const;
    int totalRowCount() const;
    // The entry holding exactly this index (entries hold the fill column's indexes): -1 for
    // an invalid index, -2 when none holds it.
    int visualRowOf(const QModelIndex &index) const;
    int lastDescendantRow(int position) const;
    // Refills the entries, every row expanded, and shows every section of the row header.
    void rebuild();
    // Refills the entries and the row header: every row expanded, or every row collapsed with
    // only the top-level rows shown.
    void reset(bool expandAll);
    bool isExpanded(int position) const { return m_rows[size_t(position)].flags & Expanded; }
    void expand(int position);
    // Returns the position after the row's subtree.
    int collapse(int position);
    void expandAll();
    void collapseAll();
    // Between these, section changes of the row header are gathered and handed over once.
    void beginHeaderBatch() { ++m_batchDepth; }
    void endHeaderBatch();
    // Hides the sections of the hidden entries among the positions (rows just inserted under
    // a collapsed parent get their sections after the draw info has them).
    void hideSectionsOfHiddenRows(int first, int last);
    // Adds the entry of a node the model has just inserted; returns its position.
    int insertRow(int parentRow, const QModelIndex &index);
    // Removes an entry with its subtree.
    void removeRow(int position);
    // Moves the children first..last of one parent entry (-1: the top level), with their
    // subtrees, in front of child destinationChild of another (a count puts them last), after
    // the model moved the same rows; the moved rows are hidden exactly when they land under a
    // collapsed or hidden parent. Nothing changes for a move into the moved rows themselves or
    // positions outside the parents' children.
    void moveRows(int sourceParentRow, int first, int last, int destinationParentRow,
                  int destinationChild);

private:
    void fill();
    // Shows every section of the row header, the last row's too (a refill expands every row).
    void showAllSections();
    void showChildren(int position, QVector<int> &shown);
    void changeSections(const QVector<int> &sections, bool hide);
    void flushSections();
    void fillChildren(const QModelIndex &parent, int parentRow, quint16 level);
    void changeAncestorCounts(int parentRow, int delta);
    void refreshSiblingFlags(int parentRow);
    // The position of child `child` of the parent entry; the end of its subtree for a count.
    int childPosition(int parentRow, int child) const;
    int childCount(int parentRow) const;
    // Parent links, subtree sizes and the children and sibling bits, from the levels alone.
    void relink();
    // Re-reads the stored indexes of the parent entry's subtree from the model.
    void refreshIndexes(int parentRow);

    std::vector<Row> m_rows;
    QAbstractItemModel *m_model = nullptr;
    CorvaneHeaderView *m_rowHeader = nullptr;
    int m_batchDepth = 0;
    QVector<int> m_pendingSections;
    bool m_pendingHide = false;
    int m_column = 0;
};
