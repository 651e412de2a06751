// The product walk of QvGeometryContext: which products are reported, with which geometry.
#include "../schema/NoCase.h"
#include "../store/IfcDocument.h"
#include "EntityAccess.h"
#include "InProgressGuard.h"
#include "QvGeometryContext.h"

#include <algorithm>

namespace Stepweave {

namespace {

GeomPtr placed(GeomPtr geometry, QvPlacementPtr &placement)
{
    if (!placement)
        return geometry;
    Matrix4 matrix;
    placementMatrix(*placement, matrix);
    // The placement is used up once it is part of the geometry. The caller's holder becomes null,
    // so the same placement cannot be applied a second time when the product is reported.
    placement.reset();
    return std::make_unique<QvTransformedGeomObject3d>(matrix, std::move(geometry));
}

} // namespace

void QvGeometryContext::walkDocument(IfcDocument &document)
{
    readProjectUnits(document);
    readGlobalOffset(document);
    readSpatialContainment(document);
    readOpenings(document);
    readAggregates(document);
    // The walk comes last because it consults the openings, aggregates and storeys gathered above.
    processProducts(document);
}

// Products are reported in the order the document lists them: grouped by type, the types by
// name without regard to case, each group in the order of the file.
void QvGeometryContext::processProducts(IfcDocument &document)
{
    IfcEntities *list = document.findEntities("IfcProduct");
    // The entities are copied out so that the list can be released before the walk starts.
    const std::vector<IfcEntity *> products = list->entities();
    list->release();
    for (IfcEntity *product : products) {
        document.parseEntity(product);
        // A part is not reported by itself; it contributes through its whole when that has no
        // geometry of its own.
        if (isAggregatedPart(product))
            continue;
        // This only keeps openings from being reported as products; subtractOpenings still cuts
        // them from their elements.
        if (skipOpenings && isA(product, "IfcOpeningElement"))
            continue;
        if (skipSpaces && isA(product, "IfcSpace"))
            continue;
        processProduct(product);
    }
}

bool QvGeometryContext::processProduct(IfcEntity *product)
{
    GeomPtr geometry;
    QvPlacementPtr placement;
    if (!productGeometry(product, geometry, placement))
        return false;
    // The openings carry placements of their own, so the product is moved into model coordinates
    // before they are cut from it. The placement reported below is then null.
    if (const std::vector<IfcEntity *> *openings = openingsOf(product))
        geometry = subtractOpenings(placed(std::move(geometry), placement), *openings);
    reportObject(product, std::move(geometry), placement.get());
    return true;
}

void QvGeometryContext::reportObject(IfcEntity *product, GeomPtr geometry,
                                     const QvPlacement *placement)
{
    // The placement is only lent for the duration of the callback: its holder in processProduct
    // releases it on return.
    if (objectCallback)
        objectCallback(product, std::move(geometry), placement, storeyOf(product));
}

bool QvGeometryContext::productGeometry(IfcEntity *product, GeomPtr &geometry,
                                        QvPlacementPtr &placement)
{
    // A product reached again while its own geometry is being gathered, such as an aggregate that
    // contains itself, gives nothing instead of recursing without end.
    InProgressGuard guard(m_inProgress, product);
    if (!guard.entered)
        return false;
    if (IfcEntity *shape = attributeEntity(product, Attr::IfcProduct_Representation))
        geometry = representationGeometry(shape);
    if (geometry) {
        // A null placement is no failure: the geometry is then taken as it stands.
        if (IfcEntity *objectPlacement = attributeEntity(product, Attr::IfcProduct_ObjectPlacement))
            placement = readLocalPlacement(objectPlacement, false);
        return true;
    }
    // The placement stays null on this path, because partsGeometry has already placed each part;
    // applying the whole's placement as well would move the parts twice.
    if (const std::vector<IfcEntity *> *parts = partsOf(product))
        geometry = partsGeometry(*parts);
    return geometry != nullptr;
}

GeomPtr QvGeometryContext::partsGeometry(const std::vector<IfcEntity *> &parts)
{
    std::vector<GeomPtr> pieces;
    for (IfcEntity *part : parts) {
        GeomPtr geometry;
        QvPlacementPtr placement;
        if (!productGeometry(part, geometry, placement))
            continue;
        geometry = placed(std::move(geometry), placement);
        // A part's own openings are cut here, as the part never passes through processProduct.
        // Openings of the whole are cut later, from the combined geometry.
        if (const std::vector<IfcEntity *> *openings = openingsOf(part))
            geometry = subtractOpenings(std::move(geometry), *openings);
        pieces.push_back(std::move(geometry));
    }
    return combineParts(std::move(pieces));
}

GeomPtr QvGeometryContext::subtractOpenings(GeomPtr geometry,
                                            const std::vector<IfcEntity *> &openings)
{
    for (IfcEntity *opening : openings) {
        GeomPtr cut;
        QvPlacementPtr placement;
        if (!productGeometry(opening, cut, placement))
            continue;
        // Each opening wraps the result so far, so openings A and B on geometry G give (G - A) -
        // B. An opening without geometry leaves the result unchanged.
        geometry = std::make_unique<QvCsg3d>(std::move(geometry), placed(std::move(cut), placement),
                                             kDifference);
    }
    return geometry;
}

IfcEntity *QvGeometryContext::findBodyRepresentation(const Value &representations)
{
    for (uint32_t i = 0; i < representations.count(); ++i) {
        IfcEntity *r = valueEntity(representations.items()[i]);
        if (isA(r, "IfcShapeRepresentation") &&
            equalsNoCase(attributeText(r, Attr::IfcRepresentation_RepresentationIdentifier),
                         "Body"))
            return r;
    }
    return nullptr;
}

GeomPtr QvGeometryContext::representationGeometry(IfcEntity *shape)
{
    const Value *representations =
        attributeList(shape, Attr::IfcProductRepresentation_Representations);
    if (!representations)
        return nullptr;
    // The body is preferred wherever it stands in the list. If it gives nothing, the loop below
    // takes the first shape representation that does, in list order, and tries the body again when
    // it reaches it.
    if (IfcEntity *body = findBodyRepresentation(*representations)) {
        if (GeomPtr geometry = interpretRepresentation(body))
            return geometry;
    }
    for (uint32_t i = 0; i < representations->count(); ++i) {
        IfcEntity *r = valueEntity(representations->items()[i]);
        if (!isA(r, "IfcShapeRepresentation"))
            continue;
        if (GeomPtr geometry = interpretRepresentation(r))
            return geometry;
    }
    return nullptr;
}

} // namespace Stepweave
