// The model tree panel on a recording dispatcher: what its checks, double clicks and the
// commands it hears send to the 3D view, deletion of a model file, and the records it follows.
#include "BrowserFixture.h"

#include "DLXBrowserBusIds.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXColorMenu.h"
#include "DLXComponentModel.h"
#include "DLXCustomUIEvent.h"
#include "DLXEdoAppearanceAssignment.h"
#include "DLXModelTree.h"
#include "DLXModelViewMenu.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DLXTextureMenu.h"
#include "DLXTreeItemRowGeometry.h"
#include "DLXTreeView.h"
#include "DLXUIEventDispatcher.h"
#include "OverLifecycles.h"
#include "TVQEventList.h"
#include "TVQEventSinks.h"
#include "TVQField.h"
#include "TVQFieldSchema.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "XKQException.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>

#include <string>

namespace browsertest {
namespace {

using namespace browserbus;
using Item = DLXTreeItemModel::TreeItem;
using CommandIds = std::vector<int>;
using Keys = QHash<quint64, QVector<quint64>>;

// Puts the panel between a real dispatcher and a recorder, so a test can compare the order and
// parameters of the commands that come out. Message boxes are answered by the fixture, so no test
// waits for a user.
class ModelTreeTest : public businesstest::OverLifecycles<BrowserFixture>
{
protected:
    void SetUp() override
    {
        // The base goes first because project(), used at the end of this method, comes from it.
        BrowserFixture::SetUp();
        // Only the ids listed here reach the recorder. Commands the tests send to the panel, such
        // as ModelFileImported or ApplyCheckedFloors, are left out, so they do not appear in
        // m_bus.ids().
        for (const int id :
             {ZoomAll, Refresh, ContainmentScope, ShowElementTypes, HideFloors, HideElementTypes,
              SelectEdos, ClearSelection, ZoomToEdo, ModelTreeState, ComponentScope, ShowElements,
              HideModelFileFloors, HideElements, RefreshAppearance})
            m_dispatcher.registerEvent(id, &m_bus);
        // The blocks behind the addresses are read during the send, as the viewer does.
        m_bus.onCommand = [this](int id, const std::vector<quint64> &params) {
            // The first parameter is the address of a map from floor to element types. The map is
            // copied, so a test can compare its contents after the send has returned.
            if ((id == ShowElementTypes || id == HideElementTypes) && !params.empty())
                m_maps.push_back(*busObject<Keys>(params[0]));
            // Both commands that hide whole floors carry the address of a plain list of floor ids.
            if ((id == HideFloors || id == HideModelFileFloors) && !params.empty())
                m_floors.push_back(*busObject<QVector<quint64>>(params[0]));
            // Element maps are keyed by model file, not by floor, yet go into the same m_maps.
            // Entries there stand in the order of arrival, whichever command brought them.
            if (id == HideElements && !params.empty())
                m_maps.push_back(*busObject<Keys>(params[0]));
            // This command carries two addresses: floor to model file first, then model file to
            // elements. With another parameter count nothing is copied, and the tests reading
            // back() would see older entries or none.
            if (id == ShowElements && params.size() == 2) {
                m_floorMaps.push_back(*busObject<QHash<quint64, quint64>>(params[0]));
                m_maps.push_back(*busObject<Keys>(params[1]));
            }
        };
        // The handler that was installed before is kept for TearDown. The new one notes the text
        // and returns whatever m_answer holds at that moment, so a test can change its answer
        // between two questions.
        m_boxes = setMessageBoxHandler([this](const XKQMessageBoxRequest &request) {
            m_asked.push_back(request.text);
            return m_answer;
        });
        // Created after the recorder is registered, so the commands sent while the panel starts up
        // are recorded too. Tests that only care about later commands clear m_bus.commands first.
        m_tree = std::make_unique<DLXModelTree>(nullptr, &m_dispatcher);
        m_tree->setProject(project());
    }
    void TearDown() override
    {
        // The panel was given the project and the dispatcher, so it goes before the base takes the
        // project down. The message box handler captures this fixture and is replaced before the
        // fixture ends.
        m_tree.reset();
        setMessageBoxHandler(m_boxes);
        BrowserFixture::TearDown();
    }
    // Plays the sender of a bus command. sendEvent delivers synchronously, so a block whose
    // address is passed in params only has to live until this call returns; callers pass the
    // addresses of locals.
    void send(int id, std::vector<quint64> params)
    {
        DLXCustomUIEvent event;
        event.setCommandId(id);
        event.params() = std::move(params);
        QCoreApplication::sendEvent(&m_dispatcher, &event);
    }
    DLXContainmentModel &model() { return *m_tree->containmentModel(); }
    DLXComponentModel &components() { return *m_tree->componentModel(); }
    // The component view keys its element rows by element id while the tests name EDOs, so the id
    // is read from the EDO's record.
    quint64 elementOf(quint64 edoId) const
    {
        return project()->table("EDO").locate("EDOID", edoId).asUInt64("ElementID");
    }
    // Makes the row current and the only selected one, as a plain click would. The selection
    // change is what makes the panel send its state again.
    void selectRow(Item *item)
    {
        const QModelIndex index = model().indexFromItem(item);
        m_tree->containmentView()->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect);
    }

    // Declared before m_tree, so it outlives the panel even when members are destroyed without a
    // TearDown.
    DLXUIEventDispatcher m_dispatcher;
    BusRecorder m_bus;
    // Copies of the maps sent with show and hide commands. Tests clear them, or read only the last
    // one, to keep earlier checks out of a comparison.
    std::vector<Keys> m_maps;
    std::vector<QVector<quint64>> m_floors;
    std::vector<QHash<quint64, quint64>> m_floorMaps;
    // The handler in force before SetUp, put back by TearDown.
    XKQMessageBoxHandler m_boxes;
    std::vector<QString> m_asked;
    // Yes by default, so a deletion goes ahead unless a test says otherwise.
    int m_answer = QMessageBox::Yes;
    std::unique_ptr<DLXModelTree> m_tree;
};

// The first state parameter is 0 here and becomes 1 once a model file row is selected, as the
// deletion test below shows.
TEST_P(ModelTreeTest, StartsInTheContainmentViewWithNothingSelected)
{
    ASSERT_EQ(m_bus.ids(), (CommandIds{ContainmentScope, Refresh, ModelTreeState}));
    EXPECT_EQ(m_bus.commands.back().params, (std::vector<quint64>{0, 0}));
}

// The panel's slots, which record handlers, delegates and views are connected to, in order.
TEST(ModelTreeSlots, AreOfferedInOrder)
{
    const QMetaObject &meta = DLXModelTree::staticMetaObject;
    QStringList names;
    // Starting at methodOffset() skips the methods inherited from the Qt base classes, and the
    // type check leaves out signals such as sigRevisionsRequested. The remaining order is that of
    // the class declaration, and signatures come in Qt's normalized form, without const
    // references.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            names << QString::fromLatin1(meta.method(i).methodSignature());
    }
    EXPECT_EQ(names, (QStringList{"slotSwitchToContainmentView()", "slotSwitchToComponentView()",
                                  "slotContainmentCheckedChanged(DLXTreeItemModel::TreeItem*,int)",
                                  "slotComponentCheckedChanged(DLXTreeItemModel::TreeItem*,int)",
                                  "slotZoomToEDO(QModelIndex)", "slotSearchEDO()",
                                  "slotContainmentColorButtonClicked(DLXTreeItem*)",
                                  "slotContainmentTextureButtonClicked(DLXTreeItem*)",
                                  "slotComponentColorButtonClicked(DLXTreeItem*)",
                                  "slotComponentTextureButtonClicked(DLXTreeItem*)",
                                  "slotAfterInsertModelFileRecord(TVQRecord&)",
                                  "slotAfterDeleteModelFileRecord(TVQRecord&)",
                                  "slotAfterUpdateMaterialField(TVQField&,bool)",
                                  "slotItemChecked(QItemSelection,QItemSelection)",
                                  "slotKeyDeletePressed(QModelIndex,DLXTreeView*)"}));
}

// An import ends with ZoomAll where an ordinary check ends with Refresh.
TEST_P(ModelTreeTest, AnImportedModelFileIsShownCheckedAndZoomedTo)
{
    m_bus.commands.clear();
    send(ModelFileImported, {kDuplex});
    ASSERT_EQ(m_bus.ids(), (CommandIds{ShowElementTypes, ZoomAll}));
    // One map covers the whole file, with an entry for each floor. The door type is listed under
    // floor 1 only, because floor 2 has no doors.
    EXPECT_EQ(m_maps.front(), (Keys{{kFloor1, {kWallType, kSlabType, kDoorType}},
                                    {kFloor2, {kWallType, kSlabType}}}));
    // Later checks keep the camera.
    m_bus.commands.clear();
    model().findItem(kFloor2, model().rootItem())->setCheckState(Qt::Unchecked);
    EXPECT_EQ(m_bus.ids(), (CommandIds{HideFloors, Refresh}));
}

// A floor or building switched off goes out as a list of floors, while an element type goes out as
// a map. Switching a floor on needs the map, which names the types to load.
TEST_P(ModelTreeTest, ChecksSendWhatTheViewLoadsShowsAndHides)
{
    send(ModelFileImported, {kDuplex});
    Item *root = model().rootItem();
    struct Case
    {
        const char *what;
        quint64 key;
        int state;
        CommandIds ids;
    };
    // The cases share one tree and build on each other: the second checks the floor that the first
    // unchecked, and the building comes last because it switches off everything below it.
    // Reordering them changes the starting state of each.
    const Case cases[] = {
        {"a floor unchecked", kFloor1, Qt::Unchecked, {HideFloors, Refresh}},
        {"the floor checked again", kFloor1, Qt::Checked, {ShowElementTypes, Refresh}},
        {"an element type unchecked", kDoorType, Qt::Unchecked, {HideElementTypes, Refresh}},
        {"the building unchecked", kTower, Qt::Unchecked, {HideFloors, Refresh}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_bus.commands.clear();
        m_maps.clear();
        m_floors.clear();
        // Setting the state on the item takes the same path as a click on the check box: the model
        // reports the change and the panel sends the commands.
        model().findItem(c.key, root)->setCheckState(c.state);
        EXPECT_EQ(m_bus.ids(), c.ids);
    }
    // What the blocks held while sent, case by case.
    m_maps.clear();
    // Three checks follow. The first adds a floor list; the second and third each add a map, so
    // one list and two maps are expected.
    m_floors.clear();
    model().findItem(kFloor1, root)->setCheckState(Qt::Unchecked);
    model().findItem(kFloor1, root)->setCheckState(Qt::Checked);
    // Searched below floor 1 and not from the root, because the slab type has a row under both
    // floors with the same key. The map sent must then name floor 1 with the slab type alone.
    model().findItem(kSlabType, model().findItem(kFloor1, root))->setCheckState(Qt::Unchecked);
    ASSERT_EQ(m_floors.size(), 1u);
    EXPECT_EQ(m_floors[0], QVector<quint64>{kFloor1});
    ASSERT_EQ(m_maps.size(), 2u);
    EXPECT_EQ(m_maps[0], (Keys{{kFloor1, {kWallType, kSlabType, kDoorType}}}));
    EXPECT_EQ(m_maps[1], (Keys{{kFloor1, {kSlabType}}}));
}

// Parameters are addresses, so an empty list and a 0 must both be turned away before anything is
// read through them.
TEST_P(ModelTreeTest, ShortOrNullParametersAreIgnored)
{
    m_bus.commands.clear();
    send(ModelFileImported, {});
    send(ApplyCheckedFloors, {});
    send(ApplyCheckedFloors, {0});
    send(ApplyCheckedElements, {});
    send(ApplyCheckedElements, {0});
    EXPECT_TRUE(m_bus.commands.empty());
    // The root stays without rows although the project holds model files: rows are loaded on
    // demand, and an import without an id loads none.
    EXPECT_EQ(model().rootItem()->childCount(), 0);
}

// Restoring a saved state changes many check boxes at once. The panel must send only the commands
// of a view switch, not a show or hide for each row.
TEST_P(ModelTreeTest, AppliedFloorsSendNoCheckCommands)
{
    send(ModelFileImported, {kDuplex});
    m_bus.commands.clear();
    // The block is a local, which is enough because send() returns only after the panel has read
    // it.
    Keys keys{{kFloor2, {kWallType}}};
    send(ApplyCheckedFloors, {busPointer(&keys)});
    EXPECT_EQ(m_bus.ids(), (CommandIds{ContainmentScope, Refresh, ModelTreeState}));
    // The import had checked every type of the file, so a single remaining key shows that the
    // applied floors replace the earlier checks and are not added to them.
    EXPECT_EQ(model().keysAtLevelWithCheckState(DLXContainmentModel::ElementTypeLevel, Qt::Checked,
                                                model().rootItem()),
              QVector<quint64>{kWallType});
}

// A double click clears the selection, zooms to and selects the row's EDO; a row that is not an
// EDO sends id 0, which names no object.
TEST_P(ModelTreeTest, DoubleClickZoomsToTheRowsEdo)
{
    // Rows are loaded through the model directly, without an import command.
    model().addModelFile(kDuplex);
    const struct
    {
        const char *row;
        Item *item;
        quint64 edo;
    } cases[] = {{"floor", model().findItem(kFloor1, model().rootItem()), 0},
                 {"EDO", row(model(), DLXContainmentModel::EdoLevel, kDoor), kDoor}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        m_bus.commands.clear();
        m_tree->slotZoomToEDO(model().indexFromItem(c.item));
        // The order matters: clearing after the selection would leave nothing selected in the 3D
        // view.
        ASSERT_EQ(m_bus.ids(), (CommandIds{ClearSelection, ZoomToEdo, SelectEdos}));
        EXPECT_TRUE(m_bus.commands[0].params.empty());
        EXPECT_EQ(m_bus.commands[1].params, std::vector<quint64>{c.edo});
        EXPECT_EQ(m_bus.commands[2].params, std::vector<quint64>{c.edo});
    }
}

// The first state parameter tells whether a model file row is current. It goes from 1 to 0 when
// the building below is selected, while the second stays at 2.
TEST_P(ModelTreeTest, SelectingAModelFileEnablesDeletion)
{
    model().addModelFile(kDuplex);
    m_bus.commands.clear();
    selectRow(model().rootItem()->child(0));
    ASSERT_FALSE(m_bus.commands.empty());
    EXPECT_EQ(m_bus.commands.back().params, (std::vector<quint64>{1, 2}));
    selectRow(model().findItem(kTower, model().rootItem()));
    EXPECT_EQ(m_bus.commands.back().params, (std::vector<quint64>{0, 2}));
}

// A right click on a model file row, in either view, offers its update and its revisions; other
// rows offer nothing.
TEST_P(ModelTreeTest, AModelFileRowsContextMenuAsksForItsUpdateAndRevisions)
{
    // The panel is sized and shown so that its rows have a place on screen for the right clicks to
    // hit.
    m_tree->resize(300, 400);
    m_tree->show();
    model().fetchMore(model().rootItem());
    QStringList offered;
    QString choice;
    // Stands in for the menu's own blocking loop. It notes each offered text and triggers only the
    // action whose text equals choice, so one runner serves both menus.
    m_tree->setMenuRunner([&](QMenu *menu, const QPoint &) {
        for (QAction *action : menu->actions()) {
            offered << action->text();
            if (action->text() == choice)
                action->trigger();
        }
    });
    std::vector<std::pair<std::string, quint64>> asked;
    QObject::connect(m_tree.get(), &DLXModelTree::sigUpdateModelRequested, m_tree.get(),
                     [&](quint64 id) { asked.emplace_back("update", id); });
    QObject::connect(m_tree.get(), &DLXModelTree::sigRevisionsRequested, m_tree.get(),
                     [&](quint64 id) { asked.emplace_back("revisions", id); });

    choice = QStringLiteral("Update Model...");
    // The second row is the annex and the first the duplex, which is how the ids in the expected
    // list tell the two clicks apart.
    rightClick(m_tree->containmentView(), model().indexFromItem(model().rootItem()->child(1)));
    EXPECT_EQ(offered, (QStringList{"Update Model...", "Revisions..."}));
    choice = QStringLiteral("Revisions...");
    m_tree->componentViewAction()->trigger();
    // Each view has a model of its own, so the rows loaded for the containment view do not help
    // here.
    components().fetchMore(components().rootItem());
    rightClick(m_tree->componentView(),
               components().indexFromItem(components().rootItem()->child(0)));
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, quint64>>{{"update", kAnnex},
                                                                   {"revisions", kDuplex}}));
    // The right click also moves the current row; without that, row() of an invalid index would be
    // -1.
    EXPECT_EQ(m_tree->componentView()->currentIndex().row(), 0);

    offered.clear();
    m_tree->containmentViewAction()->trigger();
    Item *building = row(model(), DLXContainmentModel::BuildingLevel, kTower);
    // A row under a collapsed parent has no rectangle to click on, so the model file above the
    // building is opened first.
    m_tree->containmentView()->expand(model().indexFromItem(building->parent()));
    rightClick(m_tree->containmentView(), model().indexFromItem(building));
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(asked.size(), 2u);
}

// The handler takes the place of the central unit's operation and deletes just the record. The row
// is expected to go because the record went, not because the panel removes it by itself.
TEST_P(ModelTreeTest, DeletingAModelFileRunsTheRemovalAndTheRowFollowsTheRecord)
{
    std::vector<int> ran;
    std::vector<int> stepsAfterRemoval;
    DLXCentralProcessingUnit::setOperationHandler(
        261, [&](DLXCentralProcessingUnit &, DLXProject &open, std::vector<quint64> &args) {
            ran.push_back(int(args.at(0)));
            // The panel's own bar counts three steps (the unit's counts thirty).
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                // The connection is made while the removal runs, so it sees only the values set
                // from then on: 1, then 2.
                auto *bar = qobject_cast<DLXProgressBar *>(widget);
                if (bar && bar->maximum() == 3)
                    QObject::connect(bar, &QProgressBar::valueChanged,
                                     [&](int value) { stepsAfterRemoval.push_back(value); });
            }
            // The removal's last step: the model file's own record.
            const TVQTable files = open.table("ModelFile");
            // Looked up by the id the panel passed, so a wrong argument would leave the annex
            // record in place and the later checks would fail.
            files.deleteRecord(files.locate("ModelFileID", args.at(0)));
        });
    model().fetchMore(model().rootItem());
    const TVQTable files = project()->table("ModelFile");
    // The delete key needs a model-file row.
    selectRow(model().findItem(kAnnexBuilding, model().rootItem()));
    m_tree->slotKeyDeletePressed(QModelIndex(), m_tree->containmentView());
    ASSERT_EQ(m_asked.size(), 1u);
    // Compared in full, including the space at the end.
    EXPECT_EQ(m_asked[0], QStringLiteral("Please select a ModelFileItem "));

    // Rows are keyed by model file id, which the removal gets; the record is looked up by it.
    Item *annex = model().rootItem()->child(1);
    selectRow(annex);
    // With No as the answer, neither the operation nor any record may be touched.
    m_answer = QMessageBox::No;
    m_tree->deleteSelectedModelFile();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(files.recordCount(), 2);

    m_answer = QMessageBox::Yes;
    selectRow(model().rootItem()->child(1));
    m_tree->deleteSelectedModelFile();
    EXPECT_EQ(m_asked.back(), QStringLiteral("Are you sure to delete this file?"));
    EXPECT_EQ(ran, std::vector<int>{int(kAnnex)});
    // The panel's bar must still advance after the operation is entered.
    EXPECT_EQ(stepsAfterRemoval, (std::vector<int>{1, 2}));
    EXPECT_TRUE(files.locate("ModelFileID", kAnnex).isEmpty());
    // The remaining row is the duplex, so the right row was taken out and not just one of two.
    ASSERT_EQ(model().rootItem()->childCount(), 1);
    EXPECT_EQ(model().rootItem()->child(0)->key(), quint64(kDuplex));
    // The handler is set through a static function and captures locals of this test by reference,
    // so it must be gone before they are.
    DLXCentralProcessingUnit::setOperationHandler(261, nullptr);
}

// An exception from the operation ends in a message box with its text. It must not leave the
// panel, and neither record nor row may change.
TEST_P(ModelTreeTest, AFailedRemovalKeepsTheRecordAndTheRow)
{
    DLXCentralProcessingUnit::setOperationHandler(
        261, [](DLXCentralProcessingUnit &, DLXProject &, std::vector<quint64> &) {
            throw XKQException(QStringLiteral("geometry in use"));
        });
    model().fetchMore(model().rootItem());
    selectRow(model().rootItem()->child(0));
    m_tree->deleteSelectedModelFile();
    DLXCentralProcessingUnit::setOperationHandler(261, nullptr);
    // The last text is the exception's own; the question before it was answered with the default
    // Yes.
    EXPECT_EQ(m_asked.back(), QStringLiteral("geometry in use"));
    EXPECT_EQ(project()->table("ModelFile").recordCount(), 2);
    EXPECT_EQ(model().rootItem()->childCount(), 2);
}

TEST_P(ModelTreeTest, RowsFollowModelFileRecordsAndEdoColours)
{
    model().fetchMore(model().rootItem());
    const TVQTable files = project()->table("ModelFile");
    // Appends straight to the table, without telling the panel, so a new row can only come from
    // the record event.
    const auto append = [&files](quint64 id, const char *fileName) {
        TVQRecord added = files.newRecord();
        added.setAsUInt64("ModelFileID", id);
        added.setAsString("FileName", fileName);
        files.appendRecord(added);
    };
    append(7, "late.ikat");
    // A record that its edit rolls back, as a refused import's, leaves no row once it is over.
    project()->beginEdit();
    append(8, "refused.ikat");
    project()->rollbackEdit();
    // Queued work of the panel is run before counting. Two files plus the late one make three
    // rows; a fourth would be the refused record.
    QCoreApplication::processEvents();
    ASSERT_EQ(model().rootItem()->childCount(), 3);
    EXPECT_EQ(model().rootItem()->child(2)->data(Qt::DisplayRole).toString(),
              QStringLiteral("late.ikat"));
    // Here the row goes at once, without a pass through the event loop.
    files.deleteRecord(files.locate("ModelFileID", kDuplex));
    ASSERT_EQ(model().rootItem()->childCount(), 2);
    EXPECT_EQ(model().rootItem()->child(0)->key(), quint64(kAnnex));

    // The settings dialog writes SolidColor on EDO records: the row follows.
    m_project->addModelFile(kDuplex, QStringLiteral("duplex.ikat"), {kTower});
    QCoreApplication::processEvents();
    Item *wall = row(model(), DLXContainmentModel::EdoLevel, kWall2);
    ASSERT_NE(wall, nullptr);
    // The colour is stored as a signed integer holding alpha, red, green and blue. An opaque
    // colour such as 0xff112233 is therefore negative in the table and is compared as unsigned.
    project()->table("EDO").locate("EDOID", kWall2).setAsInteger("SolidColor", int(0xff112233u));
    EXPECT_EQ(wall->data(DLXContainmentModel::ColorRole).value<QColor>().rgba(), 0xff112233u);
}

// Vetoes a new "SolidColor" of one EDO, as a record rule of the engine would.
class RefusedColour : public TVQBeforeUpdateFieldImpl
{
public:
    // Setting canChange to false refuses the write. For other EDOs it is left as it came in, so
    // this rule does not overrule another one.
    void beforeUpdateField(TVQField &field, const QVariant &, bool, bool &canChange) override
    {
        if (field.record().asUInt64("EDOID") == refusedEdo)
            canChange = false;
    }
    quint64 refusedEdo = 0;
};

// Colouring a row writes one record per EDO below it, and these writes must all hold or all be
// undone.
TEST_P(ModelTreeTest, ColouringARowIsOneOperationUndoneWhenAWriteIsRefused)
{
    model().addModelFile(kDuplex);
    Item *floor1 = model().findItem(kFloor1, model().rootItem());
    Item *wall = model().findItem(kWallType, floor1);
    Item *wall1 = row(model(), DLXContainmentModel::EdoLevel, kWall1);
    const TVQTable edos = project()->table("EDO");
    // Reads the table and not the row, so the tests can tell stored colours from shown ones. The
    // cast turns the signed field back into the usual form.
    auto colourOf = [&edos](quint64 id) {
        return quint32(edos.locate("EDOID", id).asInteger("SolidColor"));
    };

    m_bus.commands.clear();
    m_tree->assignColor(&model(), wall, QColor(200, 0, 0));
    // One command carries both walls, not one command for each.
    ASSERT_EQ(m_bus.ids(), std::vector<int>{272});
    EXPECT_EQ(m_bus.commands[0].params, (std::vector<quint64>{kWall1, kWall2}));
    // Red 200 is 0xc8 and the alpha is full, which gives 0xffc80000.
    EXPECT_EQ(colourOf(kWall2), 0xffc80000u);
    EXPECT_EQ(wall1->data(DLXContainmentModel::ColorRole).value<QColor>(), QColor(200, 0, 0));

    // The whole floor in blue, but the door refuses: nothing of the floor changes.
    RefusedColour lock;
    lock.refusedEdo = kDoor;
    // The rule hangs on the single field, so writes to other EDO fields do not pass through it.
    const TVQBeforeUpdateFieldEvents events =
        edos.tableSchema().fieldSchemaByName("SolidColor").fieldEvents().beforeUpdateField();
    events.add(lock.sink(), QString(), true);
    // The slab has not been coloured by this test, so its present value is noted for the
    // comparison.
    const quint32 slab = colourOf(kSlab);
    m_bus.commands.clear();
    m_tree->assignColor(&model(), floor1, QColor(0, 0, 200));
    // Taken off before the checks, because the sink belongs to the local lock and because the
    // texture written later should meet no rule.
    events.remove(lock.sink());
    EXPECT_TRUE(m_bus.commands.empty());
    ASSERT_FALSE(m_asked.empty());
    EXPECT_TRUE(m_asked.back().startsWith("The appearance was not changed"))
        << qPrintable(m_asked.back());
    // Wall 1 must still be red. Had the writes made before the refusal stayed, it would read
    // 0xff0000c8.
    EXPECT_EQ(colourOf(kWall1), 0xffc80000u);
    EXPECT_EQ(colourOf(kSlab), slab);
    EXPECT_EQ(wall1->data(DLXContainmentModel::ColorRole).value<QColor>(), QColor(200, 0, 0));

    // A texture id goes to the EDO records of a row the same way.
    m_tree->assignTexture(&model(), wall1, 77);
    EXPECT_EQ(edos.locate("EDOID", kWall1).asUInt64("TextureID"), 77u);
}

// Like the containment checks, but the blocks name elements by model file, and a floor map tells
// which file each floor belongs to.
TEST_P(ModelTreeTest, TheComponentViewSendsWhatTheViewLoadsShowsAndHides)
{
    m_bus.commands.clear();
    m_tree->componentViewAction()->trigger();
    ASSERT_EQ(m_bus.ids(), (CommandIds{ComponentScope, Refresh, ModelTreeState}));
    EXPECT_EQ(m_bus.commands.back().params, (std::vector<quint64>{0, 1}));
    EXPECT_FALSE(m_tree->containmentViewAction()->isChecked());

    components().fetchMore(components().rootItem());
    Item *duplex = components().findItem(kDuplex, components().rootItem());
    m_tree->componentView()->selectionModel()->setCurrentIndex(components().indexFromItem(duplex),
                                                               QItemSelectionModel::ClearAndSelect);
    m_bus.commands.clear();
    // Switching to the view already shown sends its state again, which now has 1 as its first
    // value because a model file row is current.
    m_tree->slotSwitchToComponentView();
    EXPECT_EQ(m_bus.commands.back().params, (std::vector<quint64>{1, 1}));

    const quint64 w1 = elementOf(kWall1), w2 = elementOf(kWall2), w3 = elementOf(kUpperWall),
                  d1 = elementOf(kDoor);
    m_bus.commands.clear();
    duplex->setCheckState(Qt::Checked);
    ASSERT_EQ(m_bus.ids(), (CommandIds{ShowElements, Refresh}));
    // Both floors point to their file, so the viewer gets the floors even though the element map
    // below does not mention them.
    EXPECT_EQ(m_floorMaps.back(),
              (QHash<quint64, quint64>{{kFloor1, kDuplex}, {kFloor2, kDuplex}}));
    EXPECT_EQ(m_maps.back(), (Keys{{kDuplex, {w1, w2, w3, d1}}}));

    m_bus.commands.clear();
    // A single element goes out as a map with just that element; the file's other elements are not
    // repeated.
    components().findItem(w2, duplex)->setCheckState(Qt::Unchecked);
    ASSERT_EQ(m_bus.ids(), (CommandIds{HideElements, Refresh}));
    EXPECT_EQ(m_maps.back(), (Keys{{kDuplex, {w2}}}));

    m_bus.commands.clear();
    duplex->setCheckState(Qt::Unchecked);
    ASSERT_EQ(m_bus.ids(), (CommandIds{HideModelFileFloors, Refresh}));
    // Unchecking the whole file names its floors and no elements, although one wall had been
    // switched off before.
    EXPECT_EQ(m_floors.back(), (QVector<quint64>{kFloor1, kFloor2}));

    // Saved checks come back without check commands of their own.
    const Keys saved{{kDuplex, {d1}}};
    m_bus.commands.clear();
    send(ApplyCheckedElements, {busPointer(&saved)});
    EXPECT_EQ(m_bus.ids(), (CommandIds{ComponentScope, Refresh, ModelTreeState}));
    // Only the door is checked afterwards, the same map that was sent in.
    EXPECT_EQ(components().elementKeysByModelFile(Qt::Checked, duplex), saved);
}

TEST_P(ModelTreeTest, MenusOfferTheElementTypeAppearanceAsTheDefault)
{
    TVQRecord wallType = project()->table("ElementType").locate("ElementTypeID", int(kWallType));
    // The stored colour has an alpha of 0. The offered one does not take it over but gets its
    // alpha from the Transparency field.
    wallType.setAsInteger("SolidColor", int(0x00ff0000));
    wallType.setAsInteger("TextureID", 55);
    struct Case
    {
        int transparency;
        QColor offered;
    };
    // The alpha rises with the field: 50 gives 127 and 100 gives 254, which is 2.54 for each step.
    for (const Case &c : {Case{50, QColor(255, 0, 0, 127)}, Case{100, QColor(255, 0, 0, 254)}}) {
        wallType.setAsInteger("Transparency", c.transparency);
        const DLXAppearanceOffer offer =
            DLXEdoAppearanceAssignment(project(), &model())
                .offerFor(row(model(), DLXContainmentModel::ElementTypeLevel, kWallType));
        EXPECT_EQ(offer.defaultColor, c.offered);
        EXPECT_EQ(offer.defaultTexture, 55u);
        EXPECT_TRUE(offer.showDefault);
    }
    DLXEdoAppearanceAssignment containment(project(), &model());
    // A floor holds many element types, so there is no single default to offer.
    EXPECT_FALSE(
        containment.offerFor(row(model(), DLXContainmentModel::FloorLevel, kFloor1)).showDefault);
    const DLXAppearanceOffer edo =
        containment.offerFor(row(model(), DLXContainmentModel::EdoLevel, kWall1));
    // The loop left Transparency at 100, hence the alpha of 254. The current colour, by contrast,
    // is the one the row itself shows.
    EXPECT_EQ(edo.defaultColor, QColor(255, 0, 0, 254)) << "the EDO's element type";
    EXPECT_EQ(edo.currentColor, row(model(), DLXContainmentModel::EdoLevel, kWall1)
                                    ->data(DLXContainmentModel::ColorRole)
                                    .value<QColor>());
    EXPECT_FALSE(DLXEdoAppearanceAssignment(project(), &components())
                     .offerFor(row(components(), DLXComponentModel::SpecialtyLevel, kStructure))
                     .showDefault);
}

// The panel shown, a row pressed and its buttons clicked with the mouse; the menus are
// answered by the test.
class ModelTreeButtonsTest : public ModelTreeTest
{
protected:
    void SetUp() override
    {
        ModelTreeTest::SetUp();
        m_tree->resize(360, 520);
        m_tree->show();
        // Counts every menu, then answers according to its type. With an invalid m_pick or a zero
        // m_texture it does nothing, which is the same as a menu the user dismisses.
        m_tree->setMenuRunner([this](QMenu *menu, const QPoint &) {
            ++m_menusOpened;
            if (auto *colours = qobject_cast<DLXColorMenu *>(menu); colours && m_pick.isValid())
                colours->slotColorChanged(m_pick);
            if (auto *textures = qobject_cast<DLXTextureMenu *>(menu); textures && m_texture)
                textures->slotTextureChanged(m_texture);
        });
    }
    // Clicks sent straight to the view, so two of them never make a double click.
    static void click(QWidget *viewport, const QPoint &at)
    {
        // As in real mouse events, the press reports the left button as held and the release
        // reports none.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &event);
        }
    }
    // Presses the row, then clicks its colour (0) or texture (1) button.
    void clickButton(DLXTreeView *view, DLXEdoTreeModel &tree, Item *item, int button)
    {
        // A row outside the visible part would put the click beside the viewport, so it is
        // scrolled into view first.
        view->scrollTo(tree.indexFromItem(item));
        const QRect rect = view->visualRect(tree.indexFromItem(item));
        click(view->viewport(), rect.center());
        view->viewport()->grab(); // painting lays the pressed row's buttons out
        // The press may have laid the view out anew.
        const DLXTreeItemRowGeometry geometry(view->visualRect(tree.indexFromItem(item)),
                                              item->isCheckable());
        // Measured from the right edge of the row's content: the texture button ends 5 pixels
        // inside it and the colour button 25 further left. With an edge at 300 they end at 295 and
        // 270, and the clicks land at 285 and 260.
        const int right = geometry.content.right() - 5 - (button == 0 ? 25 : 0);
        click(view->viewport(), QPoint(right - 10, rect.center().y()));
    }
    // Searches from the newest command back. {999} means that none was sent, which keeps this case
    // apart from a command sent with an empty list.
    std::vector<quint64> lastAppearanceIds() const
    {
        for (auto it = m_bus.commands.rbegin(); it != m_bus.commands.rend(); ++it) {
            if (it->id == RefreshAppearance)
                return it->params;
        }
        return {999};
    }
    int m_menusOpened = 0;
    // Invalid until a test sets it, so menus are dismissed by default.
    QColor m_pick;
    quint64 m_texture = 0;
};

INSTANTIATE_OVER_LIFECYCLES(ModelTreeTest);

TEST_P(ModelTreeButtonsTest, RowButtonsColourEveryEdoTheRowStandsFor)
{
    m_tree->slotSwitchToComponentView();
    Item *wallType = row(components(), DLXComponentModel::ElementTypeLevel, kWallType);
    // Loaded although its view is not shown, to check that a colour given in one view reaches the
    // other.
    Item *containmentWall = row(model(), DLXContainmentModel::EdoLevel, kUpperWall);
    m_tree->componentView()->expandAll();
    ASSERT_TRUE(wallType && containmentWall);

    // Dismissed: nothing written, nothing sent.
    m_bus.commands.clear();
    // m_pick is still invalid here, so the menu opens and closes without a choice.
    clickButton(m_tree->componentView(), components(), wallType, 0);
    EXPECT_EQ(m_menusOpened, 1);
    EXPECT_EQ(lastAppearanceIds(), std::vector<quint64>{999}) << "nothing sent";

    // Every EDO of every element of the type, floor by floor; both trees' rows follow.
    m_pick = QColor(0, 128, 0);
    clickButton(m_tree->componentView(), components(), wallType, 0);
    // The upper wall stands on the other floor, so the row reaches beyond a single floor.
    EXPECT_EQ(lastAppearanceIds(), (std::vector<quint64>{kWall1, kWall2, kUpperWall}));
    EXPECT_EQ(quint32(project()->table("EDO").locate("EDOID", kUpperWall).asInteger("SolidColor")),
              QColor(0, 128, 0).rgba());
    EXPECT_EQ(containmentWall->data(DLXContainmentModel::ColorRole).value<QColor>(), m_pick);

    // An EDO row's own buttons: its texture.
    m_texture = 77;
    Item *edo = row(components(), DLXComponentModel::EdoLevel, kDoor);
    // Opened again, so that the EDO row just asked for is visible and can be clicked.
    m_tree->componentView()->expandAll();
    clickButton(m_tree->componentView(), components(), edo, 1);
    EXPECT_EQ(lastAppearanceIds(), (std::vector<quint64>{kDoor}));
    EXPECT_EQ(project()->table("EDO").locate("EDOID", kDoor).asUInt64("TextureID"), 77u);

    // A building row reaches no EDO: an empty list goes.
    m_tree->slotContainmentColorButtonClicked(
        row(model(), DLXContainmentModel::BuildingLevel, kTower));
    // The result is {} and not {999}: the command did go out, with no ids in it.
    EXPECT_EQ(lastAppearanceIds(), std::vector<quint64>{});
}

// Writes pictures for a person to look at. The test itself only checks that they could be saved.
TEST_P(ModelTreeButtonsTest, PicturesOfAPressedRowAndTheComponentView)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/../pictures/browser";
    QDir().mkpath(folder);
    // Set before the rows are loaded, so the wall carries this colour from the start.
    project()->table("EDO").locate("EDOID", kWall2).setAsInteger("SolidColor", int(0xffd04040u));
    send(ModelFileImported, {kDuplex});
    Item *wall2 = row(model(), DLXContainmentModel::EdoLevel, kWall2);
    m_tree->containmentView()->expandAll();
    const QRect rect = m_tree->containmentView()->visualRect(model().indexFromItem(wall2));
    // Pressing the row makes it the one that is painted with its buttons.
    click(m_tree->containmentView()->viewport(), rect.center());
    EXPECT_TRUE(m_tree->grab().save(folder + "/pressed-row.png"));

    m_tree->slotSwitchToComponentView();
    components().fetchSubtree(components().rootItem());
    components().findItem(kDuplex, components().rootItem())->setCheckState(Qt::Checked);
    row(components(), DLXComponentModel::EdoLevel, kWall1);
    m_tree->componentView()->expandAll();
    EXPECT_TRUE(m_tree->grab().save(folder + "/component-view.png"));
}

// The derived fixture forms a suite of its own, so the instantiation of ModelTreeTest above does
// not cover its tests.
INSTANTIATE_OVER_LIFECYCLES(ModelTreeButtonsTest);

// The actions are checked by position, so swapping the two entries fails here even with both texts
// unchanged.
TEST(ModelViewMenuTest, HoldsLocateAndColourInThatOrder)
{
    DLXModelViewMenu menu;
    const QList<QAction *> actions = menu.actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("location the selected object in the model tree"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("changed the color of the selected objects"));
}

} // namespace
} // namespace browsertest
