// The abstract item view's drag and drop: the mode read back from the drag and drop flags,
// which selected cells let a press-and-move start a drag, the drag's picture, and scrolling
// near the edges during a drag.
#include "AutoScrollTick.h"
#include "TestCells.h"
#include "TestGridView.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Mode = CorvaneAbstractItemView::DragDropMode;

TEST(AbstractItemViewDragDropMode, TheModeIsReadBackFromTheDragAndDropFlags)
{
    struct Case
    {
        Mode set;
        bool dragEnabled, acceptDrops;
        Mode expected;
    };
    const Case cases[] = {
        {Mode::InternalMove, true, true, Mode::InternalMove},
        {Mode::InternalMove, false, true, Mode::DropOnly},
        {Mode::InternalMove, true, false, Mode::DragOnly},
        {Mode::InternalMove, false, false, Mode::NoDragDrop},
        {Mode::DragDrop, true, true, Mode::DragDrop},
        {Mode::NoDragDrop, true, true, Mode::DragDrop},
        {Mode::DragOnly, true, false, Mode::DragOnly},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "set " << c.set << " drag " << c.dragEnabled << " drops " << c.acceptDrops);
        TestGridView view;
        view.setDragDropMode(c.set);
        view.setDragEnabled(c.dragEnabled);
        view.setAcceptDrops(c.acceptDrops);
        EXPECT_EQ(view.dragDropMode(), c.expected);
    }
}

class AbstractItemViewDragStart : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        fillCells(model, 6, 4);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c)
                model.item(r, c)->setDragEnabled(GetParam());
        view.setModel(&model);
        view.setDragEnabled(true);
        view.show();
        QApplication::processEvents();
    }

    QStandardItemModel model;
    TestGridView view;
};

// Cells that cannot be dragged are drag-selected as if dragging were off.
TEST_P(AbstractItemViewDragStart, APressAndMoveDragsOnlyWhenASelectedCellCanBeDragged)
{
    const bool draggable = GetParam();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.cellCentre(2, 1));
    ASSERT_TRUE(view.selectionModel()->isSelected(model.index(2, 1)));
    QMouseEvent move(QEvent::MouseMove, view.cellCentre(4, 1), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);

    EXPECT_EQ(view.state(), draggable ? CorvaneAbstractItemView::DraggingState
                                      : CorvaneAbstractItemView::DragSelectingState);
    EXPECT_EQ(view.selectionModel()->isSelected(model.index(4, 1)), !draggable);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.cellCentre(4, 1));
}

INSTANTIATE_TEST_SUITE_P(Cells, AbstractItemViewDragStart, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "Draggable" : "NotDraggable";
                         });

// A shown grid of cells that starts drags, scrolled by the given values.
struct ScrolledDragGrid
{
    ScrolledDragGrid(int rows, int columns, int horizontal, int vertical)
    {
        fillCells(model, rows, columns);
        view.setModel(&model);
        view.setDragEnabled(true);
        view.show();
        QApplication::processEvents();
        view.horizontalScrollBar()->setRange(0, columns * TestGridView::CellWidth);
        view.horizontalScrollBar()->setValue(horizontal);
        view.verticalScrollBar()->setRange(0, rows * TestGridView::CellHeight);
        view.verticalScrollBar()->setValue(vertical);
    }

    // Presses and moves away far enough to drag. The platform here ends drags at once; the drag
    // object lives on until events are processed.
    const QDrag *dragFrom(const QPoint &press)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, press);
        for (const QPoint &to : {press + QPoint(1, 0), press + QPoint(0, 40)}) {
            QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &move);
        }
        return view.findChild<QDrag *>();
    }

    QStandardItemModel model;
    TestGridView view;
};

TEST(AbstractItemViewDragPicture, TheHotSpotIsWherePressedAlsoInAScrolledView)
{
    struct Case
    {
        int horizontal, vertical;
    };
    for (const Case &c : {Case{0, 0}, Case{30, 0}, Case{0, 20}, Case{50, 30}}) {
        SCOPED_TRACE(::testing::Message() << "scrolled by " << c.horizontal << "," << c.vertical);
        ScrolledDragGrid grid(12, 10, c.horizontal, c.vertical);
        const QPoint press = grid.view.cellCentre(3, 2) + QPoint(5, 3);
        const QDrag *drag = grid.dragFrom(press);
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->hotSpot(), press - grid.view.visualRect(grid.model.index(3, 2)).topLeft());
        QTest::mouseRelease(grid.view.viewport(), Qt::LeftButton, {}, press);
    }
}

// A drag of a selection far larger than the view pictures only the cells in view: the picture
// is cut to the viewport's width and holds the rows it shows whole.
TEST(AbstractItemViewDragPicture, OnlyTheCellsInViewArePictured)
{
    ScrolledDragGrid grid(200, 40, 50, 30);
    TestGridView &view = grid.view;
    const QStandardItemModel &model = grid.model;
    view.selectAll();
    const QPoint press = view.cellCentre(4, 2);
    const QDrag *drag = grid.dragFrom(press);
    ASSERT_NE(drag, nullptr);
    // Rows 1 to the one cut by the viewport's bottom edge; columns cut at the viewport's sides.
    const int firstRowTop = view.visualRect(model.index(1, 0)).top();
    const int lastRow = (view.viewport()->height() - 1 + 30) / TestGridView::CellHeight;
    const int lastRowBottom = view.visualRect(model.index(lastRow, 0)).bottom();
    const QPixmap pixmap = drag->pixmap();
    EXPECT_EQ(pixmap.width(), view.viewport()->width());
    EXPECT_EQ(pixmap.height(), lastRowBottom - firstRowTop + 1);
    EXPECT_EQ(drag->hotSpot(), press - QPoint(0, firstRowTop));
    // The cells are drawn as selected, edge to edge.
    const QImage picture = pixmap.toImage();
    EXPECT_EQ(picture.pixelColor(drag->hotSpot()), view.palette().color(QPalette::Highlight));
    EXPECT_NE(qAlpha(picture.pixel(0, 0)), 0);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, press);
}

// A view cut off by a smaller ancestor scrolls near the edges the user sees, not near the
// hidden edges of its viewport.
TEST(AbstractItemViewAutoScroll, ADragScrollsNearTheEdgesItsAncestorsLeaveShown)
{
    QWidget clip;
    clip.resize(300, 120);
    auto *view = new TestGridView(&clip);
    QStandardItemModel model;
    fillCells(model, 40, 20);
    view->setModel(&model);
    view->setDragDropMode(CorvaneAbstractItemView::DragDrop);
    clip.show();
    QApplication::processEvents();
    QWidget *viewport = view->viewport();
    const QPoint shownBottomRight = viewport->mapFrom(&clip, QPoint(299, 119));
    ASSERT_LT(shownBottomRight.y(), viewport->height() - 50);
    ASSERT_LT(shownBottomRight.x(), viewport->width() - 50);
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(0, 0)}));

    const struct
    {
        const char *name;
        QPoint at;
        int down, right; // the direction each bar moves in
    } cases[] = {
        {"near the shown bottom edge", QPoint(150, shownBottomRight.y() - 5), 1, 0},
        {"near the shown right edge", QPoint(shownBottomRight.x() - 5, 60), 0, 1},
        {"near the top edge", QPoint(150, 5), -1, 0},
        {"well inside what shows", QPoint(150, 60), 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
            bar->setRange(0, 1000);
            bar->setValue(100);
        }
        QCursor::setPos(viewport->mapToGlobal(c.at));
        // Moves go to the widget that took the drag's entry.
        QDragEnterEvent enter(c.at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDragMoveEvent move(c.at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        EXPECT_EQ(autoScrollTick(*view), c.down != 0 || c.right != 0);
        EXPECT_EQ(qBound(-1, view->verticalScrollBar()->value() - 100, 1), c.down);
        EXPECT_EQ(qBound(-1, view->horizontalScrollBar()->value() - 100, 1), c.right);
        QDragLeaveEvent leave;
        QApplication::sendEvent(viewport, &leave);
    }
}

} // namespace
