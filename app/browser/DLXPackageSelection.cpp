/*
 * Turns the check marks of a model tree into the id sets that an export works from, and decides
 * for a single EDO record whether it belongs to them. The two builders differ in the key they
 * store per chunk and floor: element types from the containment tree, elements from the component
 * tree. Each also stores the matching field name in keyField, so exports() tests either result
 * with the same code.
 */
#include "DLXPackageSelection.h"

#include "DLXComponentModel.h"
#include "DLXContainmentModel.h"
#include "TVQRecord.h"
#include "TVQTable.h"

namespace {

using TreeItem = DLXTreeItemModel::TreeItem;

const int kSelectedStates[] = {Qt::Checked, Qt::PartiallyChecked};

// Rows that are partially checked count: what is checked below them is exported.
QVector<TreeItem *> selectedItemsAtLevel(DLXTreeItemModel &tree, int level)
{
    QVector<TreeItem *> items;
    for (const int state : kSelectedStates)
        items += tree.itemsAtLevelWithCheckState(level, state, tree.rootItem());
    return items;
}

// Rows that share a key collapse into one entry, so each structure row is asked for once.
QSet<quint64> selectedKeysAtLevel(DLXTreeItemModel &tree, int level)
{
    QSet<quint64> keys;
    for (const TreeItem *item : selectedItemsAtLevel(tree, level))
        keys.insert(item->key());
    return keys;
}

} // namespace

// Narrows by chunk, then floor, then key. With chunk 1, floor 10 and key 3 stored, a record (1,
// 10, 3) passes, while (1, 10, 4) and (1, 11, 3) do not. A floor with an empty set lets no record
// through.
bool DLXPackageSelection::exports(const TVQRecord &edo) const
{
    const auto chunk = keysByChunkFloor.constFind(edo.asUInt64(QStringLiteral("ChunkID")));
    if (chunk == keysByChunkFloor.constEnd())
        return false;
    const auto keys = chunk->constFind(edo.asUInt64(QStringLiteral("FloorID")));
    return keys != chunk->constEnd() && keys->contains(edo.asUInt64(keyField));
}

DLXPackageSelection containmentPackageSelection(DLXContainmentModel &tree)
{
    DLXPackageSelection selection;
    selection.keyField = QStringLiteral("ElementTypeID");
    for (TreeItem *floor : selectedItemsAtLevel(tree, DLXContainmentModel::FloorLevel)) {
        // Every selected floor has its entry: a checked one with no element type below it is
        // still exported, as its floor and building rows.
        QSet<quint64> &keys = selection.keysByChunkFloor[tree.chunkOf(floor)][floor->key()];
        // Only fully checked types count here, unlike the floors above them. The reference to the
        // set stays valid because the outer hash is not changed in this loop.
        for (const quint64 type : tree.keysAtLevelWithCheckState(
                 DLXContainmentModel::ElementTypeLevel, Qt::Checked, floor)) {
            keys.insert(type);
            selection.elementTypes.insert(type);
        }
    }
    selection.buildings = selectedKeysAtLevel(tree, DLXContainmentModel::BuildingLevel);
    selection.floors = selectedKeysAtLevel(tree, DLXContainmentModel::FloorLevel);
    selection.specialties = selectedKeysAtLevel(tree, DLXContainmentModel::SpecialtyLevel);
    return selection;
}

DLXPackageSelection componentPackageSelection(DLXComponentModel &tree, const TVQTable &floors)
{
    DLXPackageSelection selection;
    selection.keyField = QStringLiteral("ElementID");
    for (TreeItem *modelFile : selectedItemsAtLevel(tree, DLXComponentModel::ModelFileLevel)) {
        const QVector<quint64> floorIds = tree.floorIds(modelFile);
        const quint64 chunk = tree.chunkOf(modelFile);
        const QVector<quint64> elements = tree.keysAtLevelWithCheckState(
            DLXComponentModel::ElementLevel, Qt::Checked, modelFile);
        // Each floor receives the full element list of the model file: floors 10 and 11 with
        // elements 3 and 4 give {3, 4} under both.
        for (const quint64 floor : floorIds) {
            selection.floors.insert(floor);
            const TVQRecord record =
                floors.isEmpty() ? TVQRecord() : floors.locate(QStringLiteral("FloorID"), floor);
            // A floor without a record stays selected; only its building is left out.
            if (!record.isEmpty())
                selection.buildings.insert(record.asUInt64(QStringLiteral("BuildingID")));
            for (const quint64 element : elements)
                selection.keysByChunkFloor[chunk][floor].insert(element);
        }
        // Kept outside the floor loop, so the checked elements of a model file without floors are
        // still listed.
        for (const quint64 element : elements)
            selection.elements.insert(element);
    }
    selection.elementTypes = selectedKeysAtLevel(tree, DLXComponentModel::ElementTypeLevel);
    selection.specialties = selectedKeysAtLevel(tree, DLXComponentModel::SpecialtyLevel);
    return selection;
}
