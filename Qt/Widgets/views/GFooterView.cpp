#include "GFooterView.h"

GFooterView::GFooterView(QWidget *parent)
    : CorvaneTableView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
}

void GFooterView::setRowHeaderWidth(int width)
{
    verticalHeader()->setDrawWidth(width);
    updateGeometries();
}

int GFooterView::totalRowHeight() const
{
    return model() && model()->rowCount() > 0 ? verticalHeader()->length() : 0;
}

// A body index without a cell here (the body's current cell cleared, or a column the strip
// lacks) clears the strip's current cell rather than leave it on a column the body left.
void GFooterView::syncCurrentColumn(const QModelIndex &bodyIndex)
{
    if (!model() || bodyIndex.column() == currentIndex().column())
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    const QModelIndex cell = model()->index(row, bodyIndex.column());
    CorvaneAbstractItemView::setCurrentIndex(cell);
    updateCell(cell);
}

void GFooterView::resizeSection(int logicalIndex, int, int size)
{
    horizontalHeader()->resizeSection(logicalIndex, size);
    viewport()->update();
}

void GFooterView::moveSection(int, int from, int to)
{
    horizontalHeader()->moveSection(from, to);
    viewport()->update();
}

void GFooterView::setOffset(int offset)
{
    horizontalHeader()->setOffset(offset);
    viewport()->update();
}

void GFooterView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    CorvaneTableView::currentChanged(current, previous);
    emit currentIndexChanged(current);
}
