// Loading EDOs and their bodies from a revision's geometry chunk file.
#include "DLXChunkBodyReader.h"
#include "DLXChunkFile.h"
#include "DLXModelDataManager.h"
#include "DLXProgressBar.h"
#include "DLXProjectDamage.h"
#include "IDataReader.h"
#include "TVQRecordList.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcChunks, "loftwise.data.chunks")

} // namespace

// Answers -1 for no pool, when the table or the revision's record is missing. Callers test for
// below zero, so an offset of 0 counts as a pool.
qint64 DLXModelDataManager::bodyPoolOffset(quint64 chunkId) const
{
    if (m_revisionTable.isEmpty())
        return -1;
    const TVQRecord revision = m_revisionTable.recordByUniqueId(chunkId);
    return revision.isEmpty() ? -1 : revision.asInt64(QStringLiteral("BodyPoolOffset"));
}

// Leaves the loaded marks alone, so loadFloors may visit the same floor later and finds its EDOs
// in memory. As an entry point of its own it also tells the damage, which loadFloorChunkEdos
// merely gathers.
void DLXModelDataManager::loadFloorChunk(quint64 floorId, quint64 chunkId, DLXProgressBar *progress)
{
    const FloorChunk wanted{floorId, chunkId};
    auto records = edoRecordsByFloorChunk({wanted});
    loadFloorChunkEdos(wanted, records[wanted], progress);
    reportDamagedChunks();
}

// Pairs without a record get no entry, so callers read the map with operator[] and receive an
// empty list. Within a list the records keep their table order.
std::map<DLXModelDataManager::FloorChunk, QList<TVQRecord>>
DLXModelDataManager::edoRecordsByFloorChunk(const std::set<FloorChunk> &wanted) const
{
    std::map<FloorChunk, QList<TVQRecord>> found;
    const int count = m_edoTable.isEmpty() ? 0 : m_edoTable.recordCount();
    if (count == 0 || wanted.empty())
        return found;
    // One pass reading two columns by index: a filtered scan per floor reads every record again
    // and evaluates the filter by field name.
    const TVQRecord first = m_edoTable.record(0);
    // Column positions are taken from the first record and used for the whole table.
    const int floorColumn = first.fieldIndexOf(QStringLiteral("FloorID"));
    const int chunkColumn = first.fieldIndexOf(QStringLiteral("ChunkID"));
    for (int i = 0; i < count; ++i) {
        const TVQRecord record = m_edoTable.record(i);
        const FloorChunk key{record.asUInt64At(floorColumn), record.asUInt64At(chunkColumn)};
        // Both ids have to match: with floor 3 of chunk 7 wanted, a record of floor 3 in chunk 8
        // is passed over.
        if (wanted.count(key))
            found[key].append(record);
    }
    return found;
}

// Works in two passes: the EDOs are all made first and linked to their parents afterwards, since a
// child's record may come before its parent's. Damage is only noted here; the caller tells it once
// its whole load is over.
void DLXModelDataManager::loadFloorChunkEdos(const FloorChunk &floorChunk,
                                             const QList<TVQRecord> &records,
                                             DLXProgressBar *progress)
{
    if (m_edoTable.isEmpty())
        return;
    const quint64 chunkId = floorChunk.second;
    const qint64 poolOffset = bodyPoolOffset(chunkId);
    if (poolOffset < 0) {
        qCWarning(lcChunks) << "No body pool for revision" << chunkId << "- its chunk is skipped";
        return;
    }
    DLXChunkFile file;
    // Stays null when the file does not open, and the EDOs are then made without bodies. Otherwise
    // it refers into file, which must outlive the loop below.
    IDataReader *reader = nullptr;
    const QString path = chunkFilePath(chunkId);
    if (file.open(path)) {
        reader = &file.reader();
        // What a damaged file still holds is read all the same.
        if (!file.hasSoundLayout(poolOffset))
            noteDamagedChunk(chunkId);
    } else {
        qCWarning(lcChunks) << "Chunk file" << path
                            << "cannot be read: its EDOs load without bodies";
        // A file that is there but cannot be opened counts as damaged; a missing one does not.
        if (QFileInfo::exists(path))
            noteDamagedChunk(chunkId);
    }

    const int count = records.count();
    if (progress) {
        progress->resetProgress(count);
        QCoreApplication::processEvents();
        progress->setValue(0);
    }
    // Holds plain pointers to EDOs owned by m_edos. Those skipped as already loaded are not in it.
    std::vector<DLXEdoData *> newEdos;
    for (int i = 0; i < count; ++i) {
        loadEdo(records.at(i), reader, poolOffset, newEdos);
        if (progress)
            progress->step(i + 1);
    }
    // Just the EDOs made by this call are linked, so loading a floor again does not add a child
    // twice. The parent may come from this load or an earlier one.
    for (DLXEdoData *edo : newEdos) {
        const quint64 parentId = edo->parentId();
        if (parentId == 0)
            continue;
        if (DLXEdoData *parent = this->edo(parentId))
            parent->m_children.push_back(edo);
    }
    if (progress)
        progress->step(progress->maximum());
}

void DLXModelDataManager::loadEdo(const TVQRecord &record, IDataReader *reader, qint64 poolOffset,
                                  std::vector<DLXEdoData *> &newEdos)
{
    const quint64 edoId = record.asUInt64(QStringLiteral("EDOID"));
    // An EDO in memory stays as it is, with its bodies; the record is not read into it again.
    if (m_edos.contains(edoId))
        return;
    auto edo = std::make_unique<DLXEdoData>(record);
    if (reader)
        readEdoBodies(*edo, *reader, poolOffset);
    // The floor id and the plain pointer are taken before the move below, which leaves edo null.
    m_floorEdos[edo->floorId()].insert(edoId);
    newEdos.push_back(edo.get());
    m_edos.insert(edoId, std::move(edo));
}

// operator[] makes the chunk's cache on first use, and every EDO of the chunk reads through it, so
// a body shared by several is not decoded for each. A failed read marks the chunk, but the EDO
// stays with what was read.
void DLXModelDataManager::readEdoBodies(DLXEdoData &edo, IDataReader &reader, qint64 poolOffset)
{
    DLXChunkBodyReader bodies(reader, edo.chunkId(), poolOffset, m_bodyCache[edo.chunkId()]);
    if (!bodies.readBodies(edo.bodyInfoOffset(), edo.bodyNum(), edo.m_bodies, edo.m_isDrawing))
        noteDamagedChunk(edo.chunkId());
}

// The set remembers damaged chunks for damagedChunks(), the list holds those still to be told. A
// chunk with ten unreadable EDOs is therefore logged and queued once.
void DLXModelDataManager::noteDamagedChunk(quint64 chunkId)
{
    if (m_damagedChunks.contains(chunkId))
        return;
    qCWarning(lcChunks) << "Chunk file" << chunkFilePath(chunkId) << "is damaged";
    m_damagedChunks.insert(chunkId);
    m_unreportedDamage.append(chunkId);
}

void DLXModelDataManager::reportDamagedChunks()
{
    if (m_unreportedDamage.isEmpty())
        return;
    // The list is emptied before the call, so a listener that loads more and gets back here does
    // not hear of the same chunks twice.
    const QList<quint64> chunks = std::exchange(m_unreportedDamage, {});
    DLXProjectDamage::noticeGeometry(*this, chunks);
}

// Collects the record positions of all EDOs in one pass, then opens each revision's file once. The
// new damage is handed to the caller instead of the listener, and the queue is left empty, so no
// later load tells it again.
QList<quint64> DLXModelDataManager::checkChunkFiles()
{
    // Where each EDO's body records start and how many there are, by chunk.
    QHash<quint64, QVector<std::pair<quint64, qint64>>> recordsByChunk;
    const int count = m_edoTable.isEmpty() ? 0 : m_edoTable.recordCount();
    if (count > 0) {
        const TVQRecord first = m_edoTable.record(0);
        const int chunkColumn = first.fieldIndexOf(QStringLiteral("ChunkID"));
        const int offsetColumn = first.fieldIndexOf(QStringLiteral("BodyInfoOffset"));
        const int countColumn = first.fieldIndexOf(QStringLiteral("BodyNum"));
        for (int i = 0; i < count; ++i) {
            const TVQRecord record = m_edoTable.record(i);
            recordsByChunk[record.asUInt64At(chunkColumn)].append(
                {record.asUInt64At(offsetColumn), record.asIntegerAt(countColumn)});
        }
    }
    const int revisions = m_revisionTable.isEmpty() ? 0 : m_revisionTable.recordCount();
    for (int i = 0; i < revisions; ++i) {
        const quint64 chunkId = m_revisionTable.record(i).uniqueId();
        const QString path = chunkFilePath(chunkId);
        const qint64 poolOffset = bodyPoolOffset(chunkId);
        // A revision without a body pool is skipped by every load, whatever its file holds.
        if (!QFileInfo::exists(path) || poolOffset < 0)
            continue;
        DLXChunkFile file;
        bool whole = file.open(path) && file.hasSoundLayout(poolOffset);
        if (whole) {
            // The reader needs a body cache to refer to; a throwaway one keeps m_bodyCache as it
            // is.
            DLXChunkBodies unused;
            DLXChunkBodyReader records(file.reader(), chunkId, poolOffset, unused);
            // After the first bad position the && skips the remaining checks. A chunk that no EDO
            // names has an empty list here and is judged by its layout alone.
            for (const auto &[position, bodyCount] : qAsConst(recordsByChunk[chunkId]))
                whole = whole && records.recordsLieInFile(position, bodyCount);
        }
        if (!whole)
            noteDamagedChunk(chunkId);
    }
    return std::exchange(m_unreportedDamage, {});
}
