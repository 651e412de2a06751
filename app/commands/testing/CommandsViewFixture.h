// The program's main window with a project made in code, seen from above through an
// orthographic camera, and the commands driven by real Qt events through the view's window:
// box A (0,0,0)-(6000,4000,3000), box B at x 10000-12000, and an EDO C of three child boxes;
// on request a 2000 x 2000 plate P tilted 30 degrees about the x axis.
#pragma once

#include "DLXAppContext.h"
#include "DLXMainWindow.h"

#include <IObserver.h>
#include <values/CVec3.h>

#include <QImage>
#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class DLXModelViewerUI;

namespace viewertest {
class ViewerTestModule;
}

namespace commandstest {

constexpr quint64 kBoxA = 100, kBoxB = 101, kEdoC = 102;
constexpr quint64 kChildrenOfC[3] = {103, 104, 105};
constexpr quint64 kPlateP = 106;
// The tilted plate's top face: x 14000-16000, rising from y 0 to y 1732 (z 0 to 1000).
vmk::CVec3 plateTopCorner(int corner);

// Where tests leave pictures for a person to look at: <build>/pictures.
QString picturePath(const QString &name);

// The selection set's notifications, in order.
class SelectionRecorder : public vmk::IObserver
{
public:
    void Update(unsigned code, void *) override { codes.push_back(code); }
    std::vector<unsigned> codes;
};

// What the project holds beside boxes A and B and EDO C with its three children.
struct CommandsProjectOptions
{
    bool tiltedPlate = false;
    // C's children stand on one body placed three times, as repeated elements do.
    bool childrenShareOneBody = false;
};

class CommandsViewTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    DLXModelViewerUI *view() const { return m_view; }
    // Starts a command as the tool bars do, with the view as its data.
    void start(const wchar_t *name);
    // Starts a command as the red-line and measure tool bars do, with the viewer manager as
    // its data.
    void startWithManager(const wchar_t *name);
    const wchar_t *activeCommandName() const;
    // The pixel a model point is drawn in: a click there picks along the ray through its centre.
    QPoint screenPoint(const vmk::CVec3 &point) const;
    vmk::CVec3 modelPoint(const QPoint &at, double depth = 0.5) const;

    // Real events through the viewer's widget, as the window system sends them.
    void press(const QPoint &at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void release(const QPoint &at, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void move(const QPoint &at, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void click(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void drag(const QPoint &from, const QPoint &to, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void wheel(const QPoint &at, int notches);
    void key(int qtKey, bool down, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void tick();

    std::vector<quint64> selectedIds() const;
    // The bus commands heard with an id, in order.
    std::vector<std::vector<quint64>> heard(int commandId) const;
    void clearHeard();
    QImage frame() const;
    // The helper nodes a command holds in the scene (drawn on the temporary layer).
    int temporaryNodes() const;

    // Set before SetUp runs.
    CommandsProjectOptions m_project;
    DLXAppContext m_context;
    std::unique_ptr<DLXMainWindow> m_window;
    viewertest::ViewerTestModule *m_module = nullptr;
    DLXModelViewerUI *m_view = nullptr;
    SelectionRecorder m_selectionCodes;
};

} // namespace commandstest
