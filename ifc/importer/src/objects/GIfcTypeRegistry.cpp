/*
 * Chooses the importer class for an engine entity and makes the object around it.
 * objectFromHandle() reads the type name and passes it to createObject(), which first looks for a
 * registered node of exactly that name and otherwise derives a class from the entity's supertypes.
 * The table of nodes, the name index and the results for unregistered names are built on first use
 * and then stay for the life of the process. The caller hands over its reference to the entity: it
 * ends up in the new object or is closed.
 */
#include "objects/GIfcTypeRegistry.h"

#include "document/GIfcDocument.h"
#include "objects/GIfcBuildingStorey.h"
#include "objects/GIfcClasses.h"
#include "objects/GIfcElementAssembly.h"
#include "objects/GIfcTypeObjectClasses.h"
#include "properties/GIfcPhysicalQuantity.h"
#include "properties/GIfcProperty.h"
#include "properties/GIfcPropertySetDefinition.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace GIfcTypeRegistry {

namespace {

// A class missing here is treated as an unregistered type even if it has a node, so a new class
// needs an entry. The order matters only in nearestSupertype(), where the earlier of two equally
// deep nodes wins.
const std::vector<const GIfcTypeNode *> &registeredNodes()
{
    static const std::vector<const GIfcTypeNode *> nodes{
        &GIfcObject::node(),
        &GIfcElement::node(),
        &GIfcElementAssembly::node(),
        &GIfcBuildingStorey::node(),
        &GIfcDocument::node(),
        &GIfcProperty::node(),
        &GIfcPropertySingleValue::node(),
        &GIfcPropertyListValue::node(),
        &GIfcPhysicalQuantity::node(),
        &GIfcQuantityLength::node(),
        &GIfcQuantityArea::node(),
        &GIfcQuantityVolume::node(),
        &GIfcQuantityCount::node(),
        &GIfcQuantityWeight::node(),
        &GIfcQuantityTime::node(),
        &GIfcPropertySetDefinition::node(),
        &GIfcPropertySet::node(),
        &GIfcElementQuantity::node(),
        &GIfcTypeObject::node(),
        &GIfcGroup::node(),
        &GIfcSystem::node(),
        &GIfcElectricalCircuit::node(),
        &GIfcMaterial::node(),
        &GIfcProject::node(),
        &GIfcSite::node(),
        &GIfcBuilding::node(),
        &GIfcElementComponent::node(),
        &GIfcFastener::node(),
        &GIfcMechanicalFastener::node(),
        &GIfcBuildingElement::node(),
        &GIfcDistributionElement::node(),
        &GIfcDistributionControlElement::node(),
        &GIfcDistributionFlowElement::node(),
        &GIfcEnergyConversionDevice::node(),
        &GIfcFlowController::node(),
        &GIfcFlowFitting::node(),
        &GIfcFlowMovingDevice::node(),
        &GIfcFlowSegment::node(),
        &GIfcFlowStorageDevice::node(),
        &GIfcFlowTerminal::node(),
        &GIfcFlowTreatmentDevice::node(),
        &GIfcBeam::node(),
        &GIfcBuildingElementProxy::node(),
        &GIfcColumn::node(),
        &GIfcDoor::node(),
        &GIfcFooting::node(),
        &GIfcMember::node(),
        &GIfcPlate::node(),
        &GIfcRoof::node(),
        &GIfcSlab::node(),
        &GIfcStair::node(),
        &GIfcWall::node(),
        &GIfcWindow::node(),
        &GIfcDoorStyle::node(),
        &GIfcWindowStyle::node(),
        &GIfcElementType::node(),
        &GIfcBuildingElementType::node(),
        &GIfcBeamType::node(),
        &GIfcBuildingElementProxyType::node(),
        &GIfcColumnType::node(),
        &GIfcCoveringType::node(),
        &GIfcCurtainWallType::node(),
        &GIfcMemberType::node(),
        &GIfcPlateType::node(),
        &GIfcRailingType::node(),
        &GIfcRampFlightType::node(),
        &GIfcSlabType::node(),
        &GIfcStairFlightType::node(),
        &GIfcWallType::node(),
        &GIfcDistributionElementType::node(),
        &GIfcDistributionControlElementType::node(),
        &GIfcDistributionFlowElementType::node(),
        &GIfcControllerType::node(),
        &GIfcAlarmType::node(),
        &GIfcFlowControllerType::node(),
        &GIfcSwitchingDeviceType::node(),
        &GIfcValveType::node(),
        &GIfcFlowFittingType::node(),
        &GIfcCableCarrierFittingType::node(),
        &GIfcJunctionBoxType::node(),
        &GIfcDuctFittingType::node(),
        &GIfcPipeFittingType::node(),
        &GIfcFlowSegmentType::node(),
        &GIfcCableCarrierSegmentType::node(),
        &GIfcCableSegmentType::node(),
        &GIfcDuctSegmentType::node(),
        &GIfcPipeSegmentType::node(),
        &GIfcFlowTerminalType::node(),
        &GIfcElectricApplianceType::node(),
        &GIfcFireSuppressionTerminalType::node(),
        &GIfcAirTerminalType::node(),
        &GIfcLightFixtureType::node(),
    };
    return nodes;
}

const std::unordered_map<std::string_view, const GIfcTypeNode *> &nodesByName()
{
    // The keys are views of the nodes' ifcName texts, not copies, so those texts must live as long
    // as the map; the names that GIFC_DEFINE_NODE makes are string literals and do. A second node
    // with the same name would be ignored, since emplace keeps the first.
    static const auto byName = [] {
        std::unordered_map<std::string_view, const GIfcTypeNode *> made;
        for (const GIfcTypeNode *node : registeredNodes())
            made.emplace(node->ifcName, node);
        return made;
    }();
    return byName;
}

// The deepest registered node the entity is an instance of; IfcDocument names no IFC entity.
const GIfcTypeNode *nearestSupertype(StepweaveHandle entity)
{
    const GIfcTypeNode *best = nullptr;
    for (const GIfcTypeNode *node : registeredNodes()) {
        if (node == &GIfcDocument::node() || !IfcEntity_InstanceOf(entity, node->ifcName))
            continue;
        // Depth counts bases among the importer's classes, not levels of the IFC schema. An entity
        // that is an instance of a class is also one of its bases, so the deepest match is the
        // most specific: IfcQuantityLength lies one step below IfcPhysicalQuantity and would win
        // over it.
        if (!best || node->depth() > best->depth())
            best = node;
    }
    return best;
}

// The class of an unregistered type: an element keeps its nearest element class (an
// IfcWallStandardCase made a plain object would be left out of the conversion); any other
// object is a plain object and any other type object a plain type object, so zones are no
// groups and unlisted type objects share one element type. Anything else (an enumerated
// value, door lining properties) is a plain entity: null.
const GIfcTypeNode *classOfUnregistered(StepweaveHandle entity)
{
    const GIfcTypeNode *nearest = nearestSupertype(entity);
    // A null nearest leaves here too, so the tests below can use it.
    if (!nearest || nearest->isA(GIfcElement::node()))
        return nearest;
    if (nearest->isA(GIfcObject::node()))
        return &GIfcObject::node();
    if (nearest->isA(GIfcTypeObject::node()))
        return &GIfcTypeObject::node();
    // An IfcPropertyEnumeratedValue ends here: its nearest node is IfcProperty, which is neither
    // an object nor a type object.
    return nullptr;
}

// Unregistered type names resolved so far; every entity of a name has the same supertypes.
const GIfcTypeNode *resolveUnregistered(const std::string &typeName, StepweaveHandle entity)
{
    static std::mutex guard;
    static std::map<std::string, const GIfcTypeNode *> resolved;
    // Held while the supertypes are tested as well, so two threads do not work out the same name
    // twice and the map is not changed during a lookup.
    const std::lock_guard<std::mutex> lock(guard);
    const auto found = resolved.find(typeName);
    if (found != resolved.end())
        return found->second;
    const GIfcTypeNode *node = classOfUnregistered(entity);
    // Null is stored as well, as a valid answer meaning plain entity; that is why the lookup above
    // compares with end() and not with null.
    resolved.emplace(typeName, node);
    return node;
}

} // namespace

const GIfcTypeNode *findNode(const std::string &ifcName)
{
    // The map is keyed by views, so the string is looked up without a copy and has to live only
    // for this call.
    const auto &byName = nodesByName();
    const auto found = byName.find(ifcName);
    return found == byName.end() ? nullptr : found->second;
}

std::shared_ptr<GIfcEntity> createObject(const std::string &typeName, StepweaveHandle entity)
{
    // A registered name is taken at its word, without asking the engine whether the entity is of
    // that type.
    const GIfcTypeNode *node = findNode(typeName);
    if (!node)
        node = resolveUnregistered(typeName, entity);
    if (!node)
        return adoptEntity<GIfcEntity>(entity);
    // Nodes from GIFC_DEFINE_NODE have a factory. Without one nothing would take over the
    // reference, so it is closed here.
    if (!node->factory) {
        Stepweave_CloseHandle(entity);
        return nullptr;
    }
    return node->factory(entity);
}

std::shared_ptr<GIfcEntity> objectFromHandle(StepweaveHandle entity)
{
    // There is no reference to give back for a null handle.
    if (!entity)
        return nullptr;
    char name[272];
    const int length = IfcEntity_GetTypeN(entity, name, sizeof name);
    // The longest name accepted has 271 characters; from 272 on it would not fit the buffer with
    // its terminator, and a cut name could select the wrong class. A length below 1 means no
    // usable name.
    if (length < 1 || length >= static_cast<int>(sizeof name)) {
        Stepweave_CloseHandle(entity);
        return nullptr;
    }
    return createObject(std::string(name, static_cast<size_t>(length)), entity);
}

} // namespace GIfcTypeRegistry
