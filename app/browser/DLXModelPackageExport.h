// Writes what one of the model trees has checked as a model package: info.db and model.db in the
// package schema, filled from the project's records and EDO details, and the geometry chunk
// files of the exported EDOs, packed into one ZIP file. Every failure stops the export with an
// error naming the step, and the target file is replaced only by a whole package.
#pragma once

#include "DLXPackageRowWriter.h"
#include "DLXPackageSelection.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

class DLXProject;
class QSqlDatabase;
class QSqlQuery;

class DLXModelPackageExport
{
public:
    // templateFolder holds the empty info.db and model.db; geoFolder the project's chunk files.
    DLXModelPackageExport(DLXProject *project, DLXPackageSelection selection,
                          const QString &templateFolder, const QString &geoFolder);

    bool hasSelection() const { return !m_selection.isEmpty(); }
    // Throws XKQException naming the failed step; the target is untouched then.
    void exportTo(const QString &targetPath);
    // Gets values from 0 to 100.
    void setProgressHandler(std::function<void(int)> handler) { m_progress = std::move(handler); }

    // Connection name the export opens and always closes; it stays registered with Qt until
    // the next export replaces it.
    static QString connectionName();

private:
    void writeModelDatabase(const QString &path);
    void writeEdos(QSqlDatabase &db);
    void writeEdoDetails(QSqlDatabase &db);
    void writeInfoDatabase(const QString &path);
    void copyChunks(const QString &folder) const;
    void report(int value); // each value once

    DLXProject *m_project;
    DLXPackageSelection m_selection;
    QString m_templateFolder;
    QString m_geoFolder;
    std::function<void(int)> m_progress;
    int m_reported = -1;

    QSet<quint64> m_elementTypes, m_elements, m_chunks;
    QHash<int, QVector<quint64>> m_edosByType;
    DLXChunkFloorSpecialties m_chunkFloorSpecialties;
};
