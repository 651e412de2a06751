// The floor rules as the user meets them through the project information module: new buildings,
// automatic floor sets, derived elevations, codes of inserted floors and the lock of buildings
// that carry models.
#include "DLXBatchSetFloorHeightForm.h"
#include "DLXDeleteFloorAction.h"
#include "DLXFloorRules.h"
#include "DLXInsertFloorAction.h"
#include "DLXProjectInfoModule.h"
#include "DLXStructureNaming.h"
#include "ImportTestSupport.h"
#include "OverLifecycles.h"

#include "TVQEventList.h"
#include "TVQField.h"
#include "TVQGridDataSource.h"
#include "TVQRecordEventHandlers.h"
#include "TVQRecordList.h"
#include "TVQTableSchema.h"
#include "XKQException.h"

#include <QLineEdit>
#include <QSet>

#include <gtest/gtest.h>

using namespace importtest;

namespace {

FloorAutoCreateSettings settings(int overEnd, int underEnd, double height = 3.0)
{
    FloorAutoCreateSettings s;
    s.FirstFloorHeight = height;
    s.OverGroundHeight = height;
    s.UnderGroundHeight = height;
    s.OverGroundStart = overEnd > 1 ? 2 : 0;
    s.OverGroundEnd = overEnd;
    s.UnderGroundStart = underEnd > 0 ? 1 : 0;
    s.UnderGroundEnd = underEnd;
    return s;
}

// Counts the Floor field writes (each one runs the module's field handler once) and which
// record and field each was.
class FieldWrites
{
public:
    explicit FieldWrites(const TVQTable &floors)
        : m_events(floors.tableSchema().fieldEvents().afterUpdateField())
    {
        m_events.add(m_handler.sink());
    }
    ~FieldWrites() { m_events.remove(m_handler.sink()); }

    int count() const { return m_count; }
    // Whether a field of a record was written twice.
    bool anyRepeated() const { return m_repeated; }
    void clear()
    {
        m_count = 0;
        m_seen.clear();
        m_repeated = false;
    }

private:
    void written(TVQField &field, bool)
    {
        ++m_count;
        const QString key =
            QString::number(field.record().uniqueId()) + QLatin1Char('.') + field.fieldName();
        m_repeated = m_repeated || m_seen.contains(key);
        m_seen.insert(key);
    }

    TVQAfterUpdateFieldEvents m_events;
    TVQAfterUpdateFieldEventHandler<FieldWrites> m_handler{this, &FieldWrites::written};
    int m_count = 0;
    QSet<QString> m_seen;
    bool m_repeated = false;
};

class FloorRulesTest : public businesstest::OverLifecycles<ModuleFixture>
{
protected:
    // A new building with L005..L002, L001, B01, B02, B00, every height 3.
    TVQRecord standardBuilding()
    {
        const TVQRecord building = insertBuilding();
        autoCreate(building, settings(5, 2));
        return building;
    }
};

// Codes among buildings made without the module.
class BuildingCodeTest : public ProjectFixture
{};

} // namespace

TEST_P(FloorRulesTest, NewBuildingsGetTheNextLetterAndTheirTwoFixedFloors)
{
    const TVQRecord a = insertBuilding();
    EXPECT_EQ(a.asString(QStringLiteral("Code")), QStringLiteral("A"));
    EXPECT_EQ(a.asString(QStringLiteral("Name")), QStringLiteral("ABuilding"));
    const TVQRecord first = floorWithCode(a, QStringLiteral("L001"));
    const TVQRecord base = floorWithCode(a, QStringLiteral("B00"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(base.isEmpty());
    EXPECT_EQ(first.asString(QStringLiteral("Name")), QStringLiteral("FirstFloor"));
    EXPECT_EQ(first.asInteger(QStringLiteral("OrderNo")), 1000);
    EXPECT_EQ(first.asInteger(QStringLiteral("FloorType")), 1);
    EXPECT_EQ(base.asString(QStringLiteral("Name")), QStringLiteral("BaseFloor"));
    EXPECT_EQ(base.asInteger(QStringLiteral("OrderNo")), 10000);
    EXPECT_EQ(base.asInteger(QStringLiteral("FloorType")), 2);
    EXPECT_EQ(insertBuilding().asString(QStringLiteral("Code")), QStringLiteral("B"));
}

TEST_P(FloorRulesTest, AutomaticCreationCodesOrdersAndDerivesEveryFloor)
{
    const TVQRecord building = insertBuilding();
    const TVQRecord first = floorWithCode(building, QStringLiteral("L001"));
    autoCreate(building, settings(5, 2));
    EXPECT_EQ(floorsOf(building), (QStringList{"L005:12", "L004:9", "L003:6", "L002:3", "L001:0",
                                               "B01:-3", "B02:-6", "B00:-9"}));
    // The first floor keeps its record; OrderNo counts from the top.
    EXPECT_EQ(floorWithCode(building, QStringLiteral("L001")), first);
    EXPECT_EQ(first.asInteger(QStringLiteral("OrderNo")), 4);
    EXPECT_EQ(floorWithCode(building, QStringLiteral("B00")).asInteger(QStringLiteral("OrderNo")),
              7);
    // The grid shows table order: the fixed floors stand among the new ones.
    const TVQTable floors = table(QStringLiteral("Floor"));
    QStringList tableOrder;
    for (int i = 0; i < floors.recordCount(); ++i)
        tableOrder << floors.record(i).asString(QStringLiteral("Code"));
    EXPECT_EQ(tableOrder,
              (QStringList{"L005", "L004", "L003", "L002", "L001", "B01", "B02", "B00"}));

    // Again with other numbers: the ordinary floors are replaced, the fixed ones stay.
    FloorAutoCreateSettings again = settings(3, 0, 4.0);
    again.FirstBuildingHeight = 1.5;
    autoCreate(building, again);
    EXPECT_EQ(floorsOf(building), (QStringList{"L003:9.5", "L002:5.5", "L001:1.5", "B00:-2.5"}));
    EXPECT_EQ(floorWithCode(building, QStringLiteral("L001")), first);
}

// A building that lost its fixed floors gets new ones in floor order, the first floor right below
// the lowest floor above ground and the base floor below the last basement: moved to where the
// floor above them stood, they would come out one row too high (L003, L001, L002, B00, B01).
TEST_P(FloorRulesTest, NewFixedFloorsStandInFloorOrder)
{
    const TVQRecord building = insertBuilding();
    const TVQTable floors = table(QStringLiteral("Floor"));
    for (const char *code : {"L001", "B00"})
        floors.deleteRecord(floorWithCode(building, QLatin1String(code)));
    autoCreate(building, settings(3, 1));
    QStringList tableOrder;
    for (int i = 0; i < floors.recordCount(); ++i)
        tableOrder << floors.record(i).asString(QStringLiteral("Code"));
    EXPECT_EQ(tableOrder, (QStringList{"L003", "L002", "L001", "B01", "B00"}));
    EXPECT_EQ(floorsOf(building), (QStringList{"L003:6", "L002:3", "L001:0", "B01:-3", "B00:-6"}));
}

TEST_P(FloorRulesTest, RangesStartingAtZeroOrOneMakeNoSecondFirstFloor)
{
    const TVQRecord building = insertBuilding();
    FloorAutoCreateSettings s = settings(3, 2);
    s.OverGroundStart = 0;
    s.UnderGroundStart = 0;
    autoCreate(building, s);
    EXPECT_EQ(floorsOf(building),
              (QStringList{"L003:6", "L002:3", "L001:0", "B01:-3", "B02:-6", "B00:-9"}));
}

TEST_P(FloorRulesTest, HeightChangesMoveTheFloorsOnTheirSideOfTheFirstFloor)
{
    const TVQRecord building = standardBuilding();
    floorWithCode(building, QStringLiteral("L002")).setAsFloat(QStringLiteral("Height"), 4.0);
    EXPECT_EQ(floorsOf(building), (QStringList{"L005:13", "L004:10", "L003:7", "L002:3", "L001:0",
                                               "B01:-3", "B02:-6", "B00:-9"}));
    floorWithCode(building, QStringLiteral("B01")).setAsFloat(QStringLiteral("Height"), 4.0);
    EXPECT_EQ(floorsOf(building), (QStringList{"L005:13", "L004:10", "L003:7", "L002:3", "L001:0",
                                               "B01:-4", "B02:-7", "B00:-10"}));
    // The first floor's elevation carries the whole building.
    floorWithCode(building, QStringLiteral("L001"))
        .setAsFloat(QStringLiteral("BuildingElevation"), 1.0);
    EXPECT_EQ(floorsOf(building), (QStringList{"L005:14", "L004:11", "L003:8", "L002:4", "L001:1",
                                               "B01:-3", "B02:-6", "B00:-9"}));
}

TEST_P(FloorRulesTest, AHeightEditInABuildingWithoutFirstFloorCountsEveryFloorAboveGround)
{
    // Buildings of packages that flag no first floor (written while the module is away): all
    // floors count as above ground.
    m_module->deactivate(nullptr);
    const TVQRecord building = addBuilding(QStringLiteral("Imported"), QStringLiteral("I"));
    const TVQRecord top = addFloor(building, QStringLiteral("F3"), 3, 0, 3.0);
    const TVQRecord middle = addFloor(building, QStringLiteral("F2"), 3, 1, 3.0);
    const TVQRecord bottom = addFloor(building, QStringLiteral("B00"), 2, 2, 3.0);
    m_module->activate(nullptr);
    bottom.setAsFloat(QStringLiteral("BuildingElevation"), 0.0);
    EXPECT_EQ(floorsOf(building), (QStringList{"F3:6", "F2:3", "B00:0"}));
    bottom.setAsFloat(QStringLiteral("Height"), 5.0);
    EXPECT_EQ(floorsOf(building), (QStringList{"F3:8", "F2:5", "B00:0"}));
    top.setAsFloat(QStringLiteral("Height"), 2.0); // nothing above it
    middle.setAsFloat(QStringLiteral("Height"), 1.0);
    EXPECT_EQ(floorsOf(building), (QStringList{"F3:6", "F2:5", "B00:0"}));
}

TEST_P(FloorRulesTest, InsertedFloorsAreNamedByTheirNeighboursAndTheBuildingRenumbered)
{
    const TVQRecord building = standardBuilding();
    // Above L002 (before its row): it becomes L003 and the floors above move up.
    selectFloorRows({floorWithCode(building, QStringLiteral("L002"))});
    m_module->insertFloorAction()->executeTarget();
    // A new floor has no height yet: the floors above it keep their elevations.
    EXPECT_EQ(floorsOf(building).mid(0, 6),
              (QStringList{"L006:12", "L005:9", "L004:6", "L003:6", "L002:3", "L001:0"}));
    const TVQRecord inserted = floorWithCode(building, QStringLiteral("L003"));
    EXPECT_EQ(inserted.asString(QStringLiteral("Name")), QStringLiteral("Floor 3"));
    EXPECT_EQ(inserted.asInteger(QStringLiteral("FloorType")), 3);
    EXPECT_EQ(floorWithCode(building, QStringLiteral("L006")).asString(QStringLiteral("Name")),
              QStringLiteral("Floor 6"));

    // Right below the first floor: B01, and the basements below move down.
    selectFloorRows({floorWithCode(building, QStringLiteral("B01"))});
    m_module->insertFloorAction()->executeTarget();
    EXPECT_EQ(floorsOf(building).mid(6), (QStringList{"B01:0", "B02:-3", "B03:-6", "B00:-9"}));
    EXPECT_EQ(floorWithCode(building, QStringLiteral("B01")).asString(QStringLiteral("Name")),
              QStringLiteral("Base 1"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
}

TEST_P(FloorRulesTest, AFloorBelowTheBaseFloorIsTheBaseLayerAndHandMadeCodesStay)
{
    const TVQRecord building = standardBuilding();
    floorWithCode(building, QStringLiteral("L005"))
        .setAsString(QStringLiteral("Code"), QStringLiteral("Roof"));
    EXPECT_EQ(floorsOf(building).mid(0, 5),
              (QStringList{"Roof:12", "L004:9", "L003:6", "L002:3", "L001:0"}));
    const TVQRecord below = addFloor(building, QString(), 3, 100, 3.0);
    m_module->floorRules().nameInsertedFloor(below, TVQRecord());
    EXPECT_EQ(below.asString(QStringLiteral("Code")), QStringLiteral("B00"));
    EXPECT_EQ(below.asString(QStringLiteral("Name")), QStringLiteral("Base layer"));
}

TEST_P(FloorRulesTest, OneHundredFiftyFloorsAreDerivedWithBoundedWork)
{
    const TVQRecord building = insertBuilding();
    building.setAsInteger(QStringLiteral("GroundFloor"), 150);
    FieldWrites writes(table(QStringLiteral("Floor")));
    FloorAutoCreateSettings s = settings(150, 0);
    s.OverGroundHeight = 2.5;
    autoCreate(building, s);
    const QVector<TVQRecord> floors = m_module->floorRules().floorsOf(building.uniqueId());
    ASSERT_EQ(floors.size(), 151);
    const auto elevationsAreSums = [&floors] {
        // From the first floor (second from the bottom) up: each elevation is the sum of the
        // heights below it; the base floor hangs below the first floor.
        double sum = 0.0;
        for (int i = floors.size() - 2; i >= 0; --i) {
            EXPECT_DOUBLE_EQ(floors[i].asFloat(QStringLiteral("BuildingElevation")), sum) << i;
            EXPECT_DOUBLE_EQ(floors[i].asFloat(QStringLiteral("StructureElevation")), sum) << i;
            sum += floors[i].asFloat(QStringLiteral("Height"));
        }
        EXPECT_DOUBLE_EQ(floors.last().asFloat(QStringLiteral("BuildingElevation")),
                         -floors.last().asFloat(QStringLiteral("Height")));
    };
    elevationsAreSums();
    // Each floor's two elevations once, and a few writes of the two fixed floors.
    EXPECT_LE(writes.count(), 2 * 151 + 20);

    // The first floor, at the bottom of the floors above ground, moves all 149 above it.
    writes.clear();
    floors[149].setAsFloat(QStringLiteral("Height"), 4.0);
    EXPECT_LE(writes.count(), 1 + 2 * 149);
    EXPECT_FALSE(writes.anyRepeated());
    EXPECT_DOUBLE_EQ(floors.first().asFloat(QStringLiteral("BuildingElevation")), 4.0 + 148 * 2.5);
    elevationsAreSums();
}

TEST_P(FloorRulesTest, BatchHeightsSetAWholeBuildingOrTheSelectedFloors)
{
    const TVQRecord building = standardBuilding();
    m_dialogs.onExec([](QDialog &dialog) {
        auto *form = qobject_cast<DLXBatchSetFloorHeightForm *>(&dialog);
        form->heightEdit()->setText(QStringLiteral("2"));
        form->doOk();
        return form->result();
    });
    selectFloorRows({floorWithCode(building, QStringLiteral("L003")),
                     floorWithCode(building, QStringLiteral("L004"))});
    m_module->batchSetFloorHeight();
    EXPECT_EQ(floorsOf(building).mid(0, 5),
              (QStringList{"L005:10", "L004:8", "L003:6", "L002:3", "L001:0"}));
    selectFloorRows({building});
    m_module->batchSetFloorHeight();
    EXPECT_EQ(floorsOf(building), (QStringList{"L005:8", "L004:6", "L003:4", "L002:2", "L001:0",
                                               "B01:-2", "B02:-4", "B00:-6"}));
}

TEST_P(FloorRulesTest, ABuildingWithAModelRefusesEveryFloorChange)
{
    const TVQRecord building = standardBuilding();
    const TVQRecord floor = floorWithCode(building, QStringLiteral("L003"));
    placeModelIn(building);
    const QString before = dumpTables(*m_project, {QStringLiteral("Floor")});
    m_boxes.setAnswer(QMessageBox::Yes);
    m_dialogs.onExec([](QDialog &) {
        ADD_FAILURE() << "no dialog may open";
        return 0;
    });

    selectFloorRows({floor});
    m_module->insertFloorAction()->executeTarget();
    m_module->deleteFloorAction()->executeTarget();
    m_module->autoCreateFloor();
    m_module->batchSetFloorHeight();
    selectFloorRows({building});
    m_module->insertFloorAction()->executeTarget();
    EXPECT_THROW(floor.setAsFloat(QStringLiteral("Height"), 5.0), XKQException);
    // Typed into the grid's Height cell: refused with the same message.
    TVQCustomRowNode *row = m_module->floorSource()->rowNodeOfRecord(floor);
    ASSERT_NE(row, nullptr);
    constexpr int heightColumn = 2;
    EXPECT_FALSE(
        m_module->floorSource()->setEditData(row->parent(), row->index(), heightColumn, 5.0));

    EXPECT_EQ(dumpTables(*m_project, {QStringLiteral("Floor")}), before);
    EXPECT_EQ(
        prompts(),
        (QStringList{"You have already added a model. Cannot insert floor.", "ConfirmDeleteMsg",
                     "You have already added a model. Cannot delete floor.",
                     "You have already added a model. Cannot create floor.",
                     "You have already added a model. Cannot set floor heights.",
                     "You have already added a model. Cannot insert floor.",
                     "You have already added a model. Cannot set floor heights."}));
}

TEST_F(BuildingCodeTest, BuildingCodesFollowTheHighestSingleLetter)
{
    struct Case
    {
        QStringList existing;
        const char *next;
    };
    const Case cases[] = {
        {{}, "A"},
        {{"A", "B"}, "C"},
        {{"B", "A"}, "C"},
        {{"A", "AB", "9", "", "#"}, "B"}, // longer codes and non-letters take no part
        {{"Z"}, "Z1"},
        {{"Z", "Z1"}, "Z2"},
        {{"Z", "Z2"}, "Z1"},
    };
    for (const Case &c : cases) {
        table(QStringLiteral("Building")).clear();
        for (const QString &code : c.existing)
            addBuilding(code, code);
        const TVQRecord added = addBuilding(QString(), QString());
        EXPECT_EQ(nextBuildingCode(*m_project, added), QLatin1String(c.next))
            << c.existing.join(',').toStdString();
    }
}

INSTANTIATE_OVER_LIFECYCLES(FloorRulesTest);
