// EnumIfcObjects, the first interpreter: kernel bodies in model millimetres with openings and
// half spaces cut, over fixtures made in code and the fixture files.
#include "InterpSupport.h"
#include "KernelObjectSupport.h"
#include "kernelinterp/IfcGeometryContext.h"

#include <fstream>
#include <sstream>

using namespace Stepweave;
using namespace StepweaveTest;

namespace {

// Runs EnumIfcObjects and IfcGeometryContext over small models and compares the results with
// volumes, boxes and points worked out by hand. Model text comes from fixture files or from
// modelFile, which puts a shared head of units and placements (#1 to #8) before a test's own
// lines; variants are made by substituting text in it. The enumerate helper opens such a text and
// records what the callback receives, and BodyListReader turns a recorded blob back into bodies
// that can be measured. Tests of inner steps make a StoreDocument and call the context themselves,
// usually after readProjectUnits. Instance numbers tie the pieces together: #10 to #14 are the
// block or the member under test, so added lines take other numbers.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    // The search stops at the first match, so a placeholder that is also part of a longer one has
    // to be replaced after the longer one.
    const size_t at = text.find(from);
    // A text that is not found fails the test here but does not end it, and the input comes back
    // unchanged. Without this check a variant could pass by testing the unmodified model.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Units in millimetres, the origin placement #7 and its local placement #8, then the lines.
std::string modelFile(const std::string &lines, const std::string &units = "#1")
{
    // The units argument is spliced into the list of #2, so it may hold several references, as in
    // "#1,#63". Units other than #1 have to be defined in the lines. The placement #7 leaves both
    // directions unset and so takes the default axes.
    return exchangeFile("#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
                        "#2=IFCUNITASSIGNMENT((" +
                        units +
                        "));\n"
                        "#3=IFCPROJECT('p',$,$,$,$,$,$,$,#2);\n"
                        "#4=IFCCARTESIANPOINT((0.,0.,0.));\n"
                        "#5=IFCDIRECTION((0.,0.,1.));\n"
                        "#6=IFCDIRECTION((1.,0.,0.));\n"
                        "#7=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
                        "#8=IFCLOCALPLACEMENT($,#7);\n" +
                        lines);
}

// A 1000 x 2000 x 3000 block (#10 to #14) as product #14 of the given type with placement #8.
std::string blockLines(const std::string &type = "IFCCOLUMN", const std::string &position = "#7",
                       const std::string &placement = "#8")
{
    // The type has to be one that takes these eight attributes, as a column, beam, wall or opening
    // does; a slab or a space has more and needs a line of its own. The profile has no position,
    // so it is centred: the block spans x -500 to 500, y -1000 to 1000 and z 0 to 3000.
    return "#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1000.,2000.);\n"
           "#11=IFCEXTRUDEDAREASOLID(#10," +
           position +
           ",#5,3000.);\n"
           "#12=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#11));\n"
           "#13=IFCPRODUCTDEFINITIONSHAPE($,$,(#12));\n"
           "#14=" +
           type + "('b',$,$,$,$," + placement + ",#13,$);\n";
}

// Cubic millimetres, 6e9. Besides being the expected volume, it marks in one table below the rows
// in which product #14 itself is measured.
constexpr double kBlock = 1000.0 * 2000.0 * 3000.0;

// Degrees, declared as a conversion-based plane-angle unit (#63).
const std::string kDegreeUnit =
    "#60=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
    "#61=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
    "#62=IFCMEASUREWITHUNIT(IFCPLANEANGLEMEASURE(0.0174532925199433),#60);\n"
    "#63=IFCCONVERSIONBASEDUNIT(#61,.PLANEANGLEUNIT.,'DEGREE',#62);\n";

// Member #14: a 100 mm extrusion of a profile closed by the trimmed curve #23 and the polyline
// #26 (composite curve #29), both of which the given lines define, on the circle #22 of radius
// 1000 about the origin #21.
std::string arcProfileMember(const std::string &trimAndClosing)
{
    // The polyline comes after the arc, so it has to start where the arc ends and end where the
    // arc starts. It may pass through #21, the centre, to make a sector. With a depth of 100 the
    // volume is 100 times the profile's area.
    return "#20=IFCAXIS2PLACEMENT2D(#21,$);\n#21=IFCCARTESIANPOINT((0.,0.));\n"
           "#22=IFCCIRCLE(#20,1000.);\n" +
           trimAndClosing +
           "#27=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#23);\n"
           "#28=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#26);\n"
           "#29=IFCCOMPOSITECURVE((#27,#28),.F.);\n"
           "#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#29);\n"
           "#11=IFCEXTRUDEDAREASOLID(#10,#7,#5,100.);\n"
           "#12=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#11));\n"
           "#13=IFCPRODUCTDEFINITIONSHAPE($,$,(#12));\n"
           "#14=IFCMEMBER('m',$,$,$,$,#8,#13,$);\n";
}

// Opens the text, enumerates it once with the given flags and expects the answer 1, which a model
// without any reported product gives as well. The opened document ends with this call, so tests
// work on the ids, codes and blobs the recorder holds, not on entities.
KernelObjectRecorder enumerate(const std::string &text, int flags = 0)
{
    Opened opened(text);
    EXPECT_TRUE(opened.document()) << opened.error;
    KernelObjectRecorder recorder;
    EXPECT_EQ(recorder.run(opened.document(), flags), 1);
    return recorder;
}

// Decodes the blob and gives one kind per body, in the blob's order. An object without bodies
// gives an empty list, so a loop over the result checks nothing then; the volume check beside it
// is what notices.
std::vector<int> kindsOf(const KernelObject &object)
{
    std::vector<int> kinds;
    for (const auto &body : BodyListReader(object.blob).read())
        kinds.push_back(body->kind());
    return kinds;
}

// Answer 0 means the call was refused for want of a document or a callback. Answer 1 means the
// enumeration ran: the last run goes over a model that has a project and placements but no
// product, and reports nothing.
TEST(KernelObjectsTest, RefusesNullDocumentAndCallback)
{
    Opened opened(modelFile(""));
    KernelObjectRecorder recorder;
    EXPECT_EQ(EnumIfcObjects(nullptr, 0, &KernelObjectRecorder::object, &recorder), 0);
    EXPECT_EQ(EnumIfcObjects(opened.document(), 0, nullptr, &recorder), 0);
    EXPECT_EQ(recorder.run(opened.document()), 1);
    EXPECT_TRUE(recorder.objects.empty());
}

// Traced for the wall: 4000 x 200 x 3000 is 2.4e9, two openings of 1000 x 200 x 2000 take 0.8e9,
// and 1.6e9 is left. An opening left uncut or cut twice is far outside the relative tolerance of
// 1e-9, which is 1.6 cubic millimetres here.
TEST(KernelObjectsTest, FixturesGiveAnalyticVolumesKindsAndCodes)
{
    // The type is the code reported for the product, the kind that of its bodies. Kind 0 is a
    // boundary representation, which cutting leaves behind; the mapped columns, which nothing
    // cuts, keep kind 1.
    struct Case
    {
        const char *file;
        int id;
        int type;
        double volume;
        int kind;
    };
    const Case cases[] = {
        // Voided: boundary representations, the two openings cut out and not reported.
        {"wall-openings.ifc", 14, 1, 4000.0 * 200 * 3000 - 2 * 1000.0 * 200 * 2000, 0},
        {"mapped-columns.ifc", 30, 4, 300.0 * 300 * 3000, 1},
        {"mapped-columns.ifc", 32, 4, 300.0 * 300 * 3000, 1},
        {"brep-inner-loop.ifc", 64, 0, 1e9 - 200.0 * 200 * 1000, 0},
        {"halfspace-clip.ifc", 19, 3, 1000.0 * 1000 * 300, 0},
        {"halfspace-clip.ifc", 28, 3, 1000.0 * 500000, 0},
    };
    for (const Case &c : cases) {
        const KernelObjectRecorder recorder = enumerate(fixture(c.file));
        const KernelObject *object = recorder.find(c.id);
        // Fatal, unlike the checks after it, because the pointer is read in the next lines.
        ASSERT_NE(object, nullptr) << c.file << " #" << c.id;
        EXPECT_EQ(object->type, c.type) << c.file;
        EXPECT_NEAR(objectVolume(*object), c.volume, c.volume * 1e-9) << c.file << " #" << c.id;
        for (int kind : kindsOf(*object))
            EXPECT_EQ(kind, c.kind) << c.file;
    }
    // Looking up an id does not notice an object too many. The counts do: an opening reported
    // beside its wall would make two here, and the columns file has a third column besides the two
    // in the table.
    EXPECT_EQ(enumerate(fixture("wall-openings.ifc")).objects.size(), 1u);
    EXPECT_EQ(enumerate(fixture("mapped-columns.ifc")).objects.size(), 3u);
}

// The columns share one mapped shape, so a placement applied to the shared shape instead of to a
// copy would move them all or add up from column to column.
TEST(KernelObjectsTest, MappedColumnsAreCopiesPlacedByTheirOwnPlacement)
{
    const KernelObjectRecorder recorder = enumerate(fixture("mapped-columns.ifc"));
    ASSERT_EQ(recorder.objects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto bodies = BodyListReader(recorder.objects[i].blob).read();
        ASSERT_EQ(bodies.size(), 1u);
        const auto polyhedron = bodies[0]->toPolyhedron();
        // The box has to be computed before it is read.
        polyhedron->computeBox();
        // Element 0 is the lowest x. A column is 300 wide and centred on its placement, and the
        // placements are 2000 apart, so the values are -150, 1850 and 3850. The loop index also
        // relies on the objects coming in file order.
        EXPECT_NEAR(polyhedron->box()[0], 2000.0 * double(i) - 150.0, 1e-9);
    }
}

// A hole bound listed before the outer bound, or an outer bound not marked as one, does not
// become the outer loop.
TEST(KernelObjectsTest, HoleBoundListedFirstStaysAHole)
{
    const std::string brep = fixture("brep-inner-loop.ifc");
    // The first variant swaps the two bounds in both faces that have a hole. The second takes the
    // outer mark from #36 and lists it after the hole #37, so on face #32 neither the mark nor the
    // order tells which loop is the outer one.
    const std::string variants[] = {
        replaced(replaced(brep, "#32=IFCFACE((#36,#37));", "#32=IFCFACE((#37,#36));"),
                 "#35=IFCFACE((#38,#39));", "#35=IFCFACE((#39,#38));"),
        replaced(replaced(brep, "#36=IFCFACEOUTERBOUND(#30,.T.);", "#36=IFCFACEBOUND(#30,.T.);"),
                 "#32=IFCFACE((#36,#37));", "#32=IFCFACE((#37,#36));"),
    };
    for (const std::string &text : variants) {
        const KernelObjectRecorder recorder = enumerate(text);
        ASSERT_EQ(recorder.objects.size(), 1u);
        // The same solid as the unchanged fixture: 1e9 less a hole of 200 x 200 x 1000, which is
        // 0.04e9. Taking the hole for the outer loop of a face would change the result.
        EXPECT_NEAR(objectVolume(recorder.objects[0]), 0.96e9, 1.0);
    }
}

// Double precision writes 24-byte points, any non-zero low byte of the flags 12-byte points
// equal to the double run's rounded.
TEST(KernelObjectsTest, PrecisionFlagsTable)
{
    // The wall with its openings serves because its points come out of a cut and have to be
    // written the same way in both precisions.
    const std::string text = fixture("wall-openings.ifc");
    const KernelObjectRecorder reference = enumerate(text, 0);
    ASSERT_EQ(reference.objects.size(), 1u);
    BodyListReader doubles(reference.objects[0].blob);
    // Reading fills both the precision mark and the coordinate list, so it comes before either is
    // looked at, here and in the loop below.
    doubles.read();
    ASSERT_FALSE(doubles.single);
    // The row 0x100 shows that bits above the low byte do not count, 0x80 that any bit within it
    // does, and 0x1ff that a higher bit does not undo a set low byte.
    const struct
    {
        int flags;
        bool single;
    } cases[] = {{0, false}, {0x100, false}, {1, true}, {0x80, true}, {0xff, true}, {0x1ff, true}};
    for (const auto &c : cases) {
        const KernelObjectRecorder recorder = enumerate(text, c.flags);
        ASSERT_EQ(recorder.objects.size(), 1u);
        BodyListReader reader(recorder.objects[0].blob);
        reader.read();
        EXPECT_EQ(reader.single, c.single) << c.flags;
        ASSERT_EQ(reader.coordinates.size(), doubles.coordinates.size());
        for (size_t i = 0; i < reader.coordinates.size(); ++i) {
            // The double is rounded to a float and widened again, and the comparison is exact. So
            // single precision may affect only the writing of the points: computing in floats
            // would give values that differ in their last bits.
            const double expected =
                c.single ? double(float(doubles.coordinates[i])) : doubles.coordinates[i];
            EXPECT_EQ(reader.coordinates[i], expected) << c.flags << " " << i;
        }
        const size_t pointBytes = c.single ? 12 : 24;
        // Three coordinates make a point, and a point shrinks from 24 to 12 bytes; the rest of the
        // blob keeps its size. With 24 points, for example, the single blob has to be 288 bytes
        // shorter.
        EXPECT_EQ(recorder.objects[0].blob.size(),
                  reference.objects[0].blob.size() -
                      (24 - pointBytes) * (doubles.coordinates.size() / 3));
    }
}

// Stopping early is not a failure: the call still answers 1. The object for which the callback
// answered 0 has been handed over by then, so the first column is recorded and the two after it
// are not.
TEST(KernelObjectsTest, CallbackAnsweringZeroEndsTheEnumeration)
{
    Opened opened(fixture("mapped-columns.ifc"));
    KernelObjectRecorder recorder;
    recorder.answer = 0;
    EXPECT_EQ(recorder.run(opened.document()), 1);
    ASSERT_EQ(recorder.objects.size(), 1u);
    EXPECT_EQ(recorder.objects[0].id, 30);
}

// Four products share the shape #13. The space #41 has bodies like the others and is still left
// out, so three objects come, in the order of their lines in the file.
TEST(KernelObjectsTest, ObjectsComeInProductOrderWithTheirFirstStorey)
{
    const std::string lines = blockLines("IFCBEAM") +
                              "#40=IFCCOLUMN('c',$,$,$,$,#8,#13,$);\n"
                              "#41=IFCSPACE('s',$,$,$,$,#8,#13,$,.ELEMENT.,.INTERNAL.,$);\n"
                              "#42=IFCSLAB('d',$,$,$,$,#8,#13,$,.FLOOR.);\n"
                              "#50=IFCBUILDINGSTOREY('1',$,$,$,$,$,$,$,.ELEMENT.,0.);\n"
                              "#51=IFCBUILDINGSTOREY('2',$,$,$,$,$,$,$,.ELEMENT.,0.);\n"
                              "#52=IFCRELCONTAINEDINSPATIALSTRUCTURE('r',$,$,$,(#40),#50);\n"
                              "#53=IFCRELCONTAINEDINSPATIALSTRUCTURE('q',$,$,$,(#40,#42),#51);\n";
    const KernelObjectRecorder recorder = enumerate(modelFile(lines));
    ASSERT_EQ(recorder.objects.size(), 3u);
    EXPECT_EQ(recorder.objects[0].id, 14);
    EXPECT_EQ(recorder.objects[0].type, 2);
    // The beam is in neither relation, and -1 stands for no storey.
    EXPECT_EQ(recorder.objects[0].storey, -1);
    EXPECT_EQ(recorder.objects[1].id, 40);
    // Column #40 is listed under both storeys. The relation that comes first in the file, #52,
    // decides, and the later #53 does not replace it.
    EXPECT_EQ(recorder.objects[1].storey, 50);
    EXPECT_EQ(recorder.objects[2].id, 42);
    EXPECT_EQ(recorder.objects[2].type, 3);
    EXPECT_EQ(recorder.objects[2].storey, 51);
}

// The last length unit wins; a project in metres or feet scales every length.
TEST(KernelObjectsTest, LengthUnits)
{
    // The foot is 0.3048 of #60, the metre without a prefix, so one foot is 304.8 millimetres.
    // Reading it takes the step from the conversion unit through its measure to the unit that the
    // measure is in.
    const std::string units = "#60=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
                              "#61=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);\n"
                              "#62=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.3048),#60);\n"
                              "#63=IFCCONVERSIONBASEDUNIT(#61,.LENGTHUNIT.,'FOOT',#62);\n";
    // The last two rows list the same two units in opposite order and expect different scales,
    // which is what shows that the order decides.
    const struct
    {
        const char *units;
        double scale;
    } cases[] = {{"#1", 1.0}, {"#60", 1000.0}, {"#63", 304.8}, {"#1,#60", 1000.0}, {"#60,#1", 1.0}};
    for (const auto &c : cases) {
        const KernelObjectRecorder recorder = enumerate(modelFile(units + blockLines(), c.units));
        ASSERT_EQ(recorder.objects.size(), 1u) << c.units;
        // A length scale enters the volume as its cube: the block in metres is 1e9 times the one
        // in millimetres. The tolerance grows with the expected value for that reason.
        EXPECT_NEAR(objectVolume(recorder.objects[0]), kBlock * std::pow(c.scale, 3),
                    kBlock * std::pow(c.scale, 3) * 1e-9)
            << c.units;
    }
}

// Each reader clears its out value, then tells whether the type has the attribute (entities),
// the attribute has a value (numbers) or the index lies in the list.
TEST(KernelObjectsTest, FlaggedAttributeAndListReaders)
{
    // The lines cover the forms a value can take: unset, a reference, a real, and an integer where
    // a real is expected, as in the depth of #23 and the second coordinate of #22.
    StoreDocument opened(modelFile("#20=IFCDIMENSIONALEXPONENTS(2,0,0,0,0,0,0);\n"
                                   "#21=IFCDIMENSIONALEXPONENTS($,0,0,0,0,0,0);\n"
                                   "#22=IFCCARTESIANPOINT((1.5,2,-3.));\n"
                                   "#23=IFCEXTRUDEDAREASOLID($,#7,#5,3000);\n"
                                   "#24=IFCEXTRUDEDAREASOLID($,#7,#5,2.5);\n"));
    using Context = IfcGeometryContext;
    // An entity that none of the reads should return. Each out value starts as this entity, or as
    // 99 for numbers, so a reader that leaves it untouched shows up even in the rows that expect
    // nothing.
    IfcEntity *const stale = opened.entity(3);
    // The two parts are separate because found with 0 and not found with 0 are different answers,
    // and the table has rows for both.
    struct Read
    {
        bool found;
        double value; // an entity's instance number, 0 for none
    };
    // The instance number is carried as a double so that entity, integer and real reads fit the
    // same table; numbers this small are exact in a double.
    const auto readEntity = [&](int id, Attr attribute) {
        IfcEntity *out = stale;
        const bool found = Context::attributeEntity(opened.entity(id), attribute, out);
        return Read{found, out ? static_cast<double>(out->id()) : 0.0};
    };
    const auto readInteger = [&](int id, Attr attribute) {
        int32_t out = 99;
        const bool found = Context::attributeInteger(opened.entity(id), attribute, out);
        return Read{found, static_cast<double>(out)};
    };
    const auto readDouble = [&](int id, Attr attribute) {
        double out = 99.0;
        const bool found = Context::attributeDouble(opened.entity(id), attribute, out);
        return Read{found, out};
    };
    // This list holds the single reference #1, so index 1 is already past its end. The coordinates
    // below are 1.5, 2 and -3, which makes 3 the first index past theirs.
    const Value *units = attributeList(opened.entity(2), Attr::IfcUnitAssignment_Units);
    const Value *coordinates =
        attributeList(opened.entity(22), Attr::IfcCartesianPoint_Coordinates);
    const auto listEntity = [&](const Value *list, int32_t index) {
        IfcEntity *out = stale;
        const bool found = Context::listEntityAt(list, index, out);
        return Read{found, out ? static_cast<double>(out->id()) : 0.0};
    };
    const auto listDouble = [&](const Value *list, int32_t index) {
        double out = 99.0;
        const bool found = Context::listDoubleAt(list, index, out);
        return Read{found, out};
    };
    // An unset attribute is answered differently by kind. The unset parent of #8 gives found with
    // no entity, since its type has the attribute, while the unset exponent of #21 gives not
    // found. A caller reading an entity therefore has to test the entity as well as the answer.
    const struct
    {
        const char *name;
        Read read;
        Read expected;
    } cases[] = {
        {"entity", readEntity(23, Attr::IfcSweptAreaSolid_Position), {true, 7}},
        {"entity unset", readEntity(8, Attr::IfcLocalPlacement_PlacementRelTo), {true, 0}},
        {"entity that is a number", readEntity(23, Attr::IfcExtrudedAreaSolid_Depth), {true, 0}},
        {"entity the type lacks",
         readEntity(22, Attr::IfcLocalPlacement_PlacementRelTo),
         {false, 0}},
        {"integer", readInteger(20, Attr::IfcDimensionalExponents_LengthExponent), {true, 2}},
        {"integer unset",
         readInteger(21, Attr::IfcDimensionalExponents_LengthExponent),
         {false, 0}},
        {"integer the type lacks",
         readInteger(22, Attr::IfcDimensionalExponents_LengthExponent),
         {false, 0}},
        {"real", readDouble(24, Attr::IfcExtrudedAreaSolid_Depth), {true, 2.5}},
        {"real written as an integer",
         readDouble(23, Attr::IfcExtrudedAreaSolid_Depth),
         {true, 3000}},
        {"real unset", readDouble(23, Attr::IfcSweptAreaSolid_SweptArea), {false, 0}},
        {"list entity", listEntity(units, 0), {true, 1}},
        {"list entity that is a number", listEntity(coordinates, 0), {true, 0}},
        {"list entity past the end", listEntity(units, 1), {false, 0}},
        {"list entity before the start", listEntity(units, -1), {false, 0}},
        {"list entity of no list", listEntity(nullptr, 0), {false, 0}},
        {"list real", listDouble(coordinates, 2), {true, -3}},
        {"list real written as an integer", listDouble(coordinates, 1), {true, 2}},
        {"list real that is an entity", listDouble(units, 0), {true, 0}},
        {"list real past the end", listDouble(coordinates, 3), {false, 0}},
        {"list real before the start", listDouble(coordinates, -1), {false, 0}},
    };
    for (const auto &c : cases) {
        // Checked apart from the value, since a cleared value of 0 goes with either answer.
        EXPECT_EQ(c.read.found, c.expected.found) << c.name;
        EXPECT_EQ(c.read.value, c.expected.value) << c.name;
    }
}

// A product's own placement is read afresh; the placements it is relative to are shared.
TEST(KernelObjectsTest, ObjectPlacements)
{
    // Column #30 stands on #23, which is relative to #22, which is relative to the origin
    // placement #8; both steps move by #21. The other columns stand on a grid placement, on none,
    // and on a local placement relative to a grid placement.
    StoreDocument opened(
        modelFile("#20=IFCCARTESIANPOINT((100.,200.,300.));\n#21=IFCAXIS2PLACEMENT3D(#20,$,$);\n"
                  "#22=IFCLOCALPLACEMENT(#8,#21);\n#23=IFCLOCALPLACEMENT(#22,#21);\n"
                  "#24=IFCGRIDPLACEMENT($,$);\n#25=IFCLOCALPLACEMENT(#24,#21);\n"
                  "#30=IFCCOLUMN('a',$,$,$,$,#23,$,$);\n#31=IFCCOLUMN('b',$,$,$,$,#24,$,$);\n"
                  "#32=IFCCOLUMN('c',$,$,$,$,$,$,$);\n#33=IFCCOLUMN('d',$,$,$,$,#25,$,$);\n"));
    IfcGeometryContext context(opened.document());
    // Lengths are scaled by the project's units, so the units are read before the first placement.
    context.readProjectUnits();
    const auto placement = context.readObjectPlacement(opened.entity(30));
    ASSERT_TRUE(placement);
    const Matrix4 world = placement->worldMatrix();
    // Elements 3, 7 and 11 are the translation, the last column of the matrix row by row. The
    // offset (100, 200, 300) is applied twice along the chain, which gives (200, 400, 600).
    EXPECT_EQ((Vector3{world[3], world[7], world[11]}), (Vector3{200, 400, 600}));
    // Compares identity, not content: reading #22 again has to give the very object that the
    // column's placement points to.
    EXPECT_EQ(placement->parent, context.readLocalPlacement(opened.entity(22)))
        << "the parent is shared";
    // A second read of the same product gives another object with its own identity.
    EXPECT_NE(placement, context.readObjectPlacement(opened.entity(30)))
        << "the product's own placement is not kept";
    EXPECT_FALSE(context.readObjectPlacement(opened.entity(31))) << "grid placement";
    EXPECT_FALSE(context.readObjectPlacement(opened.entity(32))) << "no placement";
    // The grid placement is here one step up the chain. The product keeps the placement it has and
    // lacks only a parent, unlike #31, which stands directly on the grid placement and gets no
    // placement at all.
    const auto onGrid = context.readObjectPlacement(opened.entity(33));
    ASSERT_TRUE(onGrid);
    EXPECT_FALSE(onGrid->parent) << "relative to a grid placement: no parent";
}

// A product's record: its bodies placed, its storey; spaces, openings and products without
// bodies have none. Clearing lets go of the storeys read.
TEST(KernelObjectsTest, ProductRecords)
{
    // The block's placement #21 lifts it by 500. The space #30 and the opening #31 use the same
    // shape as the column, so their refusal comes from what they are and not from a lack of
    // bodies.
    StoreDocument opened(modelFile(
        blockLines("IFCCOLUMN", "#7", "#21") +
        "#20=IFCCARTESIANPOINT((0.,0.,500.));\n#22=IFCAXIS2PLACEMENT3D(#20,$,$);\n"
        "#21=IFCLOCALPLACEMENT(#8,#22);\n"
        "#30=IFCSPACE('s',$,$,$,$,#8,#13,$,.ELEMENT.,.INTERNAL.,$);\n"
        "#31=IFCOPENINGELEMENT('o',$,$,$,$,#8,#13,$);\n#32=IFCCOLUMN('c',$,$,$,$,#8,$,$);\n"
        "#33=IFCBUILDINGSTOREY('1',$,$,$,$,$,$,$,.ELEMENT.,0.);\n"
        "#34=IFCRELCONTAINEDINSPATIALSTRUCTURE('r',$,$,$,(#14,#32),#33);\n"));
    IfcGeometryContext context(opened.document());
    context.readProjectUnits();
    // Storeys come from the containment relations read here, so this precedes the record whose
    // storey is checked.
    context.readSpatialContainment();
    std::optional<IfcObjectRecord> record = context.interpretProduct(opened.entity(14));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, 14);
    EXPECT_EQ(record->storey, 33);
    EXPECT_EQ(record->product, opened.entity(14));
    ASSERT_EQ(record->bodies.size(), 1u);
    const std::unique_ptr<Polyhedron> body = record->bodies[0]->toPolyhedron();
    body->computeBox();
    // Element 2 is the lowest z. The block starts at 0 in its own coordinates, so 500 shows that
    // the record's bodies have already been moved by the product's placement.
    EXPECT_EQ(body->box()[2], 500) << "placed";
    EXPECT_FALSE(context.interpretProduct(opened.entity(30))) << "space";
    EXPECT_FALSE(context.interpretProduct(opened.entity(31))) << "opening";
    // The refusal lies in interpretProduct. Building the record directly skips that choice and
    // gives the opening's bodies.
    EXPECT_TRUE(context.buildObjectRecord(opened.entity(31))) << "an opening has bodies";
    // Column #32 is in the storey's list but has no shape; being contained is not enough for a
    // record.
    EXPECT_FALSE(context.interpretProduct(opened.entity(32))) << "no representation";
    context.clear();
    // The same answer as for a product that is in no storey. Before the clearing this column's
    // record had storey 33.
    EXPECT_EQ(context.storeyOf(opened.entity(14)), -1);
}

// The identifier is compared without regard to case, over its whole length: the first "Body"
// in any case is the body, whatever its representation type.
TEST(KernelObjectsTest, BodyRepresentationIsFoundByItsIdentifierInAnyCase)
{
    // All the representations hold the same solid, so they can be told apart only by which entity
    // is found. The lists differ in what stands before #12, the one written exactly 'Body'.
    StoreDocument opened(modelFile(blockLines() +
                                   "#20=IFCSHAPEREPRESENTATION($,'BODY','SweptSolid',(#11));\n"
                                   "#21=IFCSHAPEREPRESENTATION($,'Axis','SweptSolid',(#11));\n"
                                   "#22=IFCSHAPEREPRESENTATION($,'Body2','SweptSolid',(#11));\n"
                                   "#26=IFCSHAPEREPRESENTATION($,'body','Curve2D',(#11));\n"
                                   "#23=IFCPRODUCTDEFINITIONSHAPE($,$,(#21,#20,#12));\n"
                                   "#24=IFCPRODUCTDEFINITIONSHAPE($,$,(#21,#22,#12));\n"
                                   "#25=IFCPRODUCTDEFINITIONSHAPE($,$,(#21,#22));\n"
                                   "#27=IFCPRODUCTDEFINITIONSHAPE($,$,(#22,#26,#12));\n"));
    // The list is dereferenced without a test, so the number passed has to be that of a product
    // shape whose representations are set.
    const auto findIn = [&](int shape) {
        return IfcGeometryContext::findBodyRepresentation(
            *attributeList(opened.entity(shape), Attr::IfcProductRepresentation_Representations));
    };
    // Traced for shape 23: 'Axis' is passed over, then #20 with 'BODY' matches and ends the search
    // before the exact spelling in #12 is reached. In shape 24 a comparison of the first four
    // characters alone would wrongly stop at 'Body2'.
    const struct
    {
        int shape;
        int body; // 0: none
        const char *why;
    } cases[] = {{23, 20, "'BODY' is \"Body\""},
                 {24, 12, "'Body2' is not \"Body\""},
                 {25, 0, "no \"Body\" at all"},
                 {27, 26, "'body' is \"Body\", whatever its type"}};
    for (const auto &c : cases)
        EXPECT_EQ(findIn(c.shape), c.body ? opened.entity(c.body) : nullptr) << c.why;
}

// The prefix is compared with its dots and without regard to case, over its whole length. Text
// that matches no prefix gives the factor 1, as for a unit without a prefix: ".MILL." is too short
// and ".MILLI.X" too long.
TEST(KernelObjectsTest, PrefixFactors)
{
    const struct
    {
        const char *prefix;
        double factor;
    } cases[] = {{".EXA.", 1e18},   {".MILLI.", 1e-3}, {".milli.", 1e-3}, {".ATTO.", 1e-18},
                 {".MILLI.X", 1.0}, {".MILL.", 1.0},   {"", 1.0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(IfcGeometryContext::prefixFactor(c.prefix), c.factor) << c.prefix;
}

// Placements and operators that read as flat, looping or missing still give whole solids.
TEST(KernelObjectsTest, PlacementsAndOperatorsEndAndStaySolid)
{
    // Volume does not depend on where a solid lies, so these rows check that reading ends and that
    // axes stay usable, not positions. With axis and reference direction both along z their cross
    // product is zero, and using it as it is would flatten the block. The turned operator doubles
    // three axes, hence 8 blocks; its row cuts the block's text off before #13, which leaves the
    // representation #12 to be mapped and no product #14.
    const struct
    {
        const char *name;
        std::string lines;
        double volume;
    } cases[] = {
        {"reference direction along the axis",
         "#20=IFCAXIS2PLACEMENT3D(#4,#5,#5);\n" + blockLines("IFCCOLUMN", "#20"), kBlock},
        {"missing position", blockLines("IFCCOLUMN", "$"), kBlock},
        {"placements relative to each other",
         "#20=IFCLOCALPLACEMENT(#21,#7);\n#21=IFCLOCALPLACEMENT(#20,#7);\n" +
             blockLines("IFCCOLUMN", "#7", "#20"),
         kBlock},
        // A quarter turn scaled by 2: the scale multiplies the whole axis columns.
        {"scaled turning operator",
         blockLines("IFCCOLUMN").substr(0, blockLines("IFCCOLUMN").find("#13=")) +
             "#30=IFCREPRESENTATIONMAP(#7,#12);\n"
             "#36=IFCDIRECTION((0.,1.,0.));\n#37=IFCDIRECTION((-1.,0.,0.));\n"
             "#31=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#36,#37,#4,2.,$);\n"
             "#32=IFCMAPPEDITEM(#30,#31);\n"
             "#33=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#32));\n"
             "#34=IFCPRODUCTDEFINITIONSHAPE($,$,(#33));\n"
             "#35=IFCCOLUMN('m',$,$,$,$,#8,#34,$);\n",
         8 * kBlock},
        {"mapped representation with two items",
         blockLines("IFCCOLUMN") + "#30=IFCREPRESENTATIONMAP(#7,#12);\n"
                                   "#31=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#4,$,$);\n"
                                   "#36=IFCCARTESIANPOINT((5000.,0.,0.));\n"
                                   "#37=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#36,$,$);\n"
                                   "#32=IFCMAPPEDITEM(#30,#31);\n#38=IFCMAPPEDITEM(#30,#37);\n"
                                   "#33=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',"
                                   "(#32,#38));\n"
                                   "#34=IFCPRODUCTDEFINITIONSHAPE($,$,(#33));\n"
                                   "#35=IFCCOLUMN('m',$,$,$,$,#8,#34,$);\n",
         2 * kBlock},
        {"composite curve that contains itself",
         "#20=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#21);\n"
         "#21=IFCCOMPOSITECURVE((#20),.F.);\n"
         "#22=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#21);\n"
         "#23=IFCEXTRUDEDAREASOLID(#22,#7,#5,100.);\n"
         "#33=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#23));\n"
         "#34=IFCPRODUCTDEFINITIONSHAPE($,$,(#33));\n"
         "#35=IFCCOLUMN('m',$,$,$,$,#8,#34,$);\n",
         0.0},
        {"representation that maps itself",
         "#30=IFCREPRESENTATIONMAP(#7,#33);\n"
         "#31=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#4,$,$);\n"
         "#32=IFCMAPPEDITEM(#30,#31);\n"
         "#33=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#32));\n"
         "#34=IFCPRODUCTDEFINITIONSHAPE($,$,(#33));\n"
         "#35=IFCCOLUMN('m',$,$,$,$,#8,#34,$);\n",
         0.0},
    };
    for (const auto &c : cases) {
        const KernelObjectRecorder recorder = enumerate(modelFile(c.lines));
        // An object that is not reported adds nothing, so for the rows that loop it makes no
        // difference whether the product is left out or comes without a volume.
        double volume = 0.0;
        for (const KernelObject &object : recorder.objects) {
            // Rows with a mapped shape measure #35. The block #14 may still be in the same file
            // and counts only where one block is expected. In the row with two mapped items the
            // sum is thus 2 blocks and not 3.
            if (object.id == 35 || (c.volume == kBlock && object.id == 14))
                volume += objectVolume(object);
        }
        // The added 1e-9 gives the rows that expect 0 a tolerance, since a purely relative one
        // would be 0 there.
        EXPECT_NEAR(volume, c.volume, c.volume * 1e-9 + 1e-9) << c.name;
    }
}

// An arbitrary profile of a composite curve: a half circle trimmed by parameters in degrees
// closed by a line; the same with the sense disagreeing, with the trims given by points, and
// trimmed in radians in a file that declares them.
TEST(KernelObjectsTest, TrimmedCircleProfileInTheFilesAngleUnit)
{
    // This text defines the radian unit #60 as well as the degree unit #63 made from it; which of
    // them applies depends on the reference in the unit list.
    const std::string units = kDegreeUnit;
    // A half circle is cut into 19 chords, one more than its 18 whole steps of 10 degrees. With
    // the centre they form 19 triangles of area r * r * sin(pi / 19) / 2, about 1 563 649 square
    // millimetres together, against 1 570 796 for the true half disc. The difference is far above
    // the tolerance, so the number of chords is tested too.
    const std::string profile = arcProfileMember(
        "#23=IFCTRIMMEDCURVE(#22,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(180.)),.T.,"
        ".PARAMETER.);\n"
        "#24=IFCCARTESIANPOINT((-1000.,0.));\n#25=IFCCARTESIANPOINT((1000.,0.));\n"
        "#26=IFCPOLYLINE((#24,#25));\n");
    // 19 chords of at most 10 degrees over the half circle.
    const double area = 0.5 * 1000.0 * 1000.0 * 19 * std::sin(M_PI / 19);
    // Trims given only by points are taken as points whatever the curve prefers.
    const std::string pointTrims =
        replaced(profile, "(#22,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(180.)),.T.,",
                 "(#22,(#25),(#24),.T.,");
    // The trims are now the points #25 and #24, at 0 and 180 degrees, while the curve still says
    // .PARAMETER.
    const KernelObjectRecorder byPoints = enumerate(modelFile(units + pointTrims, "#1,#63"));
    ASSERT_EQ(byPoints.objects.size(), 1u);
    EXPECT_NEAR(objectVolume(byPoints.objects[0]), area * 100.0, area * 100.0 * 1e-9);
    for (const std::string &sense : {std::string(".T."), std::string(".F.")}) {
        // Only the sense changes. The arc's ends stay at 0 and 180 degrees, so the same closing
        // line fits both halves.
        const KernelObjectRecorder recorder = enumerate(modelFile(
            units + replaced(profile, "(#22,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(180.)),.T.",
                             "(#22,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(180.))," + sense),
            "#1,#63"));
        ASSERT_EQ(recorder.objects.size(), 1u) << sense;
        // Against the sense the arc runs clockwise, through the lower half: the same chords.
        EXPECT_NEAR(objectVolume(recorder.objects[0]), area * 100.0, area * 100.0 * 1e-9) << sense;
    }
    // A file that declares radians trims the same half circle by 0 and pi (read as degrees, a
    // sliver of 3.14 degrees).
    const KernelObjectRecorder radians =
        enumerate(modelFile(units + replaced(profile, "(IFCPARAMETERVALUE(180.))",
                                             "(IFCPARAMETERVALUE(3.141592653589793))"),
                            "#1,#60"));
    // The unit list names #60 here instead of #63 and the trim is written as pi; the rest of the
    // text is unchanged, so a fixed angle unit would fail one of the runs.
    ASSERT_EQ(radians.objects.size(), 1u);
    EXPECT_NEAR(objectVolume(radians.objects[0]), area * 100.0, area * 100.0 * 1e-9);
}

// Against the basis curve's sense, parameter trims run clockwise from the first trim to the
// second, as point trims do: trims 0 and 90 give the three-quarter arc (27 + 1 chords), not
// the quarter run backwards.
TEST(KernelObjectsTest, ParameterTrimsAgainstTheSenseRunClockwise)
{
    // The closing polyline runs from the arc's end at 90 degrees through the centre #21 to its
    // start at 0 degrees, which makes the profile a sector. SENSE is filled in for each row.
    const std::string profile = arcProfileMember(
        "#23=IFCTRIMMEDCURVE(#22,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(90.)),SENSE,"
        ".PARAMETER.);\n"
        "#24=IFCCARTESIANPOINT((0.,1000.));\n#25=IFCCARTESIANPOINT((1000.,0.));\n"
        "#26=IFCPOLYLINE((#24,#21,#25));\n");
    // The volume of a sector cut into chords: that many triangles with their tip at the centre,
    // times the depth of 100. A quarter gives 10 chords of 9 degrees and about 78.2e6, three
    // quarters 28 chords and about 234.5e6, so running the wrong way round cannot pass for the
    // other.
    const auto sector = [](int chords, double radians) {
        return 0.5 * 1000.0 * 1000.0 * chords * std::sin(radians / chords) * 100.0;
    };
    const struct
    {
        const char *sense;
        double volume;
    } cases[] = {{".T.", sector(10, M_PI / 2)}, {".F.", sector(28, 1.5 * M_PI)}};
    for (const auto &c : cases) {
        const KernelObjectRecorder recorder =
            enumerate(modelFile(kDegreeUnit + replaced(profile, "SENSE", c.sense), "#1,#63"));
        ASSERT_EQ(recorder.objects.size(), 1u) << c.sense;
        EXPECT_NEAR(objectVolume(recorder.objects[0]), c.volume, c.volume * 1e-9) << c.sense;
    }
}

// A trimmed line runs from its first trim to its second whatever its sense; a composite segment
// against its sense runs reversed, lines too: either way the square closes at its joints.
TEST(KernelObjectsTest, TrimmedLinesFollowTheirSegmentsSense)
{
    // Three sides of the square are polylines and the fourth, from (1000, 0) up to (1000, 1000),
    // is the trimmed line #28. The text put in for TRIMS closes the bracket before it and opens
    // and closes the next, so it has to hold both trims and the sense.
    const std::string square =
        "#20=IFCCARTESIANPOINT((0.,0.));\n#21=IFCCARTESIANPOINT((1000.,0.));\n"
        "#22=IFCCARTESIANPOINT((1000.,1000.));\n"
        "#23=IFCCARTESIANPOINT((0.,1000.));\n#24=IFCPOLYLINE((#20,#21));\n"
        "#25=IFCDIRECTION((0.,1.));\n#26=IFCVECTOR(#25,1.);\n"
        "#27=IFCLINE(#21,#26);\n"
        "#28=IFCTRIMMEDCURVE(#27,(TRIMS,.CARTESIAN.);\n"
        "#29=IFCPOLYLINE((#22,#23,#20));\n"
        "#30=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#24);\n"
        "#31=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,SAMESENSE,#28);\n"
        "#32=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#29);\n"
        "#33=IFCCOMPOSITECURVE((#30,#31,#32),.F.);\n";
    // In the first row the line runs down from #22 to #21 and the segment turns it round. In the
    // second the trims already run up, and the sense .F. must not turn them. Both bring the side
    // in going up, from the end of #24 to the start of #29.
    const struct
    {
        const char *name;
        const char *trims;
        const char *sameSense;
    } cases[] = {{"segment against its sense", "#22),(#21),.T.", ".F."},
                 {"line against its basis curve", "#21),(#22),.F.", ".T."}};
    for (const auto &c : cases) {
        StoreDocument opened(
            modelFile(replaced(replaced(square, "TRIMS", c.trims), "SAMESENSE", c.sameSense)));
        IfcGeometryContext context(opened.document());
        context.readProjectUnits();
        // The pieces have 2, 2 and 3 points. The two joints and the closing corner are each shared
        // by two pieces and appear once in the result, which leaves the 4 corners.
        EXPECT_EQ(context.curvePointList(opened.entity(33)),
                  (PointList{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}))
            << c.name;
    }
}

// Trims that meet make the whole circle, run like the circle itself when the sense agrees and
// clockwise against it, as a trimmed arc runs; a composite segment against its own sense turns
// the run once more. A column on that circle is the same solid, faces outwards, whichever way
// the circle runs.
TEST(KernelObjectsTest, AFullCircleRunsWithItsBasisCurveWhenTheSenseAgrees)
{
    // The block's rectangle gives way to a circle of radius 300 whose two trims are the same point
    // #49. SENSE belongs to the trimmed curve and SAMESENSE to the composite segment around it.
    const std::string lines =
        replaced(blockLines(), "IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1000.,2000.)",
                 "IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#46)") +
        "#45=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,SAMESENSE,#50);\n"
        "#46=IFCCOMPOSITECURVE((#45),.F.);\n"
        "#47=IFCAXIS2PLACEMENT2D(#48,$);\n#48=IFCCARTESIANPOINT((0.,0.));\n"
        "#49=IFCCARTESIANPOINT((300.,0.));\n#51=IFCCIRCLE(#47,300.);\n"
        "#50=IFCTRIMMEDCURVE(#51,(#49),(#49),SENSE,.CARTESIAN.);\n";
    // A whole circle is cut into 30 chords of 12 degrees. Their triangles have an area of 15 * 300
    // * 300 * sin(12 degrees), about 280 681, which over the height of 3000 gives about 8.42e8.
    const double column = 0.5 * 30 * 300.0 * 300.0 * std::sin(2 * M_PI / 30) * 3000.0;
    // Each .F. turns the run once, so two of them cancel out: the circle runs counter-clockwise
    // when both senses are equal.
    const struct
    {
        const char *sense;
        const char *sameSense;
        bool counterClockwise;
    } cases[] = {
        {".T.", ".T.", true}, {".F.", ".T.", false}, {".T.", ".F.", false}, {".F.", ".F.", true}};
    for (const auto &c : cases) {
        // SAMESENSE is filled in first because it ends in SENSE and stands earlier in the text.
        // The other way round, the value for SENSE would land inside SAMESENSE in #45.
        const std::string file =
            modelFile(replaced(replaced(lines, "SAMESENSE", c.sameSense), "SENSE", c.sense));
        StoreDocument opened(file);
        IfcGeometryContext context(opened.document());
        context.readProjectUnits();
        const PointList circle = context.curvePointList(opened.entity(46));
        // 30 points for 30 chords: the start is not repeated at the end. Fatal, so that the
        // direction is judged on the complete run.
        ASSERT_EQ(circle.size(), 30u) << c.sense << c.sameSense;
        EXPECT_EQ(isCounterClockwise(circle), c.counterClockwise) << c.sense << c.sameSense;
        // Guards against a list of the right length whose points do not lie on the circle, such as
        // one gathered at the trim point.
        for (const Vector3 &p : circle)
            EXPECT_NEAR(std::hypot(p[0], p[1]), 300.0, 1e-9) << c.sense << c.sameSense;
        const KernelObjectRecorder recorder = enumerate(file);
        ASSERT_EQ(recorder.objects.size(), 1u) << c.sense << c.sameSense;
        // Signed: faces turned inwards would give a negative volume.
        const auto bodies = BodyListReader(recorder.objects[0].blob).read();
        ASSERT_EQ(bodies.size(), 1u) << c.sense << c.sameSense;
        EXPECT_NEAR(bodies[0]->toPolyhedron()->signedVolume(), column, 1.0)
            << c.sense << c.sameSense;
    }
}

// A curve within 64 nested composite curves still gives its points; one more level gives
// nothing (a composite that contains itself ends there).
TEST(KernelObjectsTest, CompositeCurvesNestUpTo64Levels)
{
    // Beyond the limit the result is empty, not cut short: the counts are the polyline's 2 points
    // or none. Units are not read here because the number of points does not depend on them.
    for (const auto &[levels, count] : {std::pair{64, size_t(2)}, {65, size_t(0)}}) {
        StoreDocument opened(modelFile("#90=IFCCARTESIANPOINT((1000.,0.));\n"
                                       "#91=IFCPOLYLINE((#4,#90));\n" +
                                       nestedCompositeLines(levels, 91, 100)));
        IfcGeometryContext context(opened.document());
        // A level takes two instance numbers, counted from 100, and the outermost curve has the
        // last one: #227 for 64 levels and #229 for 65.
        EXPECT_EQ(context.curvePointList(opened.entity(100 + 2 * levels - 1)).size(), count)
            << levels;
    }
}

// Trimmed curves read on their own (#30, in a file whose angles are degrees): how trims
// given by points and parameters become the run's ends, and how finely an arc is cut.
TEST(KernelObjectsTest, TrimmedCurvePointsTable)
{
    // Rows on a plain circle start with this text. The rows' own lines use #20 to #30, clear of
    // the angle units at #60 to #63 that are put before them below.
    const std::string circle = "#20=IFCAXIS2PLACEMENT2D(#21,$);\n#21=IFCCARTESIANPOINT((0.,0.));\n"
                               "#22=IFCCIRCLE(#20,1000.);\n";
    // Both the sine and the cosine of 45 degrees.
    const double halfRoot = std::sqrt(0.5);
    // An arc has one chord more than its whole steps of 10 degrees, and one point more than
    // chords: 45 degrees give 5 chords and 6 points, 90 degrees 11 points. Trims 0.001 apart leave
    // just under 360 degrees, so 35 whole steps, 36 chords and 37 points. The second point is in
    // the table because it shows both the step and the direction of the run, which the two ends do
    // not.
    const struct
    {
        const char *name;
        std::string lines;
        size_t count;
        Vector3 first, second, last;
    } cases[] = {
        // The arc is cut by the ellipse's own parameter: 45 degrees of it in five chords, not
        // the 26.6 degrees of the second trim's polar angle in three.
        {"ellipse arc between its parameters 0 and 45",
         "#20=IFCAXIS2PLACEMENT2D(#21,$);\n#21=IFCCARTESIANPOINT((0.,0.));\n"
         "#22=IFCELLIPSE(#20,2000.,1000.);\n#23=IFCCARTESIANPOINT((2000.,0.));\n"
         "#24=IFCCARTESIANPOINT((" +
             std::to_string(2000 * halfRoot) + "," + std::to_string(1000 * halfRoot) +
             "));\n"
             "#30=IFCTRIMMEDCURVE(#22,(#23),(#24),.T.,.CARTESIAN.);\n",
         6,
         {2000, 0, 0},
         {2000 * std::cos(M_PI / 20), 1000 * std::sin(M_PI / 20), 0},
         {2000 * halfRoot, 1000 * halfRoot, 0}},
        // The second trim has only a parameter, so the first is read by its parameter too,
        // not by its point.
        {"one trim by parameter makes both",
         circle + "#23=IFCCARTESIANPOINT((1000.,0.));\n"
                  "#30=IFCTRIMMEDCURVE(#22,(#23,IFCPARAMETERVALUE(90.)),"
                  "(IFCPARAMETERVALUE(180.)),.T.,.CARTESIAN.);\n",
         11,
         {0, 1000, 0},
         {-1000 * std::sin(M_PI / 20), 1000 * std::cos(M_PI / 20), 0},
         {-1000, 0, 0}},
        {"line trimmed by parameters lies in the plane",
         "#21=IFCCARTESIANPOINT((0.,0.,5.));\n#25=IFCDIRECTION((1.,0.));\n"
         "#26=IFCVECTOR(#25,1000.);\n#27=IFCLINE(#21,#26);\n"
         "#30=IFCTRIMMEDCURVE(#27,(IFCPARAMETERVALUE(1.)),(IFCPARAMETERVALUE(2.)),.T.,"
         ".PARAMETER.);\n",
         2,
         {1000, 0, 0},
         {2000, 0, 0},
         {2000, 0, 0}},
        // Trims exactly the tolerance (0.001 mm) apart are an arc all but round, not the whole
        // circle of 30 points.
        {"trims the tolerance apart",
         circle + "#23=IFCCARTESIANPOINT((0.,1000.));\n#24=IFCCARTESIANPOINT((0.001,1000.));\n"
                  "#30=IFCTRIMMEDCURVE(#22,(#23),(#24),.T.,.CARTESIAN.);\n",
         37,
         {0, 1000, 0},
         {-1000 * std::sin(M_PI / 18), 1000 * std::cos(M_PI / 18), 0},
         {0.001, 1000, 0}},
        // Parameter trims lie on the conic where it is placed, whatever the master
        // representation says (not around the origin when it is not .PARAMETER.).
        {"parameter trims with an unspecified master representation",
         "#20=IFCAXIS2PLACEMENT2D(#21,$);\n#21=IFCCARTESIANPOINT((100.,0.));\n"
         "#22=IFCCIRCLE(#20,1000.);\n"
         "#30=IFCTRIMMEDCURVE(#22,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(90.)),.T.,"
         ".UNSPECIFIED.);\n",
         11,
         {1100, 0, 0},
         {100 + 1000 * std::cos(M_PI / 20), 1000 * std::sin(M_PI / 20), 0},
         {100, 1000, 0}},
        // A circle of radius 0 is its centre: trims there make the whole circle, trims off it
        // keep their points and the arc between them passes through the centre.
        {"circle of radius 0 trimmed at its centre",
         "#20=IFCAXIS2PLACEMENT2D(#21,$);\n#21=IFCCARTESIANPOINT((0.,0.));\n"
         "#22=IFCCIRCLE(#20,0.);\n"
         "#30=IFCTRIMMEDCURVE(#22,(#21),(#21),.T.,.CARTESIAN.);\n",
         30,
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0}},
        {"circle of radius 0 trimmed off its centre",
         "#20=IFCAXIS2PLACEMENT2D(#21,$);\n#21=IFCCARTESIANPOINT((0.,0.));\n"
         "#22=IFCCIRCLE(#20,0.);\n#23=IFCCARTESIANPOINT((1000.,0.));\n"
         "#24=IFCCARTESIANPOINT((0.,1000.));\n"
         "#30=IFCTRIMMEDCURVE(#22,(#23),(#24),.T.,.CARTESIAN.);\n",
         11,
         {1000, 0, 0},
         {0, 0, 0},
         {0, 1000, 0}},
    };
    for (const auto &c : cases) {
        StoreDocument opened(modelFile(kDegreeUnit + c.lines, "#1,#63"));
        IfcGeometryContext context(opened.document());
        context.readProjectUnits();
        const PointList points = context.curvePointList(opened.entity(30));
        EXPECT_EQ(points.size(), c.count) << c.name;
        // A wrong count has been reported by now. Going on to the next row avoids reading points
        // that are not there.
        if (points.size() != c.count)
            continue;
        // Pairs an index with the point expected there. In the row of the trimmed line, which has
        // two points, the second and the last are the same one.
        for (const auto &[at, expected] :
             {std::pair{size_t(0), c.first}, {size_t(1), c.second}, {c.count - 1, c.last}}) {
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(points[at][size_t(axis)], expected[size_t(axis)], 1e-3)
                    << c.name << " point " << at << " axis " << axis;
        }
    }
}

// Openings are read when their wall is cut, wherever the file lists them; the relation comes
// last so that the wall is neither before nor after every line it needs.
TEST(KernelObjectsTest, OpeningBeforeOrAfterItsWallIsCut)
{
    // The opening is 5000 deep and the wall 3000 high, so it comes out through the top and only
    // 3000 of its depth counts. Both start at z 0, which makes their lower faces lie in one plane.
    const std::string opening = "#20=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,200.,400.);\n"
                                "#21=IFCEXTRUDEDAREASOLID(#20,#7,#5,5000.);\n"
                                "#22=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#21));\n"
                                "#23=IFCPRODUCTDEFINITIONSHAPE($,$,(#22));\n"
                                "#24=IFCOPENINGELEMENT('o',$,$,$,$,#8,#23,$);\n";
    // The link between the two: wall #14 is voided by opening #24. It names both by number,
    // whichever stands first.
    const std::string relation = "#25=IFCRELVOIDSELEMENT('v',$,$,$,#14,#24);\n";
    for (const bool openingFirst : {true, false}) {
        const std::string lines = openingFirst ? opening + blockLines("IFCWALL") + relation
                                               : blockLines("IFCWALL") + opening + relation;
        const KernelObjectRecorder recorder = enumerate(modelFile(lines));
        // One object and not two: the opening acts on its wall and is not reported for itself.
        ASSERT_EQ(recorder.objects.size(), 1u) << openingFirst;
        EXPECT_EQ(recorder.objects[0].id, 14);
        // The wall was given as an extrusion; after the cut its body is a boundary representation,
        // kind 0.
        EXPECT_EQ(kindsOf(recorder.objects[0]), std::vector<int>{0});
        EXPECT_NEAR(objectVolume(recorder.objects[0]), kBlock - 200.0 * 400.0 * 3000.0, 1.0)
            << openingFirst;
    }
}

// The opening spans 5000 x 5000 x 5000 around a block of 1000 x 2000 x 3000, so nothing of the
// wall remains. The wall is then not reported at all, instead of coming with an empty blob, and
// the enumeration still answers 1.
TEST(KernelObjectsTest, OpeningThatSwallowsItsWallRemovesIt)
{
    const std::string lines = blockLines("IFCWALL") +
                              "#20=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,5000.,5000.);\n"
                              "#21=IFCEXTRUDEDAREASOLID(#20,#7,#5,5000.);\n"
                              "#22=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#21));\n"
                              "#23=IFCPRODUCTDEFINITIONSHAPE($,$,(#22));\n"
                              "#24=IFCOPENINGELEMENT('o',$,$,$,$,#8,#23,$);\n"
                              "#25=IFCRELVOIDSELEMENT('v',$,$,$,#14,#24);\n";
    EXPECT_TRUE(enumerate(modelFile(lines)).objects.empty());
}

} // namespace

namespace {

// A block minus a solid operand: a 1000 x 2000 x 1000 piece at its top goes.
TEST(KernelObjectsTest, DifferenceWithASolidOperand)
{
    // The operand #23 starts at z 2000 and reaches to 7000, so the block keeps its lower 2000.
    // Both profiles are 2000 wide in y, so the operand's sides lie in the planes y = -1000 and y =
    // 1000 of the block's own sides, and the cut has to cope with faces that coincide.
    const std::string lines = "#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1000.,2000.);\n"
                              "#11=IFCEXTRUDEDAREASOLID(#10,#7,#5,3000.);\n"
                              "#20=IFCCARTESIANPOINT((0.,0.,2000.));\n"
                              "#21=IFCAXIS2PLACEMENT3D(#20,$,$);\n"
                              "#22=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,2000.,2000.);\n"
                              "#23=IFCEXTRUDEDAREASOLID(#22,#21,#5,5000.);\n"
                              "#24=IFCBOOLEANRESULT(.DIFFERENCE.,#11,#23);\n"
                              "#12=IFCSHAPEREPRESENTATION($,'Body','CSG',(#24));\n"
                              "#13=IFCPRODUCTDEFINITIONSHAPE($,$,(#12));\n"
                              "#14=IFCBEAM('b',$,$,$,$,#8,#13,$);\n";
    const KernelObjectRecorder recorder = enumerate(modelFile(lines));
    ASSERT_EQ(recorder.objects.size(), 1u);
    // Two of the block's three thousand millimetres of height are left, 4e9.
    EXPECT_NEAR(objectVolume(recorder.objects[0]), kBlock * 2 / 3, 1.0);
}

// An operand reaching beyond the booleans' range (an infinite depth, one whose products
// overflow) is not cut out: the block stays whole, and the enumeration ends.
TEST(KernelObjectsTest, DifferenceWithAnOperandBeyondRangeLeavesTheElement)
{
    // The first depth is beyond the largest double and is read as infinite. The second is still
    // finite, just under that limit of about 1.8E308, but overflows as soon as it is multiplied by
    // an ordinary length. The nested result #25 takes the same operand off once more, so the
    // outcome of a refused cut has to be usable as the first operand of another.
    for (const char *depth : {"1.0E400", "1.7E308"}) {
        const std::string lines = "#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1000.,2000.);\n"
                                  "#11=IFCEXTRUDEDAREASOLID(#10,#7,#5,3000.);\n"
                                  "#20=IFCCARTESIANPOINT((0.,0.,2000.));\n"
                                  "#21=IFCAXIS2PLACEMENT3D(#20,$,$);\n"
                                  "#22=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,2000.,2000.);\n"
                                  "#23=IFCEXTRUDEDAREASOLID(#22,#21,#5," +
                                  std::string(depth) +
                                  ");\n"
                                  "#24=IFCBOOLEANRESULT(.DIFFERENCE.,#11,#23);\n"
                                  "#25=IFCBOOLEANRESULT(.DIFFERENCE.,#24,#23);\n"
                                  "#12=IFCSHAPEREPRESENTATION($,'Body','CSG',(#25));\n"
                                  "#13=IFCPRODUCTDEFINITIONSHAPE($,$,(#12));\n"
                                  "#14=IFCBEAM('b',$,$,$,$,#8,#13,$);\n";
        const KernelObjectRecorder recorder = enumerate(modelFile(lines));
        ASSERT_EQ(recorder.objects.size(), 1u) << depth;
        // The full volume: refusing the operand must leave the first solid as it was, neither
        // emptied nor dropped from the list.
        EXPECT_NEAR(objectVolume(recorder.objects[0]), kBlock, 1.0) << depth;
    }
}

// Every opening of the Revit samples is cut by the kernel or the geometry library.
TEST(KernelObjectsTest, SamplesLeaveNoElementUncut)
{
    for (const char *file : {"duplex-revit.ifc", "office-a-revit.ifc"}) {
        StoreDocument opened(StoreDocument::sampleText(file));
        IfcGeometryContext context(opened.document());
        // Called on a fresh context, without the separate reads of units and storeys that other
        // tests make first.
        const std::vector<IfcObjectRecord> records = context.collectObjects();
        // Keeps the next check from passing for nothing: a model from which no object was read
        // would have none left uncut either.
        EXPECT_GT(records.size(), 100u) << file;
        EXPECT_EQ(context.uncutCount(), 0) << file;
    }
}

} // namespace

namespace {

// A loop of more corners than the record's 16-bit sizes hold is dropped, not wrapped.
TEST(KernelObjectsTest, LoopTooLongForTheRecordIsDropped)
{
    // More than the 32767 a signed 16-bit size can hold. Stored all the same, 33000 would wrap to
    // -32536 and a reader would lose its place in the loops that follow.
    constexpr int kCorners = 33000;
    // A plain square face of 4 corners goes beside the long one. It has to survive, which shows
    // that the loop is dropped and not the whole body.
    std::string lines = "#20=IFCCARTESIANPOINT((0.,0.,0.));\n#21=IFCCARTESIANPOINT((1.,0.,0.));\n"
                        "#22=IFCCARTESIANPOINT((1.,1.,0.));\n#23=IFCCARTESIANPOINT((0.,1.,0.));\n"
                        "#24=IFCPOLYLOOP((#20,#21,#22,#23));\n#25=IFCFACEOUTERBOUND(#24,.T.);\n"
                        "#26=IFCFACE((#25));\n";
    std::string polygon;
    for (int i = 0; i < kCorners; ++i) {
        const double a = 2.0 * M_PI * i / kCorners;
        // The points are numbered from 1000 to stay clear of the numbers around them. Six decimals
        // keep them apart: on a radius of 100 neighbours are about 0.019 apart.
        lines += "#" + std::to_string(1000 + i) + "=IFCCARTESIANPOINT((" +
                 std::to_string(100.0 * std::cos(a)) + "," + std::to_string(100.0 * std::sin(a)) +
                 ",5.));\n";
        // Builds the reference list of the loop as it goes, with a comma before each entry but the
        // first.
        polygon += (i ? ",#" : "#") + std::to_string(1000 + i);
    }
    // Both faces go into one face set, so the long loop and the square meet in the same body.
    lines += "#30=IFCPOLYLOOP((" + polygon +
             "));\n#31=IFCFACEOUTERBOUND(#30,.T.);\n#32=IFCFACE((#31));\n"
             "#33=IFCCONNECTEDFACESET((#26,#32));\n#34=IFCFACEBASEDSURFACEMODEL((#33));\n"
             "#35=IFCSHAPEREPRESENTATION($,'Body','SurfaceModel',(#34));\n"
             "#36=IFCPRODUCTDEFINITIONSHAPE($,$,(#35));\n"
             "#37=IFCPLATE('p',$,$,$,$,#8,#36,$);\n";
    const KernelObjectRecorder recorder = enumerate(modelFile(lines));
    ASSERT_EQ(recorder.objects.size(), 1u);
    const auto bodies = BodyListReader(recorder.objects[0].blob).read();
    ASSERT_EQ(bodies.size(), 1u);
    const auto &brep = static_cast<const BoundaryRepresentation &>(*bodies[0]);
    // Sizes and counts have to stay in step: a single loop of 4 corners, and a single face that
    // has one loop. The face of the dropped loop goes with it, instead of staying behind as a face
    // without loops.
    EXPECT_EQ(brep.loopSizes(), std::vector<int16_t>{4});
    EXPECT_EQ(brep.faceLoopCounts(), std::vector<int16_t>{1});
}

} // namespace

namespace {

// The box of every body the object reports, in model millimetres.
KernelBox objectBox(const KernelObject &object)
{
    // Starts from a box that holds nothing, so the first body sets it and later ones widen it. An
    // object without bodies gives this empty box back. Elements 0 to 2 are the lowest x, y and z,
    // elements 3 to 5 the highest.
    KernelBox box = emptyKernelBox();
    for (const auto &body : BodyListReader(object.blob).read()) {
        const auto polyhedron = body->toPolyhedron();
        polyhedron->computeBox();
        extendBox(box, polyhedron->box());
    }
    return box;
}

// Profiles, 2D positions, non-uniform operators and grid placements: each row's product #14
// (the 3000 mm block's extrusion with its profile or placement swapped) must give its analytic
// volume and land where its placement puts it.
TEST(KernelObjectsTest, ProfilesAndPlacementsTable)
{
    // Has to match the profile line in blockLines to the character, semicolon included; if the two
    // drift apart, the substitution reports it.
    const std::string rectangle = "#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1000.,2000.);";
    // The text given has to define #10 again, since the extrusion #11 refers to it by that number,
    // and has to end with its own semicolon.
    const auto withProfile = [&](const std::string &profile) {
        return replaced(blockLines(), rectangle, profile);
    };
    // A half ellipse (semi-axes 1000 and 500) turned a quarter, trimmed by points and closed by
    // its diameter: 19 chords (one more than whole 10 degree steps), none at the apex.
    const std::string halfEllipse =
        "#40=IFCCARTESIANPOINT((0.,0.));\n#41=IFCDIRECTION((0.,1.));\n"
        "#42=IFCAXIS2PLACEMENT2D(#40,#41);\n#43=IFCELLIPSE(#42,1000.,500.);\n"
        "#44=IFCCARTESIANPOINT((0.,1000.));\n#45=IFCCARTESIANPOINT((0.,-1000.));\n"
        "#46=IFCTRIMMEDCURVE(#43,(#44),(#45),.T.,.CARTESIAN.);\n"
        "#47=IFCPOLYLINE((#45,#44));\n"
        "#48=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#46);\n"
        "#49=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#47);\n"
        "#50=IFCCOMPOSITECURVE((#48,#49),.F.);\n";
    // The chords' triangles again, with the product of the two semi-axes in place of the squared
    // radius: 19 halves are 9.5, and the area comes to about 781 824.
    const double halfEllipseArea = 9.5 * 1000.0 * 500.0 * std::sin(M_PI / 19);
    // With 19 chords the apex at 9.5 steps falls in the middle of a chord, so the farthest corners
    // are those at 9 and 10 steps. They reach about 498.3 and not the full 500.
    const double halfEllipseReach = 500.0 * std::sin(9 * M_PI / 19);
    // Maps the block's representation #12 through an operator #31. The row that uses it supplies
    // #31 and the product #35.
    const std::string mapped =
        "#30=IFCREPRESENTATIONMAP(#7,#12);\n"
        "#32=IFCMAPPEDITEM(#30,#31);\n"
        "#33=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#32));\n"
        "#34=IFCPRODUCTDEFINITIONSHAPE($,$,(#33));\n";
    const struct
    {
        const char *name;
        std::string lines;
        int id;
        double volume;
        Vector3 min, max;
    } cases[] = {
        {"I shape: flanges 200 x 20, web 10 over 400",
         withProfile("#10=IFCISHAPEPROFILEDEF(.AREA.,$,$,200.,400.,10.,20.,$);"),
         14,
         (2 * 200.0 * 20 + 10.0 * 360) * 3000,
         {-100, -200, 0},
         {100, 200, 3000}},
        {"L shape 300 deep, 200 wide, 20 thick",
         withProfile("#10=IFCLSHAPEPROFILEDEF(.AREA.,$,$,300.,200.,20.,$,$,$,$,$);"),
         14,
         (200.0 * 20 + 20.0 * 280) * 3000,
         {-100, -150, 0},
         {100, 150, 3000}},
        {"L shape without a width is equal-legged",
         withProfile("#10=IFCLSHAPEPROFILEDEF(.AREA.,$,$,300.,$,20.,$,$,$,$,$);"),
         14,
         (2 * 300.0 * 20 - 20.0 * 20) * 3000,
         {-150, -150, 0},
         {150, 150, 3000}},
        {"half ellipse on a turned 2D position",
         halfEllipse + withProfile("#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#50);"),
         14,
         halfEllipseArea * 3000,
         {-halfEllipseReach, -1000, 0},
         {0, 1000, 3000}},
        {"rectangle on a 2D position moved and turned a quarter",
         "#40=IFCCARTESIANPOINT((500.,300.));\n#41=IFCDIRECTION((0.,1.));\n"
         "#42=IFCAXIS2PLACEMENT2D(#40,#41);\n" +
             withProfile("#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,#42,1000.,2000.);"),
         14,
         kBlock,
         {-500, -200, 0},
         {1500, 800, 3000}},
        {"non-uniform operator scales each axis by its own factor",
         blockLines() + mapped +
             "#31=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#4,2.,$,3.,0.5);\n"
             "#35=IFCCOLUMN('m',$,$,$,$,#8,#34,$);\n",
         35,
         3 * kBlock,
         {-1000, -3000, 0},
         {1000, 3000, 1500}},
        {"grid placement keeps the product in its own coordinates",
         "#20=IFCGRIDPLACEMENT($,$);\n" + blockLines("IFCCOLUMN", "#7", "#20"),
         14,
         kBlock,
         {-500, -1000, 0},
         {500, 1000, 3000}},
        {"placement relative to a grid placement applies its own part only",
         "#20=IFCGRIDPLACEMENT($,$);\n#21=IFCCARTESIANPOINT((5000.,0.,0.));\n"
         "#22=IFCAXIS2PLACEMENT3D(#21,$,$);\n#23=IFCLOCALPLACEMENT(#20,#22);\n" +
             blockLines("IFCCOLUMN", "#7", "#23"),
         14,
         kBlock,
         {4500, -1000, 0},
         {5500, 1000, 3000}},
    };
    for (const auto &c : cases) {
        const KernelObjectRecorder recorder = enumerate(modelFile(c.lines));
        // Found by number because the row with the operator reports the unmapped block #14 as well
        // as the product it is about.
        const KernelObject *object = recorder.find(c.id);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_NEAR(objectVolume(*object), c.volume, c.volume * 1e-9) << c.name;
        // The volume stays the same when a solid is moved or turned, so the box is what shows a
        // position left out, a quarter turn the wrong way or a parent placement applied by
        // mistake.
        const KernelBox box = objectBox(*object);
        for (int axis = 0; axis < 3; ++axis) {
            // An absolute tolerance, because several of the expected limits are 0.
            EXPECT_NEAR(box[size_t(axis)], c.min[size_t(axis)], 1e-6) << c.name << " axis " << axis;
            // The highest values follow the three lowest, hence the offset of 3.
            EXPECT_NEAR(box[size_t(axis) + 3], c.max[size_t(axis)], 1e-6)
                << c.name << " axis " << axis;
        }
    }
}

} // namespace
