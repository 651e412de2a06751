/*
 * Checks the binary stream form of grid and record grid settings. The tests serialize a model to
 * bytes, load those bytes into a second model and compare the bytes, the values or the XML text.
 * Some tests patch the bytes at a computed position first, to reach input that the model itself
 * would not write. A load either takes over the whole document or raises XKQException and leaves
 * the target unchanged. Values that the stream does not carry are read from the target or compared
 * through XML, since equal bytes cannot show their loss.
 */
#include "CellFormat.h"
#include "GMemoryStream.h"
#include "GridSettingTestSupport.h"
#include "XKQExpandRowFieldSettings.h"
#include "XKQFilterRows.h"
#include "XKQRecordSettings.h"
#include "XKQTableSettings.h"
#include "XKQTitleRows.h"

#include <gtest/gtest.h>

namespace {

// The document block of a new document, in the order the stream writes it.
const char newDocumentBlock[] = "00 00 00000000"
                                "00 01 01 01 00 01 01 00 01 01 01 01 01 01 00 01 00 00 01 01 00 "
                                "01 01 00"
                                "0100 0000 0000 02020202 01 7D7D7DFF FFFFFFFF 000000FF"
                                "0F 2120696E76616C69642076616C7565"
                                "01 00000000";

} // namespace

TEST(GridStream, NewGridSettingBytes)
{
    // The four bytes after the 01 are the column count, zero here. Another test in this file cuts
    // the block at that same place to put a huge count there.
    const QByteArray expected =
        hexBytes(newDocumentBlock) +
        hexBytes("00 00 FFFFFFFF FFFFFFFF 01 00000000 01000000 14000000 00000000 00000000");
    EXPECT_EQ(streamBytes(*newGridSetting()), expected);
}

TEST(GridStream, StreamModelStreamGivesTheSameBytes)
{
    // Only bytes are compared, so this shows that what the stream carries is read back in full. A
    // value that the stream leaves out would go unnoticed here.
    const auto grid = richGridSetting();
    const QByteArray gridBytes = streamBytes(*grid);
    auto gridCopy = NamedGridSetting::create();
    loadStream(*gridCopy, gridBytes);
    EXPECT_EQ(streamBytes(*gridCopy), gridBytes);

    const auto record = richRecordGridSetting();
    const QByteArray recordBytes = streamBytes(*record);
    auto recordCopy = NamedRecordGridSetting::create();
    loadStream(*recordCopy, recordBytes);
    EXPECT_EQ(streamBytes(*recordCopy), recordBytes);
}

TEST(GridStream, FilterRowsKeepTheirOrder)
{
    auto setting = newGridSetting();
    setting->colSettings()->insertColumn(-1);
    // Index -1 appends: the caption inserted last is expected at item 2. A reader that put each
    // row in front would give A there.
    for (const char *caption : {"A", "B", "C"})
        setting->filterRows()->insertFilterRow(-1)->cell(0)->setCaption(QString::fromUtf8(caption));
    auto copy = newGridSetting();
    loadStream(*copy, streamBytes(*setting));
    ASSERT_EQ(copy->filterRows()->count(), 3);
    EXPECT_EQ(copy->filterRows()->item(2)->cell(0)->caption(), QStringLiteral("C"));
}

TEST(GridStream, FixedColumnsOfTheStreamHold)
{
    auto source = newGridSetting();
    source->colSettings()->insertColumn(-1);
    auto target = newGridSetting();
    // The target starts with more columns than the stream has. Removing these three must not lower
    // the fixed column count that was read, so 1 has to be left at the end.
    for (int i = 0; i < 3; ++i)
        target->colSettings()->insertColumn(-1);
    loadStream(*target, streamBytes(*source));
    EXPECT_EQ(target->fixedCols(), 1);
    EXPECT_EQ(target->colSettings()->count(), 1);
}

TEST(GridStream, DesignStateTravelsAndARunStateStreamIsPrepared)
{
    auto source = NamedGridSetting::create();
    source->colSettings()->insertColumn(-1);
    source->colSettings()->insertColumn(-1);
    source->titleRows()->item(0)->cell(1)->setCaption(QStringLiteral("Name"));
    auto designCopy = NamedGridSetting::create();
    loadStream(*designCopy, streamBytes(*source));
    EXPECT_TRUE(designCopy->isUpdating());
    EXPECT_FALSE(designCopy->titleRows()->item(0)->cell(1)->isPlainText());

    // Leaving the updating state changes what the stream says about the document. The copy loaded
    // from it must leave that state too and have its cells prepared, which isPlainText() makes
    // visible; the design copy above shows the opposite for both.
    source->setUpdating(false);
    auto runCopy = NamedGridSetting::create();
    loadStream(*runCopy, streamBytes(*source));
    EXPECT_FALSE(runCopy->isUpdating());
    EXPECT_TRUE(runCopy->titleRows()->item(0)->cell(1)->isPlainText());
}

TEST(GridStream, ARunStateStreamThatFailsItsChecksIsNotLoaded)
{
    auto source = newGridSetting();
    source->colSettings()->insertColumn(-1); // only a fixed column: no run state possible
    QByteArray bytes = streamBytes(*source);
    // The updating flag is the fifth byte from the end of the document block, followed by one
    // four-byte value. The assertion on the next line stops the test if the block's layout shifts,
    // before a wrong byte is patched.
    const int updatingAt = hexBytes(newDocumentBlock).size() - 5;
    ASSERT_EQ(bytes.at(updatingAt), 1);
    bytes[updatingAt] = 0;
    auto target = newGridSetting();
    target->setDescription(QStringLiteral("Kept"));
    EXPECT_THROW(loadStream(*target, bytes), XKQException);
    EXPECT_EQ(target->description(), QStringLiteral("Kept"));
    EXPECT_TRUE(target->isUpdating());
    // The stream holds one column, so a count of zero shows that no part of it reached the target.
    EXPECT_EQ(target->colSettings()->count(), 0);
}

TEST(GridStream, RecordGridMatrixFollowsTheStream)
{
    auto source = newRecordGridSetting();
    source->setRowCount(2);
    source->setColCount(3);
    source->cellFieldSetting(1, 2)->setEditFieldName(QStringLiteral("Last"));
    const QByteArray bytes = streamBytes(*source);
    // Six cell blocks follow the record settings: the stream ends with the last cell's
    // data source and password switch.
    EXPECT_TRUE(bytes.endsWith(hexBytes("00000000 00")));
    auto target = newRecordGridSetting();
    loadStream(*target, bytes);
    EXPECT_EQ(target->rowCount(), 2);
    EXPECT_EQ(target->colCount(), 3);
    EXPECT_EQ(target->fieldSettings()->count(), 6);
    EXPECT_EQ(target->cellFieldSetting(1, 2)->editFieldName(), QStringLiteral("Last"));

    // Fixed columns beyond the stream's matrix are read as written, not counted down by the
    // columns the target had before.
    source->setColCount(2);
    source->setFixedCols(3);
    const QByteArray wide = streamBytes(*source);
    loadStream(*target, wide);
    EXPECT_EQ(target->fixedCols(), 3);
    EXPECT_EQ(streamBytes(*target), wide);
}

// A stream read into a record grid reshapes its matrix: the cells that remain keep what the
// stream leaves out (visibility condition, extended property definitions).
TEST(GridStream, RecordCellsThatRemainKeepWhatTheStreamLeavesOut)
{
    auto source = newRecordGridSetting();
    source->setRowCount(2);
    source->setColCount(2);
    const QByteArray bytes = streamBytes(*source);
    auto target = newRecordGridSetting();
    target->setRowCount(3);
    target->setColCount(3);
    // Cell (1,1) survives the cut from 3 x 3 to 2 x 2 and cell (2,2) does not. Counted through the
    // matrix, (1,1) moves from index 1*3+1 = 4 to 1*2+1 = 3, so its values must follow the
    // position and not the index.
    for (const auto &[row, column] : {std::pair{1, 1}, std::pair{2, 2}}) {
        XKQRecordFieldSetting *cell = target->cellFieldSetting(row, column);
        cell->setVisibleCondition(QStringLiteral("=HasBuilding"));
        cell->extPropDefs()->setDefinitions({{"Kept", "1"}});
    }
    loadStream(*target, bytes);
    ASSERT_EQ(target->fieldSettings()->count(), 4);
    EXPECT_EQ(target->cellFieldSetting(1, 1)->visibleCondition(), QStringLiteral("=HasBuilding"));
    EXPECT_EQ(target->cellFieldSetting(1, 1)->extPropDefs()->count(), 1);
    EXPECT_TRUE(target->cellFieldSetting(0, 1)->visibleCondition().isEmpty());
    EXPECT_EQ(streamBytes(*target), bytes);
}

TEST(GridStream, TextGbkCannotHoldIsRefused)
{
    auto setting = newGridSetting();
    // This is one character outside the Basic Multilingual Plane, for which GBK has no code. It
    // has to raise instead of being replaced by a substitute character.
    setting->setDescription(QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_THROW(streamBytes(*setting), XKQException);
    // 256 is the first length that a single byte cannot count.
    setting->setDescription(QString(256, QLatin1Char('d')));
    EXPECT_THROW(streamBytes(*setting), XKQException);
}

TEST(GridStream, AssignKeepsWhatTheStreamLeavesOut)
{
    const auto grid = richGridSetting();
    auto gridCopy = NamedGridSetting::create();
    XKQCustomGridSetting::assign(*gridCopy, *grid);
    EXPECT_EQ(gridCopy->colSettings()->item(3)->extPropDefs()->text(),
              QStringLiteral(" | Width=wide"));
    const XKQTableSetting *table = gridCopy->tableSettings()->item(0);
    EXPECT_EQ(table->fieldSetting(3)->extPropDefs()->text(), QStringLiteral(" | Format=0.00"));
    EXPECT_EQ(table->extPropDefs()->text(), QStringLiteral(" | Key=BuildingID"));
    // XML text is compared because the stream bytes would be equal even if the extended property
    // definitions had been lost.
    EXPECT_EQ(xmlText(*gridCopy), xmlText(*grid));

    const auto record = richRecordGridSetting();
    auto recordCopy = NamedRecordGridSetting::create();
    XKQCustomGridSetting::assign(*recordCopy, *record);
    EXPECT_EQ(recordCopy->cellFieldSetting(2, 1)->visibleCondition(),
              QStringLiteral("=HasBuilding"));
    EXPECT_EQ(recordCopy->cellFieldSetting(2, 1)->extPropDefs()->count(), 1);
    EXPECT_EQ(xmlText(*recordCopy), xmlText(*record));
}

// A part of a document is copied into the same part of another through its stream form.
TEST(GridStream, APartIsAssignedThroughItsStreamForm)
{
    CellFormat source;
    source.fontSize = 14;
    source.formatStr = QStringLiteral("0.00");
    source.imageIndex = 3;
    CellFormat target;
    XKQCustomGridSetting::assign(target, source);
    EXPECT_EQ(target, source);
    // The image index is checked by itself, so the result does not depend on whether the equality
    // operator looks at it.
    EXPECT_EQ(target.imageIndex, 3);

    const auto grid = richGridSetting();
    const XKQFieldSetting *field = grid->tableSettings()->item(0)->fieldSetting(3);
    auto copy = richGridSetting();
    XKQFieldSetting *other = copy->tableSettings()->item(0)->fieldSetting(1);
    // The explicit type argument makes both fields bind as XKQCustomFieldSetting, so the part that
    // is copied is the one this base describes.
    XKQCustomGridSetting::assign<XKQCustomFieldSetting>(*other, *field);
    EXPECT_EQ(other->editFieldName(), field->editFieldName());
    EXPECT_EQ(other->displayExpr(), field->displayExpr());
}

TEST(GridStream, AFailedReadLeavesTheTargetAsItWas)
{
    const auto source = richGridSetting();
    const QByteArray bytes = streamBytes(*source);
    auto target = richGridSetting();
    target->setDescription(QStringLiteral("Target"));
    // The stream does not carry this definition. A target that was overwritten and then restored
    // from its own stream would lose it, and the XML comparison below would show that.
    target->colSettings()->item(1)->extPropDefs()->setDefinitions({{"Mine", "1"}});
    const QString before = xmlText(*target);
    // The cases are a stream cut in half, one that lacks only its last byte, and a complete stream
    // of the other document kind. The second fails after nearly everything has been read, so the
    // target must not change before the read has succeeded.
    const QByteArray cases[] = {bytes.left(bytes.size() / 2), bytes.left(bytes.size() - 1),
                                streamBytes(*richRecordGridSetting())};
    for (const QByteArray &broken : cases) {
        EXPECT_THROW(loadStream(*target, broken), XKQException);
        EXPECT_EQ(xmlText(*target), before);
        EXPECT_TRUE(target->isUpdating());
    }
}

TEST(GridStream, ACountBeyondTheDataRaisesBeforeAnythingIsMade)
{
    QByteArray bytes = hexBytes(newDocumentBlock) + hexBytes("00 00 FFFFFFFF FFFFFFFF 01");
    bytes += hexBytes("FFFFFF7F"); // two thousand million columns
    auto target = newGridSetting();
    EXPECT_THROW(loadStream(*target, bytes), XKQException);
    EXPECT_EQ(target->colSettings()->count(), 0);

    QByteArray record = streamBytes(*newRecordGridSetting());
    // The matrix size follows the document block directly, as two four-byte numbers with the low
    // byte first: E8 03 00 00 is 0x03E8, or 1000. The million cells asked for are far more than
    // the data behind them, and the target keeps its 20.
    const int matrixAt = hexBytes(newDocumentBlock).size();
    record.replace(matrixAt, 8, hexBytes("E8030000 E8030000")); // 1000 x 1000 cells
    auto recordTarget = newRecordGridSetting();
    EXPECT_THROW(loadStream(*recordTarget, record), XKQException);
    EXPECT_EQ(recordTarget->fieldSettings()->count(), 20);
}

TEST(GridStream, ANegativeRuleCountReadsAsNoRulesAndTheDocumentReadsOn)
{
    const auto source = richGridSetting();
    XKQTableSetting *table = source->tableSettings()->item(0);
    table->rules()->clear();
    // The total style serves as a marker, since it is written just before the rule count. Its four
    // bytes are equal, so it can be found whatever the byte order.
    table->setTotalStyle(0x5A5A5A5A);
    QByteArray bytes = streamBytes(*source);
    auto expected = newGridSetting();
    loadStream(*expected, bytes);
    // If the marker is not found, indexOf gives -1 and countAt becomes 3, which the assertion
    // below rejects. Otherwise the four bytes at countAt are the zero rule count, and FFFFFFFF
    // turns it into -1.
    const int countAt = bytes.indexOf(hexBytes("5A5A5A5A 00000000")) + 4;
    ASSERT_GE(countAt, 4);
    bytes.replace(countAt, 4, hexBytes("FFFFFFFF"));
    auto target = newGridSetting();
    loadStream(*target, bytes);
    EXPECT_EQ(target->tableSettings()->item(0)->rules()->count(), 0);
    // The expected model comes from the unpatched bytes. Equal XML shows that the data behind the
    // count was still read from the right position.
    EXPECT_EQ(xmlText(*target), xmlText(*expected));
}

// Such a cell has no table; its document still reads back, and is assigned, as written.
TEST(GridStream, ACellNamingAMissingDataSourceReadsBack)
{
    auto source = newRecordGridSetting();
    source->setRowCount(1);
    source->setColCount(1);
    source->cellFieldSetting(0, 0)->setDataSourceId(5);
    const QByteArray bytes = streamBytes(*source);
    auto target = newRecordGridSetting();
    loadStream(*target, bytes);
    EXPECT_EQ(target->cellFieldSetting(0, 0)->dataSourceId(), 5);
    EXPECT_EQ(streamBytes(*target), bytes);

    auto copy = NamedRecordGridSetting::create();
    XKQCustomGridSetting::assign(*copy, *source);
    EXPECT_EQ(copy->cellFieldSetting(0, 0)->dataSourceId(), 5);
}
