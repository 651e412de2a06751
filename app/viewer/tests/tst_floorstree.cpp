// The buildings and floors tree: given floors loaded under their buildings in table order,
// checks that stop at the end mark, clicks announced on the bus, and renames and commands with
// missing parameters.
#include "DLXCustomUIEvent.h"
#include "DLXFloorsTreeWidget.h"
#include "DLXProject.h"
#include "DLXUIEventDispatcher.h"
#include "DataTestEnvironment.h"
#include "TVQDatabase.h"
#include "TVQEnums.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQTables.h"
#include "ViewerTestProject.h"

#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Ids = std::vector<quint64>;

// The ids group by building: floors 11 and 12 are put under building 1 and floor 21 under building
// 2. The enum is unscoped with a fixed quint64 type, so its values go straight into id lists.
enum : quint64 { kFirstBuilding = 1, kSecondBuilding = 2, kF1 = 11, kF2 = 12, kF3 = 21 };

class FloorsTreeRecorder : public DLXBusinessManagerBase
{
public:
    // Copies the list, so what was heard outlives the event that carried it. A null list is kept
    // as an empty one, so the tests cannot tell the two apart.
    void handleCommand(int commandId, std::vector<quint64> *params) override
    {
        heard.emplace_back(commandId, params ? *params : Ids());
    }
    std::vector<std::pair<int, Ids>> heard;
};

class FloorsTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        m_project = std::make_unique<viewertest::ViewerTestProject>(6060);
        m_project->addBuilding(kFirstBuilding);
        m_project->addBuilding(kSecondBuilding);
        m_project->addFloor(kF1, kFirstBuilding);
        m_project->addFloor(kF2, kFirstBuilding);
        m_project->addFloor(kF3, kSecondBuilding);
        // Names follow from the ids, B1 and B2 here and F11, F12 and F21 below, so an expected row
        // shows which record it came from.
        for (const quint64 id : {kFirstBuilding, kSecondBuilding})
            setName("Building", "BuildingID", id, QStringLiteral("B%1").arg(id));
        for (const quint64 id : {kF1, kF2, kF3})
            setName("Floor", "FloorID", id, QStringLiteral("F%1").arg(id));
        // The recorder is registered for these three commands alone, so the commands the tests
        // send, such as 512 or 515, do not appear in what it heard.
        for (const int id : {258, 266, 274})
            m_dispatcher.registerEvent(id, &m_bus);
        m_tree = std::make_unique<DLXFloorsTreeWidget>(nullptr, &m_dispatcher);
        m_tree->setProject(m_project->project());
    }
    void setName(const char *table, const char *idField, quint64 id, const QString &name)
    {
        m_project->project()
            ->table(QLatin1String(table))
            .locate(QLatin1String(idField), id)
            .setAsString(QStringLiteral("Name"), name);
    }
    // sendEvent delivers before it returns, so a test can check the tree and the recorder on the
    // next line. With nullopt the event's parameters are left untouched, which is not the same as
    // assigning an empty list.
    void send(int id, std::optional<Ids> params)
    {
        DLXCustomUIEvent event;
        event.setCommandId(id);
        if (params)
            event.params() = *params;
        QCoreApplication::sendEvent(&m_dispatcher, &event);
    }
    // One text for each row, floors indented by two spaces below their building. The number after
    // the colon is the Qt::CheckState: 0 unchecked, 1 partly checked, 2 checked, so "B1:2" is a
    // fully checked building.
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *building = m_tree->topLevelItem(i);
            texts << building->text(0) + QStringLiteral(":%1").arg(building->checkState(0));
            for (int j = 0; j < building->childCount(); ++j)
                texts << QStringLiteral("  ") + building->child(j)->text(0) +
                             QStringLiteral(":%1").arg(building->child(j)->checkState(0));
        }
        return texts;
    }

    // Members are destroyed in reverse order, so the tree goes before the dispatcher and the
    // project it was given.
    std::unique_ptr<viewertest::ViewerTestProject> m_project;
    DLXUIEventDispatcher m_dispatcher;
    FloorsTreeRecorder m_bus;
    std::unique_ptr<DLXFloorsTreeWidget> m_tree;
};

TEST_F(FloorsTreeTest, GivenFloorsAreLoadedUnderBuildingsInTableOrderAndChecked)
{
    // Floor 21 is sent first, yet the rows follow the tables while the checked ids keep the order
    // sent. The id 999 names no floor and shows up in neither.
    send(512, Ids{kF3, kF1, kF2, 999});
    EXPECT_EQ(rows(), (QStringList{"B1:2", "  F11:2", "  F12:2", "B2:2", "  F21:2"}));
    EXPECT_EQ(m_tree->checkedFloorIds(), (Ids{kF3, kF1, kF2}));
    ASSERT_EQ(m_bus.heard.size(), 1u);
    EXPECT_EQ(m_bus.heard[0], std::make_pair(274, Ids{kF3, kF1, kF2}));
}

// A project without the table names no floor: the load still announces that none is shown.
class FloorsTreeWithoutTableTest : public FloorsTreeTest,
                                   public ::testing::WithParamInterface<const char *>
{};

TEST_P(FloorsTreeWithoutTableTest, LoadingAnnouncesNoFloors)
{
    const TVQModel model = m_project->project()->model();
    const int mode = model.mode();
    // The table is deleted in design mode, and the former mode is back before the tree loads.
    model.setMode(tvq::mmDesign);
    const TVQTables tables = model.databaseByName(QStringLiteral("DB")).tables();
    // Runs from the end because a deletion shifts the indexes of the tables after it.
    for (int i = tables.count() - 1; i >= 0; --i) {
        if (tables.tableAt(i).tableName() == QLatin1String(GetParam()))
            tables.deleteTable(i);
    }
    model.setMode(mode);
    ASSERT_TRUE(m_project->project()->table(QLatin1String(GetParam())).isEmpty());

    send(512, Ids{kF1, kF3});
    EXPECT_EQ(m_tree->topLevelItemCount(), 0);
    EXPECT_TRUE(m_tree->checkedFloorIds().empty());
    ASSERT_EQ(m_bus.heard.size(), 1u);
    EXPECT_EQ(m_bus.heard[0], std::make_pair(274, Ids()));
}

INSTANTIATE_TEST_SUITE_P(FloorAndBuilding, FloorsTreeWithoutTableTest,
                         ::testing::Values("Floor", "Building"));

TEST_F(FloorsTreeTest, ChecksStopAtTheEndMark)
{
    m_tree->loadAllFloors();
    // The end mark is -1 as a quint64, the largest value. Floor 12 comes after it and stays
    // unchecked, so building 1 has one of its two floors checked.
    m_tree->checkFloors({kF1, quint64(-1), kF2});
    EXPECT_EQ(m_tree->checkedFloorIds(), Ids{kF1});
    EXPECT_EQ(m_tree->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);
}

TEST_F(FloorsTreeTest, ClicksAnnounceTheCheckedFloors)
{
    m_tree->loadAllFloors();
    bool changed = false;
    QObject::connect(m_tree.get(), &DLXFloorsTreeWidget::sigSelectionChanged,
                     [&changed] { changed = true; });
    QTreeWidgetItem *building = m_tree->topLevelItem(0);
    // Setting the state does the toggling that a real click would do, so it must come before the
    // handler is called directly.
    building->setCheckState(0, Qt::Checked);
    m_tree->DoItemClicked(building, 0);
    EXPECT_EQ(m_tree->checkedFloorIds(), (Ids{kF1, kF2}));
    ASSERT_EQ(m_bus.heard.size(), 2u);
    EXPECT_EQ(m_bus.heard[0], std::make_pair(258, Ids{kF1, kF2}));
    EXPECT_EQ(m_bus.heard[1].first, 266);
    EXPECT_TRUE(changed);

    // The last floor unchecked leaves the building unchecked and nothing listed.
    m_bus.heard.clear();
    // The first pass leaves floor 12 still checked; the second empties the building.
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem *floor = building->child(i);
        floor->setCheckState(0, Qt::Unchecked);
        m_tree->DoItemClicked(floor, 0);
    }
    EXPECT_EQ(building->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(m_tree->checkedFloorIds().empty());
}

// A mouse click on a partly checked building: on its name the floors stay as they are, on its
// box every floor of the building is checked.
TEST_F(FloorsTreeTest, APartlyCheckedBuildingFollowsWhereItIsClicked)
{
    const struct
    {
        const char *where;
        bool onBox;
        Qt::CheckState building;
        Ids floors;
    } cases[] = {{"name", false, Qt::PartiallyChecked, Ids{kF1}},
                 {"box", true, Qt::Checked, Ids{kF1, kF2}}};
    // The rows need a laid out, visible widget for their rectangles to be usable as click
    // positions.
    m_tree->resize(300, 200);
    m_tree->show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        // Loading again undoes the previous case's click. The building item is fetched only
        // afterwards, as a reload may replace the items.
        m_tree->loadAllFloors();
        m_tree->checkFloors({kF1});
        QTreeWidgetItem *building = m_tree->topLevelItem(0);
        const QRect row = m_tree->visualItemRect(building);
        QStyleOptionViewItem option;
        option.initFrom(m_tree.get());
        option.rect = row;
        // Without this feature the style reserves no room for a check box, and there would be no
        // box centre to click.
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = m_tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator,
                                                          &option, m_tree.get());
        // Drops whatever the loading and checking announced, so the first entry below comes from
        // the click.
        m_bus.heard.clear();
        QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          c.onBox ? box.center() : QPoint(row.right() - 4, row.center().y()));
        EXPECT_EQ(building->checkState(0), c.building);
        EXPECT_EQ(m_tree->checkedFloorIds(), c.floors);
        ASSERT_FALSE(m_bus.heard.empty());
        // The click on the name is announced too, with the unchanged list of floor 11 alone.
        EXPECT_EQ(m_bus.heard[0], std::make_pair(258, c.floors));
    }
}

TEST_F(FloorsTreeTest, RenamesAndCommandsWithoutParameters)
{
    m_tree->loadAllFloors();
    // No model file names the buildings: their own names are shown.
    EXPECT_EQ(m_tree->topLevelItem(0)->text(0), QStringLiteral("B1"));
    // The new names go into the tables first; the commands carry only ids, so the tree has to read
    // the names from there.
    setName("Floor", "FloorID", kF2, QStringLiteral("Roof"));
    setName("Building", "BuildingID", kSecondBuilding, QStringLiteral("Annex"));
    send(515, Ids{kF2});
    send(516, Ids{kSecondBuilding});
    EXPECT_EQ(m_tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("Roof"));
    EXPECT_EQ(m_tree->topLevelItem(1)->text(0), QStringLiteral("Annex"));
    // Renames without a parameter change nothing.
    const QStringList before = rows();
    send(515, std::nullopt);
    send(516, std::nullopt);
    EXPECT_EQ(rows(), before);
    send(1536, std::nullopt);
    EXPECT_EQ(m_bus.heard.back(), std::make_pair(274, Ids()));
}

} // namespace
