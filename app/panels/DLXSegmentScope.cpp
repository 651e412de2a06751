/*
 * Turns segment ids into floors and specialties by building a filter text for each segment and
 * running it on the Floor table. The specialty's elevation system chooses the field to compare,
 * and the segment gives the bounds, the building and whether the upper bound counts. The ids are
 * gathered in sets, so overlapping segments yield each id once, in ascending order.
 */
#include "DLXSegmentScope.h"

#include "DLXEdoTreeRecords.h"
#include "DLXProject.h"

#include <QLocale>

#include <set>

namespace {

QString segmentElevationText(double elevation)
{
    // 17 significant digits read back to the same double: a floor exactly at a boundary stays in.
    return QLocale::c().toString(elevation, 'g', 17);
}

QString segmentElevationField(int elevationSystem)
{
    switch (elevationSystem) {
    case 1:
        return QStringLiteral("BuildingElevation");
    case 2:
        return QStringLiteral("StructureElevation");
    // The empty name makes segmentFloorFilter return no filter.
    default:
        return QString();
    }
}

QString segmentFloorFilter(const TVQRecord &segment, const QString &field)
{
    const int posType = segment.asInteger(QStringLiteral("PosType"));
    if (field.isEmpty() || (posType != 1 && posType != 2))
        return QString();
    // Type 1 includes a floor at the end elevation, type 2 leaves it out: with a range of 0 to 6,
    // a floor at 6 belongs to type 1 only.
    const QString upper = posType == 1 ? QStringLiteral("<=") : QStringLiteral("<");
    // Type 2 from 3 to 9 in building 4, on BuildingElevation, gives (BuildingElevation >= 3) And
    // (BuildingElevation < 9) and (BuildingID = 4).
    return QStringLiteral("(%1 >= %2) And (%1 %3 %4) and (BuildingID = %5)")
        .arg(field, segmentElevationText(segment.asFloat(QStringLiteral("StartElevation"))), upper,
             segmentElevationText(segment.asFloat(QStringLiteral("EndElevation"))))
        .arg(DLXEdoTreeRecords::id(segment, QStringLiteral("BuildingID")));
}

} // namespace

DLXSegmentScope segmentScope(const DLXProject &project, const std::vector<quint64> &segmentIds)
{
    const TVQTable segments = project.table(QStringLiteral("Segment"));
    const TVQTable specialties = project.table(QStringLiteral("Specialty"));
    const TVQTable floors = project.table(QStringLiteral("Floor"));
    std::set<quint64> floorIds;
    std::set<quint64> codes;
    for (quint64 segmentId : segmentIds) {
        const TVQRecord segment = DLXEdoTreeRecords::byUniqueId(segments, segmentId);
        const TVQRecord specialty = DLXEdoTreeRecords::byUniqueId(
            specialties, DLXEdoTreeRecords::id(segment, QStringLiteral("SpecialtyID")));
        // A missing segment reads as specialty id 0, so the specialty look-up above needs no check
        // of its own.
        if (segment.isEmpty() || specialty.isEmpty())
            continue;
        const QString filter = segmentFloorFilter(
            segment, segmentElevationField(specialty.asInteger(QStringLiteral("ElevationSystem"))));
        if (!filter.isEmpty()) {
            for (const TVQRecord &floor : DLXEdoTreeRecords::select(floors, filter))
                floorIds.insert(floor.asUInt64(QStringLiteral("FloorID")));
        }
        // Added whether or not the segment gave any floors.
        codes.insert(specialty.asUInt64(QStringLiteral("SpecialtyID")));
    }
    return {std::vector<quint64>(floorIds.begin(), floorIds.end()),
            std::vector<quint64>(codes.begin(), codes.end())};
}
