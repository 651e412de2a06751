// The project files of one projects folder, free of any window: the project list, one folder
// per project (its database, a backup, the EDO detail store, stored files, geometry chunk
// files), and templates from a template folder. The local data proxy and the data server both
// keep their projects through it.
#pragma once

#include "DLXEdoPropLocalPersistence.h"
#include "DLXProjectLock.h"
#include "TVQModel.h"

#include <QByteArray>
#include <QString>

class QDataStream;
class QIODevice;

class DLXProjectStore
{
public:
    // Both folders end with '/'.
    DLXProjectStore(const QString &projectsRoot, const QString &templateFolder);

    const QString &projectsRoot() const { return m_projectsRoot; }
    QString projectFolder(quint64 projectId) const;
    QString projectDatabasePath(quint64 projectId) const;
    QString backupPath(quint64 projectId) const;
    // Created when missing.
    QString projectFileFolder(quint64 projectId) const;
    QString edoDetailDatabasePath(quint64 projectId) const;
    QString geoFolderPath(quint64 projectId) const;
    QString geoFilePath(quint64 projectId, quint64 chunkId) const;
    DLXEdoPropLocalPersistence *detailStore(quint64 projectId) const;

    // The project kept to this process while the lock lives (DLXProjectLock), through the hidden
    // file ".<id>.lock" of the projects folder. The import, the backup's restore and the loading
    // of a project take it for their own time, and are refused (XKQException naming the project
    // and who holds it) while another process holds it; whoever keeps a project open holds it.
    DLXProjectLock lockProject(quint64 projectId) const;

    // Loaded once and kept; throws XKQException when it does not load.
    TVQModel projectList();
    // Whether the project list names the project: it was saved (or opened from its file) once.
    bool isListed(quint64 projectId);
    void saveProjectList();
    // The project's row of the list (id, name, creation and last-open date), added and saved;
    // false when the list has no "Projects" table.
    bool addToProjectList(quint64 projectId, const QString &name);
    // The project's row takes the name, and the list is saved when it changed; false when
    // there is no row. Throws XKQException when the list cannot be saved.
    bool renameInProjectList(quint64 projectId, const QString &name);
    // Removes the project's row and saves the list; false when there is none.
    bool removeFromProjectList(quint64 projectId);
    // The project's folder with the template's database; false when the folder is there already
    // or cannot be made, then with the system's reason in 'reason' (when given).
    bool createProject(quint64 projectId, QString *reason = nullptr);
    // Throws XKQException when the project database is missing or does not load.
    TVQModel projectData(quint64 projectId, const QString &name, bool isNew) const;
    // Saved atomically through the engine; a file that cannot be written throws XKQException
    // with the reason the system gave. progress (when set) hears done of total as the file is
    // written.
    void saveProjectData(quint64 projectId, const TVQModel &model,
                         const std::function<void(int done, int total)> &progress = {}) const;
    // The same for the backup.
    void writeBackup(quint64 projectId, const TVQModel &model) const;
    bool removeBackup(quint64 projectId) const;
    bool backupExists(quint64 projectId) const;
    bool restoreBackup(quint64 projectId) const;
    bool saveChunkDetails(quint64 projectId, quint64 chunkId, const TVQModel &details) const;
    // A model import's data in one step: the geometry file, the project database and the EDO
    // details are all saved, or none of them. The geometry and the database are staged beside
    // their files first; the details' commit, which notes the save under its digest, is the
    // point after which the staged files are put in place, by this call or, after a crash, by
    // recoverModelDataSave. A save that fails throws XKQException with the reason the system
    // gave, its staged files dropped. A client save id (may be empty) is noted as made in the
    // same commit.
    void saveModelData(quint64 projectId, quint64 chunkId, const QByteArray &geometry,
                       const TVQModel &model, const TVQModel &details, const QByteArray &digest,
                       const QByteArray &clientSaveId) const;
    // Whether the save of the chunk with that digest has been committed (a retry of it changes
    // nothing).
    bool hasModelData(quint64 projectId, quint64 chunkId, const QByteArray &digest) const;
    // A data server's save of a project's edits: the database alone, staged and committed as a
    // model-data save is, and noted under the edits' digest in place of the last such save.
    // Throws XKQException with the reason the system gave when it fails.
    void saveProjectEdits(quint64 projectId, const TVQModel &model, const QByteArray &digest,
                          const QByteArray &clientSaveId) const;
    // Whether the last committed save of the project's edits had that digest (a retry of it
    // changes nothing).
    bool hasProjectEdits(quint64 projectId, const QByteArray &digest) const;
    // What became of a save of the project that its client named by an id (see
    // DLXEdoPropLocalPersistence::clientSave), and the note of one that failed.
    DLXEdoPropLocalPersistence::ClientSave clientSave(quint64 projectId,
                                                      const QByteArray &clientSaveId) const;
    void noteFailedClientSave(quint64 projectId, const QByteArray &clientSaveId,
                              const QString &failure) const;
    // Puts the files of a committed save in place and drops what a save left staged without
    // committing. Run before the project is used after a crash. Throws XKQException with the
    // reason, keeping every staged file, when the project's details cannot be read: whether a
    // save was committed is then not known.
    void recoverModelDataSave(quint64 projectId) const;
    bool deleteChunkDetails(quint64 projectId, quint64 chunkId) const;
    // Written whole and atomically.
    bool writeGeoFile(quint64 projectId, quint64 chunkId, const QByteArray &bytes) const;
    bool deleteGeoFile(quint64 projectId, quint64 chunkId) const;
    bool downloadFile(quint64 projectId, quint64 fileId, QDataStream *out) const;
    // The stored file's name; empty when the file could not be written.
    QString uploadFile(quint64 projectId, quint64 fileId, QDataStream *in) const;
    bool exportProject(quint64 projectId, QDataStream *out) const;
    // False for a container that is no project file (no project database, a comment that names
    // no id). The container is unpacked beside the project first, and the project's folder is
    // then swapped for it; a swap that fails, or an earlier copy of the project that was left
    // behind and still cannot be removed, throws XKQException naming the folder with the
    // system's reason, the project left as it was.
    bool importProject(QDataStream *in, quint64 *projectId) const;
    // Removes what imports left beside the projects (an earlier copy that could not be removed
    // then, a container unpacked by a run that ended half-way), except for the projects another
    // process holds. What cannot be removed stays for the next time.
    void removeLeftovers() const;

private:
    QString historyFolder() const;
    QString lockPath(quint64 projectId) const;
    // The import's leftovers of one project (see removeLeftovers); the project's earlier copy
    // ("<id>.old"), which the next import needs out of the way, throws XKQException when it
    // cannot be removed.
    void removeLeftoversOf(quint64 projectId) const;
    // Stages the database beside its file, commits the save's note (and its details) and puts
    // the staged files of the chunk in place; failurePoint names the failure point of its write.
    void commitStagedSave(quint64 projectId, quint64 chunkId, const TVQModel &model,
                          const TVQModel &details, const QByteArray &digest,
                          const QByteArray &clientSaveId, const char *failurePoint) const;
    bool placeModelData(quint64 projectId, quint64 chunkId) const;

    QString m_projectsRoot;
    QString m_templateFolder;
    TVQModel m_projectList;
};

// Whether the project container (a ZIP file) holds a project database, as a project file of
// a local project does; the device is left where it was. False when it cannot be read.
bool holdsProjectDatabase(QIODevice *device);
bool holdsProjectDatabase(const QString &path);

// The archive comment of a project container (a ZIP file); false when the file cannot be read.
bool readContainerComment(const QString &path, QString *comment);

// The id of a project container's comment "ProjectID=<decimal>"; a comment without "=" is the
// decimal id alone. False when the text is no id (0 included).
bool projectIdOfComment(const QString &comment, quint64 *projectId);
