// The package's catalogue and elements: trades and element types the project lacks, the element
// type property definitions, and the elements that carry EDOs with their properties and floors.
#include "DLXIKATFileProcessor.h"

#include "DLXPackageRows.h"
#include "DLXProject.h"
#include "IDLXBizObserver.h"
#include "TVQRecord.h"

#include <algorithm>

namespace {

// Applies to element types added from a package; a type the project already has keeps its own
// colour.
constexpr int kDefaultSolidColor = 0x1ECCFF;

} // namespace

// Looks in the project's table, not the package, so types that arrive with the package are found
// here once importCatalogue has added them. specialtyId is written in both outcomes: the record's
// SpecialtyID with true, 100 with false.
bool DLXIKATFileProcessor::specialtyOfElementType(int elementTypeId, quint64 &specialtyId) const
{
    const TVQRecord type =
        projectTable("ElementType").locate(QStringLiteral("ElementTypeID"), elementTypeId);
    specialtyId = type ? type.asUInt64(QStringLiteral("SpecialtyID")) : 100;
    return bool(type);
}

// Has to run before the element steps: specialtyOfElementType reads the ElementType rows added
// here, and ensurePropertyDefinition searches the map filled here. Where the project already has
// an id, its row stays untouched and the package's names for it are ignored.
void DLXIKATFileProcessor::importCatalogue()
{
    const TVQTable definitions = projectTable("ElementTypeProp");
    // The range is the number of property definitions because the trade and type loops report no
    // progress; the last loop makes one step per definition.
    announceStep(1, definitions.recordCount());
    {
        const TVQTable specialties = projectTable("Specialty");
        const DLXPackageIterator rows(m_package, IR_TRADE);
        int32_t id = 0;
        const char16_t *name = nullptr;
        const char16_t *displayName = nullptr;
        int result;
        while ((result = irGetElementTrade(rows.get(), &id, &name, &displayName)) == IR_ROW) {
            if (specialties.locate(QStringLiteral("SpecialtyID"), quint64(id)))
                continue;
            const TVQRecord record = specialties.newRecord();
            record.setAsUInt64(QStringLiteral("SpecialtyID"), quint64(id));
            record.setAsString(QStringLiteral("Code"), packageText(name));
            record.setAsString(QStringLiteral("Name"), packageText(displayName));
            specialties.appendRecord(record);
        }
        // The loop ends on a failed read as well as after the last row, so the final result has to
        // be checked to tell a complete read from a broken one.
        failOnReadError(result);
    }
    {
        const TVQTable types = projectTable("ElementType");
        const DLXPackageIterator rows(m_package, IR_ELEMENT_TYPE);
        int32_t id = 0, tradeId = 0;
        const char16_t *name = nullptr;
        const char16_t *displayName = nullptr;
        int result;
        while ((result = irGetElementType(rows.get(), &id, &name, &displayName, nullptr,
                                          &tradeId)) == IR_ROW) {
            if (types.locate(QStringLiteral("ElementTypeID"), id))
                continue;
            const TVQRecord record = types.newRecord();
            // The trade id doubles as the project's SpecialtyID, the number under which the block
            // above stored the trades, so the two tables join without a mapping.
            record.setAsUInt64(QStringLiteral("SpecialtyID"), quint64(tradeId));
            record.setAsInteger(QStringLiteral("ElementTypeID"), id);
            record.setAsString(QStringLiteral("Code"), packageText(name));
            record.setAsString(QStringLiteral("Name"), packageText(displayName));
            record.setAsInteger(QStringLiteral("SolidColor"), kDefaultSolidColor);
            record.setAsInteger(QStringLiteral("Transparency"), 100);
            types.appendRecord(record);
        }
        failOnReadError(result);
    }
    // Loading the project's definitions first lets the import reuse them: a package property whose
    // type and name are already here gets no second ElementTypeProp record.
    for (int i = 0; i < definitions.recordCount(); ++i) {
        const TVQRecord record = definitions.recordAt(i);
        const int typeId = record.asInteger(QStringLiteral("ElementTypeID"));
        // Indexing creates the entry on first sight. Two records with the same type and name share
        // one entry, and the later record overwrites the earlier.
        PropertyDefinition &definition =
            m_propertyDefinitions[typeId][record.asString(QStringLiteral("Name"))];
        definition.elementTypePropId = record.asUInt64(QStringLiteral("ElementTypePropID"));
        DLXEdoProperty &value = definition.value;
        value.m_name = record.asString(QStringLiteral("Name"));
        value.m_displayName = record.asString(QStringLiteral("DisplayName"));
        value.m_displayCatalog = record.asString(QStringLiteral("DisplayCatalog"));
        // The table holds value types one higher than memory and the package do: a stored 3 is
        // held as 2 here, and ensurePropertyDefinition writes 2 back as 3.
        value.m_valueType = record.asInteger(QStringLiteral("ValueType")) - 1;
        value.m_displayed = record.asBoolean(QStringLiteral("IsDisplay"));
        value.m_orderNumber = record.asInteger(QStringLiteral("OrderNo"));
        value.m_propertyIndex = record.asInteger(QStringLiteral("OrderCode"));
        value.m_elementTypeId = typeId;
        m_observer->step(i + 1);
    }
}

// Has to come before readElements, which drops elements missing from the set built here. An
// element with two EDOs gives two pairs but one set entry.
void DLXIKATFileProcessor::readElementEdoPairs()
{
    const DLXPackageIterator rows(m_package, IR_ELEMENT_EDO);
    // A negative count is raised to 0 first: cast straight to size_t, -1 would become an enormous
    // size and reserve would throw.
    m_elementEdoPairs.reserve(size_t(std::max(rows.rowCount(), 0)));
    uint64_t elementId = 0, edoId = 0;
    int result;
    while ((result = irGetElementEDO(rows.get(), &elementId, &edoId)) == IR_ROW) {
        m_elementEdoPairs.emplace_back(elementId, edoId);
        m_elementsWithEdos.insert(elementId);
    }
    failOnReadError(result);
}

// Collects elements in memory without writing project records; writeElements does that later.
// Elements without an EDO are dropped here, and so are their properties, because
// importElementProperties looks its elements up in m_elementTypes.
void DLXIKATFileProcessor::readElements()
{
    const DLXPackageIterator rows(m_package, IR_ELEMENT);
    announceStep(2, rows.rowCount());
    KeptElement element;
    uint64_t elementId = 0, floorId = 0;
    const char16_t *name = nullptr;
    const char16_t *modelKey = nullptr;
    int32_t type = 0;
    int row = 0;
    int result;
    while ((result = irGetElement(rows.get(), &elementId, &name, &modelKey, &type, &floorId,
                                  nullptr)) == IR_ROW) {
        element.id = elementId;
        element.floorId = floorId;
        // Counted before the filter, so the bar reaches the package's row count even when many
        // elements are skipped.
        m_observer->step(++row);
        if (!m_elementsWithEdos.count(element.id))
            continue;
        element.name = packageText(name);
        element.modelKey = packageText(modelKey);
        element.elementType = type;
        m_keptElements.push_back(element);
        m_elementTypes[element.id] = type;
    }
    failOnReadError(result);
}

// Finds the definition by element type and name alone, so the first one known decides the display
// name, catalogue, value type and order; differing arguments on a later call change nothing. A
// missing definition is added both to the map and to the ElementTypeProp table. The returned
// reference stays valid as more are added, since a std::map does not move its entries.
const DLXIKATFileProcessor::PropertyDefinition &
DLXIKATFileProcessor::ensurePropertyDefinition(int elementTypeId, const QString &name,
                                               const QString &displayName, const QString &catalog,
                                               int valueType, bool isDisplay, int orderNo)
{
    std::map<QString, PropertyDefinition> &ofType = m_propertyDefinitions[elementTypeId];
    const auto found = ofType.find(name);
    if (found != ofType.end())
        return found->second;
    // Taken before the new entry is inserted, so the code is the number of definitions the type
    // already has: with three present the new one gets 3, whereas counting after the insertion
    // would give 4.
    const int orderCode = int(ofType.size());
    PropertyDefinition &definition = ofType[name];
    DLXEdoProperty &value = definition.value;
    value.m_name = name;
    value.m_displayName = displayName;
    value.m_displayCatalog = catalog;
    value.m_valueType = valueType;
    value.m_displayed = isDisplay;
    value.m_orderNumber = orderNo;
    value.m_elementTypeId = elementTypeId;
    value.m_propertyIndex = orderCode;
    const TVQTable definitions = projectTable("ElementTypeProp");
    const TVQRecord record = definitions.newRecord();
    record.setAsString(QStringLiteral("Name"), name);
    record.setAsString(QStringLiteral("DisplayName"), displayName);
    record.setAsString(QStringLiteral("DisplayCatalog"), catalog);
    record.setAsInteger(QStringLiteral("ValueType"), valueType + 1);
    record.setAsBoolean(QStringLiteral("IsDisplay"), isDisplay);
    record.setAsInteger(QStringLiteral("OrderNo"), orderNo);
    record.setAsInteger(QStringLiteral("ElementTypeID"), elementTypeId);
    record.setAsInteger(QStringLiteral("OrderCode"), orderCode);
    definitions.appendRecord(record);
    // Kept in the map so that later properties of the same type and name refer to this record
    // without a table lookup.
    definition.elementTypePropId = record.uniqueId();
    return definition;
}

// Needs m_elementTypes from readElements, both to skip rows of dropped elements and to choose the
// type whose definition applies. The ElementProp records are appended without an ElementID, which
// writeElements fills in.
void DLXIKATFileProcessor::importElementProperties()
{
    const DLXPackageIterator rows(m_package, IR_ELEMENT_PROPERTY);
    announceStep(3, rows.rowCount());
    const TVQTable properties = projectTable("ElementProp");
    uint64_t elementId = 0;
    const char16_t *name = nullptr, *displayName = nullptr, *catalog = nullptr, *value = nullptr;
    int32_t valueType = 0, orderNo = 0;
    bool isDisplay = false;
    int handled = 0;
    int result;
    while ((result = irGetElementAttribute(rows.get(), &elementId, &name, &displayName, &catalog,
                                           &valueType, &value, &isDisplay, &orderNo)) == IR_ROW) {
        const auto type = m_elementTypes.find(elementId);
        if (type == m_elementTypes.end())
            continue; // another element's row: no step
        m_observer->step(++handled);
        const QString propertyName = packageText(name);
        const QString shownName = packageText(displayName);
        const QString shownCatalog = packageText(catalog);
        const quint64 definition =
            ensurePropertyDefinition(type->second, propertyName, shownName, shownCatalog, valueType,
                                     isDisplay, orderNo)
                .elementTypePropId;
        const TVQRecord record = properties.newRecord();
        record.setAsUInt64(QStringLiteral("ElementTypePropID"), definition);
        // The row keeps its own display name, catalogue, value type and order, which may differ
        // from those of the shared definition found by name.
        record.setAsString(QStringLiteral("Name"), propertyName);
        record.setAsString(QStringLiteral("DisplayName"), shownName);
        record.setAsString(QStringLiteral("DisplayCatalog"), shownCatalog);
        record.setAsInteger(QStringLiteral("ValueType"), valueType + 1);
        record.setAsString(QStringLiteral("Value"), packageText(value));
        record.setAsBoolean(QStringLiteral("IsDisplay"), isDisplay);
        record.setAsInteger(QStringLiteral("OrderNo"), orderNo);
        properties.appendRecord(record);
        // Pairs the record with its element, so that writeElements can set the id without reading
        // the package again.
        m_pendingElementProps.emplace_back(record, elementId);
    }
    failOnReadError(result);
}

// Needs the catalogue for the specialties, the floor map for the links and the pending property
// records, so it runs after the steps that fill them.
void DLXIKATFileProcessor::writeElements()
{
    announceStep(4, int(m_keptElements.size()));
    const TVQTable elements = projectTable("Element");
    const TVQTable floorElements = projectTable("FloorElement");
    int written = 0;
    for (const KeptElement &element : m_keptElements) {
        quint64 specialty = 0;
        // The result can be ignored because specialty is set either way: an element whose type is
        // not in the project is written under specialty 100.
        specialtyOfElementType(element.elementType, specialty);
        const TVQRecord record = elements.newRecord();
        record.setAsUInt64(QStringLiteral("ElementID"), element.id);
        record.setAsUInt64(QStringLiteral("SpecialtyID"), specialty);
        record.setAsInteger(QStringLiteral("ElementTypeID"), element.elementType);
        record.setAsString(QStringLiteral("Name"), element.name);
        record.setAsString(QStringLiteral("DLXKey"), element.modelKey);
        record.setAsUInt64(QStringLiteral("ChunkID"), m_revisionId);
        elements.appendRecord(record);
        // The map leads from the package's floor id to the project's. An element whose floor is
        // not in it still gets its Element record, just no FloorElement link.
        const auto floor = m_floorMap.constFind(element.floorId);
        if (floor != m_floorMap.cend()) {
            const TVQRecord link = floorElements.newRecord();
            link.setAsUInt64(QStringLiteral("FloorID"), *floor);
            link.setAsUInt64(QStringLiteral("ElementID"), element.id);
            floorElements.appendRecord(link);
        }
        m_observer->step(++written);
    }
    // Runs once the Element records are in place, so the properties are tied to elements that
    // exist by then.
    for (const auto &[record, elementId] : m_pendingElementProps)
        record.setAsUInt64(QStringLiteral("ElementID"), elementId);
    m_pendingElementProps.clear();
    m_observer->step(100);
}
