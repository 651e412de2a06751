/*
 * Turns one serialized shape into a flat polyhedron or a body. A leading kind number picks one of
 * the decoders in the unnamed namespace, which pull their fields through BlobFields in stored
 * order and hand swept shapes to GBodyBuilder. They share one reader whose position is the only
 * cursor, so a field read out of turn shifts everything after it. decodeBlobBody runs
 * decodeBlobShape first and then builds a body for a polyhedron. Temporary polygons and paths sit
 * in Released guards, so an exception thrown midway still frees them.
 */
#include "ikat/BlobDecoder.h"

#include <bodies/CExtrudedBody.h>
#include <bodies/CPolyhedronBody.h>
#include <bodies/GBodyBuilder.h>
#include <bodies/VertexWelder.h>
#include <curves/CArc3d.h>
#include <curves/CLine3d.h>
#include <curves/CPolygon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ikat {
namespace {

constexpr double kTiny = 2.220446049250313e-16; // 2^-52

using namespace vmk::blob;

// Negative when a reader has moved past its end; count() then refuses any count above 0.
int64_t remaining(const IDataReader &reader)
{
    return reader.size() - reader.position();
}

// Reads the blob's fields; a field beyond the end reads as 0, counts are bounded by what
// remains so that no count can make the decoder allocate or loop past the data.
class BlobFields
{
public:
    explicit BlobFields(IDataReader &reader)
        : m_reader(reader)
    {}

    int32_t int32() { return value<int32_t>(); }
    double real() { return value<double>(); }
    vmk::CVec3 point()
    {
        // Named locals fix the reading order; as arguments of one call the three reads could run
        // in any order.
        const double x = real(), y = real(), z = real();
        return {x, y, z};
    }
    // Stored z first.
    vmk::CVec3 reversedPoint()
    {
        const double z = real(), y = real(), x = real();
        return {x, y, z};
    }
    // The count must come from count(), which rules out a negative value that the cast below would
    // turn into a huge reservation.
    std::vector<vmk::CVec2> points2d(int32_t count)
    {
        std::vector<vmk::CVec2> points;
        points.reserve(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            const double x = real(), y = real();
            points.emplace_back(x, y);
        }
        return points;
    }
    // count values read in one go; the count must have come from count(), so that they all lie
    // within the blob.
    template<class T>
    std::vector<T> values(std::size_t count)
    {
        std::vector<T> out(count);
        m_reader.read(out.data(), static_cast<uint32_t>(count * sizeof(T)));
        return out;
    }
    // A count of items of itemSize bytes each that must fit in the rest of the blob.
    int32_t count(int64_t itemSize, const char *what)
    {
        const int32_t n = int32();
        // The division gives the largest count that fits: with 100 bytes left and items of 24
        // bytes, 4 passes and 5 throws.
        if (n < 0 || n > remaining(m_reader) / itemSize)
            throw BlobError(std::string("geometry blob: ") + what + " count beyond the data");
        return n;
    }

private:
    template<class T>
    T value()
    {
        T v{};
        // A short read may have filled part of v, so the whole value is reset to 0 rather than
        // left half read.
        if (m_reader.read(&v, sizeof v) != static_cast<int>(sizeof v))
            v = T{};
        return v;
    }
    IDataReader &m_reader;
};

// Releases a geometry object when it goes out of scope.
template<class T>
struct Released
{
    // Set to null to hand the object on; the destructor then frees nothing.
    T *object;
    ~Released()
    {
        if (object)
            object->Free();
    }
};

// Vertices closer than this are one vertex, as in a body built with its vertex tree.
constexpr double kWeldTolerance = 1e-6;

vmk::PackedPolyhedron decodePolyhedron(BlobFields &in)
{
    // Four lists follow one another, each behind its own count: coordinates, vertex indexes, loop
    // sizes, and loops per face.
    const auto vertexCount = static_cast<std::size_t>(in.count(kPointBytes, "vertex"));
    const std::vector<double> coordinates = in.values<double>(3 * vertexCount);
    std::vector<vmk::CVec3> points;
    points.reserve(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i)
        points.emplace_back(coordinates[3 * i], coordinates[3 * i + 1], coordinates[3 * i + 2]);
    const auto indexes =
        in.values<uint16_t>(static_cast<std::size_t>(in.count(kIndexBytes, "index")));
    const auto loopSizes =
        in.values<uint16_t>(static_cast<std::size_t>(in.count(kIndexBytes, "loop size")));
    const auto faceLoops =
        in.values<uint16_t>(static_cast<std::size_t>(in.count(kIndexBytes, "face")));

    // Vertex references walk the index list, or the vertices themselves without one.
    const std::size_t references = indexes.empty() ? points.size() : indexes.size();
    vmk::PackedPolyhedron polyhedron;
    polyhedron.vertices.reserve(points.size());
    polyhedron.faceData.reserve(faceLoops.size() + loopSizes.size() + references);
    vmk::VertexWelder welder(kWeldTolerance);
    welder.Reserve(points.size());
    std::vector<int> vertices;
    vertices.reserve(points.size());
    for (const vmk::CVec3 &point : points) {
        const int fresh = static_cast<int>(polyhedron.vertices.size());
        // A negative result means no vertex lies within the tolerance, and the point is filed
        // under the index fresh; it must therefore be appended at once to keep tree and list in
        // step. For points A, B, A the map vertices becomes 0, 1, 0.
        const int found = welder.FindOrInsert(point, fresh, polyhedron.vertices);
        if (found < 0)
            polyhedron.vertices.push_back(point);
        vertices.push_back(found < 0 ? fresh : found);
    }
    // Maps a reference to its welded vertex. The range check covers both cases, with and without
    // an index list.
    auto pick = [&](std::size_t r) {
        const std::size_t vertex = indexes.empty() ? r : indexes[r];
        if (vertex >= vertices.size())
            throw BlobError("geometry blob: vertex index beyond the vertices");
        return vertices[vertex];
    };

    // r counts the vertex references used and l the loop sizes used. Neither passes the end of its
    // list, so the unsigned subtractions in the checks below cannot wrap.
    std::size_t r = 0;
    std::size_t l = 0;
    for (uint16_t loopCount : faceLoops) {
        if (loopCount > loopSizes.size() - l)
            throw BlobError("geometry blob: face loops beyond the loop sizes");
        polyhedron.AddFace(loopCount);
        for (std::size_t m = 0; m < loopCount; ++m) {
            const std::size_t s = loopSizes[l + m];
            // An empty loop is refused because it has no last reference for the first corner to
            // take.
            if (s == 0 || s > references - r)
                throw BlobError("geometry blob: loop beyond the vertex references");
            // The loop's first edge closes it: from its last reference back to its first.
            int *corners = polyhedron.AddLoop(static_cast<int>(s));
            // The corners are the references rotated by one: a loop of 4 starting at r = 0 is
            // stored as references 3, 0, 1, 2.
            corners[0] = pick(r + s - 1);
            for (std::size_t j = 1; j < s; ++j)
                corners[j] = pick(r + j - 1);
            r += s;
        }
        l += loopCount;
    }
    return polyhedron;
}

// The body of a decoded polyhedron. It keeps a vertex tree, as a body built vertex by vertex
// does; the vertices, already welded, stay apart.
vmk::CBody *bodyOf(const vmk::PackedPolyhedron &polyhedron)
{
    vmk::CPolyhedronBody *body = polyhedron.CreateBody();
    body->BuildVertexKDTree(kWeldTolerance);
    return body;
}

vmk::CBody *extrude(const vmk::CCoordSystem &frame, const std::vector<vmk::CVec2> &profile,
                    const vmk::CVec3 &direction, double depth)
{
    // The polygon is needed only while the body is built; the guard frees it on return and on a
    // throw.
    auto *polygon = new vmk::CPolygon(profile);
    Released<vmk::CPolygon> guard{polygon};
    return vmk::GBodyBuilder(true).ExtrudeBody(frame, polygon, direction, depth);
}

vmk::CBody *decodeFaceExtrusion(BlobFields &in)
{
    const int32_t n = in.count(kPointBytes, "point");
    std::vector<vmk::CVec3> points;
    // At least three points are read even for a smaller count, since p0, p1 and p2 below must
    // exist to span the plane.
    for (int32_t i = 0; i < std::max(n, 3); ++i)
        points.push_back(in.point());
    const vmk::CVec3 direction = in.point();
    const vmk::CVec3 &p0 = points[0], &p1 = points[1], &p2 = points[2];
    // The frame sits at p1 with its normal taken from the corner there. If the three points are
    // collinear the cross product is zero and frameFromNormal falls back to +Z.
    const vmk::CCoordSystem frame = frameFromNormal(p1, (p0 - p1).Cross(p2 - p1));
    auto flat = [&](const vmk::CVec3 &p) {
        return vmk::CVec2(frame.XAxis().Dot(p - p1), frame.YAxis().Dot(p - p1));
    };
    std::vector<vmk::CVec2> profile;
    for (const vmk::CVec3 &p : points)
        profile.push_back(flat(p));
    // Closes the outline on its first point, then reverses it. With a convex corner at p1 the
    // points run clockwise about the normal, so the reversed profile runs counterclockwise: (1,0),
    // (0,0), (0,1) becomes (1,0), (0,1), (0,0), (1,0).
    profile.push_back(flat(p0));
    std::reverse(profile.begin(), profile.end());
    return extrude(frame, profile, direction, direction.Length());
}

vmk::CBody *decodeProfileExtrusion(BlobFields &in)
{
    const std::vector<vmk::CVec2> profile = in.points2d(in.count(kPoint2dBytes, "point"));
    // Both ends' x and y come before either z, so the two points cannot be read with point().
    const double startX = in.real(), startY = in.real(), endX = in.real(), endY = in.real();
    const double startZ = in.real(), endZ = in.real();
    const double startOffset = in.real(), endOffset = in.real();
    const vmk::CVec3 a(startX, startY, startZ);
    vmk::CVec3 axis = vmk::CVec3(endX, endY, endZ) - a;
    const double length = normalizeVector(axis);
    vmk::CCoordSystem frame = frameFromNormal(a, axis);
    // The offsets trim the axis at both ends: from z = 0 to z = 10 with offsets 1 and 2, the
    // extrusion starts at z = 1 and is 7 deep.
    frame.SetOrigin(a + axis * startOffset);
    return extrude(frame, profile, axis, length - endOffset - startOffset);
}

vmk::CBody *decodeSweep(BlobFields &in)
{
    const vmk::CVec3 origin = in.reversedPoint();
    const vmk::CVec3 xDirection = in.reversedPoint();
    const vmk::CVec3 inPlane = in.reversedPoint();
    vmk::CCoordSystem frame;
    frameFromAxes(frame, origin, xDirection, inPlane);
    auto *polygon = new vmk::CPolygon(in.points2d(in.count(kPoint2dBytes, "point")));
    // Guarded before the path is read, because an unknown path kind throws below.
    Released<vmk::CPolygon> polygonGuard{polygon};
    const int32_t pathKind = in.int32();
    vmk::CCurve3d *path = nullptr;
    if (pathKind == 1) {
        const vmk::CVec3 a = in.reversedPoint(), b = in.reversedPoint(), c = in.reversedPoint();
        path = new vmk::CArc3d(a, b, c, in.int32());
    } else if (pathKind == 0) {
        // Read into a local first so that the start is taken from the blob before the end point.
        const vmk::CVec3 start = in.reversedPoint();
        path = new vmk::CLine3d(start, in.reversedPoint());
    } else {
        throw BlobError("未知扫掠类型");
    }
    Released<vmk::CCurve3d> pathGuard{path};
    return vmk::GBodyBuilder(true).SweepBody(frame, polygon, path);
}

vmk::CBody *decodeNativeStream(BlobFields &in, IDataReader &reader)
{
    const int32_t size = in.count(1, "byte");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    // Reads through the same reader as in, which buffers nothing, so the position stays right for
    // both.
    reader.read(bytes.data(), static_cast<uint32_t>(size));
    vmk::CGeometry *geometry = vmk::CGeometry::CreateGeometry(bytes.data(), bytes.size());
    auto *body = dynamic_cast<vmk::CBody *>(geometry);
    if (!body) {
        // Geometry of another kind was still created here and must be freed before the throw.
        if (geometry)
            geometry->Free();
        throw BlobError("geometry blob: the native stream is not a body");
    }
    return body;
}

} // namespace

double normalizeVector(vmk::CVec3 &vector)
{
    const double length = vector.Length();
    // The result is exactly 0 in this case, so callers can compare it with 0 to detect a vector
    // without direction.
    if (length < kTiny) {
        vector = vmk::CVec3(0, 0, 0);
        return 0;
    }
    vector = vector / length;
    return length;
}

vmk::CCoordSystem frameFromNormal(const vmk::CVec3 &origin, const vmk::CVec3 &normal)
{
    vmk::CVec3 z = normal;
    if (normalizeVector(z) == 0)
        z = vmk::CVec3(0, 0, 1);
    // Y is horizontal and X completes a right-handed frame: normal (1,0,0) gives Y (0,-1,0) and X
    // (0,0,1). A vertical normal has no such cross product, so Y is set by its sign, which keeps X
    // at (1,0,0) both ways up.
    vmk::CVec3 y = z.Cross(vmk::CVec3(0, 0, 1));
    if (normalizeVector(y) == 0)
        y = z.z > 0 ? vmk::CVec3(0, 1, 0) : vmk::CVec3(0, -1, 0);
    vmk::CVec3 x = y.Cross(z);
    normalizeVector(x);
    return vmk::CCoordSystem(origin, x, y, z);
}

bool frameFromAxes(vmk::CCoordSystem &frame, const vmk::CVec3 &origin,
                   const vmk::CVec3 &xDirection, const vmk::CVec3 &inPlane)
{
    vmk::CVec3 x = xDirection;
    const bool hasX = normalizeVector(x) != 0;
    // inPlane need not be perpendicular to X; only its side of X matters. X (2,0,0) with inPlane
    // (1,3,0) gives Z (0,0,1) and Y (0,1,0).
    vmk::CVec3 z = x.Cross(inPlane);
    const bool hasZ = hasX && normalizeVector(z) != 0;
    frame = vmk::CCoordSystem(origin, x, z.Cross(x), z);
    return hasZ;
}

DecodedShape decodeBlobShape(IDataReader &reader)
{
    const int64_t start = reader.position();
    BlobFields in(reader);
    // A reader with nothing left yields a polyhedron whose counts all read as 0, thus one without
    // vertices or faces, and consumed is 0.
    const int32_t kind = remaining(reader) > 0 ? in.int32() : kPolyhedron;
    DecodedShape shape;
    switch (kind) {
    case kPolyhedron:
        shape.polyhedron = decodePolyhedron(in);
        shape.isPolyhedron = true;
        break;
    case kFaceExtrusion:
        shape.body = decodeFaceExtrusion(in);
        break;
    case kProfileExtrusion:
        shape.body = decodeProfileExtrusion(in);
        break;
    case kSweep:
        shape.body = decodeSweep(in);
        break;
    case kNativeStream:
        shape.body = decodeNativeStream(in, reader);
        break;
    default:
        throw BlobError("未知几何类型");
    }
    // Holds the body while the size check can still throw; clearing the guard afterwards passes
    // ownership to the caller.
    Released<vmk::CBody> guard{shape.body};
    const int64_t consumed = reader.position() - start;
    if (consumed > std::numeric_limits<int32_t>::max())
        throw BlobError("单个数据块大于2G");
    guard.object = nullptr;
    shape.consumed = static_cast<int32_t>(consumed);
    return shape;
}

DecodedBody decodeBlobBody(IDataReader &reader)
{
    DecodedShape shape = decodeBlobShape(reader);
    // Other kinds already carry their body, possibly null, and pass through unchanged.
    if (shape.isPolyhedron)
        shape.body = bodyOf(shape.polyhedron);
    return {shape.body, shape.consumed};
}

} // namespace ikat
