// Field values as QVariant and field-to-field copies.
#include "TestModel.h"

#include "TVQEnums.h"
#include "TVQFieldValueConversions.h"

#include <gtest/gtest.h>

namespace {

using namespace tvq;

// Each case names one data type with both results expected for it. The signed and unsigned 64-bit
// types share a provider type but differ as variants. An unknown type such as 99 gives an invalid
// variant type and provider type 0, while dtTable has a provider type but no variant type. The
// data type is streamed into the message because the loop would otherwise not tell which case
// failed.
TEST(FieldValueConversions, DataTypesMapToVariantAndProviderTypes)
{
    const struct
    {
        int dataType;
        QVariant::Type variant;
        int provider;
    } cases[] = {
        {dtString, QVariant::String, 32},    {dtText, QVariant::String, 32},
        {dtBoolean, QVariant::Bool, 33},     {dtWord, QVariant::Int, 30},
        {dtDecimal, QVariant::Double, 31},   {dtDateTime, QVariant::DateTime, 34},
        {dtBlob, QVariant::ByteArray, 36},   {dtInt64, QVariant::LongLong, 35},
        {dtUInt64, QVariant::ULongLong, 35}, {dtGUID, QVariant::Uuid, 37},
        {dtTable, QVariant::Invalid, 12},    {99, QVariant::Invalid, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(dataTypeToVariantType(c.dataType), c.variant) << c.dataType;
        EXPECT_EQ(dataTypeToProviderType(c.dataType), c.provider) << c.dataType;
    }
}

// The members depend on each other in the order they are declared: the table comes from the model,
// and the records go into the table. Record a holds 3 and 2.5 and b holds zeros, so a copy from a
// to b is visible in b.
struct Conversions : ::testing::Test
{
    TVQModel model = testmodel::floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    TVQRecord a = testmodel::addFloor(floors, QStringLiteral("A"), 3, 2.5);
    TVQRecord b = testmodel::addFloor(floors, QStringLiteral("B"), 0, 0.0);
    TVQField field(const TVQRecord &r, const char *name) const
    {
        return r.fieldByName(QLatin1String(name));
    }
};

TEST_F(Conversions, NullFieldsGiveNullsOfTheirOwnType)
{
    // A null must keep its field's type, here Double, and not become an invalid variant.
    a.setIsNull(QStringLiteral("Elevation"), true);
    const QVariant elevation = fieldToVariant(field(a, "Elevation"));
    EXPECT_TRUE(elevation.isNull());
    EXPECT_EQ(elevation.type(), QVariant::Double);
    // The value has its top bit set and needs more than 53 bits, so a detour through a signed
    // integer or a double would change its type or its digits.
    a.setAsUInt64(QStringLiteral("EDOID"), 0xF000000000000001ull);
    const QVariant edo = fieldToVariant(field(a, "EDOID"));
    EXPECT_EQ(edo.type(), QVariant::ULongLong);
    EXPECT_EQ(edo.toULongLong(), 0xF000000000000001ull);
    EXPECT_EQ(fieldToVariant(field(a, "Name")), QVariant(QStringLiteral("A")));
}

// The first flag asks for negation. It turns 3 into -3 and 2.5 into -2.5, but the unsigned 7 and
// the text "A" arrive unchanged, without an error.
TEST_F(Conversions, NegatedCopiesNegateSignedTargetsOnly)
{
    copyFieldValue(field(a, "FloorType"), field(b, "FloorType"), true, false);
    EXPECT_EQ(b.asInteger(QStringLiteral("FloorType")), -3);
    copyFieldValue(field(a, "Elevation"), field(b, "Elevation"), true, false);
    EXPECT_DOUBLE_EQ(b.asFloat(QStringLiteral("Elevation")), -2.5);
    a.setAsUInt64(QStringLiteral("EDOID"), 7);
    copyFieldValue(field(a, "EDOID"), field(b, "EDOID"), true, false);
    EXPECT_EQ(b.asUInt64(QStringLiteral("EDOID")), 7u);
    copyFieldValue(field(a, "Name"), field(b, "Name"), true, false);
    EXPECT_EQ(b.asString(QStringLiteral("Name")), QStringLiteral("A"));
    // b still holds -2.5 from the copy above, so the null has to replace a real value.
    a.setIsNull(QStringLiteral("Elevation"), true);
    copyFieldValue(field(a, "Elevation"), field(b, "Elevation"), false, false);
    EXPECT_TRUE(b.isNull(QStringLiteral("Elevation")));
}

// A date has no negative, so the copy throws with code 13 where text and unsigned fields ignore
// the flag.
TEST(FieldValueConversionsOfDates, NegatedDateCopyIsRefused)
{
    const TVQModel model = testmodel::engine().createModel(false);
    model.setMode(mmDesign);
    const TVQTable t =
        testmodel::addTable(model, QStringLiteral("T"),
                            {{"ID", fkPrimaryKey, dtLongInt}, {"When", fkNormalData, dtDateTime}});
    model.setMode(mmOperating);
    TVQRecord from = t.newRecord();
    // The half shows that the later copy keeps the fraction along with the whole part.
    from.setAsFloat(QStringLiteral("When"), 45000.5);
    t.appendRecord(from);
    TVQRecord to = t.newRecord();
    t.appendRecord(to);
    try {
        copyFieldValue(from.fieldByName(QStringLiteral("When")),
                       to.fieldByName(QStringLiteral("When")), true, false);
        // FAIL returns from the test, so the plain copy below runs only after the refusal.
        FAIL() << "copied";
    } catch (const TVQException &e) {
        EXPECT_EQ(e.code(), 13);
    }
    // The same two fields without the flag: the refusal depends on the negation, not on the type
    // alone.
    copyFieldValue(from.fieldByName(QStringLiteral("When")), to.fieldByName(QStringLiteral("When")),
                   false, false);
    EXPECT_DOUBLE_EQ(to.asFloat(QStringLiteral("When")), 45000.5);
}

} // namespace
