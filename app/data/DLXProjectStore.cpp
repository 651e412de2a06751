/*
 * Keeps each project in a folder named by its id, with the project database, the EDO detail store,
 * chunk geometry and uploaded files inside, and a list of projects in the History folder. A model
 * save passes through three steps: the new files are written under staged names, the detail store
 * commits the save, and the staged files then replace the real ones. Recovery repeats the last
 * step for saves the store reports as pending, then clears the staged files that remain. An import
 * unpacks beside the project's folder and swaps the two by renaming, under the project's lock. The
 * project list is loaded at first use, changed in memory and written after a change.
 */
#include "DLXProjectStore.h"

#include "DLXFailurePoints.h"
#include "DLXProjectTables.h"
#include "FileReplace.h"
#include "IXKQZipFile.h"
#include "ObjectIdGenerator.h"
#include "ReasonedSaveFile.h"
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
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

Q_LOGGING_CATEGORY(lcProjectStore, "loftwise.data.projects")

namespace {

// One name serves three uses: the template's file, the database in a project's folder, and the
// entry that tells a project container from any other ZIP file.
const char kDatabaseName[] = "DLXProjectTemplate.TVQ";
const char kCodeTableName[] = "IFCCode2Name.TVQ";
const char kProjectListName[] = "Projects.TVQ";
// An export writes this key before the id in the container's comment; projectIdOfComment looks
// only at what follows the first "=".
const char kCommentKey[] = "ProjectID=";
// Marks a file that is written but not yet in force. It is appended to the target's full path, so
// a staged file lies in the folder of the file it will replace.
const char kStaged[] = ".pending";
// Beside a project's folder while an import replaces it: the container being unpacked, and the
// earlier copy moved aside ("<id>.old-<n>" in earlier versions).
const char kIncoming[] = ".import-";
const char kEarlierCopy[] = ".old";
constexpr qint64 kCopyBlock = 4096;
// The saves of a project's edits alone are noted as those of a chunk no model has: object ids
// are never 0.
constexpr quint64 kProjectEditsChunk = 0;

// Lends the translation context DLXLocalDataProxy to the free functions and the store's methods
// here. The texts are looked up under that class name, so changing it would lose their
// translations.
struct DataProxyTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXLocalDataProxy)
};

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

// The save of a step that a test makes fail, as the system refuses a write: with the errno the test
// gave the failure point (no space left when none).
void failWriteAt(const char *point)
{
#ifdef FIU_ENABLE
    if (fiu_fail(point)) {
        // The failure info is a pointer by type only: its value is the errno itself, and null
        // gives ENOSPC.
        const auto given = reinterpret_cast<intptr_t>(fiu_failinfo());
        raiseXKQException(QString::fromLocal8Bit(std::strerror(given ? int(given) : ENOSPC)));
    }
#else
    Q_UNUSED(point)
#endif
}

// A folder made with its missing parents; throws XKQException with the system's reason.
void makeFolder(const QString &folder)
{
    // An existing folder sets no error, so lockProject and saveModelData can call this each time
    // without checking first.
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        raiseXKQException(QString::fromLocal8Bit(error.message().c_str()));
}

std::string encodedPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Removes a folder (a link in its place as a link, never what it points to); the system's reason
// when something of it stays, empty when it is gone.
QString removeFolder(const QString &folder)
{
    // A folder that does not exist is no error either, so a failed import can call this even when
    // the extraction never got to make its folder.
    std::error_code error;
    std::filesystem::remove_all(encodedPath(folder), error);
    return error ? QString::fromLocal8Bit(error.message().c_str()) : QString();
}

// Throws XKQException naming the folder with the system's reason when it cannot be moved.
void moveFolder(const QString &from, const QString &to)
{
    // A rename does not copy between volumes, and it fails on a target folder that has something
    // in it. The callers pass two names directly under the projects root, so a whole project
    // changes place in one step.
    std::error_code error;
    std::filesystem::rename(encodedPath(from), encodedPath(to), error);
    if (error)
        raiseXKQException(DataProxyTexts::tr("The folder \"%1\" cannot be moved to \"%2\": %3")
                              .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                                   QString::fromLocal8Bit(error.message().c_str())));
}

// What an import left beside a project's folder: its name and the project's id.
struct Leftover
{
    QString name;
    quint64 projectId;
};

// The leftovers of imports in the projects folder, named by the program's own ids only.
QList<Leftover> importLeftovers(const QString &projectsRoot)
{
    // Matches "12.old", "12.old-3" and "12.import-99", but not "12.older" or ".12.lock".
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\.(old(-\\d+)?|import-\\d+)$"));
    QList<Leftover> found;
    const QStringList names =
        QDir(projectsRoot)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        bool isId = false;
        const quint64 projectId = match.hasMatch() ? match.captured(1).toULongLong(&isId) : 0;
        // Only names the program itself could have made pass: "007.old" reads as 7 but does not
        // print back as "007", so it is left alone. An id too large for 64 bits fails the
        // conversion and is skipped too.
        if (isId && projectId != 0 && QString::number(projectId) == match.captured(1))
            found.append({name, projectId});
    }
    return found;
}

// Written whole and atomically; throws XKQException with the system's reason.
void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    vmk::ReasonedSaveFile file(path);
    // Flushed first: a failed write keeps its reason only until the commit closes the file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit())
        raiseXKQException(file.errorString());
}

// A copy of a template file written as writeFileAtomically writes; throws XKQException with the
// system's reason.
void copyTemplateFile(const QString &source, const QString &target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        raiseXKQException(input.fileName() + QStringLiteral(": ") + input.errorString());
    const QByteArray bytes = input.readAll();
    // readAll also returns what it got before an error, so without this check a template cut short
    // would be written as a complete file.
    if (input.error() != QFileDevice::NoError)
        raiseXKQException(input.fileName() + QStringLiteral(": ") + input.errorString());
    writeFileAtomically(target, bytes);
}

// A new 64-bit id field of a template becomes unsigned 64-bit before an id is stored in it.
void widenProjectIdField(const TVQTable &projectInfo)
{
    // The model must be in design mode while the field's type changes; projectData switches it
    // around this call. A template without the field stays as it is.
    const TVQFieldSchema schema =
        projectInfo.tableSchema().fieldSchemas().itemByName(QStringLiteral("ProjectID"));
    if (schema.isEmpty())
        return;
    const TVQExtPropDef dataType = schema.extPropDefs().findByCode(QStringLiteral("DataType"));
    // Signed 64 bits end at 9223372036854775807, while ids are quint64 and may lie above that. A
    // field of another type is not touched.
    if (!dataType.isEmpty() && dataType.value() == QLatin1String("Int64"))
        schema.setDataType(tvq::dtUInt64);
}

// A project list of an earlier version wrote its project names with "/" where this one writes
// "\".
void convertOldProjectNames(const QString &listPath)
{
    const TVQModel model = newModel(true);
    loadModel(model, listPath);
    model.setMode(tvq::mmOperating);
    const TVQTable projects = findProjectTable(model, QStringLiteral("Projects"));
    const QString field = QStringLiteral("ProjectName");
    for (int i = 0; !projects.isEmpty() && i < projects.recordCount(); ++i) {
        const TVQRecord record = projects.record(i);
        const QString name = record.asString(field);
        // For example, "Site/North" becomes "Site\North". Records without a slash are not written
        // to.
        if (name.contains(QLatin1Char('/')))
            record.setAsString(field, QString(name).replace(QLatin1Char('/'), QLatin1Char('\\')));
    }
    saveModel(model, listPath);
}

// Copies a stream into another in blocks; false when the target refuses bytes.
bool copyStream(QDataStream &from, QDataStream &to)
{
    char buffer[kCopyBlock];
    while (from.status() == QDataStream::Ok) {
        // The block may be shorter than asked: a source of 5000 bytes comes as 4096 and then 904,
        // and the short block is still written before the loop ends. For that reason the write is
        // compared with read and not with the buffer's size.
        const int read = from.readRawData(buffer, int(kCopyBlock));
        if (read <= 0)
            break;
        if (to.writeRawData(buffer, read) != read)
            return false;
    }
    return to.status() == QDataStream::Ok;
}

// The container object is given back through its own Release(), not by delete; held in a ZipPtr,
// it is also released when an export ends in an exception.
struct ZipReleaser
{
    void operator()(IXKQZipFile *zip) const { zip->Release(); }
};
using ZipPtr = std::unique_ptr<IXKQZipFile, ZipReleaser>;

// Whether the container holds a project database; a container that cannot be read raises its
// error. The device is left after what was read.
bool containsProjectDatabase(QIODevice *device)
{
    return readZipEntryNames(device).contains(QLatin1String(kDatabaseName));
}

} // namespace

// Both folders must end with a separator, because names are joined to them directly: "/data/" and
// project 7 give "/data/7/".
DLXProjectStore::DLXProjectStore(const QString &projectsRoot, const QString &templateFolder)
    : m_projectsRoot(projectsRoot)
    , m_templateFolder(templateFolder)
{}

QString DLXProjectStore::historyFolder() const
{
    return m_projectsRoot + QStringLiteral("History");
}

// The path ends in a slash. Code that builds a sibling name strips it first, since "7/" with
// ".old" added would name something inside the folder instead of beside it.
QString DLXProjectStore::projectFolder(quint64 projectId) const
{
    return m_projectsRoot + QString::number(projectId) + QLatin1Char('/');
}

QString DLXProjectStore::projectDatabasePath(quint64 projectId) const
{
    return projectFolder(projectId) + QLatin1String(kDatabaseName);
}

QString DLXProjectStore::backupPath(quint64 projectId) const
{
    return projectDatabasePath(projectId) + QStringLiteral(".bak");
}

// Makes the folder when it is missing, so even a download of a file that does not exist creates an
// empty one.
QString DLXProjectStore::projectFileFolder(quint64 projectId) const
{
    const QString folder = projectFolder(projectId) + QStringLiteral("File/");
    if (!directoryExists(folder))
        makePath(folder);
    return folder;
}

QString DLXProjectStore::edoDetailDatabasePath(quint64 projectId) const
{
    return projectFolder(projectId) + QStringLiteral("DLXEdoDetailInfo.db");
}

QString DLXProjectStore::geoFolderPath(quint64 projectId) const
{
    return projectFolder(projectId) + QStringLiteral("geo");
}

QString DLXProjectStore::geoFilePath(quint64 projectId, quint64 chunkId) const
{
    return geoFolderPath(projectId) + QLatin1Char('/') + QString::number(chunkId) +
           QStringLiteral(".geo");
}

// The store is asked for by path at each use and no pointer is kept in this class, so nothing here
// goes stale when an import releases the store's files and replaces the folder.
DLXEdoPropLocalPersistence *DLXProjectStore::detailStore(quint64 projectId) const
{
    return DLXEdoPropLocalPersistence::instance(edoDetailDatabasePath(projectId));
}

// Project 7 gives ".7.lock" beside the folder, not in it, so the lock file stays put while an
// import moves the folder away. The leading dot also keeps it out of importLeftovers, whose names
// start with a digit.
QString DLXProjectStore::lockPath(quint64 projectId) const
{
    return m_projectsRoot + QLatin1Char('.') + QString::number(projectId) + QStringLiteral(".lock");
}

// The lock lasts as long as the returned object or a copy of it, so the caller has to keep it for
// the whole of its work. The projects root is made first because the lock file lies directly in
// it.
DLXProjectLock DLXProjectStore::lockProject(quint64 projectId) const
{
    makeFolder(m_projectsRoot);
    return DLXProjectLock::acquire(lockPath(projectId), QString::number(projectId));
}

// The caller must hold the project's lock, as both callers here do; otherwise this could delete
// the folder that another process's import is just unpacking.
void DLXProjectStore::removeLeftoversOf(quint64 projectId) const
{
    const QString earlierCopy = QString::number(projectId) + QLatin1String(kEarlierCopy);
    const QString folder = excludeTrailingPathDelimiter(projectFolder(projectId));
    for (const Leftover &leftover : importLeftovers(m_projectsRoot)) {
        if (leftover.projectId != projectId)
            continue;
        // With "7.old" there and "7" missing, "7.old" is renamed back to "7" and the project is
        // whole again. With both there, the swap had succeeded and "7.old" is only the outdated
        // copy, to be removed.
        const QString path = m_projectsRoot + leftover.name;
        // An import that could neither finish its swap nor undo it left the project there.
        if (leftover.name == earlierCopy && !QFileInfo::exists(folder)) {
            moveFolder(path, folder);
            continue;
        }
        const QString reason = removeFolder(path);
        if (reason.isEmpty())
            continue;
        // Only this name stops the caller: the next swap moves the current project to exactly
        // "7.old", which fails while something is still in it. Other leftovers have names that are
        // not needed again, so a log entry is enough.
        if (leftover.name == earlierCopy)
            raiseXKQException(DataProxyTexts::tr(
                                  "The earlier copy of the project in \"%1\" cannot be removed: %2")
                                  .arg(QDir::toNativeSeparators(path), reason));
        qCWarning(lcProjectStore) << "an import's leftover stays:" << path << reason;
    }
}

void DLXProjectStore::removeLeftovers() const
{
    QSet<quint64> seen;
    for (const Leftover &leftover : importLeftovers(m_projectsRoot)) {
        // One project can have several leftovers, such as "7.old" and "7.import-3"; the first call
        // for project 7 deals with them all.
        if (seen.contains(leftover.projectId))
            continue;
        seen.insert(leftover.projectId);
        // A project another process holds may be in the middle of its import.
        try {
            // A refused lock throws before anything is removed, so the project is only logged and
            // the loop goes on with the next one. The lock is let go at the end of each turn.
            const DLXProjectLock lock = lockProject(leftover.projectId);
            removeLeftoversOf(leftover.projectId);
        } catch (const XKQException &error) {
            qCWarning(lcProjectStore)
                << "leftovers of project" << leftover.projectId << "stay:" << error.message();
        }
    }
}

// Add, rename and remove change the kept model through the copy returned here, and saveProjectList
// then writes m_projectList; both must therefore stay handles to the same model.
TVQModel DLXProjectStore::projectList()
{
    if (!m_projectList.isEmpty())
        return m_projectList;
    const QString pictureFolder = historyFolder() + QStringLiteral("/Picture/");
    // This also makes the History folder itself, which the list file below needs.
    QDir().mkpath(pictureFolder);
    const QString picture = pictureFolder + QStringLiteral("DefaultPicture.png");
    if (!fileExists(picture))
        copyFile(m_templateFolder + QStringLiteral("DefaultPicture.png"), picture, false);

    const QString listPath = historyFolder() + QLatin1Char('/') + QLatin1String(kProjectListName);
    if (!fileExists(listPath)) {
        // A list of an earlier version sits directly in the projects root.
        const QString oldList = m_projectsRoot + QLatin1String(kProjectListName);
        if (fileExists(oldList)) {
            // The names are converted only after the old list has reached its new place. From then
            // on listPath exists and this branch is not entered again, so the conversion runs
            // once.
            if (vmk::replaceFile(oldList, listPath))
                convertOldProjectNames(listPath);
        } else {
            copyFile(m_templateFolder + QLatin1String(kProjectListName), listPath, false);
        }
    }
    TVQModel model = newModel(false);
    loadModel(model, listPath);
    // Kept only after the load has succeeded: if loadModel throws, the field stays empty, the next
    // call reads the file again, and saveProjectList has nothing to write over it.
    m_projectList = model;
    return m_projectList;
}

void DLXProjectStore::saveProjectList()
{
    // Nothing was loaded, so nothing has changed.
    if (m_projectList.isEmpty())
        return;
    saveModel(m_projectList, historyFolder() + QLatin1Char('/') + QLatin1String(kProjectListName));
}

bool DLXProjectStore::isListed(quint64 projectId)
{
    const TVQTable projects = findProjectTable(projectList(), QStringLiteral("Projects"));
    return !projects.isEmpty() &&
           !projects.locate(QStringLiteral("ProjectID"), QVariant(projectId)).isEmpty();
}

// Does not look for a row with the same id, so a caller that may meet a listed project has to ask
// isListed first. False means that the list has no Projects table.
bool DLXProjectStore::addToProjectList(quint64 projectId, const QString &name)
{
    const TVQTable projects = findProjectTable(projectList(), QStringLiteral("Projects"));
    if (projects.isEmpty())
        return false;
    const double now = dateTimeToDouble(QDateTime::currentDateTime());
    TVQRecord record = projects.newRecord();
    record.setAsUInt64(QStringLiteral("ProjectID"), projectId);
    record.setAsString(QStringLiteral("ProjectName"), name);
    record.setAsFloat(QStringLiteral("CreateDate"), now);
    record.setAsFloat(QStringLiteral("RecentlyOpenDate"), now);
    projects.appendRecord(record);
    saveProjectList();
    return true;
}

// True means that the project is listed, not that something changed: when the name is already the
// same, the file is not written again.
bool DLXProjectStore::renameInProjectList(quint64 projectId, const QString &name)
{
    const TVQTable projects = findProjectTable(projectList(), QStringLiteral("Projects"));
    const TVQRecord record =
        projects.isEmpty() ? TVQRecord()
                           : projects.locate(QStringLiteral("ProjectID"), QVariant(projectId));
    if (record.isEmpty())
        return false;
    if (record.asString(QStringLiteral("ProjectName")) != name) {
        record.setAsString(QStringLiteral("ProjectName"), name);
        saveProjectList();
    }
    return true;
}

// Takes out the row only; the project's folder and files stay on disk.
bool DLXProjectStore::removeFromProjectList(quint64 projectId)
{
    const TVQTable projects = findProjectTable(projectList(), QStringLiteral("Projects"));
    if (projects.isEmpty())
        return false;
    const TVQRecord record = projects.locate(QStringLiteral("ProjectID"), QVariant(projectId));
    if (record.isEmpty())
        return false;
    projects.deleteRecord(record);
    saveProjectList();
    return true;
}

bool DLXProjectStore::createProject(quint64 projectId, QString *reason)
{
    const QString folder = projectFolder(projectId);
    // An existing folder is refused without touching *reason, unlike the failures below, so a
    // caller can tell the two apart by a reason that stays empty. The check also keeps the cleanup
    // further down from deleting a project that was there before.
    if (directoryExists(folder))
        return false;
    try {
        makeFolder(folder);
    } catch (const XKQException &error) {
        if (reason)
            *reason = error.message();
        return false;
    }
    copyFile(m_templateFolder + QLatin1String(kCodeTableName),
             folder + QLatin1String(kCodeTableName), false);
    try {
        copyTemplateFile(m_templateFolder + QLatin1String(kDatabaseName),
                         projectDatabasePath(projectId));
    } catch (const XKQException &error) {
        // A project without its database cannot be opened: leave nothing behind.
        deleteDirectory(folder);
        if (reason)
            *reason = error.message();
        return false;
    }
    return true;
}

TVQModel DLXProjectStore::projectData(quint64 projectId, const QString &name, bool isNew) const
{
    const QString path = projectDatabasePath(projectId);
    // Checked before locking, so that asking for an id without a project does not create a lock
    // file.
    if (!fileExists(path))
        raiseXKQException(DataProxyTexts::tr("TVQFileNotExist"));
    // Covers the load only and ends with this method. A caller that goes on working with the
    // project needs a lock of its own, taken with lockProject.
    const DLXProjectLock lock = lockProject(projectId);
    // A load error goes to the caller: a half-loaded model must never be saved over the file.
    TVQModel model = newModel(true);
    loadModel(model, path);
    // The id, name and date go into the returned model only; the file keeps the template's values
    // until the caller saves the model.
    if (isNew) {
        const TVQTable info = findProjectTable(model, QStringLiteral("ProjectInfo"));
        if (info.isEmpty() || info.recordCount() == 0)
            raiseXKQException(
                DataProxyTexts::tr("The project database has no project information."));
        model.setMode(tvq::mmDesign);
        widenProjectIdField(info);
        model.setMode(tvq::mmOperating);
        const TVQRecord record = info.record(0);
        record.setAsUInt64(QStringLiteral("ProjectID"), projectId);
        record.setAsString(QStringLiteral("Name"), name);
        // Stored as a whole number of days, without the time of day; the project list's CreateDate
        // is a floating-point value made from date and time.
        record.setValue(QStringLiteral("CreateDate"),
                        QVariant(int(dateToDays(QDate::currentDate()))));
    }
    return model;
}

// Stands apart from the staged save: the model is saved to the database's own path and nothing is
// noted in the detail store. An empty progress function is allowed and selects the plain save.
void DLXProjectStore::saveProjectData(quint64 projectId, const TVQModel &model,
                                      const std::function<void(int, int)> &progress) const
{
    // Comes before the write, so a failure made by a test leaves the database as it was.
    failWriteAt("loftwise/projectdata/save");
    if (progress)
        TVQPersist::of(model.intf()).saveToFile(projectDatabasePath(projectId), progress);
    else
        saveModel(model, projectDatabasePath(projectId));
}

void DLXProjectStore::writeBackup(quint64 projectId, const TVQModel &model) const
{
    saveModel(model, backupPath(projectId));
}

bool DLXProjectStore::removeBackup(quint64 projectId) const
{
    const QString backup = backupPath(projectId);
    if (fileExists(backup))
        deleteFile(backup);
    return true;
}

bool DLXProjectStore::backupExists(quint64 projectId) const
{
    return fileExists(backupPath(projectId));
}

// Answers false when there is no backup or it cannot be put in place, but throws when another
// process holds the project.
bool DLXProjectStore::restoreBackup(quint64 projectId) const
{
    const QString backup = backupPath(projectId);
    if (!fileExists(backup))
        return false;
    // Another program's backup of the project it has open is that program's to restore.
    const DLXProjectLock lock = lockProject(projectId);
    return vmk::replaceFile(backup, projectDatabasePath(projectId));
}

// The three kinds of detail are stored in turn and the first failure skips the rest, so false does
// not mean that nothing was stored. The staged save hands its details to the store in a single
// commit call instead.
bool DLXProjectStore::saveChunkDetails(quint64 projectId, quint64 chunkId,
                                       const TVQModel &details) const
{
    DLXEdoPropLocalPersistence *store = detailStore(projectId);
    return store->saveEdoProperties(chunkId, details) &&
           store->saveEdoQuantities(chunkId, details) && store->saveEdoBarDetails(chunkId, details);
}

// Stages the geometry first, so that a full disk is met while nothing is committed;
// commitStagedSave then does the rest for both files. A failure before the commit leaves the
// earlier geometry and database in force.
void DLXProjectStore::saveModelData(quint64 projectId, quint64 chunkId, const QByteArray &geometry,
                                    const TVQModel &model, const TVQModel &details,
                                    const QByteArray &digest, const QByteArray &clientSaveId) const
{
    const QString stagedGeometry = geoFilePath(projectId, chunkId) + QLatin1String(kStaged);
    try {
        makeFolder(geoFolderPath(projectId));
        writeFileAtomically(stagedGeometry, geometry);
    } catch (const XKQException &) {
        QFile::remove(stagedGeometry);
        throw;
    }
    // A test can kill the process here, with the geometry staged and nothing committed;
    // recoverModelDataSave then finds no pending save for it and drops the file.
    fiu_do_on("loftwise/modeldata/geometry-staged", raise(SIGKILL));
    commitStagedSave(projectId, chunkId, model, details, digest, clientSaveId,
                     "loftwise/modeldata/save");
}

// Chunk 0 has no staged geometry, so placeModelData finds no "0.geo.pending" and moves the
// database alone. The empty details model goes with it because edits carry no chunk details.
void DLXProjectStore::saveProjectEdits(quint64 projectId, const TVQModel &model,
                                       const QByteArray &digest,
                                       const QByteArray &clientSaveId) const
{
    commitStagedSave(projectId, kProjectEditsChunk, model, TVQModel(), digest, clientSaveId,
                     "loftwise/projectdata/save");
}

bool DLXProjectStore::hasProjectEdits(quint64 projectId, const QByteArray &digest) const
{
    return hasModelData(projectId, kProjectEditsChunk, digest);
}

// The detail store's commit is the turning point. A failure before it removes both staged files
// and rethrows, so the earlier state stands. After it the staged files must be kept, even when
// placing them fails, because recovery needs them to finish the save.
void DLXProjectStore::commitStagedSave(quint64 projectId, quint64 chunkId, const TVQModel &model,
                                       const TVQModel &details, const QByteArray &digest,
                                       const QByteArray &clientSaveId,
                                       const char *failurePoint) const
{
    const QString stagedDatabase = projectDatabasePath(projectId) + QLatin1String(kStaged);
    try {
        failWriteAt(failurePoint);
        saveModel(model, stagedDatabase);
        fiu_do_on("loftwise/modeldata/staged", raise(SIGKILL));
        // The digest and the client's save id go into the same call as the details; hasModelData
        // and clientSave later ask the store by these two.
        if (!detailStore(projectId)->commitModelDataSave(chunkId, details, digest, clientSaveId))
            raiseXKQException(DataProxyTexts::tr("The model details were not stored."));
    } catch (const XKQException &) {
        QFile::remove(geoFilePath(projectId, chunkId) + QLatin1String(kStaged));
        QFile::remove(stagedDatabase);
        throw;
    }
    fiu_do_on("loftwise/modeldata/committed", raise(SIGKILL));
    if (!placeModelData(projectId, chunkId))
        raiseXKQException(DataProxyTexts::tr("The saved model data could not be put in place."));
}

// Can be repeated after an interruption at any step. A staged file that is no longer there counts
// as placed: if the process ended after "5.geo" was moved, the next run for chunk 5 moves only the
// database.
bool DLXProjectStore::placeModelData(quint64 projectId, quint64 chunkId) const
{
    for (const QString &target :
         {geoFilePath(projectId, chunkId), projectDatabasePath(projectId)}) {
        const QString staged = target + QLatin1String(kStaged);
        if (fileExists(staged) && !vmk::replaceFile(staged, target))
            return false;
    }
    fiu_do_on("loftwise/modeldata/placed", raise(SIGKILL));
    // Comes last, so the store goes on reporting the save as pending until both files are in
    // place; finishing it earlier would let recovery delete a staged file that is still needed.
    return detailStore(projectId)->finishModelDataSave(chunkId);
}

bool DLXProjectStore::hasModelData(quint64 projectId, quint64 chunkId,
                                   const QByteArray &digest) const
{
    // Without a store file no save can have been recorded, so the store is not even asked for;
    // clientSave and recoverModelDataSave check the same way.
    return fileExists(edoDetailDatabasePath(projectId)) &&
           detailStore(projectId)->hasModelDataSave(chunkId, digest);
}

DLXEdoPropLocalPersistence::ClientSave
DLXProjectStore::clientSave(quint64 projectId, const QByteArray &clientSaveId) const
{
    if (!fileExists(edoDetailDatabasePath(projectId)))
        return {};
    return detailStore(projectId)->clientSave(clientSaveId);
}

void DLXProjectStore::noteFailedClientSave(quint64 projectId, const QByteArray &clientSaveId,
                                           const QString &failure) const
{
    // A project that has no folder has nothing to note it in.
    if (directoryExists(projectFolder(projectId)))
        detailStore(projectId)->noteFailedClientSave(clientSaveId, failure);
}

void DLXProjectStore::recoverModelDataSave(quint64 projectId) const
{
    bool placed = true;
    if (fileExists(edoDetailDatabasePath(projectId))) {
        QString failure;
        const std::optional<QList<quint64>> pending =
            detailStore(projectId)->pendingModelDataSaves(&failure);
        // No value means that the list could not be read, while an empty list means that nothing
        // is pending. Going on here would delete staged files that may belong to a committed save.
        if (!pending)
            raiseXKQException(
                DataProxyTexts::tr("The project's interrupted save could not be checked: %1")
                    .arg(failure));
        // The call stands left of &&, so the remaining chunks are still tried after one has
        // failed.
        for (quint64 chunkId : *pending)
            placed = placeModelData(projectId, chunkId) && placed;
    }
    // Files a committed save still needs are never dropped.
    if (!placed)
        return;
    // Reached only when each pending save has been placed, so a staged file still here belongs to
    // a save that was never committed, and the files in force are the valid ones.
    QFile::remove(projectDatabasePath(projectId) + QLatin1String(kStaged));
    const QDir geo(geoFolderPath(projectId));
    for (const QString &name :
         geo.entryList({QStringLiteral("*.geo") + QLatin1String(kStaged)}, QDir::Files))
        QFile::remove(geo.filePath(name));
}

bool DLXProjectStore::deleteChunkDetails(quint64 projectId, quint64 chunkId) const
{
    return detailStore(projectId)->deleteChunkRows(chunkId);
}

bool DLXProjectStore::writeGeoFile(quint64 projectId, quint64 chunkId,
                                   const QByteArray &bytes) const
{
    if (!QDir().mkpath(geoFolderPath(projectId)))
        return false;
    // Until commit() succeeds the bytes are in a temporary file, which QSaveFile discards when it
    // is destroyed; a failed write leaves an earlier geometry file of the chunk untouched.
    QSaveFile file(geoFilePath(projectId, chunkId));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool DLXProjectStore::deleteGeoFile(quint64 projectId, quint64 chunkId) const
{
    const QString path = geoFilePath(projectId, chunkId);
    if (fileExists(path))
        deleteFile(path);
    return true;
}

bool DLXProjectStore::downloadFile(quint64 projectId, quint64 fileId, QDataStream *out) const
{
    QFile file(projectFileFolder(projectId) + QString::number(fileId));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    // False can come after some blocks have already gone into out, so the receiver must not take
    // them for a whole file.
    return copyStream(in, *out);
}

// The file is stored under its id in decimal, and that name is the answer; an empty string means
// failure. An earlier file with the same id is replaced only once the new one has been copied and
// committed.
QString DLXProjectStore::uploadFile(quint64 projectId, quint64 fileId, QDataStream *in) const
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

bool DLXProjectStore::exportProject(quint64 projectId, QDataStream *out) const
{
    const QString folder = projectFolder(projectId);
    if (!directoryExists(folder))
        return false;
    // A container error (a file of the folder that cannot be read) passes on with its reason.
    const ZipPtr zip(createZipFile(QString()));
    // The lock file and the leftovers of imports lie beside the folder, so they do not get into
    // the container.
    zip->addFolder(folder, QString(), true, QString(), 0);
    // For project 7 this is "ProjectID=7", by which an import puts the project back under the same
    // id.
    zip->setComment(QLatin1String(kCommentKey) + QString::number(projectId));
    zip->saveToDevice(out->device());
    return out->status() == QDataStream::Ok;
}

// Answers false for a container that is no project and throws when the lock, the extraction or the
// swap fails. *projectId is written only on success.
bool DLXProjectStore::importProject(QDataStream *in, quint64 *projectId) const
{
    QIODevice *device = in->device();
    // Reading the comment and the entry names moves the device, so each further pass goes back to
    // this position, which need not be 0.
    const qint64 start = device->pos();
    quint64 id = 0;
    // Without a comment the project gets a new id and replaces nothing. With "ProjectID=7" it
    // takes the place of project 7, and a comment that holds no valid id is refused before
    // anything is written.
    const QString comment = readZipComment(device);
    if (comment.isEmpty())
        id = vmk::newObjectId();
    else if (!projectIdOfComment(comment, &id))
        return false;
    // Any other ZIP file (a spreadsheet named as a project) is refused before it is
    // extracted anywhere.
    device->seek(start);
    if (!containsProjectDatabase(device))
        return false;

    // Never under another program that has the project open: it would go on with the files
    // this replaces, and one of the two would lose its saves.
    const DLXProjectLock lock = lockProject(id);
    // Has to run after the lock is taken and before hadProject is read: it may bring back a
    // project left in "7.old", and it frees that name for the swap.
    removeLeftoversOf(id);
    // Extracted beside the project first: a container that fails half-way leaves the
    // project that is there whole.
    const QString folder = excludeTrailingPathDelimiter(projectFolder(id));
    // Gives a name such as "7.import-123", directly beside the project so that a rename can put it
    // in place. The new id keeps it apart from folders of earlier imports, and the form is one
    // importLeftovers recognizes.
    const QString incoming =
        folder + QLatin1String(kIncoming) + QString::number(vmk::newObjectId());
    try {
        device->seek(start);
        extractZipDevice(device, incoming);
    } catch (...) {
        removeFolder(incoming);
        throw;
    }
    const QString previous = folder + QLatin1String(kEarlierCopy);
    const bool hadProject = directoryExists(folder);
    // The detail store must not stay on the file being replaced (nor hold it open, where an
    // open file cannot be moved).
    if (hadProject)
        DLXEdoPropLocalPersistence::releaseFilesIn(folder);
    try {
        if (hadProject)
            moveFolder(folder, previous);
        // When the new folder cannot move in, the earlier copy goes back to its name and the outer
        // handler removes the unpacked one. If the way back fails too, the project stays in
        // "7.old", where the next removeLeftoversOf finds it and restores it.
        try {
            moveFolder(incoming, folder);
        } catch (const XKQException &) {
            if (hadProject)
                moveFolder(previous, folder);
            throw;
        }
    } catch (const XKQException &) {
        removeFolder(incoming);
        throw;
    }
    // What cannot be removed now is removed by the next import or start.
    const QString reason = hadProject ? removeFolder(previous) : QString();
    if (!reason.isEmpty())
        qCWarning(lcProjectStore) << "the earlier copy stays until the next start:" << previous
                                  << reason;
    *projectId = id;
    return true;
}

// A device whose content cannot be read as a container answers false instead of throwing, and its
// position is put back in either case, so the caller can go on to read it as something else.
bool holdsProjectDatabase(QIODevice *device)
{
    const qint64 start = device->pos();
    bool holds = false;
    try {
        holds = containsProjectDatabase(device);
    } catch (const XKQException &) {
    }
    device->seek(start);
    return holds;
}

bool holdsProjectDatabase(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && holdsProjectDatabase(&file);
}

// True with an empty comment means a container that has none; false means a file that cannot be
// opened or read as a container.
bool readContainerComment(const QString &path, QString *comment)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    try {
        *comment = readZipComment(&file);
    } catch (const XKQException &) {
        return false;
    }
    return true;
}

bool projectIdOfComment(const QString &comment, quint64 *projectId)
{
    // In "ProjectID=42" the sign is at 9, so the text from 10 on gives 42. Without a sign indexOf
    // answers -1 and the whole comment is read, so "42" alone gives 42 too. "ProjectID=0" and
    // "ProjectID=abc" are refused, and *projectId is then 0.
    const int equals = comment.indexOf(QLatin1Char('='));
    bool ok = false;
    *projectId = comment.mid(equals + 1).toULongLong(&ok, 10);
    return ok && *projectId != 0;
}
