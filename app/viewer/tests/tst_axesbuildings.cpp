// The viewer manager's axis grids and buildings over a project made in code: axis records
// loaded, linked and filtered by the bus commands, and a building boxed, moved and stored.
#include "AxisGridNode.h"
#include "CBoundingBoxSymbol.h"
#include "DLXBuildingParameters.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXCustomUIEvent.h"
#include "DLXDisplayStyleManager.h"
#include "DLXEdoBody.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DLXStoredTexts.h"
#include "DLXViewerManager.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "ViewerSceneFixture.h"

#include <CViewer.h>

#include <QCoreApplication>

#include <cmath>

namespace viewertest {
namespace {

// The box stands in a building of its own, apart from the fixture's kBuilding, so a test can move
// one building and check that the other's record stays as it was.
constexpr quint64 kBoxBuilding = 2, kBoxFloor = 30, kBox = 40;
constexpr quint64 kGrid = 500, kOffsetAxis = 501, kSelfReferring = 502, kRefused = 503,
                  kUpperAxis = 504;

// The first two rows each place axes 1 to 4 at 0, 3000, 6000 and 9000, the last two place A to C
// at 0, 3000 and 6000. Rows that name the same positions share their axes, so the grid comes to 4
// + 3 = 7 axis nodes, not 14.
const QString kGridText = QStringLiteral(
    "Type=0\nSKJ=1,1,3000,2,1,3000,3,1,3000,4,1\nXKJ=1,1,3000,2,1,3000,3,1,3000,4,1\n"
    "ZJS=A,1,3000,B,1,3000,C,1\nYJS=A,1,3000,B,1,3000,C,1<*&*>"
    "x:::0,0,0:::0,0:::0:::t");

// Records the arguments of each processing-unit notification it is given.
class OperationReceiver : public QObject
{
public:
    // One entry per notification, in order of arrival; an empty list means that nothing was
    // announced.
    std::vector<std::vector<quint64>> arguments;

protected:
    // The type is compared before the cast because the static_cast itself checks nothing: another
    // custom event read as a DLXCentralProcessingEvent would be undefined behaviour.
    void customEvent(QEvent *event) override
    {
        if (event->type() == DLXCentralProcessingEvent::kType)
            arguments.push_back(static_cast<DLXCentralProcessingEvent *>(event)->arguments());
    }
};

// Adds to the fixture's project a second building holding one box, and five axis elements that
// each take a different way through loading: a grid, an axis offset from it, one that refers to
// itself, one that is refused and a free one on the upper floor.
class AxesBuildingsTest : public ViewerManagerFixture
{
protected:
    void addContent(ViewerTestProject &p) override
    {
        p.addBuilding(kBoxBuilding);
        p.addFloor(kBoxFloor, kBoxBuilding);
        // The box spans 40 by 10 in plan and 3 in height from the origin, so its plan centre is
        // (20, 5). The expected building box is worked out from these numbers.
        p.addEdo(kBox, kBoxFloor, kWallType,
                 {{p.addBody(boxBlob({0, 0, 0}, {40, 10, 3})), datatest::translation(0, 0, 0)}});
        // Axis records hold this elevation a thousandfold: 3.0 here is read back as a base point z
        // of 3000.
        p.setFloorElevation(kUpperFloor, 3.0);
        p.addAxisEdo(kGrid, kFloor, kBuilding, kGridText, 1);
        // "GridID: 1" matches the number 1 given to kGrid above, which is what links this axis to
        // the grid.
        p.addAxisEdo(kOffsetAxis, kFloor, kBuilding,
                     QStringLiteral("偏移值: 1200 ; GridID: 1 Type: 2 Index: 1:::1:::B',1,"
                                    "((0,0);(0,9000)):::[0,0,0,9000,0,line]"),
                     2, true);
        // The number given here is 3 and the text asks for GridID 3, so the axis names itself as
        // its reference.
        p.addAxisEdo(kSelfReferring, kUpperFloor, kBuilding,
                     QStringLiteral("偏移值: 100 ; GridID: 3 Type: -1 Index: -1:::1:::S,1,"
                                    "((0,0);(1000,0)):::[0,0,1000,0,0,line]"),
                     3, true);
        p.addAxisEdo(kRefused, kUpperFloor, kBuilding,
                     QStringLiteral("no marker:::1:::R,1,((0,0);(1,0)):::[0,0,1,0,0,line]"), 4,
                     true);
        p.addAxisEdo(kUpperAxis, kUpperFloor, kBuilding,
                     QStringLiteral("free:::0:::U,3,((0,0);(5000,0)):::[0,0,5000,0,0,line]"), 5,
                     true);
    }
    // Asks for the walls and slabs of each given floor. The map is a local handed over by address,
    // so the command has to be done with it before send returns.
    void loadFloors(std::initializer_list<quint64> floors)
    {
        QHash<quint64, QVector<quint64>> types;
        for (const quint64 floor : floors)
            types.insert(floor, {quint64(kWallType), quint64(kSlabType)});
        send(281, {busPointer(&types)});
    }
    // An axis shows when both its floor and its specialty are named. Each call replaces the filter
    // before it, and the lists are taken by value so that the command gets the address of
    // something that can be changed.
    void filterAxes(std::vector<quint64> floors, std::vector<quint64> specialties = {1})
    {
        send(349, {busPointer(&floors), busPointer(&specialties)});
    }
    // Reads the project's Building table afresh on each call, so it shows what a command has
    // written to the record rather than what the view or the model data hold.
    QString storedTransformation(quint64 building) const
    {
        return m_project->project()
            ->table(QStringLiteral("Building"))
            .locate(QStringLiteral("BuildingID"), building)
            .asString(QStringLiteral("Transformation"));
    }
};

// Axes 1-3 through the grid and A-B across; axis 2 stored from A to halfway only.
class StoredAxisExtentsTest : public ViewerManagerFixture
{
protected:
    void addContent(ViewerTestProject &p) override
    {
        // After the <*&*> mark, entries parted by "|" give an axis name, a number and the two end
        // points to draw between. Axis 2 stops at y 3000 although the grid reaches 6000; the other
        // four run their full length.
        p.addAxisEdo(kGrid, kFloor, kBuilding,
                     QStringLiteral("Type=0\nSKJ=1,1,3000,2,1,3000,3,1\nXKJ=1,1,3000,2,1,3000,3,1\n"
                                    "ZJS=A,1,6000,B,1\nYJS=A,1,6000,B,1<*&*>"
                                    "1,3,((0,0);(0,6000))|2,3,((3000,0);(3000,3000))|"
                                    "3,3,((6000,0);(6000,6000))|A,1,((0,0);(6000,0))|"
                                    "B,1,((0,6000);(6000,6000)):::0,0,0:::0,0:::0:::t"),
                     1);
    }
};

TEST_F(StoredAxisExtentsTest, AGridDrawsEachAxisOverItsStoredExtent)
{
    send(348, {});
    const DLXAxisRecord *record = m_manager->axisRecords().find(kGrid);
    ASSERT_NE(record, nullptr);
    // The record holds its node as a general axis node; a null result here would mean that the
    // text was not built as a grid.
    const auto *grid = dynamic_cast<const AxisGridNode *>(record->sceneNode.get());
    ASSERT_NE(grid, nullptr);
    // The first direction is drawn through the lower row's entries.
    const struct
    {
        // Row 2 runs from right to left: A is stored from (0,0) to (6000,0), yet its segment
        // starts at x 6000. Segments follow the direction of their axis, not that of the stored
        // points.
        int row, index;
        vmk::CVec2 start, end;
    } drawn[] = {
        {1, 0, {0, 0}, {0, 6000}}, {1, 1, {3000, 0}, {3000, 3000}}, {1, 2, {6000, 0}, {6000, 6000}},
        {2, 0, {6000, 0}, {0, 0}}, {2, 1, {6000, 6000}, {0, 6000}},
    };
    for (const auto &d : drawn) {
        const std::vector<AxisGridNode::Curve> &segments =
            grid->row(d.row).entries[d.index].segments;
        // Checked with ASSERT because the next line reads segments[0], which does not exist in an
        // empty list.
        ASSERT_EQ(segments.size(), 1u) << d.row << "/" << d.index;
        const vmk::CVec2 start = segments[0]->StartPoint(), end = segments[0]->EndPoint();
        EXPECT_NEAR(std::hypot(start.x - d.start.x, start.y - d.start.y), 0.0, 1e-6)
            << d.row << "/" << d.index;
        EXPECT_NEAR(std::hypot(end.x - d.end.x, end.y - d.end.y), 0.0, 1e-6)
            << d.row << "/" << d.index;
    }
    // The axis itself keeps its whole length: labels and crossings stay where they were.
    const vmk::CVec2 wholeEnd = grid->row(1).entries[1].curve->EndPoint();
    EXPECT_NEAR(std::hypot(wholeEnd.x - 3000, wholeEnd.y - 6000), 0.0, 1e-6);
}

// Follows one set of records through loading, filtering and removal. The steps build on each
// other: the filter set last before the removal is the one read back after it.
TEST_F(AxesBuildingsTest, AxisRecordsLoadLinkAndFilter)
{
    send(348, {});
    const DLXAxisRecordSet &records = m_manager->axisRecords();
    // The refused axis counts too: its record stays, with kind -1 and no scene node.
    ASSERT_EQ(records.records().size(), 5u);
    // roots() leads from an axis to the record its chain of references starts from; an axis
    // without a reference is its own root.
    EXPECT_EQ(records.roots().at(kOffsetAxis)->edoId, kGrid);
    EXPECT_EQ(records.roots().at(kSelfReferring)->edoId, kSelfReferring); // its loop is cut
    EXPECT_EQ(records.find(kRefused)->kind, -1);
    EXPECT_EQ(records.find(kSelfReferring)->basePoint.z, 3000.0);
    // Nothing shows before the filter names floors and specialties.
    const AxisNode *grid = records.find(kGrid)->sceneNode.get();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->IsVisible());
    EXPECT_EQ(records.find(kRefused)->sceneNode.get(), nullptr);
    ASSERT_NE(records.find(kOffsetAxis)->sceneNode.get(), nullptr);
    EXPECT_EQ(static_cast<const AxisGridNode *>(grid)->axisNodes().size(), 7u);

    filterAxes({kFloor});
    EXPECT_TRUE(grid->IsVisible());
    EXPECT_TRUE(records.find(kOffsetAxis)->sceneNode->IsVisible());
    EXPECT_FALSE(records.find(kUpperAxis)->sceneNode->IsVisible());
    // Cut from its loop, the offset axis has nothing to be offset from: it is not drawn.
    EXPECT_EQ(records.find(kSelfReferring)->sceneNode.get(), nullptr);
    // The floor matches but the specialty does not, which is enough to hide the grid.
    filterAxes({kFloor}, {2});
    EXPECT_FALSE(grid->IsVisible());
    filterAxes({kFloor, kUpperFloor});
    std::vector<quint64> floors, specialties;
    send(350, {busPointer(&floors), busPointer(&specialties)});
    EXPECT_EQ(floors, (std::vector<quint64>{kFloor, kUpperFloor}));
    EXPECT_EQ(specialties, std::vector<quint64>{1});
    // Starting from -1 shows that the command wrote the value. No mode has been set in this test,
    // so 4 is the state before any choice.
    int mode = -1;
    send(347, {busPointer(&mode)});
    EXPECT_EQ(mode, 4);

    // The lowest floor with axes per building, of the loaded floors.
    loadFloors({kFloor, kUpperFloor});
    // The 99 has to vanish: the command replaces the list instead of adding to it. Both loaded
    // floors belong to one building, so a single floor is proposed.
    std::vector<quint64> proposed{99};
    send(345, {busPointer(&proposed)});
    EXPECT_EQ(proposed, std::vector<quint64>{kFloor});

    // Removing the grid makes the axis built from it a root of its own.
    std::vector<quint64> edos, axes{kGrid};
    // The first list, for elements, stays empty; just the axis list names something to remove.
    send(294, {busPointer(&edos), busPointer(&axes)});
    EXPECT_EQ(records.find(kGrid), nullptr);
    EXPECT_EQ(records.roots().at(kOffsetAxis)->edoId, kOffsetAxis);
    EXPECT_EQ(grid->GetParent(), nullptr);
    send(350, {busPointer(&floors), busPointer(&specialties)});
    // The lower floor has left the filter along with the grid, although the offset axis still
    // belongs to that floor.
    EXPECT_EQ(floors, std::vector<quint64>{kUpperFloor});
}

// Sets each display mode with the camera between two floors that both have axes, then checks
// visibility and, for the last mode, the look of the upper floor's axis.
TEST_F(AxesBuildingsTest, DisplayModesColourTheFloorsAroundTheCamera)
{
    send(348, {});
    filterAxes({kFloor, kUpperFloor});
    send(348, {}); // groups the built nodes by floor
    ASSERT_EQ(m_manager->axisGroups().size(), 2u);
    vmk::CCamera *camera = m_view->viewer()->ActiveCamera();
    camera->SetPosition({0, 0, 1500}); // between the floors
    AxisNode *lower = m_manager->axisRecords().find(kGrid)->sceneNode.get();
    AxisNode *upper = m_manager->axisRecords().find(kUpperAxis)->sceneNode.get();
    struct Case
    {
        // Mode 1 leaves just the upper floor's axes, mode 2 just the lower floor's; 0 and 3 show
        // both.
        int mode;
        bool lowerShown, upperShown;
    } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, true, true}};
    for (const Case &c : cases) {
        // Both nodes are shown again before each case, so that what mode 1 hides is not carried
        // over into mode 2.
        lower->SetVisible(true);
        upper->SetVisible(true);
        int mode = c.mode;
        send(346, {busPointer(&mode)});
        EXPECT_EQ(lower->IsVisible(), c.lowerShown) << c.mode;
        EXPECT_EQ(upper->IsVisible(), c.upperShown) << c.mode;
    }
    const DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
    // Holds for mode 3, the last case run; putting another case after it would change what is
    // checked here.
    const QColor expected = styles->upperColor();
    EXPECT_EQ(upper->color(), vmk::CColor(expected.red(), expected.green(), expected.blue(), 255));
    EXPECT_EQ(upper->xRay(), styles->xRay());
    EXPECT_TRUE(upper->labelsVisible());
}

// Selecting an element answers through the pointers in the selection: the id of its building, a
// matrix and six box values, the three minima followed by the three maxima.
TEST_F(AxesBuildingsTest, ABuildingIsBoxedSquareInPlan)
{
    loadFloors({kBoxFloor});
    quint64 building = 99;
    vmk::CMatrix4 matrix;
    float box[6] = {};
    DLXBuildingSelection selection{kBox, &building, &matrix, box};
    send(352, {busPointer(&selection), 7}); // a further parameter changes nothing
    EXPECT_EQ(building, kBoxBuilding);
    // Half the plan diagonal of the 40 by 10 box: the root of 20² + 5² = 425, about 20.616. The
    // square around the centre (20, 5) therefore starts at x -0.616 and measures about 41.23 each
    // way, while the height stays 3.
    const float half = std::sqrt(425.0f);
    EXPECT_NEAR(box[3] - box[0], 2 * half, 1e-3);
    EXPECT_NEAR(box[4] - box[1], 2 * half, 1e-3);
    EXPECT_NEAR(box[0], 20 - half, 1e-3);
    EXPECT_NEAR(box[5] - box[2], 3, 1e-3);
    ASSERT_NE(m_manager->buildingBox(), nullptr);
    EXPECT_TRUE(m_manager->buildingBox()->IsVisible());

    // An unknown element has no building; its box goes.
    selection.edoId = 123456;
    send(352, {busPointer(&selection)});
    EXPECT_EQ(building, 0u);
    EXPECT_FALSE(m_manager->buildingBox()->IsVisible());
    // A building none of whose floors is in the view cannot be boxed.
    m_project->project()->modelDataManager()->loadFloors({kUpperFloor});
    selection.edoId = kUpper;
    send(352, {busPointer(&selection)});
    // The building is still named from the element; what is missing is a current building with a
    // box.
    EXPECT_EQ(building, kBuilding);
    EXPECT_EQ(m_manager->currentBuilding(), nullptr);
}

// Sends two unusable matrices, then a good one for a building that is not loaded, and last a good
// one that is taken. The accepted move has to reach the record, the model data and the floor node
// alike.
TEST_F(AxesBuildingsTest, BuildingTransformsAreCheckedAppliedAndStored)
{
    loadFloors({kBoxFloor});
    const QString before = storedTransformation(kBoxBuilding);
    const double nan = std::nan("");
    vmk::CMatrix4 bad;
    // Index 13 is the y translation, as the read back value of 200 below shows, so a single NaN
    // there is enough to have the whole matrix refused.
    bad.m[13] = nan;
    vmk::CMatrix4 flat;
    flat.m[10] = 0; // no height left
    OperationReceiver announced;
    // Registered before the first command, so that a notification sent for a refused change would
    // be caught as well.
    m_project->project()->centralProcessingUnit()->registerObserver(524, &announced);
    for (vmk::CMatrix4 *matrix : {&bad, &flat}) {
        DLXBuildingTransform change{kBoxBuilding, matrix};
        send(353, {busPointer(&change)});
        EXPECT_EQ(storedTransformation(kBoxBuilding), before);
    }
    // No floor of the other building is loaded: it cannot be boxed, and nothing moves.
    vmk::CMatrix4 elsewhere = vmk::CMatrix4::Translation({5, 5, 0});
    // The matrix itself is a plain translation, so the refusal comes from the building's missing
    // floors alone.
    DLXBuildingTransform unloaded{kBuilding, &elsewhere};
    send(353, {busPointer(&unloaded)});
    EXPECT_EQ(storedTransformation(kBuilding), QString());
    EXPECT_TRUE(announced.arguments.empty()); // what was refused moved nothing
    vmk::CMatrix4 moved = vmk::CMatrix4::Translation({100, 200, 0});
    DLXBuildingTransform change{kBoxBuilding, &moved};
    send(353, {busPointer(&change)});
    // One notification for the one accepted move, with the building's id as its sole argument.
    EXPECT_EQ(announced.arguments, std::vector<std::vector<quint64>>{{kBoxBuilding}});
    DLXMatrix stored;
    // The command takes doubles while the model data keep floats. Converting the expected matrix
    // the same way lets both the text and the matrix be compared exactly.
    for (int i = 0; i < 16; ++i)
        stored[i] = float(moved.m[i]);
    EXPECT_EQ(storedTransformation(kBoxBuilding), buildingTransformationText(stored));
    EXPECT_EQ(storedTransformation(kBuilding), QString()); // only the given building
    EXPECT_EQ(m_project->project()->modelDataManager()->buildingTransform(kBoxBuilding), stored);
    const vmk::CMatrix4f *placed = m_view->floorNodes().at(kBoxFloor)->GetTransform();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->m[12], 100.0f);

    // Starts with a y translation of 1, so neither the 200 read first nor the 0 read after the
    // reset can be a leftover.
    vmk::CMatrix4 readBack = vmk::CMatrix4::Translation({1, 1, 1});
    DLXBuildingTransform request{kBoxBuilding, &readBack};
    send(356, {busPointer(&request), 7});
    EXPECT_EQ(readBack.m[13], 200.0);

    // The reset takes the building's id itself, where the commands to set and to read a transform
    // take the address of a structure.
    send(355, {kBoxBuilding});
    send(356, {busPointer(&request)});
    EXPECT_EQ(readBack.m[13], 0.0);
}

// Id 0 names no building: the selected one keeps its box and its placement. Any other id loses
// its placement, in the view, the record and the model data.
TEST_F(AxesBuildingsTest, AResetTakesTheBuildingsPlacementAway)
{
    loadFloors({kBoxFloor});
    vmk::CMatrix4 moved = vmk::CMatrix4::Translation({100, 200, 0});
    DLXBuildingTransform change{kBoxBuilding, &moved};
    // Besides moving the building this makes it the current one, with a visible box. The checks
    // after the reset of id 0 rely on that, as no selection is sent in this test.
    send(353, {busPointer(&change)});
    const QString movedText = storedTransformation(kBoxBuilding);
    // Guards the checks below: if the move had stored an identity, a reset could not be told from
    // no reset.
    ASSERT_NE(movedText, buildingTransformationText(identityMatrix()));

    m_manager->resetBuildingTransform(0);
    ASSERT_NE(m_manager->currentBuilding(), nullptr);
    EXPECT_EQ(m_manager->currentBuilding()->buildingId, kBoxBuilding);
    EXPECT_TRUE(m_manager->buildingBox()->IsVisible());
    EXPECT_EQ(storedTransformation(kBoxBuilding), movedText);
    EXPECT_EQ(m_view->floorNodes().at(kBoxFloor)->GetTransform()->m[12], 100.0f);

    m_manager->resetBuildingTransform(kBoxBuilding);
    // After a reset the record holds the text of an identity matrix.
    EXPECT_EQ(storedTransformation(kBoxBuilding), buildingTransformationText(identityMatrix()));
    EXPECT_EQ(m_project->project()->modelDataManager()->buildingTransform(kBoxBuilding),
              identityMatrix());
    // The floor node keeps a transform after the reset, now without a shift in x; this line reads
    // through the pointer and relies on it not being null.
    EXPECT_EQ(m_view->floorNodes().at(kBoxFloor)->GetTransform()->m[12], 0.0f);
    EXPECT_EQ(storedTransformation(kBuilding), QString()); // only the given building
}

} // namespace
} // namespace viewertest
