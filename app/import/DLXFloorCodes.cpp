/*
 * Turns the floors read from a model file into coded project floors. assignFloorCodes comes first:
 * it leaves the floors sorted lowest first, with codes and counts filled in. createProjectBuilding
 * relies on that order, on the codes and on the counts when it writes the Building and Floor
 * records. The display name of a floor is derived from its code alone.
 */
#include "DLXFloorCodes.h"

#include "DLXObjectId.h"
#include "DLXPinyin.h"
#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QCoreApplication>

#include <algorithm>

namespace dlxfloorcode {
// A const at namespace scope is private to its source file; the extern declarations in the header
// are what let other files link to these two.
const char kFirstFloor[] = "L001";
const char kBaseFloor[] = "B00";
} // namespace dlxfloorcode

namespace {

// Floor names are translated in the general context, as every part of the program names them.
struct GeneralTexts
{
    Q_DECLARE_TR_FUNCTIONS(QObject)
};

QString aboveGroundCode(int number)
{
    // Pads to three digits, 12 giving "L012"; a longer number is not cut.
    return QStringLiteral("L%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString belowGroundCode(int number)
{
    return QStringLiteral("B%1").arg(number, 2, 10, QLatin1Char('0'));
}

int floorType(const DLXFileFloor &floor)
{
    // The flag is tested before the code: a first floor that is also the lowest carries B00 after
    // assignFloorCodes and still gets type 1.
    if (floor.isFirst)
        return 1;
    return floor.code == QLatin1String(dlxfloorcode::kBaseFloor) ? 2 : 3;
}

} // namespace

void assignFloorCodes(DLXFileBuilding &building, int elevationSystem)
{
    QList<DLXFileFloor> &floors = building.floors;
    // Both elevations end up equal, so sorting by the architectural one is right for either
    // system.
    for (DLXFileFloor &floor : floors) {
        if (elevationSystem == StructuralElevation)
            floor.architecturalElevation = floor.structuralElevation;
        else
            floor.structuralElevation = floor.architecturalElevation;
    }
    std::stable_sort(floors.begin(), floors.end(),
                     [](const DLXFileFloor &a, const DLXFileFloor &b) {
                         return a.architecturalElevation < b.architecturalElevation;
                     });
    const auto flagged = std::find_if(floors.begin(), floors.end(),
                                      [](const DLXFileFloor &floor) { return floor.isFirst; });
    // After the sort the first flagged entry is the lowest one. Without a flag the floors keep the
    // codes they came with, except the lowest, and the counts become 1 and 0.
    const int first = flagged == floors.end() ? -1 : int(flagged - floors.begin());

    int aboveCount = 0;
    int belowCount = 0;
    if (first >= 0) {
        floors[first].code = QLatin1String(dlxfloorcode::kFirstFloor);
        for (int i = first + 1; i < floors.size(); ++i) {
            floors[i].isFirst = false;
            floors[i].code = aboveGroundCode(++aboveCount + 1);
        }
        // Walks down from the first floor. With floors at -6, -3, 0 and 3 and the first floor at
        // 0, -3 becomes B01 and -6 becomes B02 for the moment.
        for (int i = first - 1; i >= 0; --i)
            floors[i].code = belowGroundCode(++belowCount);
    }
    building.groundFloorCount = 1 + aboveCount;
    // The lowest floor is the foundation and is not counted: two floors below the first make one
    // underground floor.
    building.undergroundFloorCount = std::max(belowCount - 1, 0);
    // Has to come last, because it replaces the number the loop above gave the lowest floor.
    if (!floors.isEmpty())
        floors.first().code = QLatin1String(dlxfloorcode::kBaseFloor);
}

QString floorDisplayName(const QString &code)
{
    // The two fixed codes are tested first; parsed as numbers they would read as floor 1 and base
    // 0.
    if (code == QLatin1String(dlxfloorcode::kFirstFloor))
        return GeneralTexts::tr("FirstFloor");
    if (code == QLatin1String(dlxfloorcode::kBaseFloor))
        return GeneralTexts::tr("BaseFloor");
    bool isNumber = false;
    const int number = code.mid(1).toInt(&isNumber, 10);
    if (!isNumber || code.size() < 2)
        return QString();
    if (code.startsWith(QLatin1Char('L')))
        return GeneralTexts::tr("Floor %1").arg(number);
    if (code.startsWith(QLatin1Char('B')))
        return GeneralTexts::tr("Base %1").arg(number);
    return QString();
}

void createProjectBuilding(DLXProject &project, DLXFileBuilding &building, DLXFloorMap &floorMap,
                           int orderNo, DLXFloorNaming naming)
{
    const TVQTable buildings = project.table(QStringLiteral("Building"));
    const TVQRecord record = buildings.newRecord();
    const quint64 buildingId = newObjectId();
    record.setAsUInt64(QStringLiteral("BuildingID"), buildingId);
    record.setAsString(QStringLiteral("Name"), building.name);
    record.setAsInteger(QStringLiteral("GroundFloor"), building.groundFloorCount);
    record.setAsInteger(QStringLiteral("UndergroundFloor"), building.undergroundFloorCount);
    record.setAsString(QStringLiteral("Code"), toPinyin(defaultPinyinOptions(), building.name));
    if (orderNo >= 0)
        record.setAsInteger(QStringLiteral("OrderNo"), orderNo);
    buildings.appendRecord(record);
    building.projectBuildingId = buildingId;

    const TVQTable floors = project.table(QStringLiteral("Floor"));
    int order = 0;
    // The list is lowest first, so walking it backwards gives the top floor OrderNo 0 and the
    // lowest floor the largest one.
    for (auto floor = building.floors.crbegin(); floor != building.floors.crend(); ++floor) {
        const TVQRecord row = floors.newRecord();
        const quint64 floorId = newObjectId();
        const QString name =
            naming == DLXFloorNaming::ByCode ? floorDisplayName(floor->code) : QString();
        row.setAsUInt64(QStringLiteral("FloorID"), floorId);
        row.setAsUInt64(QStringLiteral("BuildingID"), buildingId);
        row.setAsString(QStringLiteral("Name"), name.isEmpty() ? floor->name : name);
        row.setAsString(QStringLiteral("Code"), floor->code);
        row.setAsFloat(QStringLiteral("BuildingElevation"), floor->architecturalElevation);
        row.setAsFloat(QStringLiteral("StructureElevation"), floor->structuralElevation);
        row.setAsFloat(QStringLiteral("Height"), floor->height);
        row.setAsInteger(QStringLiteral("OrderNo"), order++);
        row.setAsInteger(QStringLiteral("FloorType"), floorType(*floor));
        floors.appendRecord(row);
        floorMap.insert(floor->id, floorId);
    }
}
