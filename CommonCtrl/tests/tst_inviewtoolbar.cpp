// The tool bar drawn inside the 3D view: where its pixels hit, how it collapses, hovers and
// disables, what its buttons send on the bus and how the command states check them.
#include "DLXViewerBaseToolBar.h"
#include "DLXViewerCommonToolBar.h"
#include "DLXViewerToolBarAction.h"
#include "ToolBarBus.h"

#include <CMouseEventArgs.h>
#include <CPrimitiveRenderable.h>
#include <CTickEventArgs.h>
#include <CViewport.h>
#include <IObserver.h>

#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using toolbartest::ToolBarBus;
using Lines = std::vector<std::string>;

namespace {

constexpr int kViewWidth = 800, kViewHeight = 600;

// What the bar tells its observers of the pointer: 42 entered, 0 left.
class PointerNotes : public vmk::IObserver
{
public:
    void Update(unsigned code, void *data) override
    {
        if (code == DLXViewerBaseToolBar::kPointerNotice)
            values.push_back(int(reinterpret_cast<quintptr>(data)));
    }
    std::vector<int> values;
};

// Drives a bar through the events the viewer hands it, in the bar's own pixels (from its
// bottom-left corner, y upward).
class InViewPointer
{
public:
    explicit InViewPointer(DLXViewerBaseToolBar &bar)
        : m_bar(bar)
        , m_viewport(new vmk::CViewport(0, 0, kViewWidth, kViewHeight, kViewHeight))
    {
        m_bar.SetViewport(m_viewport.get());
    }
    ~InViewPointer() { m_bar.SetViewport(nullptr); }

    QPoint viewPixel(int x, int y) const
    {
        const QRect area = m_bar.PlacedRect(QRect(0, 0, kViewWidth, kViewHeight));
        return QPoint(area.left() + x, area.bottom() - y);
    }
    bool send(int kind, int button, int x, int y)
    {
        const QPoint at = viewPixel(x, y);
        return m_bar.processEvent(
            vmk::CMouseEventArgs(kind, button, at.x(), at.y(), 0, false, false, false));
    }
    bool move(int x, int y) { return send(vmk::eMouseMove, vmk::eNoButton, x, y); }
    bool press(int x, int y) { return send(vmk::eMousePress, vmk::eLeftButton, x, y); }
    bool release(int x, int y) { return send(vmk::eMouseRelease, vmk::eLeftButton, x, y); }
    void click(int x, int y)
    {
        press(x, y);
        release(x, y);
    }

private:
    DLXViewerBaseToolBar &m_bar;
    vmk::CRefPtr<vmk::CViewport> m_viewport;
};

// The centre of button i of a vertical bar of n buttons, in the bar's pixels.
int buttonY(int i, int n)
{
    return (n - i) * DLXViewerToolBarAction::kSize - DLXViewerToolBarAction::kSize / 2;
}

class InViewToolBarTest : public ::testing::Test
{
protected:
    InViewToolBarTest()
        : bar(new DLXViewerCommonToolBar(bus.dispatcher()))
    {
        bar->buildButtons();
    }

    int count() const { return bar->buttonCount(); }
    void clickButton(int index) { pointer.click(20, buttonY(index, count())); }
    int picture(int index) const { return bar->button(index)->visiblePicture(); }
    std::vector<int> pictures() const
    {
        std::vector<int> shown;
        for (int i = 0; i < count(); ++i)
            shown.push_back(picture(i));
        return shown;
    }

    ToolBarBus bus{331, 335, 330, 328, 2307};
    vmk::CRefPtr<DLXViewerCommonToolBar> bar;
    InViewPointer pointer{*bar};
};

TEST_F(InViewToolBarTest, TheDefaultBarIsAColumnOfSixButtonsHitWhereTheyAreDrawn)
{
    ASSERT_EQ(count(), 6);
    EXPECT_EQ(bar->ComputePixelExtent(), QSize(48, 300));
    EXPECT_EQ((std::vector<int>{bar->panIndex(), bar->rotateIndex(), bar->zoomInIndex(),
                                bar->zoomOutIndex(), bar->zoomAllIndex(), bar->fullScreenIndex()}),
              (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // At the right edge of the view, halfway down.
    EXPECT_EQ(bar->PlacedRect(QRect(0, 0, kViewWidth, kViewHeight)),
              QRect(kViewWidth - 48, (kViewHeight - 300) / 2, 48, 300));
    const struct
    {
        int x, y;
        int hovered;   // -1 none
        bool consumed; // a hover over a button passes on to the view
    } cases[] = {
        {20, 260, 0, false},
        {20, 240, 0, false},
        {20, 239, 1, false},
        {20, 200, 1, false},
        {20, 100, 3, false},
        {47, 47, 5, false},
        {20, 10, 5, false},
        {0, 0, 5, false},
        // The strip over the buttons, with the handle in its corner.
        {5, 295, -1, true},
        {20, 295, -1, true},
        {40, 289, -1, true},
    };
    for (const auto &c : cases) {
        pointer.move(20, 150); // from somewhere else on the bar
        EXPECT_EQ(pointer.move(c.x, c.y), c.consumed) << c.x << "," << c.y;
        EXPECT_EQ(bar->hoverIndex(), c.hovered) << c.x << "," << c.y;
        for (int i = 0; i < count(); ++i)
            EXPECT_EQ(bar->button(i)->isHovered(), i == c.hovered) << c.x << "," << c.y;
    }
    // Beside the bar the view has the pointer.
    EXPECT_FALSE(pointer.move(-1, 150));
    EXPECT_EQ(bar->hoverIndex(), -1);
    EXPECT_TRUE(bus.takeLines().empty());
}

TEST_F(InViewToolBarTest, ButtonsSendTheirCommandsAndOnlyPanAndRotateStayChecked)
{
    clickButton(bar->panIndex());
    EXPECT_EQ(bus.takeLines(), Lines{"331 Pan"});
    EXPECT_TRUE(bar->button(bar->panIndex())->isChecked());
    EXPECT_EQ(picture(bar->panIndex()), DLXViewerToolBarAction::Checked);
    clickButton(bar->panIndex());
    EXPECT_EQ(bus.takeLines(), Lines{"335 Pan"});
    EXPECT_EQ(picture(bar->panIndex()), DLXViewerToolBarAction::Normal);

    clickButton(bar->rotateIndex());
    clickButton(bar->zoomInIndex());
    clickButton(bar->zoomOutIndex());
    clickButton(bar->zoomAllIndex());
    EXPECT_EQ(bus.takeLines(), (Lines{"331 Rotate", "330 2", "330 3", "328"}));
    for (const int index : {bar->zoomInIndex(), bar->zoomOutIndex(), bar->zoomAllIndex()})
        EXPECT_FALSE(bar->button(index)->isChecked()) << index;

    bar->activateRotate();
    EXPECT_EQ(bus.takeLines(), Lines{"331 Rotate"});
}

// A filter on the bus tells the in-view bar's commands by their sender kind.
TEST_F(InViewToolBarTest, EveryCommandOfTheBarCarriesItsSenderKind)
{
    for (const int index : {bar->panIndex(), bar->panIndex(), bar->rotateIndex(),
                            bar->zoomInIndex(), bar->zoomOutIndex(), bar->zoomAllIndex(),
                            bar->fullScreenIndex()})
        clickButton(index);
    bar->activateRotate();
    const std::vector<toolbartest::HeardCommand> heard = bus.takeHeard();
    ASSERT_EQ(heard.size(), 8u);
    for (const toolbartest::HeardCommand &command : heard)
        EXPECT_EQ(command.senderKind, DLXViewerCommonToolBar::kSenderKind) << command.id;
    // Another part of the program sending the same command is told apart.
    bus.send(328, {});
    EXPECT_EQ(bus.takeHeard().at(0).senderKind, 0);
}

TEST_F(InViewToolBarTest, PressingOneButtonAndReleasingOnAnotherClicksNothing)
{
    EXPECT_TRUE(pointer.press(20, buttonY(bar->panIndex(), count())));
    EXPECT_TRUE(pointer.release(20, buttonY(bar->rotateIndex(), count())));
    EXPECT_TRUE(bus.takeLines().empty());
    EXPECT_FALSE(bar->button(bar->panIndex())->isChecked());
    EXPECT_FALSE(bar->button(bar->rotateIndex())->isChecked());
    EXPECT_EQ(bar->pressedIndex(), -1);
    // A release without its press clicks nothing either.
    EXPECT_TRUE(pointer.release(20, buttonY(bar->panIndex(), count())));
    EXPECT_TRUE(bus.takeLines().empty());
}

TEST_F(InViewToolBarTest, ALeftDragAcrossTheBarIsTheViews)
{
    EXPECT_FALSE(pointer.send(vmk::eMouseMove, vmk::eLeftButton, 20, buttonY(0, count())));
    EXPECT_EQ(bar->hoverIndex(), -1);
    EXPECT_FALSE(bar->isPointerInside());
    EXPECT_EQ(pictures(), std::vector<int>(6, DLXViewerToolBarAction::Normal));
}

TEST_F(InViewToolBarTest, CommandStatesKeepPanAndRotateInStepWithTheRunningCommand)
{
    const struct
    {
        std::vector<quint64> state;
        bool pan, rotate;
    } steps[] = {
        {{19, 1}, false, true},   // the rotate command starts
        {{18, 1}, true, true},    // Pan announces itself
        {{112, 1}, false, false}, // a measurement starts: both end
        {{18, 1}, true, false},
        {{112, 0}, true, false}, // another command's end changes nothing
        {{18, 0}, false, false},
        {{19}, false, false},                        // too short
        {{(quint64(1) << 32) | 19, 1}, false, true}, // the type by its low 32 bits
    };
    for (const auto &step : steps) {
        bus.send(2306, step.state);
        EXPECT_EQ(bar->button(bar->panIndex())->isChecked(), step.pan) << step.state[0];
        EXPECT_EQ(bar->button(bar->rotateIndex())->isChecked(), step.rotate) << step.state[0];
    }
    EXPECT_TRUE(bus.takeLines().empty());
}

TEST_F(InViewToolBarTest, FullScreenTogglesItsPicturesAndFollowsTheViewLeavingIt)
{
    const int full = bar->fullScreenIndex();
    DLXViewerToolBarAction *button = bar->button(full);
    const int y = buttonY(full, count());
    pointer.move(20, y);
    pointer.click(20, y);
    EXPECT_EQ(bus.takeLines(), Lines{"2307 1"});
    EXPECT_EQ(button->toolTip(), "ExitFull");
    EXPECT_EQ(picture(full), DLXViewerToolBarAction::Checked); // "ExitFull1.png", hovered
    pointer.move(20, buttonY(0, count()));
    EXPECT_EQ(picture(full), DLXViewerToolBarAction::CheckedHovered); // "ExitFull2.png"

    pointer.move(20, y);
    pointer.click(20, y);
    EXPECT_EQ(bus.takeLines(), Lines{"2307 0"});
    EXPECT_EQ(button->toolTip(), "FullScreen");
    EXPECT_EQ(picture(full), DLXViewerToolBarAction::Hovered);

    pointer.click(20, y);
    EXPECT_EQ(bus.takeLines(), Lines{"2307 1"});
    // A key press took the view out of full screen: the next click enters it again.
    bus.send(2306, {22, 1});
    EXPECT_TRUE(bar->entersFullScreenNext());
    EXPECT_EQ(button->toolTip(), "FullScreen");
    EXPECT_EQ(picture(full), DLXViewerToolBarAction::Hovered);
    pointer.click(20, y);
    EXPECT_EQ(bus.takeLines(), Lines{"2307 1"});
    // Leaving full screen while the bar is collapsed keeps the button hidden.
    pointer.release(5, 295);
    bus.send(2306, {22, 1});
    EXPECT_EQ(picture(full), -1);
    pointer.release(5, 295);
    EXPECT_EQ(picture(full), DLXViewerToolBarAction::Normal);
}

TEST_F(InViewToolBarTest, TheHandleCollapsesAndExpandsTheBar)
{
    const std::vector<vmk::CVec3f> expandedTriangle = bar->handleShape().GetVertexArray();
    EXPECT_EQ(expandedTriangle, (std::vector<vmk::CVec3f>{{0, 0, 0}, {12, 12, 0}, {0, 12, 0}}));
    EXPECT_TRUE(pointer.press(5, 295));
    EXPECT_TRUE(bar->isExpanded()); // a release toggles, not a press
    EXPECT_TRUE(pointer.release(5, 295));
    EXPECT_FALSE(bar->isExpanded());
    EXPECT_FALSE(bar->GetVisible(vmk::COverlayElement::kBackground));
    EXPECT_FALSE(bar->GetVisible(vmk::COverlayElement::kBorder));
    EXPECT_EQ(pictures(), std::vector<int>(6, -1));
    EXPECT_EQ(bar->handleShape().GetVertexArray(),
              (std::vector<vmk::CVec3f>{{0, 0, 0}, {12, 0, 0}, {12, 12, 0}}));

    // The hidden buttons let the pointer through and click nothing.
    EXPECT_FALSE(pointer.press(20, buttonY(0, count())));
    EXPECT_FALSE(pointer.release(20, buttonY(0, count())));
    EXPECT_FALSE(pointer.move(20, buttonY(0, count())));
    EXPECT_EQ(bar->hoverIndex(), -1);
    EXPECT_TRUE(bus.takeLines().empty());
    // A right-button release on the handle toggles too.
    EXPECT_TRUE(pointer.send(vmk::eMouseRelease, vmk::eRightButton, 5, 295));
    EXPECT_TRUE(bar->isExpanded());
    EXPECT_TRUE(bar->GetVisible(vmk::COverlayElement::kBackground));
    EXPECT_TRUE(bar->GetVisible(vmk::COverlayElement::kBorder));
    EXPECT_EQ(pictures(), std::vector<int>(6, DLXViewerToolBarAction::Normal));
    EXPECT_EQ(bar->handleShape().GetVertexArray(), expandedTriangle);
}

TEST_F(InViewToolBarTest, DefiningASliceDisablesEveryButtonButTheHandle)
{
    clickButton(bar->rotateIndex());
    bus.takeLines();
    bus.send(2306, {129, 1});
    EXPECT_FALSE(bar->isInteractive());
    EXPECT_EQ(pictures(), std::vector<int>(6, DLXViewerToolBarAction::Disabled));
    pointer.move(20, buttonY(bar->panIndex(), count()));
    EXPECT_EQ(bar->hoverIndex(), -1);
    clickButton(bar->panIndex());
    clickButton(bar->zoomAllIndex());
    EXPECT_TRUE(bus.takeLines().empty());
    EXPECT_FALSE(bar->button(bar->panIndex())->isChecked());
    pointer.release(5, 295);
    EXPECT_FALSE(bar->isExpanded());
    pointer.release(5, 295);
    EXPECT_TRUE(bar->isExpanded());

    bus.send(2306, {129, 0});
    EXPECT_TRUE(bar->isInteractive());
    // Rotate kept its check mark through the slice.
    EXPECT_EQ(picture(bar->rotateIndex()), DLXViewerToolBarAction::Checked);
    clickButton(bar->zoomAllIndex());
    EXPECT_EQ(bus.takeLines(), Lines{"328"});
}

TEST_F(InViewToolBarTest, TheToolTipWaitsOnAButtonMovesWithTheHoverAndGoesWithThePointer)
{
    DLXViewerToolBarAction *pan = bar->button(bar->panIndex());
    DLXViewerToolBarAction *rotate = bar->button(bar->rotateIndex());
    pointer.move(20, buttonY(bar->panIndex(), count()));
    EXPECT_TRUE(pan->isToolTipPending());
    EXPECT_EQ(picture(bar->panIndex()), DLXViewerToolBarAction::Hovered);
    pointer.move(20, buttonY(bar->rotateIndex(), count()));
    EXPECT_FALSE(pan->isToolTipPending());
    EXPECT_TRUE(rotate->isToolTipPending());
    EXPECT_EQ(picture(bar->panIndex()), DLXViewerToolBarAction::Normal);
    EXPECT_EQ(picture(bar->rotateIndex()), DLXViewerToolBarAction::Hovered);

    // What the timer does after half a second.
    rotate->slotShowToolTip();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Rotate");
    EXPECT_FALSE(rotate->isToolTipPending());

    EXPECT_FALSE(pointer.move(-10, 100));
    // Qt lets a hidden tool tip fade out.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(bar->hoverIndex(), -1);
    EXPECT_EQ(picture(bar->rotateIndex()), DLXViewerToolBarAction::Normal);
}

TEST_F(InViewToolBarTest, ObserversHearThePointerEnterAndLeave)
{
    PointerNotes notes;
    bar->Attach(&notes);
    pointer.move(20, 100);
    pointer.move(20, 150);
    pointer.move(-5, 150);
    EXPECT_EQ(notes.values, (std::vector<int>{42, 0}));
    EXPECT_FALSE(bar->isPointerInside());

    // The pointer left the view over the bar: the next tick forgets it, silently.
    pointer.move(20, 100);
    EXPECT_TRUE(bar->button(3)->isHovered());
    EXPECT_FALSE(bar->processEvent(vmk::CTickEventArgs(16, -1, -1)));
    EXPECT_FALSE(bar->isPointerInside());
    EXPECT_EQ(bar->hoverIndex(), -1);
    EXPECT_EQ(notes.values, (std::vector<int>{42, 0, 42}));
    // A tick inside the view changes nothing.
    pointer.move(20, 100);
    EXPECT_FALSE(bar->processEvent(vmk::CTickEventArgs(16, 5, 5)));
    EXPECT_TRUE(bar->isPointerInside());
    bar->Detach(&notes);
}

// A collapsed bar is only its handle: reaching it is one entry and leaving it one exit, not an
// entry revoked at once on every move over it.
TEST_F(InViewToolBarTest, ACollapsedBarsHandleIsEnteredOnceAndLeftOnce)
{
    pointer.release(5, 295);
    ASSERT_FALSE(bar->isExpanded());
    pointer.move(-5, 150);
    PointerNotes notes;
    bar->Attach(&notes);
    pointer.move(5, 295);
    pointer.move(6, 296);
    EXPECT_TRUE(bar->isPointerInside());
    EXPECT_EQ(notes.values, (std::vector<int>{42}));
    pointer.move(-5, 150);
    EXPECT_EQ(notes.values, (std::vector<int>{42, 0}));
    EXPECT_FALSE(bar->isPointerInside());
    bar->Detach(&notes);
}

TEST(InViewToolBarCodesTest, ButtonsComeInTheOrderOfTheirCodesAndUnknownCodesMakeNothing)
{
    ToolBarBus bus{331, 2307};
    vmk::CRefPtr<DLXViewerCommonToolBar> bar(new DLXViewerCommonToolBar(bus.dispatcher()));
    bar->buildButtons({10, 7, 3});
    ASSERT_EQ(bar->buttonCount(), 2);
    EXPECT_EQ(bar->fullScreenIndex(), 0);
    EXPECT_EQ(bar->rotateIndex(), 1);
    EXPECT_EQ(bar->panIndex(), -1);
    EXPECT_EQ(bar->ComputePixelExtent(), QSize(48, 108));
    bus.send(2306, {18, 1}); // no Pan button: nothing to check
    InViewPointer pointer(*bar);
    pointer.click(20, buttonY(1, 2));
    EXPECT_EQ(bus.takeLines(), Lines{"331 Rotate"});
}

TEST(InViewToolBarCodesTest, WithoutADispatcherTheButtonsStillWorkAndSendNothing)
{
    vmk::CRefPtr<DLXViewerCommonToolBar> bar(new DLXViewerCommonToolBar(nullptr));
    bar->buildButtons();
    InViewPointer pointer(*bar);
    pointer.click(20, buttonY(bar->panIndex(), 6));
    EXPECT_TRUE(bar->button(bar->panIndex())->isChecked());
    pointer.click(20, buttonY(bar->fullScreenIndex(), 6));
    EXPECT_FALSE(bar->entersFullScreenNext());
}

// A row of buttons: hit left to right after the handle's strip.
class RowBar : public DLXViewerBaseToolBar
{
public:
    RowBar()
        : DLXViewerBaseToolBar(eAlignStart, eAlignStart, false)
    {}
    std::vector<int> clicked;

protected:
    void onButtonClicked(int index, bool) override { clicked.push_back(index); }
};

TEST(InViewToolBarCodesTest, AHorizontalBarIsHitLeftToRightAfterItsStrip)
{
    vmk::CRefPtr<RowBar> bar(new RowBar);
    for (const char *name : {"A", "B"})
        bar->addAction(new DLXViewerToolBarAction(name, "a0.png", "a1.png", "a2.png"));
    EXPECT_EQ(bar->ComputePixelExtent(), QSize(108, 48));
    InViewPointer pointer(*bar);
    const struct
    {
        int x, y, hovered;
    } cases[] = {{13, 20, 0}, {59, 47, 0}, {61, 0, 1}, {107, 20, 1}, {12, 20, -1}, {5, 40, -1}};
    for (const auto &c : cases) {
        pointer.move(c.x, c.y);
        EXPECT_EQ(bar->hoverIndex(), c.hovered) << c.x << "," << c.y;
    }
    pointer.click(80, 20);
    pointer.click(30, 20);
    EXPECT_EQ(bar->clicked, (std::vector<int>{1, 0}));
    pointer.release(5, 40);
    EXPECT_FALSE(bar->isExpanded());
}

} // namespace
