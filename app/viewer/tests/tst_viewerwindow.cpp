// The program's main window with a project made in code, its model drawn by Mesa: what the
// viewer's bus commands change in the picture, and pictures of it for a person to look at.
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXCameraParameter.h"
#include "DLXCustomUIEvent.h"
#include "DLXMainWindow.h"
#include "DLXModelDataManager.h"
#include "DLXModelNodeFilter.h"
#include "DLXModelViewerUI.h"
#include "DLXModuleRegistry.h"
#include "DLXProject.h"
#include "DLXProjectWindow.h"
#include "DLXViewerRegistration.h"
#include "DataTestEnvironment.h"
#include "IDLXDataProxy.h"
#include "ViewerTestModule.h"
#include "ViewerTestProject.h"

#include <CScene.h>
#include <CViewer.h>

#include <QCoreApplication>
#include <QDir>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace viewertest {
namespace {

constexpr quint64 kProjectId = 6060;
constexpr quint64 kBuilding = 1, kLower = 10, kUpper = 11;
constexpr int kWallType = 101, kSlabType = 102, kDoorType = 103;
constexpr QRgb kWallColour = 0xc83232, kSlabColour = 0x32c832, kDoorColour = 0xe0a020;
constexpr double kStorey = 3000;

// Where tests leave pictures for a person to look at: <build>/pictures.
QString picturePath(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    dir.mkpath(QStringLiteral("."));
    return dir.absoluteFilePath(name + QStringLiteral(".png"));
}

struct Element
{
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
    std::vector<Element> elements;
    quint64 id = 100;
    for (const quint64 floor : {kLower, kUpper}) {
        const double z = floor == kLower ? 0 : kStorey;
        const auto add = [&](int type, vmk::CVec3 min, vmk::CVec3 max) {
            elements.push_back(
                {id++, floor, type, min + vmk::CVec3(0, 0, z), max + vmk::CVec3(0, 0, z)});
        };
        add(kSlabType, {0, 0, -200}, {8000, 6000, 0});
        add(kWallType, {0, 5800, 0}, {8000, 6000, 2800});
        add(kWallType, {7800, 0, 0}, {8000, 5800, 2800});
        add(kWallType, {2000, 3000, 0}, {6000, 3200, 2800});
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
        const qint64 body = project.addBody(boxBlob(e.min, e.max));
        project.addEdo(e.id, e.floor, e.type, {{body, datatest::translation(0, 0, 0)}});
    }
    project.writeChunk();
    const QString path = QDir(dataFolderPath()).filePath(QStringLiteral("viewer.ZPJ"));
    EXPECT_TRUE(project.project()->save(path));
    return path;
}

int hueOf(QRgb pixel)
{
    return QColor(pixel).hsvHue();
}

bool isHue(QRgb pixel, int hue)
{
    const QColor colour(pixel);
    const int distance = std::abs(colour.hsvHue() - hue);
    return colour.hsvSaturation() > 80 && std::min(distance, 360 - distance) <= 20;
}

class ViewerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        QDir().mkpath(QFileInfo(historyDatabasePath()).path());
        registerViewerUIFactories();
        moduleRegistry().clear();
        registerModuleFactory(QStringLiteral("ModelBrowser"), new ViewerTestModuleFactory,
                              QString());
        m_context.openSystemDatabase();
        m_elements = layout();
        const QString file = writeProjectFile(m_elements);
        m_window = std::make_unique<DLXMainWindow>();
        m_window->resize(1280, 800);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->openProject(file);
        m_module =
            dynamic_cast<ViewerTestModule *>(m_window->projectWindow()->pages()->currentWidget());
        ASSERT_NE(m_module, nullptr);
        m_view = m_module->view();
        ASSERT_NE(m_view, nullptr);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        m_window.reset();
        moduleRegistry().clear();
    }

    void loadBothFloors()
    {
        QHash<quint64, QVector<quint64>> floors;
        for (const quint64 floor : {kLower, kUpper})
            floors.insert(floor, {quint64(kWallType), quint64(kSlabType), quint64(kDoorType)});
        m_module->send(281, {busPointer(&floors)});
        m_module->send(328, {});
    }
    QImage frame() const { return m_view->viewer()->GrabFrame(); }
    QPoint screenPoint(const vmk::CVec3 &point) const
    {
        double x = 0, y = 0, depth = 0;
        m_view->viewer()->ActiveViewport()->WorldToScreen(point, x, y, depth);
        return QPoint(int(x), int(y));
    }
    // The element of a type and floor at a place in the layout's order.
    const Element &element(quint64 floor, int type, int nth = 0) const
    {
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
        vmk::CVec3 hit;
        const vmk::CVisualNode *node = m_view->viewer()->PickObject(
            at.x(), at.y(), hit, DLXModelNodeFilter::elementNodeFilter());
        return node ? node->Tag().GetObjID() : 0;
    }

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
        const QPoint at = screenPoint(e->centre() + vmk::CVec3(0, -110, 0));
        EXPECT_EQ(pickedAt(at), e->id);
        EXPECT_TRUE(
            isHue(loaded.pixel(at), hueOf(e->type == kWallType ? kWallColour : kDoorColour)))
            << QColor(loaded.pixel(at)).name().toStdString();
    }

    // A screenshot wider than the view is cut to it, and written.
    const QString shot = QDir(dataFolderPath()).filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(m_view->saveScreenshot(5000, 100, shot));
    EXPECT_EQ(QImage(shot).size(), QSize(m_view->width(), 100));

    // The whole window, as a user sees it.
    QCoreApplication::processEvents();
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
    m_module->send(272, idsOf(kWallType));
    const QImage magenta = frame();
    magenta.save(picturePath(QStringLiteral("view-type-magenta")));
    int changedElsewhere = 0, turnedMagenta = 0;
    for (int y = 0; y < loaded.height(); ++y) {
        for (int x = 0; x < loaded.width(); ++x) {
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
    m_module->listener().heard.clear();
    m_module->send(290, {door.id});
    const QImage selected = frame();
    selected.save(picturePath(QStringLiteral("view-selected")));
    EXPECT_TRUE(isHue(selected.pixel(doorAt), 240))
        << QColor(selected.pixel(doorAt)).name().toStdString();
    std::vector<quint64> announced[2];
    for (const HeardCommand &command : m_module->listener().heard) {
        if (command.commandId == 1024 || command.commandId == 1025)
            announced[command.commandId - 1024] = command.params;
    }
    EXPECT_EQ(announced[0], std::vector<quint64>{door.id});
    EXPECT_EQ(announced[1], std::vector<quint64>{door.id});
    m_module->send(292, {});
    EXPECT_EQ(frame(), magenta);

    // Without slabs, what lay behind the upper slab shows.
    const Element &slab = element(kUpper, kSlabType);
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

TEST_F(ViewerWindowTest, SeeThroughWallsAndACameraTextRoundTrip)
{
    loadBothFloors();
    const QImage loaded = frame();
    const Element &wall = element(kUpper, kWallType);
    const Element &door = element(kUpper, kDoorType);
    const QPoint wallAt = screenPoint(wall.centre() + vmk::CVec3(-2000, -110, 500));
    const QPoint doorAt = screenPoint(door.centre() + vmk::CVec3(0, -110, 0));
    std::vector<quint64> walls = idsOf(kWallType);
    walls.insert(walls.begin(), 77);
    m_module->send(295, walls);
    const QImage seeThrough = frame();
    seeThrough.save(picturePath(QStringLiteral("view-transparent")));
    EXPECT_NE(seeThrough.pixel(wallAt), loaded.pixel(wallAt));
    EXPECT_EQ(seeThrough.pixel(doorAt), loaded.pixel(doorAt));

    DLXCameraParameter camera;
    m_module->send(337, {busPointer(&camera)});
    const QString text = camera.toText();
    m_module->send(323, {5});
    EXPECT_NE(frame(), seeThrough);
    DLXCameraParameter restored = DLXCameraParameter::fromText(text);
    m_module->send(336, {busPointer(&restored)});
    EXPECT_EQ(frame(), seeThrough);
}

} // namespace
} // namespace viewertest
