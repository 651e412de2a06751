// The data proxy over local files: the project store of the data folder's "Projects" (the
// project list in "Projects/History"), with templates from the program folder.
#pragma once

#include "DLXProjectStore.h"
#include "IDLXDataProxy.h"

#include <memory>

class DLXLocalDataProxy : public IDLXDataProxy
{
public:
    DLXLocalDataProxy();
    ~DLXLocalDataProxy() override;

    TVQModel getProjectList() override;
    QString geoFolderPath(quint64 projectId) override;
    // A new project's folder is marked as never saved (DLXUnsavedProjects) until its first save.
    bool createProject(quint64 projectId, const QString &name) override;
    // Saves the project list; a project never saved loses its folder too.
    bool deleteProject(quint64 projectId) override;
    void projectSaved(quint64 projectId) override;
    void removeAbandonedProjects() override;
    DLXProjectLock lockProject(quint64 projectId) override;
    void saveProjectList() override;
    bool writeBackup(IDLXProjectData *project) override;
    bool removeBackup(IDLXProjectData *project) override;
    bool backupExists(quint64 projectId) override;
    bool restoreBackup(quint64 projectId) override;
    TVQModel getProjectData(quint64 projectId, const QString &name, bool isNew) override;
    bool saveProjectData(IDLXProjectData *project) override;
    bool saveModelData(IDLXProjectData *project, quint64 chunkId, QDataStream *geometry,
                       const TVQModel &details) override;
    bool saveImportedModelData(IDLXProjectData *project, quint64 chunkId, QDataStream *geometry,
                               const DLXEdoDetailRows &rows,
                               const ImportSaveProgress &progress) override;
    bool deleteChunk(IDLXProjectData *project, quint64 chunkId) override;
    void getEdoDetailList(quint64 projectId, quint64 edoId, int elementTypeId, const Filter *filter,
                          std::vector<DLXEdoDetailInfo *> *out, int kind) override;
    QVector<DLXEdoDetailInfo *> getEdoDetailLists(quint64 projectId,
                                                  const QHash<int, QVector<quint64>> &edoIds,
                                                  int kind) override;
    QList<quint64> findEdoIdsByBarFilter(quint64 projectId, const Filter *filter,
                                         int kind) override;
    QString checkEdoDetails(quint64 projectId, bool detailsExpected) override;
    QString edoDetailDamage(quint64 projectId) override;
    bool downloadFile(quint64 projectId, quint64 fileId, QDataStream *out) override;
    QString uploadFile(quint64 projectId, quint64 fileId, QDataStream *in) override;
    bool deleteGeoFile(quint64 projectId, quint64 chunkId) override;
    bool exportProject(quint64 projectId, QDataStream *out) override;
    bool importProject(QDataStream *in, quint64 *projectId) override;

    static QString projectsRoot();
    static QString projectFolder(quint64 projectId);
    static QString projectDatabasePath(quint64 projectId);
    static QString backupPath(quint64 projectId);
    // Created when missing.
    static QString projectFileFolder(quint64 projectId);
    static QString edoDetailDatabasePath(quint64 projectId);
    static QString geoFilePath(quint64 projectId, quint64 chunkId);

private:
    // The store of the folders the paths name now.
    static DLXProjectStore currentStore();
    // Made on first use, so that the folders are those of the first operation.
    DLXProjectStore &store();
    // A model's details go nowhere while the project's detail store is damaged: throws
    // XKQException with what could not be read of it, before anything is written.
    void refuseDamagedDetails(quint64 projectId);
    // Reads through the project's detail store; damage the read finds first is told to
    // DLXProjectDamage once it has ended.
    template<class Read>
    auto readDetails(quint64 projectId, Read read);

    std::unique_ptr<DLXProjectStore> m_store;
};
