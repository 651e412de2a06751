// The working state of one geometry enumeration: units, global offset, which storey contains
// each element, which openings void it, which parts make up an aggregate, and the placements
// and mapped representations already built. Its readers turn points, directions, placements
// and transformation operators into numbers, lengths in millimetres.
#pragma once

#include "Curves2d.h"
#include "MatrixHelpers.h"
#include "Objects3d.h"
#include "QvPlacement.h"
#include "QvUnitTable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Stepweave {

class IfcDocument;
class IfcEntity;
struct Value;

using CurveList = std::vector<std::unique_ptr<IBoundedCurve2d>>;
using GeomPtr = std::unique_ptr<IGeomObject3d>;
// A reported product: its geometry, handed over so that it may outlive the call (a shared
// child stays the context's until clear()), its own placement (null when the geometry is
// already in model coordinates) and the instance number of its storey (-1 for none).
using ObjectCallback = std::function<void(IfcEntity *product, GeomPtr geometry,
                                          const QvPlacement *placement, int32_t storey)>;
// A mapped representation, announced the first time it is interpreted.
using SharedGeometryCallback = std::function<void(const IGeomObject3d &geometry)>;
// A representation item that gave no geometry for a reason a reader named (a reference that
// does not resolve, a curve left without points), with that reason; the item is left out. An
// item interpreted again (a mapped representation's, a body tried twice) is told again.
using SkippedItemCallback = std::function<void(IfcEntity *item, const std::string &reason)>;

// The flat lists a boundary representation is gathered into before its object is made: the
// corners of every kept loop, loop after loop, each loop's corner count and each face's loop
// count.
struct QvFaceCollection
{
    std::vector<Vector3> vertices;
    std::vector<int> loopCornerCounts;
    std::vector<int> faceLoopCounts;
};

// One end of a trimmed curve: the parameter and the point its trimming list gives, either or
// both.
struct QvTrimEnd
{
    bool hasParameter = false;
    double parameter = 0.0;
    bool hasPoint = false;
    Point2 point{0.0, 0.0};

    // Whether the end is taken by its parameter: when it has one, unless the curve prefers
    // points and the end has a point too.
    bool usesParameter(bool preferCartesian) const
    {
        return hasParameter && !(preferCartesian && hasPoint);
    }
};

struct QvPlacement2d
{
    double origin[2] = {0, 0};
    double xAxis[2] = {1, 0};
    double yAxis[2] = {0, 1};
    // Maps points of the placement's frame into its parent's coordinates.
    void transformPoints(PointList2 &points) const;
};

class QvGeometryContext
{
public:
    QvGeometryContext() = default;

    // Reading the document, in this order before the product walk.
    bool readProjectUnits(IfcDocument &document);
    void readGlobalOffset(IfcDocument &document);
    void readSpatialContainment(IfcDocument &document);
    void readOpenings(IfcDocument &document);
    void readAggregates(IfcDocument &document);
    void clear();

    // Primitive readers.
    Vector3 readPoint(IfcEntity *point) const;
    Vector3 readDirection(IfcEntity *direction, double defaultZ = 0.0) const;
    Vector3 readVector(IfcEntity *vector) const;
    // A local placement; null when there is none or when its chain of relative placements
    // loops. With useCache it is the one the cache holds (kept until clear); without, a new one
    // of the caller's own. Parents always come from the cache.
    QvPlacementPtr readLocalPlacement(IfcEntity *placement, bool useCache);
    std::unique_ptr<QvPlacement> readAxis2Placement(IfcEntity *placement,
                                                    const QvPlacement *parent) const;
    std::unique_ptr<QvPlacement> readAxis2Placement3D(IfcEntity *placement,
                                                      const QvPlacement *parent) const;
    QvPlacement2d readAxis2Placement2D(IfcEntity *placement) const;
    void readAxis1Placement(IfcEntity *placement, Vector3 &location, Vector3 &axis) const;
    Matrix4 readTransformationOperator(IfcEntity *op) const;
    // Curves: appended to `out`, lengths in millimetres; false when nothing was appended.
    bool interpretCurve(IfcEntity *curve, CurveList &out, bool reverse, int depth = 0) const;
    bool appendCurve(IfcEntity *curve, CurveList &out, const Value *trim1, const Value *trim2,
                     bool preferCartesian, bool senseAgreement, bool reverse, int depth) const;
    bool appendPolyline(IfcEntity *curve, CurveList &out, bool reverse) const;
    bool appendTrimmedCurve(IfcEntity *curve, CurveList &out, bool reverse, int depth) const;
    bool appendCompositeCurve(IfcEntity *curve, CurveList &out, bool reverse, int depth) const;
    QvTrimEnd readTrim(const Value *trim) const;

    // Profiles: the outer outline first, then the holes; null for a kind not handled.
    std::unique_ptr<QvProfile2d> interpretProfile(IfcEntity *profile) const;
    // Appends the outline of an arbitrary closed profile's outer curve, its pieces chained
    // into one closed curve; false when the curve gives none.
    bool readOuterCurve(IfcEntity *profile, CurveList &out) const;
    // Appends the outline of a parameterized profile, placed; false for a kind not handled.
    bool interpretParameterizedProfile(IfcEntity *profile, CurveList &out) const;

    // Representations and their items; every result is owned by the caller.
    GeomPtr interpretRepresentation(IfcEntity *representation);
    // The item routines a representation's type chooses: each appends the geometry of the
    // items it takes, in list order.
    void interpretItems(const Value &items, std::vector<GeomPtr> &out);
    void interpretSweptSolidItems(const Value &items, std::vector<GeomPtr> &out);
    void interpretSurfaceModelItems(const Value &items, std::vector<GeomPtr> &out);
    void interpretBrepItems(const Value &items, std::vector<GeomPtr> &out);
    void interpretMappedItems(const Value &items, std::vector<GeomPtr> &out);
    void interpretBooleanItems(const Value &items, std::vector<GeomPtr> &out);
    GeomPtr interpretGeometricItem(IfcEntity *item);
    GeomPtr interpretSolidModel(IfcEntity *item);
    GeomPtr interpretSweptAreaSolid(IfcEntity *item) const;
    GeomPtr interpretExtrudedAreaSolid(IfcEntity *solid) const;
    GeomPtr interpretRevolvedAreaSolid(IfcEntity *solid) const;
    GeomPtr interpretExtrusion(IfcEntity *item, IfcEntity *position, IfcEntity *profile) const;
    GeomPtr interpretManifoldSolidBrep(IfcEntity *brep) const;
    GeomPtr interpretFaceBasedSurfaceModel(IfcEntity *model) const;
    GeomPtr interpretShellBasedSurfaceModel(IfcEntity *model) const;
    // Boundary representations: all faces of all face sets become one object; null without a
    // face. Loops that are not poly loops, loops of under three distinct consecutive points,
    // faces without a kept loop and face sets without a kept face are left out.
    GeomPtr polyBrepFromFaceSets(const Value *faceSets) const;
    // True when a face was kept.
    bool collectFaceSets(const Value *faceSets, QvFaceCollection &faces) const;
    bool collectFaceSet(IfcEntity *faceSet, QvFaceCollection &faces) const;
    // The number of loops kept.
    int collectFace(IfcEntity *face, std::vector<Vector3> &vertices,
                    std::vector<int> &loopCornerCounts) const;
    // The number of corners appended, reversed when asked: 0 or at least 3.
    int collectLoop(IfcEntity *loop, std::vector<Vector3> &vertices, bool reverse) const;
    int collectPolyLoop(IfcEntity *loop, std::vector<Vector3> &vertices, bool reverse) const;
    // A placed, non-owning view of a cached shared representation; null without the map's
    // origin or the item's target.
    GeomPtr interpretMappedItem(IfcEntity *item);
    GeomPtr interpretBooleanResult(IfcEntity *result);
    // `clip`: the first operand's box; half spaces are cut to it, enlarged.
    GeomPtr interpretHalfSpaceSolid(IfcEntity *halfSpace, const Box3 *clip) const;
    // The box on the material side of the base surface's plane; null for a surface of another
    // kind.
    std::unique_ptr<QvExtrusion3d> halfSpaceBox(IfcEntity *surface, bool agreement,
                                                const Box3 *clip) const;
    // The bounds of the bounded half spaces: the prism the boundary sweeps through the base
    // plane (null without a boundary or position) and the box of the enclosure (null without
    // the enclosure or its corner).
    std::unique_ptr<QvExtrusion3d> polygonalBoundaryPrism(IfcEntity *halfSpace,
                                                          const Box3 *clip) const;
    std::unique_ptr<QvExtrusion3d> enclosureBox(IfcEntity *halfSpace) const;

    // Reads units, global offset, containment, openings and aggregates, then walks the products.
    void walkDocument(IfcDocument &document);
    // The product walk: every product with geometry, in the order of the file.
    void processProducts(IfcDocument &document);
    bool processProduct(IfcEntity *product);
    size_t mappedRepresentationCount() const { return m_mappedRepresentations.size(); }

    ObjectCallback objectCallback;
    SharedGeometryCallback sharedGeometryCallback;
    SkippedItemCallback skippedItemCallback;

    // The placement's matrix with the global offset added as a translation after it; none
    // without offset and placement.
    std::optional<Matrix4> worldMatrix(const QvPlacement *placement) const;

    const QvUnitTable &units() const { return m_units; }
    double lengthScale() const { return m_lengthScale; }
    // Radians per plane-angle unit of the file, for trim parameters and revolution angles.
    double angleScale() const { return m_units.planeAngleFactor(); }

    bool hasGlobalOffset() const { return m_hasGlobalOffset; }
    const Vector3 &globalOffset() const { return m_globalOffset; }
    // The storey's instance number, or -1 for an element in no storey.
    int32_t storeyOf(const IfcEntity *element) const;
    const std::vector<IfcEntity *> *openingsOf(const IfcEntity *element) const;
    const std::vector<IfcEntity *> *partsOf(const IfcEntity *element) const;
    bool isAggregatedPart(const IfcEntity *entity) const;

    bool skipAssemblies = false;
    bool skipOpenings = true;
    bool skipSpaces = true;

private:
    std::unique_ptr<QvPlacement> buildLocalPlacement(IfcEntity *placement);
    // Appends what `interpret` makes of each item, telling the items it refused and why.
    template<typename Interpret>
    void appendItems(const Value &items, std::vector<GeomPtr> &out, Interpret interpret);
    GeomPtr interpretBooleanOperand(IfcEntity *operand, const Box3 *clip);
    bool productGeometry(IfcEntity *product, GeomPtr &geometry, QvPlacementPtr &placement);
    GeomPtr partsGeometry(const std::vector<IfcEntity *> &parts);
    GeomPtr subtractOpenings(GeomPtr geometry, const std::vector<IfcEntity *> &openings);
    GeomPtr representationGeometry(IfcEntity *shape);
    // The position and swept area every swept solid needs; false, the reason named, without.
    bool readSweptArea(IfcEntity *solid, IfcEntity *&position, IfcEntity *&sweptArea) const;
    // The first shape representation identified as "Body", or none.
    static IfcEntity *findBodyRepresentation(const Value &representations);
    void reportObject(IfcEntity *product, GeomPtr geometry, const QvPlacement *placement);
    bool appendTrimmedCircle(IfcEntity *circle, CurveList &out, const Value *trim1,
                             const Value *trim2, bool preferCartesian, bool senseAgreement,
                             bool reverse) const;
    bool readClosedCurve(IfcEntity *curve, CurveList &out) const;
    // Names why the item being interpreted may give no geometry; the first reason found stays.
    void refuse(const IfcEntity *entity, const char *reason) const;

    std::unordered_map<const IfcEntity *, std::unique_ptr<QvPlacement>> m_placementCache;
    // Placements being built, to refuse a chain that comes back to itself.
    std::unordered_set<const IfcEntity *> m_placementsInProgress;
    // Set when the chain being built loops or runs too deep; cleared when its outermost build ends.
    bool m_placementChainRefused = false;
    std::unordered_map<const IfcEntity *, std::vector<IfcEntity *>> m_aggregates;
    std::unordered_set<const IfcEntity *> m_aggregatedParts;
    std::unordered_map<const IfcEntity *, std::vector<IfcEntity *>> m_openings;
    std::unordered_map<const IfcEntity *, int32_t> m_storeyOfElement;
    std::unordered_map<const IfcEntity *, GeomPtr> m_mappedRepresentations;
    // Entities being interpreted, to refuse booleans, maps and aggregates that contain
    // themselves.
    std::unordered_set<const IfcEntity *> m_inProgress;
    // The reason refuse() kept for the item being interpreted.
    mutable std::string m_refusal;
    QvUnitTable m_units;
    // A file without IfcProject is read in metres.
    double m_lengthScale = 1000.0;
    bool m_hasGlobalOffset = false;
    Vector3 m_globalOffset{0, 0, 0};
};

} // namespace Stepweave
