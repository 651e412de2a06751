#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"

#include <QAbstractItemModel>
#include <QDebug>

bool CorvaneTableView::paperMode() const
{
    return tableData()->paperMode;
}

void CorvaneTableView::setPaperMode(bool on)
{
    tableData()->paperMode = on;
}

void CorvaneTableView::doThePaperColumnResized(int column, int oldWidth, int newWidth, bool)
{
    auto *d = tableData();
    CorvaneHeaderView *header = horizontalHeader();
    const int n = header->count();
    // A single column has no neighbour to trade with: it keeps its width, as an impossible
    // width does.
    if (newWidth >= width() || width() - oldWidth <= 0 || newWidth <= 0 || n < 2) {
        header->resizeSection(column, oldWidth, false, false);
        return;
    }
    if (d->columnFitBusy)
        return;
    d->columnFitBusy = true;
    emit enableFitColWidths(false);
    // One entry per column, so that the indexes below stay column numbers; a column of width 0
    // without a wanted width counts as 0.
    GIntList widths;
    widths.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int size = header->sectionSize(i);
        const QVariant wanted = model()->index(0, i, rootIndex()).data(WantedWidthRole);
        if (size <= 0 && !wanted.isValid())
            qDebug("XKQTableView::columnResized on paper mode problem");
        widths.append(size > 0 ? size : wanted.toInt());
    }
    const int neighbour = column + 1 > n - 1 ? column - 1 : column + 1;
    const int neighbourWidth =
        qMax(header->fontInfo().pixelSize(), widths[neighbour] + oldWidth - newWidth);
    widths[column] = widths[neighbour] + oldWidth - neighbourWidth;
    widths[neighbour] = neighbourWidth;
    for (int j = 0; j < widths.size(); ++j) {
        if (header->sectionSize(j) != widths[j])
            header->resizeSection(j, widths[j], true, false);
    }
    for (int k = 0; k < n; ++k)
        model()->setData(model()->index(0, k, rootIndex()), widths[k], WantedWidthRole);
    emit columnNewWidths(&widths);
    d->columnFitBusy = false;
    emit enableFitColWidths(true);
}
