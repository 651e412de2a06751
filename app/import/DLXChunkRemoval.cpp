/*
 * Removes the geometry of revisions or of whole model files in a fixed order: gather ids while the
 * rows exist, delete the records in one edit bracket, commit, drop chunks, notify. DLXChunkRemoval
 * carries the ids from step to step, since the tables cannot tell after the deletion which EDOs a
 * revision had. removeChunks owns the bracket and receives the deletion as a function, so both
 * registered operations share the same rollback and order.
 */
#include "DLXChunkRemoval.h"

#include "DLXAppPaths.h"
#include "DLXBusinessDataProcessor.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXModelDataManager.h"
#include "DLXProgressTicker.h"
#include "DLXProject.h"
#include "DLXProjectTables.h"
#include "IDLXDataProxy.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQException.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace {

TVQRecordList chunkRemovalRows(DLXProject &project, const char *table, const char *field,
                               quint64 id)
{
    return project.table(QLatin1String(table))
        .selectRecords(QStringLiteral("%1 = %2").arg(QLatin1String(field)).arg(id));
}

} // namespace

// Keeps references only, so the unit and the project must outlive this object.
DLXChunkRemoval::DLXChunkRemoval(DLXCentralProcessingUnit &unit, DLXProject &project)
    : m_unit(unit)
    , m_project(project)
{}

void DLXChunkRemoval::gather(quint64 revisionId)
{
    // Grows in step with m_revisionEdos, which is appended at the end: dropChunks pairs the two by
    // index.
    m_revisions.push_back(revisionId);
    const TVQTable sliced = m_project.table(QStringLiteral("SlicedEDO"));
    const TVQTable edoTable = m_project.table(QStringLiteral("EDO"));
    DLXProgressTicker progress(&m_unit, edoTable.recordCount() + sliced.recordCount());
    // The engine selects the revision's EDOs a slice at a time; an EDO's key is its unique id.
    const TVQRecordList rows = selectInSlices(
        edoTable, QStringLiteral("ChunkID = %1").arg(revisionId), progress.counter());
    QList<quint64> edos;
    edos.reserve(rows.count());
    for (int i = 0; i < rows.count(); ++i)
        edos.append(rows.record(i).uniqueId());
    // The binary search below needs sorted ids, while the report keeps the order of the selection;
    // hence a sorted copy beside the list.
    std::vector<quint64> sortedEdos(edos.cbegin(), edos.cend());
    std::sort(sortedEdos.begin(), sortedEdos.end());
    // The sliced EDOs of the revision's EDOs in one pass over their table, by EDO.
    std::unordered_map<quint64, std::vector<quint64>> slicedOfEdo;
    const QString edoField = QStringLiteral("EDOID");
    for (int i = 0; i < sliced.recordCount(); ++i) {
        progress.advance();
        const TVQRecord record = sliced.recordAt(i);
        const quint64 edoId = record.asUInt64(edoField);
        // One lookup per sliced row replaces a query per EDO: among 1000 EDOs it takes about ten
        // comparisons.
        if (std::binary_search(sortedEdos.cbegin(), sortedEdos.cend(), edoId))
            slicedOfEdo[edoId].push_back(record.uniqueId());
    }
    // Each EDO is reported followed by its sliced EDOs.
    for (const quint64 edoId : qAsConst(edos)) {
        // EDO 7 with slices 70 and 71, then EDO 9 with slice 90, are reported as 7, 70, 71, 9, 90,
        // while m_slicedIds gets 70, 71, 90.
        m_edoIds.push_back(edoId);
        const auto found = slicedOfEdo.find(edoId);
        if (found == slicedOfEdo.end())
            continue;
        for (const quint64 slicedId : found->second) {
            // The set lives across gather calls, so a slice met again under another revision is
            // neither reported nor dropped twice.
            if (!m_seenSliced.contains(slicedId)) {
                m_seenSliced.insert(slicedId);
                m_slicedIds.push_back(slicedId);
                m_edoIds.push_back(slicedId);
            }
        }
    }
    m_revisionEdos.append(edos);
}

void DLXChunkRemoval::deleteAxisRecords()
{
    const TVQTable axes = m_project.table(QStringLiteral("AxisEdo"));
    for (const quint64 revisionId : m_revisions) {
        // The ids are noted before the rows are deleted, as they cannot be read afterwards. This
        // is where notify's second list is filled, so it stays empty until this step has run.
        const TVQRecordList rows = chunkRemovalRows(m_project, "AxisEdo", "ChunkID", revisionId);
        for (int i = 0; i < rows.count(); ++i)
            m_axisIds.push_back(rows.record(i).uniqueId());
        deleteTableRecords(axes, rows);
    }
}

void DLXChunkRemoval::deleteRecords()
{
    DLXBusinessDataProcessor *business = m_unit.businessDataProcessor();
    for (const quint64 revisionId : m_revisions) {
        // Without a business data processor only the AxisEdo rows are deleted.
        if (business)
            business->removeRevision(revisionId);
    }
    deleteAxisRecords();
}

// Nothing here can be rolled back, so it must run after the commit. The manager is optional:
// without it the files and the proxy's chunks still go.
void DLXChunkRemoval::dropChunks()
{
    DLXModelDataManager *manager = DLXModelDataManager::current();
    const QString folder = projectGeoFolderPath(m_project.projectId());
    for (size_t i = 0; i < m_revisions.size(); ++i) {
        const quint64 revisionId = m_revisions[i];
        if (manager)
            manager->dropRemovedChunk(revisionId, m_revisionEdos.value(int(i)));
        // The result is not checked, so a revision that has no chunk file does not stop the
        // others.
        QFile::remove(folder + QStringLiteral("/%1.geo").arg(revisionId));
        if (IDLXDataProxy *proxy = IDLXDataProxy::instance())
            proxy->deleteChunk(&m_project, revisionId);
    }
    if (manager) {
        for (const quint64 slicedId : m_slicedIds)
            manager->removeSlicedEdo(slicedId);
    }
}

// The arguments are the addresses of this object's two vectors, passed as numbers. A receiver has
// to cast them back to vectors of quint64 and may use them only while this object lives; one that
// needs the ids longer must copy them.
void DLXChunkRemoval::notify(int code)
{
    m_unit.notifyObservers(code, {quint64(&m_edoIds), quint64(&m_axisIds)});
}

namespace {

// Deletes the records in one bracket (rolled back whole when any deletion fails), then drops the
// chunks and tells the observers.
void removeChunks(DLXChunkRemoval &removal, DLXProject &project,
                  const std::function<void()> &deleteRecords, int notification)
{
    // All deletions share this bracket. Any exception, of whatever type, rolls it back and is
    // passed on, so neither the chunks are dropped nor the observers told.
    project.beginEdit();
    try {
        deleteRecords();
    } catch (...) {
        project.rollbackEdit();
        throw;
    }
    project.commitEdit();
    removal.dropChunks();
    removal.notify(notification);
}

// The rows that name the model file itself; its own record comes last, so that a window
// following ModelFile records hears of nothing that a failure rolls back.
void deleteModelFileRecords(DLXProject &project, quint64 modelFileId)
{
    for (const char *name : {"ModelFileRevision", "ModelFileBuilding",
                             "ViewPointModelFileElement", "AccessoryModelFileElement"}) {
        const TVQTable table = project.table(QLatin1String(name));
        // A table that comes back empty is passed over, so a project without one of these tables
        // can still be handled.
        if (!table.isEmpty())
            deleteTableRecords(table, chunkRemovalRows(project, name, "ModelFileID", modelFileId));
    }
    const TVQTable modelFiles = project.table(QStringLiteral("ModelFile"));
    // A model file whose record is already gone is skipped without an error.
    if (const TVQRecord modelFile = modelFiles.recordByUniqueId(modelFileId))
        modelFiles.deleteRecord(modelFile);
}

} // namespace

void removeModelFiles(DLXCentralProcessingUnit &unit, DLXProject &project,
                      const std::vector<quint64> &modelFileIds)
{
    DLXChunkRemoval removal(unit, project);
    for (const quint64 modelFileId : modelFileIds) {
        // The revisions are read from the same ModelFileRevision rows that the bracket deletes
        // later, so gathering for all model files has to be finished before it opens.
        const TVQRecordList rows =
            chunkRemovalRows(project, "ModelFileRevision", "ModelFileID", modelFileId);
        for (int i = 0; i < rows.count(); ++i)
            removal.gather(rows.record(i).asUInt64(QStringLiteral("ModelFileRevisionID")));
    }
    removeChunks(removal, project, [&] {
        removal.deleteRecords();
        for (const quint64 modelFileId : modelFileIds)
            deleteModelFileRecords(project, modelFileId);
    }, dlxop::ModelFileGeometryRemoved);
}

// Has to run before either operation is requested. The arguments are model file ids for the first
// and revision ids for the second.
void registerGeometryRemovalOperations()
{
    DLXCentralProcessingUnit::setOperationHandler(
        dlxop::RemoveModelFileGeometry,
        [](DLXCentralProcessingUnit &unit, DLXProject &project, std::vector<quint64> &arguments) {
            removeModelFiles(unit, project, arguments);
        });
    DLXCentralProcessingUnit::setOperationHandler(
        dlxop::RemoveRevisionGeometry,
        [](DLXCentralProcessingUnit &unit, DLXProject &project, std::vector<quint64> &arguments) {
            DLXChunkRemoval removal(unit, project);
            for (const quint64 revisionId : arguments)
                removal.gather(revisionId);
            // Unlike removeModelFiles, this bracket does not call deleteModelFileRecords.
            removeChunks(removal, project, [&] { removal.deleteRecords(); },
                         dlxop::RevisionGeometryRemoved);
        });
}
