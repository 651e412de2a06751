// The measuring and clip-plane, red-line, building-edit and capture-flag tool bars: what each
// action sends on the bus, and how the check marks follow the command states.
#include "DLXAdvancedFeaturesToolBar.h"
#include "DLXBuildingEditToolBar.h"
#include "DLXCaptureFlagToolBar.h"
#include "DLXRedLinesToolBar.h"
#include "DLXToolTipMenu.h"
#include "ToolBarBus.h"
#include "XKQMessageBox.h"
#include "XKQMessageBoxRecorder.h"

#include <CImage.h>
#include <CRefPtr.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <QTranslator>

#include <functional>
#include <string>
#include <vector>

using toolbartest::ToolBarBus;
using Lines = std::vector<std::string>;

namespace {

// The names of the checked actions of a list, in order.
std::vector<QString> checkedTexts(const QList<QAction *> &actions)
{
    std::vector<QString> texts;
    for (const QAction *action : actions) {
        if (action->isChecked())
            texts.push_back(action->text());
    }
    return texts;
}

// The first match wins. Without one the test is marked as failed but goes on, and the caller gets
// null.
QAction *actionByText(const QList<QAction *> &actions, const QString &text)
{
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    ADD_FAILURE() << "no action " << text.toStdString();
    return nullptr;
}

// ---- Red-lines ----

class RedLinesToolBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler logs each box as "title/text" and answers Ok, so no modal box waits for a
        // click.
        m_previousBox = setMessageBoxHandler([this](const XKQMessageBoxRequest &request) {
            boxes.push_back(request.title + QLatin1Char('/') + request.text);
            return int(QMessageBox::Ok);
        });
        // The bar starts out disabled, as StartsDisabledAndWorksWithoutDispatcher checks.
        bar.setEnabled(true);
    }
    // The handler captures this fixture, which is destroyed after each test, so the earlier one
    // has to be put back.
    void TearDown() override { setMessageBoxHandler(m_previousBox); }

    // The bus comes before the bar because the bar is given its dispatcher, and because members
    // are destroyed in reverse order, which keeps the dispatcher alive until the bar is gone.
    ToolBarBus bus{340, 341, 2306};
    DLXRedLinesToolBar bar{nullptr, bus.dispatcher()};
    std::vector<QString> boxes;

private:
    XKQMessageBoxHandler m_previousBox;
};

// One start: the action's text, the name sent with 341, and the type number announced with 2306.
struct RedLineCase
{
    const char *text;
    const char *command;
    int type;
};

class RedLineStartTest : public RedLinesToolBarTest,
                         public ::testing::WithParamInterface<RedLineCase>
{};

TEST_P(RedLineStartTest, AStartAsksRunsAndAnnouncesAndLeavesOnlyItsActionChecked)
{
    const RedLineCase &row = GetParam();
    // With every action checked, the start has to clear the others. trigger() also flips the
    // tested action to unchecked, so the bar itself must check it again.
    for (QAction *action : bar.actions())
        action->setChecked(true);
    QAction *action = actionByText(bar.actions(), QString::fromLatin1(row.text));
    action->trigger();
    const std::string type = std::to_string(row.type);
    // The bar hears its own announcement after the others.
    EXPECT_EQ(bus.takeLines(), (Lines{"340", std::string("341 ") + row.command,
                                      "2306 " + type + " 1"}));
    EXPECT_EQ(checkedTexts(bar.actions()), std::vector<QString>{QString::fromLatin1(row.text)});
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachAction, RedLineStartTest,
    ::testing::Values(RedLineCase{"polyline", "CreatePolyline", 49},
                      RedLineCase{"rectangle", "CreateRectangle", 50},
                      RedLineCase{"label", "CreateLabel", 51},
                      RedLineCase{"delete", "DeleteRedLines", 52}));

TEST_F(RedLinesToolBarTest, ARefusedStartShowsWhyStartsNothingAndUnchecksItsAction)
{
    // The bus writes this 0 and the text below through the two addresses that 340 carries. The
    // start stops there, so neither 341 nor 2306 follows.
    bus.redlineAllowed = 0;
    bus.redlineRefusal = QStringLiteral("Need the saved viewpoint or collision result.");
    bar.polylineAction()->trigger();
    EXPECT_EQ(bus.takeLines(), Lines{"340"});
    EXPECT_EQ(boxes, std::vector<QString>{"Info/Need the saved viewpoint or collision result."});
    EXPECT_FALSE(bar.polylineAction()->isChecked());
}

TEST_F(RedLinesToolBarTest, CheckMarksFollowTheCommandStates)
{
    bar.polylineAction()->trigger();
    // The polyline command ends as the rectangle starts.
    bus.send(2306, {49, 0});
    EXPECT_FALSE(bar.polylineAction()->isChecked());
    bar.rectangleAction()->trigger();
    // A second value of 2 is neither a start nor an end, so rectangle keeps its check.
    bus.send(2306, {50, 2});
    // The start of another red-line type, here 51, neither clears rectangle nor checks label.
    bus.send(2306, {51, 1});
    EXPECT_EQ(checkedTexts(bar.actions()), std::vector<QString>{"rectangle"});
    // A measurement starts: every red-line action goes; a short vector changes nothing.
    bar.labelAction()->setChecked(true);
    bus.send(2306, {112});
    // {112} has no second value and is ignored, so rectangle and label are both still checked.
    EXPECT_EQ(checkedTexts(bar.actions()).size(), 2u);
    // The type is read from the low 32 bits: with the high half filled, the value still counts as
    // 112, which is not a red-line type and clears the checks.
    bus.send(2306, {quint64(0xffffffff00000000ull) | 112, 1});
    EXPECT_TRUE(checkedTexts(bar.actions()).empty());
}

TEST_F(RedLinesToolBarTest, StartsDisabledAndWorksWithoutDispatcher)
{
    DLXRedLinesToolBar alone(nullptr, nullptr);
    EXPECT_FALSE(alone.isEnabled());
    EXPECT_EQ(alone.windowTitle(), "Redlines ToolBar");
    alone.setEnabled(true);
    // With no dispatcher there is nobody to ask for permission: the action stays checked and no
    // refusal box appears.
    alone.labelAction()->trigger();
    EXPECT_EQ(checkedTexts(alone.actions()), std::vector<QString>{"label"});
    EXPECT_TRUE(boxes.empty());
}

// ---- Building edit ----

TEST(BuildingEditToolBarTest, TheTwoCommandsStartAnnounceAndEndOnlyThemselves)
{
    ToolBarBus bus{332, 333, 334, 335, 2306};
    DLXBuildingEditToolBar bar(nullptr, bus.dispatcher());
    bar.resetAction()->trigger();
    // Each start sends its named command first and its own type with 1 second: 81 for the reset,
    // 80 for the transform.
    EXPECT_EQ(bus.takeLines(), (Lines{"333 TransformBuildingReset", "2306 81 1"}));
    // Its own announcement unchecks the reset action.
    bar.transformAction()->trigger();
    EXPECT_EQ(bus.takeLines(), (Lines{"332 TransformBuilding", "2306 80 1"}));
    EXPECT_EQ(checkedTexts(bar.actions()), std::vector<QString>{"Transform Building"});
    // Unchecking ends the transform command by its name, not whatever is active.
    bar.transformAction()->trigger();
    // The second trigger unchecks the action, which sends 335 with the command's name and no 2306.
    EXPECT_EQ(bus.takeLines(), Lines{"335 TransformBuilding"});

    bar.transformAction()->setChecked(true);
    // Neither the end of another command nor a vector without a second value touches the check;
    // the start of another command, {112, 1} below, clears it.
    bus.send(2306, {112, 0});
    bus.send(2306, {112});
    EXPECT_TRUE(bar.transformAction()->isChecked());
    bus.send(2306, {112, 1});
    EXPECT_TRUE(checkedTexts(bar.actions()).empty());
}

// ---- Capture flag ----

TEST(CaptureFlagToolBarTest, TheMaskFollowsTheActionsAndIsSentAtEveryChange)
{
    ToolBarBus bus{365};
    DLXCaptureFlagToolBar bar(nullptr, bus.dispatcher());
    // The starting mask 25 is 16 + 8 + 1, and vertex is the 1.
    EXPECT_EQ(bar.captureMask(), 25u);
    EXPECT_TRUE(bar.vertexAction()->isChecked());
    EXPECT_TRUE(bus.takeLines().empty());
    bar.vertexAction()->trigger();
    bar.middleAction()->trigger();
    bar.crossAction()->trigger();
    bar.middleAction()->trigger();
    bar.crossAction()->trigger();
    // From 25, vertex off gives 24, middle on adds 4 for 28, cross on adds 2 for 30, middle off
    // leaves 26 and cross off leaves 24.
    EXPECT_EQ(bus.takeLines(), (Lines{"365 24", "365 28", "365 30", "365 26", "365 24"}));
    // A change the mask already has sends the mask as it is.
    bar.slotVertex(false);
    // The vertex bit is already clear, so the mask stays 24, yet it is sent again.
    EXPECT_EQ(bus.takeLines(), Lines{"365 24"});
}

TEST(CaptureFlagToolBarTest, ShownExactlyWhileAMeasurementRuns)
{
    // An empty id list: the bus logs nothing here and just supplies the dispatcher.
    ToolBarBus bus{};
    QWidget window;
    // The window owns the bar as its Qt parent. It is declared after the bus, so it takes the bar
    // down while the dispatcher still exists.
    auto *bar = new DLXCaptureFlagToolBar(&window, bus.dispatcher());
    // A child widget counts as visible only while its window is shown, so the window has to be
    // shown before the checks.
    window.show();
    EXPECT_FALSE(bar->isVisible());
    const struct
    {
        std::vector<quint64> params;
        bool visible;
    } rows[] = {{{1}, true}, {{0}, false}, {{1}, true}, {{2}, false}, {{1}, true}, {{}, true}};
    for (const auto &row : rows) {
        bus.send(4353, row.params);
        EXPECT_EQ(bar->isVisible(), row.visible) << row.params.size();
    }
    // Without a dispatcher it keeps its mask all the same.
    DLXCaptureFlagToolBar alone(nullptr, nullptr);
    alone.middleAction()->trigger();
    // The starting mask 25 plus 4 for middle.
    EXPECT_EQ(alone.captureMask(), 29u);
}

// ---- Measuring, clip planes, slices ----

class AdvancedFeaturesToolBarTest : public ::testing::Test
{
protected:
    // The fixture registers the bar for 2306 itself. The bus registered first, while the members
    // were being built, so it logs a state before the bar reacts to it.
    AdvancedFeaturesToolBarTest() { bus.dispatcher()->registerEvent(2306, &bar); }

    std::vector<QString> measureChecks() const { return checkedTexts(bar.measureMenu()->actions()); }
    std::vector<QString> clipChecks() const { return checkedTexts(bar.clipMenu()->actions()); }

    ToolBarBus bus{331, 339, 344, 357, 359, 360, 4100, 2306};
    DLXAdvancedFeaturesToolBar bar{nullptr, bus.dispatcher()};
};

// One measure: the menu text, the name sent with 357, and the type announced with 2306. Text and
// name can differ widely, as "Clear" and MeasureDelete do.
struct MeasureCase
{
    const char *text;
    const char *command;
    int type;
};

class MeasureStartTest : public AdvancedFeaturesToolBarTest,
                         public ::testing::WithParamInterface<MeasureCase>
{};

TEST_P(MeasureStartTest, AMeasureStartsByNameAndStaysTheOnlyCheckedDefault)
{
    const MeasureCase &row = GetParam();
    QAction *action = actionByText(bar.measureMenu()->actions(), QString::fromLatin1(row.text));
    action->trigger();
    // "Point to Point" gives "357 MeasureDistance" and "2306 112 1".
    EXPECT_EQ(bus.takeLines(), (Lines{std::string("357 ") + row.command,
                                      "2306 " + std::to_string(row.type) + " 1"}));
    EXPECT_EQ(bar.measureButton()->defaultAction(), action);
    // The bar also receives its own announcement through 2306, and a start of the checked type
    // must leave that check in place.
    EXPECT_EQ(measureChecks(), std::vector<QString>{QString::fromLatin1(row.text)});
    // Its command's end unchecks it.
    bus.send(2306, {quint64(row.type), 0});
    EXPECT_TRUE(measureChecks().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachMeasure, MeasureStartTest,
    ::testing::Values(MeasureCase{"Point to Point", "MeasureDistance", 112},
                      MeasureCase{"Point to Multiple Point", "Measure1ToNDistance", 113},
                      MeasureCase{"Point Line", "MeasurePolyDistance", 114},
                      MeasureCase{"Sum", "MeasureSumDistance", 115},
                      MeasureCase{"Angle", "MeasureAngle", 116},
                      MeasureCase{"Area", "MeasureArea", 117},
                      MeasureCase{"Clear", "MeasureDelete", 118}));

TEST_F(AdvancedFeaturesToolBarTest, ANewMeasureReplacesTheRunningOneAndOddStatesChangeNothing)
{
    bar.measureDistance();
    // The old command ends when the new one starts.
    bar.measureAngle();
    // The end of 112 arrives after Angle was checked. An end clears the check of its own type, so
    // Angle, type 116, keeps its check.
    bus.send(2306, {112, 0});
    bus.send(2306, {116, 1});
    EXPECT_EQ(measureChecks(), std::vector<QString>{"Angle"});
    EXPECT_TRUE(bar.measureButton()->isChecked());
    // The second value 2 is neither start nor end, so even another measure's type changes nothing.
    bus.send(2306, {113, 2});
    EXPECT_EQ(measureChecks(), std::vector<QString>{"Angle"});
    // Choosing the running measure again starts it again.
    bus.takeLines();
    actionByText(bar.measureMenu()->actions(), "Angle")->trigger();
    // A repeated pick sends a fresh start and no end, unlike the transform action of the
    // building-edit bar, which ends its command on the second trigger.
    EXPECT_EQ(bus.takeLines(), (Lines{"357 MeasureAngle", "2306 116 1"}));
    EXPECT_EQ(measureChecks(), std::vector<QString>{"Angle"});
}

struct ClipCase
{
    const char *text;
    const char *command;
    int type;
    // Whether the check survives the command's own start announcement: it does for EditPlane and
    // DeletePlane, but not for HoriPlane and VertPlane.
    bool staysChecked;
};

class ClipPlaneStartTest : public AdvancedFeaturesToolBarTest,
                           public ::testing::WithParamInterface<ClipCase>
{};

TEST_P(ClipPlaneStartTest, AClipPlaneCommandStartsOnTheViewAndKeepsItsCheckWhileItRuns)
{
    const ClipCase &row = GetParam();
    QAction *action = actionByText(bar.clipMenu()->actions(), QString::fromLatin1(row.text));
    action->trigger();
    // Clip-plane commands go out under 331, where the measures use 357: "EditPlane" gives "331
    // EditPlane" and "2306 100 1".
    EXPECT_EQ(bus.takeLines(), (Lines{std::string("331 ") + row.command,
                                      "2306 " + std::to_string(row.type) + " 1"}));
    // The button takes over the chosen action even when that action's check is already gone.
    EXPECT_EQ(bar.clipButton()->defaultAction(), action);
    EXPECT_EQ(clipChecks(), row.staysChecked ? std::vector<QString>{QString::fromLatin1(row.text)}
                                             : std::vector<QString>{});
    // For HoriPlane and VertPlane there is no check left to clear, and the end must not bring one
    // back.
    bus.send(2306, {quint64(row.type), 0});
    EXPECT_TRUE(clipChecks().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachClipPlaneCommand, ClipPlaneStartTest,
    ::testing::Values(ClipCase{"HoriPlane", "CreateHoriPlane", 97, false},
                      ClipCase{"VertPlane", "CreateVertPlane", 98, false},
                      ClipCase{"EditPlane", "EditPlane", 100, true},
                      ClipCase{"DeletePlane", "DeletePlane", 99, true}));

TEST_F(AdvancedFeaturesToolBarTest, ShowingHidingAndAnotherCommandClearTheClipChecks)
{
    bar.onShowClipPlane();
    bar.onHideClipPlane();
    // Showing and hiding share one id, told apart by 1 and 0, and announce no 2306 state.
    EXPECT_EQ(bus.takeLines(), (Lines{"339 1", "339 0"}));
    EXPECT_EQ(bar.clipButton()->defaultAction()->text(), "HidePlane");
    EXPECT_TRUE(clipChecks().empty());

    bar.measureArea();
    bar.onEditPlane();
    // Checked by hand, because starting VertPlane leaves no check behind.
    bar.clipMenu()->actions().at(1)->setChecked(true); // VertPlane
    // A navigation command starts.
    bus.send(2306, {18, 1});
    // Type 18 belongs to neither menu, so its start clears both of them and the measure button as
    // well.
    EXPECT_TRUE(measureChecks().empty());
    EXPECT_TRUE(clipChecks().empty());
    EXPECT_FALSE(bar.measureButton()->isChecked());
}

TEST_F(AdvancedFeaturesToolBarTest, ConvertingSavesAViewPointOnlyWhenTheViewLeftTheSavedOne)
{
    for (const bool needed : {false, true}) {
        // The bus writes this flag through the address that 360 carries, and the bar reads it
        // before going on. With true, 4100 must come before 359; with false, 359 follows at once.
        bus.viewPointNeeded = needed;
        bar.convertAction()->trigger();
        EXPECT_EQ(bus.takeLines(), needed ? (Lines{"360", "4100", "359"}) : (Lines{"360", "359"}));
        // Converting is a one-off action, so no check may remain after either path.
        EXPECT_FALSE(bar.convertAction()->isChecked());
    }
}

TEST_F(AdvancedFeaturesToolBarTest, TheSliceEntriesAreEnabledAndTheirEndUnchecksThem)
{
    EXPECT_TRUE(bar.defineSliceAction()->isEnabled());
    EXPECT_TRUE(bar.manageSliceAction()->isEnabled());
    EXPECT_EQ(bar.defineSliceAction()->text(), "Define Slice");
    EXPECT_EQ(bar.manageSliceAction()->text(), "Manage Slice");
    bar.defineSliceAction()->setChecked(true);
    // The start of the slice's own type, 129, keeps the check; its end clears it.
    bus.send(2306, {129, 1});
    EXPECT_TRUE(bar.defineSliceAction()->isChecked());
    bus.send(2306, {129, 0});
    EXPECT_FALSE(bar.defineSliceAction()->isChecked());
}

// "Manage Slice" from the menu, and the slice edit window's Save (save mode, its picture and
// unsaved flag): either way the clip button then shows "Manage Slice" and the request carries
// what was given.
TEST_F(AdvancedFeaturesToolBarTest, ManagingSlicesShowsManageSliceAndPassesItsArgumentsOn)
{
    struct Request
    {
        bool saveMode;
        vmk::CImage *image;
        bool *unsaved;
    };
    // The request leaves the bar as a Qt signal, not as a bus command, so a connected lambda
    // collects it. The pointers are stored just to be compared.
    std::vector<Request> requests;
    QObject::connect(&bar, &DLXAdvancedFeaturesToolBar::manageSliceRequested,
                     [&](bool saveMode, vmk::CImage *image, bool *unsaved) {
                         requests.push_back({saveMode, image, unsaved});
                     });

    // Gives the clip button another default action first, so the check below proves that managing
    // slices changed it.
    bar.onCreateHoriPlane();
    bar.manageSliceAction()->trigger();
    EXPECT_EQ(bar.clipButton()->defaultAction(), bar.manageSliceAction());

    bar.slotDefine3DSlice();
    // The reference pointer keeps the image alive while the bar is handed its raw address.
    const vmk::CRefPtr<vmk::CImage> picture(new vmk::CImage(QImage(4, 3, QImage::Format_RGB32)));
    bool unsaved = true;
    bar.slotManage3DSlice(true, picture.get(), &unsaved);
    EXPECT_EQ(bar.clipButton()->defaultAction(), bar.manageSliceAction());

    // Stops the test here if the count is wrong, before the entries are indexed.
    ASSERT_EQ(requests.size(), 2u);
    // The menu path has nothing to pass on, so it asks with save mode off and two null pointers.
    EXPECT_FALSE(requests[0].saveMode);
    EXPECT_EQ(requests[0].image, nullptr);
    EXPECT_EQ(requests[0].unsaved, nullptr);
    EXPECT_TRUE(requests[1].saveMode);
    // The same addresses must arrive, not copies, so that the receiver can reach the caller's
    // picture and flag.
    EXPECT_EQ(requests[1].image, picture.get());
    EXPECT_EQ(requests[1].unsaved, &unsaved);
}

TEST_F(AdvancedFeaturesToolBarTest, WithoutDispatcherNothingIsSentAndChecksStillMove)
{
    DLXAdvancedFeaturesToolBar alone(nullptr, nullptr);
    EXPECT_EQ(alone.windowTitle(), "Measure ToolBar");
    alone.measureSumDistance();
    EXPECT_EQ(checkedTexts(alone.measureMenu()->actions()), std::vector<QString>{"Sum"});
    // With no dispatcher, the question whether a viewpoint is needed cannot be put to anyone, and
    // the call must still return normally.
    alone.convertToRedLine();
    EXPECT_TRUE(bus.takeLines().empty());
}

TEST(ToolTipMenuTest, ShowsTheToolTipOfTheActionUnderTheMouse)
{
    DLXToolTipMenu menu;
    QAction *action = menu.addAction(QStringLiteral("Angle"));
    action->setToolTip(QStringLiteral("Measures the angle defined by three points"));
    // The menu is shown and its events processed first, so that actionGeometry() returns a
    // laid-out rectangle.
    menu.popup(QPoint(0, 0));
    QApplication::processEvents();
    const QPoint onAction = menu.actionGeometry(action).center();
    QHelpEvent over(QEvent::ToolTip, onAction, menu.mapToGlobal(onAction));
    // The help event is handed straight to the menu, so the test need not wait for a real hover.
    EXPECT_TRUE(menu.event(&over));
    EXPECT_EQ(QToolTip::text(), action->toolTip());
    // The tool tip is shared by the whole application, so it is hidden before later tests look at
    // it.
    QToolTip::hideText();
    menu.close();
}

// ---- Texts that stay English ----

struct EnglishTextCase
{
    const char *name;
    // A function, not a string: the cases are created before any test body runs, and the text has
    // to be produced after the translator is installed.
    std::function<QString()> shown;
    const char *text;
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const EnglishTextCase &c, std::ostream *os)
{
    *os << c.name;
}

class EnglishTextTest : public ::testing::TestWithParam<EnglishTextCase>
{};

// The bars' titles and the red-lines refusal box's title read English in the Chinese program.
TEST_P(EnglishTextTest, TheChineseProgramShowsItInEnglish)
{
    QTranslator chinese;
    // Without the loaded translation the texts would be English anyway and the test would prove
    // nothing, so a failed load ends it here.
    ASSERT_TRUE(chinese.load(QStringLiteral(LOFTWISE_PROGRAM_DIR "/loftwise_zh.qm")));
    // The translator is a local object, and its destructor removes it from the application, so
    // later tests run without it.
    QApplication::installTranslator(&chinese);
    EXPECT_EQ(GetParam().shown(), QString::fromLatin1(GetParam().text));
}

QString refusalBoxTitle()
{
    // A refused start sends nothing after 340, so this is the one id to listen for.
    ToolBarBus bus{340};
    bus.redlineAllowed = 0;
    DLXRedLinesToolBar bar(nullptr, bus.dispatcher());
    bar.setEnabled(true);
    // The recorder has to exist before the trigger that raises the box.
    XKQMessageBoxRecorder boxes;
    bar.polylineAction()->trigger();
    // If no box came up, the empty result differs from the expected "Info" and the test fails.
    return boxes.requests().isEmpty() ? QString() : boxes.requests().last().title;
}

template<class Bar>
QString barTitle()
{
    // The bar is built at the moment of the call, so its constructor sets the title with the
    // translator already active.
    return Bar(nullptr, nullptr).windowTitle();
}

INSTANTIATE_TEST_SUITE_P(
    EachText, EnglishTextTest,
    ::testing::Values(
        EnglishTextCase{"MeasureBar", barTitle<DLXAdvancedFeaturesToolBar>, "Measure ToolBar"},
        EnglishTextCase{"RedLinesBar", barTitle<DLXRedLinesToolBar>, "Redlines ToolBar"},
        EnglishTextCase{"BuildingEditBar", barTitle<DLXBuildingEditToolBar>,
                        "Building Edit ToolBar"},
        EnglishTextCase{"CaptureFlagBar", barTitle<DLXCaptureFlagToolBar>, "Capture Flag"},
        EnglishTextCase{"RedLinesRefusalBox", refusalBoxTitle, "Info"}),
    [](const ::testing::TestParamInfo<EnglishTextCase> &info) {
        // GoogleTest accepts letters, digits and underscores in a test name, so the case names
        // must have no spaces.
        return std::string(info.param.name);
    });

} // namespace
