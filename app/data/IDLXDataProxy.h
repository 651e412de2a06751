// The one way the program reaches project data: the project list, creating and deleting
// projects, backups, the record model, model chunks, EDO detail lists, stored files and whole
// projects as ZIP containers. Local files or the data server, chosen once per run by the
// configuration's "DataProxy" element.
#pragma once

#include "DLXEdoPropLocalPersistence.h"
#include "DLXProjectLock.h"
#include "TVQModel.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class DLXEdoDetailInfo;
class DLXEdoDetailRows;
class IDLXProjectData;
class QDataStream;

class IDLXDataProxy
{
public:
    using Filter = DLXEdoPropLocalPersistence::Filter;

    virtual ~IDLXDataProxy() = default;

    // The process-wide proxy, made on first use and kept until exit; never owned by the caller.
    // Nothing of the program replaces it (tests do, through DLXDataProxyInPlace).
    static IDLXDataProxy *instance();

    // True when the projects live on a data server: its project list names them by id and name,
    // and a project file only refers to one of them.
    virtual bool isRemote() const { return false; }
    virtual TVQModel getProjectList() = 0;
    virtual QString geoFolderPath(quint64 projectId) = 0;
    virtual bool createProject(quint64 projectId, const QString &name) = 0;
    virtual bool deleteProject(quint64 projectId) = 0;
    // The project has been saved: what it keeps locally outlives the run. Nothing by default.
    virtual void projectSaved(quint64) {}
    // Clears what ended runs left of projects they made and never saved, and what imports left
    // beside the projects; called at start. Nothing by default.
    virtual void removeAbandonedProjects() {}
    // The project kept to this process while the lock lives: the local proxy refuses it
    // (XKQException naming the project and who holds it) while another program has it open, and
    // keeps other programs from opening or importing it until the lock goes. A server's projects
    // are the server's to guard: nothing by default.
    virtual DLXProjectLock lockProject(quint64) { return DLXProjectLock(); }
    virtual void saveProjectList() = 0;
    virtual bool writeBackup(IDLXProjectData *project) = 0;
    virtual bool removeBackup(IDLXProjectData *project) = 0;
    virtual bool backupExists(quint64 projectId) = 0;
    virtual bool restoreBackup(quint64 projectId) = 0;
    // Throws XKQException when the project database is missing or does not load.
    virtual TVQModel getProjectData(quint64 projectId, const QString &name, bool isNew) = 0;
    // A save that fails on a file or that the server refuses throws XKQException with the
    // reason (the system's or the server's).
    virtual bool saveProjectData(IDLXProjectData *project) = 0;
    virtual bool saveModelData(IDLXProjectData *project, quint64 chunkId, QDataStream *geometry,
                               const TVQModel &details) = 0;
    // What an import's save is writing: the detail rows, then the project file.
    enum class ImportSaveStage { ProjectFile, ModelDetails };
    // done of total in the stage (thousandths of the project file; rows of the details and a
    // share of them for their commit).
    using ImportSaveProgress = std::function<void(ImportSaveStage stage, int done, int total)>;
    // The same for an import's compact detail rows; progress hears each stage as it goes where
    // the proxy writes them itself. By default the rows go as the EDO detail model.
    virtual bool saveImportedModelData(IDLXProjectData *project, quint64 chunkId,
                                       QDataStream *geometry, const DLXEdoDetailRows &rows,
                                       const ImportSaveProgress &progress = {});
    // An empty EDO detail model from the program folder's template, in mode 1; it has no
    // database when the template cannot be read.
    static TVQModel newEdoDetailModel();
    virtual bool deleteChunk(IDLXProjectData *project, quint64 chunkId) = 0;
    // Fills 'out' with new objects that the caller owns.
    virtual void getEdoDetailList(quint64 projectId, quint64 edoId, int elementTypeId,
                                  const Filter *filter, std::vector<DLXEdoDetailInfo *> *out,
                                  int kind) = 0;
    virtual QVector<DLXEdoDetailInfo *>
    getEdoDetailLists(quint64 projectId, const QHash<int, QVector<quint64>> &edoIds, int kind) = 0;
    virtual QList<quint64> findEdoIdsByBarFilter(quint64 projectId, const Filter *filter,
                                                 int kind) = 0;
    // What could not be read of the project's EDO details kept on this machine: empty when
    // they read whole, or when a data server keeps them. The check reads them through first;
    // detailsExpected (the project has EDOs) makes a store without detail tables damaged.
    virtual QString checkEdoDetails(quint64 /*projectId*/, bool /*detailsExpected*/)
    {
        return QString();
    }
    virtual QString edoDetailDamage(quint64 /*projectId*/) { return QString(); }
    virtual bool downloadFile(quint64 projectId, quint64 fileId, QDataStream *out) = 0;
    // The stored file's name; empty when the file could not be written.
    virtual QString uploadFile(quint64 projectId, quint64 fileId, QDataStream *in) = 0;
    virtual bool deleteGeoFile(quint64 projectId, quint64 chunkId) = 0;
    // A container that cannot be made or read (a file of the project that cannot be read, a
    // damaged project file) raises XKQException with its reason; the export's target then holds
    // no whole project and the import changes no project.
    virtual bool exportProject(quint64 projectId, QDataStream *out) = 0;
    virtual bool importProject(QDataStream *in, quint64 *projectId) = 0;

private:
    friend class DLXDataProxyInPlace;
    // Answers the proxy it replaces, null when none was made yet.
    static std::unique_ptr<IDLXDataProxy> replaceInstance(std::unique_ptr<IDLXDataProxy> proxy);
};

// Makes a new proxy as the configuration says; the caller owns it.
IDLXDataProxy *createDataProxy();
