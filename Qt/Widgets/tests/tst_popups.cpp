// The grid's popups: placement, hints, the size tip and the editable comment callout.
#include "GArrowFrame.h"
#include "GCommentFrame.h"
#include "GCustomCommentFrame.h"
#include "GHintFrame.h"
#include "GInfoFrame.h"
#include "TestGridView.h"
#include "XKQPlainTextEdit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Popups, CommentBoxIsPlacedBesideTheCellCorner)
{
    // The box has no parent until move() is called, and move() is what attaches it to its owner.
    // That is why the parent is checked both before and after the call.
    QWidget owner;
    owner.resize(400, 300);
    GCommentFrame comment(&owner, QPoint(0, 0));
    EXPECT_EQ(comment.parentWidget(), nullptr);
    comment.move(120, 40);
    EXPECT_EQ(comment.parentWidget(), &owner);
    // The box goes 15 to the right of the given point and 10 above it: (120, 40) becomes (135,
    // 30). The arrow is 15 by 10 and starts at x 120, so it exactly fills the gap up to the box's
    // left edge and ends just above y 40.
    EXPECT_EQ(comment.pos(), QPoint(135, 30));
    ASSERT_NE(comment.arrowFrame(), nullptr);
    EXPECT_EQ(comment.arrowFrame()->geometry(), QRect(120, 30, 15, 10));
    comment.setCommentText(QStringLiteral("short"));
    EXPECT_EQ(comment.commentText(), QStringLiteral("short"));
}

TEST(Popups, HintShowsTextAndHidesForEmptyText)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    GHintFrame hint(&owner, QPoint(0, 0), QString());
    hint.move(QPoint(10, 20));
    // The hint is offset by (35, 45) from the point it is given, so (10, 20) ends at (45, 65).
    EXPECT_EQ(hint.pos(), QPoint(45, 65));
    // There is no show() call on the hint in this test: setting a non-empty text has to make it
    // visible, and setting an empty one has to hide it again.
    hint.setHintText(QStringLiteral("a hint"));
    EXPECT_TRUE(hint.isVisible());
    EXPECT_GE(hint.width(), 10);
    hint.setHintText(QString());
    EXPECT_FALSE(hint.isVisible());
}

TEST(Popups, SizeTipSitsBesideOrBelowTheResizePoint)
{
    QWidget view;
    GInfoFrame info(&view, QPoint(0, 0));
    // move() reads the orientation, so it must be set first. For the same point (100, 50),
    // vertical adds (5, 0) and gives (105, 50), while horizontal adds (-5, 10) and gives (95, 60).
    info.orientation = Qt::Vertical;
    info.move(QPoint(100, 50));
    EXPECT_EQ(info.pos(), QPoint(105, 50));
    info.orientation = Qt::Horizontal;
    info.move(QPoint(100, 50));
    EXPECT_EQ(info.pos(), QPoint(95, 60));
    info.setText(QStringLiteral("Width: 120"));
    EXPECT_EQ(info.text(), QStringLiteral("Width: 120"));
}

// The hint, the size tip and the arrow are plain frames; only the two comment boxes carry
// signals and slots.
TEST(Popups, OnlyTheCommentBoxesHaveMetaObjectsOfTheirOwn)
{
    QWidget owner;
    const GCommentFrame comment(&owner, QPoint(0, 0));
    const GCustomCommentFrame callout(&owner, QPoint(0, 0));
    const GHintFrame hint(&owner, QPoint(0, 0), QString());
    const GInfoFrame info(&owner, QPoint(0, 0));
    const GArrowFrame arrow(&owner);
    // metaObject() is virtual, so a call through a QFrame pointer still finds the most derived
    // class that declares Q_OBJECT. A class without the macro reports its nearest base that has
    // it, here QFrame.
    const std::pair<const QFrame *, const char *> cases[] = {
        {&comment, "GCommentFrame"}, {&callout, "GCustomCommentFrame"},
        {&hint, "QFrame"},           {&info, "QFrame"},
        {&arrow, "QFrame"},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(c.first->metaObject()->className(), c.second);
}

class CalloutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setRowCount(4);
        model.setColumnCount(3);
        view.setModel(&model);
        view.resize(600, 400);
        // A child widget counts as visible only while its ancestors are shown, so tests that check
        // a callout's visibility depend on the view being shown here.
        view.show();
    }

    // Hovers over the ring just above the callout's box and presses there.
    static QPoint pressTheRing(GCustomCommentFrame &callout)
    {
        // The ring point is in the callout's own coordinates, 30 in from the box's left edge and 5
        // above its top. It is returned so that the caller can drag and release relative to the
        // same spot.
        const QRect box = callout.editRect();
        const QPoint ring(box.left() + 30, box.top() - 5);
        QMouseEvent hover(QEvent::MouseMove, ring, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent() delivers at once, so the callout has handled the hover, with no button held,
        // before the press arrives.
        QApplication::sendEvent(&callout, &hover);
        QTest::mousePress(&callout, Qt::LeftButton, {}, ring);
        return ring;
    }

    // The model is declared before the view, so it is destroyed after it and the view never
    // outlives the model it shows.
    QStandardItemModel model;
    TestGridView view;
};

TEST_F(CalloutTest, ACalloutIsCreatedAtOnceAndItsArrowFollowsTheAnchor)
{
    GCustomCommentFrame callout(&view, QPoint(200, 100));
    // The native window must exist straight after construction, without any show().
    EXPECT_TRUE(callout.testAttribute(Qt::WA_WState_Created));
    // The anchor starts 100 to the right of the point given to the constructor, with the angle at
    // 0. Taken from that anchor at (300, 100), an arrow point to the right gives 180, one above
    // gives 90 and one below gives 270.
    EXPECT_EQ(callout.anchorPoint(), QPoint(300, 100));
    EXPECT_DOUBLE_EQ(callout.arrowAngle(), 0);
    callout.setArrowPoint(QPoint(400, 100));
    EXPECT_DOUBLE_EQ(callout.arrowAngle(), 180);
    callout.setArrowPoint(QPoint(300, 50));
    EXPECT_DOUBLE_EQ(callout.arrowAngle(), 90);
    callout.setArrowPoint(QPoint(300, 150));
    EXPECT_DOUBLE_EQ(callout.arrowAngle(), 270);
}

TEST_F(CalloutTest, DraggingTheRingMovesTheBoxAndTooSmallSnapsBack)
{
    GCustomCommentFrame callout(&view, QPoint(100, 40));
    callout.show(true);
    const QRect box = callout.editRect();
    // Drag by the ring just above the box; the anchor then moves to the box's nearer edge.
    const QPoint ring = pressTheRing(callout);
    // A move event names no button of its own. The held left button goes in the buttons argument,
    // and that is what marks the move as a drag. The global position is shifted by the same (200,
    // 60) as the local one so that the two agree.
    QMouseEvent drag(QEvent::MouseMove, ring + QPoint(200, 60),
                     callout.mapToGlobal(ring) + QPoint(200, 60), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&callout, &drag);
    QTest::mouseRelease(&callout, Qt::LeftButton, {}, ring + QPoint(200, 60));
    EXPECT_EQ(callout.editRect().topLeft(), box.topLeft() + QPoint(200, 60));
    EXPECT_EQ(callout.editRect().size(), box.size());
    // The box has moved to the right, so its left edge is now the nearer one and the anchor's x
    // must equal it.
    EXPECT_EQ(callout.anchorPoint().x(), callout.editRect().left());

    // Dragging the right edge inwards below the minimum width restores the box.
    const QRect moved = callout.editRect();
    // QRect::right() is left + width - 1, so this point is the last column inside the box, not the
    // first one beyond it.
    const QPoint edge(moved.right(), moved.center().y());
    QMouseEvent overEdge(QEvent::MouseMove, edge, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&callout, &overEdge);
    QTest::mousePress(&callout, Qt::LeftButton, {}, edge);
    QMouseEvent shrink(QEvent::MouseMove, QPoint(moved.left() + 140, edge.y()), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&callout, &shrink);
    QTest::mouseRelease(&callout, Qt::LeftButton, {}, QPoint(moved.left() + 140, edge.y()));
    EXPECT_EQ(callout.editRect(), moved);

    // Dragged on past the left edge, the edges' distance sizes the box, not their signed one.
    QApplication::sendEvent(&callout, &overEdge);
    // The same edge point can be pressed again only because the previous drag put the box back to
    // its old rectangle.
    QTest::mousePress(&callout, Qt::LeftButton, {}, edge);
    const QPoint past(moved.left() - 200, edge.y());
    QMouseEvent across(QEvent::MouseMove, past, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&callout, &across);
    QTest::mouseRelease(&callout, Qt::LeftButton, {}, past);
    const QRect crossed = callout.editRect();
    // After crossing, the rectangle's right may be smaller than its left, hence the absolute
    // value. With left at 300 and right at 100, the editor is 200 + 1 = 201 wide.
    EXPECT_EQ(callout.editor()->width(), std::abs(crossed.left() - crossed.right()) + 1);
    EXPECT_GT(callout.editor()->width(), 180);
}

// A press on the callout reports its move and handle state before and after to the debug
// output.
TEST_F(CalloutTest, APressReportsItsDragStateToTheDebugOutput)
{
    // qInstallMessageHandler() takes a plain function pointer, so the lambda cannot capture
    // anything. A static pointer is the way it reaches the local list, and it must be set before
    // the handler is installed.
    static QStringList *messages = nullptr;
    QStringList collected;
    messages = &collected;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            // Messages of other types are dropped while this handler is installed, as nothing is
            // passed on to the previous one.
            if (type == QtDebugMsg)
                messages->append(text);
        });
    GCustomCommentFrame callout(&view, QPoint(100, 40));
    callout.show(true);
    const QPoint ring = pressTheRing(callout);
    // The old handler goes back before the first ASSERT, which returns early on failure and would
    // otherwise leave a handler pointing at a destroyed list.
    qInstallMessageHandler(previous);
    messages = nullptr;
    const QStringList press = collected.filter(QStringLiteral("mousePressEvent"));
    // This has to be an ASSERT, since the lines below index both entries.
    ASSERT_EQ(press.size(), 2);
    EXPECT_TRUE(press[0].startsWith(QStringLiteral("mousePressEvent m_starDraw is ")));
    EXPECT_TRUE(press[0].contains(QStringLiteral("false")));
    EXPECT_TRUE(press[1].startsWith(QStringLiteral("mousePressEvent m_starDraw out is ")));
    EXPECT_TRUE(press[1].contains(QStringLiteral("m_isShowEllopse is ")));
    // The second report must not contain "false" anywhere, so both the move state and the handle
    // state have to be true once the press is handled.
    EXPECT_FALSE(press[1].contains(QStringLiteral("false")));
    QTest::mouseRelease(&callout, Qt::LeftButton, {}, ring);
}

TEST_F(CalloutTest, HidingWritesTheCommentIntoItsCellOnly)
{
    GCustomCommentFrame callout(&view, QPoint(10, 10));
    // Moving to a model index ties the callout to that cell, and hide() then writes the text there
    // under Qt::UserRole + 5.
    callout.move(model.index(2, 1));
    callout.setCommentText(QStringLiteral("check the span"));
    callout.show(false);
    callout.hide();
    EXPECT_EQ(model.index(2, 1).data(Qt::UserRole + 5).toString(),
              QStringLiteral("check the span"));
    EXPECT_FALSE(callout.isPersistent());

    // The cell's row goes away: the comment is not written anywhere else.
    callout.show(true);
    callout.setCommentText(QStringLiteral("orphan"));
    // Removing row 2 shifts the old row 3 into its place. A callout that remembered only row and
    // column numbers would now write into the wrong cell, so all nine remaining cells are
    // searched.
    model.removeRow(2);
    callout.hide();
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            EXPECT_NE(model.index(r, c).data(Qt::UserRole + 5).toString(),
                      QStringLiteral("orphan"));
}

TEST_F(CalloutTest, PersistentCalloutStaysWhenTheBoxLosesTheFocus)
{
    GCustomCommentFrame persistent(&view, QPoint(10, 10));
    persistent.show(true);
    // The focus events are sent to the editor by hand, so the result does not depend on whether
    // the window system really gives the window the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(persistent.editor(), &out);
    EXPECT_TRUE(persistent.isVisible());

    GCustomCommentFrame passing(&view, QPoint(10, 10));
    passing.show(false);
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    // The passing callout's box first gains the focus and then loses it, as in real use. The loss
    // alone has to hide it, because show(false) made it not persistent.
    QApplication::sendEvent(passing.editor(), &in);
    QApplication::sendEvent(passing.editor(), &out);
    EXPECT_FALSE(passing.isVisible());
}

} // namespace
