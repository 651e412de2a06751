// The measuring commands through the view's window: points snapped to the boxes' corners,
// the marks they leave with the viewer manager, their rubber band, and "MeasureDelete".
#include "CommandsViewFixture.h"

#include "DLXBaseMeasureCommand.h"
#include "DLXCommandRegistration.h"
#include "DLXMainWindow.h"
#include "DLXMeasureDistanceCommand.h"
#include "DLXModelViewerUI.h"
#include "DLXSimpleSceneObject.h"
#include "DLXStatusBar.h"
#include "DLXViewerManager.h"
#include "ViewerFrames.h"
#include "ViewerTestModule.h"

#include <CCommandManager.h>
#include <CGroupNode.h>
#include <CScene.h>
#include <CVectorText2D.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QStringList>

#include <algorithm>

namespace commandstest {
namespace {

// Corners of A's top face, of B's and of the top of C's first child.
const vmk::CVec3 kA00(0, 0, 3000), kA60(6000, 0, 3000), kA64(6000, 4000, 3000), kA04(0, 4000, 3000),
    kB00(10000, 0, 3000), kB20(12000, 0, 3000), kChildTop(1500, 6500, 1000);

class MeasureTest : public CommandsViewTest
{
protected:
    MeasureTest() { m_project.tiltedPlate = true; }

    // A screen point just inside the face from the corner: the press snaps to the corner.
    QPoint nearCorner(const vmk::CVec3 &corner, const vmk::CVec3 &inside) const
    {
        const vmk::CVec3 towards = (inside - corner).Normalized();
        return screenPoint(corner + towards * 40.0);
    }
    void clickCorner(const vmk::CVec3 &corner, const vmk::CVec3 &inside)
    {
        const QPoint at = nearCorner(corner, inside);
        move(at, Qt::NoButton);
        click(at);
    }
    void clickOnA(const vmk::CVec3 &corner) { clickCorner(corner, {3000, 2000, 3000}); }

    DLXViewerManager *manager() const { return m_module->manager(); }
    QStringList markTexts() const
    {
        QStringList texts;
        for (const auto &[id, text] : manager()->markupResults())
            texts << text;
        texts.sort();
        return texts;
    }
    vmk::CGroupNode *onlyMark() const
    {
        const auto &marks = manager()->markupResults();
        return marks.size() == 1
                   ? dynamic_cast<vmk::CGroupNode *>(m_view->sceneObject(marks.begin()->first))
                   : nullptr;
    }
    const std::vector<vmk::CVec3f> &measuredPoints() const
    {
        static const std::vector<vmk::CVec3f> none;
        const auto *command = dynamic_cast<DLXBaseMeasureCommand *>(
            m_view->viewer()->CommandManager()->GetActiveCommand());
        return command ? command->points() : none;
    }
    // The prompt's place in the status bar.
    QString promptShown() const { return m_window->statusBar()->sectorText(2); }
};

// A distance whose mark and rubber band are built by its own operations: the base builds a
// mark from whatever a command's builders give.
class TaggedDistance : public DLXMeasureDistanceCommand
{
protected:
    vmk::CRefPtr<vmk::CVectorText2D> createTextNode() const override
    {
        vmk::CRefPtr<vmk::CVectorText2D> text = DLXMeasureDistanceCommand::createTextNode();
        text->SetText(L"tagged " + text->Text());
        return text;
    }
    vmk::CRefPtr<vmk::CGroupNode> createMarkerNode(bool temporary) const override
    {
        vmk::CRefPtr<vmk::CGroupNode> markers =
            DLXMeasureDistanceCommand::createMarkerNode(temporary);
        markers->AddChild(new vmk::CGroupNode);
        return markers;
    }
};
DLX_REGISTER_COMMAND(TaggedDistance, L"TaggedDistance", 3);

struct MeasureCase
{
    const char *what;
    const wchar_t *command;
    std::vector<vmk::CVec3> corners; // clicked in order, each just inside A or B's top
    QStringList marks;               // the mark texts afterwards
};

TEST_F(MeasureTest, MarksShowTheMeasuredValues)
{
    const MeasureCase cases[] = {
        {"distance between A's opposite top corners", L"MeasureDistance", {kA00, kA64}, {"7.21m"}},
        {"one to many: one mark per further point",
         L"Measure1ToNDistance",
         {kA00, kA60, kA64},
         {"6.00m", "7.21m"}},
        {"poly-distance: one mark over three corners",
         L"MeasurePolyDistance",
         {kA00, kA60, kA64},
         {"10.00m"}},
        {"sum of two separate distances",
         L"MeasureSumDistance",
         {kA00, kA60, kB00, kB20},
         {"8.00m"}},
        {"sum after three points: the first pair only",
         L"MeasureSumDistance",
         {kA00, kA60, kB00},
         {"6.00m"}},
        {"a right angle", L"MeasureAngle", {kA60, kA00, kA04}, {QString::fromUtf8("90.00°")}},
        {"legs that point the same way",
         L"MeasureAngle",
         {kA60, kA00, kB00},
         {QString::fromUtf8("0.00°")}},
        {"A's top", L"MeasureArea", {kA00, kA60, kA64, kA04}, {"24.00m2"}},
    };
    for (const MeasureCase &c : cases) {
        SCOPED_TRACE(c.what);
        m_module->send(358, {}); // clears every mark
        startWithManager(c.command);
        for (const vmk::CVec3 &corner : c.corners) {
            const vmk::CVec3 inside =
                corner.x >= 10000 ? vmk::CVec3(11000, 2000, 3000) : vmk::CVec3(3000, 2000, 3000);
            clickCorner(corner, inside);
        }
        EXPECT_EQ(markTexts(), c.marks);
        press(screenPoint(kA00), Qt::RightButton);
        press(screenPoint(kA00), Qt::RightButton);
        // The measurement ended; the navigation it interrupted (358 leaves it alone) runs again.
        EXPECT_STREQ(activeCommandName(), L"navigate");
    }
}

TEST_F(MeasureTest, ACommandsOwnBuildersMakeItsMark)
{
    startWithManager(L"TaggedDistance");
    clickOnA(kA00);
    clickOnA(kA64);
    vmk::CGroupNode *mark = onlyMark();
    ASSERT_NE(mark, nullptr);
    std::wstring text;
    int markerNodes = -1;
    for (int i = 0; i < mark->NumChildren(); ++i) {
        if (const auto *t = dynamic_cast<vmk::CVectorText2D *>(mark->GetChild(i)))
            text = t->Text();
        else if (const auto *group = dynamic_cast<vmk::CGroupNode *>(mark->GetChild(i)))
            markerNodes = group->NumChildren();
    }
    EXPECT_EQ(text, L"tagged 7.21m");
    EXPECT_EQ(markerNodes, 3); // a marker on each point, and the command's own node
}

TEST_F(MeasureTest, TextsSitWhereTheirCommandPutsThem)
{
    struct Placed
    {
        const wchar_t *command;
        std::vector<vmk::CVec3> corners;
        vmk::CVec3 text;
    };
    const Placed placed[] = {
        {L"MeasureDistance", {kA00, kA64}, {3000, 2000, 3000}},           // the midpoint
        {L"MeasurePolyDistance", {kA00, kA60, kA64}, {6000, 2000, 3000}}, // last segment's
        {L"MeasureAngle", {kA60, kA00, kA04}, kA00},                      // the vertex
        {L"MeasureArea", {kA00, kA60, kA64, kA04}, {3000, 2000, 3000}},   // the mean
    };
    for (const Placed &p : placed) {
        m_module->send(358, {});
        startWithManager(p.command);
        for (const vmk::CVec3 &corner : p.corners)
            clickOnA(corner);
        vmk::CGroupNode *mark = onlyMark();
        ASSERT_NE(mark, nullptr);
        // The line, the text and the markers, each tagged with the mark's id.
        ASSERT_EQ(mark->NumChildren(), 3);
        const auto *text = dynamic_cast<vmk::CVectorText2D *>(mark->GetChild(1));
        ASSERT_NE(text, nullptr);
        EXPECT_LT(vmk::CVec3(text->Anchor()).DistanceTo(p.text), 1.0);
        EXPECT_EQ(text->Tag().GetObjID(), mark->Tag().GetObjID());
        EXPECT_EQ(dynamic_cast<vmk::CGroupNode *>(mark->GetChild(2))->NumChildren(),
                  int(p.corners.size()));
        m_view->removeActiveCommand();
    }
}

TEST_F(MeasureTest, AnAreaStaysInThePlaneOfItsFirstThreePoints)
{
    startWithManager(L"MeasureArea");
    const vmk::CVec3 plateCentre = (plateTopCorner(0) + plateTopCorner(2)) * 0.5;
    for (int corner = 0; corner < 3; ++corner)
        clickCorner(plateTopCorner(corner), plateCentre);
    EXPECT_EQ(markTexts(), QStringList{"2.00m2"});
    // The fourth corner lies on the tilted plane within float rounding, not within 2e-16.
    clickCorner(plateTopCorner(3), plateCentre);
    EXPECT_EQ(markTexts(), QStringList{"4.00m2"});

    press(screenPoint(kA00), Qt::RightButton);
    m_module->send(358, {});
    startWithManager(L"MeasureArea");
    for (const vmk::CVec3 &corner : {kA00, kA60, kA64})
        clickOnA(corner);
    EXPECT_EQ(markTexts(), QStringList{"12.00m2"});
    // A point a storey below, and a second click on the last point: both refused.
    clickCorner(kChildTop + vmk::CVec3(-500, -500, 0), kChildTop);
    clickOnA(kA64);
    EXPECT_EQ(markTexts(), QStringList{"12.00m2"});
    clickOnA(kA04);
    EXPECT_EQ(markTexts(), QStringList{"24.00m2"});
}

TEST_F(MeasureTest, AClickOnThePreviousAnglePointIsIgnored)
{
    startWithManager(L"MeasureAngle");
    clickOnA(kA60);
    clickOnA(kA00);
    clickOnA(kA00);
    EXPECT_TRUE(markTexts().isEmpty());
    clickOnA(kA04);
    EXPECT_EQ(markTexts(), QStringList{QString::fromUtf8("90.00°")});
}

TEST_F(MeasureTest, TheRubberBandFollowsThePointerAndRightPressesStepBack)
{
    startWithManager(L"MeasureDistance");
    EXPECT_STREQ(activeCommandName(), L"MeasureDistance");
    EXPECT_EQ(heard(4353), (std::vector<std::vector<quint64>>{{1}}));
    EXPECT_EQ(heard(2306), (std::vector<std::vector<quint64>>{{112, 1}}));
    const QString prompt = QStringLiteral("Left click to select a point.");
    EXPECT_EQ(promptShown(), prompt);
    clickOnA(kA00);
    ASSERT_EQ(measuredPoints().size(), 1u);

    // Over empty space: the band reaches a thousandth of the way along the pick ray, and a
    // press there adds nothing and says so where the prompt was.
    const QPoint empty = screenPoint({8000, 2000, 0});
    move(empty, Qt::NoButton);
    vmk::CVec3 nearPoint, farPoint;
    m_view->viewer()->ActiveViewport()->PixelToRay(empty.x(), empty.y(), nearPoint, farPoint);
    ASSERT_EQ(measuredPoints().size(), 2u);
    EXPECT_LT(
        vmk::CVec3(measuredPoints()[1]).DistanceTo(nearPoint + (farPoint - nearPoint) * 0.001),
        1.0);
    EXPECT_EQ(temporaryNodes(), 3); // line, markers, live value
    click(empty);
    EXPECT_EQ(measuredPoints().size(), 2u);
    EXPECT_TRUE(markTexts().isEmpty());
    EXPECT_EQ(promptShown(),
              QStringLiteral("No point of the model under the pointer: click on an element."));

    // A right press drops the measurement and its band, the command stays; marks stay.
    press(empty, Qt::RightButton);
    EXPECT_TRUE(measuredPoints().empty());
    EXPECT_EQ(temporaryNodes(), 0);
    EXPECT_STREQ(activeCommandName(), L"MeasureDistance");
    clickOnA(kA00);
    EXPECT_EQ(promptShown(), prompt);
    clickOnA(kA64);
    EXPECT_EQ(markTexts(), QStringList{"7.21m"});
    clearHeard();
    press(empty, Qt::RightButton);
    EXPECT_STREQ(activeCommandName(), L"navigate");
    EXPECT_EQ(heard(4353), (std::vector<std::vector<quint64>>{{0}}));
    EXPECT_EQ(heard(2306), (std::vector<std::vector<quint64>>{{112, 0}}));
    EXPECT_EQ(markTexts(), QStringList{"7.21m"});

    // A command replaced during a measurement leaves no band behind.
    startWithManager(L"MeasurePolyDistance");
    clickOnA(kA00);
    move(empty, Qt::NoButton);
    EXPECT_GT(temporaryNodes(), 0);
    start(L"Zoom");
    EXPECT_EQ(temporaryNodes(), 0);
}

TEST_F(MeasureTest, MeasureDeleteTakesMarksOnlyByClickOrRectangle)
{
    startWithManager(L"MeasureDistance");
    clickOnA(kA00);
    clickOnA(kA60);
    clickOnA(kA04);
    clickOnA(kA64);
    ASSERT_EQ(markTexts(), (QStringList{"6.00m", "6.00m"}));
    startWithManager(L"MeasureDelete");
    EXPECT_EQ(heard(2306).back(), (std::vector<quint64>{118, 1}));

    // A click on the lower line's middle takes that mark alone, and the window draws the view
    // without it; on A's face, nothing.
    ViewerFrames frames(view()->viewer());
    frames.settle();
    click(screenPoint({3000, 0, 3000}));
    ASSERT_EQ(manager()->markupResults().size(), 1u);
    EXPECT_TRUE(frames.waitForOne());
    click(screenPoint({3000, 2000, 3000}));
    EXPECT_EQ(manager()->markupResults().size(), 1u);

    // Right to left over the whole of A: the other mark goes, A stays.
    drag(screenPoint({6500, -500, 3000}), screenPoint({-500, 4500, 3000}), Qt::LeftButton);
    EXPECT_TRUE(manager()->markupResults().empty());
    EXPECT_NE(m_view->nodeById(kBoxA), nullptr);
    EXPECT_STREQ(activeCommandName(), L"MeasureDelete");

    // Ending during a drag takes the rectangle out of the scene.
    const int before = m_view->scene()->GetRootNode()->NumChildren();
    press(screenPoint({500, 500, 3000}), Qt::LeftButton);
    move(screenPoint({2500, 2500, 3000}), Qt::LeftButton);
    EXPECT_EQ(m_view->scene()->GetRootNode()->NumChildren(), before + 1);
    key(Qt::Key_Escape, true);
    EXPECT_STREQ(activeCommandName(), L"navigate");
    EXPECT_EQ(m_view->scene()->GetRootNode()->NumChildren(), before);
}

TEST_F(MeasureTest, PicturesOfTheMarksAndTheLiveDistance)
{
    startWithManager(L"MeasureDistance");
    clickOnA(kA00);
    clickOnA(kA64);
    startWithManager(L"Measure1ToNDistance");
    clickCorner(kB00, {11000, 2000, 3000});
    clickCorner({12000, 4000, 3000}, {11000, 2000, 3000});
    clickCorner({10000, 4000, 3000}, {11000, 2000, 3000});
    press(screenPoint(kA00), Qt::RightButton);
    startWithManager(L"MeasurePolyDistance");
    for (const vmk::CVec3 &corner : {kA04, kA00, kA60})
        clickOnA(corner);
    press(screenPoint(kA00), Qt::RightButton);
    startWithManager(L"MeasureSumDistance");
    for (const vmk::CVec3 &corner : {kA60, kA64, kB00, kB20})
        clickCorner(corner, corner.x >= 10000 ? vmk::CVec3(11000, 2000, 3000)
                                              : vmk::CVec3(3000, 2000, 3000));
    press(screenPoint(kA00), Qt::RightButton);
    startWithManager(L"MeasureAngle");
    const vmk::CVec3 plateCentre = (plateTopCorner(0) + plateTopCorner(2)) * 0.5;
    for (int corner : {1, 0, 3})
        clickCorner(plateTopCorner(corner), plateCentre);
    startWithManager(L"MeasureArea");
    for (int corner = 0; corner < 4; ++corner)
        clickCorner(plateTopCorner(corner), plateCentre);
    m_view->removeActiveCommand();
    EXPECT_EQ(manager()->markupResults().size(), 7u);
    EXPECT_TRUE(frame().save(picturePath(QStringLiteral("measure-marks"))));

    m_module->send(358, {});
    startWithManager(L"MeasureDistance");
    clickOnA(kA00);
    move(nearCorner(kB20, {11000, 2000, 3000}), Qt::NoButton);
    EXPECT_EQ(temporaryNodes(), 3);
    EXPECT_TRUE(frame().save(picturePath(QStringLiteral("measure-distance-rubber-band"))));
}

// An element made see-through, alone over the background, is measured like an opaque one:
// every pixel it is drawn in snaps to a point of it.
TEST_F(MeasureTest, EveryPixelOfASeeThroughElementSnaps)
{
    const QImage opaque = frame();
    m_module->send(295, {60, kBoxA});
    const QImage seeThrough = frame();
    int drawn = 0;
    std::vector<QPoint> missed;
    for (int y = 0; y < seeThrough.height(); ++y) {
        for (int x = 0; x < seeThrough.width(); ++x) {
            if (seeThrough.pixel(x, y) == opaque.pixel(x, y))
                continue;
            ++drawn;
            vmk::CVec3f point;
            if (m_view->snapPoint(x, y, point, nullptr, nullptr) == 0 ||
                m_view->pickObjectId(x, y, true) != kBoxA)
                missed.push_back({x, y});
        }
    }
    ASSERT_GT(drawn, 1000);
    EXPECT_EQ(missed.size(), 0u) << "first missed pixel: " << missed.front().x() << ", "
                                 << missed.front().y();
    startWithManager(L"MeasureDistance");
    clickOnA(kA00);
    clickOnA(kA64);
    EXPECT_EQ(markTexts(), QStringList{"7.21m"});
}

} // namespace
} // namespace commandstest
