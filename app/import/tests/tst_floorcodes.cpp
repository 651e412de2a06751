// The floors of a model file's building: coded by elevation, named by code and written as the
// project's Building and Floor records.
#include "DLXFloorCodes.h"
#include "ImportTestSupport.h"

#include "TVQRecordList.h"

#include <gtest/gtest.h>

using namespace importtest;

namespace {

// Builds model-file buildings from made-up floors, codes them and checks the codes, counts, names
// and project records that result. assignFloorCodes changes the building in place: it sorts the
// floors lowest first and sets their codes and the building's floor counts. createProjectBuilding
// has to come after it, because the records carry those codes; it leaves the new record's id in
// the building and maps each file floor id to its project floor id.
DLXFileFloor fileFloor(quint64 id, double architectural, double structural, bool first = false,
                       double height = 3.0)
{
    DLXFileFloor floor;
    floor.id = id;
    floor.name = QStringLiteral("F%1").arg(id);
    floor.architecturalElevation = architectural;
    floor.structuralElevation = structural;
    floor.isFirst = first;
    floor.height = height;
    return floor;
}

DLXFileBuilding buildingOf(const QList<DLXFileFloor> &floors)
{
    DLXFileBuilding building;
    building.name = QStringLiteral("Tower");
    building.floors = floors;
    return building;
}

// A floor without a code yields an empty string, so the list still matches the floors by position.
QStringList codesOf(const DLXFileBuilding &building)
{
    QStringList codes;
    for (const DLXFileFloor &floor : building.floors)
        codes << floor.code;
    return codes;
}

QList<quint64> idsOf(const DLXFileBuilding &building)
{
    QList<quint64> ids;
    for (const DLXFileFloor &floor : building.floors)
        ids << floor.id;
    return ids;
}

} // namespace

// The lowest floor takes B00, the floors between it and the flagged one count up from B01, and the
// flagged floor starts the L codes at L001. The ground count runs from the flagged floor up. The
// underground count leaves out the B00 floor, so two floors under the flagged one give 1.
TEST(FloorCodes, FloorsAreSortedCodedAndCountedAboveAndBelowGround)
{
    struct Case
    {
        const char *what;
        QList<DLXFileFloor> floors; // elevations given as architectural, structural
        int system;
        QStringList codes; // lowest first
        int ground;
        int underground;
    };
    // When the flagged floor is itself the lowest, it gets B00 instead of L001 but still counts as
    // the first: the next floor is L002 and three floors give a ground count of 3. With no flagged
    // floor, or no floors, the ground count is 1.
    const Case cases[] = {
        {"flagged ground floor",
         {fileFloor(5, 6, 0), fileFloor(1, -6, 0), fileFloor(3, 0, 0, true), fileFloor(2, -3, 0),
          fileFloor(4, 3, 0)},
         ArchitecturalElevation,
         {"B00", "B01", "L001", "L002", "L003"},
         3,
         1},
        {"the lowest floor flagged",
         {fileFloor(1, 0, 0, true), fileFloor(2, 3, 0), fileFloor(3, 6, 0)},
         ArchitecturalElevation,
         {"B00", "L002", "L003"},
         3,
         0},
        {"no floor flagged: only the lowest gets a code",
         {fileFloor(1, 0, 0), fileFloor(2, 3, 0), fileFloor(3, -3, 0)},
         ArchitecturalElevation,
         {"B00", "", ""},
         1,
         0},
        {"structural elevations decide the order",
         {fileFloor(1, 0, 9), fileFloor(2, 3, -3, true), fileFloor(3, 6, 0)},
         StructuralElevation,
         {"B00", "L002", "L003"},
         3,
         0},
        // Only the lowest of several flagged floors is the first floor: the others are above it.
        {"two flagged floors",
         {fileFloor(1, -3, 0), fileFloor(2, 0, 0, true), fileFloor(3, 3, 0),
          fileFloor(4, 6, 0, true)},
         ArchitecturalElevation,
         {"B00", "L001", "L002", "L003"},
         3,
         0},
        {"a building without floors", {}, ArchitecturalElevation, {}, 1, 0},
    };
    for (const Case &c : cases) {
        DLXFileBuilding building = buildingOf(c.floors);
        assignFloorCodes(building, c.system);
        EXPECT_EQ(codesOf(building), c.codes) << c.what;
        EXPECT_EQ(building.groundFloorCount, c.ground) << c.what;
        EXPECT_EQ(building.undergroundFloorCount, c.underground) << c.what;
        int flagged = 0;
        for (const DLXFileFloor &floor : building.floors) {
            // Coding leaves both elevations of a floor equal, although they may come in different,
            // as 6 and 0 for floor 5 of the first case.
            EXPECT_EQ(floor.architecturalElevation, floor.structuralElevation) << c.what;
            flagged += floor.isFirst ? 1 : 0;
        }
        EXPECT_LE(flagged, 1) << c.what;
    }
}

TEST(FloorCodes, EqualElevationsKeepTheirReadingOrderAndCodingIsRepeatable)
{
    // Floors 7, 9 and 4 share elevation 3, so the sort has to be stable to keep them in that order
    // behind 1 and 2; each still gets its own code.
    DLXFileBuilding building =
        buildingOf({fileFloor(7, 3, 0), fileFloor(2, 0, 0, true), fileFloor(9, 3, 0),
                    fileFloor(4, 3, 0), fileFloor(1, -3, 0)});
    assignFloorCodes(building, ArchitecturalElevation);
    EXPECT_EQ(idsOf(building), (QList<quint64>{1, 2, 7, 9, 4}));
    const QStringList codes = codesOf(building);
    EXPECT_EQ(codes, (QStringList{"B00", "L001", "L002", "L003", "L004"}));
    // The second run starts from floors already sorted and coded and has to reach the same result.
    assignFloorCodes(building, ArchitecturalElevation);
    EXPECT_EQ(idsOf(building), (QList<quint64>{1, 2, 7, 9, 4}));
    EXPECT_EQ(codesOf(building), codes);
}

TEST(FloorCodes, CodesNameTheirFloors)
{
    // The number loses its leading zeros, so L012 becomes Floor 12, and it may have more than
    // three digits. L001 and B00 have names of their own. A missing or non-numeric part, another
    // prefix or a small letter gives an empty name.
    const std::pair<const char *, const char *> cases[] = {
        {"L001", "FirstFloor"},
        {"B00", "BaseFloor"},
        {"L012", "Floor 12"},
        {"L1234", "Floor 1234"},
        {"B03", "Base 3"},
        {"Lx", ""},
        {"L", ""},
        {"Roof", ""},
        {"l002", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(floorDisplayName(QLatin1String(c.first)), QLatin1String(c.second)) << c.first;
}

class ProjectBuildingTest : public ProjectFixture
{};

TEST_F(ProjectBuildingTest, ABuildingBecomesItsRecordsHighestFloorFirst)
{
    // Once coded, floors 11 to 15 are B00, B01, L001, L002 and L003, which gives the counts 3 and
    // 1 checked below.
    DLXFileBuilding building =
        buildingOf({fileFloor(11, -6, -6), fileFloor(12, -3, -3), fileFloor(13, 0, 0, true),
                    fileFloor(14, 3, 3), fileFloor(15, 6, 6)});
    building.name = QString::fromUtf8("1号楼");
    assignFloorCodes(building, ArchitecturalElevation);
    DLXFloorMap floorMap;
    floorMap.insert(15, 1); // overwritten
    createProjectBuilding(*m_project, building, floorMap, 4);

    const TVQRecord record = table(QStringLiteral("Building"))
                                 .locate(QStringLiteral("BuildingID"), building.projectBuildingId);
    ASSERT_FALSE(record.isEmpty());
    // The digit stays and each Chinese character gives its pinyin initial: hao gives H, lou gives
    // L.
    EXPECT_EQ(record.asString(QStringLiteral("Code")), QStringLiteral("1HL"));
    EXPECT_EQ(record.asInteger(QStringLiteral("GroundFloor")), 3);
    EXPECT_EQ(record.asInteger(QStringLiteral("UndergroundFloor")), 1);
    EXPECT_EQ(record.asInteger(QStringLiteral("OrderNo")), 4);

    const TVQRecordList floors =
        table(QStringLiteral("Floor"))
            .selectRecords(QStringLiteral("BuildingID = %1").arg(building.projectBuildingId));
    ASSERT_EQ(floors.count(), 5);
    const QStringList names{"Floor 3", "Floor 2", "FirstFloor", "Base 1", "BaseFloor"};
    const QStringList codes{"L003", "L002", "L001", "B01", "B00"};
    // The type follows the code: 1 for L001, 2 for B00 and 3 for the others.
    const int types[] = {3, 3, 1, 3, 2};
    const quint64 fileIds[] = {15, 14, 13, 12, 11};
    // The arrays run from the highest floor down, so row i is compared with entry i: file floor 15
    // comes first, with OrderNo 0.
    for (int i = 0; i < floors.count(); ++i) {
        const TVQRecord floor = floors.record(i);
        EXPECT_EQ(floor.asString(QStringLiteral("Name")), names[i]);
        EXPECT_EQ(floor.asString(QStringLiteral("Code")), codes[i]);
        EXPECT_EQ(floor.asInteger(QStringLiteral("OrderNo")), i);
        EXPECT_EQ(floor.asInteger(QStringLiteral("FloorType")), types[i]);
        EXPECT_EQ(floorMap.value(fileIds[i]), floor.asUInt64(QStringLiteral("FloorID")));
    }
}

TEST_F(ProjectBuildingTest, UnnamedCodesKeepTheFloorsOwnNamesAndLongNamesGetFullCodes)
{
    // No floor is flagged, so floor 1 gets B00 and floor 2 gets no code.
    DLXFileBuilding building = buildingOf({fileFloor(1, 0, 0), fileFloor(2, 3, 0)});
    building.name = QString::fromUtf8("楼").repeated(300);
    assignFloorCodes(building, ArchitecturalElevation);
    DLXFloorMap floorMap;
    createProjectBuilding(*m_project, building, floorMap);

    const TVQRecord record = table(QStringLiteral("Building"))
                                 .locate(QStringLiteral("BuildingID"), building.projectBuildingId);
    // Each of the 300 characters gives one letter and nothing is cut off.
    EXPECT_EQ(record.asString(QStringLiteral("Code")), QStringLiteral("L").repeated(300));
    // Without the fourth argument the building's order stays null instead of becoming a number.
    EXPECT_TRUE(record.isNull(QStringLiteral("OrderNo")));
    const TVQRecordList floors =
        table(QStringLiteral("Floor"))
            .selectRecords(QStringLiteral("BuildingID = %1").arg(building.projectBuildingId));
    ASSERT_EQ(floors.count(), 2);
    // An empty code has no display name, so the floor keeps F2 from the file; its type is 3, as
    // for the other floors that are neither L001 nor B00.
    EXPECT_EQ(floors.record(0).asString(QStringLiteral("Name")), QStringLiteral("F2"));
    EXPECT_EQ(floors.record(0).asInteger(QStringLiteral("FloorType")), 3);
    EXPECT_EQ(floors.record(1).asString(QStringLiteral("Name")), QStringLiteral("BaseFloor"));
    EXPECT_EQ(floors.record(1).asInteger(QStringLiteral("FloorType")), 2);
}
