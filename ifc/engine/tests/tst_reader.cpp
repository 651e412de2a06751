// The exchange-file reader: the grammar, the values it builds, its messages, and the limits
// that refuse a file instead of ending the process.
#include "TestSupport.h"
#include "step/Reader.h"
#include "step/Tokenizer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace StepweaveTest;

namespace {

// Five lines of header with no ISO-10303-21 line before them, so a test can put the file keywords
// around it or leave them out.
const char *const kHeader = "HEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),"
                            "'','','');\nFILE_SCHEMA(('IFC2X3'));\nENDSEC;\n";

} // namespace

TEST(ReaderTest, OptionalFileKeywords)
{
    const std::string body =
        std::string(kHeader) + "DATA;\n#1=IFCDIRECTION((1.,0.,0.));\nENDSEC;\n";
    // The opening and the closing keyword are left out independently: neither is there, then the
    // first alone, the last alone, then both. None of the four may cost the document or raise a
    // message.
    for (const std::string &text : {body, "ISO-10303-21;\n" + body, body + "END-ISO-10303-21;\n",
                                    "ISO-10303-21;\n" + body + "END-ISO-10303-21;\n"}) {
        Opened opened(text);
        EXPECT_TRUE(opened.document()) << text << opened.error;
        EXPECT_TRUE(opened.messages.empty());
    }
}

TEST(ReaderTest, SyntaxErrorsAreReportedWithLineAndColumn)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_SCHEMA(('IFC2X3'));\n"
         "ENDSEC;\nDATA;\n#1=IFCDIRECTION((1.,0.));\nENDSEC;\n",
         {"-- line 5 col 1: ident expected"}},
        {exchangeFile("#7=IFCOWNERHISTORY();\n"), {"-- line 8 col 20: invalid Parameter"}},
        {exchangeFile("#7=IFCDIRECTION((1.,0.))\n#8=IFCDIRECTION((1.,0.));\n"),
         {"-- line 9 col 1: \";\" expected"}},
        {exchangeFile("#7=IFCDIRECTION((1.,-));\n"), {"-- line 8 col 22: invalid NumberParameter"}},
        {exchangeFile("#7=IFCDIRECTION((1.,!));\n"), {"-- line 8 col 21: invalid Parameter"}},
        {exchangeFile("#7 IFCDIRECTION((1.,0.));\n"), {"-- line 8 col 4: \"=\" expected"}},
        {exchangeFile("#7=IFCDIRECTION((1.,0.));\n#8=IFCDIRECTION((1.,0.));\n") + "junk",
         {"-- line 12 col 1: EOF expected"}},
        // An error less than two tokens after the previous one is neither shown nor counted.
        {exchangeFile("#8=IFCDIRECTION((-,));\n#9=IFCDIRECTION(!);\n"),
         {"-- line 8 col 19: invalid NumberParameter", "-- line 9 col 17: invalid Parameter"}},
    };
    for (const Case &c : cases) {
        Opened opened(c.text);
        EXPECT_FALSE(opened.document()) << c.text;
        // The whole list is compared, so a follow-on message fails the case as much as a missing
        // one.
        EXPECT_EQ(opened.messages, c.messages) << c.text;
        // The document's error is a summary, kept apart from the messages with positions.
        EXPECT_NE(opened.error.find("syntax error"), std::string::npos) << opened.error;
    }
}

TEST(ReaderTest, ValuesOfParameters)
{
    // Instance #17 refers to #99, which stands last, and #10 puts a cartesian point where a wall
    // has its owner history: the type of a reference's target does not stop the file from opening.
    Opened opened(
        exchangeFile("#5=IFCCARTESIANPOINT((0.,0.,0.));\n#6=IFCDIRECTION((1.,0.,0.));\n"
                     "#10=IFCWALL('2O2Fr$t4X7Zf8NOew3FLOH',#5,$,$,$,$,$,$);\n"
                     "#11=IFCPROPERTYSINGLEVALUE('L',$,IFCLABEL('x'),$);\n"
                     "#12=IFCPROPERTYSINGLEVALUE('N',$,IFCNOSUCHTYPE('x'),$);\n"
                     "#13=IFCCOMPLEXPROPERTY('C',$,'u',());\n"
                     "#14=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
                     "#15=IFCMEASUREWITHUNIT(-5,#14);\n#16=IFCMEASUREWITHUNIT(- 5,#14);\n"
                     "#17=IFCMEASUREWITHUNIT(+2.5E-1,#99);\n#18=IFCMEASUREWITHUNIT(-0.,#14);\n"
                     "#19=IFCPROPERTYSINGLEVALUE('E',$,IFCLENGTHMEASURE($),IFCLABEL(*));\n"
                     "#99=IFCDIRECTION((0.,1.));\n"));
    ASSERT_TRUE(opened.document()) << opened.error;
    StepweaveHandle doc = opened.document();

    // The helper takes the instance number and then a zero-based parameter position, so 5, 0 is
    // the coordinate list of #5.
    Handle coordinates = attribute(doc, 5, 0);
    EXPECT_EQ(IfcAttribute_GetType(coordinates.get()), STEPWEAVE_KIND_LIST);
    Handle list(IfcAttribute_AsList(coordinates.get()));
    EXPECT_EQ(IfcList_GetCount(list.get()), 3);
    Handle item(IfcList_GetItemByIndex(list.get(), 2));
    EXPECT_EQ(IfcListItem_GetType(item.get()), STEPWEAVE_KIND_REAL);

    // The dollar sign between the apostrophes is text; a bare one, as in the six parameters
    // checked below, is no value.
    EXPECT_EQ(attributeText(attribute(doc, 10, 0).get()), "2O2Fr$t4X7Zf8NOew3FLOH");
    Handle point(IfcAttribute_AsEntity(attribute(doc, 10, 1).get()));
    EXPECT_EQ(IfcEntity_GetId(point.get()), 5);
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(IfcAttribute_GetType(attribute(doc, 10, i).get()), STEPWEAVE_KIND_NONE);

    // Preset to a value that no expectation uses, so the zero below proves that the call wrote its
    // output.
    int measure = -1;
    Handle label = attribute(doc, 11, 2);
    EXPECT_EQ(IfcAttribute_GetType(label.get()), STEPWEAVE_KIND_STRING);
    EXPECT_EQ(attributeText(label.get()), "x");
    // The returned number is ignored here: a label is no measure, and the kind 0 says so.
    IfcAttribute_AsDoubleEx(label.get(), &measure);
    EXPECT_EQ(measure, 0);
    // IFCNOSUCHTYPE is not a known type, yet the text inside it is kept.
    EXPECT_EQ(attributeText(attribute(doc, 12, 2).get()), "x");

    // Empty parentheses are a list without items, not a missing value, so the handle is set.
    Handle empty(IfcAttribute_AsList(attribute(doc, 13, 3).get()));
    ASSERT_TRUE(empty);
    EXPECT_EQ(IfcList_GetCount(empty.get()), 0);

    // An asterisk reads as no value, like a dollar sign, while an enumeration keeps the points
    // around its name.
    EXPECT_EQ(IfcAttribute_GetType(attribute(doc, 14, 0).get()), STEPWEAVE_KIND_NONE);
    EXPECT_EQ(attributeText(attribute(doc, 14, 1).get()), ".LENGTHUNIT.");
    EXPECT_EQ(IfcAttribute_GetType(attribute(doc, 14, 1).get()), STEPWEAVE_KIND_ENUMERATION);

    // The sign is a token of its own, so the blank between it and the digits in #16 changes
    // nothing.
    EXPECT_EQ(IfcAttribute_AsInteger(attribute(doc, 15, 0).get()), -5);
    EXPECT_EQ(IfcAttribute_AsInteger(attribute(doc, 16, 0).get()), -5);
    EXPECT_DOUBLE_EQ(IfcAttribute_AsDouble(attribute(doc, 17, 0).get()), 0.25);
    Handle forward(IfcAttribute_AsEntity(attribute(doc, 17, 1).get()));
    EXPECT_EQ(IfcEntity_GetId(forward.get()), 99) << "a forward reference is filled after reading";
    // Minus zero compares equal to zero, so its sign needs a check of its own.
    const double negativeZero = IfcAttribute_AsDouble(attribute(doc, 18, 0).get());
    EXPECT_TRUE(negativeZero == 0.0 && std::signbit(negativeZero));

    // A typed parameter without an inner value is no value: a typed value always has one.
    for (int i : {2, 3}) {
        Handle unset = attribute(doc, 19, i);
        EXPECT_EQ(IfcAttribute_GetType(unset.get()), STEPWEAVE_KIND_NONE) << i;
        // Reset in each round, since the zero written for position 2 would otherwise hide a call
        // that writes nothing for position 3.
        measure = -1;
        EXPECT_EQ(IfcAttribute_AsDoubleEx(unset.get(), &measure), 0.0) << i;
        EXPECT_EQ(measure, 0) << i;
    }
}

// A real too large for a double reads as an infinity of its sign, one too small as zero; the
// file opens either way.
TEST(ReaderTest, RealsBeyondDoubleRange)
{
    const double inf = HUGE_VAL;
    // The size of the whole number decides, not its exponent alone: 0.1E310 is 1E309 and
    // 12345678901234567890.E300 about 1.2E319, both past the largest double near 1.8E308, while
    // 1000.E-400 is 1E-397 and too small. A zero mantissa stays zero even with the exponent 99999.
    // The largest double itself must come back exactly.
    const struct
    {
        const char *literal;
        double value;
    } cases[] = {
        {"1.0E400", inf},
        {"-1.0E400", -inf},
        {"IFCREAL(1.E+400)", inf},
        {"12345678901234567890.E300", inf},
        {"0.1E310", inf},
        {"1.7976931348623157E308", 1.7976931348623157E308},
        {"1.0E-400", 0.0},
        {"-.5E-400", -0.0},
        {"1000.E-400", 0.0},
        {"123456789.E-999999999999", 0.0},
        {"0.0E99999", 0.0},
    };
    std::string data;
    // Record i + 1 holds case i, and the loop that reads the values back relies on the same shift.
    for (size_t i = 0; i < std::size(cases); ++i)
        data += "#" + std::to_string(i + 1) + "=IFCMEASUREWITHUNIT(" + cases[i].literal + ",$);\n";
    Opened opened(exchangeFile(data));
    ASSERT_TRUE(opened.document()) << opened.error;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const double value =
            IfcAttribute_AsDouble(attribute(opened.document(), int(i + 1), 0).get());
        EXPECT_EQ(value, cases[i].value) << cases[i].literal;
        // Zeros of either sign compare equal, so only the sign bit tells the result of -.5E-400
        // from that of 1.0E-400.
        EXPECT_EQ(std::signbit(value), std::signbit(cases[i].value)) << cases[i].literal;
    }
}

// An unknown name costs the record its parameters, not the file its document: 'a' and 1 are
// dropped, so the count is 0 and index 0 gives an empty handle.
TEST(ReaderTest, UnknownTypeIsKeptWithoutAttributesAndReported)
{
    Opened opened(exchangeFile("#1=IFCFUTURETHING('a',1);\n#2=IFCDIRECTION((1.,0.));\n"));
    ASSERT_TRUE(opened.document()) << opened.error;
    ASSERT_EQ(opened.messages.size(), 1u);
    EXPECT_NE(opened.messages[0].find("unknown entity type IFCFUTURETHING"), std::string::npos);
    Handle thing(IfcDocument_FindEntityByID(opened.document(), 1));
    EXPECT_EQ(typeOf(thing.get()), "IFCFUTURETHING");
    EXPECT_EQ(IfcEntity_GetAttributeCount(thing.get()), 0);
    EXPECT_FALSE(Handle(IfcEntity_GetAttributeByIndex(thing.get(), 0)));
}

TEST(ReaderTest, LimitsRefuseTheFile)
{
    using Stepweave::QVIFC::Reader;
    using Stepweave::QVIFC::Tokenizer;
    // One parenthesis more than the limit. The first stands at column 17 and the error is expected
    // 64 columns on, at 81, so a new kMaxNesting needs a new column in the table.
    const std::string deep = std::string(Reader::kMaxNesting + 1, '(') + "1.";
    std::string manyItems = "(";
    // Counting from 0 through the limit itself gives one item too many.
    for (size_t i = 0; i <= Reader::kMaxListItems; ++i)
        manyItems += i ? ",1" : "1";
    manyItems += ")";
    struct Case
    {
        std::string data;
        std::string message;
    };
    // A list that is too long and a surplus of parameters are reported at column 17, where the
    // first parameter starts, not where the limit was passed. The string has the limit's number of
    // letters plus two apostrophes, so it is two too long. 2147483648 is 2^31, one more than a
    // signed 32-bit integer holds.
    const Case cases[] = {
        {"#1=IFCDIRECTION(" + deep + ");\n", "-- line 8 col 81: values nested too deeply"},
        {"#1=IFCDIRECTION((1.,0.),2,3);\n",
         "-- line 8 col 17: more parameters than IfcDirection has attributes (3 for 1)"},
        {"#1=IFCDIRECTION(" + manyItems + ");\n",
         "-- line 8 col 17: list of more than 65535 items"},
        {"#1=IFCPROPERTYSINGLEVALUE('" + std::string(Tokenizer::kMaxTokenLength, 'a') +
             "',$,$,$);\n",
         "-- line 8 col 27: Too long token value"},
        {"#1=IFCMEASUREWITHUNIT(2147483648,$);\n", "-- line 8 col 23: integer out of range"},
        {"#99999999999=IFCDIRECTION((1.,0.));\n", "-- line 8 col 1: instance number out of range"},
    };
    for (const Case &c : cases) {
        Opened opened(exchangeFile(c.data));
        EXPECT_FALSE(opened.document()) << c.message;
        ASSERT_FALSE(opened.messages.empty()) << c.message;
        // Just the front of the first message is compared; text or messages after it do not
        // matter.
        EXPECT_EQ(opened.messages[0].substr(0, c.message.size()), c.message);
    }
    // Index 3 is the overlong string, so this depends on the order of the table. Its own text ends
    // up in error, not the summary of a syntax error.
    Opened longToken(exchangeFile(cases[3].data));
    EXPECT_EQ(longToken.error, "Too long token value");
}

TEST(ReaderTest, ByteOrderMarks)
{
    // Instance #1 names IFCLABEL, a defined type and no entity, and the file still opens; the text
    // read back is that of #2.
    Opened utf8("\xEF\xBB\xBF" + exchangeFile("#1=IFCLABEL('\xE4\xB8\xAD\xE6\x96\x87');\n"
                                              "#2=IFCPROPERTYSINGLEVALUE('\xC3\xA9',$,$,$);\n"));
    ASSERT_TRUE(utf8.document()) << utf8.error;
    Handle property(IfcDocument_FindEntityByID(utf8.document(), 2));
    EXPECT_EQ(attributeText(Handle(IfcEntity_GetAttributeByIndex(property.get(), 0)).get()),
              "\xC3\xA9")
        << "UTF-8 bytes are kept whole";

    // 30,000 characters of three bytes each: far below the token limit, which counts characters.
    std::string longName;
    for (int i = 0; i < 30000; ++i)
        longName += "\xE4\xB8\xAD";
    Opened longLabel("\xEF\xBB\xBF" +
                     exchangeFile("#1=IFCPROPERTYSINGLEVALUE('" + longName + "',$,$,$);\n"));
    ASSERT_TRUE(longLabel.document()) << longLabel.error;
    Handle named(IfcDocument_FindEntityByID(longLabel.document(), 1));
    EXPECT_EQ(attributeText(Handle(IfcEntity_GetAttributeByIndex(named.get(), 0)).get()), longName);

    // Stray continuation bytes are no part of names, texts or numbers; a typed value keeps the
    // type named outside however many typed values are read inside it.
    Opened stray("\xEF\xBB\xBF" +
                 exchangeFile("#3=IFCPROPERTY\x80SINGLEVALUE('a\x80" "b',$,IFC\x80LENGTHMEASURE("
                              "IFC\x80LABEL(IFC\x80LABEL(2\x80.5))),$);\n"));
    ASSERT_TRUE(stray.document()) << stray.error;
    Handle single(IfcDocument_FindEntityByID(stray.document(), 3));
    EXPECT_EQ(attributeText(Handle(IfcEntity_GetAttributeByIndex(single.get(), 0)).get()), "ab");
    // A label alone would give the kind 0, as in ValuesOfParameters, so a nonzero kind can come
    // only from IFCLENGTHMEASURE outside the two labels.
    int measure = -1;
    EXPECT_DOUBLE_EQ(IfcAttribute_AsDoubleEx(
                         Handle(IfcEntity_GetAttributeByIndex(single.get(), 2)).get(), &measure),
                     2.5);
    EXPECT_EQ(measure, 1) << "the length measure's kind";

    // Two of the mark's three bytes are refused before the grammar is tried, so the error carries
    // no line or column.
    Opened broken("\xEF\xBB" + exchangeFile(""));
    EXPECT_FALSE(broken.document());
    EXPECT_EQ(broken.error, "Illegal byte order mark at start of file");
}
