// The program's main window with a project made in code, its model drawn by Mesa: what the
// viewer's bus commands change in the picture, and pictures of it for a person to look at.
#include "AxisGridNode.h"
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXAxisToolBar.h"
#include "DLXCameraParameter.h"
#include "DLXCustomUIEvent.h"
#include "DLXDisplayStyleManager.h"
#include "DLXFloorsTreeWidget.h"
#include "DLXMainWindow.h"
#include "DLXMaterialManager.h"
#include "DLXModelDataManager.h"
#include "DLXModelNodeFilter.h"
#include "DLXModelViewerUI.h"
#include "DLXModuleRegistry.h"
#include "DLXProject.h"
#include "DLXStoredTexts.h"
#include "DLXViewerManager.h"
#include "DataTestEnvironment.h"
#include "IDLXDataProxy.h"
#include "ShowAxisFilterDlg.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "ViewerTestModule.h"
#include "ViewerTestProject.h"
#include "WarningLog.h"

#include <CAxisLabel.h>
#include <COverlayElement.h>
#include <CPrimitiveRenderable.h>
#include <CScene.h>
#include <CVectorText2D.h>
#include <CViewer.h>
#include <CVisualNode.h>

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace viewertest {
namespace {

// Ids are spread out so that no two rows meet: layout hands out elements 100 to 111, axes sit at
// 900 to 903, and the red-line test adds viewpoint 700 and red-lines from 9001. Keep new ids clear
// of these ranges, and never use 0, which pickedAt returns for no hit.
constexpr quint64 kProjectId = 6060;
constexpr quint64 kBuilding = 1, kLower = 10, kUpper = 11;
constexpr int kWallType = 101, kSlabType = 102, kDoorType = 103;
// The hues are 0 for walls, 120 for slabs and 40 for doors. isHue allows 20 to either side, so the
// wall and door bands touch at 20 and a closer colour would be counted as both. Blue at 240 and
// magenta at 300 stay free for selection, axes and recolouring.
constexpr QRgb kWallColour = 0xc83232, kSlabColour = 0x32c832, kDoorColour = 0xe0a020;
constexpr double kStorey = 3000;
constexpr quint64 kLineGrid = 900, kArcGrid = 901, kAuxAxis = 902, kAngleAxis = 903;

// A 1-4 x A-C grid over the lower floor, 2500 and 3000 apart.
const QString kLineGridText = QStringLiteral(
    "Type=0\nSKJ=1,1,2500,2,1,2500,3,1,2500,4,1\nXKJ=1,1,2500,2,1,2500,3,1,2500,4,1\n"
    "ZJS=A,1,3000,B,1,3000,C,1\nYJS=A,1,3000,B,1,3000,C,1<*&*>x:::0,0,0:::0,0:::0:::t");
// Radial axes 1-4 every 30 degrees and arcs A-C 2000 apart from radius 2000, about (4000, 0).
const QString kArcGridText = QStringLiteral(
    "Type=1\nXKJ=1,1,30,2,1,30,3,1,30,4,1\nZJS=A,1,2000,B,1,2000,C,1\nStartRadius=2000\n"
    "ClockWise=0<*&*>x:::4000,0,0:::0,0:::0:::t");
// 1200 from B, the axis of the left row at 3000.
const QString kAuxAxisText =
    QStringLiteral("偏移值: 1200 ; GridID: 71 Type: 2 Index: 1:::1:::1/B,1,((0,0);(7500,0)):::[]");
// Through (1000, 1000) at 30 degrees to X, drawn from that point 4000 along.
const QString kAngleAxisText =
    QStringLiteral("line\n 基准点坐标: (1000,1000)\n 角度: 30:::2:::P,2,((1000,1000);(4464.1,3000))"
                   ":::[1000,1000,5330.1,3500,0,line]");

// Where tests leave pictures for a person to look at: <build>/pictures.
int pixelsThatDiffer(const QImage &a, const QImage &b)
{
    // Pictures of different size count as wholly different, which fails the upper limits the tests
    // set and keeps the loop from reading b outside its bounds.
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// The folder is found from the test program's place and not from the working directory. It is made
// on demand, since QImage::save does not create folders, and mkpath also succeeds when it already
// exists. A picture of the same name from an earlier run is overwritten.
QString picturePath(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    dir.mkpath(QStringLiteral("."));
    return dir.absoluteFilePath(name + QStringLiteral(".png"));
}

struct Element
{
    // The corners are model coordinates with the storey height already added, so centre can go
    // straight to screenPoint. The id is the one written to the project and the one that picks
    // give back.
    quint64 id;
    quint64 floor;
    int type;
    vmk::CVec3 min, max;
    vmk::CVec3 centre() const { return (min + max) * 0.5; }
};

// Per floor: a slab, walls along the back and the right side and across the middle, a door in
// the back wall and one in the middle wall.
std::vector<Element> layout()
{
    // The order matters, because element counts its nth match in it. The lower floor gets slab
    // 100, walls 101 to 103 and doors 104 and 105; the upper floor gets 106 to 111 in the same
    // pattern. Inserting a box shifts the ids and may change which wall nth 2 means.
    std::vector<Element> elements;
    quint64 id = 100;
    for (const quint64 floor : {kLower, kUpper}) {
        // The upper slab runs from 3000 - 200 = 2800 to 3000, so it rests exactly on the lower
        // walls, which are 2800 high.
        const double z = floor == kLower ? 0 : kStorey;
        const auto add = [&](int type, vmk::CVec3 min, vmk::CVec3 max) {
            elements.push_back(
                {id++, floor, type, min + vmk::CVec3(0, 0, z), max + vmk::CVec3(0, 0, z)});
        };
        add(kSlabType, {0, 0, -200}, {8000, 6000, 0});
        add(kWallType, {0, 5800, 0}, {8000, 6000, 2800});
        add(kWallType, {7800, 0, 0}, {8000, 5800, 2800});
        add(kWallType, {2000, 3000, 0}, {6000, 3200, 2800});
        // Walls have no openings. A door stands out 20 on both sides instead, here 5780 to 6020
        // against the wall's 5800 to 6000, so its faces lie clearly in front of the wall and do
        // not share a plane with it.
        add(kDoorType, {1000, 5780, 0}, {1900, 6020, 2100});
        add(kDoorType, {3500, 2980, 0}, {4400, 3220, 2100});
    }
    return elements;
}

QString writeProjectFile(const std::vector<Element> &elements)
{
    ViewerTestProject project(kProjectId);
    project.addBuilding(kBuilding);
    project.addFloor(kLower, kBuilding);
    project.addFloor(kUpper, kBuilding);
    project.addElementType(kWallType, kWallColour, 0x000000);
    project.addElementType(kSlabType, kSlabColour, 0x000000);
    project.addElementType(kDoorType, kDoorColour, 0x000000);
    for (const Element &e : elements) {
        // The box corners already hold their final position, so the body is placed with a zero
        // translation. A real offset here would move the drawn box away from the Element that the
        // tests project to the screen.
        const qint64 body = project.addBody(boxBlob(e.min, e.max));
        project.addEdo(e.id, e.floor, e.type, {{body, datatest::translation(0, 0, 0)}});
    }
    // The elevation is given in a unit a thousand times that of the coordinates: 3000 / 1000 = 3.
    project.setFloorElevation(kUpper, kStorey / 1000);
    // Names for the rows of the axis filter dialog.
    const auto name = [&project](const char *table, const char *key, quint64 id, const char *text) {
        // This finds an existing row by its key and sets its Name, so it has to run after
        // addBuilding and addFloor have made the rows.
        project.project()
            ->table(QLatin1String(table))
            .locate(QLatin1String(key), id)
            .setAsString(QStringLiteral("Name"), QString::fromUtf8(text));
    };
    name("Building", "BuildingID", kBuilding, "Tower A");
    name("Floor", "FloorID", kLower, "1F");
    name("Floor", "FloorID", kUpper, "2F");
    // The last number, 71, is also the GridID inside kAuxAxisText, whose axis is measured from
    // this grid's B. Change the two together.
    project.addAxisEdo(kLineGrid, kLower, kBuilding, kLineGridText, 71);
    project.addAxisEdo(kArcGrid, kUpper, kBuilding, kArcGridText, 72);
    project.addAxisEdo(kAuxAxis, kLower, kBuilding, kAuxAxisText, 73, true);
    project.addAxisEdo(kAngleAxis, kLower, kBuilding, kAngleAxisText, 74, true);
    project.writeChunk();
    const QString path = QDir(dataFolderPath()).filePath(QStringLiteral("viewer.ZPJ"));
    // An ASSERT cannot be used in a function that returns a value, so a failed save is only
    // recorded here and the path is returned all the same. SetUp then stops at its own checks if
    // no module opens.
    EXPECT_TRUE(project.project()->save(path));
    return path;
}

int hueOf(QRgb pixel)
{
    return QColor(pixel).hsvHue();
}

// Hue is a circle, so the shorter way round counts: 350 against 0 differs by 350, but 360 - 350 =
// 10 is near enough. The saturation test is needed for greys, whose hue Qt reports as -1; without
// it every grey, black or white pixel would pass for wall red.
bool isHue(QRgb pixel, int hue)
{
    const QColor colour(pixel);
    const int distance = std::abs(colour.hsvHue() - hue);
    return colour.hsvSaturation() > 80 && std::min(distance, 360 - distance) <= 20;
}

// Each test gets a new environment, project file and window, with the project open but no floor
// loaded; a test loads what it needs through the same numbered commands the program uses. SetUp
// asserts the module and the view, and a fatal failure there skips the test body, so the tests use
// both without checking for null.
class ViewerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The environment is reset first because everything after it writes into it: the history
        // database's folder, the system database and the project file. The module has to be
        // registered before openInWindow asks the window for it.
        datatest::resetEnvironment();
        QDir().mkpath(QFileInfo(historyDatabasePath()).path());
        registerAsModelBrowser();
        m_context.openSystemDatabase();
        m_elements = layout();
        const QString file = writeProjectFile(m_elements);
        m_window = std::make_unique<DLXMainWindow>();
        m_module = openInWindow(*m_window, file, QSize(1280, 800));
        ASSERT_NE(m_module, nullptr);
        m_view = m_module->view();
        ASSERT_NE(m_view, nullptr);
        // Lets the events queued by opening the window run, so that a test's first frame and
        // screen points come from a view that has settled.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes before the registry is emptied. It takes the module and the view with
        // it, so m_module and m_view must not be used after this.
        m_window.reset();
        moduleRegistry().clear();
    }

    // Command 281 carries a map from floor to element types, and 328 follows it to finish the
    // loading. The command holds only the address of the local map, which is therefore valid no
    // longer than this function runs.
    void loadBothFloors()
    {
        QHash<quint64, QVector<quint64>> floors;
        for (const quint64 floor : {kLower, kUpper})
            floors.insert(floor, {quint64(kWallType), quint64(kSlabType), quint64(kDoorType)});
        m_module->send(281, {busPointer(&floors)});
        m_module->send(328, {});
    }
    QImage frame() const { return m_view->viewer()->GrabFrame(); }
    // Does the same as loadBothFloors for the floors named, for tests that need the lower floor
    // seen from above without the upper slab over it.
    void loadFloors(std::initializer_list<quint64> floorIds)
    {
        QHash<quint64, QVector<quint64>> floors;
        for (const quint64 floor : floorIds)
            floors.insert(floor, {quint64(kWallType), quint64(kSlabType), quint64(kDoorType)});
        m_module->send(281, {busPointer(&floors)});
        m_module->send(328, {});
    }
    // The axis grids of the floors shown, specialty 1, coloured for the camera.
    void showAxes(std::vector<quint64> floors)
    {
        // The order matters: 349 puts the manager in a mode of its own, so the camera colouring,
        // mode 4, is sent after it. An empty floor list is allowed and takes all axes out of the
        // picture.
        std::vector<quint64> specialties{1};
        m_module->send(349, {busPointer(&floors), busPointer(&specialties)});
        int mode = 4;
        m_module->send(346, {busPointer(&mode)});
    }
    int pixelsOfHue(const QImage &image, int hue) const
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += isHue(image.pixel(x, y), hue);
        }
        return count;
    }
    // Null when the project has no such axis, and also when the record has no scene node yet. The
    // record keeps the node; callers only borrow the pointer and ask again after showing other
    // axes.
    AxisNode *axisNode(quint64 id) const
    {
        const DLXAxisRecord *record = m_module->manager()->axisRecords().find(id);
        return record ? record->sceneNode.get() : nullptr;
    }
    // The cast drops the fraction, so the result can be one pixel off a thin line, and tests of
    // lines look at neighbouring pixels too. The point holds for the current camera only and must
    // be worked out again after a command moves the view.
    QPoint screenPoint(const vmk::CVec3 &point) const
    {
        double x = 0, y = 0, depth = 0;
        m_view->viewer()->ActiveViewport()->WorldToScreen(point, x, y, depth);
        return QPoint(int(x), int(y));
    }
    // The element of a type and floor at a place in the layout's order.
    const Element &element(quint64 floor, int type, int nth = 0) const
    {
        // The countdown stands last in the condition, so it runs only for boxes of the right floor
        // and type. For the lower floor's wall 2, box 101 takes nth from 2 to 1, box 102 from 1 to
        // 0, and box 103 is returned. Asking for more than there are ends in the exception, which
        // gtest reports as a failure.
        for (const Element &e : m_elements) {
            if (e.floor == floor && e.type == type && nth-- == 0)
                return e;
        }
        throw std::logic_error("no such element");
    }
    std::vector<quint64> idsOf(int type) const
    {
        std::vector<quint64> ids;
        for (const Element &e : m_elements) {
            if (e.type == type)
                ids.push_back(e.id);
        }
        return ids;
    }
    // The element drawn at a screen point, as the pick commands see it.
    quint64 pickedAt(const QPoint &at) const
    {
        // The filter limits the pick to element nodes, so axes and other helpers do not answer.
        // The hit point is required by the call but not used.
        vmk::CVec3 hit;
        const vmk::CVisualNode *node = m_view->viewer()->PickObject(
            at.x(), at.y(), hit, DLXModelNodeFilter::elementNodeFilter());
        return node ? node->Tag().GetObjID() : 0;
    }

    // Members are destroyed in reverse order, so the context, declared first, outlives the window
    // even when TearDown has not reset it.
    DLXAppContext m_context;
    std::vector<Element> m_elements;
    std::unique_ptr<DLXMainWindow> m_window;
    ViewerTestModule *m_module = nullptr;
    DLXModelViewerUI *m_view = nullptr;
};

TEST_F(ViewerWindowTest, LoadedFloorsArePickedAndColouredByType)
{
    loadBothFloors();
    const QImage loaded = frame();
    loaded.save(picturePath(QStringLiteral("view-loaded")));
    ASSERT_FALSE(loaded.isNull());
    // Counts pixels by hue and not by exact colour, because lighting changes the brightness of a
    // face while its hue stays close to that of its type.
    int typed[3] = {0, 0, 0};
    for (int y = 0; y < loaded.height(); ++y) {
        for (int x = 0; x < loaded.width(); ++x) {
            const QRgb pixel = loaded.pixel(x, y);
            typed[0] += isHue(pixel, hueOf(kWallColour));
            typed[1] += isHue(pixel, hueOf(kSlabColour));
            typed[2] += isHue(pixel, hueOf(kDoorColour));
        }
    }
    for (const int count : typed)
        EXPECT_GT(count, 100);

    // The upper back wall seen at its box's centre: picked there, and drawn in its hue.
    for (const Element *e : {&element(kUpper, kWallType), &element(kUpper, kDoorType)}) {
        // Moves the point from the middle of the box to its face towards smaller y. Both centres
        // lie at y 5900, so the point is at 5790: 10 in front of the wall's face at 5800 and 10
        // behind the door's at 5780. Either way it projects onto the visible face.
        const QPoint at = screenPoint(e->centre() + vmk::CVec3(0, -110, 0));
        EXPECT_EQ(pickedAt(at), e->id);
        EXPECT_TRUE(
            isHue(loaded.pixel(at), hueOf(e->type == kWallType ? kWallColour : kDoorColour)))
            << QColor(loaded.pixel(at)).name().toStdString();
    }

    // A screenshot wider than the view is cut to it, and written; an overlay left out of it is
    // shown again afterwards, one hidden before stays hidden.
    vmk::CRefPtr<vmk::COverlayElement> shown(new vmk::COverlayElement);
    vmk::CRefPtr<vmk::COverlayElement> hidden(new vmk::COverlayElement);
    hidden->SetVisible(vmk::COverlayElement::kWholeElement, false);
    m_view->addOverlay(shown.get());
    m_view->addOverlay(hidden.get());
    const QString shot = QDir(dataFolderPath()).filePath(QStringLiteral("shot.png"));
    // The width asked for, 5000, is beyond any view in a window 1280 wide and so has to be cut,
    // while the height of 100 fits and has to be kept.
    m_view->saveScreenshot(5000, 100, shot);
    EXPECT_EQ(QImage(shot).size(), QSize(m_view->width(), 100));
    EXPECT_TRUE(shown->GetVisible(vmk::COverlayElement::kWholeElement));
    EXPECT_FALSE(hidden->GetVisible(vmk::COverlayElement::kWholeElement));

    // The whole window, as a user sees it.
    QCoreApplication::processEvents();
    // Grabs from the screen and not from the viewer, so tool bars and panels are in the picture
    // too. It is only for looking at; nothing is compared with it.
    m_window->screen()
        ->grabWindow(m_window->winId())
        .save(picturePath(QStringLiteral("project-window")));
}

TEST_F(ViewerWindowTest, RecolouringSelectingAndHidingChangeOnlyTheirElements)
{
    loadBothFloors();
    const QImage loaded = frame();
    // Walls turned magenta change only pixels that showed walls.
    for (const quint64 id : idsOf(kWallType))
        m_module->project()
            ->table(QStringLiteral("EDO"))
            .recordByUniqueId(id)
            .setAsInteger(QStringLiteral("SolidColor"), int(0xffff00ffu));
    // Writing SolidColor changes only the table; this command, with the ids of the changed
    // elements, makes the view take the new colours over.
    m_module->send(272, idsOf(kWallType));
    const QImage magenta = frame();
    magenta.save(picturePath(QStringLiteral("view-type-magenta")));
    int changedElsewhere = 0, turnedMagenta = 0;
    for (int y = 0; y < loaded.height(); ++y) {
        for (int x = 0; x < loaded.width(); ++x) {
            // Whether a pixel is wall is decided by the picture before the change. Blended pixels
            // along wall edges need not have the wall's hue and yet change with it, so a small
            // share is allowed: in a view of 1000 by 700, fewer than 700000 / 500 = 1400 pixels.
            const bool wall = isHue(loaded.pixel(x, y), hueOf(kWallColour));
            if (!wall && loaded.pixel(x, y) != magenta.pixel(x, y))
                ++changedElsewhere;
            turnedMagenta += wall && isHue(magenta.pixel(x, y), 300);
        }
    }
    EXPECT_GT(turnedMagenta, 100);
    EXPECT_LT(changedElsewhere, loaded.width() * loaded.height() / 500); // wall edges only

    // A selected door is drawn in the selection blue and announced; clearing restores all.
    const Element &door = element(kUpper, kDoorType);
    const QPoint doorAt = screenPoint(door.centre() + vmk::CVec3(0, -110, 0));
    // The listener also hears commands sent earlier, so its list is emptied just before the
    // selection to leave only what 290 causes.
    m_module->listener().heard.clear();
    m_module->send(290, {door.id});
    const QImage selected = frame();
    selected.save(picturePath(QStringLiteral("view-selected")));
    EXPECT_TRUE(isHue(selected.pixel(doorAt), 240))
        << QColor(selected.pixel(doorAt)).name().toStdString();
    std::vector<quint64> announced[2];
    for (const HeardCommand &command : m_module->listener().heard) {
        // Sorts the two announcements into slots 0 and 1; the test on the id keeps the index in
        // range. If a command came twice, the last one's parameters would count.
        if (command.commandId == 1024 || command.commandId == 1025)
            announced[command.commandId - 1024] = command.params;
    }
    EXPECT_EQ(announced[0], std::vector<quint64>{door.id});
    EXPECT_EQ(announced[1], std::vector<quint64>{door.id});
    m_module->send(292, {});
    // Compared with the magenta picture and not the first one, because clearing the selection must
    // leave the recolouring in place.
    EXPECT_EQ(frame(), magenta);

    // Without slabs, what lay behind the upper slab shows.
    const Element &slab = element(kUpper, kSlabType);
    // The upper slab's centre is (4000, 3000, 2900), so this is (2500, 1500, 3000): on its top
    // face and well away from the middle wall, which starts at y 3000. The next assertion makes
    // sure the slab is really seen there before it is hidden.
    const QPoint slabAt = screenPoint(slab.centre() + vmk::CVec3(-1500, -1500, 100));
    ASSERT_TRUE(isHue(magenta.pixel(slabAt), hueOf(kSlabColour)));
    QHash<quint64, QVector<quint64>> slabs{{kLower, {quint64(kSlabType)}},
                                           {kUpper, {quint64(kSlabType)}}};
    m_module->send(283, {busPointer(&slabs)});
    m_module->send(267, {});
    const QImage withoutSlabs = frame();
    EXPECT_FALSE(isHue(withoutSlabs.pixel(slabAt), hueOf(kSlabColour)));
    EXPECT_EQ(withoutSlabs.pixel(doorAt), magenta.pixel(doorAt));
}

// Every look change followed by its undo gives back the picture drawn before, pixel for pixel,
// one at a time and all stacked: the frames between update the draw list and the kept picture
// in place, and must leave nothing behind.
TEST_F(ViewerWindowTest, LookChangesUndoneGiveBackThePictureBefore)
{
    loadBothFloors();
    const QImage before = frame();
    const std::vector<quint64> walls = idsOf(kWallType);
    const TVQTable edos = m_module->project()->table(QStringLiteral("EDO"));
    // The stored colours are read before anything changes, so that the undo writes back exactly
    // what was in the table.
    std::vector<int> wallColours;
    for (const quint64 id : walls)
        wallColours.push_back(edos.recordByUniqueId(id).asInteger(QStringLiteral("SolidColor")));
    auto colourWalls = [&](bool magenta) {
        for (std::size_t i = 0; i < walls.size(); ++i)
            edos.recordByUniqueId(walls[i]).setAsInteger(
                QStringLiteral("SolidColor"), magenta ? int(0xffff00ffu) : wallColours[i]);
        m_module->send(272, walls);
    };
    // Hiding names only the walls, while showing them again sends 281 the full set of types for
    // both floors, the same map that loadBothFloors uses.
    QHash<quint64, QVector<quint64>> wallTypes{{kLower, {quint64(kWallType)}},
                                               {kUpper, {quint64(kWallType)}}};
    QHash<quint64, QVector<quint64>> allTypes;
    for (const quint64 floor : {kLower, kUpper})
        allTypes.insert(floor, {quint64(kWallType), quint64(kSlabType), quint64(kDoorType)});
    const quint64 door = element(kUpper, kDoorType).id;
    struct LookChange
    {
        const char *name;
        std::function<void()> apply, undo;
    };
    // Each entry pairs a change with the commands that take it back. The functions hold the locals
    // above by reference, so the array must not outlive this test. Command 295 takes the opacity
    // first: with no ids after it the whole model changes, and 255 makes it solid again.
    const LookChange changes[] = {
        {"walls hidden",
         [&] {
             m_module->send(283, {busPointer(&wallTypes)});
             m_module->send(267, {});
         },
         [&] {
             m_module->send(281, {busPointer(&allTypes)});
             m_module->send(267, {});
         }},
        {"walls recoloured", [&] { colourWalls(true); }, [&] { colourWalls(false); }},
        {"all see-through", [&] { m_module->send(295, {77}); },
         [&] { m_module->send(295, {255}); }},
        {"a door selected", [&] { m_module->send(290, {door}); }, [&] { m_module->send(292, {}); }},
    };
    for (const LookChange &change : changes) {
        change.apply();
        // Shows that the change reached the picture at all. Without this check a command that did
        // nothing would pass the comparison after its undo.
        EXPECT_NE(frame(), before) << change.name;
        change.undo();
        EXPECT_EQ(frame(), before) << change.name;
    }
    for (const LookChange &change : changes) {
        change.apply();
        // The picture is thrown away, but grabbing it makes the view draw after each step. Without
        // it all four changes would be taken up in a single drawing, and the step-by-step updates
        // under test would not happen.
        frame();
    }
    const QImage stacked = frame();
    stacked.save(picturePath(QStringLiteral("view-changes-stacked")));
    // The changes are undone last one first, so the selection is cleared first and the walls come
    // back last. Only the final picture is compared.
    for (auto change = std::rbegin(changes); change != std::rend(changes); ++change) {
        change->undo();
        frame();
    }
    const QImage undone = frame();
    undone.save(picturePath(QStringLiteral("view-changes-undone")));
    EXPECT_EQ(undone, before);
}

TEST_F(ViewerWindowTest, SeeThroughWallsAndACameraTextRoundTrip)
{
    loadBothFloors();
    const QImage loaded = frame();
    const Element &wall = element(kUpper, kWallType);
    const Element &door = element(kUpper, kDoorType);
    // This is (2000, 5790, 4900) on the upper back wall: 100 beside the door, which ends at x
    // 1900, so the pixel shows bare wall and has to change once the wall is see-through.
    const QPoint wallAt = screenPoint(wall.centre() + vmk::CVec3(-2000, -110, 500));
    const QPoint doorAt = screenPoint(door.centre() + vmk::CVec3(0, -110, 0));
    std::vector<quint64> walls = idsOf(kWallType);
    // Command 295 reads its first value as the opacity and the rest as element ids, so the level
    // has to stand in front of the walls.
    walls.insert(walls.begin(), 77);
    m_module->send(295, walls);
    const QImage seeThrough = frame();
    seeThrough.save(picturePath(QStringLiteral("view-transparent")));
    EXPECT_NE(seeThrough.pixel(wallAt), loaded.pixel(wallAt));
    EXPECT_EQ(seeThrough.pixel(doorAt), loaded.pixel(doorAt));

    DLXCameraParameter camera;
    // The view fills the object behind the pointer with its present camera. That goes to text and
    // back, and 336 later hands the parsed copy to the view.
    m_module->send(337, {busPointer(&camera)});
    const QString text = camera.toText();
    m_module->send(323, {5});
    // Makes sure that 323 really moved the view; otherwise the comparison after restoring would
    // prove nothing.
    EXPECT_GT(pixelsThatDiffer(frame(), seeThrough), 1000);
    DLXCameraParameter restored = DLXCameraParameter::fromText(text);
    m_module->send(336, {busPointer(&restored)});
    // The text keeps six decimals: an edge of a see-through wall may land on a neighbouring
    // pixel, nothing more.
    EXPECT_LE(pixelsThatDiffer(frame(), seeThrough), 8);
}

TEST_F(ViewerWindowTest, AxisGridsSnapPickAndShowThroughTheSlab)
{
    // Lower axes blue, upper magenta: apart from the element colours.
    DLXDisplayStyleManager::instance()->setLowerColor(QColor(0, 0, 255));
    DLXDisplayStyleManager::instance()->setUpperColor(QColor(255, 0, 255));
    loadFloors({kLower});
    m_module->send(323, {0});
    m_module->send(348, {});
    const QImage without = frame();
    showAxes({kLower});
    const QImage top = frame();
    top.save(picturePath(QStringLiteral("view-axes-top")));
    // With no blue at all before the axes are shown, every blue pixel counted afterwards comes
    // from them.
    EXPECT_EQ(pixelsOfHue(without, 240), 0);
    EXPECT_GT(pixelsOfHue(top, 240), 200);
    // Axis 2 stands at x 2500, and y 1500 is midway between A at 0 and B at 3000, so only this one
    // line can colour the pixel. The pixel to the right is tried as well because screenPoint drops
    // the fraction.
    const QPoint onAxis2 = screenPoint({2500, 1500, 0});
    EXPECT_TRUE(isHue(top.pixel(onAxis2), 240) || isHue(top.pixel(onAxis2 + QPoint(1, 0)), 240));
    // Every label of the grid lies inside the view.
    const auto *grid = dynamic_cast<AxisGridNode *>(axisNode(kLineGrid));
    ASSERT_NE(grid, nullptr);
    QStringList names;
    for (int i = 0; i < grid->NumChildren(); ++i) {
        if (const auto *label = dynamic_cast<const vmk::CAxisLabel *>(grid->GetChild(i))) {
            names << QString::fromStdWString(label->Text());
            EXPECT_TRUE(m_view->rect().contains(screenPoint(label->WorldPoint())));
        }
    }
    // The names are sorted so that the order of the child nodes does not matter. The grid text
    // lists 1 to 4 and A to C twice each, which gives 2 * (4 + 3) = 14 labels.
    names.sort();
    EXPECT_EQ(names,
              (QStringList{"1", "1", "2", "2", "3", "3", "4", "4", "A", "A", "B", "B", "C", "C"}));
    ASSERT_NE(axisNode(kAuxAxis), nullptr);
    EXPECT_TRUE(axisNode(kAuxAxis)->IsVisible());
    // The axis through a point shows its angle to X.
    const AxisNode *angled = axisNode(kAngleAxis);
    ASSERT_NE(angled, nullptr);
    EXPECT_EQ(angled->kind(), 1);
    QStringList angleTexts;
    for (int i = 0; i < angled->NumChildren(); ++i) {
        const auto *text = dynamic_cast<const vmk::CVectorText2D *>(angled->GetChild(i));
        // Axis labels are left out here, so the names of the axis do not mix with the angle text
        // the test is after.
        if (text && !dynamic_cast<const vmk::CAxisLabel *>(text))
            angleTexts << QString::fromStdWString(text->Text());
    }
    EXPECT_EQ(angleTexts, QStringList{"30"});

    // A point near the crossing of 2 and B snaps onto it.
    const QPoint crossing = screenPoint({2500, 3000, 0});
    vmk::CVec3f point(2520, 2980, 0);
    // The point is 20 off in both directions and is changed in place to where axis 2 (x 2500) and
    // axis B (y 3000) meet. The result 5 is what a crossing gives, and 0 below means that nothing
    // was near and the point was left alone.
    EXPECT_EQ(m_view->snapPoint(crossing.x(), crossing.y(), point, nullptr, nullptr), 5);
    EXPECT_EQ(point, vmk::CVec3f(2500, 3000, 0));
    // Away from every axis and element, nothing moves.
    vmk::CVec3f outside(-5000, -5000, 0);
    EXPECT_EQ(m_view->snapPoint(2, 2, outside, nullptr, nullptr), 0);
    EXPECT_EQ(outside, vmk::CVec3f(-5000, -5000, 0));

    // Picks: a wall answers itself, a rectangle over the floor every element of it.
    const QPoint middleWall = screenPoint(element(kLower, kWallType, 2).centre());
    // Seen from above, the middle wall at 2800 hides the top of the door standing in it, which is
    // only 2100 high, so the pick at its centre gives the wall.
    EXPECT_EQ(m_view->pickObjectId(middleWall.x(), middleWall.y(), true),
              element(kLower, kWallType, 2).id);
    std::set<quint64> inside;
    EXPECT_FALSE(
        m_view->pickObjectsInRect(0, 0, m_view->width() - 1, m_view->height() - 1, inside));
    // Walks all twelve boxes, so it also proves that the six of the upper floor, which is not
    // loaded at this point, are absent from the result.
    for (const Element &e : m_elements)
        EXPECT_EQ(inside.count(e.id) != 0, e.floor == kLower) << e.id;
    std::set<quint64> touched;
    const QPoint wallAt = screenPoint(element(kLower, kWallType, 2).centre());
    // Drawn from lower right to upper left and only 6 pixels across, so it cannot enclose the
    // wall. The wall has to be found just by being touched, unlike in the rectangle above, which
    // runs the other way.
    m_view->pickObjectsInRect(wallAt.x() + 3, wallAt.y() + 3, wallAt.x() - 3, wallAt.y() - 3,
                              touched);
    EXPECT_EQ(touched.count(element(kLower, kWallType, 2).id), 1u);

    showAxes({});
    EXPECT_EQ(pixelsOfHue(frame(), 240), 0);

    // The upper floor's slab hides the lower axes; the dashed x-ray copy shows through.
    loadFloors({kLower, kUpper});
    // Loading the second floor is followed by the view from above again, so that the upper slab
    // lies between the camera and the lower axes.
    m_module->send(323, {0});
    showAxes({kLower});
    const QImage xray = frame();
    xray.save(picturePath(QStringLiteral("view-axes-xray")));
    ASSERT_TRUE(axisNode(kLineGrid)->xRay());
    EXPECT_GT(pixelsOfHue(xray, 240), 100);

    showAxes({kUpper});
    const QImage arc = frame();
    arc.save(picturePath(QStringLiteral("view-arc-grid")));
    EXPECT_GT(pixelsOfHue(arc, 240), 200); // below the camera: the lower colour
    EXPECT_EQ(axisNode(kArcGrid)->kind(), 2);
}

// Pure red: the red-lines' colour, apart from the walls' duller red.
bool isRedlineRed(QRgb pixel)
{
    // The wall colour fails this even at full brightness: its red is 200 and its green and blue
    // are 50.
    return qRed(pixel) > 230 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

TEST_F(ViewerWindowTest, RedlinesOfAViewpointAreDrawnOverTheModel)
{
    loadFloors({kLower});
    m_module->send(323, {0});
    const QImage without = frame();
    // Rows as a reopened project holds them: built into nodes when their viewpoint is shown.
    constexpr quint64 kViewpointId = 700;
    DLXProject &project = *m_module->project();
    // Three tables are filled by hand: the viewpoint, one SimpleEdo row for each shape, and a
    // ViewpointRedlines row joining the two ids. Command 321 finds the shapes through those links,
    // so all rows must be in place before it is sent.
    TVQRecord viewpoint = project.table(QStringLiteral("ViewPoint")).newRecord();
    viewpoint.setAsUInt64(QStringLiteral("ViewPointID"), kViewpointId);
    project.table(QStringLiteral("ViewPoint")).appendRecord(viewpoint);
    const auto shape = [](const char *kind, std::initializer_list<vmk::CVec3f> points,
                          QStringList extra) {
        // A shape is one list: its kind, then its points, then any extra text. All points have z
        // 50, which lifts them above the slab's top at 0.
        QStringList items{QLatin1String(kind)};
        for (const vmk::CVec3f &point : points)
            items << formatPointText(point);
        return joinPointList(items + extra);
    };
    const QString shapes[] = {
        shape("0", {{500, 500, 50}, {1500, 2500, 50}, {3000, 1000, 50}}, {}),
        shape("3", {{4500, 600, 50}, {7000, 600, 50}, {7000, 2400, 50}, {4500, 2400, 50}}, {}),
        shape("2", {{3500, 1200, 50}, {4200, 2200, 50}}, {}),
        shape("1", {{800, 4200, 50}}, {QStringLiteral("Check the door")}),
        shape("4", {{5000, 4000, 50}, {6000, 4500, 50}}, {}),
    };
    quint64 id = 9001;
    for (const QString &text : shapes) {
        const TVQTable redlines = project.table(QStringLiteral("SimpleEdo"));
        TVQRecord redline = redlines.newRecord();
        redline.setAsUInt64(QStringLiteral("SimpleEdoID"), id);
        redline.setAsString(QStringLiteral("Shape"), text);
        redlines.appendRecord(redline);
        const TVQTable links = project.table(QStringLiteral("ViewpointRedlines"));
        TVQRecord link = links.newRecord();
        link.setAsUInt64(QStringLiteral("ViewPointID"), kViewpointId);
        // The id moves on only here, at its second use, so the link and the SimpleEdo row appended
        // above carry the same number.
        link.setAsUInt64(QStringLiteral("SimpleEdoID"), id++);
        links.appendRecord(link);
    }
    m_module->send(321, {kViewpointId});
    const QImage drawn = frame();
    drawn.save(picturePath(QStringLiteral("view-redline")));
    const auto redPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += isRedlineRed(image.pixel(x, y));
        }
        return count;
    };
    EXPECT_EQ(redPixels(without), 0);
    EXPECT_GT(redPixels(drawn), 300);
    // On the polyline's first leg and on the rectangle's lower edge, over the green slab.
    for (const vmk::CVec3 &onLine : {vmk::CVec3(1000, 1500, 50), vmk::CVec3(5750, 600, 50)}) {
        const QPoint at = screenPoint(onLine);
        bool red = false;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx)
                red = red || isRedlineRed(drawn.pixel(at + QPoint(dx, dy)));
        }
        EXPECT_TRUE(red) << onLine.x << "," << onLine.y;
    }
}

TEST_F(ViewerWindowTest, AxisToolBarAndItsFilterDialog)
{
    loadFloors({kLower, kUpper});
    DLXAxisToolBar toolBar(m_window.get(), m_view->dispatcher());
    int dialogsOpened = 0;
    // Stands in for running the dialog, which would wait for a person. It only prepares and
    // counts, and the test later shows the same dialog and works it by hand.
    toolBar.openFilterDialog = [&](ShowAxisFilterDlg &dialog) {
        ++dialogsOpened;
        dialog.prepare();
        return 0;
    };
    toolBar.setProject(m_module->project());
    EXPECT_EQ(toolBar.floorIds(), (std::set<quint64>{kLower, kUpper}));
    EXPECT_FALSE(toolBar.modeButton()->isEnabled());

    toolBar.switchAction()->trigger();
    EXPECT_TRUE(toolBar.modeButton()->isEnabled());
    EXPECT_TRUE(axisNode(kLineGrid)->IsVisible()); // the lowest floor with axes
    EXPECT_FALSE(axisNode(kArcGrid)->IsVisible());
    // The menu keeps the mode the user chose, not the one 349 puts the manager in.
    EXPECT_TRUE(toolBar.modeGroup()->actions().at(2)->isChecked());

    toolBar.modeGroup()->actions().at(3)->trigger(); // all
    EXPECT_TRUE(axisNode(kArcGrid)->IsVisible());
    EXPECT_TRUE(toolBar.modeGroup()->actions().at(3)->isChecked());
    EXPECT_EQ(toolBar.modeGroup()->actions().at(3)->font().weight(), QFont::Bold);
    EXPECT_EQ(toolBar.modeGroup()->actions().at(2)->font().weight(), QFont::Normal);

    toolBar.modeGroup()->actions().at(4)->trigger(); // fixed
    EXPECT_EQ(dialogsOpened, 1);
    ShowAxisFilterDlg &dialog = *toolBar.filterDialog();
    EXPECT_EQ(dialog.floorsTree()->checkedFloorIds(), (std::vector<quint64>{kLower, kUpper}));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Unchecking the lower floor and confirming shows the upper floor's grid only.
    QTreeWidgetItem *building = dialog.floorsTree()->topLevelItem(0);
    ASSERT_NE(building, nullptr);
    ASSERT_EQ(building->childCount(), 2);
    EXPECT_EQ(building->text(0), QStringLiteral("Tower A"));
    EXPECT_EQ(building->child(0)->text(0), QStringLiteral("1F"));
    // What a click on the row's box does: Qt toggles it, the tree passes the state on.
    building->child(0)->setCheckState(0, Qt::Unchecked);
    // Setting the check state from code does not make Qt emit itemClicked, so the signal is sent
    // by hand. The tree then updates the building row, which is half checked with one of its two
    // floors left.
    emit dialog.floorsTree()->itemClicked(building->child(0), 0);
    EXPECT_EQ(building->checkState(0), Qt::PartiallyChecked);
    dialog.grab().save(picturePath(QStringLiteral("axis-filter-dialog")));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_FALSE(axisNode(kLineGrid)->IsVisible());
    EXPECT_TRUE(axisNode(kArcGrid)->IsVisible());

    toolBar.show();
    QMenu *menu = toolBar.modeButton()->menu();
    // Unlike exec, popup returns at once, so the test can go on and grab the open menu.
    menu->popup(toolBar.mapToGlobal(QPoint(0, toolBar.height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    menu->grab().save(picturePath(QStringLiteral("axis-toolbar-menu")));
    // Each mode has its picture, drawn at the menu style's larger size.
    for (QAction *mode : toolBar.modeGroup()->actions())
        EXPECT_FALSE(mode->icon().pixmap(24).isNull()) << mode->text().toStdString();
    EXPECT_EQ(menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu), 24);
    menu->close();

    toolBar.switchAction()->trigger(); // off
    EXPECT_FALSE(axisNode(kArcGrid)->IsVisible());
    EXPECT_FALSE(toolBar.modeButton()->isEnabled());
}

// An unlit box of one colour between two corners.
vmk::CRefPtr<vmk::CVisualNode> boxNode(const vmk::CVec3f &low, const vmk::CVec3f &high,
                                       const vmk::CColor &color)
{
    std::vector<vmk::CVec3f> corners;
    // The bits of i choose the corner: bit 0 for x, bit 1 for y and bit 2 for z. Corner 5, binary
    // 101, is high x, low y, high z. The index list below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y,
                             (i & 4) ? high.z : low.z);
    vmk::CRefPtr<vmk::CPrimitiveRenderable> mesh(new vmk::CPrimitiveRenderable);
    mesh->SetVertexArray(corners);
    // Two triangles for each face, in the order low z, high z, low y, high y, low x, high x. All
    // run counter-clockwise seen from outside, which holds only while low is below high on every
    // axis.
    mesh->SetIndexArray({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                         2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    mesh->SetPrimitiveType(vmk::ePrimitiveTriangles);
    vmk::CRefPtr<vmk::CVisualNode> node(new vmk::CVisualNode);
    node->AddRenderable(mesh.get());
    vmk::CStateSet *state = node->GetOrCreateNodeStateSet();
    // Without lighting each face keeps its plain colour, so the pixels can be told apart by hue
    // from any side.
    state->SetLightingEnabled(false);
    state->SetMaterial(color);
    return node;
}

// Where the green and the blue pixels of a picture lie.
struct HueSpread
{
    int pixels = 0;
    double rows = 0; // summed
    // Rows count downwards, so a smaller mean lies higher in the picture. With no pixels this
    // divides by zero and gives no usable number; callers check the count first.
    double meanRow() const { return rows / pixels; }
};

void spreadOf(const QImage &picture, HueSpread *green, HueSpread *blue)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The two hues are too far apart for a pixel to match both. The red block and the
            // background count as neither, and the results are added to what the two structures
            // already hold.
            HueSpread *seen = isHue(picture.pixel(x, y), 120)   ? green
                              : isHue(picture.pixel(x, y), 240) ? blue
                                                                : nullptr;
            if (seen)
                ++seen->pixels, seen->rows += y;
        }
    }
}

// The project's thumbnail shows the model as the user left the view, the right way up, and
// leaves the view's camera as it was. The model: a block with a green slab on its top and a
// blue one under it.
TEST(ProjectThumbnail, ShowsTheViewTheUserLeftTheRightWayUp)
{
    DLXModelViewerUI view(nullptr, nullptr);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const vmk::CRefPtr<vmk::CVisualNode> nodes[] = {
        boxNode({-10, -10, -10}, {10, 10, 10}, vmk::CColor(200, 0, 0)),
        boxNode({-10, -10, 10}, {10, 10, 12}, vmk::CColor(0, 200, 0)),
        boxNode({-10, -10, -12}, {10, 10, -10}, vmk::CColor(0, 0, 200)),
    };
    for (const auto &node : nodes)
        view.scene()->GetRootNode()->AddChild(node.get());
    vmk::CCamera *camera = view.viewer()->ActiveCamera();
    struct Case
    {
        const char *name;
        vmk::CVec3 position, up;
    } cases[] = {
        {"from the front, a little above", {0, -80, 20}, {0, 0, 1}},
        {"from below", {5, -5, -80}, {0, 1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        camera->SetPosition(c.position);
        camera->SetDirection(-c.position);
        camera->SetUpDirection(c.up);
        // The camera looks from its position at the origin, and the focus distance puts its focus
        // there too: for (0, -80, 20) that is about 82.5, well inside the clip range of 1 to 500.
        // The view from below takes y as up, since z lies almost along its line of sight.
        camera->SetFocusDistance(c.position.Length());
        camera->SetClipRange(1, 500);
        QCoreApplication::processEvents();
        // Read back from the camera after the events have run, so the later comparison is with
        // what it really held and not with the values set above.
        const vmk::CVec3 position = camera->Position(), direction = camera->Direction();
        const QString file = picturePath(QStringLiteral("project-thumbnail"));
        // Both cases, and earlier runs, write to the same name. Removing the file keeps an old
        // thumbnail from being read as the result when nothing is written.
        QFile::remove(file);
        view.saveThumbnail(file);
        const QImage thumbnail(file);
        ASSERT_EQ(thumbnail.size(), QSize(300, 190));
        EXPECT_TRUE(camera->Position() == position && camera->Direction() == direction)
            << "the view's camera is not touched";
        HueSpread green, blue, greenSeen, blueSeen;
        spreadOf(thumbnail, &green, &blue);
        // The view's own picture is the reference. At 400 by 300 its proportions differ from the
        // thumbnail's 300 by 190, so the two are compared by which colour prevails and which lies
        // higher, not pixel by pixel.
        spreadOf(view.viewer()->grabFramebuffer(), &greenSeen, &blueSeen);
        // Without either colour in the view, the comparison below would be false on both sides and
        // pass without testing anything.
        ASSERT_GT(greenSeen.pixels + blueSeen.pixels, 0);
        EXPECT_EQ(green.pixels > blue.pixels, greenSeen.pixels > blueSeen.pixels)
            << "the thumbnail shows the face the view shows";
        if (green.pixels > 0 && blue.pixels > 0 && greenSeen.pixels > 0 && blueSeen.pixels > 0) {
            EXPECT_EQ(green.meanRow() < blue.meanRow(), greenSeen.meanRow() < blueSeen.meanRow())
                << "what is at the top of the view is at the top of the thumbnail";
        }
    }
}

// A thumbnail that cannot be written (its folder is a file) leaves no file and a warning that
// names it; the caller goes on as after any thumbnail.
TEST(ProjectThumbnail, AFailedWriteLeavesNoFileAndAWarning)
{
    DLXModelViewerUI view(nullptr, nullptr);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path goes through an ordinary file as if it were a folder, so the write fails whatever
    // rights the user running the test has.
    const QString file = dir.filePath(QStringLiteral("blocker/project.png"));
    QStringList warnings;
    {
        const WarningLog log;
        view.saveThumbnail(file);
        // The messages are read while the log still exists, and copied out so that they can be
        // checked after it is gone.
        warnings = WarningLog::messages();
    }
    EXPECT_FALSE(QFileInfo::exists(file));
    // Stops the test here if there is no warning, because front on an empty list is not allowed.
    ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("blocker")));
}

// The material library decides its shader effects by the OpenGL version of the context
// current at its first effect request, not by an assumed one.
TEST(MaterialLibraryOnOpenGL, ReadsTheVersionOfTheCurrentContext)
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    ASSERT_TRUE(context.create());
    ASSERT_TRUE(context.makeCurrent(&surface));
    DLXMaterialManager *materials = DLXMaterialManager::instance();
    // The manager is one object for the whole program, so its version is kept here and put back at
    // the end for the tests that follow.
    const QByteArray before = materials->openGLVersion();
    materials->setOpenGLVersion(QByteArray());
    // The effect itself is not needed. Asking for one, with the version emptied above, is what
    // makes the manager read it from the current context.
    materials->texturedEffect(0xFEED);
    EXPECT_EQ(materials->openGLVersion(), QByteArray(reinterpret_cast<const char *>(
                                              context.functions()->glGetString(GL_VERSION))));
    // The effects are released while their context is still current, as OpenGL objects can only be
    // freed then.
    materials->releaseEffects();
    materials->setOpenGLVersion(before);
    context.doneCurrent();
}

} // namespace
} // namespace viewertest
