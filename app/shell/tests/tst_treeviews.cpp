/*
 * Drives two tree views with simulated mouse clicks and hand-made drop events, over the same model
 * of two items. The first view must call its hook for a left click on an icon and still let check
 * boxes toggle; the second must report a drop as a pair of indexes and leave the model alone.
 * Small subclasses make the hook and the protected handler reachable.
 */
#include "DLXDragDropBaseTreeView.h"
#include "DLXModifiedTreeView.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class IconClickLog : public DLXModifiedTreeView
{
public:
    void iconClicked(const QModelIndex &index) override { clicked << index.data().toString(); }
    QStringList clicked;
};

// Makes dropEvent public, so a test can hand over an event directly without running a drag.
class DropView : public DLXDragDropBaseTreeView
{
public:
    using DLXDragDropBaseTreeView::dropEvent;
};

// Shows the view over two items with an icon and a check box each.
void showWithTwoItems(QTreeView *view, QStandardItemModel *model)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    for (const char *name : {"first", "second"}) {
        auto *item = new QStandardItem(QIcon(picture), QLatin1String(name));
        item->setCheckable(true);
        model->appendRow(item);
    }
    view->setModel(model);
    view->resize(300, 200);
    view->show();
}

} // namespace

TEST(ModifiedTreeView, OnlyALeftReleaseOnTheIconCallsTheHookAndCheckBoxesStillWork)
{
    IconClickLog view;
    QStandardItemModel model;
    showWithTwoItems(&view, &model);
    // The click positions come from the item layout, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const QModelIndex second = model.index(1, 0);
    const QRect row = view.visualRect(second);
    // Rebuilds the option for the row in order to ask the style where it puts icon and check box.
    // The features must match the item: without HasCheckIndicator the style would reserve no room
    // for the box and place the icon elsewhere.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = row;
    option.features = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay |
                      QStyleOptionViewItem::HasCheckIndicator;
    // The view's icon size is invalid until one is set; the fallback matches the 16 by 16 picture
    // of the items.
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(16, 16);
    option.icon = second.data(Qt::DecorationRole).value<QIcon>();
    option.text = second.data().toString();
    const QRect icon =
        view.style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, &view);
    const QRect check =
        view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    ASSERT_TRUE(row.contains(icon.center()));

    // Each of these two clicks misses one condition: the wrong button on the icon, then the right
    // button of the mouse's pair but at the far end of the row.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, icon.center());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(row.right() - 4, row.center().y()));
    EXPECT_TRUE(view.clicked.isEmpty());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, icon.center());
    EXPECT_EQ(view.clicked, QStringList{"second"});

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, check.center());
    EXPECT_EQ(second.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

TEST(DragDropBaseTreeView, ReportsDropsOntoItemsOnly)
{
    DropView view;
    QStandardItemModel model;
    showWithTwoItems(&view, &model);
    QSignalSpy dropped(&view, &DLXDragDropBaseTreeView::sigDropEvent);
    QMimeData data;
    const auto drop = [&](const QPoint &at) {
        QDropEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        view.dropEvent(&event);
    };
    const QPoint onFirst = view.visualRect(model.index(0, 0)).center();
    // Lies 40 pixels under the last row, in the empty part of the 200 pixel high view, where there
    // is no item.
    const QPoint below = view.visualRect(model.index(1, 0)).bottomLeft() + QPoint(5, 40);

    drop(onFirst); // nothing current yet
    EXPECT_EQ(dropped.count(), 0);
    view.setCurrentIndex(model.index(1, 0));
    drop(below);
    EXPECT_EQ(dropped.count(), 0);
    drop(onFirst);
    ASSERT_EQ(dropped.count(), 1);
    // The first argument is the current item, taken as the one dragged, and the second is the item
    // under the drop position.
    EXPECT_EQ(dropped.at(0).at(0).toModelIndex(), model.index(1, 0));
    EXPECT_EQ(dropped.at(0).at(1).toModelIndex(), model.index(0, 0));
    view.setCurrentIndex(model.index(0, 0));
    drop(onFirst); // onto itself
    ASSERT_EQ(dropped.count(), 2);
    EXPECT_EQ(dropped.at(1).at(0), dropped.at(1).at(1));
    // Two reported drops have moved or removed nothing: the view announces a drop and leaves
    // acting on it to the receiver.
    EXPECT_EQ(model.rowCount(), 2);
}
