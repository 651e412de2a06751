// What the interpretation context reads from a document before the product walk: storeys,
// openings and aggregates.
#include "InterpSupport.h"
#include "interp/EntityAccess.h"
#include "interp/QvGeometryContext.h"

#include <set>

using namespace Stepweave;
using namespace StepweaveTest;

namespace {

// A small model whose relationships each carry one case: wall #10 sits in two storeys, column #12
// directly in a building, #34 lacks its opening, stair #40 is broken down by two relationships,
// and building #3 and assembly #50 are wholes that are treated differently from the stair.
const std::string kRelations = exchangeFile(
    "#1=IFCBUILDINGSTOREY('s1',$,$,$,$,$,$,$,$,$);\n#2=IFCBUILDINGSTOREY('s2',$,$,$,$,$,$,$,$,$);\n"
    "#3=IFCBUILDING('b',$,$,$,$,$,$,$,$,$,$,$);\n"
    "#10=IFCWALL('w',$,$,$,$,$,$,$);\n#11=IFCSLAB('s',$,$,$,$,$,$,$,$);\n"
    "#12=IFCCOLUMN('c',$,$,$,$,$,$,$);\n"
    "#20=IFCRELCONTAINEDINSPATIALSTRUCTURE('r1',$,$,$,(#10,#11),#1);\n"
    "#21=IFCRELCONTAINEDINSPATIALSTRUCTURE('r2',$,$,$,(#10),#2);\n"
    "#22=IFCRELCONTAINEDINSPATIALSTRUCTURE('r3',$,$,$,(#12),#3);\n"
    "#30=IFCOPENINGELEMENT('o1',$,$,$,$,$,$,$);\n#31=IFCOPENINGELEMENT('o2',$,$,$,$,$,$,$);\n"
    "#32=IFCRELVOIDSELEMENT('v1',$,$,$,#10,#30);\n#33=IFCRELVOIDSELEMENT('v2',$,$,$,#10,#31);\n"
    "#34=IFCRELVOIDSELEMENT('v3',$,$,$,#11,$);\n"
    "#40=IFCSTAIR('st',$,$,$,$,$,$,$,.STRAIGHT_RUN_STAIR.);\n"
    "#41=IFCSTAIRFLIGHT('f1',$,$,$,$,$,$,$,$,$,$,$);\n"
    "#42=IFCSTAIRFLIGHT('f2',$,$,$,$,$,$,$,$,$,$,$);\n"
    "#43=IFCRELAGGREGATES('a1',$,$,$,#40,(#41));\n#44=IFCRELAGGREGATES('a2',$,$,$,#40,(#42,#1));\n"
    "#45=IFCRELAGGREGATES('a3',$,$,$,#3,(#1,#2));\n"
    "#50=IFCELEMENTASSEMBLY('ea',$,$,$,$,$,$,$,$,$);\n#51=IFCBEAM('bm',$,$,$,$,$,$,$);\n"
    "#52=IFCRELAGGREGATES('a4',$,$,$,#50,(#51));\n");

// A null list gives an empty vector here, so the tests compare with nullptr directly where the
// absence of a list is what matters.
std::vector<int> idsOf(const std::vector<IfcEntity *> *entities)
{
    std::vector<int> out;
    if (entities) {
        for (const IfcEntity *e : *entities)
            out.push_back(e->id());
    }
    return out;
}

} // namespace

TEST(GeometryContextTest, StoreysOpeningsAndAggregates)
{
    StoreDocument doc(kRelations);
    // The three reads are separate passes over the same document, and the lookups below return
    // what they gathered. Entities are looked up by pointer, so the document has to outlive the
    // context's use.
    QvGeometryContext context;
    context.readSpatialContainment(doc.document());
    context.readOpenings(doc.document());
    context.readAggregates(doc.document());
    EXPECT_EQ(context.storeyOf(doc.entity(10)), 2) << "the relationship read last wins";
    EXPECT_EQ(context.storeyOf(doc.entity(11)), 1);
    EXPECT_EQ(context.storeyOf(doc.entity(12)), -1) << "contained in a building: no storey";
    EXPECT_EQ(idsOf(context.openingsOf(doc.entity(10))), (std::vector<int>{30, 31}));
    EXPECT_EQ(context.openingsOf(doc.entity(11)), nullptr) << "an absent opening is skipped";
    // Parts from both relationships are joined in file order: #41 from #43, then #42 and #1 from
    // #44. Storey #1 is kept, so it is the type of the whole, not of the part, that excludes the
    // building's breakdown below.
    EXPECT_EQ(idsOf(context.partsOf(doc.entity(40))), (std::vector<int>{41, 42, 1}));
    EXPECT_TRUE(context.isAggregatedPart(doc.entity(42)));
    EXPECT_EQ(context.partsOf(doc.entity(3)), nullptr) << "the spatial breakdown is not folded";
    EXPECT_EQ(idsOf(context.partsOf(doc.entity(50))), (std::vector<int>{51}));

    // A second context, because skipAssemblies has to be set before readAggregates runs. It leaves
    // out the wholes that are element assemblies, so beam #51 is no longer anyone's part, while
    // the stair is still folded.
    QvGeometryContext skipping;
    skipping.skipAssemblies = true;
    skipping.readAggregates(doc.document());
    EXPECT_EQ(skipping.partsOf(doc.entity(50)), nullptr);
    EXPECT_FALSE(skipping.isAggregatedPart(doc.entity(51)));
    EXPECT_EQ(idsOf(skipping.partsOf(doc.entity(40))), (std::vector<int>{41, 42, 1}));
}

// Runs the same reads on sample files and compares totals. Storeys are counted through the
// products contained in them, so a storey without contained products would not be counted.
TEST(GeometryContextTest, SampleStoreysAndOpenings)
{
    struct Case
    {
        const char *file;
        size_t storeys;
        size_t openings;
    };
    for (const Case &c : {Case{"carwash-tekla.ifc", 1, 0}, Case{"duplex-revit.ifc", 4, 50},
                          Case{"office-a-revit.ifc", 3, 181}, Case{"sample-entities.ifc", 2, 0}}) {
        StoreDocument doc(StoreDocument::sampleText(c.file));
        QvGeometryContext context;
        context.readSpatialContainment(doc.document());
        context.readOpenings(doc.document());
        // IfcProduct is abstract, so the entities found are of its subtypes; the list must be
        // released after the loop.
        IfcEntities *elements = doc.document().findEntities("IfcProduct");
        // A set, because many products share a storey; ids below 0 mean that the product has none.
        std::set<int32_t> storeys;
        size_t openings = 0;
        for (IfcEntity *e : elements->entities()) {
            if (context.storeyOf(e) >= 0)
                storeys.insert(context.storeyOf(e));
            if (const auto *list = context.openingsOf(e))
                openings += list->size();
        }
        elements->release();
        EXPECT_EQ(storeys.size(), c.storeys) << c.file;
        EXPECT_EQ(openings, c.openings) << c.file;
        // The counts alone could match with wrong ids, so each id is also resolved back to its
        // entity and its type checked.
        for (int32_t id : storeys)
            EXPECT_TRUE(isA(doc.entity(id), "IfcBuildingStorey")) << c.file << " #" << id;
    }
}
