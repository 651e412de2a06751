/*
 * Exercises three things on small IFC models written as string literals: whether a condition holds
 * for an object, which rule number a list or rule group yields, and when objects share one element
 * record. Tests on the RulesTest fixture share the kObjects model, while the system text and
 * element record tests load models of their own. Conditions are the base layer: rule selection is
 * built on them, and the group lookups first pick a group by a system's name or text and then try
 * its rules. Expected numbers differ between groups, so a result also tells which path produced
 * it.
 */
#include "IfcFixture.h"
#include "converters/IntakerElementRecord.h"
#include "rules/IntakerRules.h"

#include <gtest/gtest.h>

namespace {

// Assembly #1 of beam #2 (typed, with properties) and plate #3; column #4 stands alone.
const char *const kObjects = "#1=IFCELEMENTASSEMBLY('a',$,'Asm',$,$,$,$,$,$,$);\n"
                             "#2=IFCBEAM('b',$,'beam',$,$,$,$,$);\n"
                             "#3=IFCPLATE('p',$,'PLATE',$,$,$,$,$);\n"
                             "#4=IFCCOLUMN('c',$,'Lone',$,$,$,$,$);\n"
                             "#5=IFCRELAGGREGATES('r',$,$,$,#1,(#2,#3));\n"
                             "#6=IFCBUILDINGSTOREY('f',$,'F',$,$,$,$,$,.ELEMENT.,0.);\n"
                             "#7=IFCRELCONTAINEDINSPATIALSTRUCTURE('c',$,$,$,(#4),#6);\n"
                             "#10=IFCPROPERTYSINGLEVALUE('Real',$,IFCLENGTHMEASURE(12.),$);\n"
                             "#11=IFCPROPERTYSINGLEVALUE('Int',$,IFCINTEGER(12),$);\n"
                             "#12=IFCPROPERTYSINGLEVALUE('Text',$,IFCLABEL('A12B'),$);\n"
                             "#13=IFCPROPERTYSET('s',$,'Pset_Beam',$,(#10,#11,#12));\n"
                             "#14=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#2),#13);\n"
                             "#20=IFCBEAMTYPE('t',$,'T',$,$,$,$,$,$,.BEAM.);\n"
                             "#21=IFCRELDEFINESBYTYPE('r',$,$,$,(#2),#20);\n"
                             "#30=IFCSYSTEM('s',$,'XAB supply',$,$);\n"
                             "#31=IFCRELASSIGNSTOGROUP('r',$,$,$,(#2),$,#30);\n";

// GoogleTest builds a new fixture object for each TEST_F, so every test starts from a freshly
// loaded model and cannot see what another test did to it.
class RulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = IfcFixture::load(kObjects);
        // A fatal failure in SetUp keeps the test body from running, so at() is not reached with a
        // null document.
        ASSERT_TRUE(document);
    }
    // The id must be an instance number that kObjects defines, because the pointer is dereferenced
    // at once. A new test case on another object needs its line added to the model first.
    const GIfcObject &at(int id) const { return *document->objectById(id); }

    std::shared_ptr<GIfcDocument> document;
};

// Parameters follow the order in which a condition reads: whose property, which property,
// relation, value. The action comes last because only the inverting rows set it; with the default
// 0 the result stays as evaluated.
IntakerCondition condition(int object, const char *property, int relation, const char *value,
                           int action = 0)
{
    IntakerCondition made;
    made.action = action;
    made.object = object;
    made.property = property;
    made.relation = relation;
    made.value = value;
    return made;
}

} // namespace

// Each row evaluates one condition on its own. The property is written either as a plain name, as
// "Set.Property", or as "*.Property", which finds the property without naming its set.
TEST_F(RulesTest, ConditionTable)
{
    struct Case
    {
        // The object the evaluation starts from; the condition's own object code then decides
        // whether it, its parent or its children are tested. With code 2, #2 is tested through its
        // parent #1, whose name 'Asm' equals "asm".
        int objectId;
        // The member shares its name with the helper function. The table stands outside the
        // struct, so the calls there still reach the function.
        IntakerCondition condition;
        bool holds;
    };
    // By these rows relation 1 is equal, 3 unequal, 4 less, 5 greater, 6 starts with, 7 ends with,
    // 8 contains and 9 does not contain; 2 asks whether a type object is of a class or derives
    // from it. The form of the value matters: the real 12. is less than "15.0", but the test
    // against "15" fails. Without children, code 4 (every child) fails and code 5 (no child)
    // holds. Action 2 inverts the final result, so even an unknown relation or object code then
    // holds.
    const Case cases[] = {
        // Names compare ignoring case and width.
        {2, condition(1, "Name", 1, "BEAM"), true},
        {2, condition(1, "Name", 1, "ＢＥＡＭ"), true},
        {2, condition(1, "Name", 3, "BEAM"), false},
        {2, condition(1, "TypeName", 1, "IFCBEAM"), true},
        // A real property against integer and real texts.
        {2, condition(1, "Pset_Beam.Real", 1, "12"), false},
        {2, condition(1, "Pset_Beam.Real", 3, "12"), true},
        {2, condition(1, "Pset_Beam.Real", 1, "12.0"), true},
        {2, condition(1, "*.Real", 3, "12.0"), false},
        {2, condition(1, "*.Real", 4, "15"), false},
        {2, condition(1, "*.Real", 4, "15.0"), true},
        {2, condition(1, "*.Real", 5, "5.5"), true},
        // An integer property.
        {2, condition(1, "*.Int", 1, "12"), true},
        {2, condition(1, "*.Int", 4, "13"), true},
        {2, condition(1, "*.Int", 5, "13"), false},
        {2, condition(1, "*.Int", 1, "12.0"), false},
        // A text property; text relations take the value as written, digits too.
        {2, condition(1, "*.Text", 8, "12"), true},
        {2, condition(1, "*.Text", 9, "12"), false},
        {2, condition(1, "*.Text", 9, "13"), true},
        {2, condition(1, "*.Text", 6, "A1"), true},
        {2, condition(1, "*.Int", 8, "1"), false},
        {2, condition(1, "*.Text", 8, "2B"), true},
        {2, condition(1, "*.Text", 9, "Z"), true},
        {2, condition(1, "*.Text", 6, "A1"), true},
        {2, condition(1, "*.Text", 6, "a1"), false},
        {2, condition(1, "*.Text", 7, "2B"), true},
        {2, condition(1, "*.Text", 7, "XA12B"), false},
        {2, condition(1, "*.Text", 4, "b"), true},
        {2, condition(1, "*.Text", 5, "b"), false},
        // A missing property is an empty left side.
        {2, condition(1, "*.Missing", 3, "x"), true},
        {2, condition(1, "*.Missing", 1, "x"), false},
        {2, condition(1, "*.Missing", 9, "x"), false},
        // Type objects.
        {3, condition(1, "TypeObject", 1, "IfcObject"), true},
        {2, condition(1, "TypeObject", 1, "IfcObject"), false},
        {2, condition(1, "TypeObject", 2, "IfcBeamType"), true},
        {2, condition(1, "TypeObject", 2, "ifcbuildingelementtype"), true},
        {2, condition(1, "TypeObject", 2, "IfcWallType"), false},
        {2, condition(1, "TypeObject", 2, "12"), false},
        {3, condition(1, "TypeObject", 3, "IfcObject"), false},
        // Unknown relation, and action 2 turning it round.
        {2, condition(1, "Name", 42, "beam"), false},
        {2, condition(1, "Name", 42, "beam", 2), true},
        {2, condition(1, "Name", 1, "beam", 2), false},
        // Object codes: parent element, some child, every child, no child, unknown.
        {2, condition(2, "Name", 1, "asm"), true},
        {4, condition(2, "Name", 1, "asm"), false},
        {1, condition(3, "Name", 1, "plate"), true},
        {1, condition(3, "Name", 1, "none"), false},
        {1, condition(4, "TypeName", 6, "Ifc"), true},
        {1, condition(4, "Name", 1, "beam"), false},
        {4, condition(4, "Name", 3, "x"), false},
        {1, condition(5, "Name", 1, "none"), true},
        {1, condition(5, "Name", 1, "beam"), false},
        {4, condition(5, "Name", 1, "x"), true},
        {4, condition(4, "Name", 1, "x", 2), true},
        {2, condition(9, "Name", 1, "beam"), false},
        {2, condition(9, "Name", 1, "beam", 2), true},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all wrong rows. The
    // message spells out the whole condition because the rows have no names.
    for (const Case &c : cases)
        EXPECT_EQ(IntakerRules::conditionHolds(c.condition, at(c.objectId)), c.holds)
            << "#" << c.objectId << " object " << c.condition.object << " " << c.condition.property
            << " relation " << c.condition.relation << " '" << c.condition.value << "' action "
            << c.condition.action;
}

TEST_F(RulesTest, FirstRuleWhoseConditionsAllHold)
{
    // For #2 the first rule fails on its second condition, as Int is 12 and not 13, though the
    // name matches. Rule 200 is the first to hold completely and wins over 300 and 400, which
    // would hold as well: order decides, not the number of conditions.
    const std::vector<IntakerRule> rules = {
        {100, {condition(1, "Name", 1, "beam"), condition(1, "*.Int", 1, "13")}},
        {200, {condition(1, "Name", 1, "beam"), condition(1, "*.Int", 1, "12")}},
        {300, {}},
        {400, {condition(1, "Name", 1, "beam")}}};
    EXPECT_EQ(IntakerRules::firstMatchingRule(rules, at(2)), 200);
    // The rule without conditions takes everything the earlier rules leave.
    EXPECT_EQ(IntakerRules::firstMatchingRule(rules, at(4)), 300);
    // 0 is the answer for no match, so it cannot also serve as the number of a real rule.
    EXPECT_EQ(IntakerRules::firstMatchingRule({}, at(4)), 0);
}

TEST_F(RulesTest, SystemNamesChooseTheRuleGroup)
{
    IntakerConversionParameters parameters;
    parameters.systemSpecialties = {{"A", 6}, {"AB", 7}, {"Q", 8}};
    // A group is its default number followed by its rules. No object here is named "nobody", so
    // rule 6001 fails and the group answers with its default 6154.
    parameters.ruleGroups[6] = {6154, {{6001, {condition(1, "Name", 1, "nobody")}}}};
    // Rule 7001 has no conditions and therefore holds for any object, so a lookup that ends in
    // this group gives 7001 and not the default 7160.
    parameters.ruleGroups[7] = {7160, {{7001, {}}}};
    // "XAB supply" holds both "A" and "AB": ascending order gives "A", whose rules fail.
    EXPECT_EQ(IntakerRules::ruleByGroupName(parameters, at(2)), 6154);
    // Without group nothing is looked up.
    EXPECT_EQ(IntakerRules::ruleByGroupName(parameters, at(4)), 0);
    // A key without rule group is passed over.
    parameters.systemSpecialties = {{"Q", 8}, {"X", 7}};
    // "X" occurs in "XAB supply" and leads to group 7, where the unconditional rule comes before
    // the default.
    EXPECT_EQ(IntakerRules::ruleByGroupName(parameters, at(2)), 7001);
    // An empty key matches every system.
    parameters.systemSpecialties = {{"", 6}};
    EXPECT_EQ(IntakerRules::ruleByGroupName(parameters, at(2)), 6154);
}

// Here the group is chosen by a text found in the object's property sets, not by the name of an
// assigned system; none of these objects belongs to an IFCSYSTEM.
TEST(RevitSystemRules, SystemTextComesFromTheFirstFilledProperty)
{
    // Each doubled backslash is one backslash in the model, giving the STEP form that writes
    // characters as hexadecimal codes. Sets #13 and #14 bear the same name, and #2 carries two
    // properties in its set where #1 has one.
    const auto document = IfcFixture::load(
        "#1=IFCFLOWSEGMENT('a',$,'Typed',$,$,$,$,$);\n"
        "#2=IFCFLOWSEGMENT('b',$,'Named',$,$,$,$,$);\n"
        "#3=IFCFLOWSEGMENT('c',$,'Commented',$,$,$,$,$);\n"
        "#4=IFCFLOWSEGMENT('d',$,'Bare',$,$,$,$,$);\n"
        "#5=IFCFLOWSEGMENT('e',$,'Empty comment',$,$,$,$,$);\n"
        "#10=IFCPROPERTYSINGLEVALUE('\\X2\\7CFB7EDF7C7B578B\\X0\\',$,IFCLABEL(''),$);\n"
        "#11=IFCPROPERTYSINGLEVALUE('\\X2\\7CFB7EDF540D79F0\\X0\\',$,IFCLABEL('Return 2'),$);\n"
        "#12=IFCPROPERTYSINGLEVALUE('\\X2\\7CFB7EDF7C7B578B\\X0\\',$,IFCLABEL('Supply Air'),$);\n"
        "#13=IFCPROPERTYSET('s',$,'\\X2\\673A68B0\\X0\\',$,(#12));\n"
        "#14=IFCPROPERTYSET('s',$,'\\X2\\673A68B0\\X0\\',$,(#10,#11));\n"
        "#15=IFCPROPERTYSINGLEVALUE('\\X2\\6CE891CA\\X0\\',$,IFCTEXT('Supply'),$);\n"
        "#16=IFCPROPERTYSET('s',$,'\\X2\\68078BC66570636E\\X0\\',$,(#15));\n"
        "#17=IFCPROPERTYSINGLEVALUE('\\X2\\6CE891CA\\X0\\',$,IFCTEXT(''),$);\n"
        "#18=IFCPROPERTYSET('s',$,'\\X2\\68078BC66570636E\\X0\\',$,(#17));\n"
        "#20=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1),#13);\n"
        "#21=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#2),#14);\n"
        "#22=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#3),#16);\n"
        "#19=IFCPROPERTYSET('s',$,'Other',$,(#15));\n"
        "#23=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#5),#18);\n"
        "#24=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#4),#19);\n");
    ASSERT_TRUE(document);
    IntakerConversionParameters parameters;
    parameters.systemSpecialties = {{"Supply", 6}, {"Return", 7}, {"", 8}};
    // The groups have no rules, so a lookup returns the group's default number, which shows
    // directly which key matched.
    parameters.ruleGroups[6] = {6154, {}};
    parameters.ruleGroups[7] = {7160, {}};
    parameters.ruleGroups[8] = {8166, {}};
    // Pairs of instance number and expected rule. #4 has the same property as #3, but in a set
    // named 'Other', so it finds no text, never reaches the lookup and gives 0.
    const std::pair<int, int32_t> cases[] = {{1, 8166}, {2, 8166}, {3, 8166}, {4, 0}, {5, 8166}};
    // The empty key sorts first and so decides every object that reaches the lookup.
    for (const auto &c : cases)
        EXPECT_EQ(IntakerRules::ruleBySystemText(parameters, *document->objectById(c.first)),
                  c.second)
            << "#" << c.first;
    parameters.systemSpecialties.erase("");
    // With the remaining keys the text itself decides: 'Supply Air' contains "Supply" and gives
    // 6154, 'Return 2' gives 7160. This must follow the erase, as both loops use the same
    // parameters.
    const std::pair<int, int32_t> keyed[] = {{1, 6154}, {2, 7160}, {3, 6154}, {4, 0}, {5, 0}};
    for (const auto &c : keyed)
        EXPECT_EQ(IntakerRules::ruleBySystemText(parameters, *document->objectById(c.first)),
                  c.second)
            << "#" << c.first;
}

// A record's key is made of the type name and the assembly position, so #1 and #2 fall together
// although their names and instance numbers differ.
TEST(ElementRecords, AssembliesWithOneKeyShareTheFirstRecord)
{
    const auto document =
        IfcFixture::load("#1=IFCELEMENTASSEMBLY('a1',$,'First',$,$,$,$,$,$,$);\n"
                         "#2=IFCELEMENTASSEMBLY('a2',$,'Second',$,$,$,$,$,$,$);\n"
                         "#3=IFCELEMENTASSEMBLY('a3',$,'Third',$,$,$,$,$,$,$);\n"
                         "#10=IFCPROPERTYSINGLEVALUE('ASSEMBLY_POS',$,IFCLABEL('A1'),$);\n"
                         "#11=IFCPROPERTYSET('s',$,'Tekla Common',$,(#10));\n"
                         "#12=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1,#2),#11);\n"
                         "#13=IFCPROPERTYSET('s',$,'Other',$,(#10));\n"
                         "#14=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#3),#13);\n");
    ASSERT_TRUE(document);
    IntakerConversionParameters parameters;
    // The listed properties become the record's values, stored under the part after the set name:
    // "Tekla Common.ASSEMBLY_POS" is found as "ASSEMBLY_POS". "ID" yields the instance number.
    // Only the position enters the record name, giving "Column-A1" without 'First' or 1.
    parameters.elementRuleProperties[5] = {"Name", "Tekla Common.ASSEMBLY_POS", "ID"};
    parameters.elementTypeNames[5] = "Column";
    parameters.elementTypeNames[6] = "Beam";
    // The cache is given the address of the parameters, which are declared first and so outlive
    // it. The entry added for type 6 further down takes effect in this same cache.
    IntakerElementCache cache(&parameters);
    IntakerElementRecord *first = cache.assemblyElementRecord(*document->objectById(1), 5);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "Column-A1");
    ASSERT_EQ(first->values.size(), 3u);
    EXPECT_EQ(first->find("Name")->text(), "First");
    EXPECT_EQ(first->find("ASSEMBLY_POS")->text(), "A1");
    EXPECT_EQ(first->find("ID")->integer(), 1);
    // Compares addresses, not contents: the second assembly gets the very record made for #1, with
    // the values of #1.
    EXPECT_EQ(cache.assemblyElementRecord(*document->objectById(2), 5), first);
    // #3 has its position in the set 'Other', which the configured path does not match, so the
    // name is the bare type name without a trailing dash.
    EXPECT_EQ(cache.assemblyElementRecord(*document->objectById(3), 5)->name, "Column");
    // Type 6 has a name but no property list yet, and that yields no record. The check has to stay
    // ahead of the assignment below.
    EXPECT_FALSE(cache.assemblyElementRecord(*document->objectById(1), 6));
    // A part's key starts with its parent's type name.
    parameters.elementRuleProperties[6] = {"Tekla Common.ASSEMBLY_POS"};
    EXPECT_EQ(cache.partElementRecord(*document->objectById(1), 6, 5)->name, "Column-Beam-A1");
    // Type 0 has neither a name nor properties configured, so a valid parent type alone does not
    // produce a record.
    EXPECT_FALSE(cache.partElementRecord(*document->objectById(1), 0, 5));
    // A cache built without parameters is allowed and answers with null.
    EXPECT_FALSE(IntakerElementCache(nullptr).assemblyElementRecord(*document->objectById(1), 5));
}
