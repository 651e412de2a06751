// Runs of the transfer executor over code-built models.
#include "TransferModels.h"

#include "TVQDataTransfer.h"
#include "TVQEnums.h"
#include "TVQTransferModes.h"

#include <gtest/gtest.h>

using namespace transfermodels;

namespace {

// One error event cut down to what the tests compare. Of the context only the target field name is
// kept, as a copy, so a report can be read after the run has ended.
struct ErrorReport
{
    int kind;
    int code;
    QString targetField;
};

// Records every event; the error answers come from a list (then the initial answer).
class Recorder : public ITVQDataTransferErrorEvent,
                 public ITVQDataTransferBeforeInsertEvent,
                 public ITVQDataTransferExecuteInsertEvent,
                 public ITVQDataTransferProgressEvent,
                 public ITVQDataTransferMatchRecordEvent
{
public:
    // Each error takes the next answer from the front of the list. Once the list is empty,
    // `answer` keeps the value the executor passed in: with answers {5} the first error gets 5 and
    // a second one gets the executor's own initial answer.
    void transferError(int kind, int code, int &answer, TVQDataTransferContext context) override
    {
        errors.append({kind, code, context.targetFieldName});
        if (!answers.isEmpty())
            answer = answers.takeFirst();
    }
    // Gives an empty text for a record without a Name field, so the handlers below also work for
    // tables such as Info, where Title is the field in use.
    static QString nameOf(const TVQRecord &record)
    {
        const TVQField name = record.findField(QStringLiteral("Name"));
        return name.isEmpty() ? QString() : name.asString();
    }
    void beforeInsert(TVQRecord record, TVQDataTransferContext, int &, bool &insert) override
    {
        // The empty test has to come first. With no name to skip, a record whose name is empty
        // would equal `skipName` and be left out of the insertion by accident.
        insert = skipName.isEmpty() || nameOf(record) != skipName;
    }
    void executeInsert(TVQRecord record, TVQDataTransferContext, bool &handled) override
    {
        // The same guard in the other direction: without it, nameless records would be taken over
        // whenever no name was configured. `handled` is written just for the record taken over and
        // otherwise keeps the value it came with.
        if (!handleName.isEmpty() && nameOf(record) == handleName) {
            handled = true;
            handledRecords.append(record);
        }
    }
    void progress(int done, int total) override { steps.append({done, total}); }
    // Replacing the match with an empty record tells the executor that nothing was found, so it
    // goes on as for a record without a partner. The two flags keep their incoming values.
    void matchRecord(TVQRecord, TVQTable, TVQRecord &matched, bool &, bool &) override
    {
        if (clearMatches)
            matched = TVQRecord();
    }

    // Used up from the front by transferError, so a test that makes two failing runs has to fill
    // it again before the second.
    QVector<int> answers;
    QVector<ErrorReport> errors;
    QString skipName;
    QString handleName;
    QVector<TVQRecord> handledRecords;
    QVector<QPair<int, int>> steps;
    bool clearMatches = false;
};

// Holds two separate models of the same structure, a rule that each test fills, and one recorder
// listening to the whole run. Since source and target share their tables, a rule can use the same
// table name on both sides.
class DataTransferTest : public ::testing::Test
{
protected:
    // The five events are registered one by one with the same object. With the recorder's fields
    // at their defaults the handlers leave the run alone, so a test changes just the field it
    // needs.
    void SetUp() override
    {
        transfer.setErrorEvent(&recorder);
        transfer.setBeforeInsertEvent(&recorder);
        transfer.setExecuteInsertEvent(&recorder);
        transfer.setProgressEvent(&recorder);
        transfer.setMatchRecordEvent(&recorder);
    }
    // Runs with the third argument off. AFailedRunInLoadModeIsRestoredFromASnapshot calls execute
    // itself because it has to vary that argument and the next one.
    void run(bool undoable = true) { transfer.execute(source, target, false, true, undoable); }
    // Runs and answers the failure's message, or an empty text.
    QString runError()
    {
        try {
            run();
        } catch (const TVQException &e) {
            return e.message();
        }
        return QString();
    }
    // Keeps the order of the reports, so a comparison with a list checks how many errors came, of
    // which kind, and in what sequence.
    QVector<int> errorKinds() const
    {
        QVector<int> kinds;
        for (const ErrorReport &e : recorder.errors)
            kinds.append(e.kind);
        return kinds;
    }

    TVQModel source = billModel();
    TVQModel target = billModel();
    // Declared before the transfer, which receives its address on construction: members are built
    // in this order and destroyed in reverse, so the rule is ready in time and outlives its user.
    TVQDataTransferRule rule;
    TVQDataTransfer transfer{&rule};
    Recorder recorder;
};

TVQTable bills(const TVQModel &m)
{
    return table(m, QStringLiteral("Bill"));
}

} // namespace

TEST_F(DataTransferTest, WildcardAppendsEveryRecordAndCarriesExpressionsAtTheEnd)
{
    // Just the first record gets an expression in Ex, so the later check shows that an expression
    // travels as an expression, with its text unchanged, and not as a computed value.
    addBill(source, QStringLiteral("A"), QStringLiteral("first"), 1234567.89, 3)
        .setExpression(QStringLiteral("Ex"), QStringLiteral("Qty * 2"));
    addBill(source, QStringLiteral("B"), QStringLiteral("second"), 2.5, 4);
    addFieldRule(addTableRule(rule, "Bill", "Bill"), QStringLiteral("*"), QStringLiteral("*"));
    run();
    const TVQTable result = bills(target);
    ASSERT_EQ(names(result), QStringList({"first", "second"}));
    // An exact comparison, so the value must stay in double precision all the way. A detour
    // through single precision would give 1234567.875.
    EXPECT_EQ(result.record(0).asFloat(QStringLiteral("Amount")), 1234567.89);
    EXPECT_EQ(result.record(1).asInteger(QStringLiteral("Qty")), 4);
    EXPECT_EQ(result.record(0).expression(QStringLiteral("Ex")), QStringLiteral("Qty * 2"));
    EXPECT_EQ(target.mode(), tvq::mmOperating);
    // Progress counts steps of the table plan and not records: two bills moved by one table rule
    // give the single step 1 of 1.
    EXPECT_EQ(recorder.steps, (QVector<QPair<int, int>>{{1, 1}}));
}

TEST_F(DataTransferTest, DetailsFollowTheirMastersToTheNewKeys)
{
    // With a bill already in the target, the copied bills cannot be expected to keep their source
    // ids. The links are therefore checked through the Code of the master record and not through
    // id numbers.
    addBill(target, QStringLiteral("old"), QStringLiteral("already there"));
    const int a = addBill(source, QStringLiteral("A"), QStringLiteral("a")).id();
    const int b = addBill(source, QStringLiteral("B"), QStringLiteral("b")).id();
    // The items alternate between the masters b, a, b. Their own order has to survive while each
    // link is worked out separately, which pairing by position would get wrong.
    addItem(source, b, QStringLiteral("b1"), 1);
    addItem(source, a, QStringLiteral("a1"), 2);
    addItem(source, b, QStringLiteral("b2"), 3);
    // The detail rule comes first: the target order still runs masters first.
    addFieldRule(addTableRule(rule, "Item", "Item"), QStringLiteral("*"), QStringLiteral("*"));
    addFieldRule(addTableRule(rule, "Bill", "Bill"), QStringLiteral("*"), QStringLiteral("*"));
    run();
    const TVQTable items = table(target, QStringLiteral("Item"));
    ASSERT_EQ(items.recordCount(), 3);
    QStringList linked;
    for (int i = 0; i < items.recordCount(); ++i)
        linked << items.record(i).asString(QStringLiteral("Name")) + QLatin1Char(':') +
                      items.record(i).masterRecord(QStringLiteral("BillID")).asString("Code");
    EXPECT_EQ(linked, QStringList({"b1:B", "a1:A", "b2:B"}));
    // Two table rules give two steps, although five records are moved.
    EXPECT_EQ(recorder.steps, (QVector<QPair<int, int>>{{1, 2}, {2, 2}}));
}

TEST_F(DataTransferTest, AFlatSourceFeedsMasterAndDetailThroughTheAutomaticKey)
{
    addBill(source, QStringLiteral("A"), QStringLiteral("a"));
    addBill(source, QStringLiteral("B"), QStringLiteral("b"));
    addBill(target, QStringLiteral("old"), QStringLiteral("old"));
    // The new masters receive just their Code. Nothing in either rule mentions BillID, so the link
    // checked below can come only from the key that preparation adds by itself.
    addFieldRule(addTableRule(rule, "Bill", "Bill"), QStringLiteral("Code"), "Code");
    // The detail's foreign key gets "?": the master made from the same source record.
    addFieldRule(addTableRule(rule, "Bill", "Item"), QStringLiteral("Name"), "Name");
    run();
    const TVQTable items = table(target, QStringLiteral("Item"));
    ASSERT_EQ(names(items), QStringList({"a", "b"}));
    // The old bill holds index 0, so the master made from source record A is at 1 and the one from
    // B at 2. Item "a" has to point to the first and item "b" to the second, not simply to the
    // latest master.
    EXPECT_EQ(items.record(0).masterRecord(QStringLiteral("BillID")), bills(target).record(1));
    EXPECT_EQ(items.record(1).masterRecord(QStringLiteral("BillID")), bills(target).record(2));
}

TEST_F(DataTransferTest, TransferModesDecideBetweenOverrideAndInsert)
{
    const struct
    {
        // The source offers A/x=5, which matches the target's A/x=1, and A/y=7, which matches
        // nothing. Append ignores the match and adds both, Insert Off changes x and drops y,
        // Append Override changes x and adds y. Mode 3 does neither, so the target stays at A/x=1.
        int mode;
        QStringList expected; // Code/Name=Qty of the target afterwards
    } cases[] = {
        {tvq::tmAppend, {"A/x=1", "A/x=5", "A/y=7"}},
        {tvq::tmInsertOff, {"A/x=5"}},
        {tvq::tmAppendOverride, {"A/x=5", "A/y=7"}},
        {3, {"A/x=1"}},
    };
    addBill(source, QStringLiteral("A"), QStringLiteral("x"), 0, 5);
    addBill(source, QStringLiteral("A"), QStringLiteral("y"), 0, 7);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        // Each mode gets its own target, rule and transfer, because a run changes the target and a
        // record left by one mode would become a match for the next.
        TVQModel into = billModel();
        addBill(into, QStringLiteral("A"), QStringLiteral("x"), 0, 1);
        TVQDataTransferRule keyed;
        TVQRecordRule *recordRule = addTableRule(keyed, "Bill", "Bill", c.mode);
        // Both key fields are needed to tell the records apart. They share the Code A, so with
        // Code alone the source record y would also match the target's x and override it.
        addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("Code"), true);
        addFieldRule(recordRule, QStringLiteral("Name"), QStringLiteral("Name"), true);
        addFieldRule(recordRule, QStringLiteral("Qty"), QStringLiteral("Qty"));
        TVQDataTransfer run(&keyed);
        run.execute(source, into, false, true, true);
        QStringList actual;
        for (int i = 0; i < bills(into).recordCount(); ++i) {
            const TVQRecord r = bills(into).record(i);
            actual << QStringLiteral("%1/%2=%3")
                          .arg(r.asString("Code"), r.asString("Name"),
                               QString::number(r.asInteger("Qty")));
        }
        EXPECT_EQ(actual, c.expected);
    }
}

TEST_F(DataTransferTest, MatchKeysConvertToTheTargetFieldsType)
{
    // The Qty of 12 is what the source codes are matched against. The record's own Code "t" plays
    // no part in the search.
    addBill(target, QStringLiteral("t"), QStringLiteral("old"), 0, 12);
    addBill(source, QStringLiteral("12"), QStringLiteral("by text 12"));
    addBill(source, QStringLiteral("12a"), QStringLiteral("by text 12a"));
    TVQRecordRule *recordRule = addTableRule(rule, "Bill", "Bill", tvq::tmAppendOverride);
    // A text field serves as the key for an integer field. "12" converts to 12 and finds the old
    // bill, while "12a" cannot be converted and so finds no record. Code is used here as a key and
    // not as a value to import.
    addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("Qty"), true)->isImport = false;
    addFieldRule(recordRule, QStringLiteral("Name"), QStringLiteral("Name"));
    run();
    // The first name stands in the place of "old", which was overridden; the second belongs to a
    // record appended because its key had no match.
    EXPECT_EQ(names(bills(target)), QStringList({"by text 12", "by text 12a"}));
}

TEST_F(DataTransferTest, AHandlerThatClearsTheMatchMakesANewRecord)
{
    addBill(target, QStringLiteral("A"), QStringLiteral("old"));
    addBill(source, QStringLiteral("A"), QStringLiteral("new"));
    TVQRecordRule *recordRule = addTableRule(rule, "Bill", "Bill", tvq::tmAppendOverride);
    addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("Code"), true);
    addFieldRule(recordRule, QStringLiteral("Name"), QStringLiteral("Name"));
    // Code A does match the old bill, and without this switch the run would override it and leave
    // the single name "new". With the match emptied, Append Override takes its insert branch and
    // the old record stays untouched.
    recorder.clearMatches = true;
    run();
    EXPECT_EQ(names(bills(target)), QStringList({"old", "new"}));
}

TEST_F(DataTransferTest, TreeRecordsArriveParentsFirstAndKeepTheirShape)
{
    // The child comes before its parent in the table.
    TVQRecord child = addNode(source, QStringLiteral("child"));
    const TVQRecord root = addNode(source, QStringLiteral("root"));
    // The link can be set only now, because the root did not exist when the child was added. This
    // leaves the table order child, root, grandchild, which is not an order in which parents come
    // first.
    child.setAsInteger(QStringLiteral("ParentID"), root.id());
    addNode(source, QStringLiteral("grandchild"), child.id());
    addNode(target, QStringLiteral("existing"));
    addFieldRule(addTableRule(rule, "Node", "Node"), QStringLiteral("*"), QStringLiteral("*"));
    run();
    const TVQTable nodes = table(target, QStringLiteral("Node"));
    // The existing node stays in front, and root has moved ahead of child. The links below are
    // compared with records of the target, so a parent id carried over unchanged from the source
    // would not be enough.
    EXPECT_EQ(names(nodes), QStringList({"existing", "root", "child", "grandchild"}));
    EXPECT_EQ(nodes.record(2).masterRecord(QStringLiteral("ParentID")), nodes.record(1));
    EXPECT_EQ(nodes.record(3).masterRecord(QStringLiteral("ParentID")), nodes.record(2));
}

TEST_F(DataTransferTest, TreeRecordsKeyedByObjectIdsArriveParentsFirst)
{
    // The parent keys hold 64-bit object ids, whose low 32 bits name no record: children come
    // before their parents in the table.
    const quint64 high = quint64(1) << 32;
    // The arguments are name, own key and parent key. The three related folders are added deepest
    // first, so the run has to reverse them completely: 30 waits for 20, which waits for 10, each
    // on top of 2^32.
    addFolder(source, QStringLiteral("grandchild"), high + 30, high + 20);
    addFolder(source, QStringLiteral("child"), high + 20, high + 10);
    addFolder(source, QStringLiteral("root"), high + 10);
    addFolder(source, QStringLiteral("second root"), high + 40);
    addFieldRule(addTableRule(rule, "Folder", "Folder"), QStringLiteral("*"), QStringLiteral("*"));
    run();
    EXPECT_TRUE(recorder.errors.isEmpty());
    const TVQTable folders = table(target, QStringLiteral("Folder"));
    ASSERT_EQ(names(folders), QStringList({"root", "child", "grandchild", "second root"}));
    EXPECT_EQ(folders.record(1).masterRecord(QStringLiteral("ParentID")), folders.record(0));
    EXPECT_EQ(folders.record(2).masterRecord(QStringLiteral("ParentID")), folders.record(1));
    // The second root follows a whole branch, and its empty parent key has to stay null. It must
    // not pick up the parent used for the folder before it.
    EXPECT_TRUE(folders.record(3).isNull(QStringLiteral("ParentID")));
}

TEST_F(DataTransferTest, RecordLevelsFindTheirParentAmongEarlierRecords)
{
    for (const char *name : {"L0", "L1", "L2", "L1b", "L2b"})
        addNode(source, QLatin1String(name));
    TVQRecordRule *recordRule = addTableRule(rule, "Node", "Node");
    addFieldRule(recordRule, QStringLiteral("Name"), QStringLiteral("Name"));
    TVQRecordLevelRules *levels = rule.tableRules()->at(0)->recordLevelRules();
    // The rules read "Name like 'L2%'" for level 2 and "Name like 'L1%'" for level 1, so L2b is
    // caught by the first and L1b by the second.
    for (int level : {2, 1}) {
        TVQRecordLevelRule *levelRule = levels->insertRule(-1);
        levelRule->condition = QStringLiteral("Name like 'L%1%'").arg(level);
        levelRule->level = level;
    }
    // This rule has no condition and therefore fits every record. It has to stand last, since the
    // first rule that holds decides the level; in front it would turn all nodes into roots.
    levels->insertRule(-1)->level = 0;
    run();
    const TVQTable nodes = table(target, QStringLiteral("Node"));
    QStringList parents;
    for (int i = 0; i < nodes.recordCount(); ++i) {
        const TVQRecord parent = nodes.record(i).masterRecord(QStringLiteral("ParentID"));
        parents << (parent.isEmpty() ? QString() : parent.asString(QStringLiteral("Name")));
    }
    // The levels are 0, 1, 2, 1, 2, and each record hangs below the nearest earlier one that is
    // one level higher. L1b goes back to L0, and L2b then belongs to L1b, the most recent record
    // of level 1, and no longer to L1.
    EXPECT_EQ(parents, QStringList({"", "L0", "L1", "L0", "L1b"}));
    EXPECT_TRUE(recorder.errors.isEmpty());
}

TEST_F(DataTransferTest, ALevelWithoutParentIsReported)
{
    addNode(source, QStringLiteral("L2"));
    addFieldRule(addTableRule(rule, "Node", "Node"), QStringLiteral("Name"), "Name");
    // The rule gives level 2 to the very first record, so no record of level 1 can have come
    // before it.
    rule.tableRules()->at(0)->recordLevelRules()->insertRule(-1)->level = 2;
    run();
    EXPECT_EQ(errorKinds(), QVector<int>({TVQDataTransfer::ekLevel}));
    // The list of answers is empty, so the run goes on after the report: the node is still
    // inserted, only without a parent.
    ASSERT_EQ(table(target, QStringLiteral("Node")).recordCount(), 1);
    EXPECT_TRUE(table(target, QStringLiteral("Node")).record(0).isNull(QStringLiteral("ParentID")));
}

TEST_F(DataTransferTest, APropertyTableIsOverriddenInItsOnlyRecord)
{
    const TVQTable sourceInfo = table(source, QStringLiteral("Info"));
    sourceInfo.addRecordWithValues(QStringLiteral("Title"), QStringLiteral("new title"));
    addFieldRule(addTableRule(rule, "Info", "Info"), QStringLiteral("Title"), "Title");
    run();
    // An Info table without a record has nothing to override, and the run does not add one,
    // although the source does hold a record.
    EXPECT_EQ(table(target, QStringLiteral("Info")).recordCount(), 0);

    table(target, QStringLiteral("Info"))
        .addRecordWithValues(QStringLiteral("Title"), QStringLiteral("old title"));
    // The same rule is prepared and run a second time. Now the target has its one record, and its
    // title is replaced instead of a second record being added.
    run();
    EXPECT_EQ(names(table(target, QStringLiteral("Info")), QStringLiteral("Title")),
              QStringList({"new title"}));
}

TEST_F(DataTransferTest, AmountTextsFillNumericFieldsOrReportAValueError)
{
    addBill(source, QStringLiteral("$1,234.5"), QStringLiteral("good"));
    addBill(source, QStringLiteral("abc"), QStringLiteral("bad"));
    TVQRecordRule *recordRule = addTableRule(rule, "Bill", "Bill");
    addFieldRule(recordRule, QStringLiteral("Name"), QStringLiteral("Name"));
    // Text goes into a numeric field as an amount: the currency sign and the thousands comma of
    // "$1,234.5" are dropped, which gives 1234.5, while "abc" cannot be read.
    addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("Amount"));
    run();
    ASSERT_EQ(names(bills(target)), QStringList({"good", "bad"}));
    EXPECT_EQ(bills(target).record(0).asFloat(QStringLiteral("Amount")), 1234.5);
    // A failed value leaves the field null instead of 0, and the record is inserted all the same
    // because the run goes on with the initial answer.
    EXPECT_TRUE(bills(target).record(1).isNull(QStringLiteral("Amount")));
    ASSERT_EQ(recorder.errors.size(), 1);
    EXPECT_EQ(recorder.errors.at(0).kind, TVQDataTransfer::ekValue);
    EXPECT_EQ(recorder.errors.at(0).code, 17);
    EXPECT_EQ(recorder.errors.at(0).targetField, QStringLiteral("Amount"));
}

TEST_F(DataTransferTest, ErrorAnswersGoOnGiveUpOrRollBack)
{
    const struct
    {
        const char *name;
        // 1 inserts the record without the failed value, 5 drops just that record, and 0 ends the
        // run with an exception and also takes back "good", which had been read before the error.
        int answer;
        QStringList expected; // target names afterwards; empty with a roll back
        bool rolledBack;
    } cases[] = {
        {"go on", 1, {"before", "good", "bad"}, false},
        {"give up the record", 5, {"before", "good"}, false},
        {"roll back", 0, {"before"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVQModel from = billModel();
        TVQModel into = billModel();
        addBill(into, QStringLiteral("0"), QStringLiteral("before"));
        addBill(from, QStringLiteral("1"), QStringLiteral("good"));
        // The bad record comes second on purpose: "1" converts and "x" does not, so there is
        // exactly one error, raised when part of the work is already done.
        addBill(from, QStringLiteral("x"), QStringLiteral("bad"));
        TVQDataTransferRule amounts;
        TVQRecordRule *recordRule = addTableRule(amounts, "Bill", "Bill");
        addFieldRule(recordRule, QStringLiteral("Name"), QStringLiteral("Name"));
        addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("Amount"));
        Recorder answers;
        answers.answers = {c.answer};
        TVQDataTransfer run(&amounts);
        run.setErrorEvent(&answers);
        const QByteArray before = modelBytes(into);
        QString message;
        // Just the roll back leaves execute by an exception. The other two answers return
        // normally, so the message has to stay empty for them.
        try {
            run.execute(from, into, false, true, true);
        } catch (const TVQException &e) {
            message = e.message();
        }
        EXPECT_EQ(names(bills(into)), c.expected);
        if (c.rolledBack) {
            // Compares the whole serialized model, which also shows traces that a list of names
            // would not, such as changed values in other fields or tables.
            EXPECT_EQ(modelBytes(into), before);
            EXPECT_EQ(message, QStringLiteral("[DB.Bill] -> [DB.Bill] import error\n\r"
                                              "Detailed information:Roll back"));
        } else {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        }
    }
}

TEST_F(DataTransferTest, AFailedRunInLoadModeIsRestoredFromASnapshot)
{
    addBill(target, QStringLiteral("0"), QStringLiteral("before"));
    addBill(source, QStringLiteral("x"), QStringLiteral("bad"));
    TVQRecordRule *recordRule = addTableRule(rule, "Bill", "Bill");
    addFieldRule(recordRule, QStringLiteral("Name"), QStringLiteral("Name"));
    addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("Amount"));
    recorder.answers = {0};
    const QByteArray before = modelBytes(target);
    // The third argument is on here. After the failure the target has to be back in operating mode
    // and equal to its earlier state byte for byte.
    EXPECT_THROW(transfer.execute(source, target, true, true, true), TVQException);
    EXPECT_EQ(target.mode(), tvq::mmOperating);
    EXPECT_EQ(names(bills(target)), QStringList({"before"}));
    EXPECT_EQ(modelBytes(target), before);

    // Now the target is already loading before the call. The failure has to leave it in that mode,
    // as the caller set it, and still remove the partial work.
    target.setMode(tvq::mmLoading);
    // The first run used up its answer. Without a new 0 the error would get the initial answer and
    // the run would not fail.
    recorder.answers = {0};
    EXPECT_THROW(transfer.execute(source, target, false, false, true), TVQException);
    EXPECT_EQ(target.mode(), tvq::mmLoading);
    EXPECT_EQ(names(bills(target)), QStringList({"before"}));
}

TEST_F(DataTransferTest, ARequiredFieldThatFailsIsReportedTwice)
{
    addBill(source, QStringLiteral("x"), QStringLiteral("bad"));
    TVQRecordRule *recordRule = addTableRule(rule, "Bill", "Bill");
    addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("Amount"))->isRequired = true;
    run();
    // The value error comes first and leaves Amount empty; the later test for required fields then
    // reports the same field again. Both get the initial answer, so the run does not stop in
    // between.
    EXPECT_EQ(errorKinds(), QVector<int>({TVQDataTransfer::ekValue, TVQDataTransfer::ekRequired}));
}

TEST_F(DataTransferTest, AGivenUpOverrideLeavesTheTargetRecordAsItWas)
{
    addBill(target, QStringLiteral("A"), QStringLiteral("old name"), 9.0, 1);
    // The name is replaced after the record is made, so the source holds Code A, Qty 2 and a Name
    // that can be stored as text but not as an amount.
    addBill(source, QStringLiteral("A"), QStringLiteral("new name"), 0, 2)
        .setAsString(QStringLiteral("Name"), QStringLiteral("not a number"));
    TVQRecordRule *recordRule = addTableRule(rule, "Bill", "Bill", tvq::tmInsertOff);
    addFieldRule(recordRule, QStringLiteral("Code"), QStringLiteral("Code"), true);
    addFieldRule(recordRule, QStringLiteral("Qty"), QStringLiteral("Qty"));
    addFieldRule(recordRule, QStringLiteral("Name"), QStringLiteral("Name"));
    // The failing rule stands last, behind those for Qty and Name, which convert without trouble.
    // Giving up the record must therefore also keep their new values out of the target, not just
    // the failed one.
    addFieldRule(recordRule, QStringLiteral("Name"), QStringLiteral("Amount"));
    recorder.answers = {5};
    run();
    const TVQRecord kept = bills(target).record(0);
    EXPECT_EQ(kept.asInteger(QStringLiteral("Qty")), 1);
    EXPECT_EQ(kept.asString(QStringLiteral("Name")), QStringLiteral("old name"));
    EXPECT_EQ(kept.asFloat(QStringLiteral("Amount")), 9.0);
}

TEST_F(DataTransferTest, InsertEventsSkipOrTakeOverTheInsertion)
{
    for (const char *name : {"kept", "skipped", "handled"})
        addBill(source, QLatin1String(name), QLatin1String(name));
    addFieldRule(addTableRule(rule, "Bill", "Bill"), QStringLiteral("Name"), "Name");
    // Two different ways out of the normal insertion: beforeInsert turns the insertion down for
    // one record, and executeInsert claims another as already done.
    recorder.skipName = QStringLiteral("skipped");
    recorder.handleName = QStringLiteral("handled");
    run();
    EXPECT_EQ(names(bills(target)), QStringList({"kept"}));
    ASSERT_EQ(recorder.handledRecords.size(), 1);
    // The record handed to the handler already carries the values of the field rules, so a handler
    // can store it elsewhere without reading the source again.
    EXPECT_EQ(recorder.handledRecords.at(0).asString(QStringLiteral("Name")),
              QStringLiteral("handled"));
}

TEST_F(DataTransferTest, RecordRulesAndExtendedRulesByMatchExpression)
{
    // The order of the source records matters: an extended rule adds to the record the main rule
    // made last. The first E comes before any such record and is reported, while the second E
    // follows M and writes into its record.
    addBill(source, QStringLiteral("E"), QStringLiteral("extend first"), 0, 2);
    addBill(source, QStringLiteral("M"), QStringLiteral("main"), 0, 1);
    addBill(source, QStringLiteral("E"), QStringLiteral("extend"), 0, 2);
    addBill(source, QStringLiteral("N"), QStringLiteral("none"), 0, 3);
    TVQRecordRule *main = addTableRule(rule, "Bill", "Bill");
    main->setMatchExpression(QStringLiteral("Qty = 1"));
    addFieldRule(main, QStringLiteral("Name"), QStringLiteral("Name"));
    TVQRecordRule *extend = main->extendRecordRules()->insertRule(-1);
    extend->setMatchExpression(QStringLiteral("Qty = 2"));
    addFieldRule(extend, QStringLiteral("Code"), QStringLiteral("Code"));
    run();
    ASSERT_EQ(names(bills(target)), QStringList({"main"}));
    // The main rule sets just the Name, so the Code "E" can have come only from the extended rule.
    // The bill with Qty 3 fits neither expression and leaves neither a record nor an error.
    EXPECT_EQ(bills(target).record(0).asString(QStringLiteral("Code")), QStringLiteral("E"));
    EXPECT_EQ(errorKinds(), QVector<int>({TVQDataTransfer::ekExtendRule}));
}

TEST_F(DataTransferTest, NestedRecordsFollowTheirMasterRecords)
{
    const TVQRecord a = addBill(source, QStringLiteral("A"), QStringLiteral("a"));
    addBill(source, QStringLiteral("B"), QStringLiteral("b"));
    // Just bill A has a line, so a line that ended up under the wrong master would show in the
    // counts of both bills.
    a.nestedTable(QStringLiteral("Lines"))
        .addRecordWithValues(QStringLiteral("Part"), QStringLiteral("bolt"));
    // Listed before its master: the nested table still runs after it.
    addFieldRule(addTableRule(rule, "Bill.Lines", "Bill.Lines"), QStringLiteral("*"),
                 QStringLiteral("*"));
    addFieldRule(addTableRule(rule, "Bill", "Bill"), QStringLiteral("*"), QStringLiteral("*"));
    run();
    ASSERT_EQ(bills(target).recordCount(), 2);
    EXPECT_EQ(names(bills(target).record(0).nestedTable(QStringLiteral("Lines")), "Part"),
              QStringList({"bolt"}));
    EXPECT_EQ(bills(target).record(1).nestedTable(QStringLiteral("Lines")).recordCount(), 0);
}
