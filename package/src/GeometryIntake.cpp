/*
 * Turns a geometry blob into instances on an EDO, sharing stored bytes between equal bodies. The
 * blob is first decoded as a whole, each comparable body being moved to its placement and matched
 * against earlier ones; then each result either refers to a stored body or stores its own bytes.
 * Matrices hold the translation in elements 12 to 14, so in a product the left factor acts first.
 */
#include "GeometryIntake.h"

#include "Model.h"
#include "ObjectId.h"

#include <bodies/CBody.h>
#include <ikat/BlobDecoder.h>
#include <recognition/CGeoRecognize.h>

#include <cmath>
#include <cstring>

namespace ikat {
namespace {

const Matrix4 kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Matrix4 motionMatrix(const double rotation[3][3], const double translation[3])
{
    Matrix4 m = kIdentity;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            m[static_cast<std::size_t>(i * 4 + j)] = rotation[i][j];
        m[static_cast<std::size_t>(12 + i)] = translation[i];
    }
    return m;
}

} // namespace

bool isIdentityMatrix(const Matrix4 &matrix)
{
    // Written so that a NaN element, which compares false with everything, is no identity.
    for (std::size_t i = 0; i < 16; ++i)
        if (!(std::abs(matrix[i] - kIdentity[i]) <= 1e-12))
            return false;
    return true;
}

void multiplyPlacement(Matrix4 &left, const Matrix4 &right)
{
    if (isIdentityMatrix(right))
        return;
    if (isIdentityMatrix(left)) {
        left = right;
        return;
    }
    // Summed in a separate matrix because the old values of left are still read while the products
    // form.
    Matrix4 product{};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            for (std::size_t k = 0; k < 4; ++k)
                product[i * 4 + j] += left[i * 4 + k] * right[k * 4 + j];
    left = product;
}

std::vector<BodyAnalysis> analyseSameBodies(Model &model, const uint8_t *blob, int32_t length,
                                            const Matrix4 &matrix)
{
    std::vector<BodyAnalysis> analysis;
    MemoryDataReader reader(blob, length);
    const vmk::CMatrix4 placement(matrix.data());
    int64_t consumed = 0;
    while (consumed < length) {
        DecodedShape decoded = decodeBlobShape(reader);
        // An id is taken for each body, even one that turns out equal to an earlier one, because
        // the recognizer is given it with the shape.
        const auto candidate = static_cast<uint64_t>(model.nextBodyId++);
        BodyAnalysis entry{static_cast<int32_t>(consumed), decoded.consumed, candidate, matrix};
        double rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        double translation[3] = {0, 0, 0};
        int64_t same = -1;
        const auto id = static_cast<int64_t>(candidate);
        // A degenerate shape has no body to compare: its bytes are kept as a body of their own.
        if (decoded.isPolyhedron) {
            // Compared where it is placed, so the rotation and translation found lead from the
            // earlier body's placed position to this one's.
            decoded.polyhedron.Transform(placement);
            same = model.recognizer->GetSameBody(rotation, translation, decoded.polyhedron, id);
        } else if (decoded.body) {
            decoded.body->Transform(placement);
            same = model.recognizer->GetSameBody(rotation, translation, decoded.body, id);
            decoded.body->Free();
        }
        if (same != -1) {
            entry.bodyId = static_cast<uint64_t>(same);
            entry.matrix = motionMatrix(rotation, translation);
        }
        // With no bytes consumed the loop would never advance.
        if (decoded.consumed == 0)
            throw BlobError("geometry blob: a body of no bytes");
        analysis.push_back(entry);
        consumed += decoded.consumed;
    }
    if (consumed > length)
        throw BlobError("AnalyseSameBody读取越界");
    return analysis;
}

bool addBlobGeometry(EDO &edo, const uint8_t *blob, int32_t length, const Matrix4 &matrix)
{
    Model &model = *edo.model;
    int32_t kind = -1;
    if (length >= 4)
        std::memcpy(&kind, blob, sizeof kind);
    // A blob of unknown kind is not analysed: it is kept whole as one body under a fresh object
    // id, and its instance carries the placement.
    if (!vmk::blob::isKnownKind(kind)) {
        const auto offset = static_cast<uint64_t>(model.geometryDataSize);
        if (!model.storeBody(newObjectId(), kIdentity, blob, length))
            return false;
        edo.instances.push_back(BodyInstance{offset, length, matrix});
        return true;
    }
    // The analysis ends before the first store, so a malformed blob throws with none of its bodies
    // stored and no instance added.
    for (const BodyAnalysis &q : analyseSameBodies(model, blob, length, matrix)) {
        const auto stored = model.storedBodies.find(q.bodyId);
        if (stored != model.storedBodies.end()) {
            // The stored placement acts first, then the motion: with a body stored at x = 10 and a
            // motion of 5 along x, the new instance lies at 10 + 5 = 15.
            Matrix4 placed = stored->second.matrix;
            multiplyPlacement(placed, q.matrix);
            edo.instances.push_back(
                BodyInstance{stored->second.offset, stored->second.length, placed});
            continue;
        }
        // Taken before the store, as the data size at that moment is where the new bytes begin.
        const auto offset = static_cast<uint64_t>(model.geometryDataSize);
        if (!model.storeBody(q.bodyId, q.matrix, blob + q.offset, q.length))
            return false;
        edo.instances.push_back(BodyInstance{offset, q.length, q.matrix});
    }
    return true;
}

} // namespace ikat
