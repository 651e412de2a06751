// Curve and profile interpretation: IFC curves and profile definitions into outlines.
#include "CurveSupport.h"
#include "InterpSupport.h"
#include "interp/EntityAccess.h"
#include "interp/QvGeometryContext.h"

#include <cmath>

using namespace Stepweave;
using namespace StepweaveTest;

namespace {

// A project in millimetres with angles in degrees; shared points, directions and placements.
const std::string kBase = "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
                          "#2=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
                          "#3=IFCMEASUREWITHUNIT(IFCPLANEANGLEMEASURE(0.017453292519943295),#2);\n"
                          "#4=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
                          "#5=IFCCONVERSIONBASEDUNIT(#4,.PLANEANGLEUNIT.,'DEGREE',#3);\n"
                          "#6=IFCUNITASSIGNMENT((#1,#5));\n#7=IFCPROJECT('p',$,$,$,$,$,$,$,#6);\n"
                          "#10=IFCCARTESIANPOINT((0.,0.));\n#11=IFCCARTESIANPOINT((10.,20.));\n"
                          "#12=IFCDIRECTION((1.,0.));\n#13=IFCDIRECTION((0.,1.));\n"
                          "#14=IFCAXIS2PLACEMENT2D(#10,#12);\n#15=IFCAXIS2PLACEMENT2D(#11,#13);\n";

// Holds one parsed exchange text together with a context that already knows its units, so a test
// can go straight to interpreting entities. The shared base text uses ids #1 to #7 and #10 to #15,
// so the data a test adds has to take other ids.
struct Interpreted
{
    explicit Interpreted(const std::string &data)
        : doc(exchangeFile(kBase + data))
    {
        // Units are read before any entity is interpreted, because trim angles depend on them:
        // with the base text a circle parameter of 90 means 90 degrees and comes out as pi/2.
        context.readProjectUnits(doc.document());
    }
    // Declared before the context, so the document is built first and destroyed last; the
    // constructor body needs both of them complete.
    StoreDocument doc;
    QvGeometryContext context;
};

} // namespace

// Each row is interpreted in its own document, and the resulting single curve is compared with
// corners worked out by hand. Without a Position the outline is centred on the origin by its
// overall size.
TEST(ProfilesTest, ParameterizedOutlines)
{
    struct Case
    {
        const char *profile;
        // Expected corners in millimetres, running counter-clockwise, with the first corner
        // repeated at the end to close the outline.
        PointList2 points;
    };
    const Case cases[] = {
        {"IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,50.)",
         {{-50, -25}, {50, -25}, {50, 25}, {-50, 25}, {-50, -25}}},
        {"IFCRECTANGLEPROFILEDEF(.AREA.,$,#15,100.,50.)",
         {{35, -30}, {35, 70}, {-15, 70}, {-15, -30}, {35, -30}}},
        {"IFCISHAPEPROFILEDEF(.AREA.,$,$,200.,400.,10.,20.,$)",
         {{-100, -200},
          {100, -200},
          {100, -180},
          {5, -180},
          {5, 180},
          {100, 180},
          {100, 200},
          {-100, 200},
          {-100, 180},
          {-5, 180},
          {-5, -180},
          {-100, -180},
          {-100, -200}}},
        {"IFCASYMMETRICISHAPEPROFILEDEF(.AREA.,$,$,200.,400.,10.,20.,$,100.,30.,$,$)",
         {{-100, -200},
          {100, -200},
          {100, -180},
          {5, -180},
          {5, 170},
          {50, 170},
          {50, 200},
          {-50, 200},
          {-50, 170},
          {-5, 170},
          {-5, -180},
          {-100, -180},
          {-100, -200}}},
        {"IFCLSHAPEPROFILEDEF(.AREA.,$,$,100.,60.,10.,$,$,$,$,$)",
         {{-30, -50}, {30, -50}, {30, -40}, {-20, -40}, {-20, 50}, {-30, 50}, {-30, -50}}},
        // Without Width the legs are equal; a width of 0 would fold the bottom leg onto
        // itself, (0, -50) to (0, -50) and back over the vertical leg.
        {"IFCLSHAPEPROFILEDEF(.AREA.,$,$,100.,$,10.,$,$,$,$,$)",
         {{-50, -50}, {50, -50}, {50, -40}, {-40, -40}, {-40, 50}, {-50, 50}, {-50, -50}}},
        {"IFCUSHAPEPROFILEDEF(.AREA.,$,$,100.,50.,5.,8.,$,$,$,$)",
         {{-25, -50},
          {25, -50},
          {25, -42},
          {-20, -42},
          {-20, 42},
          {25, 42},
          {25, 50},
          {-25, 50},
          {-25, -50}}},
        {"IFCCSHAPEPROFILEDEF(.AREA.,$,$,100.,50.,5.,15.,$,$)",
         {{-25, -50},
          {25, -50},
          {25, -35},
          {20, -35},
          {20, -45},
          {-20, -45},
          {-20, 45},
          {20, 45},
          {20, 35},
          {25, 35},
          {25, 50},
          {-25, 50},
          {-25, -50}}},
        {"IFCZSHAPEPROFILEDEF(.AREA.,$,$,100.,50.,10.,8.,$,$)",
         {{-45, 42},
          {-5, 42},
          {-5, -50},
          {45, -50},
          {45, -42},
          {5, -42},
          {5, 50},
          {-45, 50},
          {-45, 42}}},
        {"IFCTSHAPEPROFILEDEF(.AREA.,$,$,100.,60.,10.,12.,$,$,$,$,$,$)",
         {{-30, 38},
          {-5, 38},
          {-5, -50},
          {5, -50},
          {5, 38},
          {30, 38},
          {30, 50},
          {-30, 50},
          {-30, 38}}},
        {"IFCTRAPEZIUMPROFILEDEF(.AREA.,$,$,10.,6.,4.,2.)",
         {{-5, -2}, {5, -2}, {3, 2}, {-3, 2}, {-5, -2}}},
    };
    for (const Case &c : cases) {
        // Id 30 is free in the base text, so each row can reuse it in a fresh document.
        Interpreted in(std::string("#30=") + c.profile + ";\n");
        const auto profile = in.context.interpretProfile(in.doc.entity(30));
        // The profile text labels the failure, since the rows share these lines. A failed ASSERT
        // leaves the whole test, so later rows are then not run.
        ASSERT_TRUE(profile) << c.profile;
        ASSERT_EQ(profile->curveCount(), 1) << c.profile;
        expectPoints(pointsOf(profile->curve(0)), c.points, c.profile);
    }
}

// A hollow profile gives its outer boundary as curve 0 and the hole as curve 1.
TEST(ProfilesTest, HollowProfilesKeepTheirHoles)
{
    Interpreted in("#30=IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,$,100.,50.,5.,$,$);\n"
                   "#31=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,#15,50.,10.);\n"
                   "#32=IFCCIRCLEPROFILEDEF(.AREA.,$,#15,50.);\n");
    const auto rectangle = in.context.interpretProfile(in.doc.entity(30));
    ASSERT_EQ(rectangle->curveCount(), 2);
    // The wall of 5 is taken off both sides, giving 50 - 5 = 45 and 25 - 5 = 20. The hole runs
    // clockwise, opposite to the outer rectangles expected in the test above.
    expectPoints(pointsOf(rectangle->curve(1)),
                 {{-45, -20}, {-45, 20}, {45, 20}, {45, -20}, {-45, -20}}, "inner rectangle");

    const auto tube = in.context.interpretProfile(in.doc.entity(31));
    ASSERT_EQ(tube->curveCount(), 2);
    const PointList2 outer = pointsOf(tube->curve(0));
    const PointList2 inner = pointsOf(tube->curve(1));
    // Measuring the distance from (10, 20) makes the check independent of how many points
    // approximate the circle and of where it starts.
    for (const Point2 &p : outer)
        EXPECT_NEAR(std::hypot(p[0] - 10, p[1] - 20), 50, 1e-9) << "centred on the Position";
    // The inner radius is the outer one less the wall: 50 - 10 = 40.
    for (const Point2 &p : inner)
        EXPECT_NEAR(std::hypot(p[0] - 10, p[1] - 20), 40, 1e-9);
    // The same radius and Position without a wall thickness gives just the one curve.
    EXPECT_EQ(in.context.interpretProfile(in.doc.entity(32))->curveCount(), 1);
}

TEST(ProfilesTest, ArbitraryProfilesChainTheirPieces)
{
    // The composite #64 lists its pieces out of order: bottom edge, top edge, right edge, left
    // edge. The right edge #51 also runs from (10, 10) down to (10, 0) although its segment is
    // flagged .T., so chaining has to go by matching end points, both to reorder and to turn
    // pieces around. Point #44 lies 0.00005 from the first corner, close enough to count as a
    // repeat of it.
    Interpreted in("#40=IFCCARTESIANPOINT((0.,0.));\n#41=IFCCARTESIANPOINT((10.,0.));\n"
                   "#42=IFCCARTESIANPOINT((10.,10.));\n#43=IFCCARTESIANPOINT((0.,10.));\n"
                   "#44=IFCCARTESIANPOINT((0.00005,0.));\n"
                   "#50=IFCPOLYLINE((#40,#41));\n#51=IFCPOLYLINE((#42,#41));\n"
                   "#52=IFCPOLYLINE((#42,#43));\n#53=IFCPOLYLINE((#43,#40));\n"
                   "#60=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#50);\n"
                   "#61=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#52);\n"
                   "#62=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#51);\n"
                   "#63=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#53);\n"
                   "#64=IFCCOMPOSITECURVE((#60,#61,#62,#63),.F.);\n"
                   "#70=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#64);\n"
                   "#71=IFCPOLYLINE((#40,#44,#41,#42,#43,#40));\n"
                   "#72=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#71);\n"
                   "#73=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#71,(#71));\n"
                   "#74=IFCCIRCLE(#14,5.);\n#75=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#74);\n"
                   "#76=IFCELLIPSEPROFILEDEF(.AREA.,$,$,5.,3.);\n");
    const auto chained = in.context.interpretProfile(in.doc.entity(70));
    ASSERT_TRUE(chained);
    // Several chained pieces stay one composite curve, whereas the single polyline further down
    // keeps its own polyline type.
    ASSERT_EQ(chained->curve(0).type(), kCompositeCurve2d);
    // Every joint appears once, although two pieces meet there; only the start corner comes back,
    // as the closing point.
    expectPoints(pointsOf(chained->curve(0)), {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                 "chained outline");

    const auto single = in.context.interpretProfile(in.doc.entity(72));
    ASSERT_EQ(single->curve(0).type(), kPolyline2d);
    expectPoints(pointsOf(single->curve(0)), {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                 "repeated point dropped, closing point kept");
    // The void here is the same polyline as the outer curve, so the count of 2 also shows that a
    // hole is neither merged with an identical outline nor checked for lying inside it.
    EXPECT_EQ(in.context.interpretProfile(in.doc.entity(73))->curveCount(), 2)
        << "voids keep their holes";
    // A bare circle as the outer curve and an ellipse profile both yield no profile at all.
    EXPECT_FALSE(in.context.interpretProfile(in.doc.entity(75)));
    EXPECT_FALSE(in.context.interpretProfile(in.doc.entity(76)));

    // The list is deliberately shared by both calls, so the second size check shows that a failed
    // read leaves earlier results in place.
    CurveList outer;
    EXPECT_TRUE(in.context.readOuterCurve(in.doc.entity(73), outer));
    EXPECT_EQ(outer.size(), 1u) << "the outer curve only, not the voids";
    EXPECT_FALSE(in.context.readOuterCurve(in.doc.entity(75), outer));
    EXPECT_EQ(outer.size(), 1u) << "a curve without outline appends nothing";
}

// A curve whose points or parts do not resolve gives nothing (no empty polyline whose ends a
// profile would read), so a profile made only of such curves has no outline, while resolved
// pieces beside them still make one.
TEST(ProfilesTest, CurvesWhoseReferencesDoNotResolveGiveNothing)
{
    // Ids 94 to 99 are never defined, so references to them do not resolve. They are missing at
    // different depths: as points (#50, #51), as a segment's parent curve (#63), as a composite's
    // segment (#66), as a trimmed curve's basis (#67) and as a profile's outer curve (#72).
    Interpreted in("#40=IFCCARTESIANPOINT((0.,0.));\n#41=IFCCARTESIANPOINT((10.,0.));\n"
                   "#42=IFCCARTESIANPOINT((10.,10.));\n"
                   "#50=IFCPOLYLINE((#99));\n#51=IFCPOLYLINE((#99,#98));\n"
                   "#52=IFCPOLYLINE((#40,#41,#42,#40));\n"
                   "#60=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#50);\n"
                   "#61=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#51);\n"
                   "#62=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#52);\n"
                   "#63=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#97);\n"
                   "#64=IFCCOMPOSITECURVE((#60,#61),.T.);\n"
                   "#65=IFCCOMPOSITECURVE((#60,#62,#63),.F.);\n"
                   "#66=IFCCOMPOSITECURVE((#96),.F.);\n"
                   "#67=IFCTRIMMEDCURVE(#95,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(1.)),.T.,"
                   ".PARAMETER.);\n"
                   "#70=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#64);\n"
                   "#71=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#65);\n"
                   "#72=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#94);\n"
                   "#73=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#52,(#64,#50));\n");
    // Pairs of curve id and expected number of pieces. Only #65 gives one: its segments #60 and
    // #63 lead nowhere, but #62 reaches the resolved triangle #52.
    const std::pair<int, size_t> curves[] = {{50, 0}, {51, 0}, {64, 0}, {65, 1}, {66, 0}, {67, 0}};
    for (const auto &[id, count] : curves) {
        CurveList out;
        // The return value has to agree with the list: true exactly when something was appended.
        EXPECT_EQ(in.context.interpretCurve(in.doc.entity(id), out, false), count > 0) << "#" << id;
        EXPECT_EQ(out.size(), count) << "#" << id;
    }
    EXPECT_FALSE(in.context.interpretProfile(in.doc.entity(70)));
    EXPECT_FALSE(in.context.interpretProfile(in.doc.entity(72)));
    const auto resolved = in.context.interpretProfile(in.doc.entity(71));
    ASSERT_TRUE(resolved);
    expectPoints(pointsOf(resolved->curve(0)), {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
                 "the one resolved piece");
    // Both voids, #64 and #50, give nothing while the outer curve #52 resolves, so the profile
    // survives with its boundary alone.
    const auto withoutHoles = in.context.interpretProfile(in.doc.entity(73));
    ASSERT_TRUE(withoutHoles);
    EXPECT_EQ(withoutHoles->curveCount(), 1) << "holes that do not resolve are left out";
}

// A trimming list gives a point, a parameter or both; a later item of a kind wins.
// A curve within 32 nested composite curves still gives its piece; one more level is refused
// (a composite that contains itself ends there).
TEST(ProfilesTest, CompositeCurvesNestUpTo32Levels)
{
    for (const auto &[levels, read] : {std::pair{32, true}, {33, false}}) {
        // The innermost piece #90 joins points #10 and #11 of the base text.
        Interpreted in("#90=IFCPOLYLINE((#10,#11));\n" + nestedCompositeLines(levels, 90, 100));
        CurveList out;
        // The outermost composite is looked up at 100 + 2 * levels - 1, that is #163 for 32 levels
        // and #165 for 33. This relies on the helper using two ids per level, counted from 100.
        EXPECT_EQ(in.context.interpretCurve(in.doc.entity(100 + 2 * levels - 1), out, false), read)
            << levels;
        // Past the limit the result is empty as well as refused, so no partial piece is left in
        // the list.
        EXPECT_EQ(out.size(), read ? 1u : 0u) << levels;
    }
}

// Reads trimming lists on their own; the basis curve is $ because it plays no part here.
TEST(ProfilesTest, TrimEnds)
{
    Interpreted in("#40=IFCTRIMMEDCURVE($,(#11,IFCPARAMETERVALUE(30.)),(IFCPARAMETERVALUE(5.),"
                   "IFCPARAMETERVALUE(7.),#10,#11),.T.,.PARAMETER.);\n"
                   "#41=IFCTRIMMEDCURVE($,(),(#10),.T.,.PARAMETER.);\n");
    // Packs an end into one string so that a single comparison covers both flags and all values:
    // hasPoint, hasParameter, the point, then the parameter with six decimals.
    const auto trimOf = [&](int curve, Attr trim) {
        const QvTrimEnd end = in.context.readTrim(attributeList(in.doc.entity(curve), trim));
        return std::to_string(end.hasPoint) + std::to_string(end.hasParameter) + " (" +
               std::to_string(end.point[0]) + "," + std::to_string(end.point[1]) + ") " +
               std::to_string(end.parameter);
    };
    // The parameter stays 30 although the file's angles are in degrees: reading the list does not
    // convert it, since whether it is an angle or a position along a line depends on the basis
    // curve.
    EXPECT_EQ(trimOf(40, Attr::IfcTrimmedCurve_Trim1), "11 (10.000000,20.000000) 30.000000");
    // The list holds 5, 7, #10 and #11, so 7 replaces 5 and (10, 20) replaces the origin.
    EXPECT_EQ(trimOf(40, Attr::IfcTrimmedCurve_Trim2), "11 (10.000000,20.000000) 7.000000");
    EXPECT_EQ(trimOf(41, Attr::IfcTrimmedCurve_Trim1), "00 (0.000000,0.000000) 0.000000");
    // Point #10 is the origin, so only the flag tells this end from the empty list above.
    EXPECT_EQ(trimOf(41, Attr::IfcTrimmedCurve_Trim2), "10 (0.000000,0.000000) 0.000000");
}

// Covers which of point and parameter decides a trim, how the sense flag turns an arc, and how a
// line's parameters become lengths. The circle has radius 1 around the origin, so (0, 1) lies at
// pi/2 and (-1, 0) at pi.
TEST(ProfilesTest, TrimmedCurves)
{
    Interpreted in(
        "#40=IFCCIRCLE(#14,1.);\n"
        "#41=IFCTRIMMEDCURVE(#40,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(90.)),.T.,"
        ".PARAMETER.);\n"
        "#42=IFCTRIMMEDCURVE(#40,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(90.)),.F.,"
        ".PARAMETER.);\n"
        "#43=IFCCARTESIANPOINT((0.,1.));\n#44=IFCCARTESIANPOINT((-1.,0.));\n"
        "#45=IFCTRIMMEDCURVE(#40,(#43,IFCPARAMETERVALUE(0.)),(#44,IFCPARAMETERVALUE(90.)),.T.,"
        ".CARTESIAN.);\n"
        "#46=IFCVECTOR(#12,2.);\n#47=IFCLINE(#10,#46);\n"
        "#48=IFCTRIMMEDCURVE(#47,(IFCPARAMETERVALUE(1.)),(IFCPARAMETERVALUE(3.)),.T.,"
        ".PARAMETER.);\n"
        // Only one end by its parameter: the points decide, an end without a point by its angle.
        "#49=IFCTRIMMEDCURVE(#40,(#43,IFCPARAMETERVALUE(0.)),(#44),.T.,.PARAMETER.);\n"
        "#50=IFCTRIMMEDCURVE(#40,(IFCPARAMETERVALUE(0.)),(#44),.T.,.PARAMETER.);\n"
        "#51=IFCTRIMMEDCURVE(#40,(#43),(#44,IFCPARAMETERVALUE(270.)),.T.,.PARAMETER.);\n");
    struct Case
    {
        int id;
        bool reverse;
        double start;
        double end;
    };
    // #42 goes from 0 to 90 degrees against the circle's sense, the long way round, hence -270
    // degrees. #45 prefers points, so its parameters 0 and 90 are ignored. In #51 the first end
    // has no parameter, so the second end's point at pi wins over its 270. For #48 the vector
    // length 2 turns parameters 1 and 3 into distances 2 and 6, and the result is measured from
    // its own start: 0 to 4.
    for (const Case &c :
         {Case{41, false, 0, kPi / 2}, Case{42, false, 0, -1.5 * kPi},
          Case{45, false, kPi / 2, kPi}, Case{48, false, 0, 4}, Case{48, true, 0, 4},
          Case{49, false, kPi / 2, kPi}, Case{50, false, 0, kPi}, Case{51, false, kPi / 2, kPi}}) {
        CurveList out;
        ASSERT_TRUE(in.context.interpretCurve(in.doc.entity(c.id), out, c.reverse)) << c.id;
        ASSERT_EQ(out.size(), 1u);
        // The downcast is unchecked and relies on every listed entity being a trimmed curve; the
        // size check before it guards the access to the first element.
        const auto &trimmed = static_cast<const QvTrimmedCurve2d &>(*out[0]);
        EXPECT_NEAR(trimmed.startParameter(), c.start, 1e-9) << "#" << c.id;
        EXPECT_NEAR(trimmed.endParameter(), c.end, 1e-9) << "#" << c.id;
        // Reversal keeps the range 0 to 4 but swaps the ends, so the line starts at x = 6 instead
        // of 2. Only the start point shows the difference.
        if (c.id == 48) {
            EXPECT_NEAR(trimmed.startPoint()[0], c.reverse ? 6 : 2, 1e-9);
        }
    }
    // The same circle is accepted above once it is trimmed; on its own it is refused.
    CurveList none;
    EXPECT_FALSE(in.context.interpretCurve(in.doc.entity(40), none, false))
        << "a circle alone is no outline";
}

// Circle trims are angles in the file's plane-angle unit: the Tekla samples declare radians and
// trim a quarter circle by 0 and pi/2 (read as degrees, a sliver of 1.57 degrees), the Revit
// samples declare degrees and trim by 0 and 90. Both give the quarter arc.
TEST(ProfilesTest, CircleTrimsAreInTheFilesAngleUnit)
{
    struct Case
    {
        // Supplies the angle unit and the unit assignment #6; the length unit #1 and the project
        // that refers to #6 are common to both rows.
        const char *units;
        const char *end;
    };
    const Case cases[] = {
        {"#2=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n#6=IFCUNITASSIGNMENT((#1,#2));\n",
         "1.5707963267948966"},
        {"#2=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
         "#3=IFCMEASUREWITHUNIT(IFCPLANEANGLEMEASURE(0.017453292519943295),#2);\n"
         "#4=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
         "#5=IFCCONVERSIONBASEDUNIT(#4,.PLANEANGLEUNIT.,'DEGREE',#3);\n"
         "#6=IFCUNITASSIGNMENT((#1,#5));\n",
         "90."},
    };
    for (const Case &c : cases) {
        // Built without the shared base text, because that already fixes the angle unit to
        // degrees.
        StoreDocument doc(
            exchangeFile(std::string("#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n") + c.units +
                         "#7=IFCPROJECT('p',$,$,$,$,$,$,$,#6);\n#10=IFCCARTESIANPOINT((0.,0.));\n"
                         "#14=IFCAXIS2PLACEMENT2D(#10,$);\n#40=IFCCIRCLE(#14,1.);\n"
                         "#41=IFCTRIMMEDCURVE(#40,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(" +
                         c.end + ")),.T.,.PARAMETER.);\n"));
        QvGeometryContext context;
        // Has to come before the curve is interpreted, as the declared unit decides whether 1.57
        // or 90 is the quarter turn.
        context.readProjectUnits(doc.document());
        CurveList out;
        ASSERT_TRUE(context.interpretCurve(doc.entity(41), out, false)) << c.end;
        const auto &arc = static_cast<const QvTrimmedCurve2d &>(*out[0]);
        EXPECT_NEAR(arc.startParameter(), 0, 1e-9) << c.end;
        EXPECT_NEAR(arc.endParameter(), kPi / 2, 1e-9) << c.end;
        // The quarter arc of the unit circle ends at (0, 1). A sliver of 1.57 degrees would end at
        // a height of only about 0.027.
        EXPECT_NEAR(arc.endPoint()[1], 1, 1e-9) << c.end;
    }
}
