/*
 * Checks a table's rule list and the bytes its rules are stored as. The fixture builds a small
 * grid and keeps a pointer to the rule list of its first table; tests insert rules there, then
 * compare accessors, the index of enabled rules by type, or the written stream. Copying to a
 * second table and loading handmade bytes cover the way back in. A stored list is a four-byte
 * count, low byte first, then for each rule a type byte, a common record and a tail that depends
 * on the kind.
 */
#include "GMemoryStream.h"
#include "GridSettingTestSupport.h"
#include "XKQGridRuleKinds.h"
#include "XKQGridRules.h"
#include "XKQTableSettings.h"

#include <gtest/gtest.h>

namespace {

// A rule list of a table setting of a one-column grid.
class GridRulesTest : public ::testing::Test
{
protected:
    // The member initializers have already run, so the document exists here. The list pointer is
    // borrowed from the table setting and stays valid as long as the document keeps that table.
    GridRulesTest()
    {
        m_setting->colSettings()->insertColumn(-1);
        m_rules = m_setting->tableSettings()->insertTableSetting(-1)->rules();
    }

    // Gives the bytes of the whole list, count and type bytes included.
    QByteArray streamOf(const XKQCustomGridRules &rules) const
    {
        GMemoryStream stream(QIODevice::ReadWrite);
        rules.saveToStream(&stream);
        return stream.data();
    }

    // Gives the bytes of one rule without the count and type byte, which the list writes. Expected
    // records for this helper therefore begin with the common record.
    QByteArray ruleRecord(const XKQGridRule &rule) const
    {
        GMemoryStream stream(QIODevice::ReadWrite);
        rule.saveToStream(&stream);
        return stream.data();
    }

    void readInto(XKQCustomGridRules &rules, const QByteArray &bytes)
    {
        // The copy is declared before the stream that is given its address, so it outlives the
        // stream.
        QByteArray data = bytes;
        GMemoryStream stream(&data, false, QIODevice::ReadOnly);
        rules.loadFromStream(&stream);
    }

    std::unique_ptr<XKQGridSetting> m_setting = newGridSetting();
    XKQGridRules *m_rules = nullptr;
};

// The common record of a new rule: empty name, enabled, two empty conditions.
const char newRuleRecord[] = "00 01 00000000 00000000";

} // namespace

TEST_F(GridRulesTest, NewListHasNoRulesAndFourZeroBytes)
{
    EXPECT_EQ(m_rules->count(), 0);
    // The loop relies on rule types being numbered from 0 without gaps up to gridRuleTypeCount.
    for (int type = 0; type < gridRuleTypeCount; ++type)
        EXPECT_FALSE(m_rules->hasRules(XKQGridRuleType(type)));
    EXPECT_EQ(streamOf(*m_rules), hexBytes("00000000"));
}

TEST_F(GridRulesTest, NewFontRuleRecordTail)
{
    auto *rule = dynamic_cast<XKQFontRule *>(m_rules->insertRule(-1, grtFont));
    // Insertion returns the base type, so the cast also proves that the right class was made.
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->fontName(), QString::fromUtf8("宋体"));
    EXPECT_EQ(rule->fontColor(), 0xFF000000u);
    EXPECT_TRUE(rule->enable());
    // The name is stored as a length in bytes and then GBK text: two characters take four bytes,
    // hence 04. The colour 0xFF000000 is written low byte first, as 000000FF.
    EXPECT_EQ(ruleRecord(*rule),
              hexBytes(newRuleRecord) + hexBytes("04CBCECCE5 09000000 00 000000FF"));
}

// Pins the stored defaults of the kinds other than the font rule, which has its own test above. A
// changed default or field width changes the bytes and would break reading of stored lists.
TEST_F(GridRulesTest, KindRecordsAfterTheCommonRecord)
{
    struct Case
    {
        XKQGridRuleType type;
        const char *tail;
    };
    const Case cases[] = {
        {grtBackColor, "7D7D7DFF"},
        {grtEditStyle, "00"},
        {grtBoundLine, "00000000"},
        {grtAlignment, "0003"},
        {grtMargin, "02020202"},
        {grtReadonly, "01"},
        {grtCanFocus, "01"},
        {grtHandleSymbol, "00"},
        {grtImage, "FFFFFFFF 00"},
        {grtComment, "00 00"},
        {grtVisible, "00"},
        {grtMerge, "00"},
        {grtRejectDelete, "00000000"},
        {grtRejectInsert, "00000000 00 00000000"},
        {grtRejectInsertChild, "00000000 00 00000000 FFFFFFFF"},
        {grtRejectMove, "00000000 00000000 00000000"},
        {grtRejectLevel, "00000000 00000000 00000000"},
        {grtEditForm, "01"},
        {grtClearCell, "01"},
    };
    for (const Case &c : cases) {
        // The rules pile up in one list, but each is written by itself, so neither count nor
        // position reaches the compared bytes.
        const XKQGridRule *rule = m_rules->insertRule(-1, c.type);
        EXPECT_EQ(rule->ruleType(), c.type);
        EXPECT_EQ(ruleRecord(*rule), hexBytes(newRuleRecord) + hexBytes(c.tail))
            << gridRuleTypeNames().at(c.type).toStdString();
    }
}

TEST_F(GridRulesTest, FormatRulesAreTheEightLookKinds)
{
    const QList<XKQGridRuleType> formatKinds = {grtFont,   grtBackColor, grtBoundLine, grtAlignment,
                                                grtMargin, grtImage,     grtVisible,   grtMerge};
    for (int type = 0; type < gridRuleTypeCount; ++type) {
        const XKQGridRule *rule = m_rules->insertRule(-1, type);
        // Tests both directions: the listed kinds must answer true and the remaining ones false.
        EXPECT_EQ(rule->isFormatRule(), formatKinds.contains(XKQGridRuleType(type))) << type;
    }
}

TEST_F(GridRulesTest, AssignKeepsEveryValueOfEveryKind)
{
    for (int type = 0; type < gridRuleTypeCount; ++type) {
        // Types are inserted in ascending order into an empty list, so a rule's position equals
        // its type. The item(grtFont) style of lookup below depends on this.
        XKQGridRule *rule = m_rules->insertRule(-1, type);
        rule->setName(QStringLiteral("Rule %1").arg(type));
        rule->setRecordCondition(QStringLiteral("Kind = %1").arg(type));
        rule->setFieldCondition(QStringLiteral("FieldName = 'F%1'").arg(type));
    }
    // These values differ from those of a new rule, so a copy that left them out would be noticed.
    dynamic_cast<XKQFontRule *>(m_rules->item(grtFont))->setFontColor(0xFF0000FF);
    dynamic_cast<XKQRejectInsertChildRule *>(m_rules->item(grtRejectInsertChild))->setLevel(4);
    dynamic_cast<XKQEditFormRule *>(m_rules->item(grtEditForm))->setFormEnabled(false);
    m_rules->item(grtMerge)->setEnable(false);

    XKQTableSetting *other = m_setting->tableSettings()->insertTableSetting(-1);
    other->rules()->assign(*m_rules);
    // Equal streams cover each stored value of each kind at once; the checks after it confirm a
    // few through the accessors.
    EXPECT_EQ(streamOf(*other->rules()), streamOf(*m_rules));
    EXPECT_EQ(dynamic_cast<XKQFontRule *>(other->rules()->item(grtFont))->fontColor(), 0xFF0000FFu);
    EXPECT_FALSE(other->rules()->hasRules(grtMerge));
    EXPECT_EQ(other->rules()->item(grtMerge)->enable(), false);
}

// The index by type lists enabled rules only, so setEnable has to add to it and remove from it.
TEST_F(GridRulesTest, SetEnableKeepsTheTypeListCurrent)
{
    XKQGridRule *rule = m_rules->insertRule(-1, grtReadonly);
    EXPECT_TRUE(m_rules->hasRules(grtReadonly));
    rule->setEnable(false);
    EXPECT_FALSE(m_rules->hasRules(grtReadonly));
    // Disabling twice must not disturb the index, and the rule must still return on the next
    // enable.
    rule->setEnable(false);
    EXPECT_FALSE(m_rules->hasRules(grtReadonly));
    rule->setEnable(true);
    EXPECT_EQ(m_rules->enabledRules(grtReadonly).front(), rule);
}

TEST_F(GridRulesTest, MoveRuleReordersBothLists)
{
    XKQGridRule *first = m_rules->insertRule(-1, grtBackColor);
    XKQGridRule *second = m_rules->insertRule(-1, grtBackColor);
    // Both rules have the same type, so the move has to show in the main list and in the index for
    // that type.
    m_rules->moveRule(1, 0);
    EXPECT_EQ(m_rules->item(0), second);
    const std::vector<XKQGridRule *> expected = {second, first};
    EXPECT_EQ(m_rules->enabledRules(grtBackColor), expected);
}

TEST_F(GridRulesTest, InsertRulePlacesOrRefuses)
{
    m_rules->insertRule(-1, grtFont);
    m_rules->insertRule(-1, grtFont);
    // An unknown type gives null and adds nothing, while a bad position raises. The type count
    // itself is already one past the last valid type.
    EXPECT_EQ(m_rules->insertRule(-1, gridRuleTypeCount), nullptr);
    EXPECT_EQ(m_rules->insertRule(-1, -1), nullptr);
    EXPECT_EQ(m_rules->count(), 2);
    XKQGridRule *bound = m_rules->insertRule(0, grtBoundLine);
    EXPECT_EQ(m_rules->item(0), bound);
    // The list holds three rules now, so positions 5 and 3 lie outside it. The final count shows
    // that the refused calls changed nothing.
    EXPECT_THROW(m_rules->insertRule(5, grtFont), XKQException);
    EXPECT_THROW(m_rules->moveRule(0, 3), XKQException);
    EXPECT_THROW(m_rules->removeRule(3), XKQException);
    EXPECT_EQ(m_rules->count(), 3);
}

TEST_F(GridRulesTest, FindRuleMatchesEnabledRulesIgnoringCase)
{
    m_rules->insertRule(-1, grtFont)->setName(QStringLiteral("Title"));
    EXPECT_NE(m_rules->findRule(grtFont, QStringLiteral("title")), nullptr);
    // The search covers enabled rules only, so the same name is no longer found.
    m_rules->item(0)->setEnable(false);
    EXPECT_EQ(m_rules->findRule(grtFont, QStringLiteral("title")), nullptr);
}

TEST_F(GridRulesTest, ByteCodesKeepTheirLowByteThroughAStream)
{
    auto *rule = dynamic_cast<XKQAlignRule *>(m_rules->insertRule(-1, grtAlignment));
    // The setter takes the full number, but the record has one byte for it: 300 is 0x12C, and the
    // low byte 0x2C is 44. The copy made by assign shows the narrowed value.
    rule->setHorzAlignment(300);
    XKQTableSetting *other = m_setting->tableSettings()->insertTableSetting(-1);
    other->rules()->assign(*m_rules);
    EXPECT_EQ(dynamic_cast<XKQAlignRule *>(other->rules()->item(0))->horzAlignment(), 44);
}

TEST_F(GridRulesTest, RejectRuleFlagsStartAtZero)
{
    const auto *move = dynamic_cast<XKQRejectMoveRule *>(m_rules->insertRule(-1, grtRejectMove));
    // These flags are numbers rather than booleans and take four bytes each in the record.
    EXPECT_EQ(move->isTree(), 0);
    EXPECT_EQ(move->isMoveUp(), 0);
    EXPECT_EQ(move->includeChild(), 0);
    const auto *level = dynamic_cast<XKQRejectLevelRule *>(m_rules->insertRule(-1, grtRejectLevel));
    EXPECT_EQ(level->isLevelUp(), 0);
    EXPECT_EQ(level->isFixPos(), 0);
    const auto *insert =
        dynamic_cast<XKQRejectInsertRule *>(m_rules->insertRule(-1, grtRejectInsert));
    EXPECT_EQ(insert->isBefore(), 0);
}

TEST_F(GridRulesTest, MergeExpressionIsStoredTrimmed)
{
    auto *rule = dynamic_cast<XKQMergeRule *>(m_rules->insertRule(-1, grtMerge));
    rule->setMergeExpr(QStringLiteral("  Code  "));
    EXPECT_EQ(rule->mergeExpr(), QStringLiteral("Code"));
}

// A failed load must leave the earlier list as it was, including its index by type, whatever point
// the reading had reached.
TEST_F(GridRulesTest, ForeignOrShortRecordRaisesWithoutAHalfMadeRule)
{
    m_rules->insertRule(-1, grtReadonly)->setName(QStringLiteral("Keep"));
    // Each array starts with the count and a type byte. In the fourth the count says two but the
    // data ends after one complete rule.
    const QByteArray cases[] = {
        hexBytes("01000000 14") + hexBytes(newRuleRecord), // type 20
        hexBytes("01000000 FF") + hexBytes(newRuleRecord), // type 255
        hexBytes("01000000 00") + hexBytes(newRuleRecord), // font rule without its tail
        hexBytes("02000000 06") + hexBytes(newRuleRecord) + hexBytes("01"), // one rule missing
        hexBytes("01000000 06 00 01 7FFFFFFF"), // condition beyond the data
    };
    for (const QByteArray &bytes : cases) {
        EXPECT_THROW(readInto(*m_rules, bytes), XKQException) << bytes.toHex().constData();
        // Fatal, since the next line reads item 0. The kept rule also serves as the starting list
        // for the following case.
        ASSERT_EQ(m_rules->count(), 1);
        EXPECT_EQ(m_rules->item(0)->name(), QStringLiteral("Keep"));
        EXPECT_TRUE(m_rules->hasRules(grtReadonly));
    }
}

TEST_F(GridRulesTest, ACountOfZeroOrLessReadsAsAnEmptyList)
{
    struct Case
    {
        const char *count;
        int rules;
    };
    // The counts are signed and low byte first: FFFFFFFF is -1, 00000080 is the lowest 32-bit
    // number, and 01000000 is 1.
    const Case cases[] = {{"FFFFFFFF", 0}, {"00000080", 0}, {"00000000", 0}, {"01000000", 1}};
    m_rules->insertRule(-1, grtReadonly);
    // Drops the four count bytes and keeps the type byte, common record and tail, so that each
    // case can put its own count in front.
    const QByteArray oneRule = streamOf(*m_rules).mid(4);
    for (const Case &c : cases) {
        m_rules->clear();
        // A font rule is put in first, so the load has to replace the list, even when the count
        // says there is nothing to read.
        m_rules->insertRule(-1, grtFont);
        QByteArray data = hexBytes(c.count) + oneRule;
        GMemoryStream stream(&data, false, QIODevice::ReadOnly);
        m_rules->loadFromStream(&stream);
        ASSERT_EQ(m_rules->count(), c.rules) << c.count;
        EXPECT_FALSE(m_rules->hasRules(grtFont)) << c.count;
        EXPECT_EQ(m_rules->hasRules(grtReadonly), c.rules == 1) << c.count;
        // With no rules the reader stops after the count and leaves the rule bytes unread. With
        // one it takes all 16 bytes: 4 for the count, 1 for the type, 10 for the common record and
        // 1 for the tail.
        EXPECT_EQ(stream.pos(), c.rules ? data.size() : 4) << c.count;
    }
}

// Loading must not index a rule before its enabled flag is known, or a disabled one would appear
// under its type.
TEST_F(GridRulesTest, DisabledRuleComesBackDisabledAndOutOfItsTypeList)
{
    m_rules->insertRule(-1, grtCanFocus)->setEnable(false);
    XKQTableSetting *other = m_setting->tableSettings()->insertTableSetting(-1);
    other->rules()->assign(*m_rules);
    ASSERT_EQ(other->rules()->count(), 1);
    EXPECT_FALSE(other->rules()->item(0)->enable());
    EXPECT_FALSE(other->rules()->hasRules(grtCanFocus));
}

TEST_F(GridRulesTest, RulesAskTheirTable)
{
    m_setting->tableSettings()->item(0)->setRefDatabaseName(QStringLiteral("DB"));
    m_setting->tableSettings()->item(0)->setRefTableName(QStringLiteral("Floor"));
    // Accepted although the grid has a single column; here the number serves as the offset the
    // rule reports below.
    m_setting->setFixedCols(2);
    const XKQGridRule *rule = m_rules->insertRule(-1, grtFont);
    // The rule stores no table name of its own; it asks its table, which joins database and table
    // name with a dot.
    EXPECT_EQ(rule->tableName(), QStringLiteral("DB.Floor"));
    EXPECT_EQ(rule->tableIndex(), 0);
    EXPECT_TRUE(rule->isDesigning());
    EXPECT_EQ(rule->colOffset(), 2);
}
