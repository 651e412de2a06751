/*
 * Builds, multiplies and applies the matrices that place geometry. In a product a x b a point
 * meets b first, so a chain of placements is composed by putting each parent on the left. One
 * routine does all the multiplying; it writes its output while still reading its inputs, so the
 * functions that update a matrix go through a local product.
 */
#include "MatrixHelpers.h"

#include "QvPlacement.h"

#include <cfloat>
#include <cmath>

namespace Stepweave {

Matrix4 identityMatrix()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix4 &multiplyMatrix(const Matrix4 &a, Matrix4 &out, const Matrix4 &b)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * r + k] * b[4 * k + c];
            out[4 * r + c] = sum;
        }
    }
    return out;
}

Matrix4 &placementMatrix(const QvPlacement &placement, Matrix4 &out)
{
    out = placement.ownMatrix();
    // The readers refuse cycles; the bound only guards records built by other code.
    int depth = 0;
    // Offsets add up along the chain: an unrotated child at x = 2 under an unrotated parent at x =
    // 10 gives x = 12.
    for (const QvPlacement *p = placement.parent; p && depth < QvPlacement::kMaxDepth;
         p = p->parent, ++depth) {
        Matrix4 product;
        multiplyMatrix(p->ownMatrix(), product, out);
        out = product;
    }
    return out;
}

bool isIdentity(const Matrix4 &m)
{
    const Matrix4 id = identityMatrix();
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(m[i] - id[i]) > 1e-12)
            return false;
    }
    return true;
}

void multiplyInPlace(Matrix4 &a, const Matrix4 &b)
{
    if (isIdentity(b))
        return;
    // Copying b spares its elements the rounding of a product.
    if (isIdentity(a)) {
        a = b;
        return;
    }
    Matrix4 product;
    multiplyMatrix(a, product, b);
    a = product;
}

void transposeMatrix(double out[16], const Matrix4 &m)
{
    // The translation moves from elements 3, 7 and 11 to 12, 13 and 14.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            out[4 * c + r] = m[4 * r + c];
    }
}

double normalizeVector(Vector3 &v)
{
    const double d = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Tested before the division, which would blow up for a length near zero. (3, 4, 0) passes,
    // returns 5 and becomes (0.6, 0.8, 0).
    if (std::fabs(d) < DBL_EPSILON) {
        v = {0.0, 0.0, 0.0};
        return 0.0;
    }
    const double inverse = 1.0 / d;
    for (double &c : v)
        c *= inverse;
    return d;
}

Vector3 transformPoint(const Matrix4 &m, const Vector3 &p)
{
    Vector3 out;
    // The bottom row is ignored and nothing is divided by w, so m must be affine.
    for (int r = 0; r < 3; ++r)
        out[r] = m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3];
    return out;
}

} // namespace Stepweave
