/*
 * Checks how a filter tree built from a project's System table nests, checks and announces its
 * rows. The fixture writes the rows first, then command 768 makes the tree read them for the given
 * specialties. What the tree sends back over the shared dispatcher lands in the recorder, so the
 * tests compare both the visible rows and the command ids with their payloads. A last test drives
 * a related tree that needs no project.
 */
#include "BusRecorder.h"
#include "DLXCustomUIEvent.h"
#include "DLXProject.h"
#include "DLXSystemFilterWnd.h"
#include "OverLifecycles.h"
#include "PanelPictures.h"
#include "PanelTestProject.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// Systems of two specialties: supply (1) with a child pipe run (11) and its branch (111), a
// drain (2) whose parent is missing from the table, and a loop of two systems (5 and 6).
class SystemFilterFixture : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    SystemFilterFixture()
    {
        // Needs at least two rows in the Specialty table, since records 0 and 1 supply the ids the
        // systems hang on.
        const TVQTable specialties = project.project()->table("Specialty");
        civil = specialties.record(0).asUInt64("SpecialtyID");
        water = specialties.record(1).asUInt64("SpecialtyID");
        addSystem(1, water, "Supply");
        addSystem(11, water, "Supply riser", 1);
        addSystem(111, water, "Branch", 11);
        addSystem(2, water, "Drain", 999);
        addSystem(5, civil, "Loop A", 6);
        addSystem(6, civil, "Loop B", 5);
        tree.setProject(project.project());
    }

    void addSystem(quint64 id, quint64 specialty, const char *name, quint64 parent = 0)
    {
        TVQTable systems = project.project()->table("System");
        TVQRecord record = systems.newRecord();
        record.setAsUInt64("SystemID", id);
        record.setAsUInt64("SpecialtyID", specialty);
        record.setAsString("Name", name);
        // Parent 0 stands for a top-level system and leaves SystemPID unset.
        if (parent)
            record.setAsUInt64("SystemPID", parent);
        systems.appendRecord(record);
    }
    void load(std::vector<quint64> specialtyIds)
    {
        // The second slot carries the address of this call's own parameter, so it is valid only
        // until load returns.
        std::vector<quint64> params{0, busPointer(&specialtyIds)};
        tree.handleCommand(768, &params);
    }
    // Walks depth first, each row before its children, with two more spaces per level.
    QStringList rows(const QModelIndex &parent = QModelIndex(), const QString &indent = QString())
    {
        QStringList texts;
        const QAbstractItemModel *model = tree.model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            texts << indent + index.data().toString();
            texts << rows(index, indent + "  ");
        }
        return texts;
    }

    panelstest::PanelProject project{GetParam()};
    // Declared before the recorder and the tree, so it outlives both of them.
    DLXUIEventDispatcher dispatcher;
    panelstest::BusRecorder recorder{dispatcher, {266, 277}};
    DLXSystemFilterWnd tree{nullptr, &dispatcher};
    quint64 civil = 0, water = 0;
};

} // namespace

TEST_P(SystemFilterFixture, SystemsNestUnderTheirParentsAndALoopIsCut)
{
    load({water, civil});
    const QString waterName = tree.model()->index(0, 0).data().toString();
    const QString civilName = tree.model()->index(1, 0).data().toString();
    EXPECT_EQ(rows(), (QStringList{waterName, "  Supply", "    Supply riser", "      Branch",
                                   civilName, "  Loop A", "  Loop B"}));
    // Loading sends a single 277 whose payload holds only the leaves: 1 and 11 have children and
    // are left out, while 5 and 6 each end up childless.
    ASSERT_EQ(recorder.ids(), std::vector<int>{277});
    EXPECT_EQ(recorder.commands[0].second, (std::vector<quint64>{111, 5, 6}));
    panelstest::savePicture(&tree, QStringLiteral("system_filter_tree.png"));
}

TEST_P(SystemFilterFixture, ClicksPushStatesDownAndSumGroupsUp)
{
    load({water});
    auto *model = tree.standardModel();
    QStandardItem *supply = model->item(0)->child(0);
    supply->setCheckState(Qt::Unchecked); // as the view's check box does before clicked()
    // Drops what the load sent, so the ids checked below come from the click alone.
    recorder.commands.clear();
    tree.slotItemClicked(supply->index());
    EXPECT_EQ(supply->child(0)->child(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(model->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(recorder.ids(), std::vector<int>{266});
    EXPECT_TRUE(tree.checkedIds().empty());

    // Each level above 111 has one child, so checking that leaf makes the whole chain up to the
    // specialty Checked.
    tree.checkByIds({111});
    EXPECT_EQ(model->item(0)->checkState(), Qt::Checked);
    tree.checkByIds({});
    EXPECT_EQ(model->item(0)->checkState(), Qt::Unchecked);
}

TEST_P(SystemFilterFixture, ShortOrNullParametersAndMissingSpecialtiesAreHarmless)
{
    std::vector<quint64> shortParams{0};
    tree.handleCommand(768, &shortParams);
    tree.handleCommand(768, nullptr);
    // Long enough this time, but the slot for the vector's address is null.
    std::vector<quint64> nullVector{0, 0};
    tree.handleCommand(768, &nullVector);
    EXPECT_EQ(tree.model()->rowCount(), 0);

    load({424242}); // no such specialty: an empty name, no systems
    EXPECT_EQ(rows(), QStringList{""});
    tree.reset();
    EXPECT_EQ(tree.model()->rowCount(), 0);
}

TEST(CustomFilterTree, EnableRowGatesTheFilterAfterAReload)
{
    DLXUIEventDispatcher dispatcher;
    panelstest::BusRecorder recorder{dispatcher, {266, 40}};
    DLXCustomFilterTree tree(nullptr, &dispatcher, 40, true);
    EXPECT_EQ(tree.model()->rowCount(), 1);
    std::vector<quint64> params{0, 0};
    tree.handleCommand(768, &params);
    // The recorder listened before the tree was built, so a lone 40 also shows that construction
    // sent none.
    ASSERT_EQ(recorder.ids(), std::vector<int>{40});
    EXPECT_TRUE(recorder.commands[0].second.empty());
    tree.slotItemClicked(tree.enableItem()->index());
    EXPECT_EQ(recorder.ids(), (std::vector<int>{40, 266}));
}

INSTANTIATE_OVER_LIFECYCLES(SystemFilterFixture);
