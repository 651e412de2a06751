/*
 * Decides whether one polyhedron is a moved copy of another and finds the motion. FromPolyhedron
 * reduces a body to welded vertices, face loops and measures that a rigid motion leaves unchanged.
 * SignatureKey and SameInvariants compare those measures cheaply; FindMotionOnto then lines up two
 * anchor vertices with pairs of the other shape, and verify checks each candidate against all
 * vertices and faces. The shape being matched onto needs its query data, which ReleaseQueryData
 * discards.
 */
#include "RecognizedShape.h"

#include "CPolyhedronBody.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vmk {
namespace {

// Candidate motions tried before giving up on a pair of shapes as "unsure".
constexpr int kMaxTries = 4096;
// Relative width of the signature's size buckets.
constexpr double kReachBucket = 5e-5;

// The result depends on the order of the values, so callers bring lists into a fixed order first.
std::uint64_t mix(std::uint64_t seed, std::uint64_t value)
{
    seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
    return seed * 0xBF58476D1CE4E5B9ull;
}

// Gives a loop one spelling whatever corner it starts from: 5, 2, 2, 7, 5 becomes 2, 7, 5. The
// direction is kept, so a loop run the other way stays different.
std::vector<int> canonicalLoop(std::vector<int> loop)
{
    loop.erase(std::unique(loop.begin(), loop.end()), loop.end());
    while (loop.size() > 1 && loop.front() == loop.back())
        loop.pop_back();
    if (!loop.empty())
        std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
    return loop;
}

std::uint64_t faceHash(std::vector<std::vector<int>> loops)
{
    for (std::vector<int> &loop : loops)
        loop = canonicalLoop(loop);
    // Sorted, so the order in which a face lists its loops does not matter. The sizes are mixed in
    // as well, to tell loops (1, 2), (3) from (1), (2, 3).
    std::sort(loops.begin(), loops.end());
    std::uint64_t hash = loops.size();
    for (const std::vector<int> &loop : loops) {
        hash = mix(hash, loop.size());
        for (int v : loop)
            hash = mix(hash, std::uint64_t(v));
    }
    return hash;
}

// The rotation (row vectors) whose rows are an orthonormal frame built from two directions.
bool frameOf(const CVec3 &first, const CVec3 &second, CMatrix4 &frame)
{
    CVec3 e1 = first;
    if (!e1.Normalize())
        return false;
    // Takes away the part along e1: first (2, 0, 0) and second (3, 4, 0) leave (0, 4, 0), which
    // becomes (0, 1, 0). Parallel directions leave nothing to normalize and give no frame. The
    // third axis is a cross product, so frames are right-handed and no motion built from two of
    // them mirrors.
    CVec3 e2 = second - e1 * second.Dot(e1);
    if (!e2.Normalize())
        return false;
    frame = CMatrix4::FromAxes(e1, e2, e1.Cross(e2), CVec3());
    return true;
}

} // namespace

std::unique_ptr<RecognizedShape> RecognizedShape::FromPolyhedron(const CPolyhedronBody &body,
                                                                 double relativeTolerance)
{
    if (body.VertexCount() == 0 || !body.HasFiniteVertices())
        return nullptr;
    auto shape = std::make_unique<RecognizedShape>();
    const CBox3 box = body.Box();
    const double size = (box.max - box.min).Length();
    // The floor keeps the tolerance positive for a body whose vertices all coincide.
    shape->tolerance = std::max(relativeTolerance * size, 1e-12);

    // Distinct vertices: equal corners given twice count once.
    VertexWelder merge(shape->tolerance * 1e-3);
    merge.Reserve(std::size_t(body.VertexCount()));
    std::vector<int> remap(body.VertexCount());
    for (int i = 0; i < body.VertexCount(); ++i) {
        const CVec3 &p = body.GetVertex(i);
        int found = merge.Find(p, shape->vertices);
        if (found < 0) {
            found = static_cast<int>(shape->vertices.size());
            merge.Insert(p, found);
            shape->vertices.push_back(p);
        }
        remap[i] = found;
    }
    shape->faceCount = static_cast<std::size_t>(body.FaceCount());
    for (int f = 0; f < body.FaceCount(); ++f) {
        const CPolyhedralFace *face = body.GetFace(f);
        std::vector<std::vector<int>> loops;
        // faceData is a flat record: loop count, then for each loop its size and vertices. A lone
        // square is stored as 1, 4, 0, 1, 2, 3, and verify reads it back in that order.
        shape->faceData.push_back(face->LoopCount());
        for (int l = 0; l < face->LoopCount(); ++l) {
            std::vector<int> loop;
            for (int v : face->GetLoop(l)->Vertices())
                loop.push_back(remap[v]);
            shape->edgeCount += loop.size();
            shape->faceData.push_back(static_cast<int>(loop.size()));
            shape->faceData.insert(shape->faceData.end(), loop.begin(), loop.end());
            loops.push_back(std::move(loop));
        }
        shape->faceHashes.push_back(faceHash(std::move(loops)));
    }
    shape->faceData.shrink_to_fit();
    // Sorted so that two shapes can be compared whatever order their faces come in.
    std::sort(shape->faceHashes.begin(), shape->faceHashes.end());

    const std::vector<CVec3> &v = shape->vertices;
    for (const CVec3 &p : v)
        shape->centroid += p;
    shape->centroid = shape->centroid / double(v.size());
    shape->volume = body.Volume();
    shape->byDistance.resize(v.size());
    std::iota(shape->byDistance.begin(), shape->byDistance.end(), 0);
    std::vector<double> distance(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        distance[i] = v[i].DistanceTo(shape->centroid);
        shape->spread += distance[i] * distance[i] / double(v.size());
    }
    std::sort(shape->byDistance.begin(), shape->byDistance.end(),
              [&](int a, int b) { return distance[a] < distance[b]; });
    // distances runs parallel to byDistance: entry k is the distance of vertex byDistance[k],
    // which is what lets atDistance search it by halves.
    for (int i : shape->byDistance)
        shape->distances.push_back(distance[i]);
    shape->reach = shape->distances.back();

    shape->anchor0 = shape->byDistance.back();
    const CVec3 axis = v[shape->anchor0] - shape->centroid;
    // The first anchor is the vertex farthest from the centroid, the second the one farthest from
    // the line through both. off is that distance times the length of the axis: 3 away from an
    // axis 5 long gives 15, hence a limit scaled by reach. If all vertices lie on the line,
    // anchor1 is not set here.
    double best = shape->tolerance * std::max(shape->reach, 1.0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double off = (v[i] - shape->centroid).Cross(axis).Length();
        if (off > best)
            best = off, shape->anchor1 = static_cast<int>(i);
    }
    shape->index = std::make_unique<VertexWelder>(shape->tolerance);
    for (std::size_t i = 0; i < v.size(); ++i)
        shape->index->Insert(v[i], static_cast<int>(i));
    return shape;
}

// Swapping with an empty vector gives the memory back, where clear would keep it. The shape can
// still be moved onto others afterwards, but FindMotionOnto refuses it as the target.
void RecognizedShape::ReleaseQueryData()
{
    std::vector<int>().swap(byDistance);
    std::vector<double>().swap(distances);
    std::vector<std::uint64_t>().swap(faceHashes);
    index.reset();
}

std::uint64_t RecognizedShape::SignatureKey(int reachStep) const
{
    // Buckets are even steps of the logarithm, so their width is relative: reach 1 falls in bucket
    // 0 and 1.0001 in bucket 1. Nearly equal shapes can fall on either side of a border; reachStep
    // -1 or +1 gives the key of the neighbouring bucket. The floor avoids the logarithm of zero.
    const auto bucket =
        static_cast<std::int64_t>(std::floor(std::log(std::max(reach, 1e-300)) / kReachBucket));
    std::uint64_t key = mix(vertices.size(), faceCount);
    key = mix(key, edgeCount);
    return mix(key, std::uint64_t(bucket + reachStep));
}

bool RecognizedShape::SameInvariants(const RecognizedShape &other) const
{
    // Passing is necessary for a match, not proof of one. The margins follow the units: spread is
    // a squared length and volume a cubed one. With tol 0.001 and scale 10, spread may differ by
    // 0.04 and the volume by 0.8 per face.
    const double tol = std::max(tolerance, other.tolerance);
    const double scale = std::max(reach, other.reach);
    return vertices.size() == other.vertices.size() && faceCount == other.faceCount &&
           edgeCount == other.edgeCount && std::abs(reach - other.reach) <= 2 * tol &&
           std::abs(spread - other.spread) <= 4 * tol * scale &&
           std::abs(volume - other.volume) <=
               8 * tol * scale * scale * std::max<double>(double(faceCount), 1.0);
}

std::pair<std::size_t, std::size_t> RecognizedShape::atDistance(double d) const
{
    // Answers a half-open range of positions in byDistance: for distances 1, 2, 2, 3 and d = 2
    // with a small tolerance it is 1 to 3.
    const double tol = 2 * tolerance;
    const auto low = std::lower_bound(distances.begin(), distances.end(), d - tol);
    const auto high = std::upper_bound(distances.begin(), distances.end(), d + tol);
    return {std::size_t(low - distances.begin()), std::size_t(high - distances.begin())};
}

bool RecognizedShape::FindMotionOnto(const RecognizedShape &other, CMatrix4 &motion) const
{
    if (!other.index || anchor1 < 0 || other.anchor1 < 0)
        return false;
    const CVec3 a0 = vertices[anchor0] - centroid, a1 = vertices[anchor1] - centroid;
    CMatrix4 from;
    if (!frameOf(a0, a1, from))
        return false;
    // With row vectors the leftmost step acts first: move the centroid to the origin, then read
    // off coordinates in the frame. The transpose serves as the inverse because the axes are
    // orthonormal.
    const CMatrix4 toLocal = CMatrix4::Translation(-centroid) * from.Transposed();
    const double d01 = (a1 - a0).Length();
    const double tol = 2 * std::max(tolerance, other.tolerance);
    const auto [first0, last0] = other.atDistance(a0.Length());
    const auto [first1, last1] = other.atDistance(a1.Length());
    int tries = 0;
    for (std::size_t i = first0; i < last0; ++i) {
        const CVec3 b0 = other.vertices[other.byDistance[i]] - other.centroid;
        for (std::size_t j = first1; j < last1; ++j) {
            const CVec3 b1 = other.vertices[other.byDistance[j]] - other.centroid;
            CMatrix4 to;
            // A rigid motion keeps the distance between the anchors, so this cheap test discards
            // most pairs on symmetric shapes before a frame is built. Only pairs that pass count
            // towards kMaxTries.
            if (std::abs((b1 - b0).Length() - d01) > tol || !frameOf(b0, b1, to))
                continue;
            if (++tries > kMaxTries)
                return false;
            const CMatrix4 candidate = toLocal * to * CMatrix4::Translation(other.centroid);
            if (verify(other, candidate)) {
                motion = candidate;
                return true;
            }
        }
    }
    // motion is left untouched on failure, and false after too many tries means undecided rather
    // than different.
    return false;
}

bool RecognizedShape::verify(const RecognizedShape &other, const CMatrix4 &motion) const
{
    std::vector<int> map(vertices.size(), -1);
    std::vector<bool> taken(other.vertices.size(), false);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const int j = other.index->Find(motion.TransformPoint(vertices[i]), other.vertices);
        // Two vertices may not land on the same target. With equal vertex counts, which
        // SameInvariants checks, the map is then one to one in both directions.
        if (j < 0 || taken[j])
            return false;
        taken[j] = true;
        map[i] = j;
    }
    std::vector<std::uint64_t> hashes;
    hashes.reserve(faceCount);
    for (std::size_t at = 0; at < faceData.size();) {
        std::vector<std::vector<int>> mapped(faceData[at++]);
        for (std::vector<int> &loop : mapped) {
            const int size = faceData[at++];
            for (int k = 0; k < size; ++k)
                loop.push_back(map[faceData[at++]]);
        }
        // Faces are rewritten in the other shape's vertex numbers, so equal faces give equal
        // hashes although the two bodies number their vertices differently.
        hashes.push_back(faceHash(std::move(mapped)));
    }
    std::sort(hashes.begin(), hashes.end());
    return hashes == other.faceHashes;
}

} // namespace vmk
