/*
 * Tests row elements first on their own, as containers that lay out children and pass mouse events
 * on, and then in a shown tree view whose delegate builds them for the current row. The fixture
 * fills a small model and computes click points from the rows' visual rectangles, so a click runs
 * from the viewport to an item's check state or a button's signal. The delegate counts element
 * sets and button clicks, which tells when a set is built, kept or replaced.
 */
#include "DLXTreeItemDelegate.h"
#include "DLXTreeItemElements.h"
#include "DLXTreeItemModel.h"
#include "DLXTreeView.h"
#include "PanelPictures.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using TreeItem = DLXTreeItemModel::TreeItem;

// Measures from the corner of the container's contents, so expected rectangles start at 0, 0
// whatever the row's position and margins are.
QRect layoutOf(const DLXTreeItemElement *element, const DLXTreeItemElement *container)
{
    return element->geometry().translated(-container->contentsRect().topLeft());
}

// The model browser's kind of row: a picture, the name and two buttons.
class ButtonRowDelegate : public DLXTreeItemDelegate
{
public:
    using DLXTreeItemDelegate::DLXTreeItemDelegate;
    int clicks = 0;
    int created = 0;

protected:
    // The buttons' lambda captures the delegate, so the clicks total outlives a change of row. The
    // geometry is set last, when the picture, text and both buttons already hang on the root and
    // can share its width.
    DLXTreeItemElement *createElements(const QStyleOptionViewItem &option, TreeItem *) override
    {
        ++created;
        auto *root = new DLXTreeItemView;
        new DLXTreeItemPicture(root);
        m_text = new DLXTreeItemLineEdit(root);
        for (int i = 0; i < 2; ++i) {
            auto *button = new DLXTreeItemButton(root);
            button->setBrush(Qt::yellow);
            QObject::connect(button, &DLXTreeItemButton::signalClicked, [this] { ++clicks; });
        }
        root->setGeometry(option.rect);
        return root;
    }
    // Writes through m_text, which points into the set made by the latest createElements, so that
    // must have run before.
    void updateElements(DLXTreeItemElement *, TreeItem *item) override
    {
        m_text->setText(item->data(Qt::DisplayRole).toString());
    }

private:
    DLXTreeItemLineEdit *m_text = nullptr;
};

// The changes of the shown tree, notified as the model browser's models notify them.
class ShownModel : public DLXTreeItemModel
{
public:
    void removeTopRow(int row)
    {
        // The view must hear of the removal while the row still exists and again once it is gone,
        // so the order of these three calls is fixed.
        beginRemoveRows(QModelIndex(), row, row);
        rootItem()->removeChild(row);
        endRemoveRows();
    }
    void appendTopRow(quint64 key, const QString &text)
    {
        // childCount is read before the item is added and so is the new row's number: with two
        // rows left, first and last are both 2.
        beginInsertRows(QModelIndex(), rootItem()->childCount(), rootItem()->childCount());
        rootItem()->addChild(key, text, Qt::DisplayRole);
        endInsertRows();
    }
    void resetAll()
    {
        beginResetModel();
        endResetModel();
    }
};

// A shown tree of three checkable top-level rows, the first with two children.
class DelegateFixture : public ::testing::Test
{
protected:
    // Fills the model before the view gets it, so no row notifications are needed. Both floors
    // share key 10, so tests reach items by row. The rows must be expanded and the window exposed
    // before a test uses their rectangles.
    void SetUp() override
    {
        TreeItem *root = model.rootItem();
        for (const char *name : {"Building A", "Building B", "Building C"}) {
            TreeItem *item = root->addChild(quint64(root->childCount() + 1), name, Qt::DisplayRole);
            item->setCheckable(true);
        }
        for (const char *name : {"Floor 1", "Floor 2"})
            root->child(0)->addChild(10, name, Qt::DisplayRole)->setCheckable(true);
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.setMouseTracking(true);
        view.setHeaderHidden(true);
        view.resize(320, 240);
        view.expandAll();
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QRect rowRect(TreeItem *item) { return view.visualRect(model.indexFromItem(item)); }
    QPoint eyeOf(TreeItem *item) { return rowRect(item).topRight() + QPoint(-15, 15); }
    // Forty pixels in lies beyond the 20-pixel picture, so the click makes the row current without
    // meeting a button or the eye.
    QPoint textOf(TreeItem *item) { return rowRect(item).topLeft() + QPoint(40, 15); }
    TreeItem *row(int r) { return model.rootItem()->child(r); }
    void click(const QPoint &point)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

    // Members are destroyed in reverse order, so the view goes first, while the delegate and the
    // model it uses still exist.
    ShownModel model;
    ButtonRowDelegate delegate;
    DLXTreeView view;
};

} // namespace

TEST(TreeItemElements, ContainerGivesSpareWidthToTheTextAndStopsWhenFull)
{
    DLXTreeItemView row;
    auto *picture = new DLXTreeItemPicture(&row);
    auto *text = new DLXTreeItemLineEdit(&row);
    auto *first = new DLXTreeItemButton(&row);
    auto *second = new DLXTreeItemButton(&row);
    text->setText(QStringLiteral("Wall"));
    // The contents come out 290 pixels wide: picture 20, gap 5, text 215, gap 5, button 20, gap 5
    // and button 20. The text takes what the fixed elements leave.
    row.setGeometry(QRect(10, 40, 300, 30));
    EXPECT_EQ(layoutOf(picture, &row), QRect(0, 0, 20, 20));
    EXPECT_EQ(layoutOf(text, &row), QRect(25, 0, 215, 20));
    EXPECT_EQ(layoutOf(first, &row), QRect(245, 0, 20, 20));
    EXPECT_EQ(layoutOf(second, &row), QRect(270, 0, 20, 20));

    DLXTreeItemView full;
    new DLXTreeItemPicture(&full);
    auto *wide = new DLXTreeItemLineEdit(&full);
    auto *unsized = new DLXTreeItemButton(&full);
    // The text wants more than the row has, so the layout ends with it and the button behind it
    // stays at width 0.
    wide->setText(QString(200, QLatin1Char('W')));
    full.setGeometry(QRect(0, 0, 300, 30));
    EXPECT_GE(wide->geometry().width(), 255);
    EXPECT_EQ(unsized->geometry().width(), 0);
}

TEST(TreeItemElements, CheckBoxClickEmitsClickedThenTheNewState)
{
    DLXTreeItemView root;
    auto *box = new DLXTreeItemCheckBox(&root);
    root.setGeometry(QRect(0, 0, 100, 30));
    QStringList heard;
    QObject::connect(box, &DLXTreeItemButton::signalClicked, [&] { heard << "clicked"; });
    QObject::connect(box, &DLXTreeItemCheckBox::signalCheckStateChanged,
                     [&](Qt::CheckState state) { heard << QString::number(state); });
    const QPoint inside = box->geometry().center();
    const auto send = [&](QEvent::Type type) {
        QMouseEvent event(type, inside, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        EXPECT_TRUE(root.handleMouseEvent(&event));
    };
    // From PartiallyChecked the first click leads to Checked (2) and the second to Unchecked (0).
    // Setting the state here adds nothing to heard, so a state set by code is not signalled.
    box->setCheckState(Qt::PartiallyChecked);
    for (int i = 0; i < 2; ++i) {
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
    }
    send(QEvent::MouseButtonRelease); // not armed: no click
    EXPECT_EQ(heard, (QStringList{"clicked", "2", "clicked", "0"}));
}

TEST_F(DelegateFixture, EyeClickTogglesTheSubtreeAndSplitPressesToggleNothing)
{
    QSignalSpy before(&model, &DLXTreeItemModel::signalBeforeCheckStateChanged);
    QSignalSpy after(&model, &DLXTreeItemModel::signalCheckStateChanged);
    EXPECT_EQ(rowRect(row(0)).height(), 30);

    // The click also checks the floors, yet the before signal comes once, with the old state 0;
    // the after signal carries the new state 2.
    click(eyeOf(row(0)));
    EXPECT_EQ(row(0)->checkState(), int(Qt::Checked));
    EXPECT_EQ(row(0)->child(1)->checkState(), int(Qt::Checked));
    ASSERT_EQ(before.count(), 1);
    EXPECT_EQ(before.at(0).at(1).toInt(), 0);
    EXPECT_EQ(after.at(0).at(1).toInt(), 2);

    // Unchecking one floor leaves the building PartiallyChecked. A click from there checks the
    // whole subtree again, and only the next one unchecks it.
    row(0)->child(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(row(0)->checkState(), int(Qt::PartiallyChecked));
    click(eyeOf(row(0)));
    EXPECT_EQ(row(0)->checkState(), int(Qt::Checked));
    click(eyeOf(row(0)));
    EXPECT_EQ(row(0)->child(0)->checkState(), int(Qt::Unchecked));

    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, eyeOf(row(1)));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, eyeOf(row(2)));
    EXPECT_EQ(row(1)->checkState(), int(Qt::Unchecked));
    EXPECT_EQ(row(2)->checkState(), int(Qt::Unchecked));
}

TEST_F(DelegateFixture, NarrowRowHasNoEye)
{
    // A stretched last section would fill the view instead of keeping the width set next, as
    // column 0 is also the last one.
    view.header()->setStretchLastSection(false);
    view.setColumnWidth(0, 75); // a top-level row 55 wide beside the indentation
    ASSERT_LT(rowRect(row(1)).width(), 60);
    click(rowRect(row(1)).topRight() + QPoint(-3, 15));
    EXPECT_EQ(row(1)->checkState(), int(Qt::Unchecked));
}

TEST_F(DelegateFixture, ButtonsReactFromTheSecondPressAndAnotherRowDropsThem)
{
    // Laid out in the row less its eye: the first button is 61 to 80 pixels left of the end.
    const QPoint firstButton = rowRect(row(1)).topRight() + QPoint(-70, 15);
    // The first click makes the row current and builds its elements without reaching the button;
    // the second one clicks it. The repaint in between must reuse the set, so created stays 1.
    click(firstButton);
    view.viewport()->repaint();
    EXPECT_EQ(delegate.created, 1);
    EXPECT_EQ(delegate.clicks, 0);
    EXPECT_EQ(delegate.currentItem(), row(1));
    click(firstButton);
    EXPECT_EQ(delegate.clicks, 1);

    click(textOf(row(2)));
    EXPECT_EQ(delegate.currentItem(), row(2));
    EXPECT_EQ(delegate.created, 2);
}

TEST_F(DelegateFixture, RemovedCurrentRowTakesItsElementsAlong)
{
    click(textOf(row(2)));
    ASSERT_EQ(delegate.currentItem(), row(2));
    model.removeTopRow(2);
    EXPECT_EQ(delegate.currentItem(), nullptr);

    // A new item, perhaps at the old address, is painted from the model and gets new elements.
    model.appendTopRow(3, QStringLiteral("Building D"));
    click(textOf(row(2)));
    EXPECT_EQ(delegate.created, 2);

    model.resetAll();
    EXPECT_EQ(delegate.currentItem(), nullptr);
}

TEST_F(DelegateFixture, DeleteKeyIsReportedOnlyWithASelection)
{
    QSignalSpy deleted(&view, &DLXTreeView::signalKeyDeletePressed);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(deleted.count(), 0);
    view.setCurrentIndex(model.indexFromItem(row(1)));
    QTest::keyClick(&view, Qt::Key_Delete);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).value<QModelIndex>(), model.indexFromItem(row(1)));
}

TEST_F(DelegateFixture, SelectedRowIsPaintedBlueWithWhiteTextAndUnselectableRowsNever)
{
    row(0)->child(1)->setSelectable(false);
    row(1)->setCheckState(Qt::Checked);
    row(0)->child(0)->setCheckState(Qt::Checked);
    // Selecting through the selection model bypasses the mouse, so the unselectable floor is put
    // to the test too and must still show the base colour.
    view.selectionModel()->select(model.indexFromItem(row(2)), QItemSelectionModel::Select);
    view.selectionModel()->select(model.indexFromItem(row(0)->child(1)),
                                  QItemSelectionModel::Select);
    const QImage picture = panelstest::savePicture(&view, QStringLiteral("tree_item_rows.png"));

    // The grab covers the frame: viewport coordinates are offset by it.
    const QRect selected = rowRect(row(2)).translated(view.viewport()->pos());
    EXPECT_EQ(picture.pixelColor(selected.left() + 28, selected.top() + 2), QColor(51, 102, 153));
    EXPECT_EQ(picture.pixelColor(selected.right() - 2, selected.top() + 2), QColor(41, 84, 126));
    const QRect unselectable = rowRect(row(0)->child(1)).translated(view.viewport()->pos());
    EXPECT_EQ(picture.pixelColor(unselectable.left() + 28, unselectable.top() + 2),
              view.palette().color(QPalette::Base));
}
