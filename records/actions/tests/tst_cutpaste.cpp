// The copy, cut and paste operators over data sources of two models.
#include "ActionModels.h"

#include "TVQClipbrdRule.h"
#include "TVQCutOperator.h"
#include "TVQPasteOperator.h"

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

QByteArray clipboardBytes()
{
    return QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/csv"));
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

TEST_F(CutPasteTest, ARefusedOrFailedCutChangesNothing)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/csv"), "kept");
    QGuiApplication::clipboard()->setMimeData(data);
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
