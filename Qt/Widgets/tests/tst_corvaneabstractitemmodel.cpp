#include "RecordTreeModel.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// root: a (a1, a2, a3), b, c
class CheckStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.insertRecords({}, 0, {"a", "b", "c"});
        model.insertRecords(at("a"), 0, {"a1", "a2", "a3"});
        model.setCheckable(true);
    }

    QModelIndex at(const QString &name) const { return model.find(name); }
    int state(const QString &name) const { return at(name).data(Qt::CheckStateRole).toInt(); }
    void set(const QString &name, Qt::CheckState s)
    {
        model.setData(at(name), int(s), Qt::CheckStateRole);
    }

    RecordTreeModel model;
};

TEST_F(CheckStateTest, CheckRolesAreAnsweredOnlyWhileCheckable)
{
    set("b", Qt::Checked);
    EXPECT_EQ(state("b"), Qt::Checked);
    model.setCheckable(false);
    EXPECT_FALSE(at("b").data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(at("b").data(CorvaneAbstractItemModel::IsExcludedRole).isValid());
}

TEST_F(CheckStateTest, ExcludedIndexReadsUncheckedUntilIncludedAgain)
{
    model.setData(at("b"), true, CorvaneAbstractItemModel::ExcludeRole);
    set("b", Qt::Checked);
    EXPECT_EQ(state("b"), Qt::Unchecked);
    EXPECT_TRUE(at("b").data(CorvaneAbstractItemModel::IsExcludedRole).toBool());
    model.setData(at("b"), true, CorvaneAbstractItemModel::IncludeRole);
    EXPECT_EQ(state("b"), Qt::Checked);
}

TEST_F(CheckStateTest, FlagsAndRefusedWrites)
{
    model.setTristate(true);
    const Qt::ItemFlags flags = model.flags(at("a"));
    EXPECT_TRUE(flags & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(flags & Qt::ItemIsAutoTristate);
    EXPECT_TRUE(flags & Qt::ItemIsDragEnabled);
    EXPECT_TRUE(flags & Qt::ItemIsDropEnabled);

    QStandardItemModel other(1, 1);
    EXPECT_EQ(model.flags(other.index(0, 0)), Qt::NoItemFlags);
    EXPECT_FALSE(model.setData(other.index(0, 0), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_FALSE(model.setData(at("a"), QStringLiteral("x"), Qt::EditRole));
}

TEST_F(CheckStateTest, TristateParentFollowsItsChildren)
{
    model.setTristate(true);
    set("a1", Qt::Checked);
    set("a2", Qt::Checked);
    EXPECT_EQ(state("a"), Qt::PartiallyChecked);
    set("a3", Qt::Checked);
    EXPECT_EQ(state("a"), Qt::Checked);
    set("a2", Qt::Unchecked);
    EXPECT_EQ(state("a"), Qt::PartiallyChecked);
    set("a1", Qt::Unchecked);
    set("a3", Qt::Unchecked);
    EXPECT_EQ(state("a"), Qt::Unchecked);
}

// The parent follows the state that was set: a state written on another column of a child leaves
// the children of column 0 as they were, and the parent partial while they are not all alike.
TEST_F(CheckStateTest, ATristateParentFollowsTheStateSetOnAnyColumn)
{
    model.setTristate(true);
    for (const char *child : {"a1", "a2", "a3"})
        set(QLatin1String(child), Qt::Checked);
    ASSERT_EQ(state("a"), Qt::Checked);
    model.setData(at("a1").siblingAtColumn(1), int(Qt::Unchecked), Qt::CheckStateRole);
    EXPECT_EQ(state("a"), Qt::PartiallyChecked);
    for (const char *child : {"a1", "a2", "a3"})
        set(QLatin1String(child), Qt::Unchecked);
    ASSERT_EQ(state("a"), Qt::Unchecked);
    model.setData(at("a1").siblingAtColumn(1), int(Qt::Checked), Qt::CheckStateRole);
    EXPECT_EQ(state("a"), Qt::PartiallyChecked);
}

TEST_F(CheckStateTest, PartiallyCheckedChildKeepsParentPartial)
{
    model.insertRecords(at("a2"), 0, {"x", "y"});
    model.setTristate(true);
    set("x", Qt::Checked); // a2 becomes partial
    EXPECT_EQ(state("a2"), Qt::PartiallyChecked);
    set("a1", Qt::Checked);
    set("a1", Qt::Unchecked); // the only checked child of a goes, a2 is still partial
    EXPECT_EQ(state("a"), Qt::PartiallyChecked);
}

// Each child is set through setData and updates its parents as it goes: while its siblings are
// still unchecked the parent reads partial, and it reads checked once the last child is.
TEST_F(CheckStateTest, CheckingAParentSetsItsSubtreeChildByChild)
{
    model.setTristate(true);
    model.setAutoCheckChildren(true);
    QStringList many;
    for (int i = 0; i < 50; ++i)
        many << QStringLiteral("n%1").arg(i);
    model.insertRecords(at("a1"), 0, many);

    QList<int> parentStates; // a1's state at each of its change signals
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &index) {
        if (index == at("a1"))
            parentStates.append(state("a1"));
    });
    set("a1", Qt::Checked);
    EXPECT_EQ(state("n0"), Qt::Checked);
    EXPECT_EQ(state("n49"), Qt::Checked);
    EXPECT_EQ(state("a1"), Qt::Checked);
    EXPECT_EQ(state("a"), Qt::PartiallyChecked);
    ASSERT_EQ(parentStates.size(), 51);
    EXPECT_EQ(parentStates.count(Qt::PartiallyChecked), 49);
    EXPECT_EQ(parentStates.first(), Qt::Checked);
    EXPECT_EQ(parentStates.last(), Qt::Checked);

    set("a", Qt::Checked);
    EXPECT_EQ(state("a3"), Qt::Checked);
    set("a", Qt::Unchecked);
    EXPECT_EQ(state("n7"), Qt::Unchecked);
    EXPECT_EQ(state("a"), Qt::Unchecked);
}

TEST_F(CheckStateTest, ChecksStayOnTheirRecordsThroughStructuralChanges)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    set("b", Qt::Checked);
    set("a2", Qt::Checked);
    model.setData(at("c"), true, CorvaneAbstractItemModel::ExcludeRole);

    model.insertRecords({}, 0, {"new1", "new2"});
    EXPECT_EQ(state("b"), Qt::Checked);
    EXPECT_EQ(state("new2"), Qt::Unchecked);
    EXPECT_TRUE(at("c").data(CorvaneAbstractItemModel::IsExcludedRole).toBool());

    model.moveRecord(at("a"), 1, 0);
    EXPECT_EQ(state("a2"), Qt::Checked);
    EXPECT_EQ(state("a1"), Qt::Unchecked);

    model.reload();
    EXPECT_EQ(state("b"), Qt::Checked);
    EXPECT_EQ(state("a2"), Qt::Checked);

    model.removeRecords({}, model.find("b").row(), 1);
    model.insertRecords({}, 3, {"b"}); // a new record under the old row and name
    EXPECT_EQ(state("b"), Qt::Unchecked);

    model.removeRecords({}, at("a").row(), 1); // drops the checked child with its parent
    model.insertRecords({}, 0, {"a"});
    model.insertRecords(at("a"), 0, {"a2", "a1"});
    EXPECT_EQ(state("a2"), Qt::Unchecked);
}

} // namespace
