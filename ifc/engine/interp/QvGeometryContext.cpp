/*
 * Loads what the geometry readers need to know about the whole document and answers lookups on it.
 * One group of methods reads the project scale, the global offset and the relations between
 * elements; the relations land in maps keyed by entity pointer, which the lookup methods search
 * without changing. The reading has to come first, since a lookup can't tell a relation that was
 * not read from one that does not exist. The maps hold bare pointers and are of use only while the
 * entities live.
 */
#include "QvGeometryContext.h"

#include "../store/IfcDocument.h"
#include "EntityAccess.h"

namespace Stepweave {

namespace {

// Visits the instances of a type and its subtypes in the document's order.
template<typename Visit>
void forEach(IfcDocument &document, std::string_view type, Visit visit)
{
    IfcEntities *list = document.findEntities(type);
    for (IfcEntity *entity : list->entities()) {
        // Parsed before the visit, because the visitors read the entity's attributes at once.
        document.parseEntity(entity);
        visit(entity);
    }
    list->release();
}

} // namespace

// Takes the first project and returns false, leaving the scale as it was, when there is none. It
// must run before shapes are read, as the readers multiply radii and dimensions by m_lengthScale.
bool QvGeometryContext::readProjectUnits(IfcDocument &document)
{
    IfcEntities *projects = document.findEntities("IfcProject");
    IfcEntity *project = projects->count() ? projects->at(0) : nullptr;
    projects->release();
    if (!project)
        return false;
    m_units.readUnits(project);
    m_lengthScale = m_units.lengthFactor() * 1000.0;
    return true;
}

void QvGeometryContext::readGlobalOffset(IfcDocument &document)
{
    IfcEntities *offsets = document.findEntities("IfcExtGlobalOffset");
    IfcEntity *offset = offsets->count() ? offsets->at(0) : nullptr;
    offsets->release();
    // Set on every call, so a document without an offset turns off one read earlier; worldMatrix
    // checks this flag before using the values.
    m_hasGlobalOffset = offset != nullptr;
    if (!offset)
        return;
    m_globalOffset = {attributeReal(offset, Attr::IfcExtGlobalOffset_OffsetX, 0.0),
                      attributeReal(offset, Attr::IfcExtGlobalOffset_OffsetY, 0.0),
                      attributeReal(offset, Attr::IfcExtGlobalOffset_OffsetZ, 0.0)};
}

void QvGeometryContext::readSpatialContainment(IfcDocument &document)
{
    forEach(document, "IfcRelContainedInSpatialStructure", [this](IfcEntity *relation) {
        IfcEntity *structure =
            attributeEntity(relation, Attr::IfcRelContainedInSpatialStructure_RelatingStructure);
        const Value *elements =
            attributeList(relation, Attr::IfcRelContainedInSpatialStructure_RelatedElements);
        if (!isA(structure, "IfcBuildingStorey") || !elements)
            return;
        for (uint32_t i = 0; i < elements->count(); ++i) {
            // An element listed under several storeys keeps the one read last.
            if (IfcEntity *element = valueEntity(elements->items()[i]))
                m_storeyOfElement[element] = structure->id();
        }
    });
}

void QvGeometryContext::readOpenings(IfcDocument &document)
{
    forEach(document, "IfcRelVoidsElement", [this](IfcEntity *relation) {
        IfcEntity *element =
            attributeEntity(relation, Attr::IfcRelVoidsElement_RelatingBuildingElement);
        IfcEntity *opening =
            attributeEntity(relation, Attr::IfcRelVoidsElement_RelatedOpeningElement);
        // Openings gather in document order, and a relation with either end unresolved is dropped.
        if (element && opening)
            m_openings[element].push_back(opening);
    });
}

void QvGeometryContext::readAggregates(IfcDocument &document)
{
    forEach(document, "IfcRelAggregates", [this](IfcEntity *relation) {
        IfcEntity *whole = attributeEntity(relation, Attr::IfcRelDecomposes_RelatingObject);
        const Value *parts = attributeList(relation, Attr::IfcRelDecomposes_RelatedObjects);
        if (!isA(whole, "IfcElement") || !parts)
            return;
        // Returning this early also leaves the parts out of m_aggregatedParts, so isAggregatedPart
        // is false for them unless another relation adds them.
        if (skipAssemblies && isA(whole, "IfcElementAssembly"))
            return;
        // The entry is made before the parts are checked, so partsOf can return an empty list as
        // well as null. Several relations for one whole add to the same list.
        std::vector<IfcEntity *> &list = m_aggregates[whole];
        list.reserve(list.size() + parts->count());
        for (uint32_t i = 0; i < parts->count(); ++i) {
            IfcEntity *part = valueEntity(parts->items()[i]);
            // Leaving out the whole itself keeps an element from being listed as its own part.
            if (isA(part, "IfcProduct") && part != whole) {
                list.push_back(part);
                m_aggregatedParts.insert(part);
            }
        }
    });
}

void QvGeometryContext::clear()
{
    m_placementCache.clear();
    // Transformed objects made from mapped items point into this map without owning the shape, so
    // they must not be used after this call.
    m_mappedRepresentations.clear();
    m_inProgress.clear();
    m_placementsInProgress.clear();
    m_storeyOfElement.clear();
    m_aggregates.clear();
    m_aggregatedParts.clear();
    m_openings.clear();
}

int32_t QvGeometryContext::storeyOf(const IfcEntity *element) const
{
    const auto it = m_storeyOfElement.find(element);
    // -1 stands for an element without a storey.
    return it == m_storeyOfElement.end() ? -1 : it->second;
}

const std::vector<IfcEntity *> *QvGeometryContext::openingsOf(const IfcEntity *element) const
{
    const auto it = m_openings.find(element);
    // The pointer leads into the map and ends with clear().
    return it == m_openings.end() ? nullptr : &it->second;
}

const std::vector<IfcEntity *> *QvGeometryContext::partsOf(const IfcEntity *element) const
{
    const auto it = m_aggregates.find(element);
    return it == m_aggregates.end() ? nullptr : &it->second;
}

bool QvGeometryContext::isAggregatedPart(const IfcEntity *entity) const
{
    return m_aggregatedParts.count(entity) != 0;
}

// Gives no matrix when there is neither a placement nor a global offset, which lets the caller
// tell that case from a real identity placement.
std::optional<Matrix4> QvGeometryContext::worldMatrix(const QvPlacement *placement) const
{
    Matrix4 own = identityMatrix();
    if (placement)
        placementMatrix(*placement, own);
    if (!m_hasGlobalOffset)
        return placement ? std::optional<Matrix4>(own) : std::nullopt;
    Matrix4 offset = identityMatrix();
    // Elements 3, 7 and 11 are the translation column.
    offset[3] = m_globalOffset[0];
    offset[7] = m_globalOffset[1];
    offset[11] = m_globalOffset[2];
    Matrix4 out;
    // The offset is on the left, so it is added along the world axes after the placement: an
    // offset of 100 in x moves a placement at x = 5 to 105, however it is rotated.
    return multiplyMatrix(offset, out, own);
}

} // namespace Stepweave
