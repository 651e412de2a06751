// The geometry enumeration exports over small fixture files and the samples: what is reported,
// with which blobs, boxes, shared shapes and matrices.
#include "GeometrySupport.h"
#include "InterpSupport.h"
#include "TestSupport.h"
#include "enumeration/Enumeration.h"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace Stepweave;
using namespace StepweaveTest;

namespace {

using Box = std::array<double, 6>;

// The file with extra DATA lines before the section's end.
std::string withLines(const std::string &text, const std::string &lines)
{
    // Searching from the back matters: in an exchange file the HEADER section also closes with
    // ENDSEC;, so a search from the front would put the lines in the header. A text without the
    // marker makes insert throw std::out_of_range.
    std::string out = text;
    out.insert(out.rfind("ENDSEC;"), lines);
    return out;
}

// Keeps what EnumIfcObjects4 reports, in call order. The callbacks are static because the export
// takes plain function pointers; the instance travels through the user pointer. Nothing clears the
// two vectors between runs, so a second run on the same recorder would append to the first one's
// results.
struct Recorder
{
    struct Object
    {
        int id;
        int type;
        int storey;
        // Tells the two forms of a report apart: above zero it is the size of the object's own
        // blob, at zero the object is a use of a shared shape and index names it.
        int length;
        intptr_t index;
        std::vector<uint8_t> blob;
        Box box;
        // Empty when the callback got a null matrix, which is what the tests expect of objects
        // that bring their own blob.
        std::optional<std::array<double, 16>> matrix;
    };
    struct Shape
    {
        int index;
        std::vector<uint8_t> blob;
        Box box;
        // The number of objects recorded when this shape arrived. It ties the two separate vectors
        // into one sequence: object i came after the shape exactly when reportedBefore <= i.
        size_t reportedBefore;
    };

    // Handles both forms of blobOrIndex. The bytes, box and matrix are copied, so the record does
    // not depend on how long the engine's buffers live.
    static void object(int id, StepweaveHandle entity, int type, int storey,
                       const void *blobOrIndex, int length, const double *box, const double *matrix,
                       void *user)
    {
        auto &self = *static_cast<Recorder *>(user);
        EXPECT_EQ(IfcEntity_GetId(entity), id);
        Object o{id, type, storey, length, 0, {}, {}, std::nullopt};
        if (length > 0) {
            const auto *bytes = static_cast<const uint8_t *>(blobOrIndex);
            o.blob.assign(bytes, bytes + length);
        } else {
            // Here the pointer value itself is the number of the shared shape, not an address, so
            // it must not be dereferenced.
            o.index = reinterpret_cast<intptr_t>(blobOrIndex);
        }
        std::copy(box, box + 6, o.box.begin());
        if (matrix) {
            // The optional has to hold an array before its begin() can be taken as the copy's
            // target.
            o.matrix.emplace();
            std::copy(matrix, matrix + 16, o.matrix->begin());
        }
        self.objects.push_back(std::move(o));
    }

    static void shape(int index, const void *blob, int length, const double *box, void *user)
    {
        auto &self = *static_cast<Recorder *>(user);
        const auto *bytes = static_cast<const uint8_t *>(blob);
        // The object count is taken at this moment, before any object that follows the shape is
        // appended.
        Shape s{index, std::vector<uint8_t>(bytes, bytes + length), {}, self.objects.size()};
        std::copy(box, box + 6, s.box.begin());
        self.shapes.push_back(std::move(s));
    }

    // With shared false the export gets a null shape callback, and then each use of a mapped shape
    // arrives with its own blob instead of an index. The result is passed on for the tests to
    // check.
    int run(StepweaveHandle document, bool shared = true)
    {
        return EnumIfcObjects4(document, &Recorder::object, shared ? &Recorder::shape : nullptr,
                               this);
    }

    // Looks up the number the engine gave, which is not the position in the vector: numbers can
    // have gaps, as when the only shape announced is number 2. The pointer refers into shapes and
    // is valid until another shape is appended.
    const Shape *shapeOf(intptr_t index) const
    {
        for (const Shape &s : shapes) {
            if (s.index == index)
                return &s;
        }
        return nullptr;
    }

    // Measures an object through its own blob or through the shape it refers to. The matrix is not
    // applied, so for a shared shape this is the volume before placement, which moving it leaves
    // unchanged.
    double volumeOf(const Object &o) const
    {
        if (o.length > 0)
            return blobVolume(o.blob.data(), o.length);
        const Shape *s = shapeOf(o.index);
        // No expected volume is negative, so a use of an unannounced shape shows up as a failed
        // comparison rather than a crash.
        return s ? blobVolume(s->blob.data(), int(s->blob.size())) : -1.0;
    }

    std::vector<Object> objects;
    std::vector<Shape> shapes;
};

// Elements 0 to 2 are the lower corner and 3 to 5 the upper one. The explicit finite checks are
// needed because a comparison with NaN is false and would let such a box through. A flat box, with
// equal bounds on an axis, passes.
bool finite(const Box &box)
{
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(box[i]) || !std::isfinite(box[i + 3]) || box[i] > box[i + 3])
            return false;
    }
    return true;
}

void expectNear(const Box &box, const Box &expected)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(box[i], expected[i], 1e-6) << i;
}

} // namespace

TEST(EnumerationTest, ObjectTypeCodesFollowTheFirstMatchingType)
{
    // Several types can share a code, as the curtain wall does with the wall, and 0 is the code of
    // types that match none of the others, down to a plain point.
    const std::pair<const char *, int> cases[] = {
        {"IFCWALLSTANDARDCASE", 1},
        {"IFCCURTAINWALL", 1},
        {"IFCDOOR", 5},
        {"IFCWINDOW", 6},
        {"IFCOPENINGELEMENT", 7},
        {"IFCCOLUMN", 4},
        {"IFCBEAM", 2},
        {"IFCSLAB", 3},
        {"IFCFLOWSEGMENT", 9},
        {"IFCSTAIR", 8},
        {"IFCROOF", 10},
        {"IFCSPACE", 11},
        {"IFCSITE", 12},
        {"IFCBUILDING", 13},
        {"IFCBUILDINGSTOREY", 14},
        {"IFCFURNISHINGELEMENT", 0},
        {"IFCCARTESIANPOINT", 0},
    };
    std::string lines;
    // Records are numbered from 1, so case i is entity i + 1: the first becomes
    // "#1=IFCWALLSTANDARDCASE($);". The check below uses the same shift.
    for (size_t i = 0; i < std::size(cases); ++i)
        lines += "#" + std::to_string(i + 1) + "=" + cases[i].first + "($);\n";
    StoreDocument document(exchangeFile(lines));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(objectTypeCode(document.entity(int(i + 1))), cases[i].second) << cases[i].first;
}

TEST(EnumerationTest, FixturesGiveBodiesOfTheExpectedVolume)
{
    struct Expected
    {
        int type;
        double volume;
    };
    struct Case
    {
        const char *file;
        // Keyed by entity id, and complete: an object reported beyond these fails the size check.
        std::map<int, Expected> objects;
    };
    // Volumes are in cubic millimetres. The wall is 4000 x 200 x 3000 = 2.4e9 less two openings of
    // 4e8 each, so 1.6e9; a column is 300 x 300 x 3000 = 2.7e8; the brep is 1e9 less a 200 x 200 x
    // 1000 hole, so 9.6e8.
    const Case cases[] = {
        // The openings themselves are not reported, only cut out.
        {"wall-openings.ifc", {{14, {1, 4000.0 * 200 * 3000 - 2 * 1000.0 * 200 * 2000}}}},
        {"mapped-columns.ifc", {{30, {4, 2.7e8}}, {31, {4, 2.7e8}}, {32, {4, 2.7e8}}}},
        {"halfspace-clip.ifc", {{19, {3, 3e8}}, {28, {3, 5e8}}}},
        {"brep-inner-loop.ifc", {{64, {0, 1e9 - 200.0 * 200 * 1000}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Opened opened(fixture(c.file));
        ASSERT_TRUE(opened.document()) << opened.error;
        Recorder recorder;
        EXPECT_EQ(recorder.run(opened.document()), 1);
        std::map<int, Expected> found;
        for (const Recorder::Object &o : recorder.objects) {
            EXPECT_TRUE(finite(o.box)) << o.id;
            EXPECT_EQ(o.storey, -1);
            found[o.id] = {o.type, recorder.volumeOf(o)};
        }
        // Equal sizes together with the lookup of each expected id below mean that the two sets of
        // ids are the same.
        ASSERT_EQ(found.size(), c.objects.size());
        for (const auto &[id, expected] : c.objects) {
            ASSERT_TRUE(found.count(id)) << id;
            EXPECT_EQ(found[id].type, expected.type) << id;
            // The tolerance grows with the volume: for the wall of 1.6e9 it is 1.6.
            EXPECT_NEAR(found[id].volume, expected.volume, expected.volume * 1e-9) << id;
        }
    }
}

TEST(EnumerationTest, MappedShapeIsReportedOnceAndUsedByIndex)
{
    Opened opened(fixture("mapped-columns.ifc"));
    Recorder recorder;
    ASSERT_EQ(recorder.run(opened.document()), 1);
    ASSERT_EQ(recorder.shapes.size(), 1u);
    const Recorder::Shape &shape = recorder.shapes[0];
    // Numbering starts at 1.
    EXPECT_EQ(shape.index, 1);
    EXPECT_EQ(shape.reportedBefore, 0u);
    // The shape's box is in its own coordinates, centred on the axis; the boxes of the objects
    // below are already placed.
    expectNear(shape.box, {-150, -150, 0, 150, 150, 3000});
    ASSERT_EQ(recorder.objects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Recorder::Object &o = recorder.objects[i];
        const double x = 2000.0 * double(i);
        EXPECT_EQ(o.length, 0);
        EXPECT_EQ(o.index, 1);
        ASSERT_TRUE(o.matrix);
        // Element 12 holds the shift along x, and element 0 staying 1 shows that the x axis is
        // neither turned nor scaled. The third column has x = 4000, so its box runs from 3850 to
        // 4150.
        EXPECT_EQ((*o.matrix)[12], x);
        EXPECT_EQ((*o.matrix)[0], 1.0);
        expectNear(o.box, {x - 150, -150, 0, x + 150, 150, 3000});
    }
}

TEST(EnumerationTest, WithoutSharedCallbackEveryUseHasItsOwnBlob)
{
    Opened opened(fixture("mapped-columns.ifc"));
    Recorder recorder;
    ASSERT_EQ(recorder.run(opened.document(), false), 1);
    ASSERT_EQ(recorder.objects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Recorder::Object &o = recorder.objects[i];
        const double x = 2000.0 * double(i);
        EXPECT_GT(o.length, 0);
        // The placement is already in the blob here, so there is no matrix to apply; the box is
        // the same as for the shared form.
        EXPECT_FALSE(o.matrix);
        expectNear(o.box, {x - 150, -150, 0, x + 150, 150, 3000});
        EXPECT_NEAR(recorder.volumeOf(o), 2.7e8, 1e-3);
    }
}

// A mapped shape that gives no body takes no index: nothing may refer to it.
TEST(EnumerationTest, ShapeWithoutBodiesIsNotShared)
{
    std::string text = fixture("mapped-columns.ifc");
    const std::string solid = "#11=IFCEXTRUDEDAREASOLID(#10,#7,#5,3000.);";
    // An extrusion depth of 0 encloses no volume. If the fixture no longer held the line, find
    // would give npos and replace would throw, so the test cannot run on an unchanged text
    // unnoticed.
    text.replace(text.find(solid), solid.size(), "#11=IFCEXTRUDEDAREASOLID(#10,#7,#5,0.);");
    Opened opened(text);
    Recorder recorder;
    // Geometry that comes to nothing is not a failure of the enumeration: it still returns 1.
    ASSERT_EQ(recorder.run(opened.document()), 1);
    EXPECT_TRUE(recorder.shapes.empty());
    EXPECT_TRUE(recorder.objects.empty());
}

// A mapped shape whose body writes nothing (a corner beyond the doubles once metres become
// millimetres) keeps the number it took, so the next shape is 2; no use refers to the shape that
// was never announced.
TEST(EnumerationTest, ShapeThatWritesNothingKeepsItsIndexAndIsNotReferred)
{
    std::string text = fixture("mapped-columns.ifc");
    // Dropping the prefix, 9 characters with its commas, turns the length unit into metres. The
    // corner at 1e308 is then multiplied by 1000, past the largest double of about 1.8e308.
    text.replace(text.find(",.MILLI.,"), 9, ",$,");
    // The extra column #29 goes in front of #30, so its shape is met first and takes number 1,
    // leaving 2 for the shape the other columns share. Its chain runs from #51 through the mapped
    // item #49 and map #48 to the one-face brep #46.
    text.insert(text.find("#30=IFCCOLUMN"),
                "#40=IFCCARTESIANPOINT((1.,0.,0.));\n#41=IFCCARTESIANPOINT((0.,1.E308,0.));\n"
                "#42=IFCPOLYLOOP((#4,#40,#41));\n#43=IFCFACEOUTERBOUND(#42,.T.);\n"
                "#44=IFCFACE((#43));\n#45=IFCCLOSEDSHELL((#44));\n#46=IFCFACETEDBREP(#45);\n"
                "#47=IFCSHAPEREPRESENTATION($,'Body','Brep',(#46));\n"
                "#48=IFCREPRESENTATIONMAP(#7,#47);\n#49=IFCMAPPEDITEM(#48,#14);\n"
                "#50=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#49));\n"
                "#51=IFCPRODUCTDEFINITIONSHAPE($,$,(#50));\n"
                "#29=IFCCOLUMN('0005',$,'far',$,$,#8,#51,$);\n");
    Opened opened(text);
    Recorder recorder;
    ASSERT_EQ(recorder.run(opened.document()), 1);
    ASSERT_EQ(recorder.shapes.size(), 1u);
    EXPECT_EQ(recorder.shapes[0].index, 2);
    // Gathers the zero-length reports, the ones that refer to a shape. Three entries are expected
    // for columns #30 to #32; a use by #29 would add a fourth.
    std::vector<intptr_t> uses;
    for (const Recorder::Object &o : recorder.objects) {
        if (o.length == 0)
            uses.push_back(o.index);
    }
    EXPECT_EQ(uses, (std::vector<intptr_t>{2, 2, 2}));
}

// Instances are placed like every other object, global offset included: a use of a shared shape
// lands where its own blob lands when the receiver takes no shared shapes. Leaving the offset out
// of the matrix would put the columns 1000 short of the walls of the same file.
TEST(EnumerationTest, GlobalOffsetMovesObjectsAndInstances)
{
    const std::string offset = "#90=IFCEXTGLOBALOFFSET(1000.,0.,0.);\n";
    Opened walls(withLines(fixture("wall-openings.ifc"), offset));
    Recorder wall;
    ASSERT_EQ(wall.run(walls.document()), 1);
    ASSERT_EQ(wall.objects.size(), 1u);
    // The wall is 4000 long and would span -2000 to 2000 without the offset; adding 1000 gives
    // -1000 to 3000.
    expectNear(wall.objects[0].box, {-1000, -100, 0, 3000, 100, 3000});

    Opened columns(withLines(fixture("mapped-columns.ifc"), offset));
    // The same document is enumerated twice, with and without shared shapes, so the two ways of
    // placing a column can be compared one to one.
    Recorder instances, blobs;
    ASSERT_EQ(instances.run(columns.document()), 1);
    ASSERT_EQ(blobs.run(columns.document(), false), 1);
    ASSERT_EQ(instances.objects.size(), 3u);
    ASSERT_EQ(blobs.objects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Offset plus spacing: 1000, 3000 and 5000 for the three columns.
        const double x = 1000.0 + 2000.0 * double(i);
        const Box placed{x - 150, -150, 0, x + 150, 150, 3000};
        ASSERT_TRUE(instances.objects[i].matrix);
        EXPECT_EQ((*instances.objects[i].matrix)[12], x);
        expectNear(instances.objects[i].box, placed);
        // Both runs must report in the same order, or the boxes compared at position i would
        // belong to different columns.
        EXPECT_EQ(blobs.objects[i].id, instances.objects[i].id);
        expectNear(blobs.objects[i].box, placed);
    }
}

TEST(EnumerationTest, RefusalsAndEmptyDocuments)
{
    Opened empty(exchangeFile("#1=IFCCARTESIANPOINT((0.,0.,0.));\n"));
    Recorder recorder;
    // A document with no products succeeds with nothing reported; 0 is kept for calls that cannot
    // be carried out.
    EXPECT_EQ(recorder.run(empty.document()), 1);
    EXPECT_TRUE(recorder.objects.empty());
    EXPECT_TRUE(recorder.shapes.empty());

    // A null document or a null object callback is refused. The shape callback is the optional
    // one: run() leaves it out without the call failing.
    EXPECT_EQ(EnumIfcObjects4(nullptr, &Recorder::object, &Recorder::shape, &recorder), 0);
    EXPECT_EQ(EnumIfcObjects4(empty.document(), nullptr, &Recorder::shape, &recorder), 0);
    EXPECT_EQ(EnumIfcObjects2(empty.document(), nullptr, nullptr), 0);
    EXPECT_EQ(EnumIfcObjects3(empty.document(), nullptr, nullptr), 0);
}

// A wall whose profile is made of polylines none of whose points resolves gives no geometry: it
// is left out with the engine's reason, and the rest of the file is reported. Every export goes
// past it; the next enumeration tells only its own.
TEST(EnumerationTest, AnItemWithoutGeometryIsSkippedWithTheEnginesReason)
{
    // A sound wall beside the item that fails: a right triangle with legs of 1, area 0.5, extruded
    // by 1. In metres that is 0.5 cubic metres, the 0.5e9 cubic millimetres checked below. Records
    // #12 and #13 come from the fixture, so it must keep them.
    const std::string wall =
        "#30=IFCCARTESIANPOINT((0.,0.));\n#31=IFCCARTESIANPOINT((1.,0.));\n"
        "#32=IFCCARTESIANPOINT((1.,1.));\n#33=IFCPOLYLINE((#30,#31,#32,#30));\n"
        "#34=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#33);\n"
        "#35=IFCEXTRUDEDAREASOLID(#34,#12,#13,1.);\n"
        "#36=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#35));\n"
        "#37=IFCPRODUCTDEFINITIONSHAPE($,$,(#36));\n"
        "#38=IFCWALLSTANDARDCASE('1',$,$,$,$,$,#37,$);\n";
    const std::string skipped = "1 representation item skipped: #7 IfcExtrudedAreaSolid gives no "
                                "geometry: #1 IfcPolyline has no point that resolves";
    auto lastSkipped = [] {
        // Starting from an empty string means that a call which writes nothing reads as no reason.
        char text[256] = "";
        Stepweave_GetLastSkipped(text, sizeof text);
        return std::string(text);
    };
    for (const char *file :
         {"ifc-polyline-without-points.ifc", "ifc-polyline-without-points-revit.ifc"}) {
        SCOPED_TRACE(file);
        Opened opened(withLines(fixture(file), wall));
        ASSERT_TRUE(opened.document()) << opened.error;
        Recorder recorder;
        EXPECT_EQ(recorder.run(opened.document()), 1);
        ASSERT_EQ(recorder.objects.size(), 1u);
        EXPECT_EQ(recorder.objects[0].id, 38);
        EXPECT_NEAR(recorder.volumeOf(recorder.objects[0]), 0.5e9, 1e-3);
        EXPECT_EQ(lastSkipped(), skipped);

        // These lambdas capture nothing, so they convert to the plain function pointers the
        // exports take; the counter comes in through user.
        auto countBlobs = [](int, StepweaveHandle, int, int, const void *, int, void *user) {
            ++*static_cast<int *>(user);
            return 1;
        };
        auto countBodies = [](int, StepweaveHandle, int, int, void **, int, void *user) {
            ++*static_cast<int *>(user);
            // Returning 1 hands the bodies back, so this callback has nothing to free.
            return 1;
        };
        // One counter per export, so a wall missed by one cannot be hidden by another that reports
        // it twice.
        int reported[3] = {};
        EXPECT_EQ(EnumIfcObjects2(opened.document(), countBlobs, &reported[0]), 1);
        EXPECT_EQ(lastSkipped(), skipped);
        EXPECT_EQ(EnumIfcObjects3(opened.document(), countBodies, &reported[1]), 1);
        // This call comes last because it replaces the reason with an empty text; the checks of
        // the reason after the other exports have to be made before it.
        EXPECT_EQ(EnumIfcObjects(opened.document(), 0, countBlobs, &reported[2]), 1);
        EXPECT_EQ(lastSkipped(), "") << "the first interpreter names no reasons";
        EXPECT_EQ(reported[0], 1);
        EXPECT_EQ(reported[1], 1);
        EXPECT_EQ(reported[2], 1);
    }
    // Cut before #34, the lines hold just points and a polyline. No product means no
    // representation item to skip, so the reason must be empty.
    Opened clean(exchangeFile(wall.substr(0, wall.find("#34"))));
    Recorder recorder;
    EXPECT_EQ(recorder.run(clean.document()), 1);
    EXPECT_EQ(lastSkipped(), "");
}

TEST(EnumerationTest, BodiesBelongToTheCallbackThatKeepsThem)
{
    struct Kept
    {
        // The value the callback returns: 0 keeps the bodies, which then have to be freed here,
        // and 1 gives them back to the engine.
        int keep;
        std::vector<vmk::CBody *> bodies;
        int calls = 0;
    };
    auto callback = [](int, StepweaveHandle, int, int, void **bodies, int count,
                       void *user) -> int {
        auto &kept = *static_cast<Kept *>(user);
        ++kept.calls;
        // The pointers are stored just when they are kept. After a return of 1 they belong to the
        // engine again and must not be used.
        if (kept.keep == 0) {
            for (int i = 0; i < count; ++i)
                kept.bodies.push_back(static_cast<vmk::CBody *>(bodies[i]));
        }
        return kept.keep;
    };
    Opened opened(fixture("halfspace-clip.ifc"));
    Kept keeping{0, {}};
    ASSERT_EQ(EnumIfcObjects3(opened.document(), callback, &keeping), 1);
    EXPECT_EQ(keeping.calls, 2);
    ASSERT_EQ(keeping.bodies.size(), 2u);
    // The two slabs of this fixture have volumes 3e8 and 5e8. Reading them after the enumeration
    // has returned shows that kept bodies outlive it.
    EXPECT_NEAR(keeping.bodies[0]->Volume() + keeping.bodies[1]->Volume(), 8e8, 1e-3);
    // Ownership passed to the test with the return of 0, so each body is freed once, after its
    // last use.
    for (vmk::CBody *body : keeping.bodies)
        body->Free();
    Kept handingBack{1, {}};
    ASSERT_EQ(EnumIfcObjects3(opened.document(), callback, &handingBack), 1);
    EXPECT_EQ(handingBack.calls, 2);
}

// The kernel body blob: a precision field, then records whose sizes add up to the length.
TEST(EnumerationTest, KernelBlobRecordsFillTheirLength)
{
    struct Seen
    {
        std::vector<std::vector<uint8_t>> blobs;
    };
    auto callback = [](int, StepweaveHandle, int, int, const void *blob, int length,
                       void *user) -> int {
        // The bytes are copied because they are examined after the enumeration has finished.
        const auto *bytes = static_cast<const uint8_t *>(blob);
        static_cast<Seen *>(user)->blobs.emplace_back(bytes, bytes + length);
        return 1;
    };
    for (const char *file : {"wall-openings.ifc", "halfspace-clip.ifc", "brep-inner-loop.ifc"}) {
        SCOPED_TRACE(file);
        Opened opened(fixture(file));
        Seen seen;
        ASSERT_EQ(EnumIfcObjects2(opened.document(), callback, &seen), 1);
        ASSERT_FALSE(seen.blobs.empty());
        for (const std::vector<uint8_t> &blob : seen.blobs) {
            // The first two bytes are read as a 16-bit number, low byte first; the shift binds
            // tighter than the or. The records start right after it, at offset 2.
            EXPECT_EQ(blob[0] | blob[1] << 8, 0);
            size_t at = 2;
            while (at < blob.size()) {
                const int32_t kind = int32At(blob, at);
                // Stops the walk at an unknown kind, since the size of the rest of the record
                // depends on it.
                ASSERT_TRUE(kind == 0 || kind == 1) << kind;
                at += 4;
                const int32_t points = int32At(blob, at);
                // A 4-byte count, then 24 bytes a point: 8 points take 4 + 192 = 196 bytes.
                at += 4 + 24 * size_t(points);
                // A record of kind 1 ends with 24 more bytes and has no lists. With 8 points it is
                // 4 + 196 + 24 = 224 bytes in all.
                if (kind == 1) {
                    at += 24;
                    continue;
                }
                // Kind 0 goes on with three lists, each a 4-byte count and 2 bytes an entry, so a
                // list of 6 takes 16 bytes. An empty list still takes its 4.
                for (int list = 0; list < 3; ++list)
                    at += 4 + 2 * size_t(int32At(blob, at));
            }
            // The loop also ends when a count carries the offset past the end, so equality is what
            // shows that the last record stops exactly at the length.
            EXPECT_EQ(at, blob.size());
        }
    }
}

// Every blob of the samples reads back into bodies; shapes come once, before their first use.
TEST(EnumerationTest, SamplesGiveReadableBlobsAndFiniteBoxes)
{
    for (const char *file :
         {"carwash-tekla.ifc", "duplex-revit.ifc", "office-a-revit.ifc", "sample-entities.ifc"}) {
        SCOPED_TRACE(file);
        Opened opened(fixture(file));
        ASSERT_TRUE(opened.document()) << opened.error;
        Recorder recorder;
        ASSERT_EQ(recorder.run(opened.document()), 1);
        EXPECT_FALSE(recorder.objects.empty() && recorder.shapes.empty());
        std::set<int> indexes;
        for (const Recorder::Shape &shape : recorder.shapes) {
            // insert gives false in second for a number seen before, which catches a shape
            // announced twice.
            EXPECT_TRUE(indexes.insert(shape.index).second) << shape.index;
            EXPECT_TRUE(finite(shape.box));
            // A fresh list for each blob, so that not being empty speaks for this blob alone.
            BodyList bodies;
            decodeBlob(shape.blob.data(), int(shape.blob.size()), bodies);
            EXPECT_FALSE(bodies.empty());
        }
        for (size_t i = 0; i < recorder.objects.size(); ++i) {
            const Recorder::Object &o = recorder.objects[i];
            EXPECT_TRUE(finite(o.box)) << o.id;
            if (o.length == 0) {
                const Recorder::Shape *shape = recorder.shapeOf(o.index);
                // Has to stop the test here, as the next check reads through the pointer.
                ASSERT_TRUE(shape) << o.id;
                // Equality is allowed: a shape announced after 3 objects may be used first by the
                // object at position 3.
                EXPECT_LE(shape->reportedBefore, i);
                // A use has no bytes of its own to decode; the blob of its shape was read in the
                // loop above.
                continue;
            }
            BodyList bodies;
            decodeBlob(o.blob.data(), o.length, bodies);
            EXPECT_FALSE(bodies.empty()) << o.id;
        }
    }
}
