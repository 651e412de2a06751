/*
 * Checks how a model that groups the rows of another model presents them, and that it keeps up
 * when the source changes. Each test starts from the same five source rows, usually picks the
 * grouping columns with groupChanged(), and then reads captions and rows back through the grouping
 * model's own indexes. Later edits go to the source, and the tests look at the rebuilt tree and at
 * the signals sent on the way. A rebuild comes as a model reset, so indexes taken before it must
 * not be used after it; the helpers look groups up by caption instead.
 */
#include "CorvaneGroupModel.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// Five rows whose column 2 ("Kind") shows A, B, A, A, B; column 0 holds the row's name.
class GroupModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source.setHorizontalHeaderLabels({"Name", "Size", "Kind"});
        const char *kinds[] = {"A", "B", "A", "A", "B"};
        for (int row = 0; row < 5; ++row)
            appendRow(QStringLiteral("r%1").arg(row), kinds[row]);
    }

    void appendRow(const QString &name, const QString &kind)
    {
        source.appendRow(
            {new QStandardItem(name), new QStandardItem("1"), new QStandardItem(kind)});
    }
    QModelIndex group(const QString &kind) const
    {
        for (int r = 0; r < groups.rowCount(); ++r) {
            if (groups.index(r, 0).data().toString() == "Kind: " + kind)
                return groups.index(r, 0);
        }
        // An invalid index stands for the root, so namesUnder() of a missing group lists the
        // top-level captions, not an empty list.
        return {};
    }
    QStringList namesUnder(const QModelIndex &group) const
    {
        QStringList names;
        for (int r = 0; r < groups.rowCount(group); ++r)
            names << groups.index(r, 0, group).data().toString();
        return names;
    }

    QStandardItemModel source;
    // Built on the source and declared after it, so it is also destroyed first.
    CorvaneGroupModel groups{&source};
};

TEST_F(GroupModelTest, WithoutGroupColumnsMirrorsTheSourceTree)
{
    source.item(1)->appendRow(new QStandardItem("child"));
    ASSERT_EQ(groups.rowCount(), 5);
    const QModelIndex r1 = groups.index(1, 0);
    EXPECT_EQ(r1.data().toString(), "r1");
    EXPECT_EQ(r1.data(CorvaneGroupModel::RowKindRole).toInt(), 1);
    ASSERT_EQ(groups.rowCount(r1), 1);
    EXPECT_EQ(groups.index(0, 0, r1).data().toString(), "child");
    EXPECT_EQ(groups.parent(groups.index(0, 0, r1)), r1);
}

// parent() of a child is always in column 0: children offered under another column would
// name a parent other than the index they were asked under, and views walking them get lost.
TEST_F(GroupModelTest, ChildrenHangBelowColumnZeroOnly)
{
    source.item(1)->appendRow(new QStandardItem("child"));
    QAbstractItemModelTester tester(&groups, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // r1 is tried in both shapes: top-level row 1 without grouping, and the first row of group B
    // with it.
    for (const QVector<int> &grouping : {QVector<int>(), QVector<int>({2})}) {
        groups.groupChanged(grouping);
        const QModelIndex r1 =
            grouping.isEmpty() ? groups.index(1, 0) : groups.index(0, 0, group("B"));
        ASSERT_EQ(groups.rowCount(r1), 1);
        const QModelIndex r1InColumn1 = r1.siblingAtColumn(1);
        EXPECT_EQ(groups.rowCount(r1InColumn1), 0);
        EXPECT_FALSE(groups.index(0, 0, r1InColumn1).isValid());
    }
    EXPECT_EQ(groups.rowCount(group("B").siblingAtColumn(1)), 0);
}

TEST_F(GroupModelTest, SourceHeaderChangesReachViewsAndCaptions)
{
    groups.groupChanged({2});
    QSignalSpy headerChanged(&groups, &QAbstractItemModel::headerDataChanged);
    source.setHeaderData(2, Qt::Horizontal, "Type");
    ASSERT_EQ(headerChanged.count(), 1);
    EXPECT_EQ(headerChanged[0][1].toInt(), 2);
    EXPECT_EQ(groups.headerData(2, Qt::Horizontal).toString(), "Type");
    EXPECT_EQ(groups.index(0, 0).data().toString(), "Type: A");
}

TEST_F(GroupModelTest, GroupsInOrderOfFirstAppearanceWithRowsInSourceOrder)
{
    groups.groupChanged({2});
    ASSERT_EQ(groups.rowCount(), 2);
    const QModelIndex a = groups.index(0, 0);
    const QModelIndex b = groups.index(1, 0);
    EXPECT_EQ(a.data().toString(), "Kind: A");
    EXPECT_EQ(b.data().toString(), "Kind: B");
    EXPECT_EQ(namesUnder(a), QStringList({"r0", "r2", "r3"}));
    EXPECT_EQ(namesUnder(b), QStringList({"r1", "r4"}));
    EXPECT_EQ(groups.parent(groups.index(1, 0, b)), b);
    EXPECT_FALSE(groups.index(5, 0).isValid());
    // The second row of B is r4, so it maps to source row 4 with its column unchanged; a group row
    // has no source cell.
    EXPECT_EQ(groups.mapToSource(groups.index(1, 2, b)), source.index(4, 2));
    EXPECT_FALSE(groups.mapToSource(b).isValid());
}

TEST_F(GroupModelTest, TwoLevelsNestInSourceOrder)
{
    // Gives r3 another size, so that group A splits into Size 1 with r0 and r2, and Size 2 with r3
    // alone.
    source.item(3, 1)->setText("2");
    groups.groupChanged({2, 1});
    const QModelIndex a = groups.index(0, 0);
    ASSERT_EQ(groups.rowCount(a), 2);
    EXPECT_EQ(groups.index(0, 0, a).data().toString(), "Size: 1");
    EXPECT_EQ(namesUnder(groups.index(0, 0, a)), QStringList({"r0", "r2"}));
    EXPECT_EQ(namesUnder(groups.index(1, 0, a)), QStringList({"r3"}));
}

TEST_F(GroupModelTest, CaptionColumnsAreTheLeadingRunOfGroupColumns)
{
    // The run has to start at column 0 and have no gap: 0, 1 gives 2; 1 alone gives 0; 0, 2 stops
    // at the missing column 1 and gives 1.
    const struct
    {
        QVector<int> columns;
        int captionColumns;
    } cases[] = {{{0, 1}, 2}, {{1}, 0}, {{0, 2}, 1}};
    for (const auto &c : cases) {
        groups.groupChanged(c.columns);
        EXPECT_EQ(groups.captionColumns(), c.captionColumns);
    }
}

TEST_F(GroupModelTest, GroupRowsShowCaptionBackgroundAndFlags)
{
    groups.groupChanged({1}); // caption columns 0
    const QModelIndex group = groups.index(0, 0);
    // A column of the same group row past its caption: it shows no text but still has the grey
    // background.
    const QModelIndex beyond = groups.index(0, 2);
    EXPECT_EQ(group.data().toString(), "Size: 1");
    EXPECT_EQ(group.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignVCenter));
    EXPECT_FALSE(beyond.data().isValid());
    EXPECT_EQ(beyond.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::gray));
    EXPECT_EQ(groups.flags(group), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    EXPECT_FALSE(groups.setData(group, "x"));
}

TEST_F(GroupModelTest, FollowsSourceChangesInsideResetsAndKeepsTheGrouping)
{
    QAbstractItemModelTester tester(&groups, QAbstractItemModelTester::FailureReportingMode::Fatal);
    groups.groupChanged({2});
    QSignalSpy resets(&groups, &QAbstractItemModel::modelReset);
    QSignalSpy rebuilt(&groups, &CorvaneGroupModel::modelRebuild);

    source.removeRow(0); // r1 B, r2 A, r3 A, r4 B
    EXPECT_EQ(groups.index(0, 0).data().toString(), "Kind: B");
    EXPECT_EQ(namesUnder(group("A")), QStringList({"r2", "r3"}));
    // The data row that showed r2 must edit r2, not the row that moved up into its number.
    const QModelIndex r2 = groups.index(0, 0, group("A"));
    ASSERT_TRUE(groups.setData(r2, "r2 edited"));
    EXPECT_EQ(source.item(1)->text(), "r2 edited");

    appendRow("r5", "C");
    EXPECT_EQ(groups.index(2, 0).data().toString(), "Kind: C");

    source.item(0, 2)->setText("C"); // r1 changes group and C now comes first
    EXPECT_EQ(groups.index(0, 0).data().toString(), "Kind: C");
    EXPECT_EQ(namesUnder(group("C")), QStringList({"r1", "r5"}));
    EXPECT_EQ(namesUnder(group("B")), QStringList({"r4"}));

    // The source now reads r5 C, r4 B, r3 A, r2 edited A, r1 C, and the rows inside each group
    // follow that order.
    source.sort(0, Qt::DescendingOrder); // a layout change
    EXPECT_EQ(namesUnder(group("C")), QStringList({"r5", "r1"}));
    EXPECT_EQ(namesUnder(group("A")), QStringList({"r3", "r2 edited"}));

    QSignalSpy valueChanged(&groups, &QAbstractItemModel::dataChanged);
    source.item(0, 1)->setText("9"); // not a grouping column: a data change, no rebuild
    ASSERT_EQ(valueChanged.count(), 1);
    EXPECT_EQ(valueChanged[0][0].toModelIndex().data().toString(), "9");

    // Leaves r5 of kind C and r4 of kind B, so two rows make two groups.
    source.setRowCount(2); // removes the last rows
    EXPECT_EQ(groups.rowCount(), 2);
    // Each reset has to come with one modelRebuild. The five changes that count are the removed
    // row, the added row, the changed kind, the sort and the cut to two rows; the edits of a name
    // and a size need no reset.
    EXPECT_EQ(resets.count(), rebuilt.count());
    EXPECT_GE(resets.count(), 5);
}

TEST_F(GroupModelTest, SourceResetKeepsTheGrouping)
{
    groups.groupChanged({2});
    QSignalSpy rebuilt(&groups, &CorvaneGroupModel::modelRebuild);
    // clear() drops the columns too, so for a moment column 2 does not exist; the grouping has to
    // outlast that and apply again once the columns are back.
    source.clear();
    source.setHorizontalHeaderLabels({"Name", "Size", "Kind"});
    appendRow("x", "Z");
    EXPECT_GE(rebuilt.count(), 1);
    EXPECT_EQ(groups.groupColumns(), QVector<int>({2}));
    EXPECT_EQ(groups.index(0, 0).data().toString(), "Kind: Z");
}

TEST_F(GroupModelTest, ColumnValueCacheAndSourceReplacement)
{
    groups.cacheColumnValues(2);
    groups.groupChanged({2});
    // Has no column 2, the column that was cached and grouped by. The grouping must go with the
    // old source, and the three rows are then mirrored as they are.
    QStandardItemModel other(3, 1);
    groups.setSourceModel(&other);
    EXPECT_TRUE(groups.groupColumns().isEmpty());
    EXPECT_EQ(groups.rowCount(), 3);
    EXPECT_EQ(groups.sourceModel(), &other);
}

} // namespace
