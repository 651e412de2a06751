// Selecting with "Select" and "Pan" by clicks and rectangles through the view's window.
#include "CommandsViewFixture.h"

#include "DLXModelViewerUI.h"
#include "DLXSelectionSet.h"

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
    EXPECT_STREQ(activeCommandName(), L"");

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

} // namespace
} // namespace commandstest
