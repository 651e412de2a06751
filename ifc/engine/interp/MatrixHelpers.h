// 4x4 matrices of doubles in row-major order, applied to column vectors (translation in
// column 3), shared by placements, transformation operators and mapped items.
#pragma once

#include <array>

namespace Stepweave {

using Matrix4 = std::array<double, 16>;
using Vector3 = std::array<double, 3>;

struct QvPlacement;

Matrix4 identityMatrix();
// out = a x b; out must not alias a or b.
Matrix4 &multiplyMatrix(const Matrix4 &a, Matrix4 &out, const Matrix4 &b);
// The matrix of the placement with every placement it is relative to.
Matrix4 &placementMatrix(const QvPlacement &placement, Matrix4 &out);
// a = a x b, leaving a bitwise as it is when b is the identity.
void multiplyInPlace(Matrix4 &a, const Matrix4 &b);
// Every element within 1e-12 of the identity's.
bool isIdentity(const Matrix4 &m);
// The matrix written column by column, as the Geometry library takes it.
void transposeMatrix(double out[16], const Matrix4 &m);
// Makes v a unit vector and returns its former length; a vector shorter than 2^-52 becomes zero.
double normalizeVector(Vector3 &v);
Vector3 transformPoint(const Matrix4 &m, const Vector3 &p);

} // namespace Stepweave
