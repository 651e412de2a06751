/*
 * Walks the object tree from parent to child and builds the package in the same order: source
 * file, floor groups, floors, then EDOs. enter handles the containers itself and passes elements
 * to the derived class, which creates EDOs through the helpers here. What was created is
 * remembered by instance id, so a later object can find its floor or parent EDO; this works only
 * because parents are entered first. The property helpers at the end give converters one filtered
 * way through property sets.
 */
#include "converters/IntakerConverter.h"

#include "IntakerProgressReport.h"
#include "document/GIfcDocument.h"
#include "objects/GIfcBuildingStorey.h"
#include "objects/GIfcClasses.h"
#include "objects/GIfcElementAssembly.h"
#include "objects/GIfcTypeObject.h"
#include "properties/GIfcProperty.h"
#include "properties/GIfcPropertySetDefinition.h"

IntakerConverter::IntakerConverter(_IW_STRUCT *const *model,
                                   const IntakerConversionParameters *parameters,
                                   const IntakerProgress &progress)
    : m_writer(model)
    , m_parameters(parameters)
    , m_progress(progress)
{}

void IntakerConverter::report(int position, int maximum, int step) const
{
    reportProgress(m_progress, position, maximum, step);
}

bool IntakerConverter::enter(GIfcObject &object)
{
    // Counted for every object entered, including an element that is refused below as already
    // converted, so the maximum has to be reckoned the same way.
    report(++m_progressCounter, m_progressMaximum, IntakerStepConvert);
    if (isA<GIfcDocument>(&object)) {
        const auto &document = static_cast<const GIfcDocument &>(object);
        // Both values must be set before anything below the document is entered: storeys need the
        // factor and EDOs the source file.
        m_metresPerLengthUnit = document.metresPerLengthUnit();
        m_sourceFile = m_writer.createSourceFile(document.fileName());
        return true;
    }
    if (isA<GIfcBuilding>(&object)) {
        const std::string name = object.name();
        m_floorGroup = m_writer.createFloorGroup(name.empty() ? "Building" : name);
        return true;
    }
    if (isA<GIfcBuildingStorey>(&object)) {
        // With the factor 0.001, an elevation of 3000 becomes 3.0 metres.
        const double elevation =
            static_cast<const GIfcBuildingStorey &>(object).elevation() * m_metresPerLengthUnit;
        // The floor joins the group of the building entered last.
        m_floors[object.instanceId()] =
            m_writer.createFloor(object.name(), elevation, elevation, 0.0, false, m_floorGroup);
        return true;
    }
    if (!isA<GIfcElement>(&object))
        return true;
    // An element listed under two parents is converted once; its parts were entered then.
    if (!m_converted.insert(object.instanceId()).second)
        return false;
    return enterElement(static_cast<GIfcElement &>(object));
}

bool IntakerConverter::leave(GIfcObject &)
{
    return true;
}

_IW_STRUCT *IntakerConverter::floorOf(const GIfcObject &object) const
{
    const auto storey = object.storey();
    // Null comes back both for an object outside any storey and for a storey that has not been
    // entered yet.
    if (!storey)
        return nullptr;
    const auto found = m_floors.find(storey->instanceId());
    return found == m_floors.end() ? nullptr : found->second;
}

void IntakerConverter::registerType(int32_t elementTypeId, const std::string &name)
{
    // The trade is registered once, ahead of the first type that belongs to it.
    if (!m_tradeRegistered) {
        m_writer.registerNonstandardTrade();
        m_tradeRegistered = true;
    }
    // The first name given for an id stays; later calls with the same id change nothing.
    if (m_registeredTypes.insert(elementTypeId).second)
        m_writer.registerElementType(elementTypeId, name, name);
}

int32_t IntakerConverter::classElementType(const GIfcObject &object, bool assemblyType)
{
    int32_t id = GIfcObject::node().id;
    std::string name = "Object";
    if (const auto &typeObject = object.typeObject()) {
        id = typeObject->typeNode().id;
        // The display name is fetched only for a new id. For a known one name remains "Object",
        // which does no harm because registerType ignores it.
        if (!m_registeredTypes.count(id))
            name = typeObject->displayName();
    } else if (assemblyType && isA<GIfcElementAssembly>(&object)) {
        id = GIfcElementAssembly::node().id;
        name = "Assembly";
    }
    registerType(id, name);
    return id;
}

_IW_STRUCT *IntakerConverter::createEdo(GIfcElement &element, const std::string &name,
                                        int32_t elementTypeId, _IW_STRUCT *floor,
                                        _IW_STRUCT *parentEdo) const
{
    _IW_STRUCT *edo =
        m_writer.createEdo(name, element.globalId(), elementTypeId, floor, parentEdo, m_sourceFile);
    const GIfcGeometry &geometry = element.geometry();
    if (edo && geometry.blob && geometry.blob->size() > 0) {
        // The bodies are taken in beside the walk, in the order given here.
        const std::vector<uint8_t> bytes = geometry.blob->bytes();
        iwEDOQueueGeometry(edo, bytes.data(), geometry.blob->size(), geometry.matrix);
    }
    // Released even when no EDO was made or the blob was empty, so geometry does not pile up
    // during the walk. The geometry cannot be read from the element afterwards.
    element.releaseGeometryBlob();
    return edo;
}

_IW_STRUCT *IntakerConverter::createChildEdo(GIfcElement &element, int32_t ruledElementTypeId)
{
    const int32_t typeId = ruledElementTypeId ? ruledElementTypeId : classElementType(element);
    // The parent's EDO is found only if it was remembered earlier. A storey as tree parent has
    // none, so the EDO is created without a parent.
    _IW_STRUCT *edo =
        createEdo(element, element.name(), typeId, floorOf(element), edoOf(element.parent().get()));
    rememberEdo(element, edo);
    return edo;
}

_IW_STRUCT *IntakerConverter::edoOf(const GIfcObject *object) const
{
    if (!object)
        return nullptr;
    const auto found = m_edos.find(object->instanceId());
    return found == m_edos.end() ? nullptr : found->second;
}

void IntakerConverter::rememberEdo(const GIfcObject &object, _IW_STRUCT *edo)
{
    m_edos[object.instanceId()] = edo;
}

namespace IntakerProperties {

namespace {

void visitSet(const std::shared_ptr<GIfcPropertySetDefinition> &definition, const char *setName,
              const SetVisit &visit)
{
    // Other kinds of definition, such as element quantities, are passed over, and the check also
    // guards the cast below.
    if (!isA<GIfcPropertySet>(definition.get()))
        return;
    const auto &set = static_cast<const GIfcPropertySet &>(*definition);
    // The name has to match exactly, including case.
    if (!setName || set.definitionName() == setName)
        visit(set);
}

void visitProperties(const GIfcPropertySet &set, const PropertyVisit &visit)
{
    for (const GIfcPropertySingleValue *property : set.singleValues())
        visit(set, *property);
}

} // namespace

void forEachSet(const GIfcObject &object, const char *setName, const SetVisit &visit)
{
    for (size_t i = 0; i < object.propertySetCount(); ++i)
        visitSet(object.propertySet(i), setName, visit);
}

void forEach(const GIfcObject &object, const char *setName, const PropertyVisit &visit)
{
    // Sets of the object's type are not added here; a caller that wants both makes a second call
    // with the type object, as writeSet does.
    forEachSet(object, setName, [&](const GIfcPropertySet &set) { visitProperties(set, visit); });
}

void forEach(const GIfcTypeObject &typeObject, const char *setName, const PropertyVisit &visit)
{
    const int total = typeObject.propertySetCount();
    for (int i = 0; i < total; ++i)
        visitSet(typeObject.propertySet(i), setName,
                 [&](const GIfcPropertySet &set) { visitProperties(set, visit); });
}

} // namespace IntakerProperties
