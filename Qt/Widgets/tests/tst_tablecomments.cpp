// Cell comments kept in editable frames that follow their cells, and the ellipsis button.
#include "CorvaneFilterTableView.h"
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "GCustomCommentFrame.h"
#include "TestCells.h"
#include "XKQPlainTextEdit.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

class CommentFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillCells(model, 60, 12);
        view.resize(640, 400);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
    }

    // Where a frame's arrow points, in view coordinates.
    static QPoint arrowOf(const GCustomCommentFrame *frame)
    {
        return frame->pos() + frame->arrowPoint();
    }

    QStandardItemModel model;
    CorvaneTableView view;
};

// The ellipsis button's right edge ends at the last column's end (within the grid line), its
// top just under the last row.
void expectUnderTheLastCell(const CorvaneTableView &view, const QModelIndex &lastCell)
{
    const QPushButton *button = view.ellipsisButton();
    ASSERT_NE(button, nullptr);
    const QPoint corner = view.viewport()->mapTo(&view, view.visualRect(lastCell).bottomRight());
    EXPECT_NEAR(button->geometry().right(), corner.x() + 2, 1);
    EXPECT_NEAR(button->geometry().top(), corner.y() + 1, 1);
}

TEST_F(CommentFixture, EditingAFrameWritesTheCellAndItsMarkAppears)
{
    const QModelIndex cell = model.index(2, 1);
    GCustomCommentFrame *frame = view.showCellComment(cell);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(view.isCellCommentVisible(cell));
    frame->editor()->setPlainText(QStringLiteral("check the anchor bolts"));
    EXPECT_EQ(cell.data(CorvaneTableView::CommentRole).toString(),
              QStringLiteral("check the anchor bolts"));
    frame->hide();
    QApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage();
    const QRect rect = view.visualRect(cell);
    EXPECT_EQ(image.pixelColor(rect.right() - 1, rect.top() + 1), QColor(Qt::red));
    EXPECT_EQ(view.cellCommentFrame(cell, false), frame);
}

TEST_F(CommentFixture, FramesFollowScrollingCellsAndFrozenOnesStay)
{
    view.setVerticalScrollMode(CorvaneAbstractItemView::ScrollPerPixel);
    view.setHorizontalScrollMode(CorvaneAbstractItemView::ScrollPerPixel);
    view.setFixedRowCount(1);
    view.setFixedColCount(1);
    QApplication::processEvents();
    const struct
    {
        int row;
        int column;
        QPoint moved; // per (20, 20) of scrolling
    } cases[] = {
        {0, 0, {0, 0}},     // frozen corner
        {0, 4, {-20, 0}},   // frozen row: moves sideways only
        {5, 0, {0, -20}},   // frozen column: moves up only
        {6, 3, {-20, -20}}, // scrolls both ways
    };
    QVector<QPoint> before;
    for (const auto &c : cases) {
        GCustomCommentFrame *frame = view.setCellCommentVisible(model.index(c.row, c.column), true);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(arrowOf(frame),
                  view.viewport()->mapTo(&view,
                                         view.visualRect(model.index(c.row, c.column)).topRight()));
        before.append(frame->pos());
    }
    view.horizontalScrollBar()->setValue(20);
    view.verticalScrollBar()->setValue(20);
    QApplication::processEvents();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QModelIndex cell = model.index(cases[i].row, cases[i].column);
        GCustomCommentFrame *frame = view.cellCommentFrame(cell, false);
        EXPECT_EQ(frame->pos() - before[i], cases[i].moved) << i;
        EXPECT_EQ(arrowOf(frame), view.viewport()->mapTo(&view, view.visualRect(cell).topRight()))
            << i;
    }
    // A wider column re-aims the arrows of the cells right of it; the boxes stay.
    const QModelIndex cell = model.index(6, 3);
    GCustomCommentFrame *frame = view.cellCommentFrame(cell, false);
    const QPoint box = frame->pos() + frame->editRect().topLeft();
    view.setColumnWidth(2, view.columnWidth(2) + 30);
    QApplication::processEvents();
    EXPECT_EQ(arrowOf(frame), view.viewport()->mapTo(&view, view.visualRect(cell).topRight()));
    EXPECT_EQ(frame->pos() + frame->editRect().topLeft(), box);
}

TEST_F(CommentFixture, FramesFollowTheirCellsWhenRowsAreInsertedAbove)
{
    GCustomCommentFrame *frame = view.setCellCommentVisible(model.index(5, 2), true);
    model.insertRows(0, 2);
    QApplication::processEvents();
    const QModelIndex cell = model.index(7, 2);
    EXPECT_EQ(view.cellCommentFrame(cell, false), frame);
    EXPECT_EQ(arrowOf(frame), view.viewport()->mapTo(&view, view.visualRect(cell).topRight()));
}

TEST_F(CommentFixture, AskingOrRemovingWithoutAFrame)
{
    const QModelIndex cell = model.index(3, 3);
    view.removeCellComment(cell); // nothing to remove
    EXPECT_EQ(view.cellCommentFrame(cell, false), nullptr);
    EXPECT_FALSE(view.isCellCommentVisible(cell));
    GCustomCommentFrame *frame = view.cellCommentFrame(cell, false);
    ASSERT_NE(frame, nullptr); // asking left a hidden frame
    EXPECT_FALSE(frame->isVisible());
    view.removeCellComment(cell);
    EXPECT_EQ(view.cellCommentFrame(cell, false), nullptr);
    // The hover comment is allowed again once the open frame is gone.
    view.setCellCommentVisible(model.index(4, 4), true);
    bool canShow = true;
    emit view.canShowComment(model.index(4, 4), canShow);
    EXPECT_FALSE(canShow);
    canShow = true;
    emit view.canShowComment(model.index(4, 5), canShow);
    EXPECT_TRUE(canShow);
}

TEST_F(CommentFixture, TheEllipsisButtonSitsUnderTheLastRowAtTheRightEnd)
{
    QStandardItemModel small(3, 2);
    view.setModel(&small);
    view.setColumnWidth(1, 100);
    QApplication::processEvents();
    EXPECT_EQ(view.ellipsisButton(), nullptr);
    view.refreshLayoutCache(); // layout changes do not make or show it while it is off
    EXPECT_EQ(view.ellipsisButton(), nullptr);
    int clicks = 0;
    QObject::connect(&view, &CorvaneTableView::onEllipsisButtonClick, [&] { ++clicks; });
    view.setShowEllipsisButton(true);
    QPushButton *button = view.ellipsisButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(20, 12));
    expectUnderTheLastCell(view, small.index(2, 1));
    button->click();
    EXPECT_EQ(clicks, 1);
    QDir().mkpath(QStringLiteral(LOFTWISE_SCREENSHOT_DIR));
    view.grab().save(QStringLiteral(LOFTWISE_SCREENSHOT_DIR "/table_ellipsis_button.png"));
    view.setShowEllipsisButton(false);
    EXPECT_FALSE(button->isVisible());
}

// Measured from the viewport, the button stays under the rows whatever lies above them: the
// view's frame and a filter row.
TEST(EllipsisButton, StaysUnderTheLastRowBelowAFilterRow)
{
    for (bool filterShown : {false, true}) {
        QStandardItemModel small(3, 2);
        CorvaneFilterTableView view;
        view.resize(400, 300);
        view.setModel(&small);
        view.setShowFilter(filterShown);
        view.show();
        QApplication::processEvents();
        ASSERT_EQ(view.isFilterRowHidden(), !filterShown);
        view.setShowEllipsisButton(true);
        SCOPED_TRACE(filterShown ? "filter row shown" : "no filter row");
        expectUnderTheLastCell(view, small.index(2, 1));
    }
}

// A border dragged by hand moves the comment frames and the ellipsis button before the next pass
// of the event loop, for rows and for columns.
TEST_F(CommentFixture, AHandResizeMovesFramesAndTheEllipsisButtonAtOnce)
{
    QStandardItemModel small(3, 2);
    view.setModel(&small);
    view.setShowEllipsisButton(true);
    QApplication::processEvents();
    const QModelIndex last = small.index(2, 1);
    GCustomCommentFrame *frame = view.setCellCommentVisible(last, true);
    ASSERT_NE(frame, nullptr);
    QPushButton *button = view.ellipsisButton();
    ASSERT_NE(button, nullptr);
    for (CorvaneHeaderView *header : {view.verticalHeader(), view.horizontalHeader()}) {
        SCOPED_TRACE(header->orientation());
        header->resizeSection(0, header->sectionSize(0) + 30, true, true);
        const QRect cell = view.visualRect(last);
        EXPECT_EQ(arrowOf(frame), view.viewport()->mapTo(&view, cell.topRight()));
        const QPoint corner = view.viewport()->mapTo(&view, cell.bottomRight());
        EXPECT_NEAR(button->geometry().right(), corner.x() + 2, 1);
        EXPECT_NEAR(button->geometry().top(), corner.y() + 1, 1);
    }
}

} // namespace
