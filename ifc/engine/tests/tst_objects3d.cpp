// The interpreter's 3D objects read through their interfaces alone, and who destroys what.
#include "interp/Objects3d.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Stepweave;

namespace {

// Stands for any object of a tree and tells when it goes.
class Watched final : public IGeomObject3d
{
public:
    // The flag is held by reference, so it has to be declared before whatever owns this object and
    // outlive it.
    explicit Watched(bool &gone)
        : m_gone(gone)
    {}
    ~Watched() override { m_gone = true; }
    int type() const override { return kPolyBrep3d; }
    void addBounds(const Matrix4 &, Box3 &) const override {}

private:
    bool &m_gone;
};

// The kind codes of a tree, depth first, reached through the interfaces as a reader that knows
// no class walks it.
void collectKinds(const IGeomObject3d &object, std::vector<int> &kinds)
{
    // The kind is recorded before descending, which puts a parent ahead of its children in the
    // list.
    kinds.push_back(object.type());
    switch (object.type()) {
    case kCsg3d: {
        // The static casts are unchecked: the code returned by type() alone vouches for the
        // interface, so an object reporting the wrong kind would be read through the wrong one.
        const auto &csg = static_cast<const ICsg3d &>(object);
        collectKinds(csg.firstOperand(), kinds);
        collectKinds(csg.secondOperand(), kinds);
        break;
    }
    case kCompositeGeomObject3d: {
        const auto &group = static_cast<const ICompositeGeomObject3d &>(object);
        for (int i = 0; i < group.childCount(); ++i)
            collectKinds(group.child(i), kinds);
        break;
    }
    case kTransformedGeomObject3d:
        collectKinds(static_cast<const ITransformedGeomObject3d &>(object).child(), kinds);
        break;
    // Other kinds, breps and extrusions among them, are leaves here and add just their own code.
    default:
        break;
    }
}

std::unique_ptr<QvProfile2d> square()
{
    std::vector<std::unique_ptr<IBoundedCurve2d>> curves;
    // The first point is repeated at the end to close the outline, so the four sides form a single
    // curve whose end point equals its start.
    curves.push_back(makePolyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));
    return std::make_unique<QvProfile2d>(std::move(curves));
}

} // namespace

TEST(Objects3dTest, EveryKindAnswersThroughItsInterface)
{
    // Two triangles sharing an edge: (p0, p1, p2) and (p1, p0, p3).
    const Vector3 p0{0, 0, 0}, p1{1, 0, 0}, p2{0, 1, 0}, p3{0, -1, 0};
    // Six corners are passed but only four positions differ, so equal points have to be merged in
    // order of first appearance: p0 to p2 become 0 to 2, the second triangle reuses 1 and 0, and
    // p3 becomes 3. The two count lists give the corners of each loop and the loops of each face.
    auto brep = std::make_unique<QvPolyBrep3d>(std::vector<Vector3>{p0, p1, p2, p1, p0, p3},
                                               std::vector<int>{3, 3}, std::vector<int>{1, 1});
    const IPolyBrep3d &faces = *brep;
    EXPECT_EQ(faces.vertexCount(), 4);
    EXPECT_EQ(faces.vertex(3), p3);
    std::vector<int> corners;
    for (int i = 0; i < faces.cornerCount(); ++i)
        corners.push_back(faces.cornerVertex(i));
    EXPECT_EQ(corners, (std::vector<int>{0, 1, 2, 1, 0, 3}));
    EXPECT_EQ(faces.loopCount(), 2);
    EXPECT_EQ(faces.loopSize(1), 3);
    EXPECT_EQ(faces.faceCount(), 2);
    EXPECT_EQ(faces.faceLoopCount(1), 1);

    // The profile is placed at z = 5 and swept by 3000; both values have to come back unchanged,
    // without the placement being folded into the vector.
    auto extrusion = std::make_unique<QvExtrusion3d>(
        std::make_unique<QvProfile3d>(QvPlacement::atPoint({0, 0, 5}), square()),
        Vector3{0, 0, 3000});
    const IExtrusion3d &extruded = *extrusion;
    EXPECT_EQ(extruded.extrusionVector(), (Vector3{0, 0, 3000}));
    EXPECT_EQ(extruded.profile().placement().origin, (Vector3{0, 0, 5}));
    const IProfile2d &outline = extruded.profile().profile();
    ASSERT_EQ(outline.curveCount(), 1);
    EXPECT_EQ(outline.curve(0).endPoint(), (Point2{0, 0}));

    const QvRevolution3d revolution(QvPlacement::atPoint({7, 0, 0}), square(), {0, 1}, 0.0, 1.5);
    const IRevolution3d &turned = revolution;
    EXPECT_EQ(turned.placement().origin, (Vector3{7, 0, 0}));
    EXPECT_EQ(turned.profile().curveCount(), 1);
    EXPECT_EQ(turned.axisDirection(), (Point2{0, 1}));
    EXPECT_EQ(turned.startAngle(), 0.0);
    EXPECT_EQ(turned.endAngle(), 1.5);

    Matrix4 shift = identityMatrix();
    // Element 3 is the x translation, and the same element is read back through the transform's
    // interface further down.
    shift[3] = 2000;
    std::vector<std::unique_ptr<IGeomObject3d>> parts;
    // Ownership moves step by step from here: brep and extrusion go into the parts, the parts into
    // the group, and the group into the CSG object. The local pointers are empty afterwards.
    parts.push_back(std::move(brep));
    parts.push_back(std::make_unique<QvTransformedGeomObject3d>(shift, std::move(extrusion)));
    auto group = std::make_unique<QvCompositeGeomObject3d>(std::move(parts));
    const QvCsg3d cut(std::move(group),
                      std::make_unique<QvPolyBrep3d>(std::vector<Vector3>{p0, p1, p2},
                                                     std::vector<int>{3}, std::vector<int>{1}),
                      kDifference);
    const ICsg3d &difference = cut;
    EXPECT_EQ(difference.operation(), kDifference);
    const auto &whole = static_cast<const ICompositeGeomObject3d &>(difference.firstOperand());
    ASSERT_EQ(whole.childCount(), 2);
    EXPECT_EQ(static_cast<const ITransformedGeomObject3d &>(whole.child(1)).matrix()[3], 2000.0);
    std::vector<int> kinds;
    collectKinds(cut, kinds);
    // The first operand is walked to its end before the second: group, brep, transform and the
    // extrusion under it, and only then the brep that is subtracted.
    EXPECT_EQ(kinds, (std::vector<int>{kCsg3d, kCompositeGeomObject3d, kPolyBrep3d,
                                       kTransformedGeomObject3d, kExtrusion3d, kPolyBrep3d}));
}

TEST(Objects3dTest, OwnersDestroyWhatTheyOwnAndNothingElse)
{
    bool shared = false, wrapped = false, first = false, second = false;
    // This one lives on the stack outside the block below, so its flag can turn true early only if
    // something wrongly destroys it.
    Watched cached(shared);
    {
        // Passing a plain pointer makes the transform borrow its child, while passing a
        // unique_ptr, as the next one does, makes it the owner. Deleting through the borrowed
        // pointer here would also free a stack object.
        const std::unique_ptr<IGeomObject3d> use =
            std::make_unique<QvTransformedGeomObject3d>(identityMatrix(), &cached);
        const std::unique_ptr<IGeomObject3d> owner = std::make_unique<QvTransformedGeomObject3d>(
            identityMatrix(), std::make_unique<Watched>(wrapped));
        std::vector<std::unique_ptr<IGeomObject3d>> children;
        children.push_back(std::make_unique<Watched>(second));
        // The objects are held as IGeomObject3d, so leaving the block destroys them through the
        // base class. The flag of the second operand's child is reached only if the CSG object
        // frees the composite and the composite frees its children.
        const std::unique_ptr<IGeomObject3d> csg = std::make_unique<QvCsg3d>(
            std::make_unique<Watched>(first),
            std::make_unique<QvCompositeGeomObject3d>(std::move(children)), kUnion);
    }
    EXPECT_FALSE(shared) << "a mapped representation's cached shape outlives its uses";
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second) << "through the composite operand";
}
