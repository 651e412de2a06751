// The clip-plane commands in the view: planes made from the dialogs, the cut they make, the six
// slots, and dragging a plane along its normal.
#include "CommandsViewFixture.h"

#include "DLXClipPlaneManager.h"
#include "DLXClipPlaneSceneObject.h"
#include "DLXModelViewerUI.h"
#include "DLXPlaneParamInputWindow.h"
#include "ViewerFrames.h"
#include "ViewerTestModule.h"

#include <CClipPlane.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <functional>

namespace commandstest {
namespace {

// Answers every clip-plane dialog with a value typed, or with the mouse adjustment.
class PlaneDialogAnswer
{
public:
    explicit PlaneDialogAnswer(QString typed)
        : m_previous(
              DLXPlaneParamInputWindow::setRunner([typed, this](DLXPlaneParamInputWindow &dialog) {
                  ++runs;
                  if (!typed.isEmpty()) {
                      QTest::mouseClick(dialog.valueButton(), Qt::LeftButton);
                      dialog.valueEdit()->setText(typed);
                  }
                  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
                  return dialog.result();
              }))
    {}
    ~PlaneDialogAnswer() { DLXPlaneParamInputWindow::setRunner(m_previous); }
    int runs = 0;

private:
    DLXPlaneParamInputWindow::Runner m_previous;
};

std::array<double, 4> coefficients(DLXModelViewerUI *view, int slot)
{
    std::array<double, 4> c{0, 0, 0, 0};
    if (const vmk::CClipPlane *plane = view->viewer()->Scene()->GetClipPlane(slot))
        plane->GetClipPlane(c[0], c[1], c[2], c[3]);
    return c;
}

class ClipPlaneTest : public CommandsViewTest
{
protected:
    DLXClipPlaneManager *planes() const { return view()->clipPlaneManager(); }
    // Starts "CreateHoriPlane" and lets its dialog run on the next turn of the event loop.
    void createHorizontal()
    {
        start(L"CreateHoriPlane");
        QCoreApplication::processEvents();
    }
    // Escape ends the running command: the view navigates again and the command's tool button is
    // reported off.
    void escapeEnds(quint64 commandType)
    {
        key(Qt::Key_Escape, true);
        key(Qt::Key_Escape, false);
        EXPECT_STREQ(activeCommandName(), L"navigate");
        EXPECT_EQ(heard(2306), (std::vector<std::vector<quint64>>{{commandType, 0}}));
    }
};

bool isBoxColour(QRgb pixel)
{
    const QColor colour(pixel);
    return colour.hsvSaturation() > 80;
}

TEST_F(ClipPlaneTest, AnEnteredHeightCutsTheModelThere)
{
    PlaneDialogAnswer answer(QStringLiteral("1.500"));
    createHorizontal();
    EXPECT_EQ(answer.runs, 1);
    EXPECT_EQ(coefficients(view(), 0), (std::array<double, 4>{0, 0, -1, 1500}));
    ASSERT_NE(planes()->plane(0), nullptr);
    EXPECT_STREQ(activeCommandName(), L"navigate");

    m_module->send(323, {2}); // the front view
    m_module->send(329, {1});
    m_module->send(328, {});
    const QImage cut = frame();
    cut.save(picturePath(QStringLiteral("clip-horizontal")));
    const int cutRow = screenPoint(vmk::CVec3(3000, 2000, 1500)).y();
    const int topRow = screenPoint(vmk::CVec3(3000, 2000, 3000)).y();
    const int column = screenPoint(vmk::CVec3(3000, 2000, 1500)).x();
    int boxAbove = 0, boxBelow = 0;
    for (int y = topRow; y < cutRow - 1; ++y)
        boxAbove += isBoxColour(cut.pixel(column, y));
    for (int y = cutRow + 2; y < cutRow + 20; ++y)
        boxBelow += isBoxColour(cut.pixel(column, y));
    EXPECT_EQ(boxAbove, 0);
    EXPECT_GT(boxBelow, 10);

    m_module->send(323, {6}); // from a corner: the cut and its translucent quad
    m_module->send(328, {});
    frame().save(picturePath(QStringLiteral("clip-horizontal-corner")));
}

// The window draws a plane's cut as soon as the plane is set, hidden or removed, not at some
// later input that happens to redraw it.
TEST_F(ClipPlaneTest, EveryChangeOfThePlanesRedrawsTheWindow)
{
    ViewerFrames frames(view()->viewer());
    const struct
    {
        const char *change;
        std::function<void()> make;
    } changes[] = {
        {"set", [this] { planes()->setPlane(0, vmk::CVec3f(0, 0, -1), vmk::CVec3f(0, 0, 1500)); }},
        {"hidden", [this] { planes()->setPlanesVisible(false); }},
        {"removed", [this] { planes()->removePlane(0); }},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.change);
        frames.settle();
        change.make();
        EXPECT_TRUE(frames.waitForOne());
    }
}

TEST_F(ClipPlaneTest, SixPlanesAtMostAndAFreedSlotIsReused)
{
    for (int slot = 0; slot < 6; ++slot)
        planes()->setPlane(slot, vmk::CVec3f(0, 0, -1), vmk::CVec3f(0, 0, 500.0f * slot));
    PlaneDialogAnswer answer(QStringLiteral("1.0"));
    clearHeard();
    createHorizontal();
    // No seventh plane: the command only prompts and stays active until Escape ends it.
    EXPECT_EQ(answer.runs, 0);
    EXPECT_STREQ(activeCommandName(), L"CreateHoriPlane");
    EXPECT_TRUE(heard(2306).empty());
    escapeEnds(97);

    planes()->removePlane(1);
    createHorizontal();
    EXPECT_EQ(answer.runs, 1);
    EXPECT_EQ(coefficients(view(), 1), (std::array<double, 4>{0, 0, -1, 1000}));
}

TEST_F(ClipPlaneTest, WithoutAHeightThePlaneGoesToMidHeightAndEditPlaneDragsItAlongItsNormal)
{
    PlaneDialogAnswer answer{QString()};
    createHorizontal();
    EXPECT_EQ(coefficients(view(), 0), (std::array<double, 4>{0, 0, -1, 1500}));
    ASSERT_STREQ(activeCommandName(), L"EditPlane");

    m_module->send(323, {6}); // from a corner, so that the quad is seen aslant
    m_module->send(328, {});
    // In front of every box, where only the quad is under the pointer.
    const float quadHeight = planes()->plane(0)->GetVertexArray()[0].z;
    const QPoint from = screenPoint(vmk::CVec3(8000, -2000, quadHeight));
    press(from, Qt::LeftButton);
    move(from + QPoint(30, -60), Qt::LeftButton);
    release(from + QPoint(30, -60), Qt::LeftButton);
    const std::array<double, 4> moved = coefficients(view(), 0);
    EXPECT_EQ(moved[0], 0);
    EXPECT_EQ(moved[1], 0);
    EXPECT_EQ(moved[2], -1);
    EXPECT_GT(moved[3], 1500); // up, with the pointer
    const DLXClipPlaneRecord record = planes()->plane(0)->planeRecord();
    EXPECT_NEAR(record.point.z, moved[3], 1e-3);
    EXPECT_STREQ(activeCommandName(), L"EditPlane");
}

TEST_F(ClipPlaneTest, AVerticalPlaneAtAngleZeroRunsAlongX)
{
    PlaneDialogAnswer answer(QStringLiteral("0."));
    start(L"CreateVertPlane");
    const QPoint axis = screenPoint(vmk::CVec3(3000, 2000, 0));
    click(axis);
    const std::array<double, 4> c = coefficients(view(), 0);
    EXPECT_NEAR(c[0], 0, 1e-6);
    EXPECT_NEAR(c[1], 1, 1e-6);
    EXPECT_NEAR(c[2], 0, 1e-6);
    // Through the clicked axis point, within the pixel clicked.
    const double pixel =
        view()->viewer()->ActiveViewport()->WorldEpsilon(vmk::CVec3(3000, 2000, 0));
    EXPECT_NEAR(c[3], -2000, pixel);
    frame().save(picturePath(QStringLiteral("clip-vertical")));
}

// Adjusted with the mouse, the plane turns to hold the pointer's ground point; over the axis
// point itself it has no direction and is left alone.
TEST_F(ClipPlaneTest, AVerticalPlaneTurnsWithThePointerButNotOverItsAxis)
{
    PlaneDialogAnswer answer{QString()};
    start(L"CreateVertPlane");
    const QPoint axis = screenPoint(vmk::CVec3(3000, 2000, 0));
    click(axis);
    move(axis, Qt::NoButton);
    EXPECT_EQ(view()->viewer()->Scene()->GetClipPlane(0), nullptr);
    move(axis + QPoint(0, -80), Qt::NoButton); // north of the axis, in the top view
    const std::array<double, 4> c = coefficients(view(), 0);
    EXPECT_NEAR(c[0], -1, 1e-6);
    EXPECT_NEAR(c[1], 0, 1e-6);
    // A right press drops the plane being turned; the command goes on.
    press(axis, Qt::RightButton);
    EXPECT_EQ(view()->viewer()->Scene()->GetClipPlane(0), nullptr);
    EXPECT_STREQ(activeCommandName(), L"CreateVertPlane");
}

// "DeletePlane" removes the plane clicked and stays for further deletions: a right press leaves
// it active with its tool button on; Escape ends it.
TEST_F(ClipPlaneTest, DeletePlaneRemovesTheClickedPlaneAndOutlastsARightPress)
{
    planes()->setPlane(0, vmk::CVec3f(0, 0, -1), vmk::CVec3f(0, 0, 1500));
    m_module->send(323, {6});
    m_module->send(328, {});
    const float quadHeight = planes()->plane(0)->GetVertexArray()[0].z;
    const QPoint onQuad = screenPoint(vmk::CVec3(8000, -2000, quadHeight));
    clearHeard();
    start(L"DeletePlane");
    click(onQuad);
    EXPECT_EQ(view()->viewer()->Scene()->GetClipPlane(0), nullptr);
    EXPECT_EQ(planes()->firstFreeSlot(), 0);

    press(onQuad, Qt::RightButton);
    EXPECT_STREQ(activeCommandName(), L"DeletePlane");
    EXPECT_TRUE(heard(2306).empty());
    escapeEnds(99);
}

// "clearScene" with planes removes them before the scene goes: nothing is freed twice.
TEST_F(ClipPlaneTest, ClearingTheSceneWithPlanesInUse)
{
    PlaneDialogAnswer answer{QString()};
    createHorizontal();
    ASSERT_STREQ(activeCommandName(), L"EditPlane");
    planes()->setPlane(3, vmk::CVec3f(1, 0, 0), vmk::CVec3f(5000, 0, 0));
    view()->clearScene();
    EXPECT_EQ(planes()->firstFreeSlot(), 0);
    EXPECT_EQ(view()->viewer()->Scene()->GetClipPlane(3), nullptr);
    EXPECT_STREQ(activeCommandName(), L"");
}

} // namespace
} // namespace commandstest
