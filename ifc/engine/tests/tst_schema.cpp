// The schema model and the EXPRESS reader, on the library's own schema text and on snippets.
#include "schema/IfcSchema.h"
#include "schema/SchemaSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Stepweave;

namespace {

// Returned by reference, because the tests compare types by address, which has a meaning just
// within one schema object.
const IfcSchema &schema()
{
    return IfcSchema::ifc2x3();
}

std::vector<std::string> attributeNames(const IfcEntityDef &def)
{
    std::vector<std::string> names;
    for (int i = 0; i < def.attributeCount(); ++i) {
        // Checks in passing that an attribute's stored index is its position with the inherited
        // attributes counted in.
        EXPECT_EQ(def.attribute(i)->index, i) << def.name() << " " << def.attribute(i)->name;
        names.push_back(def.attribute(i)->name);
    }
    return names;
}

} // namespace

TEST(SchemaResource, GeneratedTextHasTheExpectedShape)
{
    const std::string_view text = resourceText("IFC", 4);
    // An edit that adds or removes a byte of the schema text changes this size, and the same
    // number is expected of loadSchemaSource in the next test.
    EXPECT_EQ(text.size(), 145298u);
    EXPECT_EQ(text.substr(0, 16), "SCHEMA IFC2X3;\r\n");
    EXPECT_EQ(text.substr(text.size() - 11), "END_ENTITY;");
    size_t lineEnds = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // ASSERT ends the test at the first bare line feed instead of failing once for each
            // line.
            ASSERT_EQ(text[i - 1], '\r') << "line " << lineEnds + 1;
            ++lineEnds;
        }
    }
    EXPECT_EQ(lineEnds, 3455u) << "CR LF lines, then the last line without a line end";
    // The line ends are part of the searched text, so a match also proves that END_TYPE follows
    // directly, with no clause between.
    EXPECT_NE(text.find("TYPE IfcLabel = STRING;\r\nEND_TYPE;\r\n"), std::string_view::npos);
    EXPECT_NE(text.find("TYPE IfcGloballyUniqueId = STRING(22);\r\n"), std::string_view::npos);
    EXPECT_NE(text.find("TYPE LIST_BINARY = LIST [1:?] OF BINARY(32);\r\n"),
              std::string_view::npos);
    EXPECT_NE(text.find("ENTITY IfcWall SUBTYPE OF (IfcBuildingElement);\r\nEND_ENTITY;\r\n"),
              std::string_view::npos);
    // An unknown number or resource type gives an empty text.
    EXPECT_TRUE(resourceText("IFC", 5).empty());
    EXPECT_TRUE(resourceText("QDX", 4).empty());
}

TEST(SchemaResource, SourceNamesPickResourceOrFile)
{
    EXPECT_EQ(loadSchemaSource("RES://4").size(), 145298u);
    // 65540 is 65536 + 4, so it names resource 4 again; the prefix is accepted in lower case too.
    EXPECT_EQ(loadSchemaSource("res://65540").size(), 145298u) << "low 16 bits of the id";
    EXPECT_TRUE(loadSchemaSource("res://").empty());
    // A name without the prefix is taken as a file path, and a file that is not there gives an
    // empty text as well.
    EXPECT_TRUE(loadSchemaSource("/no/such/schema.exp").empty());
}

TEST(IfcSchemaTest, LibrarySchemaCounts)
{
    // Entities are not counted among the types: the snippet with one entity in
    // SkipsRulesFunctionsAndStrayText still has seven types.
    EXPECT_EQ(schema().types().size(), 419u);
    EXPECT_EQ(schema().entities().size(), 654u);
}

TEST(IfcSchemaTest, WallAttributesInheritedFirst)
{
    // The lookup ignores case, while name() gives the spelling of the declaration.
    const IfcEntityDef *wall = schema().findEntity("ifcwall");
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->name(), "IfcWall");
    // This is also the order of the parameters in a record of an exchange file: from the topmost
    // supertype down, with IfcRoot's four attributes first and the wall's inherited Tag last.
    EXPECT_EQ(attributeNames(*wall),
              (std::vector<std::string>{"GlobalId", "OwnerHistory", "Name", "Description",
                                        "ObjectType", "ObjectPlacement", "Representation", "Tag"}));
    // The position 5 counts the inherited attributes before it; an unknown name gives a null
    // pointer.
    EXPECT_EQ(wall->findAttribute("OBJECTPLACEMENT")->index, 5);
    EXPECT_EQ(wall->findAttribute("NoSuch"), nullptr);
    const IfcEntityDef *root = schema().findEntity("IfcRoot");
    EXPECT_EQ(root->attributeCount(), 4);
    EXPECT_EQ(attributeNames(*root),
              (std::vector<std::string>{"GlobalId", "OwnerHistory", "Name", "Description"}));
}

TEST(IfcSchemaTest, ExtGlobalOffsetIsTheExtraEntity)
{
    const IfcEntityDef *offset = schema().findEntity("IfcExtGlobalOffset");
    ASSERT_TRUE(offset);
    // Without a supertype its own three attributes are the whole list and start at index 0.
    EXPECT_EQ(offset->supertype(), nullptr);
    EXPECT_EQ(attributeNames(*offset), (std::vector<std::string>{"OffsetX", "OffsetY", "OffsetZ"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(offset->attribute(i)->type, schema().findType("REAL"));
}

TEST(IfcSchemaTest, IsSubtypeOfTable)
{
    struct Case
    {
        const char *entity;
        const char *name;
        bool expected;
    };
    // The relation is strict: a type is no subtype of itself, which the rows for
    // IfcWallStandardCase and IfcRoot pin down. Direct and distant ancestors match alike, whatever
    // the case of their letters.
    const Case cases[] = {
        {"IfcWallStandardCase", "IfcWall", true},
        {"IfcWallStandardCase", "IFCBUILDINGELEMENT", true},
        {"IfcWallStandardCase", "IfcRoot", true},
        {"IfcWallStandardCase", "IfcWallStandardCase", false},
        {"IfcWallStandardCase", "IfcSlab", false},
        {"IfcWall", "ifcproduct", true},
        {"IfcRoot", "IfcRoot", false},
        {"IfcExtGlobalOffset", "IfcRoot", false},
    };
    for (const Case &c : cases) {
        const IfcEntityDef *def = schema().findEntity(c.entity);
        ASSERT_TRUE(def) << c.entity;
        EXPECT_EQ(def->type()->isSubtypeOf(c.name), c.expected) << c.entity << " < " << c.name;
    }
}

TEST(IfcSchemaTest, FindTypeResolvesNames)
{
    // The address must be the same, not just the name: an entity has one type object, and both
    // lookups reach it.
    EXPECT_EQ(schema().findType("ifcwall"), schema().findEntity("IfcWall")->type());

    // A dynamic_cast to the wrong kind gives null, so the ASSERT after it checks the kind of the
    // type as well as its presence.
    auto label = dynamic_cast<const IfcMappedType *>(schema().findType("IFCLABEL"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->name(), "IfcLabel");
    EXPECT_EQ(label->underlying(), schema().findType("STRING"));
    EXPECT_TRUE(dynamic_cast<const IfcSimpleType *>(label->underlying()));

    // A list type is found under LIST_ and the name of its element, and an upper bound written as
    // ? is stored as -1.
    auto points = dynamic_cast<const IfcListType *>(schema().findType("LIST_IfcCartesianPoint"));
    ASSERT_TRUE(points);
    EXPECT_EQ(points->lower(), 2);
    EXPECT_EQ(points->upper(), -1);
    EXPECT_EQ(points->element(), schema().findEntity("IfcCartesianPoint")->type());

    // Mapped types are followed one step at a time: IfcPositiveLengthMeasure leads to
    // IfcLengthMeasure, and that to REAL.
    auto positive =
        dynamic_cast<const IfcMappedType *>(schema().findType("IfcPositiveLengthMeasure"));
    ASSERT_TRUE(positive);
    auto length = dynamic_cast<const IfcMappedType *>(positive->underlying());
    ASSERT_TRUE(length);
    EXPECT_EQ(length->name(), "IfcLengthMeasure");
    EXPECT_EQ(length->underlying(), schema().findType("REAL"));

    auto select = dynamic_cast<const IfcSelectType *>(schema().findType("IfcActorSelect"));
    ASSERT_TRUE(select);
    ASSERT_EQ(select->members().size(), 3u);
    EXPECT_EQ(select->members()[0], schema().findEntity("IfcOrganization")->type());

    EXPECT_EQ(schema().findType("IfcNoSuchThing"), nullptr);
}

TEST(ExpressReaderTest, FullExpressEntityForm)
{
    // The SUPERTYPE clause is passed over and the SUBTYPE clause behind it still read. The SET
    // becomes a list type, and OPTIONAL and UNIQUE leave no trace in its name. Dim under DERIVE
    // and the WHERE rule add no attributes. IfcV is used before it is declared, so an element type
    // must be resolvable from a later declaration.
    const auto s = IfcSchema::fromText(
        "SCHEMA X;\n"
        "ENTITY IfcW; Base : REAL; END_ENTITY;\n"
        "ENTITY IfcX\n ABSTRACT SUPERTYPE OF (ONEOF (IfcY, IfcZ))\n SUBTYPE OF (IfcW);\n"
        "  Items : OPTIONAL SET [1:?] OF UNIQUE IfcV;\n"
        " DERIVE\n  Dim : INTEGER := 3;\n WHERE\n  WR1 : SIZEOF(Items) > 0;\nEND_ENTITY;\n"
        "ENTITY IfcV; END_ENTITY;\nEND_SCHEMA;\n");
    const IfcEntityDef *x = s->findEntity("IfcX");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->supertypeName(), "IfcW");
    ASSERT_EQ(x->ownAttributes().size(), 1u);
    EXPECT_EQ(x->ownAttributes()[0]->name, "Items");
    EXPECT_EQ(x->ownAttributes()[0]->typeName, "LIST_IfcV");
    // One inherited, Base from IfcW, and one of its own, Items.
    EXPECT_EQ(x->attributeCount(), 2);
    auto list = dynamic_cast<const IfcListType *>(s->findType("LIST_IfcV"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lower(), 1);
    EXPECT_EQ(list->upper(), -1);
    EXPECT_EQ(list->element(), s->findEntity("IfcV")->type());
    EXPECT_TRUE(s->findEntity("IfcV"));
}

TEST(ExpressReaderTest, TokensDoNotDependOnLineBreaksOrCase)
{
    const auto oneLine = IfcSchema::fromText("TYPE E = ENUMERATION OF (A,B,C); END_TYPE;");
    // Keywords are in lower case here and line feeds and tabs split the list, while the attribute
    // G checks that the type name E is resolved as well.
    const auto spread = IfcSchema::fromText(
        "type E = enumeration of\n\t(A\n\t,B\n\t,C);\nend_type;\nentity F; G : E; end_entity;");
    for (const IfcSchema *s : {oneLine.get(), spread.get()}) {
        auto e = dynamic_cast<const IfcEnumType *>(s->findType("E"));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->items(), (std::vector<std::string>{"A", "B", "C"}));
    }
    ASSERT_TRUE(spread->findEntity("F"));
    EXPECT_EQ(spread->findEntity("F")->attribute(0)->type, spread->findType("E"));
}

TEST(ExpressReaderTest, SkipsRulesFunctionsAndStrayText)
{
    // The open apostrophe must not swallow the entity on the next line, and the rule and the
    // function must leave no types or entities behind.
    const auto s =
        IfcSchema::fromText("FUNCTION F(a : INTEGER) : INTEGER; RETURN (a); END_FUNCTION;\n"
                            "RULE R FOR (IfcA); WHERE W : TRUE; END_RULE;\n"
                            "! $ % & \"quoted\" \xC3\xA9 'open apostrophe\n"
                            "ENTITY IfcA; N : STRING; END_ENTITY;\n");
    EXPECT_EQ(s->entities().size(), 1u);
    ASSERT_TRUE(s->findEntity("IfcA"));
    EXPECT_EQ(s->findEntity("IfcA")->attributeCount(), 1);
    EXPECT_EQ(s->types().size(), 7u) << "only the built-in types";
}

TEST(ExpressReaderTest, RepeatedEntityKeepsTheFirstAndTruncatedTextEnds)
{
    // The last entity has no END_ENTITY and is kept all the same: S and the inherited P make two
    // attributes. Had the second A won, B would have three.
    const auto s = IfcSchema::fromText("ENTITY A; P : REAL; END_ENTITY;\n"
                                       "ENTITY A; Q : REAL; R : REAL; END_ENTITY;\n"
                                       "ENTITY B SUBTYPE OF (A); S : INTEGER;");
    EXPECT_EQ(s->findEntity("A")->attributeCount(), 1);
    EXPECT_EQ(s->findEntity("A")->attribute(0)->name, "P");
    ASSERT_TRUE(s->findEntity("B"));
    EXPECT_EQ(s->findEntity("B")->attributeCount(), 2);
    // The seven built-in types and T, which is kept although its list is never closed.
    EXPECT_EQ(IfcSchema::fromText("TYPE T = SELECT (A, B")->types().size(), 8u);
}

TEST(ExpressReaderTest, SupertypeCycleEndsTheChain)
{
    const auto s = IfcSchema::fromText("ENTITY A SUBTYPE OF (B); P : REAL; END_ENTITY;\n"
                                       "ENTITY B SUBTYPE OF (A); Q : REAL; END_ENTITY;\n");
    // C is not in the loop of A and B, so the search must end by itself instead of going round
    // forever.
    EXPECT_FALSE(s->findEntity("A")->type()->isSubtypeOf("C"));
    // P and Q may appear once each at most. Where the chain is cut is left open, so a count of 1
    // passes too.
    EXPECT_LE(s->findEntity("A")->attributeCount(), 2);
}

TEST(IfcTypesTest, WritersProduceExpressAndCode)
{
    const auto s = IfcSchema::fromText("TYPE L = LIST [2:?] OF REAL; END_TYPE;\n"
                                       "TYPE S = SELECT (A,B); END_TYPE;\n");
    std::ostringstream express;
    std::ostringstream code;
    // The list was declared on a single line, and the writer puts END_TYPE on a line of its own,
    // so the output is built from the model and is no copy of the input.
    s->findType("L")->writeExpress(express);
    s->findType("S")->writeCode(code);
    EXPECT_EQ(express.str(), "TYPE L = LIST [2:?] OF REAL;\nEND_TYPE;\n");
    // The written statements use pSelectType and pSchema without declaring them, so the code
    // around them has to. Members are added in the order of the SELECT.
    EXPECT_EQ(code.str(), "    pSelectType = new IfcSelectType(\"S\");\n"
                          "    pSelectType->addType(\"A\");\n    pSelectType->addType(\"B\");\n"
                          "    pSchema->insertType(pSelectType);\n");
}
