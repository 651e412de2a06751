/*
 * Fills in the codes, names and fixed floors of buildings and the names of systems, working on
 * records the caller supplies. completeNewBuilding takes its code from nextBuildingCode and
 * appends two floors within one update of the model. nameNewSystem derives its number from a count
 * of matching records.
 */
#include "DLXStructureNaming.h"

#include "DLXFloorCodes.h"
#include "DLXProject.h"
#include "DLXProjectInfoTexts.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

namespace {

// Longer codes such as "Z1" do not count as letters, so they never become the highest code that
// nextBuildingCode continues from.
bool isLetterCode(const QString &code)
{
    return code.size() == 1 && QString::localeAwareCompare(code, QStringLiteral("A")) >= 0 &&
           QString::localeAwareCompare(code, QStringLiteral("Z")) <= 0;
}

void appendFixedFloor(const TVQTable &floors, const TVQRecord &building, const QString &name,
                      const char *code, int orderNo, int floorType)
{
    const TVQRecord floor = floors.newRecord();
    // The floor is tied to its building by unique id, and all its fields are set before it joins
    // the table.
    floor.setAsUInt64(QStringLiteral("BuildingID"), building.uniqueId());
    floor.setAsString(QStringLiteral("Name"), name);
    floor.setAsString(QStringLiteral("Code"), QLatin1String(code));
    floor.setAsInteger(QStringLiteral("OrderNo"), orderNo);
    floor.setAsInteger(QStringLiteral("FloorType"), floorType);
    floors.appendRecord(floor);
}

} // namespace

QString nextBuildingCode(DLXProject &project, const TVQRecord &building)
{
    const TVQTable buildings = project.table(QStringLiteral("Building"));
    QString highest;
    for (int i = 0; i < buildings.recordCount(); ++i) {
        const TVQRecord other = buildings.record(i);
        const QString code = other.asString(QStringLiteral("Code"));
        // The building itself is skipped, so a code it already holds does not push its own letter
        // up. Gaps stay open: with "A" and "C" taken the result is "D", not "B".
        if (other != building && isLetterCode(code) &&
            (highest.isEmpty() || QString::localeAwareCompare(code, highest) > 0))
            highest = code;
    }
    if (highest.isEmpty())
        return QStringLiteral("A");
    if (highest != QLatin1String("Z"))
        return QString(QChar(highest.at(0).unicode() + 1));
    // Reached once "Z" is taken. With "Z1" also in use, n = 1 finds a record and n = 2 returns
    // "Z2".
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("Z%1").arg(n);
        if (buildings.findFirst(QStringLiteral("Code = '%1'").arg(candidate)).isEmpty())
            return candidate;
    }
}

void completeNewBuilding(DLXProject &project, const TVQRecord &building)
{
    const TVQTable floors = project.table(QStringLiteral("Floor"));
    const TVQModel model = floors.model();
    model.beginUpdate();
    try {
        const QString code = nextBuildingCode(project, building);
        building.setAsString(QStringLiteral("Name"), code + DLXProjectInfoTexts::tr("Building"));
        building.setAsString(QStringLiteral("Code"), code);
        appendFixedFloor(floors, building, DLXProjectInfoTexts::tr("FirstFloor"),
                         dlxfloorcode::kFirstFloor, 1000, 1);
        appendFixedFloor(floors, building, DLXProjectInfoTexts::tr("BaseFloor"),
                         dlxfloorcode::kBaseFloor, 10000, 2);
    } catch (...) {
        // endUpdate has to match beginUpdate on the failing path too. It does not take back what
        // was set before the exception.
        model.endUpdate();
        throw;
    }
    model.endUpdate();
}

void nameNewSystem(DLXProject &project, const TVQRecord &system)
{
    const quint64 parent = system.asUInt64(QStringLiteral("SystemPID"));
    const quint64 specialty = system.asUInt64(QStringLiteral("SpecialtyID"));
    // A parent id of 0 is written as NULL: for specialty 7 the filter reads "(SystemPID = NULL)
    // and (SpecialtyID = 7)".
    const QString filter = QStringLiteral("(SystemPID = %1) and (SpecialtyID = %2)")
                               .arg(parent == 0 ? QStringLiteral("NULL") : QString::number(parent))
                               .arg(specialty);
    // The given system is counted as well if it is already in the table with these values; three
    // matches give a name ending in 3.
    const int count = project.table(QStringLiteral("System")).selectRecords(filter).count();
    system.setAsString(QStringLiteral("Name"),
                       DLXProjectInfoTexts::tr("System") + QString::number(count));
}
