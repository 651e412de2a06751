// The rows of a model package's information and element tables, written into an open package
// database from the project's records: one prepared insert per table, ids without a record
// skipped. Each writer answers whether every row went in and stops at the first failed insert.
#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <map>
#include <set>

class DLXProject;

// Chunk id -> floor id -> the specialties of the exported EDOs there.
using DLXChunkFloorSpecialties = std::map<quint64, std::map<quint64, std::set<quint64>>>;

class DLXPackageRowWriter
{
public:
    DLXPackageRowWriter(const DLXProject *project, const QSqlDatabase &db);

    bool writeFiles(const QSet<quint64> &chunks, const QString &projectName);
    bool writeFloorGroups(const QSet<quint64> &buildings);
    bool writeFloors(const QSet<quint64> &floors);
    bool writeTrades(const QSet<quint64> &specialties);
    bool writeElementTypes(const QSet<quint64> &elementTypes);
    bool writeFileFloorTrades(const DLXChunkFloorSpecialties &triples);
    // The element rows and each element's property rows.
    bool writeElements(const QSet<quint64> &elements);

    // Why the last writer that answered false stopped.
    const QString &lastError() const { return m_lastError; }

private:
    class Insert;

    const DLXProject *m_project;
    QSqlDatabase m_db;
    QString m_lastError;
};
