// Two model files placed into one building: each model file's rows in both trees hold its own
// objects, the panel names the model file's revision in what it sends the view, an export takes
// the checked model file's EDOs only, and a new revision is read again.
#include "BrowserFixture.h"

#include "DLXBrowserBusIds.h"
#include "DLXComponentModel.h"
#include "DLXCustomUIEvent.h"
#include "DLXModelTree.h"
#include "DLXPackageSelection.h"
#include "DLXProject.h"
#include "DLXUIEventDispatcher.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <QCoreApplication>

#include <set>

namespace browsertest {
namespace {

using namespace browserbus;
using Item = DLXTreeItemModel::TreeItem;
using Keys = QHash<quint64, QVector<quint64>>;

// The carwash lies on F1 of the duplex's tower: a wall of the duplex's wall type and a pump of
// its own type.
enum : quint64 { kCarwash = 3, kCarwashRevision = 9002, kNextRevision = 9003, kCarwashWall = 3001,
                 kPump = 3002, kNewWall = 3003 };
enum : int { kPumpType = 402 };

// Builds on the duplex of the base fixture and adds the carwash to the same tower, sharing F1 and
// the wall type with it. The shared floor and type are the point: rows, commands or exports that
// went by floor and type alone would mix the two model files' objects. Commands sent by the tree
// pass through m_dispatcher into m_bus, and the key sets they carry are kept in m_shown.
class SharedBuildingTest : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        BrowserTestProject &p = *m_project;
        p.addModelFile(kCarwash, QStringLiteral("carwash.ikat"), {kTower});
        p.addNamedElementType(kPumpType, kArchitecture, QStringLiteral("Pump"));
        p.addRevision(kCarwash, kCarwashRevision, {kFloor1});
        p.listOnFloor(kFloor1, kWallType); // as its import lists them beside the duplex's
        p.listOnFloor(kFloor1, kPumpType);
        p.addBoxEdo(kCarwashWall, kFloor1, kWallType, QStringLiteral("CW1"));
        p.addBoxEdo(kPump, kFloor1, kPumpType, QStringLiteral("P1"));
        // The tree gets its project after the carwash's records are in place, so its first reading
        // already meets two model files in one building.
        m_tree = std::make_unique<DLXModelTree>(nullptr, &m_dispatcher);
        m_tree->setProject(project());
        for (const int id : {ShowElementTypes, HideFloors, HideElementTypes, ShowElements,
                             HideModelFileFloors})
            m_dispatcher.registerEvent(id, &m_bus);
        m_bus.onCommand = [this](int id, const std::vector<quint64> &params) {
            // The parameter is only a pointer to the sender's hash, so the hash is copied while
            // the command runs. The tests read m_shown later, when the sender's object may be
            // gone.
            if (id == ShowElementTypes)
                m_shown.push_back(*busObject<Keys>(params.at(0)));
            // This command carries its keys in the second parameter, where ShowElementTypes
            // carries them in the first.
            if (id == ShowElements)
                m_shown.push_back(*busObject<Keys>(params.at(1)));
        };
    }
    void TearDown() override
    {
        // The tree works on the fixture's project and on m_dispatcher, so it goes before the base
        // class tears down.
        m_tree.reset();
        BrowserFixture::TearDown();
    }
    DLXContainmentModel &containment() { return *m_tree->containmentModel(); }
    DLXComponentModel &components() { return *m_tree->componentModel(); }
    Item *fileRow(DLXEdoTreeModel &model, quint64 modelFileId)
    {
        // The containment model's level constant serves for both models, as the tests call this
        // with the component tree too.
        return row(model, DLXContainmentModel::ModelFileLevel, modelFileId);
    }
    // The EDOs a package export of the selection takes.
    std::set<quint64> exported(const DLXPackageSelection &selection) const
    {
        std::set<quint64> ids;
        const TVQTable edos = project()->table(QStringLiteral("EDO"));
        for (int i = 0; i < edos.recordCount(); ++i) {
            // Each EDO record is put to the selection on its own, so the result shows its filter
            // without a package being written.
            if (selection.exports(edos.recordAt(i)))
                ids.insert(edos.recordAt(i).asUInt64(QStringLiteral("EDOID")));
        }
        return ids;
    }
    quint64 elementOf(quint64 edoId) const
    {
        // The fixture chooses the element's id when it adds the box, so the test looks it up
        // through the EDO record.
        return project()->table("EDO").locate("EDOID", edoId).asUInt64("ElementID");
    }

    DLXUIEventDispatcher m_dispatcher;
    BusRecorder m_bus;
    std::vector<Keys> m_shown;
    // Declared after the dispatcher it points to, so that it is also destroyed first if TearDown
    // has not reset it.
    std::unique_ptr<DLXModelTree> m_tree;
};

TEST_F(SharedBuildingTest, EachModelFilesRowsHoldItsOwnObjects)
{
    struct Case
    {
        const char *what;
        DLXEdoTreeModel *model;
        quint64 modelFile;
        QStringList rows;
    };
    // The number in brackets is the row's Qt::CheckState, 0 for unchecked. F1 lists the pump type
    // for the whole floor, yet only the carwash's rows show it, and the wall type shows W1 and W2
    // under one model file and CW1 under the other.
    const Case cases[] = {
        {"containment, duplex", &containment(), kDuplex,
         {"Tower [0]", "  F1 [0]", "    Structure [0]", "      Wall [0]", "        W1.1",
          "          Slab.1", "        W2.2", "      Slab [0]", "        Slab.1",
          "    Architecture [0]", "      Door [0]", "        D1.1", "  F2 [0]",
          "    Structure [0]", "      Wall [0]", "        W3.1", "      Slab [0]"}},
        // F2 holds nothing of the carwash.
        {"containment, carwash", &containment(), kCarwash,
         {"Tower [0]", "  F1 [0]", "    Structure [0]", "      Wall [0]", "        CW1.1",
          "    Architecture [0]", "      Pump [0]", "        P1.1", "  F2 [0]"}},
        {"component, duplex", &components(), kDuplex,
         {"Structure [0]", "  Wall [0]", "    W1 [0]", "      W1.1", "        Wall.1",
          "    W2 [0]", "      W2.1", "    W3 [0]", "      W3.1", "Architecture [0]",
          "  Door [0]", "    D1 [0]", "      D1.1"}},
        {"component, carwash", &components(), kCarwash,
         {"Structure [0]", "  Wall [0]", "    CW1 [0]", "      CW1.1", "Architecture [0]",
          "  Pump [0]", "    P1 [0]", "      P1.1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Item *file = fileRow(*c.model, c.modelFile);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(dump(*c.model, file), c.rows);
    }
}

TEST_F(SharedBuildingTest, ThePanelNamesTheModelFileOfTheRowsItSends)
{
    // Containment rows go with their model file's revision.
    Item *carwash = fileRow(containment(), kCarwash);
    carwash->setCheckState(Qt::Checked);
    ASSERT_EQ(m_bus.commands.size(), 1u);
    EXPECT_EQ(m_bus.commands[0].params.at(1), quint64(kCarwashRevision));
    // F2 goes along with an empty type list: the tower brings both its floors, but the carwash has
    // EDOs on F1 only.
    EXPECT_EQ(m_shown.at(0), (Keys{{kFloor1, {kWallType, kPumpType}}, {kFloor2, {}}}));
    m_bus.commands.clear();
    // Two steps down the tree, from type to floor, give one command each: hiding the pump type
    // first, then the floor that still had its walls shown.
    containment().findItem(kPumpType, carwash)->setCheckState(Qt::Unchecked);
    containment().findItem(kFloor1, carwash)->setCheckState(Qt::Unchecked);
    ASSERT_EQ(m_bus.ids(), (std::vector<int>{HideElementTypes, HideFloors}));
    for (const BusRecorder::Command &command : m_bus.commands)
        EXPECT_EQ(command.params.at(1), quint64(kCarwashRevision));

    // Component rows show the model file's own elements and take its floors from it alone.
    m_bus.commands.clear();
    m_shown.clear();
    Item *componentRow = fileRow(components(), kCarwash);
    componentRow->setCheckState(Qt::Checked);
    ASSERT_EQ(m_shown.size(), 1u);
    // The component tree keys its elements by the model file, here 3, and not by the revision 9002
    // that the containment commands name.
    EXPECT_EQ(m_shown[0], (Keys{{kCarwash, {elementOf(kCarwashWall), elementOf(kPump)}}}));
    componentRow->setCheckState(Qt::Unchecked);
    ASSERT_EQ(m_bus.ids().back(), HideModelFileFloors);
    EXPECT_EQ(m_bus.commands.back().params.at(1), quint64(kCarwash));
}

TEST_F(SharedBuildingTest, AnExportTakesTheCheckedModelFilesOwnEdos)
{
    fileRow(containment(), kCarwash)->setCheckState(Qt::Checked);
    EXPECT_EQ(exported(containmentPackageSelection(containment())),
              (std::set<quint64>{kCarwashWall, kPump}));
    fileRow(containment(), kCarwash)->setCheckState(Qt::Unchecked);
    // The duplex is checked on the same floor and wall type that the carwash has just left. Its
    // set takes in the child EDO, and neither CW1 nor P1 slips in.
    fileRow(containment(), kDuplex)->setCheckState(Qt::Checked);
    EXPECT_EQ(exported(containmentPackageSelection(containment())),
              (std::set<quint64>{kWall1, kWall2, kSlab, kDoor, kChild, kUpperWall}));

    // The two trees keep their own check states: the duplex is still checked in the containment
    // tree, and the component selection takes the carwash alone.
    fileRow(components(), kCarwash)->setCheckState(Qt::Checked);
    EXPECT_EQ(exported(componentPackageSelection(components(), project()->table("Floor"))),
              (std::set<quint64>{kCarwashWall, kPump}));
}

// The revision switch takes the old revision's records and announces it (294): the rows below
// the model file are read for the new revision, and the row, checked before, is shown again.
TEST_F(SharedBuildingTest, ANewRevisionIsReadAgain)
{
    Item *carwash = fileRow(containment(), kCarwash);
    carwash->setCheckState(Qt::Checked);
    fileRow(containment(), kDuplex)->setCheckState(Qt::Unchecked);
    m_project->addRevision(kCarwash, kNextRevision, {kFloor1});
    m_project->addBoxEdo(kNewWall, kFloor1, kWallType, QStringLiteral("CW2"));
    const TVQTable edos = project()->table(QStringLiteral("EDO"));
    // The new EDO is added and the old ones are deleted before the event is sent, because the
    // event only announces the change. Rows read afterwards find CW2 in the table and no longer
    // CW1 or P1.
    for (const quint64 old : {kCarwashWall, kPump})
        edos.deleteRecord(edos.locate(QStringLiteral("EDOID"), old));
    m_bus.commands.clear();
    m_shown.clear();

    // These vectors live on the stack and travel as pointers. That works because sendEvent returns
    // only after the event is handled; a posted event would find them gone.
    std::vector<quint64> removedEdos{kCarwashWall, kPump}, removedAxes;
    DLXCustomUIEvent event;
    event.setCommandId(RevisionsChanged);
    event.params() = {busPointer(&removedEdos), busPointer(&removedAxes)};
    QCoreApplication::sendEvent(&m_dispatcher, &event);

    // The same item pointer is used as before the event, so the model file's row has to survive
    // and only what lies below it is replaced. The architecture branch disappears with the pump,
    // and the state 2, Qt::Checked, reaches the new rows.
    EXPECT_EQ(dump(containment(), carwash),
              (QStringList{"Tower [2]", "  F1 [2]", "    Structure [2]", "      Wall [2]",
                           "        CW2.1", "  F2 [2]"}));
    // One command is expected, naming revision 9003. The duplex was unchecked before and must not
    // be shown along with the carwash.
    ASSERT_EQ(m_bus.ids(), std::vector<int>{ShowElementTypes});
    EXPECT_EQ(m_bus.commands[0].params.at(1), quint64(kNextRevision));
    EXPECT_EQ(fileRow(containment(), kDuplex)->checkState(), Qt::Unchecked);
    // The component tree reads the new revision as well, but its rows stay at 0, since the carwash
    // was checked in the containment tree only.
    EXPECT_EQ(dump(components(), fileRow(components(), kCarwash)),
              (QStringList{"Structure [0]", "  Wall [0]", "    CW2 [0]", "      CW2.1"}));
}

} // namespace
} // namespace browsertest
