// The transfer rule model and its preparation against two models.
#include "TransferModels.h"

#include "TVQDataTransferExceptions.h"
#include "TVQEnums.h"
#include "TVQSourceExpression.h"
#include "TVQTransferModes.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace transfermodels;

namespace {

// Works on a rule and two models of equal structure without moving records. Preparation changes
// the rule itself: it fills the effective field rules, sorts the target tables and may drop
// tables, so tests look at the rule after the call.
class TransferRuleTest : public ::testing::Test
{
protected:
    // Prepares and answers the message of the failure, or an empty text.
    QString prepareError()
    {
        try {
            rule.prepare(source, target);
        } catch (const TVQException &e) {
            // The message is the whole result. An exception of another type is not caught and
            // fails the test.
            return e.message();
        }
        return QString();
    }
    // Writes each rule as "source->target" in list order, so one comparison covers the content and
    // the sequence. Its callers run prepare first, since that is what completes the effective list
    // with wildcard fields and automatic keys.
    QStringList effectiveRules(const TVQRecordRule *recordRule) const
    {
        QStringList result;
        for (const auto &field : *recordRule->effectiveFieldRules())
            result << field->sourceExpression + QLatin1String("->") + field->targetFieldName;
        return result;
    }

    TVQModel source = billModel();
    TVQModel target = billModel();
    TVQDataTransferRule rule;
};

} // namespace

TEST_F(TransferRuleTest, NewRuleAndListsStartEmptyWithTheirDefaults)
{
    // A new rule counts as modified before anything has been changed.
    EXPECT_TRUE(rule.modified());
    EXPECT_TRUE(rule.raiseSourceTableErrors());
    EXPECT_TRUE(rule.raiseTargetTableErrors());
    EXPECT_EQ(rule.sourceTables()->count(), 0);
    EXPECT_EQ(rule.targetTables()->count(), 0);
    EXPECT_EQ(rule.tableRules()->count(), 0);
    // The index -1 appends, here and in the other insert calls of these lists.
    const TVQSourceTable *sourceTable = rule.sourceTables()->insertTable(-1);
    EXPECT_EQ(sourceTable->databaseName(), QStringLiteral("DB"));
    EXPECT_TRUE(sourceTable->requireMasterTarget());
    EXPECT_TRUE(sourceTable->checkMasterOverride());
    const TVQTargetTable *targetTable = rule.targetTables()->insertTable(-1);
    EXPECT_EQ(targetTable->databaseName(), QStringLiteral("DB"));
    // Mode 1 is the one whose text is "Allow multi override".
    EXPECT_EQ(targetTable->overrideMode(), 1);
    // -1 means that no parent key is known. Preparation sets the real position, as the Node table
    // shows further down.
    EXPECT_EQ(targetTable->parentKeyFieldIndex(), -1);
}

// A builder may make a table and keep it out of the list: the table is the caller's to free.
TEST_F(TransferRuleTest, CreatedTablesBelongToTheirListWithoutBeingInIt)
{
    // These two names hide the fixture's models inside this test; here they are tables held by
    // unique pointers, which free them at the end because no list has taken them over.
    const std::unique_ptr<TVQTransferTable> source = rule.sourceTables()->createTable();
    const std::unique_ptr<TVQTransferTable> target = rule.targetTables()->createTable();
    // createTable returns the common base type, so the casts check that each list makes its own
    // kind of table.
    const auto *sourceTable = dynamic_cast<const TVQSourceTable *>(source.get());
    const auto *targetTable = dynamic_cast<const TVQTargetTable *>(target.get());
    ASSERT_NE(sourceTable, nullptr);
    ASSERT_NE(targetTable, nullptr);
    EXPECT_EQ(sourceTable->owner(), rule.sourceTables());
    EXPECT_EQ(targetTable->owner(), rule.targetTables());
    for (const TVQTransferTable *table : {source.get(), target.get()}) {
        EXPECT_EQ(table->databaseName(), QStringLiteral("DB"));
        // The owner is set although the table has no place in the list, so having an owner must
        // not be read as being contained in it.
        EXPECT_EQ(table->indexInList(), -1);
    }
    EXPECT_EQ(rule.sourceTables()->count(), 0);
    EXPECT_EQ(rule.targetTables()->count(), 0);
}

TEST_F(TransferRuleTest, InsertAtAnIndexAndFindNamesIgnoringCase)
{
    // A list can work without an owner, which lets the index rules be tested without any tables.
    TVQFieldRules rules(nullptr);
    for (const char *name : {"a", "b", "c"})
        rules.insertRule(-1)->targetFieldName = QLatin1String(name);
    rules.insertRule(-1)->targetFieldName = QStringLiteral("last");
    // Index 0 puts the rule in front and shifts the others, which gives first, a, b, c, last. Name
    // "B" is then found at index 2, whatever its letter case.
    rules.insertRule(0)->targetFieldName = QStringLiteral("first");
    EXPECT_EQ(rules.at(4)->targetFieldName, QStringLiteral("last"));
    EXPECT_EQ(rules.at(0)->targetFieldName, QStringLiteral("first"));
    EXPECT_EQ(rules.findByTargetField(QStringLiteral("B")), rules.at(2));
    // A source expression is text, matched as written.
    rules.at(3)->sourceExpression = QStringLiteral("a+1");
    EXPECT_EQ(rules.findBySourceExpression(QStringLiteral("a+1")), rules.at(3));
    EXPECT_EQ(rules.findBySourceExpression(QStringLiteral("A+1")), nullptr);
    // Moving index 4 to 1 gives first, last, a, b, c. Removing the rule at 0 and then again index
    // 0 takes away first and last, because the second call sees the list already shifted; a, b and
    // c remain.
    rules.moveRule(4, 1);
    EXPECT_EQ(rules.at(1)->targetFieldName, QStringLiteral("last"));
    rules.removeRule(rules.at(0));
    rules.removeRule(0);
    EXPECT_EQ(rules.at(0)->targetFieldName, QStringLiteral("a"));
    EXPECT_EQ(rules.count(), 3);

    TVQSourceTable *bill = rule.sourceTables()->insertTable(-1);
    bill->setTableName(QStringLiteral("Bill"));
    // Both parts of the name are compared without regard to case, and so is the old name in the
    // renaming below: "db" finds the table of database "DB".
    EXPECT_EQ(rule.findSourceTable(QStringLiteral("db"), QStringLiteral("BILL")), bill);
    rule.renameSourceDatabase(QStringLiteral("db"), QStringLiteral("Other"));
    EXPECT_EQ(bill->fullName(), QStringLiteral("Other.Bill"));
}

TEST_F(TransferRuleTest, RemovingATableRemovesOnlyTheTableRulesThatUseIt)
{
    addTableRule(rule, QStringLiteral("Bill"), QStringLiteral("Bill"));
    addTableRule(rule, QStringLiteral("Item"), QStringLiteral("Item"));
    // Bill is now the source of two rules but stands once in the list of source tables, which is
    // why a single removal by index can take both rules away.
    addTableRule(rule, QStringLiteral("Bill"), QStringLiteral("Item"));
    rule.sourceTables()->removeTable(0); // Bill
    // The rules Bill to Bill and Bill to Item are gone, and Item to Item is left because its
    // source still exists.
    ASSERT_EQ(rule.tableRules()->count(), 1);
    EXPECT_EQ(rule.tableRules()->at(0)->sourceFullName(), QStringLiteral("DB.Item"));

    // Removing a source table leaves the target list alone, so Item is still at index 1 there. The
    // last rule goes with it.
    rule.targetTables()->removeTable(1); // Item
    EXPECT_EQ(rule.tableRules()->count(), 0);
}

TEST_F(TransferRuleTest, ClearingTablesAlsoClearsTheTableRulesThatPointAtThem)
{
    addTableRule(rule, QStringLiteral("Bill"), QStringLiteral("Bill"));
    // Empties both sides at once. Preparing a rule that has no tables left is valid and does
    // nothing that could fail.
    rule.clearTables();
    EXPECT_EQ(rule.tableRules()->count(), 0);
    // A rule left pointing at a deleted table would crash here.
    EXPECT_NO_THROW(rule.prepare(source, target));
}

TEST_F(TransferRuleTest, LevelOfTakesTheFirstRuleWhoseConditionHolds)
{
    TVQRecordLevelRules levels(nullptr);
    const TVQRecord big = addBill(source, QStringLiteral("B1"), QStringLiteral("x"), 0, 1);
    const TVQRecord small = addBill(source, QStringLiteral("B2"), QStringLiteral("y"), 0, 5);
    // Without any level rule the answer is -1, which differs from every usable level because
    // levels start at 0.
    EXPECT_EQ(levels.levelOf(big), -1);
    TVQRecordLevelRule *first = levels.insertRule(-1);
    first->condition = QStringLiteral("Qty = 1");
    first->level = 1;
    // Without a condition the rule fits every record. The bill with Qty 1 stops at the rule before
    // it and gets 1, while the one with Qty 5 falls through to this rule and gets 0.
    levels.insertRule(-1)->level = 0;
    EXPECT_EQ(levels.levelOf(big), 1);
    EXPECT_EQ(levels.levelOf(small), 0);
    // A condition that cannot be evaluated is an error here; the transfer counts it as false.
    levels.insertRule(0)->condition = QStringLiteral("NoSuchField = 1");
    EXPECT_THROW(levels.levelOf(big), TVQException);
    // Behind the rule without a condition the broken one is never evaluated, since the search ends
    // at the first hit. The order therefore decides whether a faulty condition is noticed at all.
    levels.moveRule(0, 2);
    EXPECT_EQ(levels.levelOf(small), 0);
}

TEST(TransferModes, TextsConvertBothWays)
{
    using namespace tvq;
    // The position in the list is the mode number. The third text has two blanks between its
    // words, and reading it back needs both of them.
    const char *const insertTexts[] = {"Append", "Insert Off", "Append  Override"};
    for (int mode = 0; mode < 3; ++mode) {
        EXPECT_EQ(transferModeText(mode), QLatin1String(insertTexts[mode]));
        EXPECT_EQ(transferModeFromText(QLatin1String(insertTexts[mode])), mode);
    }
    EXPECT_EQ(overrideModeText(0), QStringLiteral("Only Override the first"));
    EXPECT_EQ(overrideModeText(1), QStringLiteral("Allow multi override"));
    // Insert modes match exactly (else 0); override modes in any letter case (else 1).
    const struct
    {
        const char *text;
        // 0 and 1 are also the answers for unknown text. For the override modes just the
        // upper-case "ONLY OVERRIDE THE FIRST" shows that case is ignored; "allow MULTI override"
        // would give 1 even if it were not recognized.
        int insertMode, overrideMode;
    } readBack[] = {
        {"Insert Off", 1, 1},
        {"insert off", 0, 1},
        {"Append Override", 0, 1}, // one blank where the text has two
        {"ONLY OVERRIDE THE FIRST", 0, 0},
        {"allow MULTI override", 0, 1},
        {"", 0, 1},
        {"anything", 0, 1},
    };
    for (const auto &c : readBack) {
        EXPECT_EQ(transferModeFromText(QLatin1String(c.text)), c.insertMode) << c.text;
        EXPECT_EQ(overrideModeFromText(QLatin1String(c.text)), c.overrideMode) << c.text;
    }
}

TEST(TransferModes, AmountTextsConvertInDoublePrecision)
{
    const struct
    {
        // UTF-16 literals, because one amount begins with a currency sign outside ASCII.
        const char16_t *text;
        // Compared exactly. 98765432.01 in single precision would lose its decimals and become
        // 98765432. Blank text counts as 0 and is not an error, unlike text with a letter in it.
        double value;
    } cases[] = {
        {u"   ", 0.0},
        {u"$1,234.5", 1234.5},
        {u"1234567.89", 1234567.89},
        {u"\uFFE5 98,765,432.01", 98765432.01},
        {u"-0.1", -0.1},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(tvq::amountFromText(text), c.value);
    }
    try {
        tvq::amountFromText(QStringLiteral("12a"));
        // Reached when the call returns normally, so a text that is wrongly accepted fails the
        // test instead of passing unnoticed.
        FAIL() << "no exception";
    } catch (const TVQException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Data type does not match"));
        // The transfer test for amounts expects the same code in its error report, so a change
        // here shows in the error events too.
        EXPECT_EQ(e.code(), 17);
    }
}

TEST(TransferModes, KeyValuesConvertByTheFieldsDataType)
{
    using namespace tvq;
    EXPECT_EQ(keyValueForField(QStringLiteral("12"), dtLongInt, 0), QVariant(12));
    EXPECT_EQ(keyValueForField(QStringLiteral("1234567.89"), dtDouble, 0), QVariant(1234567.89));
    // The third argument is the number of decimals, used here for the decimal type: 3.14159 with 2
    // becomes 3.14. The double in the case before keeps its digits although 0 is passed.
    EXPECT_EQ(keyValueForField(QStringLiteral("3.14159"), dtDecimal, 2), QVariant(3.14));
    // This is 2^53 + 1, the first whole number a double cannot hold. A conversion through floating
    // point would give 9007199254740992.
    EXPECT_EQ(keyValueForField(QStringLiteral("9007199254740993"), dtInt64, 0),
              QVariant(qint64(9007199254740993LL)));
    // The largest unsigned 64-bit value, which does not fit a signed one. The two 64-bit types
    // therefore need separate conversions.
    EXPECT_EQ(keyValueForField(QStringLiteral("18446744073709551615"), dtUInt64, 0),
              QVariant(quint64(18446744073709551615ULL)));
    const QString guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    // A blank in front of the text does not disturb the reading of the id.
    EXPECT_EQ(keyValueForField(QLatin1Char(' ') + guid, dtGUID, 0),
              QVariant::fromValue(QUuid(guid)));
    // Text that cannot be converted has to throw and must not yield 0 or a null id, which could
    // match a real record. The type of the exception is left open.
    EXPECT_ANY_THROW(keyValueForField(QStringLiteral("12a"), dtLongInt, 0));
    EXPECT_ANY_THROW(keyValueForField(QStringLiteral("no guid"), dtGUID, 0));
}

TEST(SourceExpression, OneReadingOfEveryForm)
{
    using tvq::SourceExpression;
    const struct
    {
        const char *text;
        SourceExpression::Form form;
        // The name without its marker; it is empty for the two key forms. One or two leading
        // ampersands mean the same and are removed.
        const char *name;
    } cases[] = {
        {"?", SourceExpression::PrecedingMasterKey, ""},
        {"??", SourceExpression::OwnerMasterKey, ""},
        {"???", SourceExpression::FieldOrExpression, "???"},
        {"&&Ex", SourceExpression::ExpressionOfField, "Ex"},
        {"&Ex", SourceExpression::ExpressionOfField, "Ex"},
        {"Code", SourceExpression::FieldOrExpression, "Code"},
        {"Qty * 2", SourceExpression::FieldOrExpression, "Qty * 2"},
        {"X&Code", SourceExpression::FieldOrExpression, "X&Code"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const SourceExpression parsed = SourceExpression::parse(QLatin1String(c.text));
        EXPECT_EQ(parsed.form, c.form);
        EXPECT_EQ(parsed.name, QLatin1String(c.name));
    }
}

TEST_F(TransferRuleTest, PreparationFailuresNameTheTablesInvolved)
{
    const struct
    {
        const char *name;
        // Each case fills an empty rule with one deliberate mistake, so the message can come from
        // that mistake alone.
        std::function<void(TVQDataTransferRule &)> build;
        const char *message;
    } cases[] = {
        {"repeated source",
         [](TVQDataTransferRule &r) {
             r.sourceTables()->insertTable(-1)->setTableName(QStringLiteral("Bill"));
             // Names that differ only in letter case count as the same table.
             r.sourceTables()->insertTable(-1)->setTableName(QStringLiteral("bill"));
         },
         "The source table name [DB.Bill] is repeated"},
        {"repeated target",
         [](TVQDataTransferRule &r) {
             r.targetTables()->insertTable(-1)->setTableName(QStringLiteral("Item"));
             r.targetTables()->insertTable(-1)->setTableName(QStringLiteral("Item"));
         },
         "The destination table name [DB.Item] is repeated"},
        {"missing source",
         [](TVQDataTransferRule &r) {
             // A table that cannot be found is named without its database, unlike in the messages
             // for repeated tables.
             r.sourceTables()->insertTable(-1)->setTableName(QStringLiteral("Nowhere"));
         },
         "Illegal source table name [Nowhere]"},
        {"missing nested field",
         [](TVQDataTransferRule &r) {
             // Bill exists and has a field Name, but that field holds text and not a nested table,
             // so the path leads nowhere.
             r.targetTables()->insertTable(-1)->setTableName(QStringLiteral("Bill.Name"));
         },
         "Illegal destination table name [Bill.Name]"},
        {"bad parent key",
         [](TVQDataTransferRule &r) {
             TVQTargetTable *t = r.targetTables()->insertTable(-1);
             t->setTableName(QStringLiteral("Item"));
             // The blanks around the name are removed before the search, as the message shows.
             // BillID is a real key field of Item, but it leads to Bill, and a parent key has to
             // lead back to its own table.
             t->setParentKeyFieldName(QStringLiteral(" BillID "));
         },
         "The target table [DB.Item] parent key field [BillID] illegal"},
        {"two wildcards",
         [](TVQDataTransferRule &r) {
             TVQRecordRule *rr = addTableRule(r, QStringLiteral("Bill"), QStringLiteral("Bill"));
             addFieldRule(rr, QStringLiteral("*"), QStringLiteral("*"));
             // A rule counts as a wildcard by its source side: the target "*x" does not make the
             // second one different.
             addFieldRule(rr, QStringLiteral("*"), QStringLiteral("*x"));
         },
         "The source table [DB.Bill] table [DB.Bill] wildcard duplicate definition"},
        {"unknown target field",
         [](TVQDataTransferRule &r) {
             TVQRecordRule *rr = addTableRule(r, QStringLiteral("Bill"), QStringLiteral("Bill"));
             addFieldRule(rr, QStringLiteral("Code"), QStringLiteral("Nope"));
         },
         "The source table [DB.Bill] target table [DB.Bill] illegal field name [Nope]"},
        {"empty source",
         [](TVQDataTransferRule &r) {
             TVQRecordRule *rr = addTableRule(r, QStringLiteral("Bill"), QStringLiteral("Bill"));
             addFieldRule(rr, QString(), QStringLiteral("Code"));
         },
         "The source table [DB.Bill] target table [DB.Bill] source expression cannot be null"},
        {"expression form of a plain field",
         [](TVQDataTransferRule &r) {
             TVQRecordRule *rr = addTableRule(r, QStringLiteral("Bill"), QStringLiteral("Bill"));
             // The ampersand form asks for the expression behind a field, and Code is a plain
             // field without one. The message quotes the text with its marker, as it was entered.
             addFieldRule(rr, QStringLiteral("&&Code"), QStringLiteral("Ex"));
         },
         "The source table [DB.Bill] target table [DB.Bill] illegal field name [&&Code]"},
        {"nested source field",
         [](TVQDataTransferRule &r) {
             TVQRecordRule *rr = addTableRule(r, QStringLiteral("Bill"), QStringLiteral("Bill"));
             addFieldRule(rr, QStringLiteral("Lines"), QStringLiteral("Name"));
         },
         "Source field [Lines] can't be nested table field."},
        {"text into a foreign key",
         [](TVQDataTransferRule &r) {
             addTableRule(r, QStringLiteral("Bill"), QStringLiteral("Bill"));
             TVQRecordRule *rr = addTableRule(r, QStringLiteral("Item"), QStringLiteral("Item"));
             // BillID holds the key of a master record, so its source has to be a whole number,
             // and the text field Name is turned down during preparation, before any record is
             // read.
             addFieldRule(rr, QStringLiteral("Name"), QStringLiteral("BillID"));
         },
         "Source expr [Name] data type is not integer."},
        {"match expression not boolean",
         [](TVQDataTransferRule &r) {
             TVQRecordRule *rr = addTableRule(r, QStringLiteral("Bill"), QStringLiteral("Bill"));
             // The expression is valid and can be evaluated, but it yields a number. A condition
             // needs a yes or no.
             rr->setMatchExpression(QStringLiteral("Qty + 1"));
         },
         "Source Table[DB.Bill] Target Table[DB.Bill]: Return Value of Match Expression[Qty + 1] "
         "Is Not Boolean Type"},
        {"negative level",
         [](TVQDataTransferRule &r) {
             addTableRule(r, QStringLiteral("Node"), QStringLiteral("Node"));
             // The level is left at its default of -1, so a level rule that was added and then
             // forgotten is found during preparation.
             r.tableRules()->at(0)->recordLevelRules()->insertRule(-1);
         },
         "The source table [DB.Node] target table [DB.Node] illegal row level [-1]"},
        {"level without parent key",
         [](TVQDataTransferRule &r) {
             addTableRule(r, QStringLiteral("Bill"), QStringLiteral("Bill"));
             // A level is stored as a link to a parent record. Bill has no field that leads back
             // to Bill, so there would be nowhere to put the link.
             r.tableRules()->at(0)->recordLevelRules()->insertRule(-1)->level = 2;
         },
         "The source table [DB.Bill] target table [DB.Bill] table [DB.Bill] has no parent key"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVQDataTransferRule fresh;
        c.build(fresh);
        // Stays empty if preparation succeeds, so a mistake that goes unnoticed fails the
        // comparison below.
        QString message;
        try {
            fresh.prepare(source, target);
        } catch (const TVQException &e) {
            message = e.message();
        }
        EXPECT_EQ(message, QLatin1String(c.message));
    }
}

TEST_F(TransferRuleTest, RuleExceptionsCarryTheFailedObject)
{
    TVQRecordRule *recordRule = addTableRule(rule, QStringLiteral("Bill"), QStringLiteral("Bill"));
    TVQFieldRule *field = addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("Nope"));
    try {
        rule.prepare(source, target);
        // Just the field rule exception is caught here. A more general one would leave the test as
        // a failure, so the type is checked along with the content.
        FAIL() << "no exception";
    } catch (const TVQFieldRuleException &e) {
        // The failed object is found in the effective list. With the rule that was added, just the
        // target name is compared, so a caller should not expect both to be the same object.
        EXPECT_EQ(e.failedObject(), recordRule->effectiveFieldRules()->at(0));
        EXPECT_EQ(e.failedObject()->targetFieldName, field->targetFieldName);
        EXPECT_EQ(e.code(), -1);
    }
}

TEST_F(TransferRuleTest, SourceTableErrorsDropTheTableWhenNotRaised)
{
    addTableRule(rule, QStringLiteral("Nowhere"), QStringLiteral("Bill"));
    addTableRule(rule, QStringLiteral("Item"), QStringLiteral("Item"));
    // The first preparation fails at the missing table and leaves both tables in the list, so the
    // same rule can be tried again with other settings.
    EXPECT_EQ(prepareError(), QStringLiteral("Illegal source table name [Nowhere]"));
    rule.setRaiseSourceTableErrors(false);
    EXPECT_EQ(prepareError(), QString());
    // With the errors turned off the missing table is not merely passed over: it is removed from
    // the rule for good, and its table rule goes with it.
    EXPECT_EQ(rule.sourceTables()->count(), 1);
    ASSERT_EQ(rule.tableRules()->count(), 1);
    EXPECT_EQ(rule.tableRules()->at(0)->sourceFullName(), QStringLiteral("DB.Item"));
}

TEST_F(TransferRuleTest, FalseMatchingConditionsDisableTheTableAndSkipItsRules)
{
    TVQRecordRule *recordRule = addTableRule(rule, QStringLiteral("Bill"), QStringLiteral("Bill"));
    // An unknown target field, which would normally make preparation fail. That it does not is the
    // proof that the field rules of a disabled table are not looked at.
    addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("Nope"));
    rule.sourceTables()->at(0)->setMatchingConditions(QStringLiteral("1 = 2"));
    EXPECT_EQ(prepareError(), QString());
    // The false condition switches the table off but keeps it in the list, unlike a table that was
    // not found.
    EXPECT_FALSE(rule.sourceTables()->at(0)->isEnabled());
}

TEST_F(TransferRuleTest, WildcardAddsTheFieldsNoExplicitRuleTargets)
{
    TVQRecordRule *recordRule = addTableRule(rule, QStringLiteral("Bill"), QStringLiteral("Bill"));
    // The target is written in lower case and still counts as the field Code, so the wildcard does
    // not add Code a second time.
    addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("code"));
    TVQFieldRule *wildcard = addFieldRule(recordRule, QStringLiteral("*"), QStringLiteral("*"));
    wildcard->isRequired = true;
    ASSERT_EQ(prepareError(), QString());
    // Key and calculated fields are left out, nested tables too; expression fields carry
    // their expression.
    EXPECT_EQ(effectiveRules(recordRule), QStringList({"Code->code", "Name->Name", "Amount->Amount",
                                                       "Qty->Qty", "Big->Big", "&Ex->Ex"}));
    // Rules made from the wildcard take over its settings, here the required flag. The explicit
    // rule in front of them keeps its own.
    EXPECT_TRUE(recordRule->effectiveFieldRules()->at(1)->isRequired);
    EXPECT_FALSE(recordRule->effectiveFieldRules()->at(0)->isRequired);
}

TEST_F(TransferRuleTest, ACalculatedTargetPassesItsTestsAndIsDropped)
{
    TVQRecordRule *recordRule = addTableRule(rule, QStringLiteral("Bill"), QStringLiteral("Bill"));
    // Ca is calculated, so nothing can be written to it. The rule causes no error; it is just
    // missing from the effective list.
    addFieldRule(recordRule, QStringLiteral("Amount"), QStringLiteral("Ca"));
    addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("Code"));
    ASSERT_EQ(prepareError(), QString());
    EXPECT_EQ(effectiveRules(recordRule), QStringList({"Code->Code"}));
}

TEST_F(TransferRuleTest, ForeignKeysToAMasterFedFromTheSameSourceGetTheAutomaticKey)
{
    // One flat source table feeds both the master and the detail target.
    TVQRecordRule *masterRule = addTableRule(rule, QStringLiteral("Bill"), QStringLiteral("Bill"));
    addFieldRule(masterRule, QStringLiteral("Code"), QStringLiteral("Code"));
    TVQRecordRule *detailRule = addTableRule(rule, QStringLiteral("Bill"), QStringLiteral("Item"));
    addFieldRule(detailRule, QStringLiteral("Name"), QStringLiteral("Name"));
    ASSERT_EQ(prepareError(), QString());
    // The detail has no rule for BillID, so preparation adds one behind the explicit rules. Its
    // source "?" stands for the key of the master made from the same source record.
    EXPECT_EQ(effectiveRules(detailRule), QStringList({"Name->Name", "?->BillID"}));
    // The target tables are in dependency order and the master is marked.
    EXPECT_EQ(rule.targetTables()->at(0)->tableName(), QStringLiteral("Bill"));
    EXPECT_TRUE(rule.targetTables()->at(0)->isMaster());
    EXPECT_FALSE(rule.targetTables()->at(1)->isMaster());
}

TEST_F(TransferRuleTest, TargetTablesAreSortedMastersFirstAndTreesAreMasters)
{
    // Item is entered before its master Bill, so the order checked below has to come from the
    // sorting and not from the entry.
    addTableRule(rule, QStringLiteral("Item"), QStringLiteral("Item"));
    addTableRule(rule, QStringLiteral("Node"), QStringLiteral("Node"));
    addTableRule(rule, QStringLiteral("Bill"), QStringLiteral("Bill"));
    ASSERT_EQ(prepareError(), QString());
    const TVQTargetTables *targets = rule.targetTables();
    // Just the relative position is compared, because Node depends on neither table and its place
    // is not determined by them.
    EXPECT_LT(targets->indexOf(rule.findTargetTable("DB", "Bill")),
              targets->indexOf(rule.findTargetTable("DB", "Item")));
    // A tree table is its own master, since its records link to others of the same table. The
    // index 1 is the position of ParentID among the fields, counted from 0.
    EXPECT_TRUE(rule.findTargetTable("DB", "Node")->isMaster());
    EXPECT_EQ(rule.findTargetTable("DB", "Node")->parentKeyFieldIndex(), 1);
}

TEST_F(TransferRuleTest, ANestedTableNameResolvesThroughItsMasterField)
{
    addTableRule(rule, QStringLiteral("Bill"), QStringLiteral("Bill"));
    addTableRule(rule, QStringLiteral("Bill.Lines"), QStringLiteral("Bill.Lines"));
    ASSERT_EQ(prepareError(), QString());
    const TVQSourceTable *lines = rule.findSourceTable("DB", "Bill.Lines");
    EXPECT_TRUE(lines->isNested());
    // The master is looked up among the source tables of the same rule, so the nested name needs
    // an entry for Bill beside it.
    EXPECT_EQ(lines->masterSourceTable(), rule.findSourceTable("DB", "Bill"));

    TVQDataTransferRule unrelated;
    // The name itself is valid, as shown above. This rule fails because Bill, the table that holds
    // the nested records, has not been added to it.
    addTableRule(unrelated, QStringLiteral("Bill.Lines"), QStringLiteral("Bill.Lines"));
    try {
        unrelated.prepare(source, target);
        FAIL() << "no exception";
    } catch (const TVQTableRuleException &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Primary Table of Source Nested Table [DB.Bill.Lines] "
                                 "Is Not Been Configured"));
    }
}
