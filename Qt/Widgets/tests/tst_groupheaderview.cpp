// The group header: columns dragged into the grouping bar, reordered there and dragged out.
// Drags are delivered at once by a runner, so no drag event loop runs unless a test runs one.
#include "CorvaneColumnGroupFrame.h"
#include "CorvaneGroupHeaderView.h"
#include "CorvaneTableView.h"
#include "GColumnGroupLabel.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QEventLoop>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives a group header's grouping bar through mouse presses and checks column order, hidden
// sections, bar height and the groupChanged signal. A press starts a drag, and the drag runner
// installed by SetUp answers it by sending an enter and a drop to dropTarget at dropPoint. The
// whole drag is therefore over when the press returns, so both fields must be set before pressing.
// The runner is shared by all labels, so TearDown puts a real drag back.
class GroupHeaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QSignalSpy keeps signal arguments as QVariant, which needs this type registered before
        // groupChanged is spied on.
        qRegisterMetaType<QVector<int>>();
        model.setColumnCount(6);
        model.setRowCount(2);
        for (int c = 0; c < 6; ++c)
            model.setHeaderData(c, Qt::Horizontal, QStringLiteral("Column %1").arg(c));
        header.resize(700, 80);
        header.setModel(&model);
        header.show();
        GColumnGroupLabel::setDragRunner([this](QDrag *drag) {
            ++drags;
            // Without a target the drag still counts in drags but ends as if dropped nowhere.
            if (!dropTarget)
                return Qt::IgnoreAction;
            // QApplication passes a drop to the widget that accepted the drag enter before it, so
            // the enter has to come first.
            QDragEnterEvent enter(dropPoint, Qt::MoveAction, drag->mimeData(), Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(dropTarget, &enter);
            QDropEvent drop(dropPoint, Qt::MoveAction, drag->mimeData(), Qt::LeftButton,
                            Qt::NoModifier);
            QApplication::sendEvent(dropTarget, &drop);
            return Qt::MoveAction;
        });
    }
    void TearDown() override
    {
        // The runner from SetUp captures this fixture and would dangle once the fixture is
        // destroyed.
        GColumnGroupLabel::setDragRunner([](QDrag *drag) { return drag->exec(Qt::MoveAction); });
    }

    // barX decides the place among the labels: 600 lies past them and appends, 0 puts the column
    // first. Pressing 30 pixels into the section keeps clear of its edge, where a press would
    // start a resize.
    void dragColumnIntoBar(int column, int barX)
    {
        dropTarget = header.groupFrame();
        dropPoint = QPoint(barX, 10);
        QTest::mousePress(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(column) + 30, 10));
        QTest::mouseRelease(header.viewport(), Qt::LeftButton, {},
                            QPoint(header.sectionViewportPosition(column) + 30, 10));
    }
    // The index counts labels along the bar, not model columns. No release follows, because the
    // drag has ended inside the press.
    void dragLabel(int index, QWidget *target, const QPoint &at)
    {
        dropTarget = target;
        dropPoint = at;
        QTest::mousePress(header.groupFrame()->labels().at(index), Qt::LeftButton, {},
                          QPoint(5, 5));
    }

    QStandardItemModel model;
    CorvaneGroupHeaderView header;
    QWidget *dropTarget = nullptr;
    QPoint dropPoint;
    int drags = 0;
};

TEST_F(GroupHeaderTest, BarGrowsWithItsLabels)
{
    // The header's thickness includes the bar, which is 35 high while empty; base is what remains
    // without it.
    const int base = header.drawWidth() - 35;
    EXPECT_EQ(header.groupFrame()->barHeight(), 35);
    for (int c : {1, 3, 4})
        dragColumnIntoBar(c, 600);
    EXPECT_EQ(header.groupFrame()->barHeight(), 68);
    EXPECT_EQ(header.drawWidth(), base + 68);
    const QRect first = header.groupFrame()->labelRect(0);
    EXPECT_EQ(first.topLeft(), QPoint(12, 12));
    EXPECT_GE(first.width(), 60);
    EXPECT_EQ(first.height(), 22);
    // A one-letter text needs less than the minimum width, so this shows the lower limit of 60.
    GColumnGroupLabel small(0, QStringLiteral("x"), nullptr);
    EXPECT_EQ(small.size(), QSize(60, 22));
}

TEST_F(GroupHeaderTest, DraggingAColumnInHidesItsSectionAndTheNextPressWorks)
{
    QSignalSpy groups(&header, &CorvaneGroupHeaderView::groupChanged);
    dragColumnIntoBar(2, 600);
    EXPECT_FALSE(header.isDraggingToGroup());
    EXPECT_TRUE(header.isSectionHidden(2));
    ASSERT_EQ(groups.count(), 1);
    EXPECT_EQ(groups[0][0].value<QVector<int>>(), QVector<int>{2});

    // A drag that ends nowhere still lets the next press start a drag.
    dropTarget = nullptr;
    // No release is sent here, so the dragging state must be cleared by the end of the drag
    // itself.
    QTest::mousePress(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(4) + 30, 10));
    EXPECT_FALSE(header.isDraggingToGroup());
    dragColumnIntoBar(4, 0);
    // Column 2, the drag that went nowhere and column 4 make three.
    EXPECT_EQ(drags, 3);
    EXPECT_EQ(groups.last()[0].value<QVector<int>>(), (QVector<int>{4, 2}));
}

TEST_F(GroupHeaderTest, LabelsReorderAndLeaveTheBar)
{
    for (int c : {1, 3, 5})
        dragColumnIntoBar(c, 600);
    // Created after the bar is filled, so it counts only the label drags.
    QSignalSpy groups(&header, &CorvaneGroupHeaderView::groupChanged);
    dragLabel(0, header.groupFrame(), QPoint(600, 10));
    EXPECT_EQ(header.groupFrame()->columns(), (QVector<int>{3, 5, 1}));
    ASSERT_EQ(groups.count(), 1);

    // Dropped where it was: nothing changes, nothing is announced.
    const QRect second = header.groupFrame()->labelRect(1);
    // Just left of the label's own edge is the slot it already holds.
    dragLabel(1, header.groupFrame(), QPoint(second.left() - 2, 10));
    EXPECT_EQ(header.groupFrame()->columns(), (QVector<int>{3, 5, 1}));
    EXPECT_EQ(groups.count(), 1);

    // Label 1 of 3, 5, 1 is column 5; dropped on the sections, it leaves the bar and its section
    // is shown again.
    dragLabel(1, header.viewport(), QPoint(100, 10));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(header.groupFrame()->columns(), (QVector<int>{3, 1}));
    EXPECT_FALSE(header.isSectionHidden(5));
    EXPECT_EQ(groups.last()[0].value<QVector<int>>(), (QVector<int>{3, 1}));
}

// The table makes room for the grouping bar as soon as it grows, before any regrouping, also
// when the column was hidden already (hiding it again changes no section).
TEST_F(GroupHeaderTest, ATableMovesItsCellsDownWhenItsGroupingBarGrows)
{
    CorvaneTableView view;
    view.resize(700, 300);
    view.setModel(&model);
    view.setGroupMode(true);
    view.show();
    QApplication::processEvents();
    auto *group = qobject_cast<CorvaneGroupHeaderView *>(view.horizontalHeader());
    ASSERT_TRUE(group);
    // With the view deaf to groupChanged, its cells can only move because the bar itself grew.
    QObject::disconnect(group, &CorvaneGroupHeaderView::groupChanged, &view, nullptr);
    group->hideSection(1);
    QApplication::processEvents();
    const int top = view.viewport()->geometry().top();
    dropTarget = group->groupFrame();
    dropPoint = QPoint(600, 10);
    // A hidden section cannot be pressed, so a separate label for column 1 serves as the drag
    // source.
    GColumnGroupLabel source(1, QStringLiteral("Column 1"), group);
    GColumnGroupLabel::runDrag(&source, GColumnGroupLabel::makeDrag(&source));
    ASSERT_EQ(group->groupFrame()->columns(), QVector<int>{1});
    // top already includes the empty bar's 35, so only the growth beyond that is added.
    EXPECT_EQ(view.viewport()->geometry().top(), top + group->groupFrame()->barHeight() - 35);
    EXPECT_GT(group->groupFrame()->barHeight(), 35);
}

} // namespace

// A real drag runs an event loop of its own and delivers the drop inside it; the label dropped
// outside the bar, and the drag it owns, must live until that loop has returned.
TEST_F(GroupHeaderTest, ALabelDraggedOutLivesUntilItsOwnDragEnds)
{
    for (int c : {1, 3, 5})
        dragColumnIntoBar(c, 600);
    // QPointer turns null when the label is deleted, which makes its lifetime observable.
    QPointer<GColumnGroupLabel> label = header.groupFrame()->labels().at(1);
    bool dragLivedThroughItsLoop = false;
    GColumnGroupLabel::setDragRunner([&](QDrag *drag) {
        QPointer<QDrag> running = drag;
        QEventLoop dragLoop;
        // The timer can fire only once dragLoop runs, so the drop arrives inside the nested loop.
        QTimer::singleShot(0, [&] {
            QDragEnterEvent enter(QPoint(100, 10), Qt::MoveAction, drag->mimeData(),
                                  Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(header.viewport(), &enter);
            QDropEvent drop(QPoint(100, 10), Qt::MoveAction, drag->mimeData(), Qt::LeftButton,
                            Qt::NoModifier);
            QApplication::sendEvent(header.viewport(), &drop);
            // The loop keeps running briefly after the drop, giving a deletion requested too early
            // the chance to happen and be noticed.
            QTimer::singleShot(5, &dragLoop, &QEventLoop::quit);
        });
        dragLoop.exec();
        dragLivedThroughItsLoop = !running.isNull() && !label.isNull();
        return Qt::MoveAction;
    });
    // The press comes from the program's event loop, as a user's does.
    QEventLoop mainLoop;
    QTimer::singleShot(0, [&] {
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        mainLoop.quit();
    });
    mainLoop.exec();
    EXPECT_TRUE(dragLivedThroughItsLoop);
    EXPECT_EQ(header.groupFrame()->columns(), (QVector<int>{1, 5}));
    // The label must still go in the end; no loop is running now, so a waiting deferred delete is
    // carried out explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(label.isNull());
}
