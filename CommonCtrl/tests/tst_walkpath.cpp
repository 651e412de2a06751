// The walk path store and window over a project from the generated template, with a bus that
// records what the viewer would be told: point texts, drawing heights, speeds, adding, loading,
// deleting and playing paths, the video folder, the creation dialog and pictures of both windows.
#include "DLXCustomUIEvent.h"
#include "DLXProject.h"
#include "DLXToolBarIcons.h"
#include "DLXWalkPathCtrlWnd.h"
#include "DLXWalkPathParamSettingDlg.h"
#include "OverLifecycles.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "ViewPointTestSupport.h"
#include "XKQDialogs.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QSlider>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

namespace viewpointtest {
namespace {

// Buildings and floors have separate numbers, so code that mixes up a building id and a floor id
// finds no record. kGround and kFirst belong to kBuilding, and kAnnex to kOtherBuilding.
constexpr quint64 kBuilding = 1, kOtherBuilding = 2, kGround = 10, kFirst = 11, kAnnex = 20;

// Picture names carry the prefix "walkpath-" since the tool bar tests build their path in the same
// way, and equal names would overwrite each other.
QString walkPicturePath(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    dir.mkpath(QStringLiteral("."));
    return dir.absoluteFilePath(name + QStringLiteral(".png"));
}

// What an icon shows at tool bar size.
QImage iconPicture(const QIcon &icon)
{
    // QIcon has no comparison of its own, so icons are compared by their pixels at one fixed size.
    return icon.pixmap(20, 20).toImage();
}

TEST(WalkPathTexts, PointListsReadBackAndDamagedPointsAreTheOrigin)
{
    // The values cover a negative number, one that float cannot hold exactly (3300.1) and a large
    // one. The text has to carry enough digits for each to come back as the very same float.
    const DLXWalkPathStore::Points points{{1.5f, -2.25f, 3300.1f}, {1e6f, 0.0f, 7.0f}};
    EXPECT_EQ(DLXWalkPathStore::pointsFromText(DLXWalkPathStore::pointListText(points)), points);
    // An empty text gives one point at the origin, not an empty list.
    const DLXWalkPathStore::Points empty = DLXWalkPathStore::pointsFromText(QString());
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty.front(), vmk::CVec3f(0, 0, 0));
    // The two points are damaged in different ways. The first lacks Z and is replaced as a whole
    // by the origin, so its X=1 and Y=2 are lost. The second has all three parts, so the
    // unreadable X alone becomes 0, and 2.5 and 3 are kept.
    EXPECT_EQ(DLXWalkPathStore::pointsFromText(QStringLiteral("{X=1 Y=2}<*&*>{X=a Y=2.5 Z=3}")),
              (DLXWalkPathStore::Points{{0, 0, 0}, {0, 2.5f, 3}}));
}

// Each test runs once per project lifecycle: the Reopened one closes and opens the project after
// it is filled, so the same checks also cover data that has been stored and read back.
class WalkPathTest : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    // The project is filled, and reopened where asked, before the window is made, so the window
    // starts from the final state. The buildings come first because setName() looks up their
    // records.
    void SetUp() override
    {
        m_data.model().addBuilding(kBuilding);
        m_data.model().addBuilding(kOtherBuilding);
        setName(QStringLiteral("Building"), QStringLiteral("BuildingID"), kBuilding, "Tower");
        setName(QStringLiteral("Building"), QStringLiteral("BuildingID"), kOtherBuilding, "Annex");
        m_data.addFloor(kAnnex, kOtherBuilding, QStringLiteral("A1"), 0, 0, 3.3);
        // F2 is added before F1 on purpose: the dialog test expects floors in the order of the
        // Floor table, which must differ from the order of the ids and names to prove anything.
        m_data.addFloor(kFirst, kBuilding, QStringLiteral("F2"), 2.9, 3.0, 3.3);
        m_data.addFloor(kGround, kBuilding, QStringLiteral("F1"), 0, 3.0, 3.3);
        if (GetParam() == businesstest::ProjectLifecycle::Reopened)
            m_data.reopen();
        m_window = std::make_unique<DLXWalkPathCtrlWnd>(nullptr, m_data.dispatcher());
        // Message boxes are answered here instead of being shown, since a real one would wait for
        // a user. Texts and titles are kept for the tests to compare, and m_answer decides the
        // reply.
        m_previousBox = setMessageBoxHandler([this](const XKQMessageBoxRequest &request) {
            m_boxes << request.text;
            m_titles << request.title;
            return int(m_answer);
        });
    }
    // The handler holds a pointer to this fixture, so it has to be taken out before the fixture is
    // destroyed.
    void TearDown() override { setMessageBoxHandler(m_previousBox); }

    void setName(const QString &table, const QString &idField, quint64 id, const char *name)
    {
        m_data.project()
            ->table(table)
            .locate(idField, QVariant(id))
            .setAsString(QStringLiteral("Name"), QString::fromUtf8(name));
    }
    TVQTable walkSettings() const { return m_data.project()->table(QStringLiteral("WalkSetting")); }
    // Draws a path as the drawing command does: the dialog answered, then the points handed back.
    quint64 drawPath(const QString &name, quint64 floorId)
    {
        // While this object lives it answers the dialogs that are run, so it has to stand before
        // the action is triggered.
        XKQDialogAnswers answers;
        answers.onExec([&](QDialog &dialog) {
            // The cast is unchecked: the creation dialog has to be the one dialog that runs here.
            auto &create = static_cast<DLXWalkPathParamSettingDlg &>(dialog);
            create.nameEdit()->setText(name);
            // The floor box lists the floors of the building chosen at first, Tower. That holds
            // for kGround and kFirst; for kAnnex, which is not loaded here either, findData()
            // would return -1.
            create.floorBox()->setCurrentIndex(create.floorBox()->findData(floorId));
            return int(QDialog::Accepted);
        });
        // The recording bus reports these floors as loaded; with none, the window refuses to draw
        // and shows a message.
        m_data.receiver().loadedFloors = {kGround, kFirst};
        m_window->drawPathAction()->trigger();
        // Stands in for the drawing command, which would hand back the points after the user's
        // last click.
        m_window->addWalkPath({{0, 0, 6400}, {5000, 0, 6400}, {5000, 4000, 6400}});
        // A new path becomes the current row, so its id can be read from the first column of that
        // row.
        return m_window->pathModel()
            ->item(m_window->currentRow(), 0)
            ->data(DLXWalkPathCtrlWnd::kPathIdRole)
            .value<quint64>();
    }
    // The window's tool button with this tool tip.
    const QToolButton *toolButton(const char *tip) const
    {
        // Tool tips identify the buttons. With no match the result is null, so callers check it
        // before use.
        for (const QToolButton *button : m_window->findChildren<QToolButton *>())
            if (button->toolTip() == QLatin1String(tip))
                return button;
        return nullptr;
    }
    // Gives the ids of the commands heard from position start on. Tests note heard.size() before
    // an action and pass it here; start must not be greater than the number heard so far.
    std::vector<int> heardSince(std::size_t start) const
    {
        const std::vector<int> all = m_data.receiver().commandIds();
        return std::vector<int>(all.begin() + std::ptrdiff_t(start), all.end());
    }

    // Declared before the window, so it is destroyed after it: the window holds the dispatcher
    // that belongs to this project.
    ViewPointProject m_data;
    std::unique_ptr<DLXWalkPathCtrlWnd> m_window;
    XKQMessageBoxHandler m_previousBox;
    QStringList m_boxes;
    QStringList m_titles;
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;
};

TEST_P(WalkPathTest, NewPathsAreDrawnOnTheFloorsElevationPlusItsHeight)
{
    DLXWalkPathStore &store = m_window->store();
    store.setProject(m_data.project());
    // The height is the sum of the last two numbers given to addFloor(): 3.0 + 3.3 = 6.3 for both
    // Tower floors and 0 + 3.3 = 3.3 for the annex. F2's 2.9 plays no part in it.
    EXPECT_DOUBLE_EQ(store.drawingBaseHeight(kGround), 6.3);
    EXPECT_DOUBLE_EQ(store.drawingBaseHeight(kFirst), 6.3);
    EXPECT_DOUBLE_EQ(store.drawingBaseHeight(kAnnex), 3.3);
    // A floor that is not in the project gives 0, not an error.
    EXPECT_DOUBLE_EQ(store.drawingBaseHeight(99), 0.0);
}

TEST_P(WalkPathTest, StoredSpeedsAreUsedAndMissingOnesComeFromTheSliders)
{
    // Both values lie below what the sliders can show. The linear slider stays at 500 while the
    // store keeps the 200 it read, so a stored speed is not bent to the slider's range.
    walkSettings().record(0).setAsFloat(QStringLiteral("LinearVelocity"), 200);
    walkSettings().record(0).setAsInteger(QStringLiteral("AngularVelocity"), 0);
    m_window->setProject(m_data.project());
    EXPECT_EQ(m_window->linearSlider()->value(), 500);
    EXPECT_DOUBLE_EQ(m_window->store().speeds().linear, 200.0);
    EXPECT_EQ(m_window->angularSlider()->value(), 1);
    // The sliders stay where they stood (500 and 1): nothing changed, no Apply.
    EXPECT_FALSE(m_window->applyButton()->isEnabled());

    // Sliders that move to the stored speeds report it as any move does: Apply is offered.
    {
        // A new window is needed because its sliders still stand at their starting values, so that
        // 1500 and 90 count as moves. It works without a dispatcher.
        DLXWalkPathCtrlWnd fresh(nullptr, nullptr);
        walkSettings().record(0).setAsFloat(QStringLiteral("LinearVelocity"), 1500);
        walkSettings().record(0).setAsInteger(QStringLiteral("AngularVelocity"), 90);
        fresh.setProject(m_data.project());
        EXPECT_EQ(fresh.linearSlider()->value(), 1500);
        EXPECT_EQ(fresh.angularSlider()->value(), 90);
        EXPECT_TRUE(fresh.applyButton()->isEnabled());
    }

    // A linear speed that is no speed gives the linear slider's; the angular one is still read.
    for (const double linear : {0.0, -800.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(linear);
        DLXWalkPathCtrlWnd fresh(nullptr, nullptr);
        // Taken before the project is set: this is the value that has to replace the unusable
        // speed, in the slider as well as in the store.
        const int sliderLinear = fresh.linearSlider()->value();
        walkSettings().record(0).setAsFloat(QStringLiteral("LinearVelocity"), linear);
        walkSettings().record(0).setAsInteger(QStringLiteral("AngularVelocity"), 90);
        fresh.setProject(m_data.project());
        EXPECT_EQ(fresh.angularSlider()->value(), 90);
        EXPECT_EQ(fresh.store().speeds().angularDegrees, 90);
        EXPECT_EQ(fresh.linearSlider()->value(), sliderLinear);
        EXPECT_DOUBLE_EQ(fresh.store().speeds().linear, sliderLinear);
        EXPECT_TRUE(fresh.applyButton()->isEnabled());
    }

    // No usable record: the sliders' speeds, and Apply makes the record.
    walkSettings().clear();
    // Without a record, Apply is offered at once although no slider has moved, since there is
    // something to store.
    m_window->setProject(m_data.project());
    EXPECT_TRUE(m_window->applyButton()->isEnabled());
    m_window->linearSlider()->setValue(1500);
    const std::size_t before = m_data.receiver().heard.size();
    m_window->applyButton()->click();
    ASSERT_EQ(walkSettings().recordCount(), 1);
    EXPECT_DOUBLE_EQ(walkSettings().record(0).asFloat(QStringLiteral("LinearVelocity")), 1500.0);
    // Apply tells the viewer with a single 318, whose second parameter is the linear speed. With
    // the speeds stored, the button is disabled again.
    EXPECT_EQ(heardSince(before), std::vector<int>{318});
    EXPECT_EQ(m_data.receiver().heard.back().params[1], 1500u);
    EXPECT_FALSE(m_window->applyButton()->isEnabled());
}

TEST_P(WalkPathTest, ADrawnPathIsStoredListedAndAnnounced)
{
    m_window->setProject(m_data.project());
    const std::size_t before = m_data.receiver().heard.size();
    const quint64 id = drawPath(QStringLiteral("Lobby walk"), kGround);
    // The window answers with the height of the floor chosen in the dialog: 3.0 + 3.3.
    EXPECT_DOUBLE_EQ(m_window->drawingBaseHeight(), 6.3);
    EXPECT_EQ(heardSince(before),
              (std::vector<int>{309, 266, 265, 513, 266, 324, 344, 2306, 315, 313, 268}));
    // The drawing command is started by its name, as the viewer manager reads it, with the window
    // as the drawing interface the command reads.
    for (const HeardCommand &command : m_data.receiver().heard) {
        // Command parameters are plain 64-bit numbers, so the name and the interface travel as
        // addresses. The name is read here after the command has returned, so its text has to
        // outlive the call.
        if (command.commandId == 344) {
            EXPECT_EQ(QString::fromWCharArray(busObject<const wchar_t>(command.params[0])),
                      "CreatePolyPath");
            // The cast comes before the conversion to a number because a base class part may lie
            // at another address than the window itself, and the receiver reads the number back as
            // DLXWalkPathDrawing.
            EXPECT_EQ(command.params[1],
                      busPointer(static_cast<DLXWalkPathDrawing *>(m_window.get())));
        }
    }
    const TVQRecord path = m_window->store().pathRecord(id);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(path.asString(QStringLiteral("Name")), "Lobby walk");
    EXPECT_EQ(path.asUInt64(QStringLiteral("FloorID")), kGround);
    QStandardItemModel *model = m_window->pathModel();
    // The second column joins the building's and the floor's names, and the third shows the
    // walking time in seconds with two decimals, 0 for a new path.
    EXPECT_EQ(model->item(0, 1)->text(), "Tower-F1");
    EXPECT_EQ(model->item(0, 2)->text(), "0.00(s)");

    // The drawing command's end unchecks DrawPath; another command's start does too.
    m_window->drawPathAction()->setChecked(true);
    // In a 2306 report the drawing command has the number 65, and 0 as the second value says that
    // it ended.
    std::vector<quint64> ended{65, 0};
    m_window->handleCommand(2306, &ended);
    EXPECT_FALSE(m_window->drawPathAction()->isChecked());

    // Names and remarks are edited in the list.
    model->item(0, 0)->setText(QStringLiteral("Lobby"));
    model->item(0, 4)->setText(QStringLiteral("Slow at the door"));
    // The record was fetched before the edit and still shows the new text, so it reads the table's
    // row and is no copy of it.
    EXPECT_EQ(path.asString(QStringLiteral("Name")), "Lobby");
    EXPECT_EQ(path.asString(QStringLiteral("Remark")), "Slow at the door");

    // A failed write stores and announces nothing.
    const std::size_t beforeFailure = m_data.receiver().heard.size();
    // The store loses its project while the window keeps its list, so the write fails: one message
    // appears, no command goes out and the list still has its single row.
    m_window->store().setProject(nullptr);
    m_window->addWalkPath({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_data.receiver().heard.size(), beforeFailure);
    EXPECT_EQ(model->rowCount(), 1);
}

// Play, pause and stop: the play arrow, then the yellow and the red lamp.
TEST_P(WalkPathTest, ThePlayButtonsShowTheirPictures)
{
    const struct
    {
        const char *tip;
        const char *picture;
    } buttons[] = {
        {"Play", "Play.png"}, {"Pause", "CollisionYellow.png"}, {"Stop", "CollisionRed.png"}};
    for (const auto &button : buttons) {
        SCOPED_TRACE(button.tip);
        const QToolButton *shown = toolButton(button.tip);
        ASSERT_NE(shown, nullptr);
        const QImage expected = iconPicture(toolbarIcon(QLatin1String(button.picture)));
        // Two null images compare equal, so a missing picture would pass the comparison below
        // without this check.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(iconPicture(shown->icon()), expected);
    }
    // The window's tool buttons but the record switch pop their menus up at once.
    for (const char *tip : {"Play", "Pause", "Stop", "Choose video save path.",
                            "Play record using Windows Media Player", "Enable video recording"}) {
        SCOPED_TRACE(tip);
        const QToolButton *shown = toolButton(tip);
        ASSERT_NE(shown, nullptr);
        // The record switch is the exception: its popup mode stays at Qt's default, DelayedPopup.
        const bool record = shown->toolTip() == QLatin1String("Enable video recording");
        EXPECT_EQ(shown->popupMode(),
                  record ? QToolButton::DelayedPopup : QToolButton::InstantPopup);
    }
}

// The tool bar's actions with their pictures, the list's column widths, and no context menu
// through which the tool bar could be hidden.
TEST_P(WalkPathTest, TheToolBarAndTheListAreLaidOutAsDrawn)
{
    const QToolBar *bar = m_window->findChild<QToolBar *>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction *> actions = bar->actions();
    const struct
    {
        const char *text;
        const char *picture;
        bool checkable;
    } expected[] = {{"DrawPath", "PolyLine.png", true},
                    {"HidePath", "HidePlane.png", false},
                    {"DeletePath", "Delete.png", false}};
    // The loop below indexes the table by action, so the counts have to agree before it runs.
    ASSERT_EQ(actions.size(), int(std::size(expected)));
    for (int i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(actions[i]->text(), expected[i].text);
        EXPECT_EQ(actions[i]->isCheckable(), expected[i].checkable);
        const QImage picture = iconPicture(toolbarIcon(QLatin1String(expected[i].picture)));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(iconPicture(actions[i]->icon()), picture);
    }
    EXPECT_EQ(m_window->hidePathAction(), actions[1]);
    EXPECT_EQ(m_window->contextMenuPolicy(), Qt::NoContextMenu);

    // The columns need 4 x 80 + 140 = 460 pixels. At 700 there is room to spare, so a last column
    // that stretched to fill the list would come out wider than 140.
    m_window->resize(700, 360);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    std::vector<int> widths;
    for (int column = 0; column < m_window->pathModel()->columnCount(); ++column)
        widths.push_back(m_window->pathTable()->columnWidth(column));
    EXPECT_EQ(widths, (std::vector<int>{80, 80, 80, 80, 140}));
    EXPECT_TRUE(m_window->pathTable()->verticalHeader()->isVisible()) << "rows are numbered";
}

// Each click on HidePath, or a call of the window's slotHideAllPath() by name, hides every path;
// after a reset the window names no old path, neither when hiding nor when applying new speeds.
TEST_P(WalkPathTest, HidePathHidesEveryPathAtEachClickAndResetForgetsThePaths)
{
    m_window->setProject(m_data.project());
    const quint64 first = drawPath(QStringLiteral("Lobby"), kGround);
    const quint64 second = drawPath(QStringLiteral("Roof"), kFirst);
    // The ids are expected in ascending order, whichever path was drawn first.
    const std::vector<quint64> ascending{qMin(first, second), qMax(first, second)};
    const auto click = [&] {
        m_window->hidePathAction()->trigger();
        return true;
    };
    // Two clicks in a row show that hiding is no toggle: the second has to send the same as the
    // first. The third way finds the method by name, which works as long as it stays a slot or
    // invokable.
    const std::function<bool()> hides[] = {
        click, click, [&] { return QMetaObject::invokeMethod(m_window.get(), "slotHideAllPath"); }};
    for (std::size_t way = 0; way < std::size(hides); ++way) {
        SCOPED_TRACE(way);
        const std::size_t before = m_data.receiver().heard.size();
        ASSERT_TRUE(hides[way]());
        ASSERT_EQ(heardSince(before), (std::vector<int>{309, 266}));
        // The second parameter of 309 is 0 for hiding, and namedPaths holds the path ids the
        // receiver last read from a command.
        EXPECT_EQ(m_data.receiver().heard[before].params[1], 0u);
        EXPECT_EQ(m_data.receiver().namedPaths, ascending);
    }

    m_window->reset();
    m_window->hidePathAction()->trigger();
    EXPECT_EQ(m_data.receiver().heard.back().commandId, 266);
    EXPECT_TRUE(m_data.receiver().namedPaths.empty());
    // The move enables Apply; click() on a disabled button does nothing.
    m_window->linearSlider()->setValue(m_window->linearSlider()->value() + 100);
    // Filled with an old id beforehand, so an empty list afterwards has to come from the 318 that
    // Apply sends and is not left over from the 266 above.
    m_data.receiver().namedPaths = {first};
    m_window->applyButton()->click();
    EXPECT_EQ(m_data.receiver().heard.back().commandId, 318);
    EXPECT_TRUE(m_data.receiver().namedPaths.empty());
    // HidePath reaches the window through that slot, not through a hidden helper.
    EXPECT_TRUE(QObject::disconnect(m_window->hidePathAction(), &QAction::triggered, m_window.get(),
                                    qOverload<>(&DLXWalkPathCtrlWnd::slotHideAllPath)));
}

TEST_P(WalkPathTest, DrawingNeedsALoadedFloorAndAnAcceptedDialog)
{
    // With a project or without, drawing and the speeds are offered while no path plays; without
    // a loaded floor, drawing says why it cannot start.
    for (DLXProject *project : {static_cast<DLXProject *>(nullptr), m_data.project()}) {
        SCOPED_TRACE(project ? "project" : "no project");
        m_window->setProject(project);
        EXPECT_TRUE(m_window->linearSlider()->isEnabled());
        EXPECT_TRUE(m_window->angularSlider()->isEnabled());
        m_boxes.clear();
        m_titles.clear();
        m_window->drawPathAction()->trigger();
        EXPECT_EQ(m_boxes, QStringList{"Cannot draw path while no floor is loaded."});
        EXPECT_EQ(m_titles, QStringList{"Information"});
        // The action is checkable, so triggering it checks it; the window has to take the check
        // off again when drawing does not start. The same holds for a cancelled dialog.
        EXPECT_FALSE(m_window->drawPathAction()->isChecked());
    }
    XKQDialogAnswers answers; // cancels
    m_data.receiver().loadedFloors = {kGround};
    m_window->drawPathAction()->trigger();
    EXPECT_FALSE(m_window->drawPathAction()->isChecked());
}

TEST_P(WalkPathTest, TheDialogGroupsFloorsByBuildingInFloorTableOrder)
{
    // The floors are passed in an order that differs from the Floor table's, so the F2 expected
    // first below cannot come from this list.
    DLXWalkPathParamSettingDlg first(nullptr, m_data.project(), {kGround, kAnnex, kFirst});
    // Made after the first dialog, so its suggested name has to carry the next number.
    DLXWalkPathParamSettingDlg second(nullptr, m_data.project(), {kGround});
    ASSERT_EQ(first.buildingBox()->count(), 2);
    EXPECT_EQ(first.buildingBox()->itemText(0), "Tower");
    ASSERT_EQ(first.floorBox()->count(), 2);
    EXPECT_EQ(first.floorBox()->itemText(0), "F2"); // F2 stands first in the Floor table
    // Changing the building refills the floor box, and the chosen floor follows to the annex's
    // only one.
    first.buildingBox()->setCurrentIndex(1);
    EXPECT_EQ(first.floorId(), kAnnex);
    // "WalkPath" has 8 characters, so mid(8) leaves the number: "WalkPath7" gives 7. The two
    // numbers are compared with each other, which keeps the test independent of how many dialogs
    // were made before.
    const int a = first.pathName().mid(8).toInt(), b = second.pathName().mid(8).toInt();
    EXPECT_TRUE(first.pathName().startsWith(QStringLiteral("WalkPath")));
    EXPECT_EQ(b, a + 1);
}

TEST_P(WalkPathTest, DeletingAsksFirst)
{
    m_window->setProject(m_data.project());
    const quint64 id = drawPath(QStringLiteral("Gone"), kGround);
    // With No as the answer the row has to stay, and it also stays current, so the play-record
    // button is still enabled.
    m_answer = QMessageBox::No;
    m_window->slotDeletePath();
    EXPECT_EQ(m_window->pathModel()->rowCount(), 1);
    const QToolButton *play = toolButton("Play");
    const QToolButton *playRecord = toolButton("Play record using Windows Media Player");
    ASSERT_TRUE(play && playRecord);
    EXPECT_TRUE(playRecord->isEnabled());
    m_answer = QMessageBox::Yes;
    const std::size_t before = m_data.receiver().heard.size();
    m_window->slotDeletePath();
    EXPECT_EQ(m_window->pathModel()->rowCount(), 0);
    // No current row: Delete and the play-record button wait for a click on a row, while Play
    // stays enabled and plays nothing.
    EXPECT_FALSE(m_window->deletePathAction()->isEnabled());
    EXPECT_FALSE(playRecord->isEnabled());
    EXPECT_TRUE(play->isEnabled());
    const std::size_t afterDelete = m_data.receiver().heard.size();
    m_window->slotPlay();
    EXPECT_EQ(m_data.receiver().heard.size(), afterDelete);
    EXPECT_TRUE(m_window->store().pathRecord(id).isEmpty());
    // The span reaches from before the deletion to here and so takes in the slotPlay() call as
    // well: 311 and 268 come from deleting, and playing without a row adds nothing.
    EXPECT_EQ(heardSince(before), (std::vector<int>{311, 268}));
    EXPECT_TRUE(m_window->store().paths().empty());
}

TEST_P(WalkPathTest, ReloadingOrResettingStopsARunningPlayFirst)
{
    m_window->setProject(m_data.project());
    const quint64 id = drawPath(QStringLiteral("Loop"), kGround);
    // Written straight to the record; the play reads it from there, and 12.4 s become an interval
    // of 12400 ms. The list still shows the old time until it is reloaded.
    m_window->store().pathRecord(id).setAsFloat(QStringLiteral("WalkTime"), 12.4);
    m_window->slotPlay();
    EXPECT_EQ(m_window->playState(), DLXWalkPathCtrlWnd::Playing);
    EXPECT_EQ(m_window->endTimer()->interval(), 12400);
    // While a path plays, the video folder can be neither typed nor chosen.
    EXPECT_FALSE(m_window->videoFolderEdit()->isEnabled());
    EXPECT_FALSE(toolButton("Choose video save path.")->isEnabled());
    m_window->slotPause();
    m_window->slotPlay();
    EXPECT_TRUE(m_window->endTimer()->isActive());

    const std::size_t before = m_data.receiver().heard.size();
    std::vector<quint64> none;
    // 2304 makes the window reload its paths. The play has to be stopped first (317) and the paths
    // removed from the viewer after that (311), or the viewer would be playing a path that is
    // gone.
    m_window->handleCommand(2304, &none);
    const std::vector<int> after = heardSince(before);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], 317);
    EXPECT_EQ(after[1], 311);
    EXPECT_EQ(m_window->playState(), DLXWalkPathCtrlWnd::Stopped);
    EXPECT_FALSE(m_window->endTimer()->isActive());
    // The reloaded row shows the walking time set in the record above.
    EXPECT_EQ(m_window->pathModel()->item(0, 2)->text(), "12.40(s)");
    EXPECT_TRUE(toolButton("Choose video save path.")->isEnabled());

    // The reload built the rows anew, so the test chooses the row itself and calls the slot that a
    // choice in the list leads to.
    m_window->pathTable()->setCurrentIndex(m_window->pathModel()->index(0, 0));
    m_window->slotCurrentPathChanged(m_window->pathModel()->index(0, 0));
    m_window->slotPlay();
    m_window->reset();
    EXPECT_EQ(m_window->playState(), DLXWalkPathCtrlWnd::Stopped);
    EXPECT_EQ(m_window->pathModel()->rowCount(), 0);
}

// The end timer waits 40 ms until a play gives it the walking time; a path of no walking time
// stops at the timer's first timeout, once.
TEST_P(WalkPathTest, APlayEndsAtTheEndTimersFirstTimeout)
{
    EXPECT_EQ(m_window->endTimer()->interval(), 40);
    m_window->setProject(m_data.project());
    const quint64 id = drawPath(QStringLiteral("Stand"), kGround);
    // A walking time of 0 gives the timer an interval of 0, so it fires at the next pass of the
    // event loop.
    m_window->store().pathRecord(id).setAsFloat(QStringLiteral("WalkTime"), 0);
    m_window->slotPlay();
    ASSERT_EQ(m_window->playState(), DLXWalkPathCtrlWnd::Playing);
    const std::size_t before = m_data.receiver().heard.size();
    // Three passes give a repeating timer the chance to fire again; a single 317 proves that the
    // play stopped it.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    ASSERT_EQ(heardSince(before), std::vector<int>{317});
    // A stop is a 317 with the path's id and two zeros.
    EXPECT_EQ(m_data.receiver().heard[before].params, (std::vector<quint64>{id, 0, 0}));
    EXPECT_EQ(m_window->playState(), DLXWalkPathCtrlWnd::Stopped);
    EXPECT_FALSE(m_window->endTimer()->isActive());
}

TEST_P(WalkPathTest, TheVideoFolderIsCheckedWhenTypedAndMadeWhenRecordingStarts)
{
    EXPECT_EQ(m_window->videoFolder(),
              QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
    m_window->setProject(m_data.project());
    QTemporaryDir dir;
    // Two levels that do not exist yet, so starting a recording has to make the parent folder too.
    const QString folder = dir.filePath(QStringLiteral("videos/walks"));
    QLineEdit *edit = m_window->videoFolderEdit();
    edit->setText(folder);
    // setText() does not emit editingFinished(), the signal at which the typed folder is checked.
    emit edit->editingFinished();
    EXPECT_EQ(m_window->videoFolder(), folder);
    EXPECT_FALSE(QDir(folder).exists()); // typing makes no folders

    QFile file(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The path exists but is a file, so it is refused with a message. The accepted folder stays in
    // force while the text field keeps what was typed.
    edit->setText(file.fileName());
    emit edit->editingFinished();
    EXPECT_EQ(m_boxes, QStringList{"Invalid path."});
    EXPECT_EQ(m_window->videoFolder(), folder);

    {
        XKQDialogAnswers cancelled;
        m_window->slotSetVideoPath();
        EXPECT_EQ(edit->text(), file.fileName()); // Cancel keeps the text
    }

    drawPath(QStringLiteral("Recorded"), kGround);
    m_window->slotEnableRecord(true);
    m_window->slotPlay();
    // The folder made is the one accepted earlier, not the refused text that still stands in the
    // field.
    EXPECT_TRUE(QDir(folder).exists());
    const HeardCommand &play = m_data.receiver().heard.back();
    ASSERT_EQ(play.commandId, 317);
    // The third parameter of 317 is not zero when the play is recorded; without recording it is 0.
    EXPECT_NE(play.params[2], 0u);
    m_window->slotStop();
}

TEST_P(WalkPathTest, ARecordedPlayEndsWithItsVideosLastFrameNotByTheClock)
{
    m_window->setProject(m_data.project());
    QTemporaryDir dir;
    m_window->videoFolderEdit()->setText(dir.path());
    emit m_window->videoFolderEdit()->editingFinished();
    const quint64 id = drawPath(QStringLiteral("Filmed"), kGround);
    m_window->store().pathRecord(id).setAsFloat(QStringLiteral("WalkTime"), 3.0);
    m_window->slotEnableRecord(true);
    m_window->slotPlay();
    // Recording may run slower or faster than the clock, so the timer would cut the video off or
    // end it late. Resuming after a pause must not start it either.
    EXPECT_FALSE(m_window->endTimer()->isActive());
    m_window->slotPause();
    m_window->slotPlay();
    EXPECT_FALSE(m_window->endTimer()->isActive());
    // Another path's video, a short report, or the model tree's state report (2308 [selected,
    // view], which shares the module's dispatcher) does not end this play.
    std::vector<quint64> other{id + 1}, none, treeState{id, 2};
    m_window->handleCommand(2309, &other);
    m_window->handleCommand(2309, &none);
    // The tree's report carries this path's id in the first place, so it would end the play if the
    // window looked at the parameters without the command's number.
    m_window->handleCommand(2308, &treeState);
    EXPECT_EQ(m_window->playState(), DLXWalkPathCtrlWnd::Playing);
    std::vector<quint64> own{id};
    // Report 2309 with the playing path's own id ends the play, and the window sends the usual
    // stop.
    m_window->handleCommand(2309, &own);
    EXPECT_EQ(m_window->playState(), DLXWalkPathCtrlWnd::Stopped);
    EXPECT_EQ(m_data.receiver().heard.back().params, (std::vector<quint64>{id, 0, 0}));

    // Without recording the clock ends the play, and a stray report does nothing.
    m_window->slotEnableRecord(false);
    m_window->slotPlay();
    // Without recording, the 3.0 s set above become 3000 ms on the timer, and the same report that
    // ended the recorded play is now ignored.
    EXPECT_EQ(m_window->endTimer()->interval(), 3000);
    m_window->handleCommand(2309, &own);
    EXPECT_EQ(m_window->playState(), DLXWalkPathCtrlWnd::Playing);
    m_window->slotStop();
}

TEST_P(WalkPathTest, PicturesOfTheWindowAndTheDialog)
{
    m_window->setProject(m_data.project());
    drawPath(QStringLiteral("Lobby walk"), kGround);
    drawPath(QStringLiteral("Roof terrace"), kFirst);
    m_window->pathModel()->item(0, 4)->setText(QStringLiteral("Slow at the door"));
    m_window->resize(520, 360);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    EXPECT_TRUE(
        m_window->grab().toImage().save(walkPicturePath(QStringLiteral("walkpath-window"))));

    // All three floors are passed, so the picture shows a dialog with both buildings to choose
    // from.
    DLXWalkPathParamSettingDlg dialog(m_window.get(), m_data.project(), {kGround, kFirst, kAnnex});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(
        dialog.grab().toImage().save(walkPicturePath(QStringLiteral("walkpath-create-dialog"))));
}

// Tests written with TEST_P do not run until they are instantiated; this runs the suite over the
// project lifecycles.
INSTANTIATE_OVER_LIFECYCLES(WalkPathTest);

} // namespace
} // namespace viewpointtest
