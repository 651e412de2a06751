// Mapped items, boolean results and half-space solids of QvGeometryContext.
#include "../schema/NoCase.h"
#include "EntityAccess.h"
#include "InProgressGuard.h"
#include "QvGeometryContext.h"

#include <cmath>

namespace Stepweave {

namespace {

// Half spaces without a first operand to fit are boxes of this many file units.
constexpr double kHalfSpaceSize = 1e7;

// The largest distance from `origin` that the box, enlarged, can reach.
double reachOf(const Box3 &box, const Vector3 &origin)
{
    // The farthest corner is no farther than the distance to the box centre plus half the
    // diagonal. The extra tenth and the added 1 carry the result past the box and keep it above
    // zero for a box that is a single point. For a cube from 0 to 10 and an origin at (5, 5, 20)
    // this gives 15 + 9.53 + 1, about 25.5, while the farthest corner is about 21.2 away.
    double centreDistance = 0.0;
    double halfDiagonal = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double centre = (box.min[i] + box.max[i]) / 2;
        const double half = (box.max[i] - box.min[i]) / 2;
        centreDistance += (centre - origin[i]) * (centre - origin[i]);
        halfDiagonal += half * half;
    }
    return std::sqrt(centreDistance) + 1.1 * std::sqrt(halfDiagonal) + 1.0;
}

std::unique_ptr<QvProfile2d> squareProfile(double x0, double y0, double x1, double y1)
{
    std::vector<std::unique_ptr<IBoundedCurve2d>> curves;
    // The first point is repeated at the end to close the outline.
    curves.push_back(makePolyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}));
    return std::make_unique<QvProfile2d>(std::move(curves));
}

} // namespace

// Builds the mapped representation once, keeps it in the context's cache, and returns a light
// object that places the shared shape for this item. The returned object doesn't own the shape, so
// it is valid no longer than the cache entry.
GeomPtr QvGeometryContext::interpretMappedItem(IfcEntity *item)
{
    IfcEntity *map = attributeEntity(item, Attr::IfcMappedItem_MappingSource);
    IfcEntity *representation =
        attributeEntity(map, Attr::IfcRepresentationMap_MappedRepresentation);
    if (!isA(representation, "IfcShapeRepresentation"))
        return nullptr;
    // A use that cannot be placed makes no shared shape: the receiver would hear of a shape no
    // object uses.
    const auto record =
        readAxis2Placement(attributeEntity(map, Attr::IfcRepresentationMap_MappingOrigin), nullptr);
    if (!record) {
        refuse(map, "has no mapping origin that resolves");
        return nullptr;
    }
    IfcEntity *targetOperator = attributeEntity(item, Attr::IfcMappedItem_MappingTarget);
    if (!targetOperator) {
        refuse(item, "has no mapping target that resolves");
        return nullptr;
    }
    const IGeomObject3d *shared = nullptr;
    // The key is the representation, not the item or the map, so items reaching it through
    // different maps still share one shape.
    const auto cached = m_mappedRepresentations.find(representation);
    if (cached != m_mappedRepresentations.end()) {
        shared = cached->second.get();
    } else {
        // Stops a representation that maps itself, directly or through others, from recursing
        // without end. The guard stays in scope until the shape is cached.
        InProgressGuard guard(m_inProgress, representation);
        if (!guard.entered)
            return nullptr;
        GeomPtr made = interpretRepresentation(representation);
        // A failure is not cached, so a later item with the same representation tries again.
        if (!made)
            return nullptr;
        // The pointer is taken before ownership moves into the map. The object itself does not
        // move, so the pointer stays good as the map grows.
        shared = made.get();
        m_mappedRepresentations.emplace(representation, std::move(made));
        // Called when a shape is first made and not on cache hits, so the receiver hears of it
        // before any object that uses it is returned.
        if (sharedGeometryCallback)
            sharedGeometryCallback(*shared);
    }
    Matrix4 origin;
    placementMatrix(*record, origin);
    const Matrix4 target = readTransformationOperator(targetOperator);
    Matrix4 matrix;
    // A point goes through the mapping origin first and the target operator second; swapping the
    // factors would turn the origin's offset wrongly whenever the target rotates or scales.
    multiplyMatrix(target, matrix, origin);
    return std::make_unique<QvTransformedGeomObject3d>(matrix, shared);
}

// Reads the first operand before the second, because the bounds of the first decide how large a
// half space in the second has to be. Both operands and a known operator are required; there is no
// falling back to one operand alone.
GeomPtr QvGeometryContext::interpretBooleanResult(IfcEntity *result)
{
    if (!isA(result, "IfcBooleanResult"))
        return nullptr;
    // A boolean that contains itself as an operand ends here with null.
    InProgressGuard guard(m_inProgress, result);
    if (!guard.entered)
        return nullptr;
    GeomPtr first = interpretBooleanOperand(
        attributeEntity(result, Attr::IfcBooleanResult_FirstOperand), nullptr);
    if (!first)
        return nullptr;
    const Box3 firstBox = boundsOf(*first);
    // An empty box is passed as null. Its half sizes would be -1e300, whose squares overflow to
    // infinity and would make the reach infinite too.
    GeomPtr second =
        interpretBooleanOperand(attributeEntity(result, Attr::IfcBooleanResult_SecondOperand),
                                firstBox.empty() ? nullptr : &firstBox);
    if (!second)
        return nullptr;
    const std::string_view op = attributeText(result, Attr::IfcBooleanResult_Operator);
    // -1 marks an unknown operator, since 0 is already kIntersection.
    int code = -1;
    if (equalsNoCase(op, ".INTERSECTION."))
        code = kIntersection;
    else if (equalsNoCase(op, ".DIFFERENCE."))
        code = kDifference;
    else if (equalsNoCase(op, ".UNION."))
        code = kUnion;
    if (code < 0)
        return nullptr;
    return std::make_unique<QvCsg3d>(std::move(first), std::move(second), code);
}

// The clip box goes no further than half spaces: solids have their own extent, and a nested
// boolean measures its own first operand.
GeomPtr QvGeometryContext::interpretBooleanOperand(IfcEntity *operand, const Box3 *clip)
{
    if (isA(operand, "IfcSolidModel"))
        return interpretSolidModel(operand);
    if (isA(operand, "IfcHalfSpaceSolid"))
        return interpretHalfSpaceSolid(operand, clip);
    if (isA(operand, "IfcBooleanResult"))
        return interpretBooleanResult(operand);
    return nullptr;
}

// Turns the unlimited half space into a finite box and, when a boundary or enclosure can be read,
// intersects the box with it. Without one the plain box is the result.
GeomPtr QvGeometryContext::interpretHalfSpaceSolid(IfcEntity *halfSpace, const Box3 *clip) const
{
    const bool agreement =
        equalsNoCase(attributeText(halfSpace, Attr::IfcHalfSpaceSolid_AgreementFlag), ".T.");
    std::unique_ptr<QvExtrusion3d> box = halfSpaceBox(
        attributeEntity(halfSpace, Attr::IfcHalfSpaceSolid_BaseSurface), agreement, clip);
    if (!box)
        return nullptr;
    GeomPtr bound;
    if (isA(halfSpace, "IfcPolygonalBoundedHalfSpace"))
        bound = polygonalBoundaryPrism(halfSpace, clip);
    else if (isA(halfSpace, "IfcBoxedHalfSpace"))
        bound = enclosureBox(halfSpace);
    if (!bound)
        return box;
    return std::make_unique<QvCsg3d>(std::move(box), std::move(bound), kIntersection);
}

std::unique_ptr<QvExtrusion3d> QvGeometryContext::polygonalBoundaryPrism(IfcEntity *halfSpace,
                                                                         const Box3 *clip) const
{
    CurveList segments;
    IfcEntity *position = attributeEntity(halfSpace, Attr::IfcPolygonalBoundedHalfSpace_Position);
    if (!position ||
        !interpretCurve(
            attributeEntity(halfSpace, Attr::IfcPolygonalBoundedHalfSpace_PolygonalBoundary),
            segments, false) ||
        segments.empty())
        return nullptr;
    std::unique_ptr<QvProfile2d> profile;
    // Several segments are joined into one composite, so the profile holds a single curve in
    // either case.
    if (segments.size() > 1) {
        std::vector<std::unique_ptr<IBoundedCurve2d>> outline;
        outline.push_back(std::make_unique<QvCompositeCurve2d>(std::move(segments)));
        profile = std::make_unique<QvProfile2d>(std::move(outline));
    } else {
        profile = std::make_unique<QvProfile2d>(std::move(segments));
    }
    auto record = readAxis2Placement3D(position, nullptr);
    // Measured from the origin as read, so it must come before the origin is moved back.
    const double reach = clip ? reachOf(*clip, record->origin) : kHalfSpaceSize * m_lengthScale;
    // Starting a reach behind the position and extruding by twice the reach covers both sides of
    // it: a reach of 25 spans -25 to +25 along z. The base plane's box then does the cutting.
    for (int i = 0; i < 3; ++i)
        record->origin[i] -= reach * record->zAxis[i];
    return std::make_unique<QvExtrusion3d>(
        std::make_unique<QvProfile3d>(std::move(record), std::move(profile)),
        Vector3{0.0, 0.0, 2 * reach});
}

std::unique_ptr<QvExtrusion3d> QvGeometryContext::enclosureBox(IfcEntity *halfSpace) const
{
    IfcEntity *enclosure = attributeEntity(halfSpace, Attr::IfcBoxedHalfSpace_Enclosure);
    IfcEntity *corner = attributeEntity(enclosure, Attr::IfcBoundingBox_Corner);
    if (!corner)
        return nullptr;
    const double x = attributeReal(enclosure, Attr::IfcBoundingBox_XDim, 0.0) * m_lengthScale;
    const double y = attributeReal(enclosure, Attr::IfcBoundingBox_YDim, 0.0) * m_lengthScale;
    const double z = attributeReal(enclosure, Attr::IfcBoundingBox_ZDim, 0.0) * m_lengthScale;
    // The corner is the profile's (0, 0), and the box grows from it along the placement's axes.
    return std::make_unique<QvExtrusion3d>(
        std::make_unique<QvProfile3d>(QvPlacement::atPoint(readPoint(corner)),
                                      squareProfile(0, 0, x, y)),
        Vector3{0.0, 0.0, z});
}

// The box on the material side of the base plane. It is sized to reach past the first operand
// of its boolean (enlarged), instead of a fixed size that dwarfs the model.
std::unique_ptr<QvExtrusion3d> QvGeometryContext::halfSpaceBox(IfcEntity *surface, bool agreement,
                                                               const Box3 *clip) const
{
    IfcEntity *position = attributeEntity(surface, Attr::IfcElementarySurface_Position);
    if (!isA(surface, "IfcElementarySurface") || !position)
        return nullptr;
    auto record = readAxis2Placement3D(position, nullptr);
    // With agreement the material lies against the plane's normal, so the extrusion direction is
    // reversed: a normal of (0, 0, 1) gives a box going down. y is negated along with z so that
    // the frame stays right-handed.
    if (agreement) {
        for (int i = 0; i < 3; ++i) {
            record->yAxis[i] = -record->yAxis[i];
            record->zAxis[i] = -record->zAxis[i];
        }
    }
    // No point of the clip box is farther from the origin than reach, so a square of plus and
    // minus reach covers it sideways. Computed here because the record is moved away below.
    const double reach =
        clip ? reachOf(*clip, record->origin) : 0.5 * kHalfSpaceSize * m_lengthScale;
    // The box starts on the base plane and has to cover one side of it, so a single reach is deep
    // enough, unlike the two-sided boundary prism.
    const double depth = clip ? reach : 2 * kHalfSpaceSize * m_lengthScale;
    return std::make_unique<QvExtrusion3d>(
        std::make_unique<QvProfile3d>(std::move(record),
                                      squareProfile(-reach, -reach, reach, reach)),
        Vector3{0.0, 0.0, depth});
}

} // namespace Stepweave
