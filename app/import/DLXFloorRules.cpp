/*
 * Keeps the codes, names and elevations of a building's floors consistent while floors are
 * inserted, deleted, edited or created in bulk. OrderNo grows downwards, so a smaller number means
 * a higher floor, and the floor of type 1 is the reference for numbering and for most elevation
 * updates. A changed field arrives in floorFieldChanged, which renumbers the codes or derives the
 * neighbours' elevations from heights. Those derived writes raise field events themselves, so the
 * rules hold an Applying object meanwhile, and the handlers for changes and deletions return at
 * once while one exists.
 */
#include "DLXFloorRules.h"

#include "DLXFloorCodes.h"
#include "DLXProject.h"
#include "DLXProjectInfoTexts.h"
#include "FloorAutoCreateSettings.h"
#include "TVQField.h"
#include "TVQModel.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QString kFloor = QStringLiteral("Floor");
const QString kBuildingId = QStringLiteral("BuildingID");
const QString kCode = QStringLiteral("Code");
const QString kName = QStringLiteral("Name");
const QString kHeight = QStringLiteral("Height");
const QString kOrderNo = QStringLiteral("OrderNo");
const QString kFloorType = QStringLiteral("FloorType");
const QString kBuildingElevation = QStringLiteral("BuildingElevation");
const QString kStructureElevation = QStringLiteral("StructureElevation");

// These are the values createProjectBuilding stores in FloorType. createFloors also spells the
// ordinary type as a literal 3 in its filter, so a change here has to be made there as well.
constexpr int kFirstFloorType = 1;
constexpr int kBaseFloorType = 2;
constexpr int kOrdinaryFloorType = 3;

// A floor without an OrderNo counts as 0 and so sorts with the top floor.
int orderNo(const TVQRecord &floor)
{
    return floor.isNull(kOrderNo) ? 0 : floor.asInteger(kOrderNo);
}

// A null field is written even when the value equals what asFloat reads from it. The exact
// comparison is enough because derived values are rounded the same way each time, so a
// recomputation that changes nothing writes nothing.
void setFloatIfChanged(const TVQRecord &record, const QString &field, double value)
{
    if (record.isNull(field) || record.asFloat(field) != value)
        record.setAsFloat(field, value);
}

void setStringIfChanged(const TVQRecord &record, const QString &field, const QString &value)
{
    if (record.isNull(field) || record.asString(field) != value)
        record.setAsString(field, value);
}

// Derived elevations are kept to the micrometre: sums of decimal heights stay the decimals they
// are (3.3 + 3.3 + 3.3 gives 9.9, not 9.899999999999999), and no rounding noise accumulates up a
// tall building.
double toMicrometre(double metres)
{
    constexpr double kPerMetre = 1e6;
    // Values from 1e9 metres up pass unrounded, and so does NaN, for which the comparison is
    // false.
    return std::abs(metres) < 1e9 ? std::round(metres * kPerMetre) / kPerMetre : metres;
}

// Runs the step between begin and end; end runs also when the step throws.
template<class Begin, class End, class Step>
void bracketed(Begin begin, End end, Step step)
{
    // Outside the try block: if begin throws, nothing was opened and end must not run.
    begin();
    try {
        step();
    } catch (...) {
        end();
        throw;
    }
    // Outside the try block as well, so an end that throws is not called a second time by the
    // handler.
    end();
}

QString aboveGroundCode(int number)
{
    return QStringLiteral("L%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString belowGroundCode(int number)
{
    return QStringLiteral("B%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Moves the record in its table to the place right after the anchor.
void placeAfter(const TVQRecord &record, const TVQRecord &anchor)
{
    // Taking the record out shifts the later ones up by one. With the record at 2 and the anchor
    // at 5 the target is 5, since the anchor drops to 4; with the record at 7 the target is 6. A
    // record already right behind the anchor stays put.
    const int from = record.recNo();
    const int at = anchor.recNo();
    const int to = from < at ? at : at + 1;
    if (from != to)
        record.table().moveRecord(from, to);
}

} // namespace

// Held while a rule writes: the field events its writes raise are its own business.
class DLXFloorRules::Applying
{
public:
    explicit Applying(DLXFloorRules *rules)
        : m_rules(rules)
    {
        // A count instead of a flag, so the end of an inner scope does not wake the handlers while
        // an outer scope is still writing. The destructor lowers it on an exception too.
        ++m_rules->m_applying;
    }
    ~Applying() { --m_rules->m_applying; }
    // A copy would lower the count twice for one increase.
    Applying(const Applying &) = delete;
    Applying &operator=(const Applying &) = delete;

private:
    DLXFloorRules *m_rules;
};

DLXFloorRules::DLXFloorRules(DLXProject *project)
    : m_project(project)
{}

// Returns the floors highest first, those with equal OrderNo in the order they were listed. When
// the Building record is not found, the floors are selected by their BuildingID instead of through
// the detail relation.
QVector<TVQRecord> DLXFloorRules::floorsOf(quint64 buildingId) const
{
    const TVQRecord building =
        m_project->table(QStringLiteral("Building")).recordByUniqueId(buildingId);
    const TVQRecordList list = building.isEmpty()
                                   ? m_project->table(kFloor).selectRecords(
                                         QStringLiteral("BuildingID = %1").arg(buildingId))
                                   : building.detailRecords(kFloor);
    QVector<TVQRecord> floors;
    floors.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        floors.append(list.record(i));
    std::stable_sort(floors.begin(), floors.end(), [](const TVQRecord &a, const TVQRecord &b) {
        return orderNo(a) < orderNo(b);
    });
    return floors;
}

// Finds the one floor of a fixed type, first or base. Callers test the result with isEmpty, as a
// building may lack either.
TVQRecord DLXFloorRules::fixedFloorOf(quint64 buildingId, int floorType) const
{
    return m_project->table(kFloor).findFirst(
        QStringLiteral("(FloorType=%1)and(BuildingID=%2)").arg(floorType).arg(buildingId));
}

TVQRecord DLXFloorRules::firstFloorOf(quint64 buildingId) const
{
    return fixedFloorOf(buildingId, kFirstFloorType);
}

TVQRecord DLXFloorRules::baseFloorOf(quint64 buildingId) const
{
    return fixedFloorOf(buildingId, kBaseFloorType);
}

TVQRecord DLXFloorRules::floorAbove(const TVQRecord &floor) const
{
    const int order = orderNo(floor);
    TVQRecord above;
    // The list runs from top to bottom, so the last floor with a smaller number is the nearest one
    // above: for orders 0, 1, 2 the floor at 2 gets the one at 1. The top floor gets an empty
    // record.
    for (const TVQRecord &other : floorsOf(floor.asUInt64(kBuildingId))) {
        if (orderNo(other) < order)
            above = other;
    }
    return above;
}

bool DLXFloorRules::isAtOrAboveFirstFloor(const TVQRecord &floor) const
{
    const TVQRecord first = firstFloorOf(floor.asUInt64(kBuildingId));
    // Without a first floor each floor counts as above ground, so a changed height then moves the
    // floors over it.
    return first.isEmpty() || orderNo(first) >= orderNo(floor);
}

// Derives one elevation field for the floors on one side of the given floor, whose own value is
// the fixed start and is not written. Each step reads the value just stored in the previous floor,
// so the chain must be walked outwards from the start. Calling it once per direction covers the
// whole building.
void DLXFloorRules::recomputeElevations(const TVQRecord &floor, const QString &field, bool upward)
{
    Applying applying(this);
    const int start = orderNo(floor);
    // The chain starts at the floor and walks away from it, floor by floor.
    QVector<TVQRecord> chain{floor};
    const QVector<TVQRecord> floors = floorsOf(floor.asUInt64(kBuildingId));
    if (upward) {
        // The list is highest first, so going up means reading it backwards.
        for (auto it = floors.crbegin(); it != floors.crend(); ++it) {
            if (orderNo(*it) <= start && *it != floor)
                chain.append(*it);
        }
    } else {
        for (const TVQRecord &other : floors) {
            if (orderNo(other) >= start && other != floor)
                chain.append(other);
        }
    }
    const TVQModel model = floor.table().model();
    bracketed([&] { model.beginUpdate(); }, [&] { model.endUpdate(); },
              [&] {
                  for (int i = 1; i < chain.size(); ++i) {
                      const TVQRecord &previous = chain[i - 1];
                      const TVQRecord &current = chain[i];
                      // An elevation is the bottom of its floor. Going up adds the height of the
                      // floor below: a start at 0 with height 4.5 puts the next floor at 4.5, and
                      // if that one is 3.3 high, the one after at 7.8. Going down subtracts the
                      // floor's own height, so a floor 3 high under the start lies at -3.
                      const double value = upward
                                               ? previous.asFloat(field) + previous.asFloat(kHeight)
                                               : previous.asFloat(field) - current.asFloat(kHeight);
                      setFloatIfChanged(current, field, toMicrometre(value));
                  }
              });
}

void DLXFloorRules::refreshElevationsFromFirstFloor(const TVQRecord &current)
{
    // The current record may be missing, deleted or from another table, such as a building; there
    // is no floor to take a side from then.
    if (current.isEmpty() || current.isDeleted() || current.table().name() != kFloor)
        return;
    const TVQRecord first = firstFloorOf(current.asUInt64(kBuildingId));
    if (first.isEmpty())
        return;
    // Just the side of the first floor on which the current floor lies is derived again; the other
    // side keeps its values.
    const bool upward = isAtOrAboveFirstFloor(current);
    recomputeElevations(first, kBuildingElevation, upward);
    recomputeElevations(first, kStructureElevation, upward);
}

void DLXFloorRules::writeCodeAndName(const TVQRecord &floor, const QString &code,
                                     const QString &name)
{
    setStringIfChanged(floor, kCode, code);
    setStringIfChanged(floor, kName, name);
}

void DLXFloorRules::renumberFloorCodes(quint64 buildingId)
{
    // Floors whose code has another form, for instance M01, keep code and name and use up no
    // number.
    static const QRegularExpression aboveGround(QStringLiteral("^L[0-9]{3}$"));
    static const QRegularExpression belowGround(QStringLiteral("^B[0-9]{2}$"));
    Applying applying(this);
    const QVector<TVQRecord> floors = floorsOf(buildingId);
    const auto first = std::find_if(floors.begin(), floors.end(), [](const TVQRecord &floor) {
        return floor.asInteger(kFloorType) == kFirstFloorType;
    });
    // Without a first floor this equals the number of floors: the first loop then runs over all of
    // them, from the lowest up, and the second over none.
    const int f = int(first - floors.begin());
    bracketed([&] { m_project->beginEdit(); }, [&] { m_project->commitEdit(); },
              [&] {
                  int number = 2;
                  // Counts upwards from the first floor, which is L001, so its neighbour gets 2.
                  // After L003 is deleted from L002 to L005, L004 becomes L003 and L005 becomes
                  // L004.
                  for (int i = f - 1; i >= 0; --i) {
                      if (aboveGround.match(floors[i].asString(kCode)).hasMatch()) {
                          writeCodeAndName(floors[i], aboveGroundCode(number),
                                           DLXProjectInfoTexts::tr("Floor %1").arg(number));
                          ++number;
                      }
                  }
                  number = 1;
                  // The last floor, the base floor, keeps its code.
                  for (int i = f + 1; i < floors.size() - 1; ++i) {
                      // B00 fits this pattern too, so the loop bound alone keeps the base floor
                      // from being numbered.
                      if (belowGround.match(floors[i].asString(kCode)).hasMatch()) {
                          writeCodeAndName(floors[i], belowGroundCode(number),
                                           DLXProjectInfoTexts::tr("Base %1").arg(number));
                          ++number;
                      }
                  }
              });
}

// Gives a newly inserted floor a code from its neighbours and then renumbers the building. The
// floor must already have its BuildingID and OrderNo and be among the building's floors. The first
// code may duplicate another floor's; what counts is its form, L or B, because renumberFloorCodes
// picks floors by form and hands out the final numbers.
void DLXFloorRules::nameInsertedFloor(const TVQRecord &floor, const TVQRecord &current)
{
    refreshElevationsFromFirstFloor(current);
    const quint64 buildingId = floor.asUInt64(kBuildingId);
    {
        Applying applying(this);
        const int order = orderNo(floor);
        TVQRecord above;
        TVQRecord below;
        // After the loop these are the nearest neighbours: the last floor with a smaller number
        // and the first with a larger one. Floors sharing the new floor's number are passed over.
        for (const TVQRecord &other : floorsOf(buildingId)) {
            if (orderNo(other) < order)
                above = other;
            else if (orderNo(other) > order && below.isEmpty())
                below = other;
        }
        const QString belowCode = below.isEmpty() ? QString() : below.asString(kCode);
        // Nothing lies below, so the new floor becomes the lowest and takes the base code.
        if (below.isEmpty()) {
            writeCodeAndName(floor, QLatin1String(dlxfloorcode::kBaseFloor),
                             DLXProjectInfoTexts::tr("Base layer"));
        } else if (belowCode.startsWith(QLatin1Char('B'))) {
            // The floor below is underground, so the number continues from the floor above: under
            // L001 it is 1, under B02 it is 3.
            const QString aboveCode = above.isEmpty() ? QString() : above.asString(kCode);
            const int number = aboveCode == QLatin1String(dlxfloorcode::kFirstFloor)
                                   ? 1
                                   : aboveCode.mid(1).toInt() + 1;
            writeCodeAndName(floor, belowGroundCode(number),
                             DLXProjectInfoTexts::tr("Base %1").arg(number));
        } else {
            // Inserted over L003 the floor becomes L004; a former L004 above it turns into L005 in
            // the renumbering.
            const int number = belowCode.mid(1).toInt() + 1;
            writeCodeAndName(floor, aboveGroundCode(number),
                             DLXProjectInfoTexts::tr("Floor %1").arg(number));
        }
    }
    renumberFloorCodes(buildingId);
}

void DLXFloorRules::floorDeleted(const TVQRecord &floor, const TVQRecord &current)
{
    // createFloors deletes floors in bulk and sets all numbers itself, so those deletions are
    // ignored here.
    if (m_applying > 0)
        return;
    renumberFloorCodes(floor.asUInt64(kBuildingId));
    refreshElevationsFromFirstFloor(current);
}

void DLXFloorRules::floorFieldChanged(const TVQField &field)
{
    if (m_applying > 0)
        return;
    const TVQRecord floor = field.record();
    const QString name = field.fieldName();
    if (name == kCode) {
        renumberFloorCodes(floor.asUInt64(kBuildingId));
    } else if (name == kBuildingElevation || name == kStructureElevation) {
        // The edited elevation becomes the fixed point and the floors on both sides follow, the
        // first floor included.
        recomputeElevations(floor, name, true);
        recomputeElevations(floor, name, false);
    } else if (name == kHeight) {
        // From the first floor up, a floor keeps its own elevation when its height changes, and
        // the floors over it move.
        if (isAtOrAboveFirstFloor(floor)) {
            recomputeElevations(floor, kBuildingElevation, true);
            recomputeElevations(floor, kStructureElevation, true);
        } else if (const TVQRecord above = floorAbove(floor); !above.isEmpty()) {
            // The floor's own elevations hang from the floor above it.
            recomputeElevations(above, kBuildingElevation, false);
            // Starting one floor higher includes the edited floor itself: directly under a first
            // floor at 0, a height changed from 3 to 4 moves it from -3 to -4, and the floors
            // below it drop by 1 as well.
            recomputeElevations(above, kStructureElevation, false);
        }
    }
}

void DLXFloorRules::appendFloor(const TVQRecord &floor)
{
    m_project->table(kFloor).appendRecord(floor);
}

// Replaces the ordinary floors of a building by the ranges in the settings. The first and base
// floors are kept and updated, or created when absent. OrderNo is handed out from the top down: 2
// to 3 above and 1 to 1 below give L003 0, L002 1, the first floor 2, B01 3 and the base floor 4.
void DLXFloorRules::createFloors(const TVQRecord &building, const FloorAutoCreateSettings &settings)
{
    const quint64 buildingId = building.uniqueId();
    const TVQTable floors = m_project->table(kFloor);
    const TVQModel model = floors.model();
    const auto newFloor = [&](const QString &name, const QString &code, int type, double height,
                              int order) {
        const TVQRecord floor = floors.newRecord();
        floor.setAsUInt64(kBuildingId, buildingId);
        floor.setAsString(kName, name);
        floor.setAsString(kCode, code);
        floor.setAsInteger(kFloorType, type);
        floor.setAsFloat(kHeight, height);
        floor.setAsInteger(kOrderNo, order);
        appendFloor(floor);
        return floor;
    };
    TVQRecord first;
    {
        // Covers the building of the floor set but not the two elevation writes at the end, which
        // need the handler.
        Applying applying(this);
        bracketed(
            [&] {
                model.beginBatch();
                model.beginUpdate();
            },
            [&] {
                model.endUpdate();
                model.endBatch();
            },
            [&] {
                model.deleteRecords(floors.selectRecords(
                    QStringLiteral("(BuildingID=%1) and (FloorType=3)").arg(buildingId)));
                int order = 0;
                TVQRecord lastAbove;
                for (int i = settings.OverGroundEnd; i >= settings.OverGroundStart; --i) {
                    // 0 stands for an empty range in the form's defaults, and 1 is the first
                    // floor, which is handled separately below.
                    if (i == 0 || i == 1)
                        continue;
                    // Written digit by digit, so 23 gives "L023".
                    const QString code =
                        QStringLiteral("L%1%2%3").arg(i / 100).arg(i / 10 % 10).arg(i % 10);
                    lastAbove = newFloor(DLXProjectInfoTexts::tr("Floor %1").arg(i), code,
                                         kOrdinaryFloorType, settings.OverGroundHeight, order++);
                }
                first = firstFloorOf(buildingId);
                if (first.isEmpty()) {
                    first = newFloor(DLXProjectInfoTexts::tr("FirstFloor"),
                                     QLatin1String(dlxfloorcode::kFirstFloor), kFirstFloorType,
                                     settings.FirstFloorHeight, order);
                } else {
                    // Both elevations stay null until the last two statements set them from the
                    // settings.
                    first.setIsNull(kBuildingElevation, true);
                    first.setIsNull(kStructureElevation, true);
                    first.setAsFloat(kHeight, settings.FirstFloorHeight);
                    first.setAsInteger(kOrderNo, order);
                }
                ++order;
                // A kept first floor still sits at its old place in the table while the new floors
                // were appended, so it is moved behind the lowest floor above it to match its
                // OrderNo.
                if (!lastAbove.isEmpty())
                    placeAfter(first, lastAbove);
                TVQRecord lastBelow;
                for (int k = settings.UnderGroundStart; k <= settings.UnderGroundEnd; ++k) {
                    if (k == 0)
                        continue;
                    const QString code = QStringLiteral("B%1%2").arg(k / 10).arg(k % 10);
                    lastBelow =
                        newFloor(QCoreApplication::translate("QObject", "Base %1").arg(k), code,
                                 kOrdinaryFloorType, settings.UnderGroundHeight, order++);
                }
                TVQRecord base = baseFloorOf(buildingId);
                if (base.isEmpty()) {
                    base = newFloor(DLXProjectInfoTexts::tr("BaseFloor"),
                                    QLatin1String(dlxfloorcode::kBaseFloor), kBaseFloorType,
                                    settings.UnderGroundHeight, order);
                } else {
                    base.setAsFloat(kBuildingElevation, 0.0);
                    base.setAsFloat(kStructureElevation, 0.0);
                    base.setAsFloat(kHeight, settings.UnderGroundHeight);
                    base.setAsInteger(kOrderNo, order);
                }
                // The base floor goes behind the lowest underground floor or, if there is none,
                // behind the first floor, which may itself have just been moved.
                if (!lastBelow.isEmpty())
                    placeAfter(base, lastBelow);
                else if (settings.OverGroundEnd >= 2)
                    placeAfter(base, first);
            });
    }
    // Through the field events: every other floor's elevations follow from these.
    first.setAsFloat(kBuildingElevation, settings.FirstBuildingHeight);
    // With a first floor at 0, one underground floor and an underground height of 3, B01 ends at
    // -3 and the base floor at -6, replacing the 0 set above.
    first.setAsFloat(kStructureElevation, settings.FirstFloorStructureHeight);
}

// Takes Floor and Building records in one list; a Building stands for all its floors.
void DLXFloorRules::setFloorHeights(const TVQRecordList &records, double height)
{
    for (int i = 0; i < records.count(); ++i) {
        const TVQRecord record = records.record(i);
        if (record.table().name() != QLatin1String("Building")) {
            // A single floor is written without an Applying object, so its field event updates the
            // elevations that depend on it.
            record.setAsFloat(kHeight, height);
            continue;
        }
        // Every floor of the building changes: one derivation from the first floor afterwards
        // gives what floor-by-floor derivations would.
        const QVector<TVQRecord> floors = floorsOf(record.uniqueId());
        // The fallback anchor below takes the last floor, which an empty list does not have.
        if (floors.isEmpty())
            continue;
        {
            // Ends before the derivation, which opens its own scope; without it each written
            // height would trigger a derivation.
            Applying applying(this);
            for (const TVQRecord &floor : floors)
                floor.setAsFloat(kHeight, height);
        }
        // Without a first floor the lowest floor keeps its elevation and the others are stacked on
        // it.
        TVQRecord anchor = firstFloorOf(record.uniqueId());
        if (anchor.isEmpty())
            anchor = floors.last();
        for (const QString &field : {kBuildingElevation, kStructureElevation}) {
            recomputeElevations(anchor, field, true);
            recomputeElevations(anchor, field, false);
        }
    }
}
