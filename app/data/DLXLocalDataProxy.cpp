#include "DLXLocalDataProxy.h"

#include "DLXAppPaths.h"
#include "DLXObjectId.h"
#include "DLXProjectTables.h"
#include "FileReplace.h"
#include "IDLXProjectData.h"
#include "IXKQZipFile.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQExtPropDef.h"
#include "TVQExtPropDefs.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "XKQDateTime.h"
#include "XKQException.h"
#include "XKQFile.h"
#include "XKQZipFunctions.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const char kDatabaseName[] = "DLXProjectTemplate.TVQ";
const char kCodeTableName[] = "IFCCode2Name.TVQ";
const char kProjectListName[] = "Projects.TVQ";
const char kCommentKey[] = "ProjectID=";
constexpr qint64 kCopyBlock = 4096;

QString tr(const char *text)
{
    return QCoreApplication::translate("DLXLocalDataProxy", text);
}

QString historyFolder()
{
    return DLXLocalDataProxy::projectsRoot() + QStringLiteral("History");
}

TVQModel newModel(bool option)
{
    return tvq::getEngine().createModel(option);
}

void loadModel(const TVQModel &model, const QString &path)
{
    TVQPersist::of(model.intf()).loadFromFile(path, false, false);
}

void saveModel(const TVQModel &model, const QString &path)
{
    TVQPersist::of(model.intf()).saveToFile(path, false, false);
}

// Saves through the engine, which writes atomically; false when the engine refuses.
bool trySaveModel(const TVQModel &model, const QString &path)
{
    try {
        saveModel(model, path);
        return true;
    } catch (const XKQException &) {
        return false;
    }
}

// A new 64-bit id field of a template becomes unsigned 64-bit before an id is stored in it.
void widenProjectIdField(const TVQTable &projectInfo)
{
    const TVQFieldSchema schema =
        projectInfo.tableSchema().fieldSchemas().itemByName(QStringLiteral("ProjectID"));
    if (schema.isEmpty())
        return;
    const TVQExtPropDef dataType = schema.extPropDefs().findByCode(QStringLiteral("DataType"));
    if (!dataType.isEmpty() && dataType.value() == QLatin1String("Int64"))
        schema.setDataType(tvq::dtUInt64);
}

// Copies a stream into another in blocks; false when the target refuses bytes.
bool copyStream(QDataStream &from, QDataStream &to)
{
    char buffer[kCopyBlock];
    while (from.status() == QDataStream::Ok) {
        const int read = from.readRawData(buffer, int(kCopyBlock));
        if (read <= 0)
            break;
        if (to.writeRawData(buffer, read) != read)
            return false;
    }
    return to.status() == QDataStream::Ok;
}

struct ZipReleaser
{
    void operator()(IXKQZipFile *zip) const { zip->Release(); }
};
using ZipPtr = std::unique_ptr<IXKQZipFile, ZipReleaser>;

} // namespace

DLXLocalDataProxy::DLXLocalDataProxy() = default;
DLXLocalDataProxy::~DLXLocalDataProxy() = default;

QString DLXLocalDataProxy::projectsRoot()
{
    return projectsRootPath();
}

QString DLXLocalDataProxy::projectFolder(quint64 projectId)
{
    return projectFolderPath(projectId);
}

QString DLXLocalDataProxy::projectDatabasePath(quint64 projectId)
{
    return projectFolder(projectId) + QLatin1String(kDatabaseName);
}

QString DLXLocalDataProxy::backupPath(quint64 projectId)
{
    return projectDatabasePath(projectId) + QStringLiteral(".bak");
}

QString DLXLocalDataProxy::projectFileFolder(quint64 projectId)
{
    const QString folder = projectFolder(projectId) + QStringLiteral("File/");
    if (!directoryExists(folder))
        makePath(folder);
    return folder;
}

QString DLXLocalDataProxy::edoDetailDatabasePath(quint64 projectId)
{
    return projectFolder(projectId) + QStringLiteral("DLXEdoDetailInfo.db");
}

QString DLXLocalDataProxy::geoFilePath(quint64 projectId, quint64 chunkId)
{
    return projectGeoFolderPath(projectId) + QLatin1Char('/') + QString::number(chunkId) +
           QStringLiteral(".geo");
}

DLXEdoPropLocalPersistence *DLXLocalDataProxy::detailStore(quint64 projectId)
{
    return DLXEdoPropLocalPersistence::instance(edoDetailDatabasePath(projectId));
}

TVQModel DLXLocalDataProxy::getProjectList()
{
    if (!m_projectList.isEmpty())
        return m_projectList;
    const QString pictureFolder = historyFolder() + QStringLiteral("/Picture/");
    QDir().mkpath(pictureFolder);
    const QString picture = pictureFolder + QStringLiteral("DefaultPicture.png");
    if (!fileExists(picture))
        copyFile(templateFolderPath() + QStringLiteral("DefaultPicture.png"), picture, false);

    const QString listPath = historyFolder() + QLatin1Char('/') + QLatin1String(kProjectListName);
    if (!fileExists(listPath)) {
        // A list of an earlier version sits directly in the projects root.
        const QString oldList = projectsRoot() + QLatin1String(kProjectListName);
        if (fileExists(oldList))
            vmk::replaceFile(oldList, listPath);
        else
            copyFile(templateFolderPath() + QLatin1String(kProjectListName), listPath, false);
    }
    TVQModel model = newModel(false);
    loadModel(model, listPath);
    m_projectList = model;
    return m_projectList;
}

QString DLXLocalDataProxy::geoFolderPath(quint64 projectId)
{
    return projectGeoFolderPath(projectId);
}

bool DLXLocalDataProxy::createProject(quint64 projectId, const QString &)
{
    const QString folder = projectFolder(projectId);
    if (directoryExists(folder) || !QDir().mkpath(folder))
        return false;
    copyFile(templateFolderPath() + QLatin1String(kCodeTableName),
             folder + QLatin1String(kCodeTableName), false);
    if (!copyFile(projectTemplatePath(), projectDatabasePath(projectId), false)) {
        // A project without its database cannot be opened: leave nothing behind.
        deleteDirectory(folder);
        return false;
    }
    return true;
}

bool DLXLocalDataProxy::deleteProject(quint64)
{
    saveProjectList();
    return true;
}

void DLXLocalDataProxy::saveProjectList()
{
    // Nothing was loaded, so nothing has changed.
    if (m_projectList.isEmpty())
        return;
    saveModel(m_projectList, historyFolder() + QLatin1Char('/') + QLatin1String(kProjectListName));
}

bool DLXLocalDataProxy::writeBackup(IDLXProjectData *project)
{
    return trySaveModel(project->model(), backupPath(project->projectId()));
}

bool DLXLocalDataProxy::removeBackup(IDLXProjectData *project)
{
    const QString backup = backupPath(project->projectId());
    if (fileExists(backup))
        deleteFile(backup);
    return true;
}

bool DLXLocalDataProxy::backupExists(quint64 projectId)
{
    return fileExists(backupPath(projectId));
}

bool DLXLocalDataProxy::restoreBackup(quint64 projectId)
{
    const QString backup = backupPath(projectId);
    return fileExists(backup) && vmk::replaceFile(backup, projectDatabasePath(projectId));
}

TVQModel DLXLocalDataProxy::getProjectData(quint64 projectId, const QString &name, bool isNew)
{
    const QString path = projectDatabasePath(projectId);
    if (!fileExists(path))
        raiseXKQException(tr("TVQFileNotExist"));
    // A load error goes to the caller: a half-loaded model must never be saved over the file.
    TVQModel model = newModel(true);
    loadModel(model, path);
    if (isNew) {
        const TVQTable info = findProjectTable(model, QStringLiteral("ProjectInfo"));
        if (info.isEmpty() || info.recordCount() == 0)
            raiseXKQException(tr("The project database has no project information."));
        model.setMode(tvq::mmDesign);
        widenProjectIdField(info);
        model.setMode(tvq::mmOperating);
        const TVQRecord record = info.record(0);
        record.setAsUInt64(QStringLiteral("ProjectID"), projectId);
        record.setAsString(QStringLiteral("Name"), name);
        record.setValue(QStringLiteral("CreateDate"),
                        QVariant(int(dateToDays(QDate::currentDate()))));
    }
    return model;
}

bool DLXLocalDataProxy::saveProjectData(IDLXProjectData *project)
{
    return trySaveModel(project->model(), projectDatabasePath(project->projectId()));
}

bool DLXLocalDataProxy::saveModelData(IDLXProjectData *project, quint64 chunkId, QDataStream *,
                                      const TVQModel &details)
{
    if (!saveProjectData(project))
        return false;
    DLXEdoPropLocalPersistence *store = detailStore(project->projectId());
    return store->saveEdoProperties(chunkId, details) &&
           store->saveEdoQuantities(chunkId, details) && store->saveEdoBarDetails(chunkId, details);
}

bool DLXLocalDataProxy::deleteChunk(IDLXProjectData *project, quint64 chunkId)
{
    const quint64 projectId = project->projectId();
    return deleteGeoFile(projectId, chunkId) && detailStore(projectId)->deleteChunkRows(chunkId);
}

void DLXLocalDataProxy::getEdoDetailList(quint64 projectId, quint64 edoId, int elementTypeId,
                                         const Filter *filter, std::vector<DLXEdoDetailInfo *> *out,
                                         int kind)
{
    const QVector<DLXEdoDetailInfo *> details =
        detailStore(projectId)->edoDetailList(elementTypeId, edoId, filter, kind);
    out->assign(details.cbegin(), details.cend());
}

QVector<DLXEdoDetailInfo *>
DLXLocalDataProxy::getEdoDetailLists(quint64 projectId, const QHash<int, QVector<quint64>> &edoIds,
                                     int kind)
{
    QHash<qint64, QVector<quint64>> byType;
    for (auto it = edoIds.cbegin(); it != edoIds.cend(); ++it)
        byType.insert(it.key(), it.value());
    return detailStore(projectId)->edoDetailLists(byType, kind);
}

QList<quint64> DLXLocalDataProxy::findEdoIdsByBarFilter(quint64 projectId, const Filter *filter,
                                                        int kind)
{
    return detailStore(projectId)->edoIdsByBarFilter(filter, kind);
}

bool DLXLocalDataProxy::downloadFile(quint64 projectId, quint64 fileId, QDataStream *out)
{
    QFile file(projectFileFolder(projectId) + QString::number(fileId));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    return copyStream(in, *out);
}

QString DLXLocalDataProxy::uploadFile(quint64 projectId, quint64 fileId, QDataStream *in)
{
    const QString name = QString::number(fileId);
    QSaveFile file(projectFileFolder(projectId) + name);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QDataStream out(&file);
    if (!copyStream(*in, out) || !file.commit())
        return QString();
    return name;
}

bool DLXLocalDataProxy::deleteGeoFile(quint64 projectId, quint64 chunkId)
{
    const QString path = geoFilePath(projectId, chunkId);
    if (fileExists(path))
        deleteFile(path);
    return true;
}

bool DLXLocalDataProxy::exportProject(quint64 projectId, QDataStream *out)
{
    const QString folder = projectFolder(projectId);
    if (!directoryExists(folder))
        return false;
    try {
        const ZipPtr zip(createZipFile(QString()));
        zip->addFolder(folder, QString(), true, QString(), 0);
        zip->setComment(QLatin1String(kCommentKey) + QString::number(projectId));
        zip->saveToDevice(out->device());
    } catch (const XKQException &) {
        return false;
    }
    return out->status() == QDataStream::Ok;
}

bool DLXLocalDataProxy::importProject(QDataStream *in, quint64 *projectId)
{
    try {
        const ZipPtr zip(createZipFile(QString()));
        zip->loadFromDevice(in->device());
        quint64 id = 0;
        const QString comment = zip->comment();
        if (comment.isEmpty())
            id = newObjectId();
        else if (!projectIdOfComment(comment, &id))
            return false;

        // Extracted beside the project first: a container that fails half-way leaves the
        // project that is there whole.
        const QString folder = excludeTrailingPathDelimiter(projectFolder(id));
        const QString incoming =
            folder + QStringLiteral(".import-") + QString::number(newObjectId());
        try {
            zip->extractAll(incoming, QString());
        } catch (...) {
            deleteDirectory(incoming);
            throw;
        }
        const QString previous = folder + QStringLiteral(".old-") + QString::number(newObjectId());
        const bool hadProject = directoryExists(folder);
        if (hadProject && !QDir().rename(folder, previous)) {
            deleteDirectory(incoming);
            return false;
        }
        if (!QDir().rename(incoming, folder)) {
            if (hadProject)
                QDir().rename(previous, folder);
            deleteDirectory(incoming);
            return false;
        }
        if (hadProject)
            deleteDirectory(previous);
        *projectId = id;
        return true;
    } catch (const XKQException &) {
        return false;
    }
}

bool projectIdOfComment(const QString &comment, quint64 *projectId)
{
    const int equals = comment.indexOf(QLatin1Char('='));
    bool ok = false;
    *projectId = comment.mid(equals + 1).toULongLong(&ok, 10);
    return ok && *projectId != 0;
}
