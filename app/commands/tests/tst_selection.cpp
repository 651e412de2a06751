// Selecting with "Select" and "Pan" by clicks and rectangles through the view's window.
#include "CommandsViewFixture.h"

#include "DLXCustomUIEvent.h"
#include "DLXModelViewerUI.h"
#include "DLXSelectionSet.h"
#include "ViewerTestModule.h"

#include <CCamera.h>
#include <CViewer.h>

#include <QCoreApplication>

namespace commandstest {
namespace {

using SelectionTest = CommandsViewTest;

const vmk::CVec3 kTopOfA(3000, 2000, 3000);
const vmk::CVec3 kTopOfB(11000, 2000, 3000);
const vmk::CVec3 kEmpty(8000, 2000, 0);

TEST_F(SelectionTest, ClicksSelectOneAddWithCtrlAndClearOnEmptySpace)
{
    start(L"Select");
    click(screenPoint(kTopOfA));
    EXPECT_EQ(selectedIds(), std::vector<quint64>{kBoxA});
    EXPECT_EQ(heard(1025), std::vector<std::vector<quint64>>{{kBoxA}});
    EXPECT_EQ(heard(1024), std::vector<std::vector<quint64>>{{kBoxA}});
    // A completed click ends the command.
    EXPECT_STREQ(activeCommandName(), L"navigate");

    // Ctrl goes down before the click, as a user presses it: the key keeps the selection.
    start(L"Select");
    key(Qt::Key_Control, true, Qt::ControlModifier);
    click(screenPoint(kTopOfB), Qt::ControlModifier);
    key(Qt::Key_Control, false);
    EXPECT_EQ(selectedIds(), (std::vector<quint64>{kBoxA, kBoxB}));

    // A selected element clicked without Ctrl is deselected.
    start(L"Select");
    click(screenPoint(kTopOfB));
    EXPECT_EQ(selectedIds(), std::vector<quint64>{kBoxA});

    clearHeard();
    start(L"Select");
    click(screenPoint(kEmpty));
    EXPECT_TRUE(selectedIds().empty());
    EXPECT_EQ(m_selectionCodes.codes,
              (std::vector<unsigned>{DLXSelectionSet::AboutToClear, DLXSelectionSet::Cleared}));

    // Empty space with nothing selected says nothing.
    clearHeard();
    start(L"Select");
    click(screenPoint(kEmpty));
    EXPECT_TRUE(m_selectionCodes.codes.empty());
}

TEST_F(SelectionTest, RightToLeftTouchingOneChildSelectsTheParent)
{
    const QPoint child = screenPoint(vmk::CVec3(1500, 6500, 1000));
    const QPoint right = child + QPoint(5, 5);
    const QPoint left = child - QPoint(5, 5);
    start(L"Select");
    drag(right, left, Qt::LeftButton);
    EXPECT_EQ(selectedIds(), std::vector<quint64>{kEdoC});

    // Left to right over the same child alone: the parent is not whole, nothing is taken.
    start(L"Select");
    drag(screenPoint(vmk::CVec3(900, 5900, 1000)), screenPoint(vmk::CVec3(2100, 7100, 1000)),
         Qt::LeftButton);
    EXPECT_TRUE(selectedIds().empty());
}

TEST_F(SelectionTest, APanClickSelectsAndACtrlDragAddsWithARubberRectangle)
{
    start(L"Pan");
    click(screenPoint(kTopOfA));
    EXPECT_EQ(selectedIds(), std::vector<quint64>{kBoxA});
    EXPECT_STREQ(activeCommandName(), L"Pan");

    const QPoint from = screenPoint(vmk::CVec3(9500, -500, 3000));
    const QPoint to = screenPoint(vmk::CVec3(12500, 4500, 3000));
    press(from, Qt::LeftButton, Qt::ControlModifier);
    move((from + to) / 2, Qt::LeftButton, Qt::ControlModifier);
    move(to, Qt::LeftButton, Qt::ControlModifier);
    frame().save(picturePath(QStringLiteral("select-ctrl-rectangle")));
    release(to, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(), (std::vector<quint64>{kBoxA, kBoxB}));

    // A plain drag pans and selects nothing.
    const std::vector<quint64> before = selectedIds();
    drag(screenPoint(kEmpty), screenPoint(kEmpty) + QPoint(40, 0), Qt::LeftButton);
    EXPECT_EQ(selectedIds(), before);
}

// "Select" leaves the middle button to itself: a middle drag, plain (the viewer's pan) or with
// Shift (its rotation), moves no camera while the command runs, and moves it again once the
// command has ended.
TEST_F(SelectionTest, AMiddleDragMovesTheCameraOnlyAfterSelectHasEnded)
{
    const vmk::CCamera *camera = m_view->viewer()->ActiveCamera();
    const QPoint from = screenPoint(kTopOfA);
    const QPoint to = from + QPoint(60, 30);
    const struct
    {
        const char *name;
        Qt::KeyboardModifiers modifiers;
    } drags[] = {{"pan", Qt::NoModifier}, {"rotate", Qt::ShiftModifier}};
    for (const auto &middleDrag : drags) {
        SCOPED_TRACE(middleDrag.name);
        start(L"Select");
        const vmk::CVec3 position = camera->Position();
        const vmk::CVec3 direction = camera->Direction();
        drag(from, to, Qt::MiddleButton, middleDrag.modifiers);
        EXPECT_TRUE(camera->Position().IsEqual(position, 1e-9));
        EXPECT_TRUE(camera->Direction().IsEqual(direction, 1e-9));
        EXPECT_STREQ(activeCommandName(), L"Select");
        EXPECT_TRUE(selectedIds().empty());

        press(to, Qt::RightButton);
        release(to, Qt::RightButton);
        ASSERT_STRNE(activeCommandName(), L"Select");
        drag(from, to, Qt::MiddleButton, middleDrag.modifiers);
        EXPECT_FALSE(camera->Position().IsEqual(position, 1e-3));
    }
}

// The view rests in its default command ("Rotate" or "Pan"): a tool that ends gives the view
// back to the default command that ran before it, which tells the tool bars and selects by clicks
// again. A default command that ended itself leaves none to come back.
TEST_F(SelectionTest, EndedToolsGiveTheViewBackToItsDefaultCommand)
{
    const auto escape = [this] {
        key(Qt::Key_Escape, true);
        key(Qt::Key_Escape, false);
    };
    start(L"Rotate");
    startWithManager(L"MeasureDistance");
    clearHeard();
    escape();
    EXPECT_STREQ(activeCommandName(), L"Rotate");
    ASSERT_FALSE(heard(2306).empty());
    EXPECT_EQ(heard(2306).back(), (std::vector<quint64>{19, 1}));
    click(screenPoint(kTopOfA));
    EXPECT_EQ(selectedIds(), std::vector<quint64>{kBoxA});

    start(L"Pan");
    startWithManager(L"CreatePolyline");
    clearHeard();
    escape();
    EXPECT_STREQ(activeCommandName(), L"Pan");
    ASSERT_FALSE(heard(2306).empty());
    EXPECT_EQ(heard(2306).back(), (std::vector<quint64>{18, 1}));
    // A tool that ends by its own click.
    start(L"Select");
    click(screenPoint(kTopOfB));
    EXPECT_STREQ(activeCommandName(), L"Pan");
    EXPECT_EQ(selectedIds(), std::vector<quint64>{kBoxB});

    // Pan's button unchecked: no default command, before the tool and after it.
    m_module->send(335, {busPointer(L"Pan")});
    EXPECT_STREQ(activeCommandName(), L"");
    startWithManager(L"MeasureDistance");
    escape();
    EXPECT_STREQ(activeCommandName(), L"");
}

// Selections are drawn through one look change for all their meshes: a look shared by repeated
// elements must show on each and leave with the selection, pixel for pixel.
class SharedBodySelectionTest : public CommandsViewTest
{
protected:
    SharedBodySelectionTest() { m_project.childrenShareOneBody = true; }

    static bool isSelectionBlue(QRgb pixel)
    {
        return qBlue(pixel) > 2 * qRed(pixel) + 40 && qBlue(pixel) > 2 * qGreen(pixel) + 40;
    }
    QRgb pixelAt(const QImage &image, const vmk::CVec3 &point) const
    {
        const QPoint at = screenPoint(point);
        return image.pixel(at.x(), at.y());
    }
};

TEST_F(SharedBodySelectionTest, RectanglesAndClicksGiveTheSelectionLookAndTakeItBackExactly)
{
    const vmk::CVec3 childTops[3] = {{1500, 6500, 1000}, {4500, 6500, 1000}, {7500, 6500, 1000}};
    const QImage before = frame();
    ASSERT_FALSE(isSelectionBlue(pixelAt(before, kTopOfA)));

    // Left to right around the three children: C is whole inside.
    const QPoint topLeft = screenPoint(vmk::CVec3(500, 7500, 1000));
    const QPoint bottomRight = screenPoint(vmk::CVec3(8500, 5500, 1000));
    start(L"Select");
    drag(topLeft, bottomRight, Qt::LeftButton);
    ASSERT_EQ(selectedIds(), std::vector<quint64>{kEdoC});
    EXPECT_EQ(heard(1025), std::vector<std::vector<quint64>>{{kEdoC}});
    EXPECT_EQ(heard(1024), std::vector<std::vector<quint64>>{{kEdoC}});
    const QImage selected = frame();
    selected.save(picturePath(QStringLiteral("select-shared-body")));
    // The children's own blue is another blue.
    for (const vmk::CVec3 &top : childTops) {
        EXPECT_NE(pixelAt(selected, top), pixelAt(before, top));
        EXPECT_TRUE(isSelectionBlue(pixelAt(selected, top)));
    }
    EXPECT_EQ(pixelAt(selected, kTopOfA), pixelAt(before, kTopOfA));

    // A click adds A alone; the same rectangle again takes C back and leaves A.
    start(L"Select");
    key(Qt::Key_Control, true, Qt::ControlModifier);
    click(screenPoint(kTopOfA), Qt::ControlModifier);
    key(Qt::Key_Control, false);
    start(L"Select");
    drag(topLeft, bottomRight, Qt::LeftButton);
    ASSERT_EQ(selectedIds(), std::vector<quint64>{kBoxA});
    const QImage onlyA = frame();
    EXPECT_EQ(pixelAt(onlyA, kTopOfA), pixelAt(selected, childTops[0]));
    for (const vmk::CVec3 &top : childTops)
        EXPECT_EQ(pixelAt(onlyA, top), pixelAt(before, top));

    // A click on empty space clears the selection and gives back the picture before it.
    start(L"Select");
    click(screenPoint(kEmpty));
    EXPECT_TRUE(selectedIds().empty());
    EXPECT_TRUE(frame() == before);
}

} // namespace
} // namespace commandstest
