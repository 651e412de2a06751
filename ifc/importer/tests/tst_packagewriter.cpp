/*
 * Builds a package model through IntakerPackageWriter, saves it and checks the rows that
 * PackageRows reads back, so the writer is judged by what reaches the file. The fixture makes a
 * fresh model before each test and destroys it afterwards, and saveAndRead() comes after the last
 * write, since it returns the rows of that moment. The final test uses a writer whose model
 * pointer is null and expects the creating calls to give nothing.
 */
#include "IfcFixture.h"
#include "PackageRows.h"
#include "converters/IntakerPackageWriter.h"
#include "engine/GIfcValue.h"
#include "text/IntakerText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PackageWriterTest : public ::testing::Test
{
protected:
    void SetUp() override { model = iwInitializeModel(); }
    void TearDown() override { iwDestroyModel(model); }

    // Uses EXPECT and not ASSERT, because ASSERT can return from void functions only; after a
    // failed save the read is still tried.
    PackageRows::Package saveAndRead()
    {
        const std::string path = IfcFixture::freshFolder() + "/out.ikat";
        EXPECT_TRUE(iwModelSaveToFile(model, IntakerText::toWide(path).c_str()));
        return PackageRows::read(path);
    }

    _IW_STRUCT *model = nullptr;
    // Takes the address of the pointer, not its value: the writer is constructed while model is
    // still null, and SetUp fills it in later.
    IntakerPackageWriter writer{&model};
};

} // namespace

TEST_F(PackageWriterTest, EdoCarriesItsNameAfterThePackagesOwnProperty)
{
    _IW_STRUCT *floor = writer.createFloor("F1", 3.0, 3.0, 0.0, false, nullptr);
    _IW_STRUCT *edo = writer.createEdo("梁 B1", "guid-1", 20028, floor, nullptr, nullptr);
    ASSERT_TRUE(edo);
    const auto rows = saveAndRead();
    ASSERT_TRUE(rows.opened);
    ASSERT_EQ(rows.edos.size(), 1u);
    EXPECT_EQ(rows.edos[0].name, u"梁 B1");
    EXPECT_EQ(rows.edos[0].modelKey, u"guid-1");
    EXPECT_EQ(rows.edos[0].elementType, 20028);
    // Row 0 is the QRCode property that the package brings itself, row 1 the Name that createEdo
    // adds.
    ASSERT_EQ(rows.edoAttributes.size(), 2u);
    EXPECT_EQ(rows.edoAttributes[0].name, u"QRCode");
    const auto &name = rows.edoAttributes[1];
    EXPECT_EQ(name.name, u"Name");
    EXPECT_EQ(name.displayName, u"名称");
    EXPECT_EQ(name.displayCategory, u"");
    EXPECT_EQ(name.valueType, 0);
    EXPECT_EQ(name.value, u"梁 B1");
    EXPECT_EQ(name.displayValue, u"梁 B1");
    EXPECT_TRUE(name.shown);
    // The name holds order 0, so attributes added by a caller are numbered from 1.
    EXPECT_EQ(name.order, 0);
    EXPECT_EQ(rows.floors, 1u);
}

TEST_F(PackageWriterTest, ValuesArriveWithTheirTypeCodeAndText)
{
    _IW_STRUCT *edo = writer.createEdo("E", "", 1, nullptr, nullptr, nullptr);
    _IW_STRUCT *element = writer.createElement("Group", 1, nullptr, nullptr);
    // A real has code 2, an integer 1 and a text 0. A list, an object and a null value also arrive
    // with code 0 and an empty text, so they still take a row.
    const std::vector<std::pair<GIfcValue, std::pair<int, std::u16string>>> cases = {
        {GIfcValue::fromReal(2.5), {2, u"2.500000"}}, {GIfcValue::fromInteger(7), {1, u"7"}},
        {GIfcValue::fromText("文字"), {0, u"文字"}},  {GIfcValue::fromList(nullptr), {0, u""}},
        {GIfcValue::fromObject(nullptr), {0, u""}},   {GIfcValue(), {0, u""}}};
    int order = 1;
    for (const auto &c : cases) {
        IntakerPackageWriter::addEdoAttribute(edo, "P", "Shown P", c.first, order++);
        IntakerPackageWriter::addElementAttribute(element, "Q", c.first);
    }
    const auto rows = saveAndRead();
    // Two rows more than the cases, for QRCode and Name; elements get no such rows, so theirs
    // start at 0.
    ASSERT_EQ(rows.edoAttributes.size(), cases.size() + 2);
    ASSERT_EQ(rows.elementAttributes.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        // Case 0 is found in row 2 with order 1, case 1 in row 3 with order 2.
        const auto &edoRow = rows.edoAttributes[i + 2];
        EXPECT_EQ(edoRow.valueType, cases[i].second.first) << i;
        EXPECT_EQ(edoRow.value, cases[i].second.second) << i;
        EXPECT_EQ(edoRow.displayValue, cases[i].second.second) << i;
        EXPECT_EQ(edoRow.displayName, u"Shown P");
        EXPECT_EQ(edoRow.order, static_cast<int>(i) + 1);
        const auto &elementRow = rows.elementAttributes[i];
        EXPECT_EQ(elementRow.valueType, cases[i].second.first) << i;
        EXPECT_EQ(elementRow.value, cases[i].second.second) << i;
        // An element attribute takes no separate display name, so its key is shown.
        EXPECT_EQ(elementRow.displayName, u"Q");
    }
}

TEST_F(PackageWriterTest, QuantitiesGoToTheFirstList)
{
    _IW_STRUCT *edo = writer.createEdo("E", "", 1, nullptr, nullptr, nullptr);
    // The description comes before the code in the arguments.
    IntakerPackageWriter::addEdoQuantity(edo, "面积 (m2)", "MJ", 3.2, "m2");
    // The variant for millimetres takes UTF-16 texts and sets the unit itself; the number is
    // written as given, without conversion.
    IntakerPackageWriter::addEdoQuantityMm(edo, u"长度", u"CD", 1250.5);
    const auto rows = saveAndRead();
    ASSERT_EQ(rows.quantities.size(), 2u);
    EXPECT_EQ(rows.quantities[0].code, u"MJ");
    EXPECT_EQ(rows.quantities[0].description, u"面积 (m2)");
    EXPECT_DOUBLE_EQ(rows.quantities[0].quantity, 3.2);
    EXPECT_EQ(rows.quantities[0].unit, u"m2");
    EXPECT_EQ(rows.quantities[0].expression, u"");
    EXPECT_TRUE(rows.quantities[0].firstList);
    EXPECT_EQ(rows.quantities[1].code, u"CD");
    EXPECT_EQ(rows.quantities[1].unit, u"mm");
    EXPECT_DOUBLE_EQ(rows.quantities[1].quantity, 1250.5);
}

TEST_F(PackageWriterTest, TradeIsRegisteredOnceAndFirst)
{
    // An element type is refused as long as its trade is not registered; the same call succeeds
    // three lines below, and a repeat of either registration returns false.
    EXPECT_FALSE(writer.registerElementType(20028, "Beam", "梁"));
    EXPECT_TRUE(writer.registerNonstandardTrade());
    EXPECT_FALSE(writer.registerNonstandardTrade());
    EXPECT_TRUE(writer.registerElementType(20028, "Beam", "梁"));
    EXPECT_FALSE(writer.registerElementType(20028, "Beam", "梁"));
    const auto rows = saveAndRead();
    // Counted in the file by the trade's number, so other trades in the package do not disturb the
    // result.
    const auto trades = std::count_if(rows.trades.begin(), rows.trades.end(),
                                      [](const auto &t) { return t.first == 13; });
    EXPECT_EQ(trades, 1);
    EXPECT_NE(std::find(rows.elementTypes.begin(), rows.elementTypes.end(),
                        std::make_pair(20028, std::u16string(u"Beam"))),
              rows.elementTypes.end());
}

TEST(PackageWriterWithoutModel, CreatesNothingAndMakesNoSetCall)
{
    // The writer gets a valid address that holds a null model, the state before a model is made.
    _IW_STRUCT *model = nullptr;
    const IntakerPackageWriter writer(&model);
    EXPECT_FALSE(writer.createEdo("E", "", 1, nullptr, nullptr, nullptr));
    EXPECT_FALSE(writer.createElement("E", 1, nullptr, nullptr));
    EXPECT_FALSE(writer.createFloor("F", 0, 0, 0, false, nullptr));
    EXPECT_FALSE(writer.createFloorGroup("G"));
    EXPECT_FALSE(writer.createSourceFile("S"));
    EXPECT_FALSE(writer.registerNonstandardTrade());
    // The call returns nothing to check: the test is that a null object is passed over without a
    // crash.
    IntakerPackageWriter::addEdoAttribute(nullptr, "P", "P", GIfcValue::fromInteger(1), 0);
}
