#pragma once

#include <QList>
#include <QMap>

#include <list>

// The merged-cell spans of a table: each a rectangle of logical rows and columns whose top-left
// cell stands for the whole. Inserting or removing rows and columns moves, grows or shrinks the
// spans as the cells under them move.
//
// Lookups are two ordered-map searches: the index holds an entry for every row at which a span
// starts, and each entry, keyed by left column, every span that covers that row. Keys are
// negated, so a map's lower bound finds the nearest entry at or before a row or column.
class CorvaneSpanCollection
{
public:
    struct Span
    {
        int top = -1;
        int left = -1;
        int bottom = -1;
        int right = -1;
        // Marks a span that a removal of rows or columns takes away.
        bool willBeDeleted = false;
        // Marks a span derived from merge keys, which the next refresh replaces; the mark moves
        // with the span when rows or columns are inserted or removed.
        bool derived = false;

        Span() = default;
        Span(int row, int column, int rowCount, int columnCount)
            : top(row)
            , left(column)
            , bottom(row + rowCount - 1)
            , right(column + columnCount - 1)
        {}
        int height() const { return bottom - top + 1; }
        int width() const { return right - left + 1; }
        bool contains(int row, int column) const
        {
            return row >= top && row <= bottom && column >= left && column <= right;
        }
    };
    // Spans covering one row, by negated left column.
    using SubIndex = QMap<int, Span *>;

    CorvaneSpanCollection() = default;
    ~CorvaneSpanCollection();
    CorvaneSpanCollection(const CorvaneSpanCollection &) = delete;
    CorvaneSpanCollection &operator=(const CorvaneSpanCollection &) = delete;

    bool isEmpty() const { return m_spans.empty(); }
    // Every span, in the order they were added.
    const std::list<Span *> &spans() const { return m_spans; }

    // Takes the span over and indexes it. It is not compared with the spans already held.
    void addSpan(Span *span);
    // Indexes again a span whose bottom or right just changed; one of no rows and no columns
    // left is removed and deleted.
    void updateSpan(Span *span, int oldHeight);
    // The span covering the cell in column x and row y, or null.
    Span *spanAt(int x, int y) const;
    // The distinct spans covering a cell of columns x to x + w and rows y to y + h.
    QList<Span *> spansInRect(int x, int y, int w, int h) const;
    void clear();

    void updateInsertedRows(int start, int end);
    void updateInsertedColumns(int start, int end);
    void updateRemovedRows(int start, int end);
    void updateRemovedColumns(int start, int end);

    // Drops the spans marked to be deleted from the row's entry; with update, re-keys the spans
    // whose left column moved. True when no span of the entry starts at row y.
    static bool cleanSpanSubIndex(SubIndex &subIndex, int y, bool update = false);

private:
    void updateInserted(int start, int end, bool rows);
    void updateRemoved(int start, int end, bool rows);
    void indexSpan(Span *span);
    void unindexSpan(Span *span);
    void rebuildIndex();

    std::list<Span *> m_spans;
    // Entries by negated row.
    QMap<int, SubIndex> m_index;
};
