// The copy, cut and paste operators over data sources of two models.
#include "ActionModels.h"
#include "ClipboardText.h"

#include "TVQClipbrdRule.h"
#include "TVQCutOperator.h"
#include "TVQDeleteOperator.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQExpandRowNode.h"
#include "TVQPasteOperator.h"
#include "TVQTransferModes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <gtest/gtest.h>

using namespace actionmodels;

namespace {

class CopyEvents : public ITVQQueryClipbrdFmtStrEvent, public ITVQDataSourceCanPasteEvent
{
public:
    void queryClipbrdFmtStr(int, QString &name) override { copies << name; }
    void canPaste(int, bool &can) override
    {
        asked << can;
        can = can || allow;
    }
    QStringList copies;
    QVector<bool> asked;
    bool allow = false;
};

// Names each paste event as it comes.
class PasteEvents : public ITVQAfterBuildDataTransferRule,
                    public ITVQBeforePasteFromClipbrdEvent,
                    public ITVQClipbrdBeforeInsertEvent,
                    public ITVQClipbrdAfterInsertEvent,
                    public ITVQMatchRecordEvent
{
public:
    void afterBuildDataTransferRule(TVQClipbrdRule *, TVQModel, TVQDataTransferRule *) override
    {
        seen.insert(QStringLiteral("afterBuildDataTransferRule"));
    }
    void beforePasteFromClipbrd(TVQClipbrdRule *, TVQModel, bool &) override
    {
        seen.insert(QStringLiteral("beforePasteFromClipbrd"));
    }
    void clipbrdBeforeInsert(TVQClipbrdRule *, TVQRecord, TVQDataTransferContext *, int &,
                             bool &) override
    {
        seen.insert(QStringLiteral("clipbrdBeforeInsert"));
    }
    void clipbrdAfterInsert(TVQClipbrdRule *, TVQRecord, TVQDataTransferContext *) override
    {
        seen.insert(QStringLiteral("clipbrdAfterInsert"));
    }
    void matchRecord(TVQDataTransfer *, TVQClipbrdRule *, TVQRecord, TVQTable, TVQRecord &, bool &,
                     bool &) override
    {
        seen.insert(QStringLiteral("matchRecord"));
    }
    QSet<QString> seen;
};

void putClipboardText()
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/csv"), "kept");
    QGuiApplication::clipboard()->setMimeData(data);
}

class CutPasteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        showFloors(source, sourceModel, true);
        showFloors(target, targetModel, true);
        cut.setDataSource(&source);
        cut.setQueryClipbrdFmtStrEvent(&events);
        paste.setDataSource(&target);
        paste.setCanPasteEvent(&events);
        addFloorsWithRooms(rule);
    }

    // Copies the source's rows of those names by the floors-with-rooms rule.
    void copyNamed(const QStringList &names)
    {
        TVQCopyOperator copy;
        copy.setDataSource(&source);
        TVQCustomRowNodeVector rows;
        for (const QString &name : names)
            rows << rowNamed(source, name);
        copy.copyRows(rows, &rule);
    }

    TVQModel sourceModel = siteModel();
    TVQModel targetModel = siteModel();
    RejectingSource source;
    TVQDataSource target;
    CopyEvents events;
    TVQCutOperator cut;
    TVQPasteOperator paste;
    TVQClipbrdRule rule;
};

} // namespace

TEST_F(CutPasteTest, ACutRowIsPastedNextToTheTargetRowOfAnotherModel)
{
    cut.cutRow(rowNamed(source, QStringLiteral("B")), &rule, true);
    EXPECT_EQ(events.copies, QStringList({"TVQ_DB_Floor"})); // one copy
    EXPECT_EQ(names(table(sourceModel, "Floor")), QStringList({"A", "A1", "A1a", "A2"}));
    EXPECT_EQ(orphanKeys(sourceModel), QStringList());

    paste.paste(rowNamed(target, QStringLiteral("A")), false);
    EXPECT_EQ(names(table(targetModel, "Floor")), QStringList({"A", "B", "A1", "A1a", "A2", "B"}));
    EXPECT_EQ(printRows(target).count(QStringLiteral("Room:rB")), 2);
    EXPECT_EQ(orphanKeys(targetModel), QStringList());
    // Before the row: the pasted floor takes the row's place.
    paste.paste(rowNamed(target, QStringLiteral("A")), true);
    EXPECT_EQ(names(table(targetModel, "Floor")).first(), QStringLiteral("B"));
}

// The paste operator hands the sinks of the paste events to its clipboard executer.
TEST_F(CutPasteTest, ThePasteEventsReachTheSinksSetOnTheOperator)
{
    PasteEvents pasteEvents;
    paste.setAfterBuildDataTransferRuleEvent(&pasteEvents);
    paste.setBeforePasteFromClipbrdEvent(&pasteEvents);
    paste.setClipbrdBeforeInsertEvent(&pasteEvents);
    paste.setClipbrdAfterInsertEvent(&pasteEvents);
    paste.setMatchRecordEvent(&pasteEvents);
    // Rooms are matched against the target's, so the match event is asked.
    rule.tables()
        ->find(QStringLiteral("DB"), QStringLiteral("Room"))
        ->setTransferMode(tvq::tmAppendOverride);
    copyNamed({QStringLiteral("B")});
    paste.paste(rowNamed(target, QStringLiteral("A")), false);
    EXPECT_EQ(pasteEvents.seen,
              QSet<QString>({"afterBuildDataTransferRule", "beforePasteFromClipbrd",
                             "clipbrdBeforeInsert", "clipbrdAfterInsert", "matchRecord"}));
}

TEST_F(CutPasteTest, ARefusedOrFailedCutChangesNothing)
{
    putClipboardText();
    const QByteArray before = modelBytes(sourceModel);

    source.refused = {QStringLiteral("A1a")};
    EXPECT_EQ(errorOf([&] { cut.cutRow(rowNamed(source, QStringLiteral("A")), &rule, true); }),
              QStringLiteral("Not Allowed to Delete"));
    EXPECT_FALSE(cut.canCutRow(rowNamed(source, QStringLiteral("A")), &rule));
    EXPECT_TRUE(cut.canCutRow(rowNamed(source, QStringLiteral("B")), &rule));

    // A copy that fails stops the cut before the delete.
    rule.tables()->item(1)->fields()->add(-1)->setFieldName(QStringLiteral("Nope"));
    EXPECT_EQ(errorOf([&] { cut.cutRow(rowNamed(source, QStringLiteral("B")), &rule, true); }),
              QStringLiteral("The field name [Nope] is invalid"));
    EXPECT_EQ(errorOf([&] { cut.cutRows({}, &rule, true); }),
              QStringLiteral("There is no record being selected; unable to delete"));
    EXPECT_EQ(TVQCopyOperator::copyError({}, &rule),
              QStringLiteral("No Record Selected; Unable to Copy"));
    EXPECT_EQ(modelBytes(sourceModel), before);
    EXPECT_EQ(clipboardBytes(), QByteArray("kept"));
}

// Rooms outside the operating status tell the rows nothing during the cut's batch, so ending it
// rebuilds them; a failed copy ends the batch too.
TEST_F(CutPasteTest, ACutWhoseCopyFailsStillEndsItsBatch)
{
    table(sourceModel, "Room").setStatusLevel(tvq::mmLoading);
    rule.tables()->item(1)->fields()->add(-1)->setFieldName(QStringLiteral("Nope"));
    const struct
    {
        const char *what;
        std::function<void()> run;
    } cuts[] = {
        {"cutRow", [&] { cut.cutRow(rowNamed(source, QStringLiteral("B")), &rule, true); }},
        {"cutRows", [&] { cut.cutRows({rowNamed(source, QStringLiteral("B"))}, &rule, true); }},
    };
    for (const auto &operation : cuts) {
        SCOPED_TRACE(operation.what);
        ResetCounter counter;
        source.addObserver(&counter);
        EXPECT_EQ(errorOf(operation.run), QStringLiteral("The field name [Nope] is invalid"));
        source.removeObserver(&counter);
        EXPECT_EQ(counter.resets, 1);
    }
}

// A header or total row shows no record: copying it would put an empty record on the
// clipboard, so its copy check refuses it like a missing row. A missing row is refused in the
// user's language as by every edit; the copy check hands out its text as written.
TEST_F(CutPasteTest, OnlyRowsWithARecordPassTheCopyCheck)
{
    TVQCustomRowNode *b = rowNamed(source, QStringLiteral("B"));
    auto *total = new TVQExpandRowNode(b, b->viewNode(), TVQExpandRowNode::TotalRow, 0);
    b->appendChild(total);
    EXPECT_EQ(TVQCopyOperator::checkCurrentNode(b, nullptr), QString());
    EXPECT_EQ(TVQCopyOperator::checkCurrentNode(nullptr, &rule),
              QStringLiteral("The current node illegal"));
    EXPECT_EQ(TVQCopyOperator::checkCurrentNode(total, &rule),
              QStringLiteral("The current node illegal"));
    putClipboardText();
    // A missing row is refused in the user's language; a total row by the operation's own check,
    // whose texts are plain.
    TVQDeleteOperator remove;
    remove.setDataSource(&source);
    const struct
    {
        const char *what;
        std::function<void(TVQCustomRowNode *)> run;
    } operations[] = {
        {"copyRow", [&](TVQCustomRowNode *row) { cut.copyRow(row, &rule); }},
        {"copyRows", [&](TVQCustomRowNode *row) { cut.copyRows({row}, &rule); }},
        {"cutRow", [&](TVQCustomRowNode *row) { cut.cutRow(row, &rule, false); }},
        {"cutRows",
         [&](TVQCustomRowNode *row) {
             cut.cutRows({b, row}, &rule, false);
         }},
        {"deleteRow", [&](TVQCustomRowNode *row) { remove.deleteRow(row, false); }},
        {"deleteRows",
         [&](TVQCustomRowNode *row) {
             remove.deleteRows({b, row}, false, true);
         }},
    };
    const QByteArray before = modelBytes(sourceModel);
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    for (const auto &operation : operations) {
        SCOPED_TRACE(operation.what);
        EXPECT_EQ(errorOf([&] { operation.run(total); }),
                  QStringLiteral("The current node illegal"));
        EXPECT_EQ(errorOf([&] { operation.run(nullptr); }),
                  QStringLiteral("translated The current node illegal"));
    }
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(clipboardBytes(), QByteArray("kept"));
    EXPECT_EQ(modelBytes(sourceModel), before);
}

TEST_F(CutPasteTest, APasteOfForeignDataIsRefusedAndLeavesTheModel)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/csv"), "Name;Area\r\nHall;12\r\n");
    QGuiApplication::clipboard()->setMimeData(data);
    const QByteArray before = modelBytes(targetModel);
    EXPECT_EQ(errorOf([&] { paste.paste(rowNamed(target, QStringLiteral("A")), false); }),
              QStringLiteral("Invalid Clipboard Data"));
    EXPECT_EQ(modelBytes(targetModel), before);
    EXPECT_EQ(errorOf([&] { paste.paste(nullptr, false); }),
              QStringLiteral("The current node illegal"));
}

TEST_F(CutPasteTest, CopiedRowsGoToTheRowsViewOrItsDetailView)
{
    TVQCopyOperator copy;
    copy.setDataSource(&source);
    copy.copyRows({rowNamed(source, QStringLiteral("A")), rowNamed(source, QStringLiteral("B"))},
                  &rule);
    EXPECT_EQ(paste.pasteTargetView(rowNamed(target, QStringLiteral("rA"))).table(),
              table(targetModel, "Room"));
    EXPECT_TRUE(paste.canPaste(rowNamed(target, QStringLiteral("A2"))));
    EXPECT_EQ(events.asked, QVector<bool>({true}));
    paste.paste(rowNamed(target, QStringLiteral("A2")), false);
    EXPECT_EQ(names(table(targetModel, "Floor")).mid(3), QStringList({"A2", "A", "B", "B"}));
    // The pasted floors became brothers of A2, in their order.
    const TVQRecord pasted = table(targetModel, "Floor").record(4);
    EXPECT_EQ(pasted.masterRecord(QStringLiteral("ParentID")).asString(QStringLiteral("Name")),
              QStringLiteral("A"));
    EXPECT_EQ(orphanKeys(targetModel), QStringList());
}

namespace {

// Names the records it is told were inserted.
class InsertLog : public ITVQDataSourceAfterInsertEvent
{
public:
    void afterInsert(TVQRecord record) override
    {
        inserted << record.asString(QStringLiteral("Name"));
    }
    QStringList inserted;
};

} // namespace

// Pasted top floors are placed as an insert at the row places a floor, in their order, and
// numbered among their brothers; a pasted child of a pasted floor stays under it.
TEST_F(CutPasteTest, PastedFloorsArePlacedAndNumberedAsInserts)
{
    struct Case
    {
        QStringList copied;
        const char *row;
        bool before;
        const char *tree;     // the floor tree afterwards
        const char *orders;   // the floors in table order with their FloorType afterwards
        QStringList inserted; // the after-insert events: top records only
    };
    const Case cases[] = {
        {{"A", "B"},
         "A1",
         false,
         "A (A1 (A1a), A, B, A2), B",
         "A=0 A1=1 A=2 B=3 A1a=0 A2=4 B=0",
         {"A", "B"}},
        {{"A", "B"},
         "A1",
         true,
         "A (A, B, A1 (A1a), A2), B",
         "A=0 A=1 B=2 A1=3 A1a=0 A2=4 B=0",
         {"A", "B"}},
        {{"A", "B"},
         "B",
         false,
         "A (A1 (A1a), A2), B, A, B",
         "A=1 A1=0 A1a=0 A2=0 B=2 A=3 B=4",
         {"A", "B"}},
        {{"A1", "A1a"},
         "B",
         false,
         "A (A1 (A1a), A2), B, A1 (A1a)",
         "A=1 A1=0 A1a=0 A2=0 B=2 A1=3 A1a=0",
         {"A1"}},
    };
    const QString order = QStringLiteral("FloorType");
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 before %3")
                         .arg(c.copied.join(' '), QLatin1String(c.row))
                         .arg(c.before)
                         .toStdString());
        TVQModel model = siteModel();
        TVQDataSource target;
        showFloors(target, model, true);
        TVQPasteOperator op;
        op.setDataSource(&target);
        InsertLog log;
        op.setAfterInsertEvent(&log);
        copyNamed(c.copied);

        op.paste(rowNamed(target, QLatin1String(c.row)), c.before, order);
        TVQDataSource floorsOnly;
        showFloors(floorsOnly, model, false);
        EXPECT_EQ(treeText(floorsOnly), QLatin1String(c.tree));
        EXPECT_EQ(fieldValues(table(model, "Floor"), order), QLatin1String(c.orders));
        EXPECT_EQ(log.inserted, c.inserted);
        EXPECT_EQ(orphanKeys(model), QStringList());
    }
}

// Whether a pasted floor is a top record or the child of another pasted floor is the floor
// table's key to itself, not the key the view builds its tree by: a view that shows the floors
// flat still places only the top floor at the row and appends the child, linked to its pasted
// parent.
TEST_F(CutPasteTest, APastedChildIsAppendedByTheTablesOwnKeyWhateverTheViewsTree)
{
    struct Case
    {
        const char *row;
        bool before;
        QStringList floors; // in table order afterwards
        int pastedParent;   // the table index of the pasted A1
    };
    const Case cases[] = {
        {"A", false, {"A", "A1", "A1", "A1a", "A2", "B", "A1a"}, 1},
        {"A2", true, {"A", "A1", "A1a", "A1", "A2", "B", "A1a"}, 3},
    };
    TVQCopyOperator copy;
    copy.setDataSource(&source);
    copy.copyRows({rowNamed(source, QStringLiteral("A1")), rowNamed(source, QStringLiteral("A1a"))},
                  &rule);
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("at %1 before %2")
                         .arg(QLatin1String(c.row))
                         .arg(c.before)
                         .toStdString());
        const TVQModel model = siteModel();
        const TVQTable floors = table(model, "Floor");
        TVQDataSource target;
        showFloorsByKeys(target, model, QString(), QStringLiteral("ID"));
        ASSERT_EQ(treeText(target), QStringLiteral("A, A1, A1a, A2, B"));
        TVQPasteOperator op;
        op.setDataSource(&target);
        InsertLog log;
        op.setAfterInsertEvent(&log);

        op.paste(rowNamed(target, QLatin1String(c.row)), c.before);
        EXPECT_EQ(names(floors), c.floors);
        EXPECT_EQ(log.inserted, QStringList({"A1"}));
        const TVQRecord child = floors.record(floors.recordCount() - 1);
        EXPECT_EQ(child.masterRecord(QStringLiteral("ParentID")).recNo(), c.pastedParent);
        EXPECT_EQ(orphanKeys(model), QStringList());
    }
}

// A failure inside the paste, at its first record or after one was placed, leaves the model as
// it was.
TEST_F(CutPasteTest, APasteThatFailsInsideLeavesTheModel)
{
    class FailOnB : public ITVQDataSourceAfterInsertEvent
    {
    public:
        void afterInsert(TVQRecord record) override
        {
            if (record.asString(QStringLiteral("Name")) == QLatin1String("B"))
                raiseTVQException(QStringLiteral("refused B"));
        }
    };
    FailOnB failOnB;
    TVQCopyOperator copy;
    copy.setDataSource(&source);
    copy.copyRows({rowNamed(source, QStringLiteral("A")), rowNamed(source, QStringLiteral("B"))},
                  &rule);
    const QByteArray before = modelBytes(targetModel);
    for (const bool badFieldValue : {true, false}) {
        SCOPED_TRACE(badFieldValue);
        TVQPasteOperator op;
        op.setDataSource(&target);
        if (badFieldValue)
            op.addFieldValue(QStringLiteral("Nope"), QStringLiteral("1"));
        else
            op.setAfterInsertEvent(&failOnB);
        const QString error =
            errorOf([&] { op.paste(rowNamed(target, QStringLiteral("A1")), false); });
        EXPECT_TRUE(
            error.endsWith(badFieldValue ? "The field name [Nope] is invalid" : "refused B"))
            << error.toStdString();
        EXPECT_EQ(modelBytes(targetModel), before);
    }
}

namespace {

class InsertRejectingSource : public TVQDataSource
{
public:
    bool matchRejectInsert(TVQCustomRowNode *, const TVQView &, int, int, int) override
    {
        return true;
    }
};

} // namespace

// A paste inserts records, so a rule that refuses inserts at the row refuses the paste too.
TEST_F(CutPasteTest, APasteIsCheckedAsAnInsertAtTheRow)
{
    InsertRejectingSource refusing;
    showFloors(refusing, targetModel, true);
    paste.setDataSource(&refusing);
    TVQCustomRowNode *a2 = rowNamed(refusing, QStringLiteral("A2"));
    EXPECT_EQ(paste.pasteError(a2), QStringLiteral("Not Allowed to Insert"));
    EXPECT_FALSE(paste.canPaste(a2));
    EXPECT_EQ(events.asked, QVector<bool>({false}));
    events.allow = true; // the owner may still allow it
    EXPECT_TRUE(paste.canPaste(a2));
    EXPECT_EQ(errorOf([&] { paste.checkPaste(a2); }), QStringLiteral("Not Allowed to Insert"));
    paste.setDataSource(&target);
    EXPECT_EQ(paste.pasteError(rowNamed(target, QStringLiteral("A2"))), QString());

    // A header or total row has no record to paste next to: the owner is asked, but cannot
    // allow a paste there.
    TVQCustomRowNode *b = rowNamed(target, QStringLiteral("B"));
    for (const int kind : {TVQExpandRowNode::HeaderRow, TVQExpandRowNode::TotalRow}) {
        SCOPED_TRACE(kind);
        auto *row = new TVQExpandRowNode(b, b->viewNode(), kind, 0);
        b->appendChild(row);
        events.asked.clear();
        EXPECT_FALSE(paste.canPaste(row));
        EXPECT_EQ(events.asked, QVector<bool>({false}));
        EXPECT_EQ(errorOf([&] { paste.paste(row, false); }),
                  QStringLiteral("The current node illegal"));
    }
}

// After the row, each pasted top record goes next to the one pasted before it, so that is the
// row its insert is checked at: a rule that refuses inserts after a pasted record refuses the
// next one, and the paste as a whole.
TEST_F(CutPasteTest, EachPastedTopRecordIsCheckedAtTheRecordPastedBeforeIt)
{
    struct Case
    {
        QStringList copied;
        const char *row;
        QSet<QString> refusedInserts;
        const char *error; // empty when the paste goes through
    };
    const Case cases[] = {
        {{"A", "B"}, "A2", {"A"}, "Not Allowed to Insert"},
        {{"A1a", "A2", "B"}, "A", {"A2"}, "Not Allowed to Insert"},
        // Nothing is pasted after the last one.
        {{"A", "B"}, "A2", {"B"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 refused after %2")
                         .arg(c.copied.join(' '), QStringList(c.refusedInserts.values()).join(' '))
                         .toStdString());
        TVQModel model = siteModel();
        RejectingSource refusing;
        showFloors(refusing, model, true);
        refusing.refusedInserts = c.refusedInserts;
        TVQPasteOperator op;
        op.setDataSource(&refusing);
        InsertLog log;
        op.setAfterInsertEvent(&log);
        copyNamed(c.copied);
        const QByteArray before = modelBytes(model);

        const QString error =
            errorOf([&] { op.paste(rowNamed(refusing, QLatin1String(c.row)), false); });
        if (*c.error) {
            // The transfer names the tables before the insert's own text.
            EXPECT_TRUE(error.endsWith(QLatin1String(c.error))) << error.toStdString();
            EXPECT_EQ(modelBytes(model), before);
            continue;
        }
        EXPECT_EQ(error, QString());
        EXPECT_EQ(log.inserted, c.copied);
        EXPECT_EQ(orphanKeys(model), QStringList());
    }
}
