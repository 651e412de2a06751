// What of an open project's own files could not be read: its EDO details (the detail store)
// and the geometry of model files (their chunk files). The files are checked when a project
// file is opened, and reads note what they meet later; the damaged parts are named for the
// user. Nothing here writes a damaged file: the store takes no writes, chunk files are never
// rewritten, and a save keeps both as they were.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class DLXModelDataManager;
class IDLXProjectData;

class DLXProjectDamage
{
public:
    // Checks the project's files through: the EDO detail store whole, holding EDO details when
    // the project has EDOs, and every chunk file laid out as its records say. Answers the
    // damaged parts' names.
    static QStringList check(const IDLXProjectData &project, DLXModelDataManager &manager);
    // The damaged parts known now, by the check or by reads since.
    static QStringList known(const IDLXProjectData &project, const DLXModelDataManager &manager);

    // Hears the names of the parts a read found damaged, once per part, after the read.
    using Listener = std::function<void(const QStringList &parts)>;
    // Answers the listener it replaces; an empty one says nothing.
    static Listener setListener(Listener listener);
    static void noticeEdoDetails(const QString &damage);
    static void noticeGeometry(const DLXModelDataManager &manager, const QList<quint64> &chunkIds);

    static QString edoDetailsPart(const QString &damage);
    static QString geometryPart(const QString &modelFileName);
};
