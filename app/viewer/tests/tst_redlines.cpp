// Red-lines kept with a viewpoint: saved as two rows in one operation, built again from the
// rows, shown for their viewpoint, deleted with it; and measure results turned into red-lines.
#include "DLXCustomUIEvent.h"
#include "DLXProject.h"
#include "DLXRedlineNodes.h"
#include "DLXSimpleSceneObject.h"
#include "DLXStoredTexts.h"
#include "DLXUICommand.h"
#include "DLXViewerManager.h"
#include "RefuseInserts.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "ViewerSceneFixture.h"
#include "XKQMessageBox.h"

#include <CCommandManager.h>
#include <CGroupNode.h>
#include <CScene.h>
#include <CVectorGraphics2D.h>
#include <CVectorText2D.h>
#include <CViewer.h>
#include <GObjectFactory.h>
#include <VertexData.h>

#include <QCoreApplication>

namespace viewertest {
namespace {

constexpr quint64 kViewpoint = 700;

QString shapeOf(const char *kind, std::initializer_list<vmk::CVec3f> points, QStringList extra = {})
{
    QStringList items{QLatin1String(kind)};
    for (const vmk::CVec3f &point : points)
        items << formatPointText(point);
    return joinPointList(items + extra);
}

// The hit-test precisions of the marks at and directly below a node.
std::vector<int> marksIn(vmk::CSceneNode *node)
{
    std::vector<int> precisions;
    if (const auto *mark = dynamic_cast<vmk::CVectorGraphics2D *>(node))
        precisions.push_back(mark->HitTestPrecision());
    if (const auto *group = dynamic_cast<vmk::CGroupNode *>(node)) {
        for (int i = 0; i < group->NumChildren(); ++i)
            if (const auto *mark = dynamic_cast<vmk::CVectorGraphics2D *>(group->GetChild(i)))
                precisions.push_back(mark->HitTestPrecision());
    }
    return precisions;
}

// Stands in for a measure command: counts the right presses it takes, the first one ends it.
class MeasureStandIn : public DLXUICommand
{
public:
    static int rightPresses;

protected:
    vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &) override
    {
        ++rightPresses;
        return vmk::eCmdFinish;
    }
};
int MeasureStandIn::rightPresses = 0;

void registerMeasureStandIn(const wchar_t *name)
{
    vmk::GRegObjInfo info;
    info.creator = []() -> vmk::CCommand * { return new MeasureStandIn; };
    info.name = name;
    vmk::CCommand::GetFactory().Register(name, info);
}

class RedlineTest : public ViewerManagerFixture
{
protected:
    void SetUp() override
    {
        ViewerManagerFixture::SetUp();
        TVQRecord viewpoint = table("ViewPoint").newRecord();
        viewpoint.setAsUInt64(QStringLiteral("ViewPointID"), kViewpoint);
        table("ViewPoint").appendRecord(viewpoint);
        // Any warning would fail the test: no save here may fail.
        m_previousHandler = setMessageBoxHandler([](const XKQMessageBoxRequest &request) {
            ADD_FAILURE() << request.text.toStdString();
            return int(QMessageBox::Ok);
        });
    }
    void TearDown() override
    {
        setMessageBoxHandler(m_previousHandler);
        ViewerManagerFixture::TearDown();
    }
    TVQTable table(const char *name) const
    {
        return m_project->project()->table(QLatin1String(name));
    }
    quint64 save(const QString &shape)
    {
        const vmk::CRefPtr<vmk::CSceneNode> node = buildRedlineNode(shape, QString());
        EXPECT_TRUE(node) << shape.toStdString();
        return node ? m_manager->saveRedline(node.get(), shape, 0) : 0;
    }
    int nodesTagged(quint64 id) const
    {
        int count = 0;
        vmk::CGroupNode *root = m_view->scene()->GetRootNode();
        for (int i = 0; i < root->NumChildren(); ++i)
            count += root->GetChild(i)->Tag().GetObjID() == id;
        return count;
    }

    XKQMessageBoxHandler m_previousHandler;
};

TEST_F(RedlineTest, EveryKindSurvivesSavingAndRebuildingAndDeletingLeavesNoRow)
{
    send(321, {kViewpoint});
    const QString shapes[] = {
        shapeOf("0", {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}),
        shapeOf("1", {{5, 5, 0}}, {QStringLiteral("Look here")}),
        shapeOf("2", {{0, 0, 0}, {1, 1, 1}}),
        shapeOf("3", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}),
        shapeOf("4", {{0, 0, 0}, {50, 0, 0}, {0, 50, 0}}),
    };
    std::vector<quint64> ids;
    for (const QString &shape : shapes)
        ids.push_back(save(shape));
    EXPECT_EQ(table("SimpleEdo").recordCount(), 5);
    EXPECT_EQ(table("ViewpointRedlines").recordCount(), 5);
    // The camera of the viewpoint is the one the red-lines were drawn over.
    EXPECT_FALSE(
        table("ViewPoint").record(0).asString(QStringLiteral("CameraParameter")).isEmpty());

    // A project opened again: its view has no red-line until they are built from the rows.
    m_view->clearScene();
    m_manager->rebuildRedlineGraphics();
    m_manager->rebuildRedlineGraphics();
    for (const quint64 id : ids)
        EXPECT_EQ(nodesTagged(id), 1) << id;
    const auto *marks = dynamic_cast<vmk::CGroupNode *>(m_view->sceneObject(ids[4]));
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->NumChildren(), 3); // every mark of the red-line, in one group
    for (int i = 0; i < marks->NumChildren(); ++i)
        EXPECT_EQ(marksIn(marks->GetChild(i)), std::vector<int>{1}) << i; // hit-test precisions
    const auto *label = dynamic_cast<vmk::CVectorText2D *>(m_view->sceneObject(ids[1]));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->TextHeight(), 16.0f);
    EXPECT_EQ(dynamic_cast<DLXSimpleSceneObject *>(m_view->sceneObject(ids[3]))->PrimitiveType(),
              vmk::ePrimitiveLineLoop);

    // A link whose red-line row is gone builds nothing.
    TVQRecord orphan = table("ViewpointRedlines").newRecord();
    orphan.setAsUInt64(QStringLiteral("ViewPointID"), kViewpoint);
    orphan.setAsUInt64(QStringLiteral("SimpleEdoID"), 4242);
    table("ViewpointRedlines").appendRecord(orphan);
    m_manager->rebuildRedlineGraphics();
    EXPECT_EQ(m_view->sceneObject(4242), nullptr);

    send(322, {kViewpoint});
    EXPECT_EQ(table("SimpleEdo").recordCount(), 0);
    EXPECT_EQ(table("ViewpointRedlines").recordCount(), 0);
    EXPECT_EQ(m_manager->currentId(L"CurViewPointID"), DLXViewerManager::kNone);
    for (const quint64 id : ids)
        EXPECT_EQ(m_view->sceneObject(id), nullptr);
}

TEST_F(RedlineTest, ShowingTheViewpointsRedlinesBuildsThoseTheSceneLost)
{
    send(321, {kViewpoint});
    const quint64 id = save(shapeOf("2", {{0, 0, 0}, {1, 1, 1}}));
    // The scene was built again (its models reloaded): the red-line's node went with it.
    m_view->clearScene();
    ASSERT_EQ(m_view->sceneObject(id), nullptr);
    send(321, {kViewpoint});
    EXPECT_EQ(nodesTagged(id), 1);
}

TEST_F(RedlineTest, ASaveFailingBetweenItsRowsLeavesNeitherAndSaysWhy)
{
    send(321, {kViewpoint});
    QStringList warnings;
    setMessageBoxHandler([&warnings](const XKQMessageBoxRequest &request) {
        warnings << request.text;
        return int(QMessageBox::Ok);
    });
    const QString line = shapeOf("0", {{0, 0, 0}, {100, 0, 0}});
    {
        // The red-line's row is written; its link to the viewpoint is refused.
        datatest::RefuseInserts refuseLinks(table("ViewpointRedlines"));
        save(line);
    }
    EXPECT_EQ(table("SimpleEdo").recordCount(), 0);
    EXPECT_EQ(table("ViewpointRedlines").recordCount(), 0);
    EXPECT_TRUE(table("ViewPoint").record(0).asString(QStringLiteral("CameraParameter")).isEmpty());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("ViewpointRedlines")))
        << warnings[0].toStdString();

    // Nothing half written stands in the way of the next save.
    const quint64 id = save(line);
    EXPECT_EQ(table("SimpleEdo").recordCount(), 1);
    EXPECT_EQ(table("ViewpointRedlines").recordCount(), 1);
    EXPECT_EQ(table("ViewpointRedlines").record(0).asUInt64(QStringLiteral("SimpleEdoID")), id);
    EXPECT_EQ(warnings.size(), 1);
}

TEST_F(RedlineTest, MeasureResultsBecomeRedlinesAndAForeignChildEndsNothing)
{
    send(321, {kViewpoint});
    vmk::CRefPtr<vmk::CGroupNode> result(new vmk::CGroupNode);
    vmk::CRefPtr<DLXSimpleSceneObject> line(new DLXSimpleSceneObject);
    line->SetVertexArray({{0, 0, 0}, {10, 0, 0}});
    line->SetPrimitiveType(vmk::ePrimitiveLines);
    result->AddChild(line.get());
    result->AddChild(
        new vmk::CVectorText2D({5, 0, 0}, {}, L"?", std::string(), 20, vmk::CColor::Black));
    vmk::CRefPtr<vmk::CGroupNode> marks(new vmk::CGroupNode);
    marks->AddChild(makeRedlineMark({1, 1, 1}).get());
    // As a measuring command draws it: no hit-test precision.
    marks->AddChild(new vmk::CVectorGraphics2D(crossMarkShape(), {}, {2, 2, 2}, {}, false));
    result->AddChild(marks.get());
    result->AddChild(new vmk::CGroupNode); // neither line, label nor mark
    result->AddChild(new vmk::CVisualNode);
    const quint64 resultId = m_manager->addMarkupResult(result.get(), QStringLiteral("10 mm"));
    EXPECT_TRUE(m_manager->isMarkupResult(resultId));

    send(359, {});
    EXPECT_FALSE(m_manager->isMarkupResult(resultId));
    EXPECT_EQ(m_view->sceneObject(resultId), nullptr);
    EXPECT_EQ(result->NumChildren(), 0);
    const TVQTable redlines = table("SimpleEdo");
    ASSERT_EQ(redlines.recordCount(), 4); // the line, the label and two marks
    QStringList kinds;
    for (int i = 0; i < redlines.recordCount(); ++i)
        kinds << splitPointList(redlines.record(i).asString(QStringLiteral("Shape"))).first();
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"1", "2", "4", "4"}));
    // Each mark is found by clicks within a pixel of it.
    std::vector<int> precisions;
    for (int i = 0; i < redlines.recordCount(); ++i) {
        const std::vector<int> found = marksIn(
            m_view->sceneObject(redlines.record(i).asUInt64(QStringLiteral("SimpleEdoID"))));
        precisions.insert(precisions.end(), found.begin(), found.end());
    }
    EXPECT_EQ(precisions, (std::vector<int>{1, 1}));
    for (int i = 0; i < redlines.recordCount(); ++i) {
        const QStringList items =
            splitPointList(redlines.record(i).asString(QStringLiteral("Shape")));
        if (items.first() == QLatin1String("1")) {
            EXPECT_EQ(items.mid(2), (QStringList{"10 mm", "12"}));
        }
    }

    // Clearing results removes their nodes and forgets them.
    const quint64 other = m_manager->addMarkupResult(new vmk::CGroupNode, QStringLiteral("x"));
    send(358, {});
    EXPECT_FALSE(m_manager->isMarkupResult(other));
    EXPECT_EQ(m_view->sceneObject(other), nullptr);
}

// Both commands end an active measurement with a right press, taken though the view has no
// focus, and leave any other command running.
TEST_F(RedlineTest, MeasureCommandsAloneAreFinishedBeforeTheirResultsGo)
{
    vmk::CCommandManager *commands = m_view->viewer()->CommandManager();
    for (const int command : {358, 359}) {
        ASSERT_TRUE(commands->ExecuteCommand(L"navigate"));
        send(command, {});
        EXPECT_TRUE(commands->IsCommandActive(L"navigate")) << command;

        registerMeasureStandIn(L"MeasureArea");
        MeasureStandIn::rightPresses = 0;
        ASSERT_TRUE(commands->ExecuteCommand(L"MeasureArea"));
        ASSERT_FALSE(m_view->hasViewFocus());
        send(command, {});
        EXPECT_EQ(MeasureStandIn::rightPresses, 1) << command;
        EXPECT_FALSE(commands->IsCommandActive(L"MeasureArea")) << command;
    }
}

} // namespace
} // namespace viewertest
