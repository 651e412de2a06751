/*
 * Walks a document's products and hands each one's geometry to a callback, as kernel blobs, as
 * live bodies or as serialized bodies with shared shapes. Each entry point installs its callbacks
 * on a geometry context, and walk then drives them and clears the context. Bodies are converted to
 * model coordinates first, and a product without usable bodies is passed over without a report. In
 * the shared form a shape is announced once with an index, and later objects built on it send only
 * that index and a matrix. Blob buffers are reused between products, so a callback must copy what
 * it wants to keep.
 */
#include "Enumeration.h"

#include "../interp/EntityAccess.h"
#include "../interp/QvGeometryContext.h"
#include "../kernel/BodyWriter.h"
#include "BodyConversion.h"
#include "GeometryBlob.h"
#include "KernelBodies.h"

#include <cstdint>
#include <unordered_map>

namespace Stepweave {

namespace {

StepweaveHandle handleOf(IfcEntity *entity)
{
    return static_cast<IRefCountedObject *>(entity);
}

// Reads what the walk needs, walks the products, and lets go of the context's caches.
void walk(IfcDocument &document, QvGeometryContext &context)
{
    context.walkDocument(document);
    context.clear();
}

// The object's bodies in model coordinates, global offset included.
void worldBodies(const QvGeometryContext &context, const IGeomObject3d &geometry,
                 const QvPlacement *placement, BodyList &out)
{
    const std::optional<Matrix4> world = context.worldMatrix(placement);
    convertToBodies(geometry, world ? &*world : nullptr, out);
    keepPlaceableBodies(out);
}

// The box of `box` moved by the row-major matrix: the hull of its eight moved corners.
BoxArray transformedBox(const BoxArray &box, const Matrix4 &m)
{
    // Starting from an inverted infinite box lets the first corner set all six values.
    constexpr double inf = std::numeric_limits<double>::infinity();
    BoxArray out{inf, inf, inf, -inf, -inf, -inf};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose minimum or maximum for x, y and z. Corner 5 is binary 101 and
        // takes maximum x, minimum y and maximum z.
        const Vector3 p = transformPoint(
            m, {box[(corner & 1) ? 3 : 0], box[(corner & 2) ? 4 : 1], box[(corner & 4) ? 5 : 2]});
        for (int i = 0; i < 3; ++i) {
            out[i] = std::min(out[i], p[i]);
            out[i + 3] = std::max(out[i + 3], p[i]);
        }
    }
    return out;
}

// What is kept of an announced shape. The box is in the shape's own coordinates, so each instance
// has to move it by its matrix.
struct SharedShapeEntry
{
    int index = 0;
    std::vector<uint8_t> blob;
    BoxArray box{};
};

class GeometryEnumeration
{
public:
    GeometryEnumeration(ObjectGeometryCallback fn, SharedShapeCallback shared, void *user)
        : m_object(fn)
        , m_shared(shared)
        , m_user(user)
    {}

    void run(IfcDocument &document)
    {
        m_context.objectCallback = [this](IfcEntity *product, const IGeomObject3d &geometry,
                                          const QvPlacement *placement, int32_t storey) {
            reportObject(product, geometry, placement, storey);
        };
        // Without a shared callback no shape is registered, so every object is reported with its
        // own full blob.
        if (m_shared) {
            m_context.sharedGeometryCallback = [this](const IGeomObject3d &geometry) {
                registerShape(geometry);
            };
        }
        // Only this enumeration sets the skip flags; the other two leave the context's defaults in
        // place.
        m_context.skipAssemblies = true;
        m_context.skipOpenings = true;
        m_context.skipSpaces = true;
        walk(document, m_context);
    }

private:
    // Only a shape whose blob was written is entered, so no instance refers to a missing one.
    void registerShape(const IGeomObject3d &geometry)
    {
        BodyList bodies;
        // No matrix is passed: the shape stays in its own coordinates, because each instance
        // brings its own placement.
        convertToBodies(geometry, nullptr, bodies);
        keepPlaceableBodies(bodies);
        if (bodies.empty())
            return;
        SharedShapeEntry entry;
        // The number is used up even if serializing fails below, so the indices can have gaps: if
        // the second shape fails, the caller sees 1 and 3.
        entry.index = m_nextIndex++;
        int length = 0;
        if (!serializeObjectBodies(bodies, entry.blob, length))
            return;
        // Cuts the blob to the length actually written, since it stays in memory for the rest of
        // the walk.
        entry.blob.resize(static_cast<size_t>(length));
        entry.box = bodiesBoundingBox(bodies);
        bodies.clear();
        // The callback gets pointers into the stored entry rather than the local one, which has
        // been moved from. Map entries keep their address when others are added, so these stay
        // valid until the enumeration ends.
        const SharedShapeEntry &stored =
            m_shapes.emplace(&geometry, std::move(entry)).first->second;
        m_shared(stored.index, stored.blob.data(), length, stored.box.data(), m_user);
    }

    // Finds the registered shape beneath a transformed geometry by the address of its child; null
    // sends the object down the path with a full blob.
    const SharedShapeEntry *shapeOf(const IGeomObject3d &geometry) const
    {
        if (geometry.type() != kTransformedGeomObject3d)
            return nullptr;
        const auto &placed = static_cast<const QvTransformedGeomObject3d &>(geometry);
        const auto it = m_shapes.find(&placed.child());
        return it == m_shapes.end() ? nullptr : &it->second;
    }

    void reportObject(IfcEntity *product, const IGeomObject3d &geometry,
                      const QvPlacement *placement, int32_t storey)
    {
        const int type = objectTypeCode(product);
        if (const SharedShapeEntry *shape = shapeOf(geometry)) {
            reportInstance(product, type, storey, *shape,
                           static_cast<const QvTransformedGeomObject3d &>(geometry), placement);
            return;
        }
        BodyList bodies;
        worldBodies(m_context, geometry, placement, bodies);
        int length = 0;
        // An object that cannot be serialized is left out altogether, not reported with empty
        // data.
        if (bodies.empty() || !serializeObjectBodies(bodies, m_buffer, length))
            return;
        const BoxArray box = bodiesBoundingBox(bodies);
        // The bodies are no longer needed once blob and box exist, so they are dropped before the
        // callback runs.
        bodies.clear();
        m_object(product->id(), handleOf(product), type, storey, m_buffer.data(), length,
                 box.data(), nullptr, m_user);
    }

    // The instance's matrix places the shape like any other object, global offset included.
    void reportInstance(IfcEntity *product, int type, int32_t storey, const SharedShapeEntry &shape,
                        const QvTransformedGeomObject3d &geometry, const QvPlacement *placement)
    {
        // This is already the final matrix when the placement yields no world matrix.
        Matrix4 m = geometry.matrix();
        if (const std::optional<Matrix4> world = m_context.worldMatrix(placement))
            multiplyMatrix(*world, m, geometry.matrix());
        // Built from the stored box instead of the bodies, so under a rotation it can be larger
        // than the tightest box. A unit square turned by 45 degrees gets a side of about 1.41.
        const BoxArray box = transformedBox(shape.box, m);
        // Callers receive the matrix column by column, so element 3 of the row-major m becomes
        // element 12.
        double columnMajor[16];
        transposeMatrix(columnMajor, m);
        const auto index = static_cast<intptr_t>(shape.index);
        // The data pointer carries the shape's index and must not be dereferenced. Length 0
        // together with a matrix marks an instance; a full object has a positive length and a null
        // matrix.
        m_object(product->id(), handleOf(product), type, storey,
                 reinterpret_cast<const void *>(index), 0, box.data(), columnMajor, m_user);
    }

    QvGeometryContext m_context;
    ObjectGeometryCallback m_object;
    SharedShapeCallback m_shared;
    void *m_user;
    std::vector<uint8_t> m_buffer;
    // Keyed by address, so an entry is meaningful only while the geometry it was made from exists.
    std::unordered_map<const IGeomObject3d *, SharedShapeEntry> m_shapes;
    // Starts at 1 so that an index passed as a data pointer is not null.
    int m_nextIndex = 1;
};

} // namespace

int objectTypeCode(const IfcEntity *entity)
{
    static const std::pair<const char *, int> kCodes[] = {
        {"IfcWall", 1},   {"IfcCurtainWall", 1},    {"IfcDoor", 5},
        {"IfcWindow", 6}, {"IfcOpeningElement", 7}, {"IfcColumn", 4},
        {"IfcBeam", 2},   {"IfcSlab", 3},           {"IfcDistributionElement", 9},
        {"IfcStair", 8},  {"IfcRoof", 10},          {"IfcSpace", 11},
        {"IfcSite", 12},  {"IfcBuilding", 13},      {"IfcBuildingStorey", 14},
    };
    // The first matching row wins, so the order counts for an entity that matches more than one
    // name. No match gives 0.
    for (const auto &code : kCodes) {
        if (isA(entity, code.first))
            return code.second;
    }
    return 0;
}

void enumerateKernelBlobs(IfcDocument &document, ObjectBlobCallback fn, void *user)
{
    QvGeometryContext context;
    std::vector<uint8_t> buffer;
    context.objectCallback = [&](IfcEntity *product, const IGeomObject3d &geometry,
                                 const QvPlacement *placement, int32_t storey) {
        std::vector<std::unique_ptr<Geometry>> kernel;
        {
            BodyList bodies;
            worldBodies(context, geometry, placement, bodies);
            for (const vmk::CBody *body : bodies) {
                // A body without a kernel form is left out, and the object's other bodies are
                // still sent.
                if (std::unique_ptr<Geometry> k = toKernelBody(*body))
                    kernel.push_back(std::move(k));
            }
        }
        const size_t length = bodyListSize(false, kernel);
        // The callback takes the length as an int, so a blob that reaches the int maximum is
        // skipped, as is an empty one.
        if (length == 0 || length >= static_cast<size_t>(std::numeric_limits<int>::max()))
            return;
        // The buffer only grows. After a larger product its tail holds old bytes, so the length
        // passed on, not the buffer's size, marks the end of the data.
        if (buffer.size() < length)
            buffer.resize(length);
        writeBodyList(false, kernel, buffer.data());
        fn(product->id(), handleOf(product), objectTypeCode(product), storey, buffer.data(),
           static_cast<int>(length), user);
    };
    walk(document, context);
}

void enumerateBodies(IfcDocument &document, ObjectBodiesCallback fn, void *user)
{
    QvGeometryContext context;
    context.objectCallback = [&](IfcEntity *product, const IGeomObject3d &geometry,
                                 const QvPlacement *placement, int32_t storey) {
        BodyList bodies;
        worldBodies(context, geometry, placement, bodies);
        if (bodies.empty())
            return;
        // Release gives up the list's ownership, so from here the bodies must either be freed
        // below or pass to the callback's side.
        std::vector<vmk::CBody *> handed = bodies.release();
        // A separate array of void pointers is handed out, so changes the callback makes to it do
        // not affect which bodies are freed. It lasts only for the call.
        std::vector<void *> array(handed.begin(), handed.end());
        const int keep = fn(product->id(), handleOf(product), objectTypeCode(product), storey,
                            array.data(), static_cast<int>(array.size()), user);
        // A non-zero result has the bodies freed here. With zero they stay alive, and the receiver
        // has to free them.
        if (keep != 0) {
            for (vmk::CBody *body : handed)
                body->Free();
        }
    };
    walk(document, context);
}

void enumerateGeometry(IfcDocument &document, ObjectGeometryCallback fn, SharedShapeCallback shared,
                       void *user)
{
    // The temporary lives until the walk is over, so the blobs of shared shapes last through all
    // callbacks and are gone on return.
    GeometryEnumeration(fn, shared, user).run(document);
}

} // namespace Stepweave
