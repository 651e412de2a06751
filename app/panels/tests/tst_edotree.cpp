/*
 * Fills a project's tables with floors, elements and EDOs, loads them into the EDO tree window
 * directly or through bus commands, and compares the resulting rows, check states, selection and
 * outgoing commands. Records have to be in place before a loader runs, because the tree reads them
 * at that moment. The tree is lazy: a closed node may hold only a placeholder, and an EDO has no
 * item until its node is expanded and loses it on collapse. One dispatcher carries both
 * directions, with a recorder noting what the window sends out. Each test is repeated for the
 * project lifecycles given as its parameter.
 */
#include "BusRecorder.h"
#include "DLXCustomUIEvent.h"
#include "DLXEDOTreeWnd.h"
#include "DLXMaterialRow.h"
#include "DLXMaterialSelect.h"
#include "DLXModifiedEDOTree.h"
#include "DLXProject.h"
#include "OverLifecycles.h"
#include "PanelPictures.h"
#include "PanelTestProject.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQDialogs.h"

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using quantitytest::kBeam;
using quantitytest::kFirstFloor;
using quantitytest::kRebarWall;
using quantitytest::kSecondFloor;
using quantitytest::kWall;

namespace {

// A project of two floors: walls with and without elements, beams, rebar walls; the window on
// the bus with a recorder of what it sends to the 3D view.
class EdoTreeFixture : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    // The window gets the project before any test has added EDOs, so a test adds its records first
    // and then calls a loader or sets options.
    EdoTreeFixture() { tree.setProject(project.project()); }

    void addElement(quint64 id, const QString &name)
    {
        const TVQTable elements = project.project()->table("Element");
        TVQRecord record = elements.newRecord();
        record.setAsUInt64("ElementID", id);
        record.setAsString("Name", name);
        elements.appendRecord(record);
    }
    // The record is created by the project helper and then looked up again by its id; writing to
    // that record changes the table's row. With element 0 the field is left alone, and the EDO
    // hangs directly below its type node instead of below an element.
    void addEdo(quint64 id, int type, quint64 floor, const QString &name, quint64 element = 0,
                quint64 parent = 0)
    {
        project.addEdo(id, type, floor, parent);
        const TVQRecord record = project.project()->table("EDO").recordByUniqueId(id);
        record.setAsString("Name", name);
        if (element)
            record.setAsUInt64("ElementID", element);
    }
    // A material record; with a type, that element type's material.
    void addMaterial(quint64 id, const QString &name, int materialType, qint64 colour,
                     int elementType = 0)
    {
        const TVQTable materials = project.project()->table("Material");
        TVQRecord material = materials.newRecord();
        material.setAsUInt64("MaterialID", id);
        material.setAsString("Name", name);
        material.setAsInteger("MaterialType", materialType);
        material.setAsInt64("DiffuseColor", colour);
        materials.appendRecord(material);
        // With type 0 the material exists but no element type refers to it, so no cell shows it
        // until something links it.
        if (elementType)
            project.project()
                ->table("ElementType")
                .locate("ElementTypeID", elementType)
                .setAsUInt64("TextureMaterialID", id);
    }
    // Returns the slice record's own unique id, not the EDO's. The tree finds slice rows by that
    // id, and the id loader accepts it as well.
    quint64 addSlice(quint64 edoId)
    {
        const TVQTable slices = project.project()->table("SlicedEDO");
        TVQRecord record = slices.newRecord();
        record.setAsUInt64("EDOID", edoId);
        slices.appendRecord(record);
        return record.uniqueId();
    }
    // of wall element 500 and a loose wall W-3 on F1, wall W-4 on F2, beam L-1 of
    // element 600 on F1, and a child part of Q-1.
    void addStorey()
    {
        // EDO 6 has EDO 1 as its parent and never gets a row of its own. F1 therefore lists 1, 2,
        // 3 and 5, and F2 lists 4.
        addElement(500, "Wall element");
        addElement(600, "Beam element");
        addEdo(1, kWall, kFirstFloor, "Q-1", 500);
        addEdo(2, kWall, kFirstFloor, "Q-2", 500);
        addEdo(3, kWall, kFirstFloor, "W-3");
        addEdo(4, kWall, kSecondFloor, "W-4");
        addEdo(5, kBeam, kFirstFloor, "L-1", 600);
        addEdo(6, kWall, kFirstFloor, "Q-1 part", 500, 1);
    }
    // Prints column 0 depth first, two spaces for each level: building 0, floor 2, specialty 4,
    // type 6, element 8, EDO 10 under an element. It reads the model alone and expands nothing, so
    // placeholders show up as <more>; they are recognised by a kind of 0, which is also what a
    // missing value converts to.
    QStringList rows(const QModelIndex &parent = QModelIndex(), const QString &indent = QString())
    {
        QStringList texts;
        const QAbstractItemModel *model = tree.model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const bool placeholder = index.data(DLXEDOTreeWnd::kKindRole).toInt() == 0;
            texts << indent + (placeholder ? QStringLiteral("<more>") : index.data().toString());
            texts << rows(index, indent + "  ");
        }
        return texts;
    }
    // A null item gives the invalid index, so a lookup that found nothing can be passed straight
    // on.
    QModelIndex indexOf(QStandardItem *item) { return item ? item->index() : QModelIndex(); }
    void expand(QStandardItem *item) { tree.treeView()->expand(indexOf(item)); }
    void collapse(QStandardItem *item) { tree.treeView()->collapse(indexOf(item)); }
    // Sorted by id, since the selection model promises no particular order of rows.
    std::vector<quint64> selectedIds()
    {
        std::vector<quint64> ids;
        for (const QModelIndex &index : tree.treeView()->selectionModel()->selectedRows(0))
            ids.push_back(index.data(DLXEDOTreeWnd::kIdRole).toULongLong());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The parameters may hold addresses of the caller's vectors, which must stay alive until this
    // returns.
    void send(int id, std::vector<quint64> params)
    {
        DLXCustomUIEvent event;
        event.setCommandId(id);
        event.params() = std::move(params);
        dispatcher.dispatch(&event);
    }
    static std::vector<quint64> sorted(std::vector<quint64> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The tree is declared last and so destroyed first, before the dispatcher and the project it
    // was given. The recorder listens for the four ids that these tests expect the window to send.
    panelstest::PanelProject project{GetParam()};
    DLXUIEventDispatcher dispatcher;
    panelstest::BusRecorder recorder{dispatcher, {290, 292, 362, 364}};
    DLXEDOTreeWnd tree{nullptr, &dispatcher};
};

} // namespace

TEST_P(EdoTreeFixture, PathNodesAreSharedPerFloorAndEdoRowsWaitForExpansion)
{
    addStorey();
    tree.loadAllEdos(true);
    // F1's wall node is open (it has elements), so its element-less W-3 is listed at once.
    EXPECT_EQ(rows(),
              (QStringList{"B1", "  F1", "    土建", "      墙", "        Wall element",
                           "          <more>", "        W-3", "      梁", "        Beam element",
                           "          <more>", "  F2", "    土建", "      墙", "        <more>"}));
    // A type node is found by type and floor together, as the same type has a separate node on
    // each floor.
    EXPECT_EQ(tree.elementTypeItem(kWall, kFirstFloor)->data(DLXEDOTreeWnd::kIdRole).toULongLong(),
              quint64(kWall));
    // Q-1 waits behind the closed element's placeholder and has no item yet, unlike W-3, which is
    // already listed.
    EXPECT_EQ(tree.edoItem(1), nullptr);
    EXPECT_NE(tree.edoItem(3), nullptr);
}

TEST_P(EdoTreeFixture, MissingRecordsReadAsEmptyNamesOrSkipTheEdo)
{
    // An EDO of an unknown type is skipped altogether, as its place in the tree cannot be
    // determined. One on an unknown floor is kept: its type is known, so specialty and type still
    // read properly below the two nameless nodes.
    addEdo(1, 424242, kFirstFloor, "no such type");
    addEdo(2, kWall, 999, "floor gone");
    tree.loadAllEdos(true);
    // The floor record is missing: its building is unknown too, both nodes have no name.
    EXPECT_EQ(rows(), (QStringList{"", "  ", "    土建", "      墙", "        <more>"}));
}

TEST_P(EdoTreeFixture, ExpandingLoadsEachFloorsEdosOnceAndCollapsingReleasesThem)
{
    addStorey();
    tree.loadAllEdos(true);
    QStandardItem *wallF1 = tree.elementTypeItem(kWall, kFirstFloor);
    QStandardItem *element = tree.elementItem(500, kFirstFloor);

    expand(element);
    // Loading has already opened this node and listed W-3, so expanding it again must not add W-3
    // a second time.
    expand(wallF1);
    // The type node lists only this floor's element-less EDO, once, after its elements.
    EXPECT_EQ(rows(indexOf(wallF1)), (QStringList{"Wall element", "  Q-1", "  Q-2", "W-3"}));
    expand(element); // again without a collapse: nothing more
    EXPECT_EQ(element->rowCount(), 2);
    ASSERT_NE(tree.edoItem(3), nullptr);
    EXPECT_EQ(tree.edoItem(4), nullptr); // F2's wall waits under F2's node

    // Collapsing the type node also releases the rows of the element below it. The element node
    // itself stays, so the pointers taken above can be used again afterwards.
    collapse(wallF1);
    EXPECT_EQ(rows(indexOf(wallF1)), (QStringList{"<more>", "Wall element", "  <more>"}));
    // The lookup forgets the released rows and answers null instead of returning an item that no
    // longer exists.
    EXPECT_EQ(tree.edoItem(1), nullptr);
    EXPECT_EQ(tree.edoItem(3), nullptr);
    expand(wallF1);
    expand(element);
    EXPECT_EQ(rows(indexOf(wallF1)), (QStringList{"Wall element", "  Q-1", "  Q-2", "W-3"}));
}

TEST_P(EdoTreeFixture, AnElementLessEdoArrivingAfterElementsStillLoads)
{
    addElement(500, "Wall element");
    addEdo(1, kWall, kFirstFloor, "Q-1", 500);
    addEdo(3, kWall, kFirstFloor, "W-3");
    addEdo(7, kWall, kFirstFloor, "W-7");
    // Only EDO 1 is loaded, so the type node starts with its element and no placeholder of its
    // own.
    tree.loadEdoIds({1}, true);
    QStandardItem *wall = tree.elementTypeItem(kWall, kFirstFloor);
    collapse(wall);
    // The first element-less EDO puts a placeholder in front of the element; the second finds it
    // there and adds none. Both W-3 and W-7 are then read on the next expansion.
    tree.addEdoId(3);
    tree.addEdoId(7);
    EXPECT_EQ(rows(indexOf(wall)), (QStringList{"<more>", "Wall element", "  <more>"}));
    expand(wall);
    EXPECT_EQ(rows(indexOf(wall)), (QStringList{"Wall element", "  <more>", "W-3", "W-7"}));

    // The element-less EDO first: its placeholder stays in front and the node stays closed.
    tree.loadEdoIds({3, 1}, true);
    // The loader has rebuilt the tree, so the item has to be looked up again; the old pointer
    // belongs to the previous nodes.
    wall = tree.elementTypeItem(kWall, kFirstFloor);
    EXPECT_FALSE(tree.treeView()->isExpanded(indexOf(wall)));
    expand(wall);
    EXPECT_EQ(rows(indexOf(wall)), (QStringList{"Wall element", "  <more>", "W-3", "W-7"}));
}

TEST_P(EdoTreeFixture, SlicesAreNamedAfterTheirEdoInRecordOrder)
{
    addElement(500, "Wall element");
    addEdo(1, kWall, kFirstFloor, "Wall", 500);
    const quint64 first = addSlice(1);
    addSlice(1);
    addSlice(1);
    // Set before loading, because it decides whether slice rows are made beneath an EDO.
    tree.setSlicedEdoFlag(1);
    tree.loadAllEdos(true);
    // Expanding the element is enough: the slices come together with their EDO, which gets no
    // placeholder. They are numbered from 1 in the order of their records.
    expand(tree.elementItem(500, kFirstFloor));
    EXPECT_EQ(rows(indexOf(tree.elementItem(500, kFirstFloor))),
              (QStringList{"Wall", "  Wall-1", "  Wall-2", "  Wall-3"}));
    ASSERT_NE(tree.edoItem(first), nullptr);
    EXPECT_EQ(tree.edoItem(first)->text(), "Wall-1");
}

TEST_P(EdoTreeFixture, MaterialCellsShowTheColourOrTheTextureOfTheElementType)
{
    // 0x7FFF0000 splits into alpha 7F, red FF, green 00 and blue 00. The alpha is dropped, which
    // gives the opaque red expected in the swatch below.
    addMaterial(41, "Red paint", 1, 0x7FFF0000, kWall); // an alpha byte is ignored
    addMaterial(42, "Brick", 2, 0, kBeam);
    addElement(500, "Wall element");
    addElement(600, "Beam element");
    addEdo(1, kWall, kFirstFloor, "Q-1", 500);
    addEdo(5, kBeam, kFirstFloor, "L-1", 600);
    addEdo(8, kRebarWall, kFirstFloor, "R-1", 500); // a type without a material

    // Added to the current options before loading, so that the rows are built with their second
    // column.
    tree.setOptions(tree.options() | DLXEDOTreeWnd::MaterialColumn);
    tree.loadAllEdos(true);
    for (quint64 element : {500, 600})
        expand(tree.elementItem(element, kFirstFloor));
    // The material cell is the EDO's neighbour in column 1 under the same parent. The EDO must be
    // loaded, so its element is expanded first.
    const auto cellOf = [this](quint64 edo) {
        QStandardItem *item = tree.edoItem(edo);
        return item->parent()->child(item->row(), 1);
    };
    EXPECT_EQ(cellOf(1)->text(), "Red paint");
    EXPECT_EQ(cellOf(1)->data(DLXEDOTreeWnd::kKindRole).toInt(), DLXEDOTreeWnd::NodeMaterial);
    const QImage swatch = cellOf(1)->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(swatch.size(), QSize(16, 16));
    // Sampled in the middle, so that a border around the swatch would not matter.
    EXPECT_EQ(swatch.pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(cellOf(5)->text(), "Brick"); // no texture map: a name without a picture
    EXPECT_TRUE(cellOf(5)->icon().isNull());
    // A type without a material still has a cell, only an empty one; text() is called on it here.
    EXPECT_EQ(cellOf(8)->text(), "");
    EXPECT_EQ(tree.model()->headerData(1, Qt::Horizontal).toString(), "Material");
}

TEST_P(EdoTreeFixture, CheckingAFloorChecksItsRowsAndSumsItsBuilding)
{
    addStorey();
    // Replaces the options instead of adding to them. The floors are there right afterwards
    // without a loader being called.
    tree.setOptions(DLXEDOTreeWnd::CheckableItems | DLXEDOTreeWnd::CheckStateMode);
    QStandardItem *floor = tree.floorItem(kFirstFloor);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->checkState(), Qt::Unchecked);
    floor->setCheckState(Qt::Checked);
    // The new state is first set on the item; the slot then carries it down to the rows below and
    // sums it up towards the building.
    tree.slotCheckStateChanged(indexOf(floor));
    QStandardItem *wall = tree.elementTypeItem(kWall, kFirstFloor);
    EXPECT_EQ(wall->child(0)->checkState(), Qt::Checked); // the placeholder too
    EXPECT_EQ(tree.elementItem(500, kFirstFloor)->checkState(), Qt::Checked);
    // F1 is checked and F2 is not, so the building above them is only partly checked.
    EXPECT_EQ(floor->parent()->checkState(), Qt::PartiallyChecked);
    expand(tree.elementItem(500, kFirstFloor));
    EXPECT_EQ(tree.edoItem(1)->checkState(), Qt::Checked); // rows take their node's state
    // L-1 (id 5) is checked only by way of its placeholder, because the beam element was never
    // expanded. Only loaded rows have an id to report, hence 1, 2 and 3 without 5.
    EXPECT_EQ(tree.checkedEdoIds(), (DLXEDOTreeWnd::IdSet{1, 2, 3}));

    tree.setCheckedEdoIds({2});
    // The element has the rows 1 and 2, and only 2 is checked now.
    EXPECT_EQ(tree.elementItem(500, kFirstFloor)->checkState(), Qt::PartiallyChecked);

    // The checked leaves below a node: the beam's Checked placeholder (id 0) is left out, the
    // ids already in the set stay.
    const QModelIndex building = indexOf(floor->parent());
    DLXEDOTreeWnd::IdSet leaves{99};
    tree.collectCheckedLeafIds(leaves, building);
    EXPECT_EQ(leaves, (DLXEDOTreeWnd::IdSet{99, 2}));
    leaves.clear();
    // Starting at an EDO row gives that row itself.
    tree.collectCheckedLeafIds(leaves, indexOf(tree.edoItem(2)));
    EXPECT_EQ(leaves, DLXEDOTreeWnd::IdSet{2});
    // An invalid index adds nothing, and does not stand for the whole tree.
    tree.collectCheckedLeafIds(leaves, QModelIndex());
    EXPECT_EQ(leaves, DLXEDOTreeWnd::IdSet{2});
    EXPECT_TRUE(tree.isLeaf(indexOf(tree.edoItem(2))));
    EXPECT_FALSE(tree.isLeaf(building));

    // Loaded checked, summed up again (275 in this mode), after a collapse too: the unloaded
    // rows' placeholders keep their nodes checked.
    tree.loadAllEdos(true);
    // In this mode 275 sums the check states up again. Without CheckStateMode the same command
    // filters element types, and an empty list would then remove all type nodes.
    send(275, {});
    EXPECT_EQ(tree.elementItem(600, kFirstFloor)->checkState(), Qt::Checked);
    expand(tree.elementItem(500, kFirstFloor));
    collapse(tree.elementItem(500, kFirstFloor));
    send(275, {});
    EXPECT_EQ(tree.elementItem(500, kFirstFloor)->checkState(), Qt::Checked);
    EXPECT_EQ(tree.floorItem(kFirstFloor)->parent()->checkState(), Qt::Checked);
}

TEST_P(EdoTreeFixture, LinkStatesSetIconsAndUnknownStatesKeepThem)
{
    addStorey();
    tree.setOptions(tree.options() | DLXEDOTreeWnd::LinkIcons);
    tree.loadAllEdos(true);
    expand(tree.elementItem(500, kFirstFloor));
    // Copies of a QIcon share their cache key, so equal keys mean that the row shows that very
    // icon.
    const auto iconKey = [this](quint64 id) { return tree.edoItem(id)->icon().cacheKey(); };
    // A row without a stored state gets icon 0.
    EXPECT_EQ(iconKey(1), tree.linkIcon(0).cacheKey());
    tree.setLinkState(1, 1);
    EXPECT_EQ(iconKey(1), tree.linkIcon(1).cacheKey());
    // There is no icon for state 3: the number is stored, but the row keeps the icon of state 1.
    tree.setLinkState(1, 3);
    EXPECT_EQ(tree.linkStates().at(1), 3);
    EXPECT_EQ(iconKey(1), tree.linkIcon(1).cacheKey());
    // Replaces the whole map, so the entry of EDO 1 disappears. 77 has no row and is harmless; 5
    // is not loaded yet and its state waits in the map.
    tree.setLinkStates({{2, 2}, {77, 1}, {5, 1}});
    EXPECT_EQ(iconKey(2), tree.linkIcon(2).cacheKey());
    EXPECT_EQ(tree.linkStates().count(1), 0u);
    expand(tree.elementItem(600, kFirstFloor)); // a row read later shows its stored state
    EXPECT_EQ(iconKey(5), tree.linkIcon(1).cacheKey());
    EXPECT_FALSE(tree.linkIcon(0).isNull());
    EXPECT_NE(tree.linkIcon(0).cacheKey(), tree.linkIcon(1).cacheKey());
}

TEST_P(EdoTreeFixture, LoadersTakeTheirScope)
{
    addStorey();
    addEdo(9, kRebarWall, kFirstFloor, "R-1");
    // The slice belongs to EDO 4, the wall on F2, so that the case with ids can tell it from the
    // EDOs on F1.
    const quint64 slice = addSlice(4);
    struct Case
    {
        const char *name;
        std::function<void()> load;
        QStringList elementTypeNames;
    };
    // The cases run one after the other on the same tree, so each also shows that a load removes
    // what the previous one left. The final one, with empty lists, must leave no type node at all.
    const std::vector<Case> cases{
        {"floors", [&] { tree.loadFloors({kSecondFloor}, true); }, {"墙"}},
        {"specialty 1 keeps 1000-1999",
         [&] { tree.loadFloorsAndSpecialties({kFirstFloor}, {1}, true); },
         {"墙", "梁"}},
        {"specialty 2",
         [&] { tree.loadFloorsAndSpecialties({kFirstFloor}, {2}, true); },
         {"剪力墙"}},
        {"ids and the EDO of a slice; a child part is not listed",
         [&] {
             // 5 brings the beam node on F1, the slice leads to EDO 4 and so to the wall node on
             // F2, and 6 adds nothing because it is a child part.
             tree.loadEdoIds({5, slice, 6}, true);
         },
         {"梁", "墙"}},
        {"empty lists", [&] { tree.loadFloorsAndSpecialties({}, {}, true); }, {}},
    };
    for (const Case &c : cases) {
        c.load();
        QStringList names;
        for (const QString &row : rows()) {
            // Exactly six spaces is the depth of the type nodes; elements, EDOs and placeholders
            // are indented further and left out.
            if (row.startsWith("      ") && !row.startsWith("       "))
                names << row.trimmed();
        }
        EXPECT_EQ(names, c.elementTypeNames) << c.name;
    }
}

TEST_P(EdoTreeFixture, ElementTypeFilterDropsAndAddsTypeNodes)
{
    addStorey();
    tree.loadAllEdos(true);
    expand(tree.elementItem(500, kFirstFloor));
    // The list names the types to keep. Dropping the wall nodes also takes their elements and EDO
    // rows out of the lookups.
    send(275, {quint64(kBeam)});
    EXPECT_EQ(tree.elementTypeItem(kWall, kFirstFloor), nullptr);
    EXPECT_EQ(tree.elementItem(500, kFirstFloor), nullptr);
    EXPECT_EQ(tree.edoItem(1), nullptr);
    // The wall nodes dropped before come back on both floors, so the filter starts again from the
    // records and not from what is left in the tree.
    send(275, {quint64(kWall)});
    EXPECT_NE(tree.elementItem(500, kFirstFloor), nullptr);
    EXPECT_NE(tree.elementTypeItem(kWall, kSecondFloor), nullptr);
    EXPECT_EQ(tree.elementTypeItem(kBeam, kFirstFloor), nullptr);
    send(275, {});
    // An empty filter keeps no type, but buildings, floors and specialties stay.
    EXPECT_EQ(rows(), (QStringList{"B1", "  F1", "    土建", "  F2", "    土建"}));
}

TEST_P(EdoTreeFixture, ShortOrNullBlockParametersAreIgnored)
{
    addStorey();
    tree.loadAllEdos(true);
    const QStringList before = rows();
    // This command carries addresses of vectors, the floors first and the codes second, instead of
    // the numbers themselves.
    std::vector<quint64> floors{kFirstFloor};
    // In turn: no parameters, the second missing, the second null and the first null. Each must
    // leave the tree as it was.
    for (const std::vector<quint64> &params :
         {std::vector<quint64>{}, std::vector<quint64>{busPointer(&floors)},
          std::vector<quint64>{busPointer(&floors), 0},
          std::vector<quint64>{0, busPointer(&floors)}})
        send(4355, params);
    tree.handleCommand(258, nullptr);
    EXPECT_EQ(rows(), before);
    std::vector<quint64> codes{1};
    // With both addresses present the command is carried out: only F1 was asked for, so F2
    // disappears.
    send(4355, {busPointer(&floors), busPointer(&codes)});
    EXPECT_EQ(tree.floorItem(kSecondFloor), nullptr);
    EXPECT_NE(tree.floorItem(kFirstFloor), nullptr);
}

TEST_P(EdoTreeFixture, TreeSelectionGoesToThe3DView)
{
    addStorey();
    tree.loadAllEdos(true);
    expand(tree.elementItem(500, kFirstFloor));
    QItemSelectionModel *selection = tree.treeView()->selectionModel();

    selection->select(indexOf(tree.edoItem(1)),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The order counts: 292 comes first and 290, with the selected ids, last. 362 names the single
    // selected EDO in between.
    ASSERT_EQ(recorder.ids(), (std::vector<int>{292, 362, 290}));
    EXPECT_EQ(recorder.commands[1].second, std::vector<quint64>{1});
    EXPECT_EQ(recorder.commands[2].second, std::vector<quint64>{1});

    // Cleared before each step, so that the recorder holds the commands of that step alone.
    recorder.commands.clear();
    selection->select(indexOf(tree.edoItem(2)),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // With a second EDO selected 362 is no longer sent; 290 still follows 292.
    EXPECT_EQ(recorder.ids(), (std::vector<int>{292, 290}));

    // A floor row sends its top-level EDOs, collapsed nodes included.
    recorder.commands.clear();
    selection->select(indexOf(tree.floorItem(kFirstFloor)),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_FALSE(recorder.commands.empty());
    // 5 is included though its element was never expanded, so the ids do not come from the visible
    // rows alone. 6 is missing because it is a child part.
    EXPECT_EQ(sorted(recorder.commands.back().second), (std::vector<quint64>{1, 2, 3, 5}));

    recorder.commands.clear();
    // The window has to be shown before it is sent a key.
    tree.show();
    QTest::keyClick(&tree, Qt::Key_Escape);
    EXPECT_EQ(recorder.ids(), (std::vector<int>{292, 290}));
    // Escape sends an empty 290, which tells the receiver that nothing is selected any more.
    EXPECT_TRUE(recorder.commands.back().second.empty());
}

TEST_P(EdoTreeFixture, OwnSelectionEchoIsIgnoredButTheNextCommandIsHandled)
{
    addStorey();
    tree.loadAllEdos(true);
    expand(tree.elementItem(500, kFirstFloor));
    // The 3D view announces the selection it was given while the window still sends it.
    recorder.onCommand = [this](int id, const std::vector<quint64> &ids) {
        // Runs inside the window's own send. The answer names EDO 2 although 1 was selected, so an
        // echo that was handled by mistake would visibly move the selection.
        if (id == 290)
            send(1024, ids.empty() ? std::vector<quint64>{} : std::vector<quint64>{2});
    };
    tree.treeView()->selectionModel()->select(
        indexOf(tree.edoItem(1)), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(selectedIds(), std::vector<quint64>{1}); // the echo did not move the selection
    recorder.onCommand = nullptr;

    // Ignoring must end together with the window's own send; were it to wait for the next command,
    // this 258 would be swallowed and F1 would still be there.
    send(258, {kSecondFloor}); // the next command of any id is handled
    EXPECT_EQ(tree.floorItem(kFirstFloor), nullptr);
    EXPECT_NE(tree.floorItem(kSecondFloor), nullptr);
}

TEST_P(EdoTreeFixture, ViewerSelectionIsMirroredIntoTheTree)
{
    addStorey();
    // Loads the model data now, with EDOs 1 to 6. EDO 7 is added to the table afterwards, so the
    // tree can list it while the loaded data does not know it.
    project.load();
    addEdo(7, kWall, kFirstFloor, "Q-7", 500); // a record the model data has not loaded
    tree.loadAllEdos(true);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    send(1024, {2}); // its element node is collapsed: loaded, opened and selected
    EXPECT_EQ(selectedIds(), std::vector<quint64>{2});
    EXPECT_TRUE(tree.treeView()->isExpanded(indexOf(tree.elementItem(500, kFirstFloor))));
    EXPECT_TRUE(recorder.commands.empty()); // mirroring sends nothing back

    // W-3 is already listed, but W-4 is behind the placeholder of F2's closed type node and has to
    // be loaded before it can be selected.
    send(1024, {3, 4}); // an element-less EDO on each floor
    EXPECT_EQ(selectedIds(), (std::vector<quint64>{3, 4}));

    // 5 is selected, 424242 stops the walk, and 1 is never reached although it exists.
    send(1024, {5, 424242, 1}); // an unknown id ends the mirroring; rows found before stay
    EXPECT_EQ(selectedIds(), std::vector<quint64>{5});

    // So does one the project has not loaded, though the tree shows its row.
    send(1024, {2});
    ASSERT_TRUE(tree.edoItem(7));
    // 7 stops the walk at once, so 3 is not selected, and the earlier selection of 2 is gone too.
    send(1024, {7, 3});
    EXPECT_TRUE(selectedIds().empty());

    send(1024, {});
    EXPECT_TRUE(selectedIds().empty());
}

TEST_P(EdoTreeFixture, SegmentFloorsAreFoundAtTheirExactElevations)
{
    // Floors at 12345.678 and just above; a segment from 0 to 12345.678, under a locale that
    // writes numbers with a decimal comma.
    const QLocale previous;
    // The default locale belongs to the whole process, so it is put back at the end. The checks in
    // this test are all EXPECT, as a fatal one would return before that.
    QLocale::setDefault(QLocale(QLocale::German));
    const TVQTable floors = project.project()->table("Floor");
    floors.recordByUniqueId(kFirstFloor).setAsFloat("StructureElevation", 0.0);
    floors.recordByUniqueId(kSecondFloor).setAsFloat("StructureElevation", 12345.678);
    project.addFloor(73, "F3");
    // Only 0.001 above the segment's end: a comparison with rounded numbers, or with text cut at
    // the decimal sign, would take F3 in.
    floors.recordByUniqueId(73).setAsFloat("StructureElevation", 12345.679);
    addEdo(1, kWall, kFirstFloor, "W-1");
    addEdo(2, kWall, kSecondFloor, "W-2");
    addEdo(3, kWall, 73, "W-3");
    addEdo(4, kBeam, kSecondFloor, "L-4");
    addEdo(5, kRebarWall, kSecondFloor, "R-5");
    const TVQTable segments = project.project()->table("Segment");
    const auto addSegment = [&](quint64 id, quint64 specialty, int posType) {
        TVQRecord segment = segments.newRecord();
        segment.setAsUInt64("SegmentID", id);
        segment.setAsUInt64("BuildingID", quantitytest::kBuilding);
        segment.setAsUInt64("SpecialtyID", specialty);
        segment.setAsInteger("PosType", posType);
        segment.setAsFloat("StartElevation", 0.0);
        segment.setAsFloat("EndElevation", 12345.678);
        segments.appendRecord(segment);
    };
    // Position type 1 takes F1 at 0 and F2 at 12345.678 and leaves out F3 at 12345.679. Type 2 has
    // the same elevations but leaves out the end, so only F1 remains.
    addSegment(81, 1, 1);   // up to and including the end
    addSegment(82, 1, 2);   // below the end
    addSegment(83, 999, 1); // no such specialty

    send(260, {81});
    EXPECT_NE(tree.floorItem(kSecondFloor), nullptr);
    EXPECT_EQ(tree.floorItem(73), nullptr);
    EXPECT_NE(tree.elementTypeItem(kBeam, kSecondFloor), nullptr);
    // The segment's specialty 1 narrows the types as well: the beam stays, while the rebar wall on
    // the same floor is left out.
    EXPECT_EQ(tree.elementTypeItem(kRebarWall, kSecondFloor), nullptr);
    send(260, {82});
    EXPECT_NE(tree.floorItem(kFirstFloor), nullptr);
    EXPECT_EQ(tree.floorItem(kSecondFloor), nullptr);
    // Neither id can be resolved, one for its specialty and one because there is no such segment.
    // The tree is emptied rather than left with the result of the previous command.
    send(260, {83, 404});
    EXPECT_EQ(tree.model()->rowCount(), 0);
    QLocale::setDefault(previous);
}

TEST_P(EdoTreeFixture, MenuActionsFollowTheSelection)
{
    addStorey();
    tree.loadAllEdos(true);
    int menusRun = 0;
    // Takes the place of running the menu, which would otherwise block the test until someone
    // closed it; it only counts.
    tree.treeView()->setMenuRunner([&menusRun](QMenu *, const QPoint &) { ++menusRun; });
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    QTest::mouseClick(tree.treeView()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(menusRun, 0); // nothing added or named yet

    tree.setSelectActionText("Select in view");
    tree.setDeselectActionText("Deselect in view");
    tree.addEditSelectedMaterialAction();
    tree.addEditSelectedMaterialAction();
    // Select, deselect and one material action: adding the last one twice makes no second entry.
    EXPECT_EQ(tree.treeView()->menu()->actions().size(), 3);
    // Newly named actions start on; only a selection change or setTreeActionsEnabled sets them.
    EXPECT_TRUE(tree.treeView()->selectAction()->isEnabled());
    EXPECT_TRUE(tree.treeView()->deselectAction()->isEnabled());

    std::vector<std::pair<DLXEDOTreeWnd::IdSet, bool>> emitted;
    QObject::connect(&tree, &DLXEDOTreeWnd::sigSelectIDs,
                     [&emitted](const DLXEDOTreeWnd::IdSet &ids, bool select) {
                         emitted.emplace_back(ids, select);
                     });
    tree.treeView()->selectionModel()->select(indexOf(tree.floorItem(kSecondFloor)),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
    ASSERT_TRUE(tree.treeView()->selectAction()->isEnabled());
    tree.treeView()->selectAction()->trigger();
    tree.treeView()->deselectAction()->trigger();
    ASSERT_EQ(emitted.size(), 2u);
    // The floor row stands for the EDOs below it, here only W-4. Both actions send the same ids
    // and differ in the flag alone.
    EXPECT_EQ(emitted[0], std::make_pair(DLXEDOTreeWnd::IdSet{4}, true));
    EXPECT_EQ(emitted[1], std::make_pair(DLXEDOTreeWnd::IdSet{4}, false));
    // Deselecting one of two rows brings no newly selected row, yet one row stays selected.
    QItemSelectionModel *selection = tree.treeView()->selectionModel();
    selection->select(indexOf(tree.floorItem(kFirstFloor)),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(indexOf(tree.floorItem(kSecondFloor)),
                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    EXPECT_TRUE(tree.treeView()->selectAction()->isEnabled());
    selection->clearSelection();
    EXPECT_FALSE(tree.treeView()->selectAction()->isEnabled());
    // Renaming changes the text alone: the action stays off without a selection.
    tree.setSelectActionText("Select again");
    EXPECT_EQ(tree.treeView()->selectAction()->text(), QStringLiteral("Select again"));
    EXPECT_FALSE(tree.treeView()->selectAction()->isEnabled());
    EXPECT_EQ(tree.treeView()->menu()->actions().size(), 3);
    tree.treeView()->selectionModel()->select(indexOf(tree.floorItem(kSecondFloor)),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
    // A row is selected at this point, so it is this call and not an empty selection that switches
    // the actions off.
    tree.setTreeActionsEnabled(false);
    EXPECT_FALSE(tree.treeView()->deselectAction()->isEnabled());

    QTest::mouseClick(tree.treeView()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    // The menu now has entries and opens even though its select and deselect actions are off. The
    // click at the start was not counted.
    EXPECT_EQ(menusRun, 1);
}

TEST_P(EdoTreeFixture, AcceptedMaterialIsSentAndTheSelectedRowsShowTheirRecordsAgain)
{
    addStorey();
    // Not linked to any element type yet, so the wall's cell is empty before the dialog runs.
    addMaterial(42, "Brick", 1, 0xAA5533);
    tree.setOptions(tree.options() | DLXEDOTreeWnd::MaterialColumn);
    tree.loadAllEdos(true);
    expand(tree.elementItem(500, kFirstFloor));
    tree.addEditSelectedMaterialAction();
    tree.treeView()->selectionModel()->select(
        indexOf(tree.edoItem(1)), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const auto cellOf = [this](quint64 edo) {
        QStandardItem *item = tree.edoItem(edo);
        return item->parent()->child(item->row(), 1);
    };
    EXPECT_EQ(cellOf(1)->text(), "");

    // The library dialog answers with a picked material, which the records then give the walls.
    quint64 picked = 42;
    XKQDialogAnswers answers;
    // Answers each dialog in place of a user. It holds picked by reference, so setting that to 0
    // later turns the same answer into a cancel.
    answers.onExec([&](QDialog &dialog) {
        auto *library = dynamic_cast<DLXMaterialSelect *>(&dialog);
        if (!library || picked == 0)
            return int(QDialog::Rejected);
        auto *id = new QStandardItem("Brick");
        // The id is stored as data on the item in the second column of the added row. That row is
        // the last one, which is why it is selected by rowCount() - 1.
        id->setData(picked, DLXMaterialRow::IdRole);
        library->materialModel()->appendRow({new QStandardItem, id});
        library->materialTable()->selectRow(library->materialModel()->rowCount() - 1);
        // The record is changed before the dialog returns, so that the window reads the new
        // material when it refills the selected rows.
        project.project()
            ->table("ElementType")
            .locate("ElementTypeID", kWall)
            .setAsUInt64("TextureMaterialID", picked);
        return int(QDialog::Accepted);
    });
    recorder.commands.clear();
    tree.editSelectedMaterialAction()->trigger();
    ASSERT_EQ(recorder.ids(), std::vector<int>{364});
    EXPECT_EQ(recorder.commands[0].second, std::vector<quint64>{42});
    EXPECT_EQ(cellOf(1)->text(), "Brick");
    EXPECT_EQ(cellOf(2)->text(), ""); // not selected: refreshed on its next load

    picked = 0; // cancelled: nothing is sent or refilled
    // The recorder was not cleared, so the single 364 is still the one from the accepted dialog.
    tree.editSelectedMaterialAction()->trigger();
    EXPECT_EQ(recorder.ids(), std::vector<int>{364});
}

TEST_P(EdoTreeFixture, Picture)
{
    addStorey();
    addMaterial(41, "Concrete C30", 1, 0xB0B0A8, kWall);
    tree.setOptions(tree.options() | DLXEDOTreeWnd::MaterialColumn | DLXEDOTreeWnd::LinkIcons);
    tree.loadAllEdos(true);
    // Stored before the rows exist; they pick up their icons when the element is expanded below.
    tree.setLinkStates({{1, 1}, {2, 2}});
    tree.resize(360, 380);
    expand(tree.elementItem(500, kFirstFloor));
    expand(tree.elementTypeItem(kWall, kFirstFloor));
    tree.treeView()->selectionModel()->select(
        indexOf(tree.edoItem(2)), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QImage picture = panelstest::savePicture(&tree, "edo_tree.png");
    // Checks only that a picture was made. How it looks is for a person to judge.
    EXPECT_FALSE(picture.isNull());
}

// Without an instantiation the parameterised tests above would not run.
INSTANTIATE_OVER_LIFECYCLES(EdoTreeFixture);
