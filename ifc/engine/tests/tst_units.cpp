// The project's length and plane-angle units.
#include "InterpSupport.h"
#include "interp/QvGeometryContext.h"

using namespace Stepweave;
using namespace StepweaveTest;

namespace {

// A project whose UnitsInContext lists the given unit instances (#100 on).
std::string projectWithUnits(const std::string &units, const std::string &list)
{
    // The ids #90 and #91 are taken here, so `units` must not define them. `list` goes unchanged
    // between the brackets of the assignment, so several units are written as "#100,#101".
    return exchangeFile(units + "#90=IFCUNITASSIGNMENT((" + list +
                        "));\n"
                        "#91=IFCPROJECT('p',$,$,$,$,$,$,$,#90);\n");
}

// Besides the plain units, the set holds a lower-case prefix (#102), a length unit whose exponents
// are all zero (#116), a unit that carries no factor (#117) and an unknown prefix (#118).
const std::string kUnits =
    "#100=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
    "#101=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
    "#102=IFCSIUNIT(*,.LENGTHUNIT.,.milli.,.METRE.);\n"
    "#103=IFCSIUNIT(*,.LENGTHUNIT.,.DECA.,.METRE.);\n"
    "#110=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);\n"
    "#111=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.3048),#101);\n"
    "#112=IFCCONVERSIONBASEDUNIT(#110,.LENGTHUNIT.,'FOOT',#111);\n"
    "#113=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(25.4),#100);\n"
    "#114=IFCCONVERSIONBASEDUNIT(#110,.LENGTHUNIT.,'INCH',#113);\n"
    "#115=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
    "#116=IFCCONVERSIONBASEDUNIT(#115,.LENGTHUNIT.,'INCH0',#113);\n"
    "#117=IFCCONTEXTDEPENDENTUNIT(#110,.LENGTHUNIT.,'BRICK');\n"
    "#118=IFCSIUNIT(*,.LENGTHUNIT.,.BOGUS.,.METRE.);\n"
    "#120=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
    "#121=IFCMEASUREWITHUNIT(IFCPLANEANGLEMEASURE(0.017453292519943295),#120);\n"
    "#122=IFCCONVERSIONBASEDUNIT(#115,.PLANEANGLEUNIT.,'DEGREE',#121);\n";

} // namespace

TEST(UnitsTest, LengthAndAngleFactors)
{
    struct Case
    {
        const char *list;
        // Metres per project unit.
        double length;
        // Radians per project unit, 1.0 where the list has no angle unit.
        double angle;
    };
    // A conversion-based unit multiplies its measure by the factor of the unit below it: #114 is
    // 25.4 * 0.001 = 0.0254. With all exponents zero (#116) the 25.4 stands alone. Of two length
    // units the later one counts (#100,#101 gives 1.0), but one with an unknown prefix leaves the
    // earlier factor in place (#100,#118 gives 0.001).
    const Case cases[] = {
        {"#100", 0.001, 1.0},      {"#101", 1.0, 1.0},
        {"#102", 0.001, 1.0},      {"#103", 10.0, 1.0},
        {"#112", 0.3048, 1.0},     {"#114", 0.0254, 1.0},
        {"#116", 25.4, 1.0},       {"#100,#101", 1.0, 1.0},
        {"#117", 1.0, 1.0},        {"#100,#118", 0.001, 1.0},
        {"#100,#120", 0.001, 1.0}, {"#100,#122", 0.001, 0.017453292519943295},
    };
    for (const Case &c : cases) {
        StoreDocument doc(projectWithUnits(kUnits, c.list));
        // A fresh context for each case, so that no factor carries over from the one before.
        QvGeometryContext context;
        ASSERT_TRUE(context.readProjectUnits(doc.document()));
        EXPECT_DOUBLE_EQ(context.units().lengthFactor(), c.length) << c.list;
        // The length scale is in millimetres per unit: #112 gives 0.3048 * 1000 = 304.8.
        EXPECT_DOUBLE_EQ(context.lengthScale(), c.length * 1000.0) << c.list;
        EXPECT_DOUBLE_EQ(context.angleScale(), c.angle) << c.list;
    }
}

// One unit's factor asked on its own. A conversion-based unit that refers to itself gives none
// (and leaves the factor as it was) instead of recursing until the stack runs out.
TEST(UnitsTest, OneUnitsFactorAndUnitsThatReferToThemselves)
{
    // #130 measures in #131, which is itself defined by #130. The text is appended to `kUnits`
    // because #131 needs #110 from there.
    const std::string loop = "#130=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(2.),#131);\n"
                             "#131=IFCCONVERSIONBASEDUNIT(#110,.LENGTHUNIT.,'LOOP',#130);\n";
    // The millimetre comes first in the list, so its factor is already set when the looping unit
    // is reached and would show any overwrite.
    StoreDocument doc(projectWithUnits(kUnits + loop, "#100,#131"));
    const QvUnitTable table;
    // 7.0 matches no unit in the document, so an untouched factor can be told from a written one.
    double factor = 7.0;
    EXPECT_TRUE(table.conversionBasedUnitFactor(doc.entity(112), factor));
    EXPECT_DOUBLE_EQ(factor, 0.3048);
    // Set again because the successful call above stored 0.3048.
    factor = 7.0;
    EXPECT_FALSE(table.conversionBasedUnitFactor(doc.entity(131), factor));
    EXPECT_EQ(factor, 7.0);

    QvGeometryContext context;
    ASSERT_TRUE(context.readProjectUnits(doc.document()));
    EXPECT_DOUBLE_EQ(context.units().lengthFactor(), 0.001) << "the millimetre stays";
}

TEST(UnitsTest, ProjectWithoutUnitsOrNoProjectReadsMetres)
{
    // The last attribute, which would hold the unit assignment, is unset. Reading still succeeds
    // and the default of one metre gives a scale of 1000.
    StoreDocument noUnits(exchangeFile("#91=IFCPROJECT('p',$,$,$,$,$,$,$,$);\n"));
    QvGeometryContext context;
    EXPECT_TRUE(context.readProjectUnits(noUnits.document()));
    EXPECT_DOUBLE_EQ(context.lengthScale(), 1000.0);

    // The millimetre unit is present but no project assigns it. Had it been picked up, the scale
    // would be 1 instead of 1000.
    StoreDocument noProject(exchangeFile("#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"));
    QvGeometryContext other;
    EXPECT_FALSE(other.readProjectUnits(noProject.document()));
    EXPECT_DOUBLE_EQ(other.lengthScale(), 1000.0);
}

TEST(UnitsTest, SamplesDeclareMillimetresAndTheirAngles)
{
    struct Case
    {
        const char *file;
        double angle;
    };
    for (const Case &c :
         {Case{"carwash-tekla.ifc", 1.0}, Case{"duplex-revit.ifc", 0.0174532925},
          Case{"office-a-revit.ifc", 0.0174532925}, Case{"sample-entities.ifc", 0.0174532925}}) {
        StoreDocument doc(StoreDocument::sampleText(c.file));
        QvGeometryContext context;
        ASSERT_TRUE(context.readProjectUnits(doc.document())) << c.file;
        // The expected angle is a degree in radians rounded to ten decimals, about 2e-11 off the
        // full value, hence a tolerance instead of exact equality.
        EXPECT_NEAR(context.angleScale(), c.angle, 1e-9) << c.file;
        EXPECT_GT(context.lengthScale(), 0.0) << c.file;
    }
}
