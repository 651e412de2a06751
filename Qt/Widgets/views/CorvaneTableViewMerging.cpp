#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"

#include <QAbstractItemModel>

namespace {

// Visual positions of one header that take part in merging: the frozen ones, then the
// scrollable ones from the first shown to `last`, widened by one section on either side.
QVector<int> mergePositions(const CorvaneHeaderView *header, int frozenCount, int last)
{
    QVector<int> positions;
    const int count = header->count();
    const int frozen = qMin(frozenCount, count);
    for (int v = 0; v < frozen; ++v)
        positions.append(v);
    int first = header->visualIndexAt(header->frozenExtent() + (frozen > 0 ? 1 : 0));
    if (first < 0 || last < 0)
        return positions;
    first = qMax(frozen, first > frozen ? first - 1 : first);
    last = qMin(count - 1, last + 1);
    for (int v = first; v <= last; ++v)
        positions.append(v);
    return positions;
}

} // namespace

void CorvaneTableView::refreshMergedSpans()
{
    auto *d = tableData();
    QAbstractItemModel *model = this->model();
    if (!model || model->rowCount(rootIndex()) == 0)
        return;
    // Spans merged before give way; spans set by hand stay.
    QVector<QPoint> derivedAnchors;
    for (const auto *span : d->spans.spans())
        if (span->derived)
            derivedAnchors.append(QPoint(span->left, span->top));
    for (const QPoint &anchor : qAsConst(derivedAnchors))
        d->setSpan(anchor.y(), anchor.x(), 1, 1);
    viewport()->update();
    CorvaneHeaderView *vertical = verticalHeader();
    CorvaneHeaderView *horizontal = horizontalHeader();
    const QVector<int> rows = mergePositions(vertical, d->fixedRowCount, lastVisibleRow());
    const QVector<int> columns = mergePositions(horizontal, d->fixedColCount, lastVisibleColumn());
    if (rows.isEmpty() || columns.isEmpty())
        return;
    const int width = columns.size();
    QVector<int> keys(rows.size() * width);
    for (int r = 0; r < rows.size(); ++r) {
        const int row = vertical->logicalIndex(rows[r]);
        for (int c = 0; c < width; ++c)
            keys[r * width + c] =
                model->index(row, horizontal->logicalIndex(columns[c]), rootIndex())
                    .data(MergeKeyRole)
                    .toInt();
    }
    QVector<bool> covered(keys.size(), false);
    // A run goes on only over neighbouring positions (the frozen ones and the scrolled ones
    // are not neighbours).
    const auto next = [](const QVector<int> &positions, int i) {
        return i + 1 < positions.size() && positions[i + 1] == positions[i] + 1;
    };
    for (int r = 0; r < rows.size(); ++r) {
        const int row = vertical->logicalIndex(rows[r]);
        if (isRowHidden(row))
            continue;
        for (int c = 0; c < width; ++c) {
            if (covered[r * width + c])
                continue;
            const int key = keys[r * width + c];
            if (key == 0)
                continue;
            int n = 1;
            while (next(rows, r + n - 1) && keys[(r + n) * width + c] == key)
                ++n;
            // Rightwards the run stops at a cell that a block from a row above covers: spans
            // never overlap.
            int m = 1;
            while (next(columns, c + m - 1) && keys[r * width + c + m] == key &&
                   !covered[r * width + c + m])
                ++m;
            if (n == 1 && m == 1)
                continue;
            for (int rr = r + 1; rr < r + n; ++rr)
                for (int cc = c; cc < c + m; ++cc)
                    covered[rr * width + cc] = true;
            const int column = horizontal->logicalIndex(columns[c]);
            // A span set by hand keeps its cells.
            const bool free =
                d->spans.isEmpty() || d->spans.spansInRect(column, row, m - 1, n - 1).isEmpty();
            if (free && d->setSpan(row, column, n, m))
                d->spans.spanAt(column, row)->derived = true;
            c += m - 1;
        }
    }
}
