/*
 * Converts assemblies and parts in two passes, because a part lying directly in a storey can name
 * an assembly that the walk has not reached yet. During the walk enterElement converts what it can
 * and records EDOs by instance id and assemblies by position text, while storey-level parts are
 * only queued. When the document is left, convertDeferred handles the queue and finds parents by
 * position. Both passes share the property tables, the cached table matches and the map of package
 * elements, so parts from either pass can end in the same element.
 */
#include "converters/GTeklaConverter_1.h"

#include "document/GIfcDocument.h"
#include "objects/GIfcBuildingStorey.h"
#include "objects/GIfcClasses.h"
#include "objects/GIfcElementAssembly.h"
#include "properties/GIfcProperty.h"
#include "properties/GIfcPropertySetDefinition.h"
#include "rules/IntakerRules.h"
#include "text/IntakerText.h"

#include <cstring>

namespace {

using PropertyTable = GTeklaConverter_1::PropertyTable;

// Rows are keyed by "set name.property name" and hold the shown text, the attribute's order number
// and whether a quantity is wanted as well. The table is built on the first call and lives until
// the program ends, so pointers to it and to its rows can be stored.
const PropertyTable &assemblyTable()
{
    static const PropertyTable table = {{"Tekla Common.ASSEMBLY_NAME", {"构件名称", 100, false}},
                                        {"Tekla Common.ASSEMBLY_POS", {"构件位置", 101, false}},
                                        {"Tekla Common.USER_FIELD_1", {"用户区域1", 102, false}},
                                        {"Tekla Common.USER_FIELD_2", {"用户区域2", 103, false}},
                                        {"Tekla Common.USER_FIELD_3", {"用户区域3", 104, false}},
                                        {"Tekla Common.USER_FIELD_4", {"用户区域4", 105, false}},
                                        {"Tekla Common.AREA", {"表面积(m2)", 106, true}},
                                        {"Tekla Common.WEIGHT", {"重量 [kg]", 107, true}},
                                        {"Tekla Common.TOP_LEVEL", {"顶面标高(m)", 108, false}},
                                        {"Tekla Common.BOTTOM_LEVEL", {"底面标高(m)", 109, false}},
                                        {"Tekla Common.WIDTH", {"尺寸-X (m)", 110, false}},
                                        {"Tekla Common.HEIGHT", {"尺寸-Y (m)", 111, false}},
                                        {"Tekla Common.LENGTH", {"尺寸-Z (m)", 112, false}},
                                        {"Tekla Common.COG_X", {"重心-X (mm)", 113, false}},
                                        {"Tekla Common.COG_Y", {"重心-Y (mm)", 114, false}},
                                        {"Tekla Common.COG_Z", {"重心-Z (mm)", 115, false}}};
    return table;
}

// The same property may have another row here than for assemblies: LENGTH is a plain attribute at
// 112 there, but a quantity at 110 here. Matches are therefore cached per table as well as per
// set.
const PropertyTable &partTable()
{
    static const PropertyTable table = {{"Tekla Common.Name", {"名称", 100, false}},
                                        {"Tekla Common.Profile", {"截面型材", 101, false}},
                                        {"Tekla Common.Material", {"材质", 102, false}},
                                        {"Tekla Common.Finish", {"抛光", 103, false}},
                                        {"Tekla Common.ASSEMBLY_POS", {"构件位置  ", 104, false}},
                                        {"Tekla Common.PART_POS", {"零件位置", 105, false}},
                                        {"Tekla Common.USER_FIELD_1", {"用户区域1", 106, false}},
                                        {"Tekla Common.USER_FIELD_2", {"用户区域2", 107, false}},
                                        {"Tekla Common.USER_FIELD_3", {"用户区域3", 108, false}},
                                        {"Tekla Common.USER_FIELD_4", {"用户区域4", 109, false}},
                                        {"Tekla Common.LENGTH", {"净长 (m)", 110, true}},
                                        {"Tekla Common.HEIGHT", {"宽度 (mm)", 111, true}},
                                        {"Tekla Common.WEIGHT", {"重量 [kg]", 112, true}},
                                        {"Tekla Common.VOLUME", {"体积 (l)", 113, true}},
                                        {"Tekla Common.AREA", {"面积 (m2)", 114, true}},
                                        {"Tekla Common.TOP_LEVEL", {"顶面标高(m)", 115, false}},
                                        {"Tekla Common.BOTTOM_LEVEL", {"底面标高(m)", 116, false}},
                                        {"Tekla Common.START_X", {"起始点-X (mm)", 117, false}},
                                        {"Tekla Common.START_Y", {"起始点-Y (mm)", 118, false}},
                                        {"Tekla Common.START_Z", {"起始点-Z (mm)", 119, false}},
                                        {"Tekla Common.END_X", {"终点-X (mm)", 120, false}},
                                        {"Tekla Common.END_Y", {"终点-Y (mm)", 121, false}},
                                        {"Tekla Common.END_Z", {"终点-Z (mm)", 122, false}},
                                        {"Tekla Common.COG_X", {"重心-X (mm)", 123, false}},
                                        {"Tekla Common.COG_Y", {"重心-Y (mm)", 124, false}},
                                        {"Tekla Common.COG_Z", {"重心-Z (mm)", 125, false}}};
    return table;
}

// MODEL_TOTAL is the only row marked as a quantity, and its shown text has to stay equal to
// kBoltCount for the count to be written in the final pass.
const PropertyTable &fastenerTable()
{
    static const PropertyTable table = {
        {"Tekla Common.Name", {"名称", 100, false}},
        {"Tekla Common.SITE_WORKSHOP", {"构件类型", 101, false}},
        {"Tekla Common.MODEL_TOTAL", {"螺栓数量", 102, true}},
        {"Tekla Common.DIAMETER", {"直径 (mm)", 103, false}},
        {"Tekla Common.LENGTH", {"长度 (mm)", 104, false}},
        {"Tekla Fastener.Nut type", {"螺母标准", 105, false}},
        {"Tekla Fastener.Nut diameter", {"螺母尺寸 (mm)", 106, false}},
        {"Tekla Fastener.Nut name", {"螺母名称", 107, false}},
        {"Tekla Fastener.Washer type", {"垫圈标准", 108, false}},
        {"Tekla Fastener.Washer diameter", {"垫圈尺寸 (mm)", 109, false}},
        {"Tekla Fastener.Washer name", {"垫圈名称", 110, false}}};
    return table;
}

struct QuantityCode
{
    const char *displayName;
    const char *code;
    const char *unit;
};

// Joined to the property tables by the shown text alone, compared byte by byte. Changing a text in
// only one of the two places silently drops the quantity and leaves just the attribute.
const QuantityCode kQuantityCodes[] = {{"表面积(m2)", "BMJ", "m2"}, {"重量 [kg]", "ZL", "kg"},
                                       {"净长 (m)", "JC", "m"},     {"宽度 (mm)", "KD", "mm"},
                                       {"体积 (l)", "TJ", "l"},     {"面积 (m2)", "MJ", "m2"},
                                       {"螺栓数量", "LSSL", "个"}};
// Its properties are not looked up in the tables.
const char *const kQuantitySet = "Tekla Quantity";
// The one quantity written for parts converted after the walk.
const char *const kBoltCount = "螺栓数量";

const QuantityCode *quantityCode(const char *displayName)
{
    // A linear search is enough for so few rows. Null means that the property gets no quantity.
    for (const QuantityCode &code : kQuantityCodes)
        if (std::strcmp(code.displayName, displayName) == 0)
            return &code;
    return nullptr;
}

bool isProfiledPart(const GIfcObject &object)
{
    return isA<GIfcBeam>(&object) || isA<GIfcColumn>(&object) || isA<GIfcPlate>(&object);
}

bool parentIsStorey(const GIfcObject &object)
{
    return isA<GIfcBuildingStorey>(object.parent().get());
}

// Text of the first of the two position properties the object has; empty otherwise.
bool assemblyPosition(const GIfcObject &object, std::string &position)
{
    // The second path is tried only when the first property is absent; one that is present with an
    // empty text still counts as found.
    auto property = object.findProperty("Tekla Common.ASSEMBLY_POS");
    if (!property)
        property = object.findProperty("Tekla Common.Assembly mark");
    if (!property)
        return false;
    position = property->valueText();
    return true;
}

// "-" and the property's text when the object has the property.
void appendProperty(std::string &name, const GIfcObject &object, const char *path)
{
    // A missing property adds nothing, not even the dash. A beam named B1 with profile HEA200 and
    // material S355 becomes "B1-HEA200-S355", and "B1-S355" without the profile.
    if (const auto property = object.findProperty(path))
        name += "-" + property->valueText();
}

} // namespace

GTeklaConverter_1::GTeklaConverter_1(_IW_STRUCT *const *model,
                                     const IntakerConversionParameters *parameters,
                                     const IntakerProgress &progress)
    : IntakerConverter(model, parameters, progress)
    , m_cache(parameters)
{
    // With no parameters the table map stays empty, and writeProperties then returns at once for
    // all elements.
    if (!parameters)
        return;
    // The key is the address of the type node, and writeProperties looks up the element's own node
    // without trying its base types. A further class needs its own entry here to get properties.
    m_tables[&GIfcElementAssembly::node()] = &assemblyTable();
    for (const GIfcTypeNode *node : {&GIfcColumn::node(), &GIfcBeam::node(), &GIfcPlate::node()})
        m_tables[node] = &partTable();
    m_tables[&GIfcMechanicalFastener::node()] = &fastenerTable();
}

int32_t GTeklaConverter_1::elementType(const GIfcElement &element)
{
    // A matching rule wins. Only when it yields 0 is a class-based type registered, with
    // assemblies allowed their own type.
    const int32_t ruled =
        parameters() ? IntakerRules::firstMatchingRule(parameters()->rules, element) : 0;
    return ruled ? ruled : classElementType(element, true);
}

std::string GTeklaConverter_1::edoName(const GIfcElement &element) const
{
    std::string name = element.name();
    if (isProfiledPart(element)) {
        appendProperty(name, element, "Tekla Common.Profile");
        appendProperty(name, element, "Tekla Common.Material");
    }
    return name;
}

const std::vector<GTeklaConverter_1::TableMatch> &
GTeklaConverter_1::tableMatches(const GIfcPropertySet &set, const PropertyTable &table)
{
    // try_emplace adds an empty list on the first request and reports whether it did. Entries of a
    // std::map do not move when others are added, so the returned reference stays valid.
    const auto slot = m_matches.try_emplace({&set, &table});
    std::vector<TableMatch> &matches = slot.first->second;
    // The excluded quantity set also leaves its empty list in the cache, so later requests end
    // here too.
    if (!slot.second || set.definitionName() == kQuantitySet)
        return matches;
    std::string key = set.definitionName() + '.';
    const std::size_t prefixLength = key.size();
    for (const GIfcPropertySingleValue *property : set.singleValues()) {
        // One buffer serves all properties: it is cut back to the prefix, such as the 13
        // characters of "Tekla Common.", and the next name is appended. The table ignores ASCII
        // case, so "Tekla Common.Weight" finds the WEIGHT row.
        key.resize(prefixLength);
        key += property->propertyName();
        const auto entry = table.find(key);
        if (entry != table.end())
            matches.push_back({property, &entry->second});
    }
    return matches;
}

void GTeklaConverter_1::writeProperties(_IW_STRUCT *edo, const GIfcElement &element, bool finalPass)
{
    // Element classes without a table get no property attributes or quantities.
    const auto table = m_tables.find(&element.typeNode());
    if (table == m_tables.end())
        return;
    IntakerProperties::forEachSet(element, nullptr, [&](const GIfcPropertySet &set) {
        for (const TableMatch &match : tableMatches(set, *table->second)) {
            const TableEntry &row = *match.row;
            const GIfcValue &value = match.property->value();
            const QuantityCode *code = row.quantity ? quantityCode(row.displayName) : nullptr;
            // In the final pass only the bolt count is still written as a quantity. A plate weight
            // of 12.5 gives the quantity ZL 12.5 kg and attribute 112 during the walk, but just
            // the attribute afterwards.
            if (code && (!finalPass || std::strcmp(row.displayName, kBoltCount) == 0))
                IntakerPackageWriter::addEdoQuantity(edo, row.displayName, code->code,
                                                     value.toReal(), code->unit);
            IntakerPackageWriter::addEdoAttribute(edo, match.property->propertyName(),
                                                  row.displayName, value, row.order);
        }
    });
}

void GTeklaConverter_1::addToElement(IntakerElementRecord *record, _IW_STRUCT *edo,
                                     int32_t elementTypeId, _IW_STRUCT *floor)
{
    // Without a record the EDO simply stays outside the package elements.
    if (!record)
        return;
    // The reference points into the map, so the element created below is stored at once. The next
    // EDO with the same record finds it and joins it, and the type, floor and attributes of the
    // first one stay.
    _IW_STRUCT *&element = m_elements[record];
    if (!element) {
        element = writer().createElement(record->name, elementTypeId, floor, sourceFile());
        for (const auto &value : record->values)
            IntakerPackageWriter::addElementAttribute(element, value.first, value.second);
    }
    if (element && edo)
        iwAddElementEDO(element, edo);
}

bool GTeklaConverter_1::enterElement(GIfcElement &element)
{
    const bool assembly = isA<GIfcElementAssembly>(&element);
    // Assemblies are converted at once even directly under a storey, since the queued parts look
    // for them later. Returning true still lets the walk go into the queued part.
    if (!assembly && parentIsStorey(element)) {
        m_deferred.push_back(&element);
        return true;
    }
    _IW_STRUCT *floor = floorOf(element);
    const int32_t typeId = elementType(element);
    EdoEntry parent;
    const auto treeParent = element.parent();
    // Only a parent element already converted in this walk has an entry. Under a storey, or under
    // a part that was itself queued, parent keeps its null EDO and type 0.
    if (isA<GIfcElement>(treeParent.get())) {
        const auto found = m_edoEntries.find(treeParent->instanceId());
        if (found != m_edoEntries.end())
            parent = found->second;
    }
    _IW_STRUCT *edo = createEdo(element, edoName(element), typeId, floor, parent.edo);
    // Stored before the walk goes into the element, because its parts look up their parent here.
    m_edoEntries[element.instanceId()] = {edo, typeId};
    std::string position;
    // emplace keeps the first assembly of a position. If two carry "A1", queued parts marked "A1"
    // go to the one entered first.
    if (assembly && assemblyPosition(element, position))
        m_assemblies.emplace(position, EdoEntry{edo, typeId});
    writeProperties(edo, element, false);
    // The record decides which EDOs share a package element; for a part the type of its parent
    // goes into that choice.
    addToElement(assembly ? m_cache.assemblyElementRecord(element, typeId)
                          : m_cache.partElementRecord(element, typeId, parent.elementTypeId),
                 edo, typeId, floor);
    return true;
}

void GTeklaConverter_1::convertDeferred(GIfcElement &part)
{
    _IW_STRUCT *floor = floorOf(part);
    const int32_t typeId = elementType(part);
    std::string name = edoName(part);
    if (isA<GIfcMechanicalFastener>(&part)) {
        // Fasteners get their type name and total added: "Bolt" of type "Screw" with a total of 8
        // becomes "Bolt-Screw-8".
        name += "-" + IntakerRules::elementTypeName(parameters(), typeId);
        appendProperty(name, part, "Tekla Common.MODEL_TOTAL");
    }
    EdoEntry parent;
    std::string position;
    // All assemblies of the walk are known by now, so their place in the tree no longer matters. A
    // part without a position, or with one no assembly has, gets no parent EDO.
    if (assemblyPosition(part, position)) {
        const auto found = m_assemblies.find(position);
        if (found != m_assemblies.end())
            parent = found->second;
    }
    _IW_STRUCT *edo = createEdo(part, name, typeId, floor, parent.edo);
    writeProperties(edo, part, true);
    addToElement(m_cache.partElementRecord(part, typeId, parent.elementTypeId), edo, typeId, floor);
}

bool GTeklaConverter_1::leave(GIfcObject &object)
{
    // The document is left after everything below it, which makes this the end of the walk.
    // Leaving any other object does nothing.
    if (!isA<GIfcDocument>(&object))
        return true;
    report(50, 100, IntakerStepAfterWalk);
    // Parts are converted in the order in which they were queued, through pointers that need the
    // document's elements to be still alive.
    for (GIfcElement *part : m_deferred)
        convertDeferred(*part);
    report(100, 100, IntakerStepAfterWalk);
    return true;
}
