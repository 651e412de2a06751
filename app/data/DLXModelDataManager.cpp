/*
 * Keeps the open project's elements in memory and fills them floor by floor: table records choose
 * the model-file floors to load, and each floor's EDO records are then turned into objects with
 * bodies. Loading by floor ids and loading by records meet in loadRecords, and damage met on the
 * way is gathered and told once at the end. The sets of present revisions and loaded model-file
 * floors decide what later calls do, so removal has to update them together with the EDO maps.
 * Sliced EDOs and building transforms are made on first request and then kept.
 */
#include "DLXModelDataManager.h"

#include "DLXProgressBar.h"
#include "DLXProjectTables.h"
#include "DLXSlicedEdoData.h"
#include "TVQRecordList.h"
#include "XKQFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <cmath>

namespace {

DLXModelDataManager *currentManager = nullptr;

// Gives the free functions here the manager's translation context, so their texts are looked up
// under DLXModelDataManager.
struct ModelDataTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXModelDataManager)
};

// equalsFilter("FloorID", 12) gives "FloorID = 12". The field goes in first, so it must hold no %1
// marker of its own, or the id would land there.
QString equalsFilter(const char *field, quint64 id)
{
    return QStringLiteral("%1 = %2").arg(QLatin1String(field)).arg(id);
}

std::unique_ptr<DLXProgressBar> newProgressWindow()
{
    return std::make_unique<DLXProgressBar>(QApplication::activeWindow(), 0, 30, 450, 30);
}

// The index counts from 1: loadRecords passes k + 1, so the first of five records reads as 1/5.
QString loadingText(int index, int count)
{
    return ModelDataTexts::tr("Loading module %1/%2").arg(index).arg(count);
}

void finishProgress(DLXProgressBar &progress)
{
    progress.setValue(progress.maximum());
    progress.setProgressText(ModelDataTexts::tr("Finishing"));
}

} // namespace

DLXModelDataManager::DLXModelDataManager(const QString &geoFolderPath, const TVQModel &model)
    : m_edoTable(findProjectTable(model, QStringLiteral("EDO")))
    , m_slicedEdoTable(findProjectTable(model, QStringLiteral("SlicedEDO")))
    , m_modelFileFloorTable(findProjectTable(model, QStringLiteral("ModelFileFloor")))
    , m_revisionTable(findProjectTable(model, QStringLiteral("ModelFileRevision")))
    , m_modelFileTable(findProjectTable(model, QStringLiteral("ModelFile")))
    , m_buildingTable(findProjectTable(model, QStringLiteral("Building")))
    , m_floorTable(findProjectTable(model, QStringLiteral("Floor")))
    , m_geoFolderPath(geoFolderPath)
{
    // Comes after the initializers because the scan reads m_geoFolderPath.
    scanGeoFolder();
}

DLXModelDataManager::~DLXModelDataManager()
{
    // Another manager may have been made current in the meantime, and its pointer must survive
    // this one's end.
    if (currentManager == this)
        currentManager = nullptr;
}

DLXModelDataManager *DLXModelDataManager::current()
{
    return currentManager;
}

void DLXModelDataManager::setCurrent(DLXModelDataManager *manager)
{
    currentManager = manager;
}

// The file names carry the chunk ids: "42.geo" marks revision 42 as present. A name that is no
// number converts to 0.
void DLXModelDataManager::scanGeoFolder()
{
    QDir folder(m_geoFolderPath);
    if (!folder.exists()) {
        // mkdir makes just the last level, so the parent folder has to exist. A folder made now
        // has no files to list.
        QDir().mkdir(m_geoFolderPath);
        return;
    }
    const QStringList names = folder.entryList({QStringLiteral("*.geo")}, QDir::Files);
    for (const QString &name : names)
        m_presentRevisions.insert(name.left(name.lastIndexOf(QLatin1Char('.'))).toULongLong());
}

QString DLXModelDataManager::chunkFilePath(quint64 chunkId) const
{
    return m_geoFolderPath + QLatin1Char('/') + QString::number(chunkId) + QStringLiteral(".geo");
}

// Marks the revision without looking at the disk; whether its file can be opened shows when a
// floor of it is loaded.
void DLXModelDataManager::registerRevision(quint64 chunkId)
{
    m_presentRevisions.insert(chunkId);
}

void DLXModelDataManager::loadFloors(const QList<quint64> &floorIds, quint64 chunkId)
{
    if (floorIds.isEmpty())
        return;
    // Pending events run before the records are chosen, so a floor loaded by one of them is
    // already seen as loaded below.
    QCoreApplication::processEvents();
    std::unique_ptr<DLXProgressBar> progress = newProgressWindow();
    QList<TVQRecord> toLoad;
    QList<quint64> toRegister;
    for (const quint64 floorId : floorIds) {
        for (const TVQRecord &record :
             selectFromTable(m_modelFileFloorTable, equalsFilter("FloorID", floorId))) {
            const quint64 revision = record.asUInt64(QStringLiteral("ModelFileRevisionID"));
            // With chunkId 0 every revision passes; with 7 just the records of revision 7 do. A
            // model-file floor already loaded is skipped, so asking twice for the same floor adds
            // nothing.
            if ((chunkId != 0 && revision != chunkId) ||
                m_loadedModelFileFloors.contains(
                    record.asUInt64(QStringLiteral("ModelFileFloorID"))))
                continue;
            toLoad.append(record);
            // Floors can share a revision: floors 1 and 2 of an unregistered revision 7 put two
            // records in toLoad but a single 7 in toRegister.
            if (!m_presentRevisions.contains(revision) && !toRegister.contains(revision))
                toRegister.append(revision);
        }
    }
    progress->setValue(0);
    progress->setProgressText(ModelDataTexts::tr("Get Model Infos......"));
    // The bar first counts revisions to register; loadFloorChunkEdos resets it later to count each
    // floor's EDOs.
    progress->resetProgress(toRegister.size());
    progress->showProgress();
    for (int i = 0; i < toRegister.size(); ++i) {
        registerRevision(toRegister.at(i));
        progress->step(i + 1);
    }
    loadRecords(toLoad, *progress);
    finishProgress(*progress);
    // The window is closed before the damage is told, so the listener does not run behind it.
    progress.reset();
    reportDamagedChunks();
}

// Does not ask whether a floor is loaded already, unlike loadFloors. A floor given again is gone
// through again, and loadEdo passes over the EDOs that are in memory.
void DLXModelDataManager::loadModelFileFloors(const QList<TVQRecord> &records,
                                              DLXProgressBar *progress)
{
    // Owns a window made here, while progress merely points to it; progress must not be used after
    // the reset below.
    std::unique_ptr<DLXProgressBar> ownProgress;
    if (!progress) {
        ownProgress = newProgressWindow();
        progress = ownProgress.get();
        progress->setValue(0);
        progress->showProgress();
    }
    // Nothing to load leaves a caller's window as it is; a window of its own goes at once.
    if (records.isEmpty())
        return;
    loadRecords(records, *progress);
    finishProgress(*progress);
    ownProgress.reset();
    reportDamagedChunks();
}

void DLXModelDataManager::loadRecords(const QList<TVQRecord> &records, DLXProgressBar &progress)
{
    // Stays in record order, so floorChunks[k] belongs to records[k]. The set built from it for
    // the lookup drops repeated pairs.
    std::vector<FloorChunk> floorChunks;
    floorChunks.reserve(std::size_t(records.size()));
    for (const TVQRecord &record : records)
        floorChunks.emplace_back(record.asUInt64(QStringLiteral("FloorID")),
                                 record.asUInt64(QStringLiteral("ModelFileRevisionID")));
    auto edoRecords = edoRecordsByFloorChunk({floorChunks.begin(), floorChunks.end()});
    for (int k = 0; k < records.size(); ++k) {
        progress.setProgressText(loadingText(k + 1, records.size()));
        const FloorChunk &floorChunk = floorChunks[std::size_t(k)];
        loadFloorChunkEdos(floorChunk, edoRecords[floorChunk], &progress);
        // The mark is set whatever the load yielded, also for a floor without EDO records, for
        // which operator[] above gives an empty list. loadFloors then passes over the floor until
        // removeChunk clears the mark.
        m_loadedModelFileFloors.insert(records.at(k).asUInt64(QStringLiteral("ModelFileFloorID")));
    }
}

// Pairs the revisions by floor: if floors 10 and 11 of the old one are loaded and the new one has
// floors 11 and 12, just floor 11 of the new one is loaded. The old revision's EDOs and marks are
// left as they are.
void DLXModelDataManager::switchRevision(quint64 oldRevisionId, quint64 newRevisionId)
{
    const QList<TVQRecord> old =
        selectFromTable(m_modelFileFloorTable, equalsFilter("ModelFileRevisionID", oldRevisionId));
    registerRevision(newRevisionId);
    // The new revision's first model-file floor per floor, found once for all old ones.
    QHash<quint64, TVQRecord> newByFloor;
    for (const TVQRecord &record : selectFromTable(
             m_modelFileFloorTable, equalsFilter("ModelFileRevisionID", newRevisionId))) {
        const quint64 floorId = record.asUInt64(QStringLiteral("FloorID"));
        if (!newByFloor.contains(floorId))
            newByFloor.insert(floorId, record);
    }
    QList<TVQRecord> toLoad;
    for (const TVQRecord &record : old) {
        if (!m_loadedModelFileFloors.contains(record.asUInt64(QStringLiteral("ModelFileFloorID"))))
            continue;
        const auto match = newByFloor.constFind(record.asUInt64(QStringLiteral("FloorID")));
        if (match != newByFloor.cend())
            toLoad.append(*match);
    }
    loadModelFileFloors(toLoad, nullptr);
}

// Finds the ids through the tables, so it must run while the chunk's EDO, sliced EDO and
// model-file floor records still exist; dropRemovedChunk serves when they are gone. Ids are
// appended, so both lists may already hold those of other chunks.
void DLXModelDataManager::removeChunk(quint64 chunkId, QList<quint64> *edoIds,
                                      QList<quint64> *slicedEdoIds)
{
    // True just for a revision that was marked present; for others the disk is not touched.
    if (m_presentRevisions.remove(chunkId)) {
        const QString path = chunkFilePath(chunkId);
        if (fileExists(path))
            deleteFile(path);
    }
    for (const TVQRecord &record : selectFromTable(m_edoTable, equalsFilter("ChunkID", chunkId))) {
        const quint64 edoId = record.asUInt64(QStringLiteral("EDOID"));
        edoIds->append(edoId);
        for (const TVQRecord &sliced :
             selectFromTable(m_slicedEdoTable, equalsFilter("EDOID", edoId)))
            slicedEdoIds->append(sliced.uniqueId());
        // take moves ownership out of the table: the object lives through this if, long enough to
        // give its floor id, and is then destroyed. The id was reported above even if the EDO was
        // never loaded.
        if (const std::unique_ptr<DLXEdoData> dropped = m_edos.take(edoId))
            removeFloorEdo(dropped->floorId(), edoId);
    }
    // With the marks gone, loadFloors can load these floors again should the revision come back.
    for (const TVQRecord &record :
         selectFromTable(m_modelFileFloorTable, equalsFilter("ModelFileRevisionID", chunkId)))
        m_loadedModelFileFloors.remove(record.asUInt64(QStringLiteral("ModelFileFloorID")));
}

// Looks for the file whether or not the revision was marked present, and passes over ids that are
// not in memory.
void DLXModelDataManager::dropRemovedChunk(quint64 chunkId, const QList<quint64> &edoIds)
{
    m_presentRevisions.remove(chunkId);
    const QString path = chunkFilePath(chunkId);
    if (fileExists(path))
        deleteFile(path);
    for (const quint64 edoId : edoIds) {
        if (const std::unique_ptr<DLXEdoData> dropped = m_edos.take(edoId))
            removeFloorEdo(dropped->floorId(), edoId);
    }
}

// The manager keeps ownership: the pointer lasts until removeChunk or dropRemovedChunk takes the
// EDO out, or the manager dies.
DLXEdoData *DLXModelDataManager::edo(quint64 edoId) const
{
    return m_edos.value(edoId);
}

// Gives a reference into the hash, or to one shared empty set for an unknown floor, so asking adds
// no entry. Copy the set before loading or removing EDOs while walking it, since both change it.
const QSet<quint64> &DLXModelDataManager::floorEdoIds(quint64 floorId) const
{
    static const QSet<quint64> none;
    const auto found = m_floorEdos.constFind(floorId);
    return found == m_floorEdos.cend() ? none : *found;
}

void DLXModelDataManager::removeFloorEdo(quint64 floorId, quint64 edoId)
{
    const auto found = m_floorEdos.find(floorId);
    if (found != m_floorEdos.end())
        found->remove(edoId);
}

// Appends the ids and makes the objects not in memory yet. slicedEdo looks just among objects made
// here, so this has to run first for the EDO. Objects already made are kept, and pointers to them
// stay good.
void DLXModelDataManager::slicedEdos(quint64 edoId, QList<quint64> *slicedEdoIds)
{
    // Asked for every EDO a floor builds: with no sliced EDOs no filter is parsed for each.
    if (m_slicedEdoTable.isEmpty() || m_slicedEdoTable.recordCount() == 0)
        return;
    for (const TVQRecord &record :
         selectFromTable(m_slicedEdoTable, equalsFilter("EDOID", edoId))) {
        const quint64 id = record.uniqueId();
        if (!m_slicedEdos.contains(id))
            m_slicedEdos.insert(id, std::make_unique<DLXSlicedEdoData>(record));
        slicedEdoIds->append(id);
    }
}

DLXSlicedEdoData *DLXModelDataManager::slicedEdo(quint64 slicedEdoId) const
{
    return m_slicedEdos.value(slicedEdoId);
}

// Drops the object, not its record: while the record stands, the next slicedEdos call makes the
// object anew.
void DLXModelDataManager::removeSlicedEdo(quint64 slicedEdoId)
{
    m_slicedEdos.erase(slicedEdoId);
}

// loadBuildingTransform leaves an entry in every case, the identity at least, so a building is
// read once and then answered from memory.
DLXMatrix DLXModelDataManager::buildingTransform(quint64 buildingId)
{
    if (!m_buildingTransforms.contains(buildingId))
        loadBuildingTransform(buildingId);
    return m_buildingTransforms.value(buildingId);
}

// Called directly, it reads a known building again: a usable text replaces the transform, while a
// missing record keeps the one in place.
void DLXModelDataManager::loadBuildingTransform(quint64 buildingId)
{
    if (!m_buildingTransforms.contains(buildingId))
        m_buildingTransforms.insert(buildingId, identityMatrix());
    const TVQRecord building =
        m_buildingTable.isEmpty() ? TVQRecord() : m_buildingTable.recordByUniqueId(buildingId);
    if (building.isEmpty())
        return;
    const QStringList parts =
        building.asString(QStringLiteral("Transformation")).split(QLatin1Char(','));
    // Fewer than sixteen parts or a number that is not finite leaves the transform as it was
    // rather than half a matrix; a part that is no number reads as 0.
    if (parts.size() < 16)
        return;
    DLXMatrix read;
    // The C locale reads "1.5" alike under any user's decimal separator, and trimming allows "1,
    // 0, 0". Parts after the sixteenth are ignored.
    const QLocale c = QLocale::c();
    for (int i = 0; i < 16; ++i) {
        read[size_t(i)] = c.toFloat(parts.at(i).trimmed());
        if (!std::isfinite(read[size_t(i)]))
            return;
    }
    m_buildingTransforms.insert(buildingId, read);
}

// Changes memory alone; a later loadBuildingTransform replaces this value if the record holds a
// usable matrix.
void DLXModelDataManager::setBuildingTransform(quint64 buildingId, const DLXMatrix &transform)
{
    m_buildingTransforms[buildingId] = transform;
}

// A floor takes the transform of its building; without a floor record the identity applies.
DLXMatrix DLXModelDataManager::floorTransform(quint64 floorId)
{
    const TVQRecord floor =
        m_floorTable.isEmpty() ? TVQRecord() : m_floorTable.recordByUniqueId(floorId);
    if (floor.isEmpty())
        return identityMatrix();
    return buildingTransform(floor.asUInt64(QStringLiteral("BuildingID")));
}

// Falls back step by step: revision 42 without a record is named "42"; with one, the model file's
// name is tried, then the revision's own file name, then "42" again.
QString DLXModelDataManager::modelFileName(quint64 chunkId) const
{
    const TVQRecord revision =
        m_revisionTable.isEmpty() ? TVQRecord() : m_revisionTable.recordByUniqueId(chunkId);
    if (revision.isEmpty())
        return QString::number(chunkId);
    const TVQRecord modelFile =
        m_modelFileTable.isEmpty()
            ? TVQRecord()
            : m_modelFileTable.recordByUniqueId(revision.asUInt64(QStringLiteral("ModelFileID")));
    const QString name =
        modelFile.isEmpty() ? QString() : modelFile.asString(QStringLiteral("Name"));
    if (!name.isEmpty())
        return name;
    const QString fileName = revision.asString(QStringLiteral("FileName"));
    return fileName.isEmpty() ? QString::number(chunkId) : fileName;
}

int DLXModelDataManager::decodedBodyCount() const
{
    int count = 0;
    for (const auto &chunk : m_bodyCache)
        count += int(chunk.second.size());
    return count;
}
