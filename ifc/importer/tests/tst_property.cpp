/*
 * Loads small IFC texts and checks how the importer reads property sets, quantities, type objects
 * and names from them. Most tests go from a document to an object, then to its sets or through
 * findProperty() to a value. Further tests check that equal content is kept as one object and that
 * references leading back to themselves do no harm. The last ones hand single engine entities to
 * GIfcTypeRegistry and look at the class, name or id they get, without the importer's load.
 */
#include "IfcFixture.h"
#include "engine/GIfcValueHandle.h"
#include "objects/GIfcClasses.h"
#include "objects/GIfcTypeObjectClasses.h"
#include "objects/GIfcTypeRegistry.h"
#include "properties/GIfcPhysicalQuantity.h"
#include "properties/GIfcProperty.h"
#include "properties/GIfcPropertySetDefinition.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Beam #1 with sets A and B both holding X (A as a list value in #21), and type #30 with set A
// and door lining properties #32.
const char *const kProperties =
    "#1=IFCBEAM('a',$,'Beam',$,$,$,$,$);\n"
    "#10=IFCPROPERTYSINGLEVALUE('X',$,IFCLABEL('in A'),$);\n"
    "#11=IFCPROPERTYSINGLEVALUE('X',$,IFCLENGTHMEASURE(12.),$);\n"
    "#12=IFCPROPERTYSINGLEVALUE('Y',$,IFCINTEGER(7),$);\n"
    "#13=IFCPROPERTYSINGLEVALUE('Flag',$,IFCBOOLEAN(.T.),$);\n"
    "#14=IFCPROPERTYENUMERATEDVALUE('E',$,(IFCLABEL('v')),$);\n"
    "#15=IFCPROPERTYSINGLEVALUE('Q.R',$,IFCLABEL('dotted'),$);\n"
    "#20=IFCPROPERTYSET('s1',$,'Pset_A',$,(#14,#10,#15));\n"
    "#21=IFCPROPERTYSET('s2',$,'Pset_B',$,(#11,#12,#13));\n"
    "#22=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1),#20);\n"
    "#23=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1),#21);\n"
    "#24=IFCQUANTITYCOUNT('N',$,$,2.);\n"
    "#25=IFCQUANTITYCOUNT('M',$,$,3);\n"
    "#26=IFCQUANTITYLENGTH('L',$,$,1250.5);\n"
    "#27=IFCELEMENTQUANTITY('q',$,'Qto',$,$,(#24,#25,#26));\n"
    "#28=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1),#27);\n"
    "#30=IFCDUCTSEGMENTTYPE('t',$,'Duct',$,$,(#20,#32),$,$,$,.RIGIDSEGMENT.);\n"
    "#31=IFCRELDEFINESBYTYPE('r',$,$,$,(#1),#30);\n"
    "#32=IFCDOORLININGPROPERTIES('d',$,'Lining',$,50.,$,$,$,$,$,$,$,$,$,$);\n";

class PropertyTest : public ::testing::Test
{
protected:
    // The tests use the beam without a check of their own; a failed ASSERT here keeps their bodies
    // from running.
    void SetUp() override
    {
        document = IfcFixture::load(kProperties);
        ASSERT_TRUE(document);
        beam = IfcFixture::object(*document, 1);
        ASSERT_TRUE(beam);
    }
    std::string textAt(const std::string &path) const
    {
        const auto found = beam->findProperty(path);
        return found ? found->value().toText() : "<none>";
    }

    std::shared_ptr<GIfcDocument> document;
    std::shared_ptr<GIfcObject> beam;
};

} // namespace

TEST_F(PropertyTest, PathsFindTheFirstSetHoldingTheName)
{
    // A path is cut at its first point: "Pset_A.Q.R" asks set Pset_A for "Q.R". The set part may
    // hold wildcards, and sets without the property are passed over, so "*.Y" goes on from Pset_A
    // to Pset_B. Case counts, and a path without a point finds nothing. The enumerated value E and
    // the quantity N are not reachable this way.
    const std::pair<const char *, const char *> cases[] = {
        {"Pset_A.X", "in A"},   {"Pset_B.X", "12.000000"}, {"Pset_*.X", "in A"},
        {"*.Y", "7"},           {"Pset_?.Y", "7"},         {"Pset_A.Q.R", "dotted"},
        {"pset_a.X", "<none>"}, {"Pset_A.x", "<none>"},    {"Pset_A", "<none>"},
        {"", "<none>"},         {"*.Missing", "<none>"},   {"*.E", "<none>"},
        {"Qto.N", "<none>"}};
    for (const auto &c : cases)
        EXPECT_EQ(textAt(c.first), c.second) << c.first;
}

TEST_F(PropertyTest, ValuesKeepTheirKinds)
{
    // The first set holding X is Pset_A, where it is a label; the X of Pset_B is a length and so a
    // real.
    EXPECT_EQ(beam->findProperty("*.X")->value().kind(), GIfcValue::Text);
    EXPECT_EQ(beam->findProperty("Pset_B.X")->value().kind(), GIfcValue::Real);
    EXPECT_EQ(beam->findProperty("*.Y")->value().kind(), GIfcValue::Integer);
    // A boolean is an enumeration: no value, no text.
    const auto flag = beam->findProperty("*.Flag");
    // The property itself is found; what is missing is its value.
    ASSERT_TRUE(flag);
    EXPECT_TRUE(flag->value().isNull());
    EXPECT_EQ(flag->valueText(), "");
    // valueText() does not turn numbers into text: Y is the integer 7, for which value().toText()
    // gives "7".
    EXPECT_EQ(beam->findProperty("*.Y")->valueText(), "");
}

TEST_F(PropertyTest, SetsCountAndContainTheirMembers)
{
    // The sets tied to the beam by #22, #23 and #28, in that order. Those of its type #30 are not
    // among them.
    ASSERT_EQ(beam->propertySetCount(), 3u);
    const auto &set = *beam->propertySet(0);
    // The count is that of the file's list, so it includes E, which cannot be read as a property.
    EXPECT_EQ(set.count(), 3);
    EXPECT_TRUE(set.contains("E"));
    EXPECT_FALSE(set.contains("e"));
    // The cast is unchecked and relies on set 0 being the property set #20.
    const auto &properties = static_cast<const GIfcPropertySet &>(set);
    // The enumerated value is named by its set but has no property class of its own.
    EXPECT_FALSE(properties.property(0));
    EXPECT_FALSE(properties.findProperty("E"));
    EXPECT_TRUE(isA<GIfcPropertySingleValue>(properties.property(1).get()));
    // The set has places 0 to 2; an index outside them gives null, at either end.
    EXPECT_FALSE(properties.property(3));
    EXPECT_FALSE(properties.property(-1));
    EXPECT_TRUE(isA<GIfcElementQuantity>(beam->propertySet(2).get()));
}

TEST_F(PropertyTest, QuantitiesReadWrittenIntegersAsReals)
{
    // Set 2 is the element quantity #27, after the two property sets.
    const auto &quantities = static_cast<const GIfcElementQuantity &>(*beam->propertySet(2));
    ASSERT_EQ(quantities.count(), 3);
    std::vector<double> values;
    for (int i = 0; i < quantities.count(); ++i) {
        const auto quantity = ifcCast<GIfcPhysicalQuantity>(quantities.member(i));
        ASSERT_TRUE(quantity);
        values.push_back(quantity->value());
    }
    // In the order of the list: #24 is written "2." and #25 "3" without a point, and both come out
    // as reals. The numbers have exact binary forms, so they can be compared for equality.
    EXPECT_EQ(values, (std::vector<double>{2.0, 3.0, 1250.5}));
}

TEST_F(PropertyTest, TypeObjectsCarryTheirOwnSets)
{
    const auto &type = beam->typeObject();
    ASSERT_TRUE(type);
    EXPECT_TRUE(isA<GIfcDuctSegmentType>(type.get()));
    EXPECT_EQ(type->typeNode().id, 20086);
    // The count takes in #32 although it cannot be read, so a caller has to check the set it gets
    // for null.
    ASSERT_EQ(type->propertySetCount(), 2);
    EXPECT_EQ(type->propertySet(0)->name(), "Pset_A");
    // Door lining properties have no importer class: no definition to read.
    EXPECT_FALSE(type->propertySet(1));
}

TEST(SharedProperties, APropertyListedBySeveralSetsReadsTheSameThroughEach)
{
    // #11 sits in both sets, at another place in each; each set also has one of its own.
    const auto document =
        IfcFixture::load("#1=IFCBEAM('a',$,'One',$,$,$,$,$);\n"
                         "#2=IFCBEAM('b',$,'Two',$,$,$,$,$);\n"
                         "#10=IFCPROPERTYSINGLEVALUE('Own',$,IFCLABEL('first'),$);\n"
                         "#11=IFCPROPERTYSINGLEVALUE('Shared',$,IFCREAL(2.5),$);\n"
                         "#12=IFCPROPERTYSINGLEVALUE('Own',$,IFCLABEL('second'),$);\n"
                         "#20=IFCPROPERTYSET('s1',$,'A',$,(#10,#11));\n"
                         "#21=IFCPROPERTYSET('s2',$,'B',$,(#11,#12));\n"
                         "#22=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1),#20);\n"
                         "#23=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#2),#21);\n"
                         "#24=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#2),#20);\n");
    ASSERT_TRUE(document);
    const auto one = IfcFixture::object(*document, 1);
    const auto two = IfcFixture::object(*document, 2);
    ASSERT_TRUE(one && two);
    // The second beam got set B first, through #23, and set A after it through #24, so "*.Own"
    // gives "second" there although A has an Own as well. The first beam has A alone and finds
    // nothing under B.
    const std::tuple<const GIfcObject *, const char *, const char *> cases[] = {
        {one.get(), "A.Own", "first"},       {one.get(), "A.Shared", "2.500000"},
        {one.get(), "B.Own", "<none>"},      {two.get(), "B.Own", "second"},
        {two.get(), "B.Shared", "2.500000"}, {two.get(), "A.Own", "first"},
        {two.get(), "*.Own", "second"}};
    for (const auto &c : cases) {
        const auto found = std::get<0>(c)->findProperty(std::get<1>(c));
        EXPECT_EQ(found ? found->value().toText() : "<none>", std::get<2>(c))
            << std::get<0>(c)->name() << " " << std::get<1>(c);
    }
    ASSERT_EQ(two->propertySetCount(), 2u);
    // Set 0 of the second beam is B, where the shared property comes first; set 1 is A, where it
    // comes second. A place remembered for the property from one set would be wrong in the other.
    const auto &second = static_cast<const GIfcPropertySet &>(*two->propertySet(0));
    const auto &first = static_cast<const GIfcPropertySet &>(*two->propertySet(1));
    EXPECT_EQ(second.singleValues().size(), 2u);
    EXPECT_EQ(second.property(0)->propertyName(), "Shared");
    EXPECT_EQ(first.property(1)->propertyName(), "Shared");
    EXPECT_EQ(first.property(0)->valueText(), "first");
}

// A file repeats equal properties and sets under other instance numbers: once kept, equal
// ones are one object, and every object still reads what its own file lines say.
TEST(SharedProperties, KeptSetsAndMembersOfEqualContentAreOneObject)
{
    // Beam n has set #(100 + n) of the members listed; members #10 to #19 are properties, #20
    // to #22 quantities.
    const std::pair<const char *, const char *> beams[] = {
        {"IFCPROPERTYSET('s',$,'A',$,", "(#10,#11)"},    // 1
        {"IFCPROPERTYSET('s',$,'A',$,", "(#12,#13)"},    // 2: as 1, other members
        {"IFCPROPERTYSET('s',$,'A',$,", "(#14,#13)"},    // 3: another X text
        {"IFCPROPERTYSET('s',$,'B',$,", "(#12,#13)"},    // 4: another set name
        {"IFCPROPERTYSET('s',$,'A',$,", "(#12,#15)"},    // 5: Y a real
        {"IFCPROPERTYSET('s',$,'A',$,", "(#13,#12)"},    // 6: other order
        {"IFCELEMENTQUANTITY('q',$,'Q',$,$,", "(#20)"},  // 7
        {"IFCELEMENTQUANTITY('q',$,'Q',$,$,", "(#21)"},  // 8: as 7
        {"IFCELEMENTQUANTITY('q',$,'Q',$,$,", "(#22)"}}; // 9: an area
    std::string data = "#10=IFCPROPERTYSINGLEVALUE('X',$,IFCLABEL('v'),$);\n"
                       "#11=IFCPROPERTYSINGLEVALUE('Y',$,IFCINTEGER(7),$);\n"
                       "#12=IFCPROPERTYSINGLEVALUE('X',$,IFCLABEL('v'),$);\n"
                       "#13=IFCPROPERTYSINGLEVALUE('Y',$,IFCINTEGER(7),$);\n"
                       "#14=IFCPROPERTYSINGLEVALUE('X',$,IFCLABEL('w'),$);\n"
                       "#15=IFCPROPERTYSINGLEVALUE('Y',$,IFCREAL(7.),$);\n"
                       "#20=IFCQUANTITYLENGTH('L',$,$,1.5);\n"
                       "#21=IFCQUANTITYLENGTH('L',$,$,1.5);\n"
                       "#22=IFCQUANTITYAREA('L',$,$,1.5);\n";
    // Beam 3 becomes #3 with set #103 and relation #203, clear of the members #10 to #22. The
    // table holds the set up to its member list, and the bracket is closed here.
    for (int n = 1; n <= 9; ++n) {
        const std::string id = std::to_string(n);
        const std::string set = std::to_string(100 + n);
        data += "#" + id + "=IFCBEAM('g" + id + "',$,'B',$,$,$,$,$);\n#" + set + "=" +
                beams[n - 1].first + beams[n - 1].second + ");\n#" + std::to_string(200 + n) +
                "=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#" + id + "),#" + set + ");\n";
    }
    const auto document = IfcFixture::load(data);
    ASSERT_TRUE(document);
    const auto setOf = [&](int beam) {
        return IfcFixture::object(*document, beam)->propertySet(0);
    };
    // Gives an address that is compared and not followed: the test asks whether two beams share
    // one object, not whether the objects are equal.
    const auto member = [&](int beam, int index) { return setOf(beam)->member(index).get(); };
    // Beams a and b: one set, one first member, one second member.
    const std::tuple<int, int, bool, bool, bool> pairs[] = {
        {1, 2, true, true, true},   {1, 3, false, false, true},  {1, 4, false, true, true},
        {1, 5, false, true, false}, {1, 6, false, false, false}, {7, 8, true, true, false},
        {7, 9, false, false, false}};
    // Beams 1 and 5 share X, as #10 and #12 are equal, but not Y, which is the integer 7 in one
    // and the real 7. in the other. Beams 1 and 6 share nothing place by place, since the order is
    // turned round. A length and an area of the same name and number stay two objects.
    for (const auto &[a, b, sameSet, sameFirst, sameSecond] : pairs) {
        EXPECT_EQ(setOf(a) == setOf(b), sameSet) << a << " " << b;
        EXPECT_EQ(member(a, 0) == member(b, 0), sameFirst) << a << " " << b;
        // The sets of beams 7 to 9 have a single member, so the last flag of their pairs is not
        // looked at.
        if (setOf(a)->count() > 1) {
            EXPECT_EQ(member(a, 1) == member(b, 1), sameSecond) << a << " " << b;
        }
    }
    // Sharing must not mix up what is close but not equal: the Y of beam 5 still reads as a real
    // and that of beam 6 as an integer.
    const std::tuple<int, const char *, const char *> reads[] = {
        {3, "A.X", "w"}, {4, "B.X", "v"}, {5, "A.Y", "7.000000"}, {6, "A.Y", "7"}};
    for (const auto &[beam, path, text] : reads) {
        const auto found = IfcFixture::object(*document, beam)->findProperty(path);
        EXPECT_EQ(found ? found->value().toText() : "<none>", text) << beam << " " << path;
    }
    // The area has the name and number of the lengths #20 and #21, so its type name shows that it
    // was not replaced by one of them.
    const auto area = ifcCast<GIfcPhysicalQuantity>(setOf(9)->member(0));
    ASSERT_TRUE(area);
    EXPECT_EQ(area->typeName(), "IfcQuantityArea");
    EXPECT_EQ(area->value(), 1.5);
}

// A damaged file whose sets or values lead back to themselves loads, and the beam still reads
// its good property; what leads back reads as no entity.
TEST(DamagedProperties, SetsAndValuesThatLeadBackToThemselvesAreNotFollowed)
{
    // In each case #20 is the set A with the good property #10 in first place and the entity that
    // leads back, or begins the way back, in second place. The lines are added to a common start
    // that ties #20 to the beam.
    const char *const cycles[] = {
        // a set listing itself
        "#20=IFCPROPERTYSET('s',$,'A',$,(#10,#20));\n",
        // two sets listing each other
        "#20=IFCPROPERTYSET('s',$,'A',$,(#10,#21));\n"
        "#21=IFCPROPERTYSET('t',$,'B',$,(#20));\n",
        // a property whose value is the set that lists it
        "#11=IFCPROPERTYSINGLEVALUE('Loop',$,#20,$);\n"
        "#20=IFCPROPERTYSET('s',$,'A',$,(#10,#11));\n",
        // a property whose value is a type whose set lists the property
        "#11=IFCPROPERTYSINGLEVALUE('Loop',$,#30,$);\n"
        "#20=IFCPROPERTYSET('s',$,'A',$,(#10,#11));\n"
        "#30=IFCDUCTSEGMENTTYPE('t',$,'Duct',$,$,(#20),$,$,$,.RIGIDSEGMENT.);\n",
        // a set listing a type whose sets list the set
        "#20=IFCPROPERTYSET('s',$,'A',$,(#10,#30));\n"
        "#30=IFCDUCTSEGMENTTYPE('t',$,'Duct',$,$,(#20),$,$,$,.RIGIDSEGMENT.);\n"};
    for (const char *cycle : cycles) {
        const auto document =
            IfcFixture::load(std::string("#1=IFCBEAM('a',$,'Beam',$,$,$,$,$);\n"
                                         "#10=IFCPROPERTYSINGLEVALUE('X',$,IFCLABEL('v'),$);\n"
                                         "#22=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1),#20);\n") +
                             cycle);
        ASSERT_TRUE(document) << cycle;
        const auto beam = IfcFixture::object(*document, 1);
        ASSERT_TRUE(beam) << cycle;
        const auto found = beam->findProperty("A.X");
        EXPECT_EQ(found ? found->value().toText() : "<none>", "v") << cycle;
        const auto &set = *beam->propertySet(0);
        // The member that leads back keeps its place in the count, so the places of the others do
        // not move.
        ASSERT_EQ(set.count(), 2) << cycle;
        // In the two cases with Loop the second member is a property, which may be kept; it is the
        // value that leads back. Anything that is not a property must read as null.
        if (!isA<GIfcProperty>(set.member(1).get())) {
            EXPECT_FALSE(set.member(1)) << cycle;
        }
    }
}

namespace {

// The engine's document of a file with those DATA lines, not yet read by the importer.
std::shared_ptr<GIfcDocument> openedInTheEngine(const std::string &data)
{
    // The DATA lines are wrapped into a whole exchange file, which the engine reads from memory.
    const std::string text = IfcFixture::exchangeFile(data);
    StepweaveHandle server = Stepweave_CreateServer();
    auto document =
        adoptHandle<GIfcDocument>(IfcSvr_OpenDocumentFromMemory(server, text.data(), text.size()));
    // The server's handle is given back at once; callers go on with the document's handle alone.
    Stepweave_CloseHandle(server);
    return document;
}

} // namespace

TEST(DisplayNames, EntityAndTypeNamesAreMadeReadable)
{
    // The "Ifc" in front and the word "Element" are dropped, and the rest is cut at its capitals:
    // IfcBuildingElementProxy gives "Building Proxy".
    const std::pair<const char *, const char *> entities[] = {
        {"IfcDistributionFlowElement", "Distribution Flow"},
        {"IfcBuildingElementProxy", "Building Proxy"},
        {"IfcFlowTerminal", "Flow Terminal"},
        {"IfcElementAssembly", "Assembly"}};
    // For a type the ending "Type" or "Style" goes, and so does "Segment", while "Fitting" and
    // "Element" stay. The proxy therefore reads "Building Element Proxy" here and "Building Proxy"
    // as an entity above.
    const std::pair<const char *, const char *> types[] = {
        {"IfcDuctSegmentType", "Duct"},
        {"IfcCableCarrierFittingType", "Cable Carrier Fitting"},
        {"IfcBuildingElementProxyType", "Building Element Proxy"},
        {"IfcDoorStyle", "Door"}};
    std::string data;
    // Entities get #1 to #4 and types #5 to #8. The checks below start again at 1 and must walk
    // the tables in the same order, as the number is what links a line to its case.
    int id = 1;
    for (const auto &c : entities)
        data += "#" + std::to_string(id++) + "=" + c.first + "('g',$,$,$,$,$,$,$);\n";
    for (const auto &c : types)
        data += "#" + std::to_string(id++) + "=" + c.first + "('g',$,$,$,$,$,$,$,$,$);\n";
    const auto document = openedInTheEngine(data);
    ASSERT_TRUE(document->handle());
    id = 1;
    for (const auto &c : entities) {
        const auto made = GIfcTypeRegistry::objectFromHandle(
            IfcDocument_FindEntityByID(document->handle(), id++));
        ASSERT_TRUE(made) << c.first;
        EXPECT_EQ(made->displayName(), c.second);
    }
    for (const auto &c : types) {
        const auto made = GIfcTypeRegistry::objectFromHandle(
            IfcDocument_FindEntityByID(document->handle(), id++));
        ASSERT_TRUE(isA<GIfcTypeObject>(made.get())) << c.first;
        EXPECT_EQ(made->displayName(), c.second);
    }
}

// Flow and control element types are two classes that share one element type id.
TEST(Registry, FlowAndControlElementTypesShareTheirId)
{
    const GIfcTypeNode *flow = GIfcTypeRegistry::findNode("IfcDistributionFlowElementType");
    const GIfcTypeNode *control = GIfcTypeRegistry::findNode("IfcDistributionControlElementType");
    ASSERT_TRUE(flow && control);
    // With one id for two classes, the id cannot tell them apart; the address of the node does,
    // and isA() takes the node for that reason.
    EXPECT_NE(flow, control);
    EXPECT_EQ(flow->id, 20071);
    EXPECT_EQ(control->id, 20071);
    // Holds through the classes between them: a pipe segment type counts as a flow element type
    // without having its id.
    EXPECT_TRUE(GIfcTypeRegistry::findNode("IfcPipeSegmentType")->isA(*flow));
    // Names are looked up with their exact case, and an unknown one gives null.
    EXPECT_FALSE(GIfcTypeRegistry::findNode("ifcbeam"));
}

// What the registry makes of each kind: a registered class by its name, and for a kind without
// a class of its own that is no object and no type object, a plain entity (not the nearest
// registered class, which would make an enumerated value a property).
TEST(Registry, KindsWithoutAClassOfTheirOwnArePlainEntities)
{
    // The first three kinds have a class and are known by its id. The others are expected to carry
    // the id of GIfcEntity itself, taken from the node so that the number is not repeated here.
    const struct
    {
        const char *line;
        int32_t classId;
    } cases[] = {
        {"IFCPROPERTYSINGLEVALUE('S',$,IFCLABEL('v'),$)", 20041},
        {"IFCQUANTITYLENGTH('L',$,$,1.)", 20044},
        {"IFCPROPERTYSET('s',$,'A',$,())", 20051},
        {"IFCPROPERTYENUMERATEDVALUE('E',$,(IFCLABEL('v')),$)", GIfcEntity::node().id},
        {"IFCPROPERTYBOUNDEDVALUE('B',$,IFCREAL(2.),IFCREAL(1.),$)", GIfcEntity::node().id},
        {"IFCPHYSICALCOMPLEXQUANTITY('C',$,(),'d',$,$)", GIfcEntity::node().id},
        {"IFCDOORLININGPROPERTIES('d',$,'Lining',$,50.,$,$,$,$,$,$,$,$,$,$)",
         GIfcEntity::node().id},
    };
    std::string data;
    int id = 1;
    for (const auto &c : cases)
        data += "#" + std::to_string(id++) + "=" + c.line + ";\n";
    const auto document = openedInTheEngine(data);
    ASSERT_TRUE(document->handle());
    id = 1;
    for (const auto &c : cases) {
        // The entity is fetched by the number it was written under and made into an object on its
        // own, without a load that could pass over kinds it has no use for.
        const auto made = GIfcTypeRegistry::objectFromHandle(
            IfcDocument_FindEntityByID(document->handle(), id++));
        ASSERT_TRUE(made) << c.line;
        EXPECT_EQ(made->typeNode().id, c.classId) << c.line;
    }
}
