// The working state of one EnumIfcObjects walk: units, storeys, placements and mapped
// representations read once, and one record per product whose bodies are kernel bodies in
// model millimetres, placement applied. Voided elements have their openings cut out with the
// polyhedral kernel.
#pragma once

#include "../blob/Geometry.h"
#include "../interp/EntityAccess.h"
#include "../interp/InterpreterAttributes.h"
#include "../interp/QvUnitTable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Stepweave {

class IfcDocument;
class IfcEntity;
struct Value;

using KernelBodyList = std::vector<std::unique_ptr<Geometry>>;
using PointList = std::vector<Vector3>;

// Consecutive points of a curve or loop closer than this are one.
constexpr double kPointTolerance = 1e-4;

// Deep copies of the bodies, and the bodies moved by a row-major matrix.
KernelBodyList cloneBodies(const KernelBodyList &bodies);
void transformBodies(KernelBodyList &bodies, const Matrix4 &m);

// One local placement relative to its parent's coordinates.
struct IfcCoordinateSystem
{
    std::shared_ptr<const IfcCoordinateSystem> parent;
    Matrix4 matrix;
    // The matrix into model coordinates: the ancestors' matrices, nearest first, on the left.
    Matrix4 worldMatrix() const;
};

struct IfcObjectRecord
{
    int32_t typeCode = 0;
    int32_t id = 0;
    int32_t storey = -1;
    IfcEntity *product = nullptr;
    KernelBodyList bodies;
};

class IfcGeometryContext
{
public:
    explicit IfcGeometryContext(IfcDocument &document);

    // Hands every product with bodies to the visitor as soon as they are made, in the
    // document's product order, openings cut; the openings and spaces themselves are left out.
    // Type codes are the caller's to set. The visitor may take the bodies; answering false
    // ends the walk. Only the products' own bodies and those of the one element being cut are
    // held at a time. False when the visitor ended the walk.
    using ObjectVisitor = std::function<bool(IfcObjectRecord &)>;
    bool visitObjects(const ObjectVisitor &visit);
    // Every record visitObjects hands out, collected.
    std::vector<IfcObjectRecord> collectObjects();
    // The record of a product with bodies, placed, its openings not yet cut; none for spaces,
    // openings (they are read when the element they void is cut) and products without bodies.
    std::optional<IfcObjectRecord> interpretProduct(IfcEntity *product);
    // The record of any product with bodies, placed.
    std::optional<IfcObjectRecord> buildObjectRecord(IfcEntity *product);
    // Lets go of the placements, mapped representations, storeys and openings read.
    void clear();

    void readProjectUnits();
    // The factor of an SI prefix such as ".MILLI." (case ignored); 1 for any other text.
    static double prefixFactor(std::string_view prefix);
    void readSpatialContainment();
    // Millimetres per length unit of the file (1 without a length unit).
    double lengthScale() const { return m_lengthScale; }
    // Radians per plane-angle unit of the file.
    double angleScale() const { return m_units.planeAngleFactor(); }
    int32_t storeyOf(const IfcEntity *element) const;

    // Placements; null for none and for a chain of placements that comes back to itself.
    // A placement others are relative to is stored and shared; one read with `store` false is
    // only taken from the store when it is already there.
    std::shared_ptr<const IfcCoordinateSystem> readLocalPlacement(IfcEntity *placement,
                                                                  bool store = true);
    // The product's own local placement, not stored; null for any other kind of placement.
    std::shared_ptr<const IfcCoordinateSystem> readObjectPlacement(IfcEntity *product);
    // The product's matrix into model coordinates; none without a local placement.
    std::optional<Matrix4> objectMatrix(IfcEntity *product);

    // Readers that tell whether a value was there; each clears `out` first. An attribute the
    // entity's type lacks or that is unset has no value.
    // True when the entity's type has the attribute; `out` is the entity it refers to, or null.
    static bool attributeEntity(IfcEntity *entity, Attr attribute, IfcEntity *&out);
    static IfcEntity *attributeEntity(IfcEntity *entity, Attr attribute)
    {
        return Stepweave::attributeEntity(entity, attribute);
    }
    // True when the attribute has a value; `out` is that integer (0 for a value of another kind).
    static bool attributeInteger(IfcEntity *entity, Attr attribute, int32_t &out);
    // True when the attribute has a value; `out` is that real, an integer converted.
    static bool attributeDouble(IfcEntity *entity, Attr attribute, double &out);
    // True when 0 <= index < the list's count; `out` is the entity the item refers to (null
    // for an item without one), or the item as a real (0 for an item without a value).
    static bool listEntityAt(const Value *list, int32_t index, IfcEntity *&out);
    static bool listDoubleAt(const Value *list, int32_t index, double &out);

    // Points, directions, placements and operators, lengths in millimetres.
    Vector3 pointCoordinates(IfcEntity *point) const;
    Vector3 directionRatios(IfcEntity *direction, double defaultZ = 0.0) const;
    // The identity for a missing placement.
    Matrix4 axisPlacementMatrix(IfcEntity *placement) const;
    Matrix4 transformationOperatorMatrix(IfcEntity *op) const;

    // Curves as point sequences (arcs as chords); empty when the curve gives no point.
    PointList curvePointList(IfcEntity *curve) const;
    void curvePoints(IfcEntity *curve, PointList &out, bool forward, int depth = 0) const;
    // The closed outline of a profile definition in its own plane, Position applied; empty for
    // a kind not read.
    PointList profileOutline(IfcEntity *profile) const;

    // Representations and their items.
    KernelBodyList productGeometry(IfcEntity *product);
    // The body representation of the list first, then every shape representation in list
    // order; the first that gives bodies.
    KernelBodyList representationGeometry(const Value &representations);
    // The first shape representation identified as "Body" (in any case), or null.
    static IfcEntity *findBodyRepresentation(const Value &representations);
    KernelBodyList readShapeRepresentation(IfcEntity *representation);
    KernelBodyList readBrepItem(IfcEntity *item) const;
    KernelBodyList readSolidItem(IfcEntity *item);
    KernelBodyList readExtrudedAreaSolid(IfcEntity *item) const;
    KernelBodyList readMappedItem(IfcEntity *item);
    KernelBodyList readClippingResult(IfcEntity *result);

    // Which openings void which elements, in the order of the file's relations.
    void readOpeningRelations();
    // The product's bodies in model coordinates, placement applied.
    KernelBodyList placedProductGeometry(IfcEntity *product);
    // Cuts the openings that void the element out of its bodies, which become boundary
    // representations; bodies of an element without openings stay as they are.
    void cutOpenings(const IfcEntity *element, KernelBodyList &bodies);

    // Subtractions that failed in both the kernel and the geometry library so far.
    int uncutCount() const { return m_uncutCount; }

private:
    std::shared_ptr<const IfcCoordinateSystem> buildLocalPlacement(IfcEntity *placement);
    void readFaces(const Value &faces, PointList &corners, std::vector<int16_t> &loopSizes,
                   std::vector<int16_t> &faceLoopCounts) const;
    int readFaceBound(IfcEntity *bound, PointList &corners) const;
    const KernelBodyList *mappedRepresentationGeometry(IfcEntity *representation);
    void readTrimmedCurve(IfcEntity *curve, PointList &out, bool forward) const;
    bool readTrimPoints(IfcEntity *curve, PointList &out) const;
    PointList parametricOutline(IfcEntity *profile) const;
    double scaledAttribute(IfcEntity *entity, Attr attribute, double fallback) const;

    IfcDocument &m_document;
    double m_lengthScale = 1.0;
    QvUnitTable m_units;
    std::unordered_map<const IfcEntity *, std::shared_ptr<const IfcCoordinateSystem>>
        m_coordinateSystems;
    std::unordered_set<const IfcEntity *> m_placementsInProgress;
    std::unordered_map<const IfcEntity *, KernelBodyList> m_mappedRepresentations;
    // Representations and booleans being read, to end those that contain themselves.
    std::unordered_set<const IfcEntity *> m_inProgress;
    std::unordered_map<const IfcEntity *, int32_t> m_storeyOfElement;
    std::unordered_map<const IfcEntity *, std::vector<IfcEntity *>> m_openingsOf;
    int m_uncutCount = 0;
};

// The first point of the outline repeated at its end is removed.
void dropClosingPoint(PointList &points);
// The shoelace sum over x and y is positive.
bool isCounterClockwise(const PointList &points);

} // namespace Stepweave
