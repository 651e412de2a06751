#include "Enumeration.h"

#include "../blob/BodyWriter.h"
#include "../blob/GeometryBlob.h"
#include "../blob/KernelBodies.h"
#include "../bodies/BodyConversion.h"
#include "../interp/EntityAccess.h"
#include "../interp/QvGeometryContext.h"
#include "../kernelinterp/IfcGeometryContext.h"
#include "OrderedWorkQueue.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace Stepweave {

namespace {

thread_local std::string t_lastSkippedItems;

// Counts the items a walk leaves out, each once however often it is interpreted, keeps the first
// one's reason, and tells them as this thread's last enumeration's once the walk is done.
class SkippedItems
{
public:
    explicit SkippedItems(QvGeometryContext &context)
        : m_context(context)
    {
        t_lastSkippedItems.clear();
        context.skippedItemCallback = [this](IfcEntity *item, const std::string &reason) {
            if (m_items.insert(item).second && m_first.empty())
                m_first = entityLabel(item) + " gives no geometry: " + reason;
        };
    }
    ~SkippedItems() { m_context.skippedItemCallback = nullptr; }
    SkippedItems(const SkippedItems &) = delete;
    SkippedItems &operator=(const SkippedItems &) = delete;

    void report() const
    {
        if (m_items.empty())
            return;
        const std::string count = std::to_string(m_items.size());
        t_lastSkippedItems = m_items.size() == 1
                                 ? "1 representation item skipped: " + m_first
                                 : count + " representation items skipped; the first: " + m_first;
    }

private:
    QvGeometryContext &m_context;
    std::unordered_set<const IfcEntity *> m_items;
    std::string m_first;
};

StepweaveHandle handleOf(IfcEntity *entity)
{
    return static_cast<IRefCountedObject *>(entity);
}

// Reads what the walk needs, walks the products, and lets go of the context's caches.
void walk(IfcDocument &document, QvGeometryContext &context)
{
    const SkippedItems skipped(context);
    context.walkDocument(document);
    context.clear();
    skipped.report();
}

// The object's bodies in model coordinates: `world` is the context's world matrix of its
// placement, global offset included. True when the geometry gave any body, placeable or not.
bool worldBodies(const IGeomObject3d &geometry, const std::optional<Matrix4> &world, BodyList &out)
{
    convertToBodies(geometry, world ? &*world : nullptr, out);
    const bool converted = !out.empty();
    keepPlaceableBodies(out);
    return converted;
}

// The box of `box` moved by the row-major matrix: the hull of its eight moved corners.
BoxArray transformedBox(const BoxArray &box, const Matrix4 &m)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    BoxArray out{inf, inf, inf, -inf, -inf, -inf};
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p = transformPoint(
            m, {box[(corner & 1) ? 3 : 0], box[(corner & 2) ? 4 : 1], box[(corner & 4) ? 5 : 2]});
        for (int i = 0; i < 3; ++i) {
            out[i] = std::min(out[i], p[i]);
            out[i + 3] = std::max(out[i + 3], p[i]);
        }
    }
    return out;
}

// An object's blob and box, written by a worker; empty when the object has no placeable body.
struct ObjectBlob
{
    std::vector<uint8_t> bytes;
    int length = 0;
    BoxArray box{};
    bool converted = false;
};

// A shared shape's blob, written by a worker; an instance of it is reported as such only when
// the blob was written, so no instance refers to a missing shape.
struct SharedShapeEntry
{
    int index = 0;
    ObjectBlob blob;
};

ObjectBlob objectBlob(const IGeomObject3d &geometry, const std::optional<Matrix4> &world)
{
    ObjectBlob blob;
    BodyList bodies;
    blob.converted = worldBodies(geometry, world, bodies);
    if (!bodies.empty() && serializeObjectBodies(bodies, blob.bytes, blob.length))
        blob.box = bodiesBoundingBox(bodies);
    return blob;
}

// The walk interprets the products one after another; their bodies (booleans above all) are
// made on worker threads, and the callbacks are called on the walking thread in the order of
// the file, as a single-threaded walk would call them.
class GeometryEnumeration
{
public:
    GeometryEnumeration(ObjectGeometryCallback fn, SharedShapeCallback shared, void *user)
        : m_object(fn)
        , m_shared(shared)
        , m_user(user)
        , m_queue(OrderedWorkQueue::defaultWorkerCount(), kBatchSize, kWindow)
    {}

    void run(IfcDocument &document)
    {
        m_context.objectCallback = [this](IfcEntity *product, GeomPtr geometry,
                                          const QvPlacement *placement, int32_t storey) {
            reportObject(product, std::move(geometry), placement, storey);
        };
        if (m_shared) {
            m_context.sharedGeometryCallback = [this](const IGeomObject3d &geometry) {
                registerShape(geometry);
            };
        }
        m_context.skipAssemblies = true;
        m_context.skipOpenings = true;
        m_context.skipSpaces = true;
        const SkippedItems skipped(m_context);
        m_context.walkDocument(document);
        m_queue.drain();
        m_context.clear();
        skipped.report();
    }

private:
    // Most objects take microseconds, so they travel in batches; enough batches are in flight
    // to keep every worker busy past an expensive one.
    static constexpr size_t kBatchSize = 16;
    static constexpr size_t kWindow = 64;

    void registerShape(const IGeomObject3d &geometry)
    {
        auto entry = std::make_shared<SharedShapeEntry>();
        m_shapes.emplace(&geometry, entry);
        m_queue.submit([entry, &geometry] { entry->blob = objectBlob(geometry, std::nullopt); },
                       [this, entry] {
                           // A shape that gave bodies takes its number even when they write
                           // nothing; such a shape is never announced nor referred to.
                           if (!entry->blob.converted)
                               return;
                           entry->index = m_nextIndex++;
                           if (entry->blob.length == 0)
                               return;
                           m_shared(entry->index, entry->blob.bytes.data(), entry->blob.length,
                                    entry->blob.box.data(), m_user);
                       });
    }

    std::shared_ptr<const SharedShapeEntry> shapeOf(const IGeomObject3d &geometry) const
    {
        if (geometry.type() != kTransformedGeomObject3d)
            return nullptr;
        const auto &placed = static_cast<const QvTransformedGeomObject3d &>(geometry);
        const auto it = m_shapes.find(&placed.child());
        return it == m_shapes.end() ? nullptr : it->second;
    }

    void reportObject(IfcEntity *product, GeomPtr geometry, const QvPlacement *placement,
                      int32_t storey)
    {
        const Reported reported{product, objectTypeCode(product), storey};
        const std::optional<Matrix4> world = m_context.worldMatrix(placement);
        std::shared_ptr<const IGeomObject3d> object = std::move(geometry);
        if (std::shared_ptr<const SharedShapeEntry> shape = shapeOf(*object)) {
            // The shape's blob is known only in its own turn, which comes before this one.
            m_queue.submit([] {},
                           [this, reported, shape, object, world] {
                               if (shape->blob.length > 0)
                                   reportInstance(
                                       reported, *shape,
                                       static_cast<const QvTransformedGeomObject3d &>(*object),
                                       world);
                               else
                                   reportBlob(reported, objectBlob(*object, world));
                           });
            return;
        }
        auto blob = std::make_shared<ObjectBlob>();
        m_queue.submit([blob, object, world] { *blob = objectBlob(*object, world); },
                       [this, reported, blob] { reportBlob(reported, *blob); });
    }

    struct Reported
    {
        IfcEntity *product;
        int type;
        int32_t storey;
    };

    void reportBlob(const Reported &reported, const ObjectBlob &blob)
    {
        if (blob.length == 0)
            return;
        m_object(reported.product->id(), handleOf(reported.product), reported.type, reported.storey,
                 blob.bytes.data(), blob.length, blob.box.data(), nullptr, m_user);
    }

    // The instance's matrix places the shape like any other object, global offset included.
    void reportInstance(const Reported &reported, const SharedShapeEntry &shape,
                        const QvTransformedGeomObject3d &geometry,
                        const std::optional<Matrix4> &world)
    {
        Matrix4 m = geometry.matrix();
        if (world)
            multiplyMatrix(*world, m, geometry.matrix());
        const BoxArray box = transformedBox(shape.blob.box, m);
        double columnMajor[16];
        transposeMatrix(columnMajor, m);
        const auto index = static_cast<intptr_t>(shape.index);
        m_object(reported.product->id(), handleOf(reported.product), reported.type, reported.storey,
                 reinterpret_cast<const void *>(index), 0, box.data(), columnMajor, m_user);
    }

    QvGeometryContext m_context;
    ObjectGeometryCallback m_object;
    SharedShapeCallback m_shared;
    void *m_user;
    std::unordered_map<const IGeomObject3d *, std::shared_ptr<const SharedShapeEntry>> m_shapes;
    int m_nextIndex = 1;
    // Last: its workers read the context's shared shapes and must stop before they go.
    OrderedWorkQueue m_queue;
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
    for (const auto &code : kCodes) {
        if (isA(entity, code.first))
            return code.second;
    }
    return 0;
}

// The first interpreter reports the building elements' codes only; openings and everything
// else are 0.
int kernelObjectTypeCode(const IfcEntity *product)
{
    constexpr int kOpeningCode = 7, kLastElementCode = 9;
    const int code = objectTypeCode(product);
    return code == kOpeningCode || code > kLastElementCode ? 0 : code;
}

void enumerateKernelObjects(IfcDocument &document, int flags, ObjectBlobCallback fn, void *user)
{
    constexpr size_t kInitialBuffer = 2048;
    t_lastSkippedItems.clear();
    const bool singlePrecision = (flags & 0xff) != 0;
    std::vector<uint8_t> buffer(kInitialBuffer);
    // Each record's blob is written and handed over before the next product is read.
    IfcGeometryContext(document).visitObjects([&](IfcObjectRecord &record) {
        const KernelBodyList bodies = std::move(record.bodies);
        const size_t length = bodyListSize(singlePrecision, bodies);
        if (length == 0 || length > static_cast<size_t>(std::numeric_limits<int>::max()))
            return true;
        if (buffer.size() < length)
            buffer.resize(length);
        writeBodyList(singlePrecision, bodies, buffer.data());
        return fn(record.id, handleOf(record.product), kernelObjectTypeCode(record.product),
                  record.storey, buffer.data(), static_cast<int>(length), user) != 0;
    });
}

void enumerateKernelBlobs(IfcDocument &document, ObjectBlobCallback fn, void *user)
{
    QvGeometryContext context;
    std::vector<uint8_t> buffer;
    context.objectCallback = [&](IfcEntity *product, GeomPtr geometry, const QvPlacement *placement,
                                 int32_t storey) {
        std::vector<std::unique_ptr<Geometry>> kernel;
        {
            BodyList bodies;
            worldBodies(*geometry, context.worldMatrix(placement), bodies);
            for (const vmk::CBody *body : bodies) {
                if (std::unique_ptr<Geometry> k = toKernelBody(*body))
                    kernel.push_back(std::move(k));
            }
        }
        const size_t length = bodyListSize(false, kernel);
        if (length == 0 || length >= static_cast<size_t>(std::numeric_limits<int>::max()))
            return;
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
    context.objectCallback = [&](IfcEntity *product, GeomPtr geometry, const QvPlacement *placement,
                                 int32_t storey) {
        BodyList bodies;
        worldBodies(*geometry, context.worldMatrix(placement), bodies);
        if (bodies.empty())
            return;
        std::vector<vmk::CBody *> handed = bodies.release();
        std::vector<void *> array(handed.begin(), handed.end());
        const int keep = fn(product->id(), handleOf(product), objectTypeCode(product), storey,
                            array.data(), static_cast<int>(array.size()), user);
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
    GeometryEnumeration(fn, shared, user).run(document);
}

const std::string &lastSkippedItems()
{
    return t_lastSkippedItems;
}

} // namespace Stepweave
