// A value is one 8-byte word: a real is its double, every other kind a tag and payload in NaN
// space. Repeated texts are stored once.
#include "TestSupport.h"

#include "schema/IfcSchema.h"
#include "store/IfcDocument.h"
#include "store/TextPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace Stepweave;
using namespace StepweaveTest;

namespace {

double fromBits(uint64_t bits)
{
    double number;
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

uint64_t bitsOf(double number)
{
    uint64_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    return bits;
}

// Each view is empty for a real: a real never reads as a text, list or reference.
void expectOnlyReal(const Value &v)
{
    EXPECT_EQ(v.kind(), ValueTag::Real);
    EXPECT_EQ(v.asInteger(), 0);
    EXPECT_TRUE(v.asString().empty());
    EXPECT_FALSE(v.asEntity());
    EXPECT_FALSE(v.asList());
    EXPECT_FALSE(v.declaredType());
}

} // namespace

TEST(ValueTest, EveryDoubleComesBackBitForBit)
{
    const double cases[] = {0.0,
                            -0.0,
                            1.5,
                            -1e308,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest(),
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const double number : cases) {
        const Value v = Value::real(number);
        expectOnlyReal(v);
        EXPECT_EQ(bitsOf(v.asDouble()), bitsOf(number)) << number;
    }
}

// The negative NaNs are where the other kinds live: a NaN of any sign and payload must stay a
// real (not become, say, a text at an arbitrary address).
TEST(ValueTest, EveryNaNStaysARealNaN)
{
    const uint64_t cases[] = {0x7FF8000000000000u, 0x7FF0000000000001u, 0xFFF8000000000000u,
                              0xFFF4000012345678u, 0xFFF1000000000000u, 0xFFFFFFFFFFFFFFFFu};
    for (const uint64_t bits : cases) {
        const Value v = Value::real(fromBits(bits));
        expectOnlyReal(v);
        EXPECT_TRUE(std::isnan(v.asDouble())) << std::hex << bits;
    }
}

TEST(ValueTest, KindsKeepTheirPayloads)
{
    for (const int32_t number :
         {std::numeric_limits<int32_t>::min(), -1, 0, std::numeric_limits<int32_t>::max()}) {
        const Value v = Value::integer(number);
        EXPECT_EQ(v.kind(), ValueTag::Integer);
        EXPECT_EQ(v.asInteger(), number);
        EXPECT_EQ(v.asDouble(), static_cast<double>(number));
    }
    EXPECT_EQ(Value().kind(), ValueTag::None);
    EXPECT_EQ(Value().asDouble(), 0.0);

    const Value pending = Value::pendingEntity(-7);
    EXPECT_EQ(pending.tag(), ValueTag::PendingEntity);
    EXPECT_EQ(pending.kind(), ValueTag::Entity) << "a waiting reference is reported as one";
    EXPECT_EQ(pending.pendingId(), -7);
    EXPECT_FALSE(pending.asEntity());

    const Value emptyText = Value::text(ValueTag::String, nullptr);
    EXPECT_EQ(emptyText.kind(), ValueTag::String);
    EXPECT_TRUE(emptyText.asString().empty());
    const Value emptyList = Value::list(nullptr);
    ASSERT_EQ(emptyList.asList(), &emptyList);
    EXPECT_EQ(emptyList.count(), 0u);
    EXPECT_FALSE(emptyList.items());
}

TEST(ValueTest, DocumentValuesNestThroughListsAndTypes)
{
    IfcDocument *document = new IfcDocument(IfcSchema::ifc2x3());
    const IfcBaseType *label = document->schema().findType("IfcLabel");
    ASSERT_TRUE(label);
    const Value inner[] = {Value::real(2.5), document->newStringValue("it''s"),
                           document->newEnumValue(".T.")};
    const Value list = document->newListValue(inner, 3);
    const Value typed = document->newTypedValue(label, document->newTypedValue(label, list));

    EXPECT_EQ(typed.tag(), ValueTag::Typed);
    EXPECT_EQ(typed.kind(), ValueTag::List);
    EXPECT_EQ(typed.declaredType(), label);
    const Value *items = typed.asList();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->count(), 3u);
    EXPECT_EQ(items->items()[0].asDouble(), 2.5);
    EXPECT_EQ(items->items()[1].asString(), "it's");
    EXPECT_EQ(items->items()[2].kind(), ValueTag::Enumeration);
    EXPECT_EQ(items->items()[2].asString(), ".T.");
    EXPECT_EQ(typed.count(), 0u) << "count and items are the list value's own";
    document->release();
}

// Texts are checked for escapes a word at a time: a doubled quote, an escape or a lone carriage
// return at any place within or across the words must still be decoded.
TEST(ValueTest, EscapesAreFoundAtEveryPlace)
{
    IfcDocument *document = new IfcDocument(IfcSchema::ifc2x3());
    struct Case
    {
        const char *written;
        const char *read;
    };
    const Case marks[] = {{"''", "'"}, {"\\\\", "\\"}, {"\r", "\n"}, {"\\X\\E9", "\xC3\xA9"}};
    for (const Case &mark : marks) {
        for (size_t length = 0; length <= 20; ++length) {
            for (size_t at = 0; at <= length; ++at) {
                const std::string body =
                    std::string(at, 'a') + mark.written + std::string(length - at, 'b');
                const std::string read =
                    std::string(at, 'a') + mark.read + std::string(length - at, 'b');
                EXPECT_EQ(document->newStringValue(body).asString(), read) << body;
            }
        }
    }
    document->release();
}

TEST(TextPoolTest, EqualTextsShareOneCopyAndDifferentOnesNever)
{
    TextPool pool;
    // Texts that differ only in the middle or in length, and enough of them to grow the table.
    std::vector<std::string> texts = {"",         "a",        "ab", std::string("a\0b", 3),
                                      "Assembly", "Assembly "};
    for (int i = 0; i < 5000; ++i)
        texts.push_back("Option [" + std::to_string(i) + ":On] of the Tekla Assembly");
    std::vector<const StoredText *> first;
    for (const std::string &text : texts)
        first.push_back(pool.intern(text));
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string again = texts[i];
        const StoredText *stored = pool.intern(again);
        EXPECT_EQ(stored, first[i]) << texts[i];
        EXPECT_EQ(std::string(stored->bytes(), stored->length), texts[i]);
        if (i > 0) {
            EXPECT_NE(first[i], first[i - 1]);
        }
    }
    pool.release();
    const StoredText *later = pool.intern("Assembly");
    EXPECT_EQ(std::string(later->bytes(), later->length), "Assembly");
    EXPECT_EQ(std::string(first[4]->bytes(), first[4]->length), "Assembly")
        << "texts stored before the table went stay";
}

// Many instances writing few texts, read through the C interface.
TEST(TextPoolTest, RepeatedTextsReadBackFromAFile)
{
    std::string lines;
    for (int i = 1; i <= 3000; ++i)
        lines += "#" + std::to_string(i) + "=IFCPROPERTYSINGLEVALUE('N" + std::to_string(i % 7) +
                 "','Same text',$,$);\n";
    Opened opened(exchangeFile(lines));
    ASSERT_TRUE(opened.document()) << opened.error;
    for (int id : {1, 7, 1500, 3000}) {
        EXPECT_EQ(attributeText(attribute(opened.document(), id, 0).get()),
                  "N" + std::to_string(id % 7));
        EXPECT_EQ(attributeText(attribute(opened.document(), id, 1).get()), "Same text");
    }
}
