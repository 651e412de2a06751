// The abstract item view's drag and drop: the mode read back from the drag and drop flags,
// which selected cells let a press-and-move start a drag, and where the drag holds its picture.
#include "TestCells.h"
#include "TestGridView.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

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

// The platform here ends drags at once; the drag object lives on until events are processed.
TEST(AbstractItemViewDragPicture, TheHotSpotIsWherePressedAlsoInAScrolledView)
{
    struct Case
    {
        int horizontal, vertical;
    };
    for (const Case &c : {Case{0, 0}, Case{30, 0}, Case{0, 20}, Case{50, 30}}) {
        SCOPED_TRACE(::testing::Message() << "scrolled by " << c.horizontal << "," << c.vertical);
        QStandardItemModel model;
        fillCells(model, 12, 10);
        TestGridView view;
        view.setModel(&model);
        view.setDragEnabled(true);
        view.show();
        QApplication::processEvents();
        view.horizontalScrollBar()->setRange(0, 100);
        view.horizontalScrollBar()->setValue(c.horizontal);
        view.verticalScrollBar()->setRange(0, 100);
        view.verticalScrollBar()->setValue(c.vertical);

        const QPoint press = view.cellCentre(3, 2) + QPoint(5, 3);
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, press);
        for (const QPoint &to : {press + QPoint(1, 0), press + QPoint(0, 40)}) {
            QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &move);
        }
        const QDrag *drag = view.findChild<QDrag *>();
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->hotSpot(), press - view.visualRect(model.index(3, 2)).topLeft());
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, press);
    }
}

} // namespace
