/*
 * Fills a tree of model files, buildings, floors, specialties, element types and EDOs from the
 * project's tables, one level at a time except that specialties bring their element types with
 * them. hasChildren looks for matching records until a row is fetched, then relies on its child
 * count. Top-level EDOs are grouped by chunk, floor and element type in a single scan, and the
 * arrows, the rows and the test for shared floors all use those groups. The groups must be dropped
 * when the tables or model files change. Checked element types are passed in and out grouped by
 * floor id.
 */
#include "DLXContainmentModel.h"

#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"

#include <QSet>

#include <map>

namespace {

// The format holds one %1 for the id: "FloorID = %1" with 5 becomes "FloorID = 5".
QString idFilter(const char *format, quint64 first)
{
    return QString::fromLatin1(format).arg(first);
}

} // namespace

DLXContainmentModel::DLXContainmentModel(QObject *parent)
    : DLXEdoTreeModel(EdoLevel, parent)
{}

DLXContainmentModel::~DLXContainmentModel() = default;

void DLXContainmentModel::bindTables(const DLXProject *project)
{
    // Without a project each name yields a default table, and the readers treat that as one
    // without records.
    auto table = [project](const char *name) {
        return project ? project->table(QLatin1String(name)) : TVQTable();
    };
    m_modelFiles = table("ModelFile");
    m_modelFileBuildings = table("ModelFileBuilding");
    m_buildings = table("Building");
    m_floors = table("Floor");
    m_specialties = table("Specialty");
    m_floorElementTypes = table("FloorElementType");
    m_modelFileFloors = table("ModelFileFloor");
    bindEdoTables(project);
    // The groups hold records of the previous EDO table. They are dropped once the new tables are
    // bound, so the next request scans the new one.
    forgetReadAhead();
}

bool DLXContainmentModel::isCheckableLevel(int level) const
{
    return level < EdoLevel;
}

bool DLXContainmentModel::isCheckLeafLevel(int level) const
{
    // EDO rows cannot be checked, so element types carry the lowest check state, and their ids are
    // what the check lists contain.
    return level == ElementTypeLevel;
}

bool DLXContainmentModel::canFetchMore(TreeItem *item) const
{
    // Whether the role holds a value is what counts, not which value. Rows below EdoLevel are
    // never fetched, so child EDOs end the tree.
    return item && item->level() <= EdoLevel && !item->data(ChildrenFetchedRole).isValid();
}

bool DLXContainmentModel::hasChildren(TreeItem *item) const
{
    if (!item)
        return false;
    // After a fetch the real child count decides, because the look-ups are only an estimate. A
    // shared floor may list nothing but types of another model file: it has an arrow at first and
    // loses it once opened.
    if (item->data(ChildrenFetchedRole).isValid() || item->level() > EdoLevel)
        return item->childCount() > 0;
    return selectionCount(item->level(), item) > 0;
}

// One selection per item; a missing table counts as an empty one.
int DLXContainmentModel::selectionCount(int level, const TreeItem *item) const
{
    // Callers only compare with zero, so one found record is enough and the matches need not be
    // counted.
    auto any = [](const TVQTable &table, const QString &filter) {
        return !table.isEmpty() && !table.findFirst(filter).isEmpty() ? 1 : 0;
    };
    switch (level) {
    case RootLevel:
        return m_modelFiles.isEmpty() ? 0 : m_modelFiles.recordCount();
    case ModelFileLevel:
        return any(m_modelFileBuildings, idFilter("ModelFileID = %1", item->key()));
    case BuildingLevel:
        return any(m_floors, idFilter("BuildingID = %1", item->key()));
    case FloorLevel:
        return any(m_floorElementTypes, idFilter("FloorID = %1", item->key()));
    case SpecialtyLevel:
        // The table links types to floors, not to specialties, so the floor above the row is
        // asked.
        return any(m_floorElementTypes, idFilter("FloorID = %1", item->parent()->key()));
    case ElementTypeLevel:
        // The first request of this kind scans the whole EDO table; later ones only look up a
        // group. The cast is needed because topLevelEdosOf takes a non-const item.
        return topLevelEdosOf(const_cast<TreeItem *>(item)).size();
    case EdoLevel:
        return any(m_edos, idFilter("ParentID = %1", item->key()));
    default:
        return 0;
    }
}

quint64 DLXContainmentModel::floorKeyOf(TreeItem *item) const
{
    const TreeItem *floor = ancestorAtLevel(FloorLevel, item);
    // Gives 0 when no floor row lies above the item.
    return floor ? floor->key() : 0;
}

void DLXContainmentModel::fetchMore(TreeItem *item)
{
    if (!canFetchMore(item))
        return;
    switch (item->level()) {
    case RootLevel:
        if (!m_modelFiles.isEmpty()) {
            for (int i = 0; i < m_modelFiles.recordCount(); ++i) {
                const TVQRecord file = m_modelFiles.recordAt(i);
                appendModelFileRow(file.asUInt64(QStringLiteral("ModelFileID")),
                                   file.asString(QStringLiteral("FileName")));
            }
        }
        break;
    case ModelFileLevel:
        chunkOf(item); // the revision the rows below are read for
        fetchBuildings(item);
        break;
    case BuildingLevel:
        fetchFloors(item);
        break;
    case FloorLevel:
        fetchSpecialties(item);
        break;
    case ElementTypeLevel:
        // All records in this group have the row's own type, so the row's key can serve for naming
        // them.
        fetchEdoRecords(item, topLevelEdosOf(item), false);
        break;
    case EdoLevel:
        // Child EDOs may be of another type than their parent, so each is named after its own.
        fetchEdos(item, idFilter("ParentID = %1", item->key()), true);
        break;
    default:
        break;
    }
    // Set even if a table was missing or nothing matched, so the item is not read again on every
    // request.
    markFetched(item);
}

DLXTreeItemModel::TreeItem *DLXContainmentModel::appendModelFileRow(quint64 modelFileId,
                                                                    const QString &name)
{
    const QVector<TreeItem *> added = appendRows(
        rootItem(), {{ModelFileLevel, modelFileId, name, QStringLiteral("modelfile.png")}});
    // Null means that appendRows reported no new row, so a caller has to test the result.
    return added.isEmpty() ? nullptr : added.first();
}

void DLXContainmentModel::fetchBuildings(TreeItem *modelFile)
{
    // Both tables are needed here: one gives the links, the other the names.
    if (m_modelFileBuildings.isEmpty() || m_buildings.isEmpty())
        return;
    const TVQRecordList links =
        m_modelFileBuildings.selectRecords(idFilter("ModelFileID = %1", modelFile->key()));
    QVector<TreeRow> rows;
    for (int i = 0; i < links.count(); ++i) {
        const quint64 buildingId = links.recordAt(i).asUInt64(QStringLiteral("BuildingID"));
        const TVQRecord building = m_buildings.locate(QStringLiteral("BuildingID"), buildingId);
        // A link whose building has no record still gets its row, with an empty name, so the
        // floors under it can be reached.
        rows.append({BuildingLevel, buildingId,
                     building.isEmpty() ? QString() : building.asString(QStringLiteral("Name")),
                     QStringLiteral("building.png")});
    }
    appendRows(modelFile, rows);
}

void DLXContainmentModel::fetchFloors(TreeItem *building)
{
    if (m_floors.isEmpty())
        return;
    const TVQRecordList floors =
        m_floors.selectRecords(idFilter("BuildingID = %1", building->key()));
    // Floors are listed in the order the selection returns them; they are not sorted by id or name
    // here.
    QVector<TreeRow> rows;
    for (int i = 0; i < floors.count(); ++i) {
        const TVQRecord floor = floors.recordAt(i);
        rows.append({FloorLevel, floor.asUInt64(QStringLiteral("FloorID")),
                     floor.asString(QStringLiteral("Name")), QStringLiteral("Floor.png")});
    }
    appendRows(building, rows);
}

void DLXContainmentModel::fetchSpecialties(TreeItem *floor)
{
    if (m_floorElementTypes.isEmpty() || m_elementTypes.isEmpty())
        return;
    // The map lists specialties by ascending id, while the types in each keep the order of the
    // floor's links, repeats included.
    std::map<quint64, QVector<qint64>> typesBySpecialty;
    const quint64 chunk = chunkOf(floor);
    // On a floor of one model file every listed type is its own, and no EDO need be read.
    const bool shared = isFloorShared(floor->key(), chunk);
    const TVQRecordList links =
        m_floorElementTypes.selectRecords(idFilter("FloorID = %1", floor->key()));
    for (int i = 0; i < links.count(); ++i) {
        const int typeId = links.recordAt(i).asInteger(QStringLiteral("ElementTypeID"));
        // Say chunks 11 and 12 share floor 5 and type 40 has EDOs there only in chunk 12. Under
        // chunk 11 the group is empty, so type 40 is left out.
        if (shared && topLevelEdos(chunk, floor->key(), typeId).isEmpty())
            continue;
        const TVQRecord type = m_elementTypes.locate(QStringLiteral("ElementTypeID"), typeId);
        // The specialty comes from the type's record, so a type without one has no place in the
        // tree.
        if (!type.isEmpty())
            typesBySpecialty[type.asUInt64(QStringLiteral("SpecialtyID"))].append(typeId);
    }
    QVector<TreeRow> specialtyRows;
    for (const auto &group : typesBySpecialty) {
        // A missing specialty table or record costs only the name; the row and its types still
        // appear.
        const TVQRecord specialty = m_specialties.isEmpty()
            ? TVQRecord()
            : m_specialties.locate(QStringLiteral("SpecialtyID"), group.first);
        specialtyRows.append({SpecialtyLevel, group.first,
                              specialty.isEmpty() ? QString()
                                                 : specialty.asString(QStringLiteral("Name")),
                              QStringLiteral("specialty.png")});
    }
    // The element type rows go in with their specialty, before any view knows of it.
    for (TreeItem *row : appendRows(floor, specialtyRows)) {
        // The floor may link a type more than once: 40, 41, 40 gives the two rows 40 and 41.
        QSet<quint64> seen;
        for (const qint64 typeId : typesBySpecialty[row->key()]) {
            if (!seen.contains(quint64(typeId))) {
                seen.insert(quint64(typeId));
                makeRow(row, {ElementTypeLevel, quint64(typeId), elementTypeName(int(typeId)),
                              QStringLiteral("ElementType.png")});
            }
        }
        // fetchMore has no case for specialties, so the mark is set here, where their children are
        // complete.
        markFetched(row);
    }
}

// Any link to a revision other than chunkId makes the floor shared: links 11 and 12 give true for
// chunk 11, a single link 11 gives false. Without the link table no floor counts as shared, and
// all its listed types are shown without a look at their EDOs.
bool DLXContainmentModel::isFloorShared(quint64 floorId, quint64 chunkId) const
{
    if (m_modelFileFloors.isEmpty())
        return false;
    const TVQRecordList links = m_modelFileFloors.selectRecords(idFilter("FloorID = %1", floorId));
    for (int i = 0; i < links.count(); ++i) {
        if (links.recordAt(i).asUInt64(QStringLiteral("ModelFileRevisionID")) != chunkId)
            return true;
    }
    return false;
}

// One pass over the table instead of one selection per element type row: a floor of many
// types would scan every EDO of the project once per type.
const QVector<TVQRecord> &DLXContainmentModel::topLevelEdos(quint64 chunkId, quint64 floorId,
                                                             int elementTypeId) const
{
    // The result is a reference, so a missing group needs an empty vector that outlives the call.
    // References into the groups must not be kept beyond forgetReadAhead.
    static const QVector<TVQRecord> none;
    // A flag is used because empty groups prove nothing: a project without top-level EDOs would
    // otherwise be scanned on every call.
    if (!m_topLevelEdosRead && !m_edos.isEmpty()) {
        // Neighbouring records mostly share chunk and floor: their group is looked up once.
        quint64 lastChunk = 0, lastFloor = 0;
        // Points into the nested groups. New chunks and floors are inserted only where this
        // pointer is set again, so no insertion can leave it dangling while it is in use.
        EdosByType *group = nullptr;
        for (int i = 0; i < m_edos.recordCount(); ++i) {
            const TVQRecord edo = m_edos.recordAt(i);
            // Only a stored parent id of 0 marks a top-level EDO. A null parent is passed over,
            // and without a parent field no record qualifies.
            if (m_fields.parentId < 0 || uint64At(edo, m_fields.parentId) != 0 ||
                edo.isNullAt(m_fields.parentId))
                continue;
            const quint64 chunk = uint64At(edo, m_fields.chunkId);
            const quint64 floor = uint64At(edo, m_fields.floorId);
            // Testing group first matters for the very first record: with chunk 0 and floor 0 it
            // would match the starting values and the pointer would still be null.
            if (!group || chunk != lastChunk || floor != lastFloor) {
                group = &m_topLevelEdos[chunk][floor];
                lastChunk = chunk;
                lastFloor = floor;
            }
            (*group)[integerAt(edo, m_fields.elementTypeId)].append(edo);
        }
    }
    m_topLevelEdosRead = true;
    // constFind adds nothing on a miss, whereas operator[] would leave an empty group behind for
    // each unknown id.
    const auto chunk = m_topLevelEdos.constFind(chunkId);
    if (chunk == m_topLevelEdos.constEnd())
        return none;
    const auto floor = chunk->constFind(floorId);
    if (floor == chunk->constEnd())
        return none;
    const auto edos = floor->constFind(elementTypeId);
    // Both branches are lasting objects of the same type, so the reference returned never refers
    // to a temporary copy.
    return edos == floor->constEnd() ? none : *edos;
}

const QVector<TVQRecord> &DLXContainmentModel::topLevelEdosOf(TreeItem *elementType) const
{
    return topLevelEdos(chunkOf(elementType), floorKeyOf(elementType), int(elementType->key()));
}

// Both have to be reset together. With only the groups cleared every type would seem to have no
// EDOs; with only the flag cleared the next scan would append every record a second time.
void DLXContainmentModel::forgetReadAhead()
{
    m_topLevelEdos.clear();
    m_topLevelEdosRead = false;
}

void DLXContainmentModel::fetchEdos(TreeItem *parent, const QString &filter, bool ownElementType)
{
    if (m_edos.isEmpty())
        return;
    const TVQRecordList selected = m_edos.selectRecords(filter);
    // The records are copied into a vector because fetchEdoRecords keeps pointers to its elements
    // while it builds the rows.
    QVector<TVQRecord> edos;
    for (int i = 0; i < selected.count(); ++i)
        edos.append(selected.recordAt(i));
    fetchEdoRecords(parent, edos, ownElementType);
}

// Top-level EDOs are named after the row's element type, child EDOs after their own.
void DLXContainmentModel::fetchEdoRecords(TreeItem *parent, const QVector<TVQRecord> &edos,
                                          bool ownElementType)
{
    const int level = parent->level() + 1;
    QVector<TreeRow> rows;
    // Points into edos, which must not change before the loop at the end. If an id occurs twice,
    // the later record wins.
    QHash<quint64, const TVQRecord *> byId;
    for (int i = 0; i < edos.size(); ++i) {
        const TVQRecord &edo = edos.at(i);
        const int typeId = ownElementType ? integerAt(edo, m_fields.elementTypeId)
                                          : int(parent->key());
        const quint64 id = uint64At(edo, m_fields.edoId);
        byId.insert(id, &edo);
        // Numbers start at 1 under each parent, so the third record ends in .3.
        rows.append({level, id, edoName(edo, typeId) + QLatin1Char('.') + QString::number(i + 1),
                     QStringLiteral("EDO.png")});
    }
    // Rows are matched to records by key, not by position. Each returned row must carry an id from
    // edos, because an unknown key would give a null pointer.
    for (TreeItem *row : appendRows(parent, rows))
        applyEdoAppearance(row, *byId.value(row->key()));
}

void DLXContainmentModel::addModelFile(const TVQRecord &modelFile)
{
    if (modelFile.isEmpty())
        return;
    // The new file may bring EDOs that an earlier scan did not see. Unlike the overload that takes
    // an id, this one leaves the check state alone.
    forgetReadAhead();
    appendModelFileRow(modelFile.asUInt64(QStringLiteral("ModelFileID")),
                       modelFile.asString(QStringLiteral("FileName")));
    // With the root marked, fetchMore does not read the model file table and append the same files
    // again.
    markFetched(rootItem());
}

void DLXContainmentModel::addModelFile(quint64 modelFileId)
{
    forgetReadAhead();
    // The record is needed only for the name; without it the row is added with an empty one.
    const TVQRecord record = m_modelFiles.isEmpty()
        ? TVQRecord()
        : m_modelFiles.locate(QStringLiteral("ModelFileID"), modelFileId);
    appendModelFileRow(modelFileId,
                       record.isEmpty() ? QString() : record.asString(QStringLiteral("FileName")));
    markFetched(rootItem());
    // The record's insert event may have added the row already: the imported file is checked
    // either way, or it would never be loaded.
    TreeItem *item = rootItem()->child(rootItem()->indexOfChildKey(modelFileId));
    if (item && item->checkState() != Qt::Checked)
        item->setCheckState(Qt::Checked);
}

void DLXContainmentModel::removeModelFile(const TVQRecord &modelFile)
{
    // The groups may hold EDOs of the file that goes, so they are dropped before the base class
    // handles the removal.
    forgetReadAhead();
    DLXEdoTreeModel::removeModelFile(modelFile);
}

void DLXContainmentModel::applyCheckedKeys(const QHash<quint64, QVector<quint64>> &keysByFloor)
{
    // The hash keys are matched with floor rows, and the ids in each list with the element type
    // rows below them.
    applyCheckedKeysAtLevel(FloorLevel, keysByFloor);
}

QHash<quint64, QVector<quint64>> DLXContainmentModel::elementTypeKeysByFloor(int state,
                                                                            TreeItem *item) const
{
    QHash<quint64, QVector<quint64>> keys;
    if (!item)
        return keys;
    switch (item->level()) {
    case RootLevel:
    case ModelFileLevel:
    case BuildingLevel:
        // The state is applied twice: first to choose the floors, then to choose the element types
        // on each of them.
        for (TreeItem *floor : itemsAtLevelWithCheckState(FloorLevel, state, item))
            keys[floor->key()] = keysAtLevelWithCheckState(ElementTypeLevel, state, floor);
        break;
    case FloorLevel:
        // The floor's entry is present even when no type has the state, with an empty list.
        keys[item->key()] = keysAtLevelWithCheckState(ElementTypeLevel, state, item);
        break;
    case SpecialtyLevel:
        // A specialty row answers for its whole floor: if types 40 and 50 of two specialties on
        // floor 5 match, either specialty gives {5: [40, 50]}.
        keys[item->parent()->key()] =
            keysAtLevelWithCheckState(ElementTypeLevel, state, item->parent());
        break;
    case ElementTypeLevel:
        // An element type row gives just itself, whatever its check state.
        keys[floorKeyOf(item)] = {item->key()};
        break;
    default:
        break;
    }
    return keys;
}
