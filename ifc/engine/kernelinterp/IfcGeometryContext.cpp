/*
 * Walks the products of a document and hands each one that has bodies to a visitor as a record in
 * model millimetres. The walk first reads units, storeys and opening relations into members, since
 * the geometry, the storey lookup and the cutting of each product draw on them. Each product then
 * gets its bodies, has its world matrix applied, is given its storey and has its openings cut
 * before the visitor sees it. What was read for the walk is dropped at its end, except the units.
 */
#include "IfcGeometryContext.h"

#include "../interp/EntityAccess.h"
#include "../schema/NoCase.h"
#include "../store/IfcDocument.h"

#include <algorithm>
#include <cmath>

namespace Stepweave {

namespace {

// The document's instances of the type and its subtypes, in the order of the file.
std::vector<IfcEntity *> instancesInFileOrder(IfcDocument &document, std::string_view type)
{
    IfcEntities *list = document.findEntities(type);
    // The pointers are copied out before the list is released; the entities themselves stay with
    // the document.
    std::vector<IfcEntity *> entities = list->entities();
    list->release();
    std::stable_sort(entities.begin(), entities.end(), [](const IfcEntity *a, const IfcEntity *b) {
        return a->sequence() < b->sequence();
    });
    for (IfcEntity *entity : entities)
        entity->document()->parseEntity(entity);
    return entities;
}

// Millimetres per unit of a length unit; an unlisted prefix counts as none.
std::optional<double> lengthUnitScale(IfcEntity *unit)
{
    const auto prefixOf = [](IfcEntity *si) {
        return IfcGeometryContext::prefixFactor(attributeText(si, Attr::IfcSIUnit_Prefix));
    };
    if (!equalsNoCase(attributeText(unit, Attr::IfcNamedUnit_UnitType), ".LENGTHUNIT."))
        return std::nullopt;
    // An SI unit counts in metres, hence the 1000: a .MILLI. prefix gives 0.001 * 1000 = 1, no
    // prefix gives 1000.
    if (equalsNoCase(unit->typeName(), "IfcSIUnit"))
        return prefixOf(unit) * 1000.0;
    if (!equalsNoCase(unit->typeName(), "IfcConversionBasedUnit"))
        return std::nullopt;
    IfcEntity *conversion = attributeEntity(unit, Attr::IfcConversionBasedUnit_ConversionFactor);
    IfcEntity *component = attributeEntity(conversion, Attr::IfcMeasureWithUnit_UnitComponent);
    if (!conversion || !component)
        return std::nullopt;
    // An inch given as 0.0254 of an unprefixed metre comes to 1 * 0.0254 * 1000 = 25.4.
    const double value = attributeReal(conversion, Attr::IfcMeasureWithUnit_ValueComponent, 1.0);
    double base = prefixOf(component);
    if (IfcEntity *dimensions = attributeEntity(unit, Attr::IfcNamedUnit_Dimensions)) {
        int32_t exponent = 0;
        IfcGeometryContext::attributeInteger(
            dimensions, Attr::IfcDimensionalExponents_LengthExponent, exponent);
        // The prefix belongs to the unit's base, so it is raised to the length exponent; an
        // exponent of 1 leaves it unchanged.
        base = std::pow(base, exponent);
    }
    return base * value * 1000.0;
}

} // namespace

KernelBodyList cloneBodies(const KernelBodyList &bodies)
{
    KernelBodyList copies;
    copies.reserve(bodies.size());
    for (const auto &body : bodies)
        copies.push_back(body->clone());
    return copies;
}

void transformBodies(KernelBodyList &bodies, const Matrix4 &m)
{
    for (auto &body : bodies)
        body->transform(m);
}

Matrix4 IfcCoordinateSystem::worldMatrix() const
{
    Matrix4 world = matrix;
    for (const IfcCoordinateSystem *ancestor = parent.get(); ancestor;
         ancestor = ancestor->parent.get()) {
        // The result goes into the middle argument, a separate matrix, so world is not overwritten
        // while it is still being read. With parent P and grandparent G, world ends as G * P *
        // matrix.
        Matrix4 product;
        multiplyMatrix(ancestor->matrix, product, world);
        world = product;
    }
    return world;
}

IfcGeometryContext::IfcGeometryContext(IfcDocument &document)
    : m_document(document)
{}

bool IfcGeometryContext::visitObjects(const ObjectVisitor &visit)
{
    readProjectUnits();
    readSpatialContainment();
    readOpeningRelations();
    bool completed = true;
    for (IfcEntity *product : instancesInFileOrder(m_document, "IfcProduct")) {
        std::optional<IfcObjectRecord> record = interpretProduct(product);
        if (!record)
            continue;
        // Cutting comes before the visit because the visitor may move the bodies away.
        cutOpenings(product, record->bodies);
        if (!visit(*record)) {
            completed = false;
            break;
        }
    }
    // Reached after a full walk and after one the visitor ended; from here on storeyOf answers -1
    // for every element.
    clear();
    return completed;
}

std::optional<IfcObjectRecord> IfcGeometryContext::interpretProduct(IfcEntity *product)
{
    // The test sits here and not in buildObjectRecord, which therefore still makes a record for a
    // space or an opening when called directly.
    if (isA(product, "IfcSpace") || isA(product, "IfcOpeningElement"))
        return std::nullopt;
    return buildObjectRecord(product);
}

std::optional<IfcObjectRecord> IfcGeometryContext::buildObjectRecord(IfcEntity *product)
{
    KernelBodyList bodies = placedProductGeometry(product);
    if (bodies.empty())
        return std::nullopt;
    IfcObjectRecord record;
    record.id = product->id();
    record.storey = storeyOf(product);
    record.product = product;
    record.bodies = std::move(bodies);
    return record;
}

void IfcGeometryContext::clear()
{
    // The unit scales and the count of failed subtractions are kept.
    m_openingsOf.clear();
    m_coordinateSystems.clear();
    m_mappedRepresentations.clear();
    m_storeyOfElement.clear();
}

std::vector<IfcObjectRecord> IfcGeometryContext::collectObjects()
{
    std::vector<IfcObjectRecord> records;
    visitObjects([&records](IfcObjectRecord &record) {
        // Moving is needed as well as cheap: the bodies are held by unique_ptr, so a record cannot
        // be copied.
        records.push_back(std::move(record));
        return true;
    });
    return records;
}

KernelBodyList IfcGeometryContext::placedProductGeometry(IfcEntity *product)
{
    KernelBodyList bodies = productGeometry(product);
    if (bodies.empty())
        return bodies;
    // Without a local placement the bodies stay in the coordinates they were read in.
    if (const std::optional<Matrix4> world = objectMatrix(product))
        transformBodies(bodies, *world);
    return bodies;
}

// The last length unit of the project's assignment wins: two length units do not multiply.
void IfcGeometryContext::readProjectUnits()
{
    // Reset first, so a document without a project or a length unit ends with 1 and not with the
    // scale of an earlier read.
    m_lengthScale = 1.0;
    const std::vector<IfcEntity *> projects = instancesInFileOrder(m_document, "IfcProject");
    if (projects.empty())
        return;
    m_units.readUnits(projects.front());
    const Value *units =
        attributeList(attributeEntity(projects.front(), Attr::IfcProject_UnitsInContext),
                      Attr::IfcUnitAssignment_Units);
    for (uint32_t i = 0; units && i < units->count(); ++i) {
        if (const std::optional<double> scale = lengthUnitScale(valueEntity(units->items()[i])))
            m_lengthScale = *scale;
    }
}

double IfcGeometryContext::prefixFactor(std::string_view prefix)
{
    // Starts at 1 so that an unknown or empty prefix leaves a neutral factor.
    double factor = 1.0;
    siPrefixFactor(prefix, factor);
    return factor;
}

// An element named by several containments keeps the first storey read.
void IfcGeometryContext::readSpatialContainment()
{
    for (IfcEntity *relation :
         instancesInFileOrder(m_document, "IfcRelContainedInSpatialStructure")) {
        IfcEntity *structure =
            attributeEntity(relation, Attr::IfcRelContainedInSpatialStructure_RelatingStructure);
        const Value *elements =
            attributeList(relation, Attr::IfcRelContainedInSpatialStructure_RelatedElements);
        // Elements contained directly in another structure, such as a building or site, get no
        // entry and so report storey -1.
        if (!isA(structure, "IfcBuildingStorey") || !elements)
            continue;
        for (uint32_t i = 0; i < elements->count(); ++i) {
            // emplace leaves an existing entry alone, which is what makes the first containment
            // win; assigning through the index operator would let the last one win.
            if (IfcEntity *element = valueEntity(elements->items()[i]))
                m_storeyOfElement.emplace(element, structure->id());
        }
    }
}

int32_t IfcGeometryContext::storeyOf(const IfcEntity *element) const
{
    const auto it = m_storeyOfElement.find(element);
    return it == m_storeyOfElement.end() ? -1 : it->second;
}

std::optional<Matrix4> IfcGeometryContext::objectMatrix(IfcEntity *product)
{
    const std::shared_ptr<const IfcCoordinateSystem> system = readObjectPlacement(product);
    // No matrix is told apart from an identity one, so the caller can skip the transformation.
    if (!system)
        return std::nullopt;
    return system->worldMatrix();
}

} // namespace Stepweave
