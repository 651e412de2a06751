/*
 * Turns the quantities of EDOs outside the rebar specialty into detail rows and sums them with
 * SQL. rebuild writes one "Meterage" row per accepted quantity, with names, floor and key property
 * text resolved, and then runs the grouping query of the sum type into "Summary". Calling sum
 * alone regroups the existing detail rows. The key property names are read from the project on
 * first need and kept until projectChanged drops them.
 */
#include "DLXElementMeterage.h"

#include "DLXEdoProperty.h"
#include "DLXEdoQuantity.h"
#include "DLXElementTypeCache.h"
#include "DLXFloorNames.h"
#include "DLXProject.h"
#include "DLXQuantityModel.h"
#include "DLXTopLevelEdos.h"
#include "IDLXDataProxy.h"
#include "TVQEnums.h"
#include "TVQField.h"
#include "TVQFieldSchemas.h"
#include "TVQRecord.h"
#include "TVQTableSchema.h"

#include <QSet>

#include <iterator>
#include <memory>

namespace {

// One way of summing: the two halves of a query that sum() joins around "from Meterage", and the
// grid columns without a meaning in that grouping.
struct ElementSumType
{
    const char *select;
    const char *groupBy;
    QList<int> hiddenColumns;
};

// The sum type is the index into this array, so the order matters to callers. Rows that agree in
// the group-by fields merge: 1.5 and 2.5 of one specialty, element type, quantity type and unit
// give 4.0 under sum type 0, while a different unit starts its own row. The segment grouping adds
// up the whole Quantity, the others SlicedQuantity.
const ElementSumType elementSumTypes[] = {
    {"select SpecialtyID, Specialty, ElementTypeID, ElementType, QuantityType, Unit, "
     "Sum(SlicedQuantity) as Quantity",
     "group by SpecialtyID, ElementTypeID, QuantityType, Unit",
     {1, 2, 4}},
    {"select SpecialtyID, Specialty, SegmentID, Segment, ElementTypeID, ElementType, "
     "QuantityType, Unit, Sum(Quantity) as Quantity",
     "group by SpecialtyID, SegmentID, ElementTypeID, QuantityType, Unit",
     {2, 4}},
    {"select SpecialtyID, Specialty, BuildingFloor, ElementTypeID, ElementType, QuantityType, "
     "Unit, Sum(SlicedQuantity) as Quantity",
     "group by SpecialtyID, BuildingFloor, ElementTypeID, QuantityType, Unit",
     {1, 4}},
    {"select SpecialtyID, Specialty, ElementTypeID, ElementType, Property, QuantityType, Unit, "
     "Sum(SlicedQuantity) as Quantity",
     "group by SpecialtyID, Property, ElementTypeID, ElementType, QuantityType, Unit",
     {1, 2}},
};

// Guards each index into the array: -1 and 4 are both rejected.
bool isElementSumType(int sumType)
{
    return sumType >= 0 && sumType < int(std::size(elementSumTypes));
}

// The detail table's fields, in the order of their positions below.
const char *const meterageFields[] = {
    "SpecialtyID", "Specialty", "BuildingFloor", "SegmentID", "Segment",  "ElementTypeID",
    "ElementType", "Property",  "QuantityType",  "Unit",      "Quantity", "SlicedQuantity"};
// Must keep the order of meterageFields, since each value picks the name whose position is looked
// up. FieldCount has to stay last, as it sizes the position array.
enum MeterageField {
    FSpecialtyID,
    FSpecialty,
    FBuildingFloor,
    FSegmentID,
    FSegment,
    FElementTypeID,
    FElementType,
    FProperty,
    FQuantityType,
    FUnit,
    FQuantity,
    FSlicedQuantity,
    FieldCount
};

// The part of a quantity on the row's segment: rows are not split by segments yet.
constexpr double kSegmentFactor = 1.0;

} // namespace

// Detail quantities are plain doubles and only the summary field is limited to three decimals, so
// the sums are taken over unrounded values.
DLXElementMeterage::DLXElementMeterage()
    : m_model(createQuantityModel(QStringLiteral("DB"), QString(),
                                  {{"Meterage",
                                    {{"SpecialtyID", tvq::dtUInt64},
                                     {"Specialty", tvq::dtString},
                                     {"BuildingFloor", tvq::dtString},
                                     {"SegmentID", tvq::dtUInt64},
                                     {"Segment", tvq::dtString},
                                     {"ElementTypeID", tvq::dtLongInt},
                                     {"ElementType", tvq::dtString},
                                     {"Property", tvq::dtString},
                                     {"QuantityType", tvq::dtString},
                                     {"Unit", tvq::dtString},
                                     {"Quantity", tvq::dtDouble},
                                     {"SlicedQuantity", tvq::dtDouble}}},
                                   {"Summary",
                                    {{"Specialty", tvq::dtString},
                                     {"BuildingFloor", tvq::dtString},
                                     {"Segment", tvq::dtString},
                                     {"ElementType", tvq::dtString},
                                     {"Property", tvq::dtString},
                                     {"QuantityType", tvq::dtString},
                                     {"Unit", tvq::dtString},
                                     {"Quantity", tvq::dtDecimal, tvq::fkNormalData, 3}}}}))
{}

TVQTable DLXElementMeterage::table(const QString &name) const
{
    return ::quantityTable(m_model, name);
}

void DLXElementMeterage::rebuild(const EdoDetailMap &details, const EdoDetailFilter &filter,
                                 const DLXProject *project, int sumType, const Progress &progress)
{
    // Detail rows and summary change in one transaction, so the two belong to the same selection.
    // The progress callback runs inside it.
    writeInTransaction(m_model, [&] {
        writeDetailRows(details, filter, project, progress);
        sum(sumType);
    });
}

void DLXElementMeterage::projectChanged(int sumType)
{
    // The names belong to the old project. Both the hash and the flag must be reset: the flag
    // alone would add the new names to the old ones, the hash alone would leave the new project
    // without any.
    m_keyProperties.clear();
    m_keyPropertiesLoaded = false;
    writeInTransaction(m_model, [&] {
        detailTable().clear();
        sum(sumType);
    });
}

void DLXElementMeterage::sum(int sumType)
{
    const TVQTable summary = displayTable();
    // An unknown sum type empties the summary instead of keeping rows of the previous one.
    if (!isElementSumType(sumType)) {
        summary.clear();
        return;
    }
    const ElementSumType &spec = elementSumTypes[sumType];
    copyQueryResult(m_model,
                    QLatin1String(spec.select) + QLatin1String(" from Meterage ") +
                        QLatin1String(spec.groupBy),
                    summary);
}

QList<int> DLXElementMeterage::hiddenColumns(int sumType)
{
    return isElementSumType(sumType) ? elementSumTypes[sumType].hiddenColumns : QList<int>();
}

void DLXElementMeterage::writeDetailRows(const EdoDetailMap &details, const EdoDetailFilter &filter,
                                         const DLXProject *project, const Progress &progress)
{
    const TVQTable meterage = detailTable();
    meterage.clear();
    if (!project)
        return;
    const TVQFieldSchemas schemas = meterage.tableSchema().fieldSchemas();
    int positions[FieldCount];
    // Positions are looked up once here, so that filling the rows needs no search by name for each
    // field.
    for (int field = 0; field < FieldCount; ++field)
        positions[field] = schemas.indexOf(QLatin1String(meterageFields[field]));

    const DLXElementTypeCache *cache = DLXElementTypeCache::instance();
    DLXFloorNames floors(project);
    const QVector<DLXTopLevelEdo> edos = topLevelEdos(details, project->modelDataManager());
    auto next = edos.cbegin();
    const int count = int(details.size());
    int done = 0;
    for (const auto &entry : details) {
        // Called before the entry is handled and also for entries skipped below: with three
        // entries it reports 0, 1 and 2 of 3, and the call after the loop reports 3 of 3.
        if (progress)
            progress(done, count);
        ++done;
        // Walks the map and the top-level EDOs side by side, which relies on both being in
        // ascending id order. With details for 5, 7 and 9 and top-level EDOs 5 and 9, entry 7
        // differs from the waiting 9 and is skipped, then 9 matches.
        if (next == edos.cend() || next->edoId != entry.first)
            continue;
        const DLXTopLevelEdo &edo = *next++;
        // The iterator has already moved past this EDO, so skipping it does not hold up the walk.
        if (edo.specialtyId == kRebarSpecialtyId)
            continue;
        const QString elementType = cache->elementTypeName(edo.elementTypeId);
        const QString specialty = cache->specialtyNameOfElementType(edo.elementTypeId);
        const QString floor = floors.ofFloor(edo.floorId);
        const QString property = keyPropertyText(project, edo.edoId, edo.elementTypeId);
        // The list is empty both when no filter is set and when the filter has no codes for this
        // EDO; in either case every quantity is accepted.
        const QStringList codes =
            filter.quantityCode ? filter.quantityCode->values(edo.edoId) : QStringList();
        for (const EdoDetailList *list : edo.lists) {
            for (const DLXEdoDetailInfo *info : *list) {
                // The cast also passes over null entries and details of another kind.
                const auto *quantity = dynamic_cast<const DLXEdoQuantity *>(info);
                if (!quantity || (!codes.isEmpty() && !codes.contains(quantity->m_code)))
                    continue;
                const TVQRecord record = meterage.newRecord();
                auto field = [&](MeterageField f) { return record.fieldAt(positions[f]); };
                field(FSpecialtyID).setAsUInt64(quint64(qint64(edo.specialtyId)));
                field(FSpecialty).setAsString(specialty);
                field(FBuildingFloor).setAsString(floor);
                // Each row carries segment 0 and no segment name, so the segment grouping yields a
                // single segment for now.
                field(FSegmentID).setAsUInt64(0);
                field(FSegment).setAsString(QString());
                field(FElementTypeID).setAsInteger(edo.elementTypeId);
                field(FElementType).setAsString(elementType);
                field(FProperty).setAsString(property);
                field(FQuantityType).setAsString(quantity->m_description);
                field(FUnit).setAsString(quantity->m_unit);
                field(FQuantity).setAsFloat(quantity->m_quantity);
                field(FSlicedQuantity).setAsFloat(quantity->m_quantity * kSegmentFactor);
                meterage.appendRecord(record);
            }
        }
    }
    if (progress)
        progress(count, count);
}

// Builds the text that tells elements apart by their key properties. It becomes a group-by field
// of the last sum type, so two EDOs share a row there only if their texts are identical, order of
// the properties included.
QString DLXElementMeterage::keyPropertyText(const DLXProject *project, quint64 edoId,
                                            int elementTypeId)
{
    if (!m_keyPropertiesLoaded) {
        const TVQTable keys = project->table(QStringLiteral("UnFilterEDOProp"));
        for (int i = 0; !keys.isEmpty() && i < keys.recordCount(); ++i) {
            const TVQRecord record = keys.record(i);
            if (record.asBoolean(QStringLiteral("IsKeyProp")))
                m_keyProperties.insert(record.asInteger(QStringLiteral("ElementTypeID")),
                                       record.asString(QStringLiteral("Name")));
        }
        // Set after the whole table has been read, so an exception on the way leads to another
        // attempt at the next call.
        m_keyPropertiesLoaded = true;
    }
    const QList<QString> names = m_keyProperties.values(elementTypeId);
    // Element types without key properties return here and cost no fetch.
    if (names.isEmpty())
        return QString();
    std::vector<DLXEdoDetailInfo *> fetched;
    std::vector<std::unique_ptr<DLXEdoDetailInfo>> owned;
    try {
        IDLXDataProxy::instance()->getEdoDetailList(project->projectId(), edoId, elementTypeId,
                                                    nullptr, &fetched, 1);
    } catch (...) {
        // The fetched objects are raw pointers that this method must free. Until the fetch has
        // succeeded no unique_ptr holds them, so a partly filled list is deleted by hand.
        for (DLXEdoDetailInfo *info : fetched)
            delete info;
        throw;
    }
    for (DLXEdoDetailInfo *info : fetched)
        owned.emplace_back(info);
    const QSet<QString> keyNames(names.cbegin(), names.cend());
    QString text;
    for (const auto &info : owned) {
        const auto *property = dynamic_cast<const DLXEdoProperty *>(info.get());
        // Adds name and value in the order fetched. Width 300 and Height 500 give " Width:300  "
        // and then " Width:300   Height:500  ", and the trim at the end removes the outer blanks.
        // Passing both arguments in one arg call keeps a "%1" inside a value from being replaced.
        if (property && keyNames.contains(property->m_name) && !property->m_value.isEmpty())
            text = QStringLiteral("%1 %2").arg(
                text, QStringLiteral("%1:%2  ").arg(property->m_displayName, property->m_value));
    }
    return text.trimmed();
}
