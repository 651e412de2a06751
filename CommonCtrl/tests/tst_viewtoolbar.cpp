// The view tool bar (standard views, display modes, projections, walking and the walk-path
// dock), the tool bars the UI factory makes, and pictures of every tool bar.
#include "DLXAdvancedFeaturesToolBar.h"
#include "DLXBtnComboBox.h"
#include "DLXBuildingEditToolBar.h"
#include "DLXCaptureFlagToolBar.h"
#include "DLXCommonCtrlRegistration.h"
#include "DLXCustomDockWidget.h"
#include "DLXProjectModuleBase.h"
#include "DLXRedLinesToolBar.h"
#include "DLXToolTipMenu.h"
#include "DLXUIFactory.h"
#include "DLXViewToolBar.h"
#include "DLXWalkPathCtrlWnd.h"
#include "ToolBarBus.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QTest>
#include <QToolButton>

using toolbartest::ToolBarBus;
using Lines = std::vector<std::string>;

namespace {

// The folder is found from the running program's own directory, not the working directory, so the
// pictures land in the same place wherever the test is started from.
QString toolBarPicturePath(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    // A QImage or QPixmap save makes no folders, so the folder has to exist first; mkpath succeeds
    // when it is there already. A failure goes unreported here and shows up as a failed save in
    // the caller.
    dir.mkpath(QStringLiteral("."));
    return dir.absoluteFilePath(name + QStringLiteral(".png"));
}

// The widgets and actions the bar shows, left to right, by their object kind or text.
std::vector<QString> barItems(const QToolBar &bar)
{
    // The order of bar.actions() is the order on screen, so the result checks both content and
    // layout. A combo box is named by its first entry, not its current one: the view box reads
    // "Top" even while it shows "WestSouth".
    std::vector<QString> items;
    for (QAction *action : bar.actions()) {
        // QToolBar makes a tool button for a plain action, and that button has the action as its
        // default action. A button added as a widget of its own has none and is named by its tool
        // tip.
        if (QWidget *widget = bar.widgetForAction(action)) {
            if (auto *box = qobject_cast<QComboBox *>(widget))
                items.push_back(box->itemText(0));
            else if (auto *button = qobject_cast<QToolButton *>(widget))
                items.push_back(button->defaultAction() ? button->defaultAction()->text()
                                                        : button->toolTip());
            else
                items.push_back(QStringLiteral("label"));
        } else {
            items.push_back(action->text());
        }
    }
    return items;
}

// The bus is declared before the bar because the bar's initialiser takes its dispatcher; it is
// also destroyed after the bar. The numbers are command ids the tests read back as text lines.
// 2305 and 1280, which the tests send themselves, are not listed and do not turn up in the
// expected lines.
class ViewToolBarTest : public ::testing::Test
{
protected:
    // An empty list stands for the standard set of items, not for an empty bar.
    ViewToolBarTest() { bar.setupItems({}); }

    ToolBarBus bus{268, 323, 325, 329, 331, 367, 368, 2306};
    DLXViewToolBar bar{nullptr, bus.dispatcher()};
};

TEST_F(ViewToolBarTest, TheItemListBuildsTheBarInItsOrderAndBuildingSendsNothing)
{
    EXPECT_EQ(barItems(bar), (std::vector<QString>{"Top", "Texture", "Walk", "Ortho"}));
    EXPECT_EQ(bar.windowTitle(), "View ToolBar");
    EXPECT_EQ(bar.viewBox()->currentText(), "WestSouth");
    EXPECT_EQ(bar.viewBox()->count(), 11);
    // QComboBox shows ten rows by default, so with eleven views the limit has to be raised for the
    // list to open without scrolling.
    EXPECT_EQ(bar.viewBox()->maxVisibleItems(), 11);
    EXPECT_EQ(bar.displayBox()->currentText(), "Texture");
    EXPECT_EQ(bar.speedSlider()->value(), 5);
    EXPECT_TRUE(bar.showModelAction()->isChecked());
    // Outside a project module there is no walk-path dock.
    EXPECT_EQ(bar.walkPathDock(), nullptr);
    EXPECT_TRUE(bus.takeLines().empty());

    DLXViewToolBar twoBoxes(nullptr, bus.dispatcher());
    // The list gives both choice and order: 6 makes the display box, 1 the view box, and the
    // unknown 42 is skipped without leaving a gap.
    twoBoxes.setupItems({6, 1, 42});
    EXPECT_EQ(barItems(twoBoxes), (std::vector<QString>{"Texture", "Top"}));
}

TEST_F(ViewToolBarTest, StandardViewsAndDisplayModesSendTheViewersCodes)
{
    // The codes are the viewer's own and do not follow from the text, so the table spells out each
    // pair it checks.
    const struct
    {
        const char *text;
        int code;
    } views[] = {{"Front", 5}, {"Left", 2}, {"EastNorth", 9}, {"Top", 0}, {"Back", 4}};
    for (const auto &view : views) {
        // The index is looked up by text, which keeps the test independent of the order of the
        // entries. The signal is emitted by hand because setCurrentIndex() does not emit
        // activated().
        const int index = bar.viewBox()->findText(QLatin1String(view.text));
        emit bar.viewBox()->activated(index);
        EXPECT_EQ(bus.takeLines(), Lines{"323 " + std::to_string(view.code)}) << view.text;
    }
    // A press on the face sends the current view again.
    emit bar.viewBox()->clickButton(bar.viewBox()->currentIndex());
    // Emitting activated() did not move the current index, so the box still stands at WestSouth,
    // whose code is 6.
    EXPECT_EQ(bus.takeLines(), Lines{"323 6"});
    // The display box answers to a change of index, so the test goes to 1 first; setting 0 at the
    // start would change nothing. The codes differ from the indexes: index 0 sends 7.
    bar.displayBox()->setCurrentIndex(1);
    bar.displayBox()->setCurrentIndex(0);
    EXPECT_EQ(bus.takeLines(), (Lines{"325 1", "325 7"}));
}

TEST_F(ViewToolBarTest, TheProjectionSwitchShowsTheOtherProjectionInThePlace)
{
    // The action on the bar names the projection a click switches to. After Ortho is chosen,
    // Perspective takes its place at the end of the bar, and the other way round.
    bar.orthoAction()->trigger();
    EXPECT_EQ(bus.takeLines(), Lines{"329 1"});
    EXPECT_EQ(barItems(bar).back(), "Perspective");
    bar.perspectiveAction()->trigger();
    EXPECT_EQ(bus.takeLines(), Lines{"329 0"});
    EXPECT_EQ(barItems(bar).back(), "Ortho");
}

TEST_F(ViewToolBarTest, TheSliceCommandLocksTheProjectionUnlessTheUserChoseOrtho)
{
    // Parameter 1 locks: the bar switches to the orthographic projection itself and disables both
    // actions, so the user cannot leave it.
    bus.send(2305, {1});
    EXPECT_EQ(bus.takeLines(), Lines{"329 1"});
    EXPECT_FALSE(bar.orthoAction()->isEnabled());
    EXPECT_FALSE(bar.perspectiveAction()->isEnabled());
    // While the lock holds, 1280 makes the bar send the orthographic projection again ahead of
    // 268. Once unlocked, the same command brings 268 alone.
    bus.send(1280, {});
    EXPECT_EQ(bus.takeLines(), (Lines{"329 1", "268"}));
    bus.send(2305, {0});
    EXPECT_EQ(bus.takeLines(), Lines{"329 0"});
    EXPECT_TRUE(bar.orthoAction()->isEnabled());
    bus.send(1280, {});
    EXPECT_EQ(bus.takeLines(), Lines{"268"});

    // With Ortho chosen by the user, the lock has no projection to change, and the command without
    // parameters must not send one either.
    bar.orthoAction()->trigger();
    // Drops the line of the click above, so that the last check sees what the two slice commands
    // cause and nothing else.
    bus.takeLines();
    bus.send(2305, {1});
    bus.send(2305, {});
    EXPECT_TRUE(bus.takeLines().empty());
}

TEST_F(ViewToolBarTest, WalkingSpeedAndOptions)
{
    // The speed is 0.5 plus a tenth of the slider's value: 0 gives 0.5, 100 gives 10.5 and 5 gives
    // 0.5 + 0.5 = 1. The value 5 comes last because the slider starts there, and setting it first
    // would emit no change.
    for (const auto &[value, speed] : {std::pair{0, "0.5"}, {100, "10.5"}, {5, "1"}}) {
        bar.speedSlider()->setValue(value);
        EXPECT_EQ(bus.takeLines(), Lines{std::string("367 ") + speed});
    }
    // Gravity needs collisions and no collisions means no gravity; one command a click.
    bar.gravityAction()->trigger();
    EXPECT_TRUE(bar.collisionAction()->isChecked());
    EXPECT_EQ(bus.takeLines(), Lines{"368 3 1"});
    bar.collisionAction()->trigger();
    EXPECT_FALSE(bar.gravityAction()->isChecked());
    EXPECT_EQ(bus.takeLines(), Lines{"368 2 0"});
    // The model is shown at the start, so the first click switches it off and sends 0.
    bar.showModelAction()->trigger();
    EXPECT_EQ(bus.takeLines(), Lines{"368 1 0"});
}

TEST_F(ViewToolBarTest, WalkModeEndsOnlyWhenTheWalkCommandOrAnotherCommandSaysSo)
{
    // Starting a walk sends the command by name, then the report 2306 with the walk's number 20
    // and 1 for started. A second click neither unchecks the button nor sends anything; the walk
    // ends with the report 20, 0.
    bar.walkButton()->click();
    EXPECT_EQ(bus.takeLines(), (Lines{"331 WalkEx", "2306 20 1"}));
    EXPECT_TRUE(bar.walkButton()->isChecked());
    bar.walkButton()->click();
    EXPECT_TRUE(bar.walkButton()->isChecked());
    EXPECT_TRUE(bus.takeLines().empty());
    bus.send(2306, {20, 0});
    EXPECT_FALSE(bar.walkButton()->isChecked());

    // Another command, here 112, ends the walk when it reports its start. Its end (112, 0) and a
    // report too short to carry a state leave the walk alone.
    bar.walkButton()->click();
    bus.send(2306, {112, 0});
    bus.send(2306, {112});
    EXPECT_TRUE(bar.walkButton()->isChecked());
    bus.send(2306, {112, 1});
    EXPECT_FALSE(bar.walkButton()->isChecked());
}

// The bar inside a project module's window, as the model browser holds it.
TEST(ViewToolBarDockTest, TheWalkPathDockAndTheWalkButtonTakeTurns)
{
    // Three tests here call this, so the registration has to bear being repeated within one
    // process.
    registerCommonCtrlUIFactories();
    DLXProjectModuleBase module;
    auto *bar = new DLXViewToolBar(&module, module.dispatcher());
    module.addToolBar(bar);
    bar->setupItems({});
    module.show();
    ASSERT_NE(bar->walkPathDock(), nullptr);
    ASSERT_NE(bar->walkPathWindow(), nullptr);
    EXPECT_EQ(bar->walkPathDock()->widget(), bar->walkPathWindow());
    EXPECT_TRUE(bar->walkPathDock()->isFloating());
    EXPECT_FALSE(bar->walkPathDock()->isVisible());
    // Inside a module the standard set gains the WalkPath item, between Walk and the projection.
    EXPECT_EQ(barItems(*bar), (std::vector<QString>{"Top", "Texture", "Walk", "WalkPath", "Ortho"}));

    bar->walkPathAction()->trigger();
    EXPECT_TRUE(bar->walkPathDock()->isVisible());
    EXPECT_TRUE(bar->walkPathAction()->isChecked());
    EXPECT_FALSE(bar->walkButton()->isEnabled());
    // The dock's own close button.
    bar->walkPathDock()->close();
    EXPECT_FALSE(bar->walkPathAction()->isChecked());
    EXPECT_TRUE(bar->walkButton()->isEnabled());

    // Floating, it closes on Escape as a dialog ends; docked, it leaves the key alone.
    bar->walkPathAction()->trigger();
    // The key goes to the window inside the dock, as it does when the user works there, and has to
    // close the dock around it.
    QTest::keyClick(bar->walkPathWindow(), Qt::Key_Escape);
    EXPECT_FALSE(bar->walkPathDock()->isVisible());
    EXPECT_FALSE(bar->walkPathAction()->isChecked());
    bar->walkPathDock()->setFloating(false);
    bar->walkPathAction()->trigger();
    QTest::keyClick(bar->walkPathWindow(), Qt::Key_Escape);
    EXPECT_TRUE(bar->walkPathDock()->isVisible());
    // Escape left the docked window open and the action checked, so this trigger unchecks it and
    // closes the dock. Floating it again restores the starting state for the next step.
    bar->walkPathAction()->trigger();
    bar->walkPathDock()->setFloating(true);

    bar->walkPathAction()->trigger();
    bar->hideWalkPathWindow();
    EXPECT_FALSE(bar->walkPathDock()->isVisible());
    EXPECT_TRUE(bar->walkButton()->isEnabled());

    // Walking disables the walk-path action until the walk ends.
    bar->walkButton()->click();
    // The exclusion works both ways: an open dock disables the walk button, and a walk disables
    // the action that opens the dock.
    EXPECT_FALSE(bar->walkPathAction()->isEnabled());
}

TEST(ToolBarFactoryTest, TheFactoryMakesEveryToolBarTheModelBrowserAsksFor)
{
    registerCommonCtrlUIFactories();
    // Kinds 5 and 9 give the same class. The names are compared with the meta object's, so a class
    // without its own Q_OBJECT would report its base class and fail.
    const struct
    {
        int kind;
        const char *className;
    } kinds[] = {{5, "DLXAdvancedFeaturesToolBar"}, {9, "DLXAdvancedFeaturesToolBar"},
                 {6, "DLXRedLinesToolBar"},         {10, "DLXViewToolBar"},
                 {15, "DLXBuildingEditToolBar"},    {17, "DLXCaptureFlagToolBar"},
                 {8, "DLXViewPointManageWindow"},   {12, "DLXWalkPathCtrlWnd"}};
    QWidget parent;
    ToolBarBus bus{};
    for (const auto &row : kinds) {
        QWidget *made = DLXUIFactory::createByKind(&parent, bus.dispatcher(), row.kind);
        ASSERT_NE(made, nullptr) << row.kind;
        EXPECT_STREQ(made->metaObject()->className(), row.className);
        EXPECT_EQ(made->parentWidget(), &parent);
    }
    // The view tool bar is made empty: its items come with the list.
    auto *view = qobject_cast<DLXViewToolBar *>(DLXUIFactory::createByKind(&parent, nullptr, 10));
    EXPECT_TRUE(view->actions().isEmpty());
}

// ---- Pictures ----

void saveToolBarPicture(QWidget &widget, const char *name)
{
    // The size is settled before the widget is shown, and the events are run so that layout and
    // polish are done when the picture is taken.
    widget.adjustSize();
    widget.show();
    QApplication::processEvents();
    const QPixmap picture = widget.grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(toolBarPicturePath(QLatin1String(name))));
}

// A bar with a list drawn open under it, in one picture.
void saveStacked(QWidget &top, QWidget &below, const char *name)
{
    // The picture is as wide as the wider part and as high as both together: a 300 by 30 bar over
    // a 120 by 200 menu gives 300 by 230.
    const QPixmap upper = top.grab(), lower = below.grab();
    QPixmap both(qMax(upper.width(), lower.width()), upper.height() + lower.height());
    // A new pixmap has undefined content, which would show beside the narrower part.
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, upper);
    painter.drawPixmap(0, upper.height(), lower);
    // The painter has to let go of the pixmap before it is saved.
    painter.end();
    EXPECT_TRUE(both.save(toolBarPicturePath(QLatin1String(name))));
}

void saveBarWithMenu(QToolBar &bar, QMenu &menu, const char *name)
{
    bar.adjustSize();
    bar.show();
    // popup() returns at once, whereas exec() would wait for a user and hang the test.
    menu.popup(QPoint(0, 0));
    QApplication::processEvents();
    saveStacked(bar, menu, name);
    menu.close();
}

// Each bar lives in its own block and is gone before the next is made, while the bus stands
// outside and outlives them.
TEST(ToolBarPictures, EveryBarAndItsMenus)
{
    registerCommonCtrlUIFactories();
    ToolBarBus bus{};
    {
        DLXAdvancedFeaturesToolBar bar(nullptr, bus.dispatcher());
        bar.measureAngle();
        saveBarWithMenu(bar, *bar.measureMenu(), "toolbar-measure");
        bar.onEditPlane();
        saveBarWithMenu(bar, *bar.clipMenu(), "toolbar-clipplanes");
    }
    {
        DLXRedLinesToolBar bar(nullptr, bus.dispatcher());
        bar.setEnabled(true);
        // setChecked() shows the pressed state without emitting triggered(), so the picture does
        // not depend on the command behind the action.
        bar.rectangleAction()->setChecked(true);
        saveToolBarPicture(bar, "toolbar-redlines");
    }
    {
        DLXBuildingEditToolBar bar(nullptr, bus.dispatcher());
        bar.transformAction()->setChecked(true);
        saveToolBarPicture(bar, "toolbar-buildingedit");
    }
    {
        DLXCaptureFlagToolBar bar(nullptr, bus.dispatcher());
        bar.middleAction()->setChecked(true);
        saveToolBarPicture(bar, "toolbar-captureflag");
    }
    {
        // The bar is put in a module here so that the walk-path item is in the picture too.
        DLXProjectModuleBase module;
        auto *bar = new DLXViewToolBar(&module, module.dispatcher());
        module.addToolBar(bar);
        bar->setupItems({});
        bar->adjustSize();
        // The window gets the bar's full width plus 20 pixels; in a narrower one QToolBar would
        // move items into its extension menu.
        module.resize(bar->sizeHint().width() + 20, 60);
        module.show();
        saveBarWithMenu(*bar, *bar->walkButton()->menu(), "toolbar-view-walkmenu");
        bar->viewBox()->showPopup();
        QApplication::processEvents();
        // The view is just the list inside the popup; its window() is the whole popup with its
        // frame.
        saveStacked(*bar, *bar->viewBox()->view()->window(), "toolbar-view-standardviews");
        bar->viewBox()->hidePopup();
    }
}

} // namespace
