#pragma once

#include "CorvaneAbstractItemView.h"

// The smallest concrete grid: cells of a fixed size in rows and columns of the model's top
// level, for driving the abstract view in tests. The contents scroll by the scroll bars' values
// (their ranges are empty unless a test sets them), to the left as the horizontal value grows,
// to the right in a right-to-left layout.
class TestGridView : public CorvaneAbstractItemView
{
    Q_OBJECT
public:
    static constexpr int CellWidth = 80;
    static constexpr int CellHeight = 24;

    explicit TestGridView(QWidget *parent = nullptr);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &, ScrollHint) override {}
    QModelIndex indexAt(const QPoint &point) const override;
    QPoint cellCentre(int row, int column) const;

    using CorvaneAbstractItemView::clearCell;
    using CorvaneAbstractItemView::edit;
    using CorvaneAbstractItemView::event;
    using CorvaneAbstractItemView::selectionCommand;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    // The contents' shift to the left: the horizontal offset, negated right to left.
    int leftShift() const;
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void paintEvent(QPaintEvent *event) override;
};
