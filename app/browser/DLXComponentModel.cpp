/*
 * Fills a tree of model files, specialties, element types, elements and EDOs from the project's
 * tables, reading each part when it is first needed. bindTables has to run first. Until a row is
 * fetched, hasChildren answers with look-ups; fetchMore then adds the rows and marks the parent,
 * after which the real child count decides. Fetching a model file also stores its floor ids on the
 * row, and the element rows below depend on that list to find their EDOs. Checked elements are
 * passed in and out grouped by model file id.
 */
#include "DLXComponentModel.h"

#include "DLXProject.h"
#include "TVQRecordList.h"

#include <map>

namespace {

// The format holds one %1 for the id: "ParentID = %1" with 12 becomes "ParentID = 12".
QString componentFilter(const char *format, quint64 id)
{
    return QString::fromLatin1(format).arg(id);
}

// ParentID = 0 keeps child EDOs out. They are read through their parent's id in fetchChildEdos,
// and without this term a child with the same floor and element would also be listed directly
// under the element.
QString floorElementEdoFilter(quint64 floorId, quint64 elementId)
{
    return QStringLiteral("(FloorID = %1) and (ElementID = %2) and (ParentID = 0)")
        .arg(floorId)
        .arg(elementId);
}

} // namespace

DLXComponentModel::DLXComponentModel(QObject *parent)
    : DLXEdoTreeModel(EdoLevel, parent)
{}

DLXComponentModel::~DLXComponentModel() = default;

void DLXComponentModel::bindTables(const DLXProject *project)
{
    // Without a project each name yields a default table, which is why the readers test isEmpty()
    // before they use one.
    auto table = [project](const char *name) {
        return project ? project->table(QLatin1String(name)) : TVQTable();
    };
    m_modelFiles = table("ModelFile");
    m_modelFileBuildings = table("ModelFileBuilding");
    m_floors = table("Floor");
    m_floorElements = table("FloorElement");
    m_specialties = table("Specialty");
    bindEdoTables(project);
}

bool DLXComponentModel::isCheckableLevel(int level) const
{
    return level < EdoLevel;
}

bool DLXComponentModel::isCheckLeafLevel(int level) const
{
    // EDO rows lie below this level and take no part in checks, so elements carry the lowest check
    // state.
    return level == ElementLevel;
}

bool DLXComponentModel::canFetchMore(TreeItem *item) const
{
    // Child EDO rows are the end of the tree: they are never fetched, so an EDO nested deeper does
    // not show. The fetched mark stops a second read that would append the same rows again.
    return item && item->level() < ChildEdoLevel && !isFetched(item);
}

bool DLXComponentModel::hasChildren(TreeItem *item) const
{
    if (!item)
        return false;
    // Once a row is fetched its real child count replaces the look-ups below, so an arrow
    // disappears if the fetch found nothing.
    if (isFetched(item) || item->level() >= ChildEdoLevel)
        return item->childCount() > 0;
    switch (item->level()) {
    case RootLevel:
        return !m_modelFiles.isEmpty() && m_modelFiles.recordCount() > 0;
    case ModelFileLevel:
        return modelFileHasElements(item);
    case ElementLevel:
        // An element's EDOs may lie on any floor of its model file, so the floors are tried in
        // turn until one has a match. The floor list is there by now, because element rows are
        // made only after fetchModelFile has stored it.
        for (const quint64 floor : floorIds(modelFileOf(item))) {
            if (!m_edos.isEmpty() && !m_edos.findFirst(floorElementEdoFilter(floor, item->key())).isEmpty())
                return true;
        }
        return false;
    case EdoLevel:
        return !m_edos.isEmpty()
            && !m_edos.findFirst(componentFilter("ParentID = %1", item->key())).isEmpty();
    // Specialty and element type rows are marked fetched when they are made, so their child count
    // has already answered above.
    default:
        return false;
    }
}

// Any element of the live revision gives the arrow: elements may lie on later floors only, and
// a file without arrow could never be opened.
bool DLXComponentModel::modelFileHasElements(TreeItem *modelFile) const
{
    // Chunk 0 counts as having no revision and gives no arrow, whatever the element table holds.
    const quint64 chunk = chunkOf(modelFile);
    return chunk != 0 && !m_elements.isEmpty() &&
           !m_elements.findFirst(componentFilter("ChunkID = %1", chunk)).isEmpty();
}

void DLXComponentModel::fetchMore(TreeItem *item)
{
    if (!canFetchMore(item))
        return;
    switch (item->level()) {
    case RootLevel:
        for (int i = 0; !m_modelFiles.isEmpty() && i < m_modelFiles.recordCount(); ++i) {
            const TVQRecord file = m_modelFiles.recordAt(i);
            appendModelFileRow(file.asUInt64(QStringLiteral("ModelFileID")),
                               file.asString(QStringLiteral("FileName")));
        }
        break;
    case ModelFileLevel:
        fetchModelFile(item);
        break;
    case ElementLevel:
        fetchElementEdos(item);
        break;
    case EdoLevel:
        fetchChildEdos(item);
        // An expanded EDO row gains an (inert) check box: level 5 takes no part in checks.
        item->setCheckable(true);
        break;
    default:
        break;
    }
    // The mark is set even when no row was added, so an empty item is not queried again.
    markFetched(item);
}

void DLXComponentModel::appendModelFileRow(quint64 modelFileId, const QString &name)
{
    appendRows(rootItem(), {{ModelFileLevel, modelFileId, name, QStringLiteral("modelfile.png")}});
}

// A missing table or an unknown id gives an empty name instead of an error, so the row still
// appears.
QString DLXComponentModel::recordName(const TVQTable &table, const char *idField, quint64 id,
                                      const char *nameField) const
{
    const TVQRecord record =
        table.isEmpty() ? TVQRecord() : table.locate(QLatin1String(idField), id);
    return record.isEmpty() ? QString() : record.asString(QLatin1String(nameField));
}

// One pass over the model file's floors and their elements gives the floors, specialties,
// element types and elements, each group in ascending id order.
void DLXComponentModel::fetchModelFile(TreeItem *modelFile)
{
    // Specialty id to element type id to element ids. The maps sort the first two; element ids
    // stay in the order the floors deliver them and may repeat.
    std::map<quint64, std::map<quint64, QVector<quint64>>> groups;
    QVariantList floorList;
    const quint64 chunk = chunkOf(modelFile);
    // Without these tables the floors are still collected, but no rows follow.
    const bool elementsKnown = !m_floorElements.isEmpty() && !m_elements.isEmpty();
    const TVQRecordList links = m_modelFileBuildings.isEmpty() || m_floors.isEmpty()
        ? TVQRecordList()
        : m_modelFileBuildings.selectRecords(
              componentFilter("ModelFileID = %1", modelFile->key()));
    for (int i = 0; !links.isEmpty() && i < links.count(); ++i) {
        const TVQRecordList floors = m_floors.selectRecords(componentFilter(
            "BuildingID = %1", links.recordAt(i).asUInt64(QStringLiteral("BuildingID"))));
        for (int f = 0; f < floors.count(); ++f) {
            const quint64 floorId = floors.recordAt(f).asUInt64(QStringLiteral("FloorID"));
            // A building linked twice lists its floors once.
            if (floorList.contains(floorId))
                continue;
            floorList.append(floorId);
            if (!elementsKnown)
                continue;
            const TVQRecordList placed =
                m_floorElements.selectRecords(componentFilter("FloorID = %1", floorId));
            for (int e = 0; e < placed.count(); ++e) {
                const quint64 elementId = placed.recordAt(e).asUInt64(QStringLiteral("ElementID"));
                const TVQRecord element = m_elements.locate(QStringLiteral("ElementID"), elementId);
                // Another model file's element on a floor both share.
                if (element.isEmpty() || element.asUInt64(QStringLiteral("ChunkID")) != chunk)
                    continue;
                // Widening through qint64 keeps a negative type id recoverable: -1 is stored as
                // 18446744073709551615, and int() in the look-up below turns it back into -1.
                const quint64 typeId =
                    quint64(qint64(element.asInteger(QStringLiteral("ElementTypeID"))));
                groups[element.asUInt64(QStringLiteral("SpecialtyID"))][typeId].append(elementId);
            }
        }
    }
    // Stored before any row goes in, since a view may ask a new element row for children at once
    // and hasChildren reads this list.
    modelFile->setData(floorList, FloorIdsRole);

    QVector<TreeRow> specialtyRows;
    for (const auto &specialty : groups)
        specialtyRows.append({SpecialtyLevel, specialty.first,
                              recordName(m_specialties, "SpecialtyID", specialty.first),
                              QStringLiteral("specialty.png")});
    // Types and elements go in with their specialty, before any view knows of them.
    for (TreeItem *specialtyRow : appendRows(modelFile, specialtyRows)) {
        // The group is found by the row's key, so it does not matter in which order appendRows
        // returns the rows.
        for (const auto &type : groups[specialtyRow->key()]) {
            const TVQRecord typeRecord = m_elementTypes.isEmpty()
                ? TVQRecord()
                : m_elementTypes.locate(QStringLiteral("ElementTypeID"), int(type.first));
            // A type without a record is left out together with its elements, whereas a specialty
            // without a record keeps its row under an empty name.
            if (typeRecord.isEmpty())
                continue;
            TreeItem *typeRow =
                makeRow(specialtyRow, {ElementTypeLevel, type.first,
                                       typeRecord.asString(QStringLiteral("Name")),
                                       QStringLiteral("ElementType.png")});
            for (const quint64 elementId : type.second) {
                // An element placed on floors 3 and 4 is in the list twice but gets one row;
                // fetchElementEdos later gathers its EDOs from both floors.
                if (typeRow->indexOfChildKey(elementId) < 0)
                    makeRow(typeRow, {ElementLevel, elementId,
                                      recordName(m_elements, "ElementID", elementId),
                                      QStringLiteral("element.png")});
            }
            // fetchMore has no case for types or specialties, so both are marked here, where their
            // children are complete.
            markFetched(typeRow);
        }
        markFetched(specialtyRow);
    }
}

QVector<TVQRecord> DLXComponentModel::selectEdos(const QString &filter) const
{
    QVector<TVQRecord> edos;
    if (m_edos.isEmpty())
        return edos;
    const TVQRecordList selected = m_edos.selectRecords(filter);
    for (int i = 0; i < selected.count(); ++i)
        edos.append(selected.recordAt(i));
    return edos;
}

// Each floor's EDOs come as one block of rows; they are numbered on from one floor to the
// next, in the model file's floor order.
void DLXComponentModel::fetchElementEdos(TreeItem *element)
{
    // If the first floor has three EDOs they end in .1 to .3, and the next floor's first one ends
    // in .4. Starting afresh on each floor could give two rows the same name.
    int numbered = 0;
    for (const quint64 floor : floorIds(modelFileOf(element))) {
        const QVector<TVQRecord> edos = selectEdos(floorElementEdoFilter(floor, element->key()));
        appendEdoRows(element, edos, numbered);
        numbered += edos.size();
    }
}

// Child EDOs are selected by parent alone, on whatever floor they lie, and are numbered from 1
// under each parent.
void DLXComponentModel::fetchChildEdos(TreeItem *edo)
{
    appendEdoRows(edo, selectEdos(componentFilter("ParentID = %1", edo->key())));
}

// EDOs without an element, child EDOs included, are named after the type of the element row
// above them.
void DLXComponentModel::appendEdoRows(TreeItem *parent, const QVector<TVQRecord> &edos,
                                      int numberedBefore)
{
    const TreeItem *typeRow = ancestorAtLevel(ElementTypeLevel, parent);
    // Type 0 is passed to edoName when no element type row lies above the parent.
    const int rowType = typeRow ? int(typeRow->key()) : 0;
    QVector<TreeRow> rows;
    // Points into edos, which must stay unchanged until the appearance has been applied below. If
    // an id occurs twice, the later record wins.
    QHash<quint64, const TVQRecord *> byId;
    for (int i = 0; i < edos.size(); ++i) {
        const quint64 id = uint64At(edos.at(i), m_fields.edoId);
        byId.insert(id, &edos.at(i));
        rows.append({parent->level() + 1, id,
                     edoName(edos.at(i), rowType) + QLatin1Char('.') +
                         QString::number(numberedBefore + i + 1),
                     QStringLiteral("EDO.png")});
    }
    // Records are matched by key, not by position. Each returned row must carry one of the ids
    // just passed, because an unknown key would give a null pointer here.
    for (TreeItem *row : appendRows(parent, rows))
        applyEdoAppearance(row, *byId.value(row->key()));
}

void DLXComponentModel::addModelFile(const TVQRecord &modelFile)
{
    if (modelFile.isEmpty())
        return;
    const quint64 id = modelFile.asUInt64(QStringLiteral("ModelFileID"));
    if (!findItem(id, rootItem()))
        appendModelFileRow(id, modelFile.asString(QStringLiteral("FileName")));
    // With the root marked, fetchMore does not read the model file table and append this file a
    // second time.
    markFetched(rootItem());
}

void DLXComponentModel::addModelFile(quint64 modelFileId)
{
    // The name comes from the table, so a file whose record is not there yet gets a row with an
    // empty name.
    if (!findItem(modelFileId, rootItem()))
        appendModelFileRow(modelFileId,
                           recordName(m_modelFiles, "ModelFileID", modelFileId, "FileName"));
    markFetched(rootItem());
}

void DLXComponentModel::applyCheckedKeys(const QHash<quint64, QVector<quint64>> &keysByModelFile)
{
    applyCheckedKeysAtLevel(ModelFileLevel, keysByModelFile);
}

DLXTreeItemModel::TreeItem *DLXComponentModel::modelFileOf(TreeItem *item) const
{
    if (item && item->level() == ModelFileLevel)
        return item;
    return item ? ancestorAtLevel(ModelFileLevel, item) : nullptr;
}

// A specialty or type row gives only the elements beneath itself, but under its model file's key:
// with elements 70 and 71 matching in file 7 the result is {7: [70, 71]}. If none match, the key
// is still present with an empty list. For an element row the state is not looked at.
QHash<quint64, QVector<quint64>> DLXComponentModel::elementKeysByModelFile(int state,
                                                                          TreeItem *item) const
{
    QHash<quint64, QVector<quint64>> keys;
    if (!item)
        return keys;
    if (item->level() == ElementLevel) {
        if (const TreeItem *modelFile = modelFileOf(item))
            keys[modelFile->key()] = {item->key()};
    } else if (item->level() <= ModelFileLevel) {
        keys[item->key()] = keysAtLevelWithCheckState(ElementLevel, state, item);
    } else if (const TreeItem *modelFile = modelFileOf(item)) {
        keys[modelFile->key()] = keysAtLevelWithCheckState(ElementLevel, state, item);
    }
    return keys;
}

// Stays empty until the model file has been fetched, because the floors come from the list stored
// on its row.
QHash<quint64, quint64> DLXComponentModel::floorModelFileMap(TreeItem *item) const
{
    QHash<quint64, quint64> floors;
    const TreeItem *modelFile = modelFileOf(item);
    if (!modelFile)
        return floors;
    for (const quint64 floor : floorIds(modelFile))
        floors.insert(floor, modelFile->key());
    return floors;
}

QVector<quint64> DLXComponentModel::floorIds(const TreeItem *item) const
{
    QVector<quint64> ids;
    if (!item || item->level() != ModelFileLevel)
        return ids;
    // A row without a stored list gives an invalid QVariant, whose toList() is empty, so no
    // separate test is needed.
    for (const QVariant &floor : item->data(FloorIdsRole).toList())
        ids.append(floor.toULongLong());
    return ids;
}
