// The product walk and the representation items: what is reported, with which geometry.
#include "InterpSupport.h"
#include "interp/EntityAccess.h"
#include "interp/QvGeometryContext.h"

#include <map>

using namespace Stepweave;
using namespace StepweaveTest;

namespace {

// One call of the object callback, reduced to plain values so that it can be examined after the
// walk.
struct Report
{
    int id;
    // The type constant of the geometry, such as kExtrusion3d.
    int kind;
    // Whether a placement came with the geometry; false means the callback was given a null
    // placement.
    bool placed;
    // Entity id of the containing storey, or -1 when the product is in none.
    int32_t storey;
};

// Runs the whole walk as the enumeration does and records every report.
struct Walk
{
    // The walk runs inside the constructor, so the option and both callbacks must be set before
    // walkDocument. The callbacks capture this object's address, so a Walk has to stay where it
    // was built.
    explicit Walk(IfcDocument &document, bool skipAssemblies = true)
    {
        context.skipAssemblies = skipAssemblies;
        context.sharedGeometryCallback = [this](const IGeomObject3d &) { ++shared; };
        context.objectCallback = [this](IfcEntity *product, GeomPtr geometry,
                                        const QvPlacement *placement, int32_t storey) {
            // Keeps values and not the geometry or the placement pointer, so a report does not
            // depend on how long those live.
            reports.push_back({product->id(), geometry->type(), placement != nullptr, storey});
        };
        context.walkDocument(document);
    }
    // Returns the first report for an id, or null if the product was not reported. A second report
    // for the same product would go unnoticed here; the tests on the count and the order of
    // reports are there to catch it.
    const Report *find(int id) const
    {
        for (const Report &r : reports) {
            if (r.id == id)
                return &r;
        }
        return nullptr;
    }

    // Kept after the walk, because tests ask it about shared representations and aggregated parts.
    QvGeometryContext context;
    std::vector<Report> reports;
    int shared = 0;
};

// Whether the reports come in the order of the document's list of products.
bool reportsFollowTheDocumentsList(IfcDocument &document, const Walk &walk)
{
    // Maps an entity id to its position in the document's list.
    std::map<int, size_t> place;
    IfcEntities *products = document.findEntities("IfcProduct");
    // The size is taken before the insertion, so positions count from 0.
    for (IfcEntity *p : products->entities())
        place.emplace(p->id(), place.size());
    // The ids have been copied into the map, so the list can be released before the comparison and
    // its early return.
    products->release();
    for (size_t i = 1; i < walk.reports.size(); ++i) {
        // Equal positions fail as well, so a product reported twice in a row is caught. A reported
        // id that is not in the list makes at() throw, which fails the test.
        if (place.at(walk.reports[i - 1].id) >= place.at(walk.reports[i].id))
            return false;
    }
    return true;
}

// Millimetres; a 1000 x 200 rectangle extruded 3000 up (#20), placed at #31 and #33.
const std::string kShapes =
    "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n#2=IFCUNITASSIGNMENT((#1));\n"
    "#3=IFCPROJECT('p',$,$,$,$,$,$,$,#2);\n"
    "#10=IFCCARTESIANPOINT((0.,0.,0.));\n#11=IFCDIRECTION((0.,0.,1.));\n"
    "#12=IFCAXIS2PLACEMENT3D(#10,$,$);\n#13=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1000.,200.);\n"
    "#20=IFCEXTRUDEDAREASOLID(#13,#12,#11,3000.);\n"
    "#21=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#20));\n"
    "#22=IFCPRODUCTDEFINITIONSHAPE($,$,(#21));\n"
    "#23=IFCSHAPEREPRESENTATION($,'Body','SolidModel',(#20));\n"
    "#24=IFCPRODUCTDEFINITIONSHAPE($,$,(#23));\n"
    "#25=IFCSHAPEREPRESENTATION($,'Axis','Curve2D',(#20));\n"
    "#26=IFCPRODUCTDEFINITIONSHAPE($,$,(#25));\n"
    "#30=IFCCARTESIANPOINT((5000.,0.,0.));\n#31=IFCLOCALPLACEMENT($,#32);\n"
    "#32=IFCAXIS2PLACEMENT3D(#30,$,$);\n#33=IFCLOCALPLACEMENT(#31,#12);\n"
    "#40=IFCBUILDINGSTOREY('s',$,$,$,$,#31,$,$,.ELEMENT.,0.);\n";

// Looks for a representation identified as Body, ignoring case. The samples test uses it to tell
// which products must turn up in the walk.
bool hasBody(IfcEntity *product)
{
    // The list is null when it cannot be read, for example for a product without a shape; the loop
    // condition tests for that and the answer is then false.
    const Value *list = attributeList(attributeEntity(product, Attr::IfcProduct_Representation),
                                      Attr::IfcProductRepresentation_Representations);
    for (uint32_t i = 0; list && i < list->count(); ++i) {
        if (equalsNoCase(attributeText(valueEntity(list->items()[i]),
                                       Attr::IfcRepresentation_RepresentationIdentifier),
                         "Body"))
            return true;
    }
    return false;
}

} // namespace

// One document holds a product for each rule of the walk, so the rules are tested side by side and
// the order of reports can be compared as a whole.
TEST(ProductWalkTest, WallsOpeningsAggregatesAndFallbacks)
{
    // Wall #101 is voided by two openings, one placed at #31 and one without a placement. Stair
    // #110 has two flights and no shape, ramp #120 has one flight, and roof #130 has both a shape
    // and a part.
    StoreDocument doc(exchangeFile(
        kShapes + "#100=IFCWALL('w',$,$,$,$,#33,#22,$);\n"
                  "#101=IFCWALL('open',$,$,$,$,#33,#22,$);\n"
                  "#102=IFCOPENINGELEMENT('o1',$,$,$,$,#31,#22,$);\n"
                  "#103=IFCOPENINGELEMENT('o2',$,$,$,$,$,#22,$);\n"
                  "#104=IFCRELVOIDSELEMENT('v',$,$,$,#101,#102);\n"
                  "#105=IFCRELVOIDSELEMENT('v',$,$,$,#101,#103);\n"
                  "#110=IFCSTAIR('st',$,$,$,$,#31,$,$,.STRAIGHT_RUN_STAIR.);\n"
                  "#111=IFCSTAIRFLIGHT('f',$,$,$,$,#33,#22,$,$,$,$,$);\n"
                  "#112=IFCSTAIRFLIGHT('f',$,$,$,$,#33,#22,$,$,$,$,$);\n"
                  "#113=IFCRELAGGREGATES('a',$,$,$,#110,(#111,#112));\n"
                  "#120=IFCRAMP('r',$,$,$,$,$,$,$,.STRAIGHT_RUN_RAMP.);\n"
                  "#121=IFCRAMPFLIGHT('rf',$,$,$,$,#33,#22,$);\n"
                  "#122=IFCRELAGGREGATES('a',$,$,$,#120,(#121));\n"
                  "#130=IFCROOF('roof',$,$,$,$,$,#22,$,.FLAT_ROOF.);\n"
                  "#131=IFCSLAB('part',$,$,$,$,#33,#22,$,.ROOF.);\n"
                  "#132=IFCRELAGGREGATES('a',$,$,$,#130,(#131));\n"
                  "#140=IFCCOLUMN('solidmodel',$,$,$,$,$,#24,$);\n"
                  "#141=IFCCOLUMN('axis only',$,$,$,$,$,#26,$);\n"
                  "#142=IFCBEAM('no shape',$,$,$,$,#31,$,$);\n"
                  "#150=IFCRELCONTAINEDINSPATIALSTRUCTURE('c',$,$,$,(#100,#101),#40);\n"));
    Walk walk(doc.document());

    const Report *wall = walk.find(100);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->kind, kExtrusion3d);
    EXPECT_TRUE(wall->placed);
    // The storey comes from the containment relation #150, not from the placement, although #33 is
    // relative to the storey's #31.
    EXPECT_EQ(wall->storey, 40);

    const Report *voided = walk.find(101);
    ASSERT_TRUE(voided);
    // The wall and its openings have different placements, so they need common coordinates before
    // they can be subtracted. With the placement already applied, none is reported alongside.
    EXPECT_EQ(voided->kind, kCsg3d);
    EXPECT_FALSE(voided->placed) << "moved into model coordinates before the cut";
    EXPECT_FALSE(walk.find(102)) << "openings cut but are not reported";

    const Report *stair = walk.find(110);
    ASSERT_TRUE(stair);
    // The stair has no shape of its own, so its two flights are gathered under it and are not
    // reported by themselves.
    EXPECT_EQ(stair->kind, kCompositeGeomObject3d);
    EXPECT_FALSE(stair->placed);
    EXPECT_FALSE(walk.find(111));
    // The ramp takes over its single flight, with the flight's own placement wrapped around the
    // shape.
    EXPECT_EQ(walk.find(120)->kind, kTransformedGeomObject3d) << "one part: no composite";
    EXPECT_EQ(walk.find(130)->kind, kExtrusion3d) << "an own body wins over the parts";
    // The slab's shape is not used for the roof, yet as a part it is still not reported
    // separately.
    EXPECT_FALSE(walk.find(131));

    EXPECT_EQ(walk.find(140)->kind, kExtrusion3d) << "SolidModel goes through the item dispatch";
    EXPECT_EQ(walk.find(141)->kind, kExtrusion3d) << "no Body: the first representation";
    EXPECT_EQ(walk.find(141)->storey, -1);
    // Having a placement is not enough: without a shape, and without parts that have one, there is
    // nothing to report.
    EXPECT_FALSE(walk.find(142));
    // Reports follow the document's list of products: by type name, each type in file order.
    std::vector<int> order;
    for (const Report &r : walk.reports)
        order.push_back(r.id);
    // Columns come first, then ramp, roof, stair and walls. Roof #130 therefore precedes stair
    // #110 despite its higher id, while #140 and #141 keep their order in the file.
    EXPECT_EQ(order, (std::vector<int>{140, 141, 120, 130, 110, 100, 101}));
}

// Three products share one shape that places a mapped representation. Each product is reported,
// but the mapped shape is interpreted and announced a single time.
TEST(ProductWalkTest, MappedRepresentationsAreInterpretedOnce)
{
    StoreDocument doc(exchangeFile(
        kShapes + "#50=IFCREPRESENTATIONMAP(#32,#21);\n"
                  "#51=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#10,2.,$);\n"
                  "#52=IFCMAPPEDITEM(#50,#51);\n"
                  "#53=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#52));\n"
                  "#54=IFCPRODUCTDEFINITIONSHAPE($,$,(#53));\n"
                  "#60=IFCFURNISHINGELEMENT('a',$,$,$,$,$,#54,$);\n"
                  "#61=IFCFURNISHINGELEMENT('b',$,$,$,$,$,#54,$);\n"
                  "#62=IFCFURNISHINGELEMENT('c',$,$,$,$,$,#54,$);\n"));
    Walk walk(doc.document());
    EXPECT_EQ(walk.reports.size(), 3u);
    EXPECT_EQ(walk.shared, 1);
    EXPECT_EQ(walk.context.mappedRepresentationCount(), 1u);
    // This context is used without a walk, so the project units have to be read by hand before any
    // geometry is interpreted.
    QvGeometryContext context;
    context.readProjectUnits(doc.document());
    const GeomPtr mapped = context.interpretMappedItem(doc.entity(52));
    ASSERT_TRUE(mapped);
    const Box3 box = boundsOf(*mapped);
    // The profile is centred, so its 1000 width begins at -500. Moving it by the map's origin
    // gives 4500, and the factor 2 gives 9000. Scaling first would give 4000.
    EXPECT_NEAR(box.min[0], 2 * (5000 - 500), 1e-6) << "origin (5000,0,0), then scale 2";
    // The height of 3000 is doubled by the same factor.
    EXPECT_NEAR(box.max[2], 6000, 1e-6);
}

// A half space has no end, so the context stands in a finite box for it. These checks pin down
// which side of the plane the box lies on, how large it is and how its bounded variants are built.
TEST(ProductWalkTest, BooleansHalfSpacesAndCycles)
{
    // The plane #70 is level at z = 2000, between the foot and the top of the 3000 high extrusion.
    // Results #78 and #79 name each other as operands.
    StoreDocument doc(exchangeFile(
        kShapes + "#70=IFCPLANE(#71);\n#71=IFCAXIS2PLACEMENT3D(#72,$,$);\n"
                  "#72=IFCCARTESIANPOINT((0.,0.,2000.));\n"
                  "#73=IFCHALFSPACESOLID(#70,.F.);\n#74=IFCHALFSPACESOLID(#70,.T.);\n"
                  "#75=IFCBOOLEANCLIPPINGRESULT(.difference.,#20,#73);\n"
                  "#76=IFCBOOLEANRESULT(.DIFFERENCE.,#20,#74);\n"
                  "#77=IFCBOOLEANRESULT(.NOSUCH.,#20,#73);\n"
                  "#78=IFCBOOLEANRESULT(.UNION.,#79,#20);\n#79=IFCBOOLEANRESULT(.UNION.,#78,#20);\n"
                  "#80=IFCBLOCK(#12,1.,1.,1.);\n#81=IFCBOOLEANRESULT(.UNION.,#80,#20);\n"
                  "#82=IFCBOUNDINGBOX(#10,2.,3.,4.);\n#83=IFCBOXEDHALFSPACE(#70,.F.,#82);\n"
                  "#84=IFCBOOLEANRESULT(.INTERSECTION.,#20,#83);\n"
                  "#85=IFCPOLYLINE((#86,#87,#88,#86));\n#86=IFCCARTESIANPOINT((0.,0.));\n"
                  "#87=IFCCARTESIANPOINT((100.,0.));\n#88=IFCCARTESIANPOINT((0.,50.));\n"
                  "#89=IFCPOLYGONALBOUNDEDHALFSPACE(#70,.F.,#71,#85);\n"
                  "#90=IFCBOUNDINGBOX(#30,2.,3.,4.);\n#91=IFCBOXEDHALFSPACE(#70,.F.,#90);\n"
                  "#92=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#20,#89);\n"));
    QvGeometryContext context;
    context.readProjectUnits(doc.document());

    // The operator is written in lower case in #75 and must be recognised all the same.
    const GeomPtr clipped = context.interpretBooleanResult(doc.entity(75));
    ASSERT_TRUE(clipped);
    // The cast is unchecked; it holds because a boolean result is built as a QvCsg3d node.
    const auto &csg = static_cast<const QvCsg3d &>(*clipped);
    EXPECT_EQ(csg.operation(), kDifference);
    ASSERT_EQ(csg.secondOperand().type(), kExtrusion3d);
    const Box3 box = boundsOf(csg.secondOperand());
    EXPECT_NEAR(box.min[2], 2000, 1e-6) << "on the normal's side of the plane";
    EXPECT_LT(box.max[2], 20000) << "sized to the first operand, not 1e7 units";
    // The box has to reach beyond the operand's top at 3000 and, below, beyond its side at x =
    // 500. A smaller one would leave part of the operand uncut.
    EXPECT_GT(box.max[2], 3000);
    EXPECT_GT(box.max[0], 500);

    const GeomPtr flipped = context.interpretBooleanResult(doc.entity(76));
    const Box3 other = boundsOf(static_cast<const QvCsg3d &>(*flipped).secondOperand());
    EXPECT_NEAR(other.max[2], 2000, 1e-6) << "AgreementFlag .T.: the other side";

    // An operator that is not recognised gives null; it is not replaced by a default one.
    EXPECT_FALSE(context.interpretBooleanResult(doc.entity(77)));
    EXPECT_FALSE(context.interpretBooleanResult(doc.entity(78))) << "a cycle is refused";
    EXPECT_FALSE(context.interpretBooleanResult(doc.entity(81))) << "CSG primitives yield null";

    const GeomPtr boxed = context.interpretBooleanResult(doc.entity(84));
    // The outer node intersects #20 with the boxed half space. That operand is itself an
    // intersection, of the half space with its enclosure, hence the two casts.
    const auto &bounded =
        static_cast<const QvCsg3d &>(static_cast<const QvCsg3d &>(*boxed).secondOperand());
    EXPECT_EQ(bounded.operation(), kIntersection);
    const Box3 enclosure = boundsOf(bounded.secondOperand());
    EXPECT_NEAR(enclosure.max[0], 2, 1e-9);
    EXPECT_NEAR(enclosure.max[1], 3, 1e-9);
    EXPECT_NEAR(enclosure.max[2], 4, 1e-9);

    // Asked for directly, the enclosure shows that its corner counts: #90 starts at (5000, 0, 0)
    // and is 2 x 3 x 4.
    const Box3 moved = boundsOf(*context.enclosureBox(doc.entity(91)));
    EXPECT_EQ(moved.min, (Vector3{5000, 0, 0})) << "from the enclosure's corner";
    EXPECT_EQ(moved.max, (Vector3{5002, 3, 4}));
    // The bounded half space is the second operand again, this time intersected with a prism
    // raised over the triangle #85.
    const GeomPtr polygonal = context.interpretBooleanResult(doc.entity(92));
    ASSERT_TRUE(polygonal);
    const auto &halfSpace =
        static_cast<const QvCsg3d &>(static_cast<const QvCsg3d &>(*polygonal).secondOperand());
    EXPECT_EQ(halfSpace.operation(), kIntersection);
    const Box3 fitted = boundsOf(halfSpace.secondOperand());
    // The prism runs both ways from its position at z = 2000. It has to pass below the operand's
    // foot at 0 with room to spare, and the limit on the next line keeps it from being huge.
    EXPECT_LT(fitted.min[2], 2000 - 1000) << "through the first operand, enlarged";
    EXPECT_GT(fitted.min[2], 2000 - 20000) << "sized to the first operand, not 1e7 units";
    // With a null operand there is nothing to measure, so the fixed length is used on both sides
    // of z = 2000. The plan is the triangle's 100 x 50.
    const Box3 prism = boundsOf(*context.polygonalBoundaryPrism(doc.entity(89), nullptr));
    EXPECT_EQ(prism.min, (Vector3{0, 0, 2000 - 1e7})) << "without an operand: 1e7 units";
    EXPECT_EQ(prism.max, (Vector3{100, 50, 2000 + 1e7}));
    // #91 is a boxed half space and has no polygon to raise a prism from.
    EXPECT_FALSE(context.polygonalBoundaryPrism(doc.entity(91), nullptr)) << "no boundary";
}

// References left out of the file: a mapping without an origin or a target is refused with a
// reason, while a half space without a usable enclosure is still built.
TEST(ProductWalkTest, AbsentMappingsAndEnclosuresYieldNothing)
{
    // #53 uses a map without an origin, #54 has no target, and #55 has both. The enclosure #71
    // lacks its corner, and #73 names no enclosure at all.
    StoreDocument doc(exchangeFile(
        kShapes + "#50=IFCREPRESENTATIONMAP($,#21);\n#51=IFCREPRESENTATIONMAP(#12,#21);\n"
                  "#52=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#10,$,$);\n"
                  "#53=IFCMAPPEDITEM(#50,#52);\n#54=IFCMAPPEDITEM(#51,$);\n"
                  "#55=IFCMAPPEDITEM(#51,#52);\n"
                  "#56=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#53,#54,#55));\n"
                  "#70=IFCPLANE(#12);\n#71=IFCBOUNDINGBOX($,2.,3.,4.);\n"
                  "#72=IFCBOXEDHALFSPACE(#70,.F.,#71);\n#73=IFCBOXEDHALFSPACE(#70,.F.,$);\n"
                  "#74=IFCBOOLEANRESULT(.DIFFERENCE.,#20,#72);\n"
                  "#75=IFCBOOLEANRESULT(.DIFFERENCE.,#20,#73);\n"));
    QvGeometryContext context;
    context.readProjectUnits(doc.document());
    std::vector<std::string> refusals;
    // Collects the reasons in the order in which the items are refused.
    context.skippedItemCallback = [&refusals](IfcEntity *, const std::string &reason) {
        refusals.push_back(reason);
    };
    std::vector<GeomPtr> placed;
    context.interpretMappedItems(*attributeList(doc.entity(56), Attr::IfcRepresentation_Items),
                                 placed);
    EXPECT_EQ(placed.size(), 1u) << "only the item with an origin and a target";
    // The reason names the entity that lacks the reference: the map #50 for item #53, but the item
    // itself for #54.
    EXPECT_EQ(refusals, (std::vector<std::string>{
                            "#50 IfcRepresentationMap has no mapping origin that resolves",
                            "#54 IfcMappedItem has no mapping target that resolves"}));

    // Uses that cannot be placed announce no shared shape.
    QvGeometryContext unplaced;
    unplaced.readProjectUnits(doc.document());
    int shared = 0;
    unplaced.sharedGeometryCallback = [&shared](const IGeomObject3d &) { ++shared; };
    EXPECT_FALSE(unplaced.interpretMappedItem(doc.entity(53)));
    EXPECT_FALSE(unplaced.interpretMappedItem(doc.entity(54)));
    // Both refused items lead to the readable shape #21, so a context that interpreted the shape
    // before testing the placement would have counted it.
    EXPECT_EQ(shared, 0);
    EXPECT_TRUE(unplaced.interpretMappedItem(doc.entity(55)));
    EXPECT_EQ(shared, 1);

    // An enclosure without its corner, or none: the half space is the unbounded box alone.
    for (const int result : {74, 75}) {
        // In this document each half space is numbered two below the result that uses it: #72 for
        // #74 and #73 for #75.
        const IfcEntity *halfSpace = doc.entity(result - 2);
        EXPECT_FALSE(context.enclosureBox(doc.entity(result - 2))) << halfSpace->id();
        const GeomPtr cut = context.interpretBooleanResult(doc.entity(result));
        ASSERT_TRUE(cut) << result;
        // An extrusion directly under the cut means that no intersection was made; with an
        // enclosure the second operand would be a boolean node.
        EXPECT_EQ(static_cast<const QvCsg3d &>(*cut).secondOperand().type(), kExtrusion3d)
            << result;
    }
}

// How faces become an indexed mesh: corners shared by position, loops turned by their orientation
// flag, unreadable faces dropped and near-duplicate points removed.
TEST(ProductWalkTest, BoundaryRepresentations)
{
    // The shell #230 has a plain triangle, a triangle bounded with .F. and a face on an empty edge
    // loop. Point #204 lies 0.00005 from #200, for the duplicate test.
    StoreDocument doc(exchangeFile(
        kShapes + "#200=IFCCARTESIANPOINT((0.,0.,0.));\n#201=IFCCARTESIANPOINT((1.,0.,0.));\n"
                  "#202=IFCCARTESIANPOINT((1.,1.,0.));\n#203=IFCCARTESIANPOINT((0.,1.,0.));\n"
                  "#204=IFCCARTESIANPOINT((0.00005,0.,0.));\n"
                  "#210=IFCPOLYLOOP((#200,#201,#202));\n#211=IFCPOLYLOOP((#201,#200,#203));\n"
                  "#212=IFCPOLYLOOP((#200,#204,#201,#202));\n#213=IFCEDGELOOP(());\n"
                  "#220=IFCFACE((#221));\n#221=IFCFACEOUTERBOUND(#210,.T.);\n"
                  "#222=IFCFACE((#223));\n#223=IFCFACEBOUND(#211,.F.);\n"
                  "#224=IFCFACE((#225));\n#225=IFCFACEBOUND(#213,.T.);\n"
                  "#226=IFCFACE((#227));\n#227=IFCFACEBOUND(#212,.T.);\n"
                  "#230=IFCCLOSEDSHELL((#220,#222,#224));\n#231=IFCFACETEDBREP(#230);\n"
                  "#232=IFCCLOSEDSHELL((#226));\n#233=IFCFACETEDBREP(#232);\n"
                  "#240=IFCSHAPEREPRESENTATION($,'Body','Brep',(#231,#233));\n"));
    QvGeometryContext context;
    context.readProjectUnits(doc.document());
    const GeomPtr brep = context.interpretManifoldSolidBrep(doc.entity(231));
    ASSERT_TRUE(brep);
    const auto &poly = static_cast<const QvPolyBrep3d &>(*brep);
    EXPECT_EQ(poly.faceCount(), 2) << "the edge-loop face is dropped";
    // The two triangles have six corners but share two points, which leaves four vertices.
    EXPECT_EQ(poly.vertexCount(), 4);
    std::vector<int> corners;
    for (int i = 0; i < poly.cornerCount(); ++i)
        corners.push_back(poly.cornerVertex(i));
    // The first triangle numbers its points 0, 1, 2. The second is listed as #201, #200, #203;
    // turned round, it starts with the new point #203 as 3 and goes on with 0 and 1. Without the
    // reversal the face would point the other way.
    EXPECT_EQ(corners, (std::vector<int>{0, 1, 2, 3, 0, 1})) << "the .F. bound is reversed";

    const GeomPtr deduplicated = context.interpretManifoldSolidBrep(doc.entity(233));
    // Four points are listed, but #204 is too near to #200 to count as a corner of its own.
    EXPECT_EQ(static_cast<const QvPolyBrep3d &>(*deduplicated).loopSize(0), 3);

    const GeomPtr both = context.interpretRepresentation(doc.entity(240));
    // Two solids in one representation are wrapped in a composite, so the caller still receives a
    // single object.
    ASSERT_EQ(both->type(), kCompositeGeomObject3d);
    EXPECT_EQ(static_cast<const QvCompositeGeomObject3d &>(*both).childCount(), 2);

    // 0.0 and -0.0 compare equal but differ in their bits, and they must become one vertex. The
    // third point is just 1e-12 away and stays separate, so vertices are not merged by a tolerance
    // here.
    QvPolyBrep3d signedZero({{0.0, 0, 0}, {-0.0, 0, 0}, {1e-12, 0, 0}}, {3}, {1});
    EXPECT_EQ(signedZero.vertexCount(), 2);
}

// Each item routine takes only its kinds of item; a representation's type picks the routine
// (case ignored), any other type the general one.
TEST(ProductWalkTest, ItemRoutinesTakeTheirKindsOfItem)
{
    // The same mixed list goes into each representation, so a result shows what a routine selects
    // and not what it was given. The bounding box #82, the face #220 and the point #10 yield
    // nothing in any of them.
    const std::string items = "(#20,#231,#250,#251,#52,#75,#82,#220,#10)";
    // The face counts tell the models apart: the brep has 1 face, the open shell 2, and the face
    // set lists #222 twice to reach 3. Some type names are written in unusual case on purpose.
    StoreDocument doc(
        exchangeFile(kShapes +
                     "#200=IFCCARTESIANPOINT((0.,0.,0.));\n#201=IFCCARTESIANPOINT((1.,0.,0.));\n"
                     "#202=IFCCARTESIANPOINT((1.,1.,0.));\n#210=IFCPOLYLOOP((#200,#201,#202));\n"
                     "#220=IFCFACE((#221));\n#221=IFCFACEOUTERBOUND(#210,.T.);\n"
                     "#222=IFCFACE((#221));\n#230=IFCCLOSEDSHELL((#220));\n"
                     "#231=IFCFACETEDBREP(#230);\n#232=IFCOPENSHELL((#220,#222));\n"
                     "#233=IFCCONNECTEDFACESET((#220,#222,#222));\n"
                     "#250=IFCFACEBASEDSURFACEMODEL((#233));\n"
                     "#251=IFCSHELLBASEDSURFACEMODEL((#232));\n"
                     "#50=IFCREPRESENTATIONMAP(#32,#21);\n"
                     "#51=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#10,$,$);\n"
                     "#52=IFCMAPPEDITEM(#50,#51);\n"
                     "#70=IFCPLANE(#71);\n#71=IFCAXIS2PLACEMENT3D(#72,$,$);\n"
                     "#72=IFCCARTESIANPOINT((0.,0.,2000.));\n#73=IFCHALFSPACESOLID(#70,.F.);\n"
                     "#75=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#20,#73);\n"
                     "#82=IFCBOUNDINGBOX(#10,2.,3.,4.);\n"
                     "#300=IFCSHAPEREPRESENTATION($,'Body','BoundingBox'," +
                     items +
                     ");\n"
                     "#301=IFCSHAPEREPRESENTATION($,'Body','sweptsolid'," +
                     items +
                     ");\n"
                     "#302=IFCSHAPEREPRESENTATION($,'Body','SurfaceModel'," +
                     items +
                     ");\n"
                     "#303=IFCSHAPEREPRESENTATION($,'Body','BREP'," +
                     items +
                     ");\n"
                     "#304=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation'," +
                     items +
                     ");\n"
                     "#305=IFCSHAPEREPRESENTATION($,'Body','Clipping'," +
                     items +
                     ");\n"
                     "#306=IFCSHAPEREPRESENTATION($,'Body','CSG'," +
                     items + ");\n"));
    QvGeometryContext context;
    context.readProjectUnits(doc.document());
    // "brep" with its face count; the others by their kind.
    const auto describe = [](const IGeomObject3d &object) -> std::string {
        switch (object.type()) {
        case kExtrusion3d:
            return "extrusion";
        case kPolyBrep3d:
            return "brep" + std::to_string(static_cast<const QvPolyBrep3d &>(object).faceCount());
        case kTransformedGeomObject3d:
            return "mapped";
        case kCsg3d:
            return "boolean";
        default:
            return std::to_string(object.type());
        }
    };
    using Routine = void (QvGeometryContext::*)(const Value &, std::vector<GeomPtr> &);
    // Pairs each routine with the representation whose type should select it. The expected labels
    // follow the order of the items, which the routines must keep. BoundingBox has no routine of
    // its own and so goes to the general one.
    const struct
    {
        Routine routine;
        int representation;
        std::vector<std::string> expected;
    } cases[] = {
        {&QvGeometryContext::interpretItems,
         300,
         {"extrusion", "brep1", "brep3", "brep2", "mapped", "boolean"}},
        {&QvGeometryContext::interpretSweptSolidItems, 301, {"extrusion"}},
        {&QvGeometryContext::interpretSurfaceModelItems, 302, {"brep3", "brep2"}},
        {&QvGeometryContext::interpretBrepItems, 303, {"brep1"}},
        {&QvGeometryContext::interpretMappedItems, 304, {"mapped"}},
        {&QvGeometryContext::interpretBooleanItems, 305, {"boolean"}},
        {&QvGeometryContext::interpretBooleanItems, 306, {"boolean"}},
    };
    for (const auto &c : cases) {
        const Value *list =
            attributeList(doc.entity(c.representation), Attr::IfcRepresentation_Items);
        // The list is dereferenced just below, so the test stops here if it could not be read.
        ASSERT_TRUE(list);
        std::vector<GeomPtr> results;
        (context.*c.routine)(*list, results);
        std::vector<std::string> routine;
        for (const GeomPtr &result : results)
            routine.push_back(describe(*result));
        // First check: the routine called directly takes its own kinds of item and passes over the
        // rest.
        EXPECT_EQ(routine, c.expected) << "routine for #" << c.representation;

        // Second check: the same items reached through the representation, where its type has to
        // pick that routine.
        const GeomPtr whole = context.interpretRepresentation(doc.entity(c.representation));
        ASSERT_TRUE(whole) << c.representation;
        std::vector<std::string> dispatched;
        // Several results come back as a composite and a single one comes back bare, so both forms
        // are flattened to a list before they are compared.
        if (whole->type() == kCompositeGeomObject3d) {
            const auto &composite = static_cast<const QvCompositeGeomObject3d &>(*whole);
            for (int i = 0; i < composite.childCount(); ++i)
                dispatched.push_back(describe(composite.child(i)));
        } else {
            dispatched.push_back(describe(*whole));
        }
        EXPECT_EQ(dispatched, c.expected) << "representation #" << c.representation;
    }
}

// Walks whole sample files and compares the totals, then searches each file for products with a
// body that the walk has lost.
TEST(ProductWalkTest, SamplesReportEveryBodyOnce)
{
    struct Case
    {
        const char *file;
        // Number of products reported, leaving out parts folded into their element.
        size_t reported;
        // Number of mapped representations, each of which should be announced once however many
        // products place it.
        int mapped;
        // Number of stairs among the reports; each must be a composite of its parts.
        int stairs;
    };
    for (const Case &c :
         {Case{"carwash-tekla.ifc", 2636, 0, 0}, Case{"duplex-revit.ifc", 207, 37, 2},
          Case{"office-a-revit.ifc", 784, 33, 2}, Case{"sample-entities.ifc", 2, 1, 0}}) {
        StoreDocument doc(StoreDocument::sampleText(c.file));
        Walk walk(doc.document());
        EXPECT_EQ(walk.reports.size(), c.reported) << c.file;
        EXPECT_EQ(walk.shared, c.mapped) << c.file << ": each mapped representation once";
        // The context's own count must agree with the number of announcements.
        EXPECT_EQ(walk.context.mappedRepresentationCount(), static_cast<size_t>(c.mapped));
        EXPECT_TRUE(reportsFollowTheDocumentsList(doc.document(), walk)) << c.file;
        int stairs = 0;
        std::map<int, const Report *> byId;
        for (const Report &r : walk.reports) {
            // The pointers lead into the walk's vector, which no longer grows, so they stay valid.
            byId[r.id] = &r;
            if (isA(doc.entity(r.id), "IfcStair")) {
                ++stairs;
                EXPECT_EQ(r.kind, kCompositeGeomObject3d) << c.file << " #" << r.id;
            }
        }
        EXPECT_EQ(stairs, c.stairs) << c.file;
        // Every product with a Body representation is reported, or folded into its element.
        IfcEntities *products = doc.document().findEntities("IfcProduct");
        for (IfcEntity *p : products->entities()) {
            // Openings only cut their element, and spaces are not expected among the reports, so
            // neither counts as lost.
            if (!hasBody(p) || isA(p, "IfcOpeningElement") || isA(p, "IfcSpace"))
                continue;
            const bool folded = walk.context.isAggregatedPart(p);
            // A product with a body that is neither reported nor a part of something has been
            // dropped, and its id is printed.
            EXPECT_TRUE(byId.count(p->id()) || folded) << c.file << " #" << p->id();
        }
        // The loop above reads entities through this list, so it is released after the loop and
        // once per file.
        products->release();
    }
}

// Entities that lead back to themselves must end in null or in what can still be used, not in
// endless recursion. The second half tests that angles are converted by the file's unit.
TEST(ProductWalkTest, CyclesAreRefusedAndAnglesFollowTheFileUnit)
{
    // The loops are curve #311 through its segment #310, flights #331 and #332 as parts of each
    // other, wall #337 as its own part, and map #340 through its item #342. Flight #333 is the one
    // usable shape below the stair.
    StoreDocument doc(exchangeFile(
        kShapes + "#310=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#311);\n"
                  "#311=IFCCOMPOSITECURVE((#310),.F.);\n"
                  "#312=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#311);\n"
                  "#330=IFCSTAIR('a',$,$,$,$,$,$,$,.STRAIGHT_RUN_STAIR.);\n"
                  "#331=IFCSTAIRFLIGHT('b',$,$,$,$,$,$,$,$,$,$,$);\n"
                  "#332=IFCSTAIRFLIGHT('c',$,$,$,$,$,$,$,$,$,$,$);\n"
                  "#333=IFCSTAIRFLIGHT('d',$,$,$,$,#33,#22,$,$,$,$,$);\n"
                  "#334=IFCRELAGGREGATES('r',$,$,$,#330,(#331));\n"
                  "#335=IFCRELAGGREGATES('r',$,$,$,#331,(#332,#333));\n"
                  "#336=IFCRELAGGREGATES('r',$,$,$,#332,(#331));\n"
                  "#337=IFCWALL('self',$,$,$,$,#33,#22,$);\n"
                  "#338=IFCRELAGGREGATES('r',$,$,$,#337,(#337));\n"
                  "#340=IFCREPRESENTATIONMAP(#12,#341);\n"
                  "#341=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#342));\n"
                  "#343=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#10,$,$);\n"
                  "#342=IFCMAPPEDITEM(#340,#343);\n"));
    QvGeometryContext context;
    context.readProjectUnits(doc.document());
    EXPECT_FALSE(context.interpretProfile(doc.entity(312))) << "a curve made of itself";
    EXPECT_FALSE(context.interpretMappedItem(doc.entity(342))) << "a map placing itself";

    Walk walk(doc.document());
    const Report *stair = walk.find(330);
    ASSERT_TRUE(stair) << "the looping aggregate still yields the flight that has a body";
    // One usable flight remains below the looping parts, so it is passed on with its placement and
    // without a composite around it.
    EXPECT_EQ(stair->kind, kTransformedGeomObject3d);
    EXPECT_TRUE(walk.find(337)) << "a wall listed as its own part is still reported";
    // Taken as a part, the wall would be folded into itself and never reported, so a relation from
    // a product to itself must not count.
    EXPECT_FALSE(walk.context.isAggregatedPart(doc.entity(337)));

    // The file defines its degree as 0.017453292519943295 radians, and the solid #15 is swept by
    // 90 of them.
    StoreDocument degrees(exchangeFile(
        "#1=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
        "#2=IFCMEASUREWITHUNIT(IFCPLANEANGLEMEASURE(0.017453292519943295),#1);\n"
        "#3=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
        "#4=IFCCONVERSIONBASEDUNIT(#3,.PLANEANGLEUNIT.,'DEGREE',#2);\n"
        "#5=IFCUNITASSIGNMENT((#4));\n#6=IFCPROJECT('p',$,$,$,$,$,$,$,#5);\n"
        "#10=IFCCARTESIANPOINT((0.,0.,0.));\n#11=IFCDIRECTION((0.,1.,0.));\n"
        "#12=IFCAXIS2PLACEMENT3D(#10,$,$);\n#13=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,1.);\n"
        "#14=IFCAXIS1PLACEMENT(#10,#11);\n#15=IFCREVOLVEDAREASOLID(#13,#12,#14,90.);\n"));
    // Units belong to a document, so the second file gets a context of its own.
    QvGeometryContext angles;
    angles.readProjectUnits(degrees.document());
    const GeomPtr revolution = angles.interpretSweptAreaSolid(degrees.entity(15));
    ASSERT_TRUE(revolution);
    const auto &r = static_cast<const QvRevolution3d &>(*revolution);
    // 90 * 0.017453292519943295 is half of pi; an unconverted angle would come out as 90.
    EXPECT_NEAR(r.endAngle(), 3.141592653589793 / 2, 1e-12) << "90 degrees, in radians";
    // The file's axis direction (0, 1, 0) is kept as a direction in the plane of the profile.
    EXPECT_EQ(r.axisDirection(), (Point2{0, 1}));
}

// A composite profile is the union of its parts' outlines, each part extruded; a part no reader
// handles is left out, and a composite with no part left gives no body.
TEST(ProductWalkTest, CompositeProfilesExtrudeEachPart)
{
    // #25 lists two rectangles and the open profile #24, which has no curve. The document holds no
    // project and so gives no length unit, which is why the sizes below are measured and not
    // assumed.
    StoreDocument doc(
        exchangeFile("#10=IFCCARTESIANPOINT((0.,0.,0.));\n#11=IFCDIRECTION((0.,0.,1.));\n"
                     "#12=IFCAXIS2PLACEMENT3D(#10,$,$);\n"
                     "#20=IFCCARTESIANPOINT((5.,0.));\n#21=IFCAXIS2PLACEMENT2D(#20,$);\n"
                     "#22=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,2.,2.);\n"
                     "#23=IFCRECTANGLEPROFILEDEF(.AREA.,$,#21,2.,4.);\n"
                     "#24=IFCARBITRARYOPENPROFILEDEF(.CURVE.,$,$);\n"
                     "#25=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#22,#23,#24),$);\n"
                     "#26=IFCEXTRUDEDAREASOLID(#25,#12,#11,3.);\n"
                     "#27=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#24,#25),$);\n"
                     "#28=IFCEXTRUDEDAREASOLID(#27,#12,#11,3.);\n"
                     "#29=IFCEXTRUDEDAREASOLID(#22,#12,#11,3.);\n"));
    QvGeometryContext context;
    context.readProjectUnits(doc.document());
    const GeomPtr solid = context.interpretSweptAreaSolid(doc.entity(26));
    ASSERT_TRUE(solid);
    ASSERT_EQ(solid->type(), kCompositeGeomObject3d);
    const auto &parts = static_cast<const QvCompositeGeomObject3d &>(*solid);
    // Three parts are listed and two remain: the unreadable one is dropped without spoiling the
    // others.
    ASSERT_EQ(parts.childCount(), 2);
    EXPECT_EQ(parts.child(0).type(), kExtrusion3d);
    EXPECT_EQ(parts.child(1).type(), kExtrusion3d);
    // The bounds of both children are gathered into this one box.
    Box3 box;
    solid->addBounds(identityMatrix(), box);
    // The parts span both outlines in plan and the depth of a plain extrusion of the first
    // part (whose half width gives the file's length scale).
    Box3 plain;
    context.interpretSweptAreaSolid(doc.entity(29))->addBounds(identityMatrix(), plain);
    // The first rectangle is 2 wide and centred on the origin, so its largest x is 1 file unit in
    // the context's lengths.
    const double scale = plain.max[0];
    // The first outline covers x from -1 to 1. The second is centred at x = 5 and is 2 wide and 4
    // high, so it covers x from 4 to 6 and y from -2 to 2. Together they span -1 to 6 and -2 to 2.
    const Vector3 min{-1 * scale, -2 * scale, plain.min[2]};
    const Vector3 max{6 * scale, 2 * scale, plain.max[2]};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(box.min[i], min[i], 1e-9);
        EXPECT_NEAR(box.max[i], max[i], 1e-9);
    }
    // #27 lists the unreadable #24 and the composite #25, so it is left with no part although #25
    // gives a body when extruded by itself.
    EXPECT_FALSE(context.interpretSweptAreaSolid(doc.entity(28)))
        << "a composite inside a composite is not a part, and no other part has a body";
}
