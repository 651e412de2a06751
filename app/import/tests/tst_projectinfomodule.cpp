// The project information module: its pages, systems, the states of its actions, the dates of
// the project, the announcements of renamed buildings and floors, and deletions the record model
// refuses.
#include "DLXBusinessManagerBase.h"
#include "DLXDeleteBuildingAction.h"
#include "DLXDeleteFloorAction.h"
#include "DLXInsertFloorAction.h"
#include "DLXProjectInfoModule.h"
#include "DLXUIEventDispatcher.h"
#include "ImportTestSupport.h"
#include "OverLifecycles.h"

#include "TVQEventList.h"
#include "TVQField.h"
#include "TVQGridDataSource.h"
#include "TVQGridDeleteAction.h"
#include "TVQInsertAction.h"
#include "TVQRecordEventHandlers.h"
#include "TVQRecordGridDataSource.h"
#include "TVQRecordList.h"
#include "TVQTableSchema.h"
#include "TVQTableView.h"

#include <QDate>
#include <QMetaMethod>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace importtest;

namespace {

// Checks the project information module by running its actions and slots directly, then reading
// the records, action states and prompts that result. Most tests insert a building, make a row
// current or select it, execute an action and compare the tables with what is expected. The log
// class here stands in for a listener on the module's dispatcher and keeps each command it
// receives. Deletions need the confirmation answer set beforehand, and the prompts gathered during
// a test are compared in order.
class BusLog : public DLXBusinessManagerBase
{
public:
    void handleCommand(int commandId, std::vector<quint64> *params) override
    {
        // A null parameter list is logged as an empty one. The values are copied, so the log stays
        // valid whatever the sender does with its vector afterwards.
        calls.push_back({commandId, params ? *params : std::vector<quint64>()});
    }
    std::vector<std::pair<int, std::vector<quint64>>> calls;
};

class ProjectInfoModuleTest : public businesstest::OverLifecycles<ModuleFixture>
{
protected:
    TVQRecord specialty(const char *code) const
    {
        // Finds the row by its Code column, so tests do not depend on the order of the
        // specialties.
        return table(QStringLiteral("Specialty"))
            .locate(QStringLiteral("Code"), QLatin1String(code));
    }
};

} // namespace

TEST_P(ProjectInfoModuleTest, ThreePagesLaidOutByTheirGrids)
{
    QTabWidget *pages = m_module->pages();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 3);
    // The expected captions are untranslated keys, unlike the Chinese text that the program window
    // test expects after installing translators.
    EXPECT_EQ(pages->tabText(0), QStringLiteral("ProjectInfo"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("FloorSetting"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("SystemSetting"));
    EXPECT_TRUE(m_module->projectInfoSource()->isActive());
    EXPECT_TRUE(m_module->buildingSource()->isActive());
    EXPECT_TRUE(m_module->floorSource()->isActive());
    // Only the six building-services trades have systems.
    EXPECT_EQ(m_module->systemSource()->rootNode()->childCount(), 6);

    m_module->deactivate(nullptr);
    EXPECT_FALSE(m_module->floorSource()->isActive());
    // Inactive, the module leaves new buildings alone.
    const TVQRecord quiet = addBuilding(QStringLiteral("Q"), QStringLiteral("Q"));
    // With the module active, a new building comes with a floor L001, as later tests rely on; its
    // absence here shows that deactivation stopped that.
    EXPECT_TRUE(floorWithCode(quiet, QStringLiteral("L001")).isEmpty());
    m_module->activate(nullptr);
    EXPECT_TRUE(m_module->floorSource()->isActive());
}

// The module's slots, as other modules and layouts connect to them by signature.
TEST_P(ProjectInfoModuleTest, OffersItsSlotsInOrder)
{
    const QMetaObject &meta = DLXProjectInfoModule::staticMetaObject;
    QStringList names;
    // Starting at methodOffset leaves out inherited methods, and the filter drops signals. The
    // list follows declaration order with normalized signatures, where a const reference parameter
    // appears as the plain type. Adding, renaming or reordering a slot therefore changes the
    // result.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            names << QString::fromLatin1(meta.method(i).methodSignature());
    }
    EXPECT_EQ(names,
              (QStringList{
                  "autoCreateFloor()", "batchSetFloorHeight()", "canDeleteFloor(TVQRecord,bool&)",
                  "beforeDeleteFloor(TVQRecord,TVQCustomRowNode*)",
                  "beforeDeleteBuilding(TVQRecord,TVQCustomRowNode*)",
                  "canDeleteSystem(TVQRecord,bool&)", "onCanDeleteBuding(TVQRecord,bool&)",
                  "currentChangedFloor(QModelIndex)", "currentChangedConnectBQType(QModelIndex)",
                  "currentChangedSystem(QModelIndex)", "afterInsertFloorRecord(TVQRecord)",
                  "onCanInsert(TVQView,TVQCustomRowNode*,bool,bool&)",
                  "slotCurrentRecordChanged(QModelIndex)", "editImportRules()"}));
}

TEST_P(ProjectInfoModuleTest, NewSystemsAreNumberedAmongTheirSiblings)
{
    const TVQRecord water = specialty("FeedDrainageWater");
    // The current row decides where a new system goes: both insertions below take their
    // SpecialtyID from this specialty.
    m_module->systemSource()->setCurrentRecord(water);
    m_module->insertSystemAction()->executeTarget();
    m_module->insertSystemAction()->executeTarget();
    const TVQRecordList systems = table(QStringLiteral("System")).selectRecords(QString());
    ASSERT_EQ(systems.count(), 2);
    EXPECT_EQ(systems.record(0).asString(QStringLiteral("Name")), QStringLiteral("System1"));
    EXPECT_EQ(systems.record(1).asString(QStringLiteral("Name")), QStringLiteral("System2"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(systems.record(i).asUInt64(QStringLiteral("SpecialtyID")), water.uniqueId());

    m_module->systemSource()->setCurrentRecord(systems.record(0));
    m_module->insertChildSystemAction()->executeTarget();
    // A child system points to its parent through SystemPID, which holds the parent's unique id.
    const TVQRecord child =
        table(QStringLiteral("System"))
            .findFirst(QStringLiteral("SystemPID = %1").arg(systems.record(0).uniqueId()));
    ASSERT_FALSE(child.isEmpty());
    // Numbering starts again below each parent. The table already holds System1 and System2, but
    // the parent had no children, so its first child is System1.
    EXPECT_EQ(child.asString(QStringLiteral("Name")), QStringLiteral("System1"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();

    // Specialty rows are never deleted; system rows are.
    bool can = true;
    m_module->canDeleteSystem(water, can);
    EXPECT_FALSE(can);
    // The flag is still false from the call before, so a true result shows that the slot also
    // writes the permission and does not merely withdraw it.
    m_module->canDeleteSystem(child, can);
    EXPECT_TRUE(can);
}

TEST_P(ProjectInfoModuleTest, TheFloorPageOffersWhatTheCurrentRowAllows)
{
    const TVQRecord building = insertBuilding();
    const TVQRecord ordinary = addFloor(building, QStringLiteral("L002"), 3, 10, 3.0);
    struct Case
    {
        TVQRecord row;
        bool canDelete;
    };
    // The floors L001 and B00 come with the inserted building and cannot be deleted, the added
    // L002 can, and a building row offers no floor to delete.
    const Case cases[] = {
        {floorWithCode(building, QStringLiteral("L001")), false},
        {floorWithCode(building, QStringLiteral("B00")), false},
        {ordinary, true},
        {building, false},
    };
    for (const Case &c : cases) {
        m_module->floorSource()->setCurrentRecord(c.row);
        // The index passed is the same invalid one for each case, yet the expected state differs:
        // what counts is the current record set just before.
        m_module->currentChangedFloor(QModelIndex());
        EXPECT_EQ(m_module->deleteFloorAction()->isEnabled(), c.canDelete)
            << c.row.asString(QStringLiteral("Code")).toStdString();
        EXPECT_TRUE(m_module->autoCreateFloorAction()->isEnabled());
        EXPECT_TRUE(m_module->batchFloorHeightAction()->isEnabled());
    }
    // From a building row no floor is inserted.
    bool can = true;
    m_module->onCanInsert(TVQView(), m_module->floorSource()->rowNodeOfRecord(building), true, can);
    EXPECT_FALSE(can);
    // The count is taken first because the refused insertion has to leave the table as it was,
    // even when the action is executed directly.
    const int floors = table(QStringLiteral("Floor")).recordCount();
    m_module->floorSource()->setCurrentRecord(building);
    m_module->insertFloorAction()->executeTarget();
    EXPECT_EQ(table(QStringLiteral("Floor")).recordCount(), floors);
}

TEST_P(ProjectInfoModuleTest, ProjectDatesShowAsDatesAndAreStoredAsText)
{
    const TVQRecord info = table(QStringLiteral("ProjectInfo")).record(0);
    info.setAsString(QStringLiteral("StartDate"), QStringLiteral("2015-03-01"));
    TVQRecordGridDataSource *grid = m_module->projectInfoSource();
    TVQCustomRowNode *node = grid->rowNodeOfRecord(info);
    ASSERT_NE(node, nullptr);
    // Searches the laid-out grid for the cell bound to a field, so the test does not depend on the
    // layout. Cells without a field are skipped; a missing field gives (-1, -1), which the
    // assertions on the row catch.
    const auto cellOf = [grid, node](const char *field) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                const TVQField cell = grid->cellField(node, row, column);
                if (!cell.isEmpty() && cell.fieldName() == QLatin1String(field))
                    return qMakePair(row, column);
            }
        }
        return qMakePair(-1, -1);
    };
    const auto start = cellOf("StartDate");
    const auto end = cellOf("EndDate");
    ASSERT_GE(start.first, 0);
    ASSERT_GE(end.first, 0);
    const QVariant shown = grid->displayData(grid->rootNode(), start.first, start.second);
    EXPECT_EQ(shown.toDate(), QDate(2015, 3, 1));
    // The opposite direction: a QDate goes in through the grid, and the record ends up with the
    // text 2016-12-24.
    EXPECT_TRUE(grid->setEditData(grid->rootNode(), end.first, end.second, QDate(2016, 12, 24)));
    EXPECT_EQ(info.asString(QStringLiteral("EndDate")), QStringLiteral("2016-12-24"));
}

TEST_P(ProjectInfoModuleTest, RenamedBuildingsAndFloorsAreAnnounced)
{
    BusLog log;
    m_module->dispatcher()->registerEvent(515, &log);
    m_module->dispatcher()->registerEvent(516, &log);
    const TVQRecord building = insertBuilding();
    const TVQRecord floor = floorWithCode(building, QStringLiteral("L001"));
    // Drops whatever was logged while the building and its floors were being created, so only the
    // four edits below count.
    log.calls.clear();
    building.setAsString(QStringLiteral("Name"), QStringLiteral("Tower"));
    floor.setAsString(QStringLiteral("Name"), QStringLiteral("Lobby"));
    building.setAsString(QStringLiteral("Remark"), QStringLiteral("quiet"));
    floor.setAsString(QStringLiteral("Remark"), QStringLiteral("quiet"));
    // Commands appear in the order of the edits: 516 with the building's id, then 515 with the
    // floor's. The exact comparison also proves that the two Remark edits sent nothing.
    const decltype(log.calls) expected = {{516, {building.uniqueId()}}, {515, {floor.uniqueId()}}};
    EXPECT_EQ(log.calls, expected);
}

TEST_P(ProjectInfoModuleTest, ARefusedTwoRowDeletionKeepsBothRows)
{
    const TVQRecord building = insertBuilding();
    const TVQRecord upper = addFloor(building, QStringLiteral("L003"), 3, 1, 3.0);
    const TVQRecord lower = addFloor(building, QStringLiteral("L002"), 3, 2, 3.0);
    // The record model refuses the second floor.
    struct Refusal
    {
        TVQRecord refused;
        // Allows every record but the refused one: upper gives true, lower gives false.
        void check(TVQRecord &record, bool &canDelete) { canDelete = record != refused; }
    } refusal{lower};
    // Ties the check to the refusal object by pointer, so both must live for as long as the sink
    // is registered on the table.
    TVQBeforeDeleteRecordEventHandler<Refusal> veto(&refusal, &Refusal::check);
    addBeforeDeleteRecordEventSink(table(QStringLiteral("Floor")), veto.sink(), false, true);
    m_boxes.setAnswer(QMessageBox::Yes);
    const QString before = dumpTables(*m_project, {QStringLiteral("Floor")});

    // Only lower is refused. That upper stays too shows that one refusal holds for the whole
    // selection, not just for its own row.
    selectFloorRows({upper, lower});
    m_module->deleteFloorAction()->executeTarget();
    // Has to happen before the second half, which deletes the same two rows and expects success.
    removeBeforeDeleteRecordEventSink(table(QStringLiteral("Floor")), veto.sink(), true);

    EXPECT_FALSE(upper.isDeleted());
    EXPECT_FALSE(lower.isDeleted());
    // The text dump compares the table's contents as well, which the two isDeleted checks alone
    // would not cover.
    EXPECT_EQ(dumpTables(*m_project, {QStringLiteral("Floor")}), before);
    EXPECT_EQ(prompts(), (QStringList{"ConfirmDeleteMsg",
                                      "The floor is referenced by other module. Cannot delete."}));

    // Without the refusal both go, in one edit.
    selectFloorRows({upper, lower});
    m_module->deleteFloorAction()->executeTarget();
    EXPECT_TRUE(upper.isDeleted());
    EXPECT_TRUE(lower.isDeleted());
}

TEST_P(ProjectInfoModuleTest, RecordsOfOtherTablesReferringToAFloorOrBuildingKeepIt)
{
    const TVQRecord building = insertBuilding();
    const TVQRecord floor = addFloor(building, QStringLiteral("L002"), 3, 1, 3.0);
    const TVQTable elements = table(QStringLiteral("FloorElement"));
    const TVQRecord element = elements.newRecord();
    // The reference is just the floor's id stored in a row of another table; that is enough to
    // keep the floor.
    element.setAsUInt64(QStringLiteral("FloorID"), floor.uniqueId());
    elements.appendRecord(element);
    m_boxes.setAnswer(QMessageBox::Yes);

    selectFloorRows({floor});
    m_module->deleteFloorAction()->executeTarget();
    EXPECT_FALSE(floor.isDeleted());
    EXPECT_FALSE(element.isDeleted());

    const TVQTable files = table(QStringLiteral("ModelFile"));
    const TVQRecord file = files.newRecord();
    file.setAsUInt64(QStringLiteral("BuildingID"), building.uniqueId());
    files.appendRecord(file);
    selectRows(m_module->buildingView(), {building});
    m_module->deleteBuildingAction()->executeTarget();
    EXPECT_FALSE(building.isDeleted());
    EXPECT_FALSE(file.isDeleted());
    // Prompts add up over both attempts. Each one asks for confirmation first and reports the
    // reference only after the Yes.
    EXPECT_EQ(
        prompts(),
        (QStringList{"ConfirmDeleteMsg", "The floor is referenced by other module. Cannot delete.",
                     "ConfirmDeleteMsg",
                     "The building is referenced by other module. Cannot delete."}));

    // A building nothing else refers to goes with its floors.
    const TVQRecord plain = insertBuilding();
    selectRows(m_module->buildingView(), {plain});
    m_module->deleteBuildingAction()->executeTarget();
    EXPECT_TRUE(plain.isDeleted());
    // The building's own floors do not count as outside references. The lookup gives an empty
    // record once L001 is gone.
    EXPECT_TRUE(floorWithCode(plain, QStringLiteral("L001")).isEmpty());
}

// Parameterized tests run only when instantiated; this line supplies the lifecycles for every
// TEST_P above.
INSTANTIATE_OVER_LIFECYCLES(ProjectInfoModuleTest);
