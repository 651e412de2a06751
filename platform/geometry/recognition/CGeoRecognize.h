#pragma once

#include <values/CMatrix4.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vmk {

class CBody;
struct MotionCheck;
struct PackedPolyhedron;
struct RecognizedShape;

// Finds bodies that are copies of earlier ones up to a rigid motion (rotation and
// translation, no mirroring or scaling), so that a model stores each shape once. Bodies are
// filed by a signature that no rigid motion changes (counts, volume, spread of the vertices);
// a filed body with the same signature is then checked vertex by vertex and face by face
// under the motion that its most distinctive vertices suggest. When in doubt the answer is
// "not seen before": two different bodies are never reported equal.
class CGeoRecognize
{
public:
    CGeoRecognize();
    ~CGeoRecognize();
    CGeoRecognize(const CGeoRecognize &) = delete;
    CGeoRecognize &operator=(const CGeoRecognize &) = delete;

    // Answers the id of an earlier body equal to this one and sets rotation and translation
    // so that a point p of that earlier body lands on this one at p * rotation + translation
    // (rotation[i][j] is row i, column j, as in a row-vector 4x4 matrix). Answers -1 when
    // there is none; the body is then remembered under candidateId (the caller keeps the body).
    std::int64_t GetSameBody(double rotation[3][3], double translation[3], const CBody *body,
                             std::int64_t candidateId);
    // The same, with the motion as one matrix.
    std::int64_t GetSameBody(CMatrix4 &motion, const CBody *body, std::int64_t candidateId);
    // The same for a polyhedron given as flat lists, which spares building a body only to
    // compare it.
    std::int64_t GetSameBody(double rotation[3][3], double translation[3],
                             const PackedPolyhedron &polyhedron, std::int64_t candidateId);
    std::int64_t GetSameBody(CMatrix4 &motion, const PackedPolyhedron &polyhedron,
                             std::int64_t candidateId);

    int BodyCount() const { return static_cast<int>(m_shapes.size()); }
    void Clear();

    // Relative tolerance of the vertex match (of the body's size).
    static constexpr double kRelativeTolerance = 1e-6;

private:
    std::vector<std::unique_ptr<RecognizedShape>> m_shapes;
    std::unordered_multimap<std::uint64_t, std::size_t> m_bySignature;
    std::unique_ptr<MotionCheck> m_check;
};

} // namespace vmk
