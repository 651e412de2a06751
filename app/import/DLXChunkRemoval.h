// Takes revisions' geometry out of the open project. What goes is gathered while the records are
// there; the records (the revision's own, its AxisEdo rows) are deleted inside the caller's edit
// bracket; the chunk files, the model data in memory and the data proxy's chunks go only after
// that bracket committed, so a failed deletion leaves every file its records need.
#pragma once

#include <QList>
#include <QSet>

#include <vector>

class DLXCentralProcessingUnit;
class DLXProject;

class DLXChunkRemoval
{
public:
    DLXChunkRemoval(DLXCentralProcessingUnit &unit, DLXProject &project);

    // Notes the revision's EDOs, the sliced EDOs cut from them (each once) and its AxisEdo
    // records.
    void gather(quint64 revisionId);
    // Deletes the gathered revisions' records and AxisEdo rows (each in the current bracket).
    void deleteRecords();
    // Deletes only the AxisEdo rows; the revision's other records go with another step.
    void deleteAxisRecords();
    // Once the records are committed: chunk files, EDOs and sliced EDOs in memory, proxy chunks.
    void dropChunks();
    // The notification's arguments: the dropped EDO ids, each followed by its sliced EDOs' ids,
    // and the deleted AxisEdo ids.
    void notify(int code);

private:
    DLXCentralProcessingUnit &m_unit;
    DLXProject &m_project;
    std::vector<quint64> m_revisions;
    QList<QList<quint64>> m_revisionEdos;
    std::vector<quint64> m_edoIds;
    std::vector<quint64> m_slicedIds;
    QSet<quint64> m_seenSliced;
    std::vector<quint64> m_axisIds;
};

// Takes the model files out of the project whole: every record of their revisions, the rows that
// name them and their own records in one bracket (all of it or, on any failure, nothing), then
// their chunks; notifies 515.
void removeModelFiles(DLXCentralProcessingUnit &unit, DLXProject &project,
                      const std::vector<quint64> &modelFileIds);

// Makes the central processing unit perform operations 261 (model files, whole) and 262
// (revisions).
void registerGeometryRemovalOperations();
