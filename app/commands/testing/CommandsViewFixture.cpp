/*
 * Gives command tests a real main window with a small project of boxes in it. SetUp writes the
 * project to disk, opens it and brings the view to a fixed state: top view, orthographic,
 * everything visible. Tests then start commands over the module's bus, feed the viewer Qt events
 * through the helpers, and read back selection, heard commands, picture or temporary nodes. Events
 * are sent, not posted, so their effect is there when a helper returns.
 */
#include "CommandsViewFixture.h"

#include "DLXAppPaths.h"
#include "DLXCustomUIEvent.h"
#include "DLXModelViewerUI.h"
#include "DLXModuleRegistry.h"
#include "DLXProject.h"
#include "DLXSelectionSet.h"
#include "DataTestEnvironment.h"
#include "ViewerTestModule.h"
#include "ViewerTestProject.h"

#include <CCommandManager.h>
#include <CGroupNode.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace commandstest {

namespace {

constexpr quint64 kProjectId = 5252, kBuilding = 1, kFloor = 10;
constexpr int kBoxType = 101, kChildType = 102;
constexpr double kPlateThickness = 10.0;
const double kPlateTilt = 30.0 * 3.141592653589793 / 180.0;

// Rows are the images of the x, y and z axes (row vectors times the matrix), then the move.
datatest::Matrix plateMatrix()
{
    const double c = std::cos(kPlateTilt), s = std::sin(kPlateTilt);
    // The tilt turns about the x axis: the y axis becomes (0, 0.866, 0.5), so the plate rises with
    // y, and the last row moves it to x = 14000.
    return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 14000, 0, 0, 1};
}

QString writeCommandsProject(const CommandsProjectOptions &options)
{
    viewertest::ViewerTestProject project(kProjectId);
    project.addBuilding(kBuilding);
    project.addFloor(kFloor, kBuilding);
    project.addElementType(kBoxType, 0xc83232, 0x000000);
    project.addElementType(kChildType, 0x3232c8, 0x000000);
    // The corners are already model coordinates, hence the zero translation.
    const auto box = [&](quint64 id, int type, vmk::CVec3 min, vmk::CVec3 max, quint64 parent) {
        const qint64 body = project.addBody(viewertest::boxBlob(min, max));
        project.addEdo(id, kFloor, type, {{body, datatest::translation(0, 0, 0)}}, parent);
    };
    box(kBoxA, kBoxType, {0, 0, 0}, {6000, 4000, 3000}, 0);
    box(kBoxB, kBoxType, {10000, 0, 0}, {12000, 4000, 3000}, 0);
    // This element has no body of its own; its shape comes from the three children added below.
    project.addEdo(kEdoC, kFloor, kChildType, {});
    // Both variants put the children at the same places, starting at x = 1000, 4000 and 7000. The
    // shared body gets there by its translations, the separate ones by their corners. Here 0 means
    // that no body is shared.
    const qint64 childBody =
        options.childrenShareOneBody
            ? project.addBody(viewertest::boxBlob({1000, 6000, 0}, {2000, 7000, 1000}))
            : 0;
    for (int i = 0; i < 3; ++i) {
        if (childBody != 0)
            project.addEdo(kChildrenOfC[i], kFloor, kChildType,
                           {{childBody, datatest::translation(3000.0 * i, 0, 0)}}, kEdoC);
        else
            box(kChildrenOfC[i], kChildType, {1000.0 + 3000 * i, 6000, 0},
                {2000.0 + 3000 * i, 7000, 1000}, kEdoC);
    }
    if (options.tiltedPlate) {
        const qint64 plate =
            project.addBody(viewertest::boxBlob({0, 0, -kPlateThickness}, {2000, 2000, 0}));
        project.addEdo(kPlateP, kFloor, kBoxType, {{plate, plateMatrix()}});
    }
    project.writeChunk();
    const QString path = QDir(dataFolderPath()).filePath(QStringLiteral("commands.ZPJ"));
    // A failed save marks the test as failed but does not stop it; the path is returned either
    // way.
    EXPECT_TRUE(project.project()->save(path));
    return path;
}

} // namespace

// Corners run counter-clockwise seen from above, starting at the origin corner. The plate's body
// reaches from -kPlateThickness to 0, so its top is at local z = 0 and the thickness plays no
// part. Corner 2 is about (16000, 1732, 1000).
vmk::CVec3 plateTopCorner(int corner)
{
    const double x = corner == 1 || corner == 2 ? 2000 : 0;
    const double y = corner >= 2 ? 2000 : 0;
    return {14000 + x, y * std::cos(kPlateTilt), y * std::sin(kPlateTilt)};
}

QString picturePath(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    // Creates the folder itself, so a test can save into it at once.
    dir.mkpath(QStringLiteral("."));
    return dir.absoluteFilePath(name + QStringLiteral(".png"));
}

void CommandsViewTest::SetUp()
{
    datatest::resetEnvironment();
    QDir().mkpath(QFileInfo(historyDatabasePath()).path());
    viewertest::registerAsModelBrowser();
    m_context.openSystemDatabase();
    const QString file = writeCommandsProject(m_project);
    m_window = std::make_unique<DLXMainWindow>();
    m_module = viewertest::openInWindow(*m_window, file, QSize(1280, 800));
    // Leaves SetUp at once on failure. GoogleTest still runs TearDown then, which is why that
    // checks m_view.
    ASSERT_NE(m_module, nullptr);
    m_view = m_module->view();
    QCoreApplication::processEvents();
    // Maps the floor to the element types on it. It is passed by address and so has to live
    // through the send.
    QHash<quint64, QVector<quint64>> floors;
    floors.insert(kFloor, {quint64(kBoxType), quint64(kChildType)});
    m_module->send(281, {busPointer(&floors)});
    m_module->send(323, {0}); // the top view
    m_module->send(329, {1}); // orthographic
    // Comes after direction and projection, since both change what fits in the view.
    m_module->send(328, {});  // everything in view
    // Without a window manager nothing activates the window: the commands need the focus.
    QApplication::setActiveWindow(m_window.get());
    m_view->setFocus();
    QCoreApplication::processEvents();
    // Attached after the opening steps, and followed by clearHeard, so a test starts with empty
    // records.
    m_view->selectionSet()->Attach(&m_selectionCodes);
    clearHeard();
}

void CommandsViewTest::TearDown()
{
    // Has to come before the window is destroyed, while the view's selection set still exists.
    if (m_view)
        m_view->selectionSet()->Detach(&m_selectionCodes);
    m_window.reset();
    moduleRegistry().clear();
}

void CommandsViewTest::start(const wchar_t *name)
{
    m_module->send(331, {busPointer(name)});
}

void CommandsViewTest::startWithManager(const wchar_t *name)
{
    m_module->send(341, {busPointer(name)});
}

// The pointer belongs to the command's info, so compare the text, not the address. With no active
// command the result is an empty string.
const wchar_t *CommandsViewTest::activeCommandName() const
{
    const vmk::GRegObjInfo *info = m_view->viewer()->CommandManager()->GetActiveCommandInfo();
    return info ? info->name.c_str() : L"";
}

QPoint CommandsViewTest::screenPoint(const vmk::CVec3 &point) const
{
    double x = 0, y = 0, depth = 0;
    m_view->viewer()->ActiveViewport()->WorldToScreen(point, x, y, depth);
    // Rounds down instead of toward zero, so a point at -0.4 falls in pixel -1 and not in pixel 0.
    return QPoint(int(std::floor(x)), int(std::floor(y)));
}

vmk::CVec3 CommandsViewTest::modelPoint(const QPoint &at, double depth) const
{
    return m_view->viewer()->ActiveViewport()->ScreenToWorld(at.x(), at.y(), depth);
}

void CommandsViewTest::press(const QPoint &at, Qt::MouseButton button,
                             Qt::KeyboardModifiers modifiers)
{
    // Qt's last button argument is the state after the event: a press includes its button, a
    // release no longer does.
    QMouseEvent event(QEvent::MouseButtonPress, at, button, button, modifiers);
    QCoreApplication::sendEvent(m_view->viewer(), &event);
}

void CommandsViewTest::release(const QPoint &at, Qt::MouseButton button,
                               Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(m_view->viewer(), &event);
}

void CommandsViewTest::move(const QPoint &at, Qt::MouseButtons held,
                            Qt::KeyboardModifiers modifiers)
{
    // A move has no causing button; held tells the command which ones are down.
    QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, held, modifiers);
    QCoreApplication::sendEvent(m_view->viewer(), &event);
}

void CommandsViewTest::click(const QPoint &at, Qt::KeyboardModifiers modifiers)
{
    press(at, Qt::LeftButton, modifiers);
    release(at, Qt::LeftButton, modifiers);
}

void CommandsViewTest::drag(const QPoint &from, const QPoint &to, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers)
{
    press(from, button, modifiers);
    // The command sees the drag as five moves, the last one at the end point: from x = 100 to 200
    // they are at 120, 140, 160, 180 and 200.
    const int steps = 5;
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * i / steps, button, modifiers);
    release(to, button, modifiers);
}

void CommandsViewTest::wheel(const QPoint &at, int notches)
{
    // Qt counts wheel angles in eighths of a degree, and 120 is one usual notch.
    QWheelEvent event(at, m_view->viewer()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_view->viewer(), &event);
}

// Keys reach the view's window, which holds the focus.
void CommandsViewTest::key(int qtKey, bool down, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers);
    QCoreApplication::sendEvent(m_view, &event);
}

// Steps time-driven commands by hand, so a test need not wait for a timer.
void CommandsViewTest::tick()
{
    m_view->viewer()->Tick(30);
}

std::vector<quint64> CommandsViewTest::selectedIds() const
{
    std::vector<quint64> ids;
    m_view->selectionSet()->ids(ids);
    return ids;
}

// Returns the parameters of every heard command with this id, in the order heard.
std::vector<std::vector<quint64>> CommandsViewTest::heard(int commandId) const
{
    std::vector<std::vector<quint64>> params;
    for (const viewertest::HeardCommand &command : m_module->listener().heard) {
        if (command.commandId == commandId)
            params.push_back(command.params);
    }
    return params;
}

void CommandsViewTest::clearHeard()
{
    m_module->listener().heard.clear();
    m_selectionCodes.codes.clear();
}

QImage CommandsViewTest::frame() const
{
    return m_view->viewer()->GrabFrame();
}

// Looks at the root's direct children; nodes deeper in the scene are not counted.
int CommandsViewTest::temporaryNodes() const
{
    const vmk::CGroupNode *root = m_view->scene()->GetRootNode();
    int count = 0;
    for (int i = 0; i < root->NumChildren(); ++i)
        count += root->GetChild(i)->GetTempNodeType() == 1;
    return count;
}

} // namespace commandstest
