// The matrix helpers shared by placements, operators and mapped items.
#include "interp/MatrixHelpers.h"
#include "interp/QvPlacement.h"

#include <gtest/gtest.h>

using namespace Stepweave;

namespace {

void expectNear(const Vector3 &actual, const Vector3 &expected)
{
    // The tolerance of 1e-12 lets rotated and scaled coordinates carry rounding error, where an
    // exact comparison would be too strict.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << "component " << i;
}

} // namespace

TEST(MatrixHelpersTest, PlacementMatrixWithParents)
{
    QvPlacement own;
    own.origin = {1, 2, 3};
    Matrix4 m;
    placementMatrix(own, m);
    Matrix4 expected = identityMatrix();
    expected[3] = 1;
    expected[7] = 2;
    expected[11] = 3;
    EXPECT_EQ(m, expected);

    QvPlacement parent;
    parent.origin = {10, 0, 0};
    parent.xAxis = {0, 1, 0};
    parent.yAxis = {-1, 0, 0};
    QvPlacement child;
    child.parent = &parent;
    child.origin = {1, 0, 0};
    // The child's offset of 1 along x runs along the parent's x axis, which is +Y, giving (0, 1,
    // 0); the parent's origin then adds 10 in x. Composed the other way round, the result would be
    // (11, 0, 0).
    placementMatrix(child, m);
    expectNear(transformPoint(m, {0, 0, 0}), {10, 1, 0});
}

TEST(MatrixHelpersTest, IdentityToleranceAndInPlaceShortCuts)
{
    Matrix4 m = identityMatrix();
    // The bound is inclusive: a deviation of exactly 1e-12 still counts as identity.
    m[1] = 1e-12;
    EXPECT_TRUE(isIdentity(m));
    m[1] = 1.1e-12;
    EXPECT_FALSE(isIdentity(m));

    // A product that took the last row for 0, 0, 0, 1 would lose the 0.5.
    Matrix4 notAffine = identityMatrix();
    notAffine[12] = 0.5;
    notAffine[1] = 3.0;
    const Matrix4 before = notAffine;
    multiplyInPlace(notAffine, identityMatrix());
    EXPECT_EQ(notAffine, before);

    Matrix4 a = identityMatrix();
    multiplyInPlace(a, before);
    EXPECT_EQ(a, before);

    Matrix4 translate = identityMatrix();
    translate[3] = 5;
    Matrix4 scale = identityMatrix();
    scale[0] = 2;
    // The right operand applies first: x = 1 is scaled to 2, then moved by 5 to 7. The opposite
    // order would give 12.
    multiplyInPlace(translate, scale);
    expectNear(transformPoint(translate, {1, 0, 0}), {7, 0, 0});
}

TEST(MatrixHelpersTest, TransposeAndNormalize)
{
    Matrix4 m{};
    for (int i = 0; i < 16; ++i)
        m[i] = i;
    double out[16];
    transposeMatrix(out, m);
    EXPECT_EQ(out[1], 4);
    EXPECT_EQ(out[12], 3);

    Vector3 tiny{0, 0, 1e-17};
    // A vector this short has no usable direction, so it becomes zero instead of being scaled up.
    EXPECT_EQ(normalizeVector(tiny), 0.0);
    EXPECT_EQ(tiny, (Vector3{0, 0, 0}));
    Vector3 v{3, 0, 4};
    EXPECT_DOUBLE_EQ(normalizeVector(v), 5.0);
    expectNear(v, {0.6, 0, 0.8});
}
