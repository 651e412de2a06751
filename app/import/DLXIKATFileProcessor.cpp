/*
 * Drives the import of one package from unpacking to the placed geometry file. process unpacks
 * into a staging folder and calls importPackage, whose phases share state through the members: the
 * package handle, the revision id, the floor map and the working sets. Phases that check the
 * package come before the first project record is written, and later phases rely on what earlier
 * ones collected. A failure leaves by exception through fail, and the destructor then closes what
 * is still open. placeGeometryFile is a separate, later call, so the geometry stays in staging
 * until the caller asks for it.
 */
#include "DLXIKATFileProcessor.h"

#include "DLXAppPaths.h"
#include "DLXGeoAxisText.h"
#include "DLXIKATGeometryFile.h"
#include "DLXLibraryErrors.h"
#include "DLXPackageRows.h"
#include "DLXProject.h"
#include "IDLXBizObserver.h"
#include "IDLXDataProxy.h"
#include "TVQDatabase.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "XKQDateTime.h"
#include "XKQException.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <limits>

namespace {

// The package library reports the unpacking through a plain function: the observer of the one
// import that is unpacking hears it.
IDLXBizObserver *g_unpackingObserver = nullptr;

// Calls that arrive while no UnpackingReport exists are ignored.
void reportUnpacking(int percent, int)
{
    if (g_unpackingObserver)
        g_unpackingObserver->step(percent);
}

// Connects the observer for the length of a scope, so the pointer is cleared on an exception too.
// It does not remember an earlier observer, so two of these must not overlap.
class UnpackingReport
{
public:
    explicit UnpackingReport(IDLXBizObserver *observer) { g_unpackingObserver = observer; }
    ~UnpackingReport() { g_unpackingObserver = nullptr; }
    UnpackingReport(const UnpackingReport &) = delete;
    UnpackingReport &operator=(const UnpackingReport &) = delete;
};

} // namespace

TVQModel FileProcessorBase::projectModel() const
{
    return m_project->model();
}

DLXIKATFileProcessor::DLXIKATFileProcessor(DLXProject *project)
    : FileProcessorBase(project)
{}

// The geometry file is let go first, then the package. m_staging is destroyed after this body, so
// its folder is removed when the files in it are no longer held open. After a completed process
// the package is already null here; after a failed one it is closed here.
DLXIKATFileProcessor::~DLXIKATFileProcessor()
{
    m_geometry.reset();
    if (m_package)
        irCloseModel(m_package);
}

// Stops at the first refused character: a vertical tab (11) gives false, a line feed (10) passes.
// Empty text is plain.
bool DLXIKATFileProcessor::isPlainText(const QString &text)
{
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (code >= 1 && code <= 31 && code != 9 && code != 10 && code != 13)
            return false;
    }
    return true;
}

// Needs m_observer, so it can be called only after process has set it.
void DLXIKATFileProcessor::fail(const QString &message) const
{
    m_observer->fail(message);
    // An observer's fail throws; this keeps the promise for one that would not.
    raiseXKQException(message);
}

void DLXIKATFileProcessor::failInPackage(const QString &message) const
{
    fail(withReason(message, packageLibraryError()));
}

// Called after a read loop with the result that ended it: running out of rows passes, a failed
// read raises with the library's reason.
void DLXIKATFileProcessor::failOnReadError(int result) const
{
    if (result == IR_FAILED)
        failInPackage(tr("read source file error"));
}

TVQTable DLXIKATFileProcessor::projectTable(const char *name) const
{
    return project()->table(QLatin1String(name));
}

// found separates a missing key from a key stored with an empty value, since both return an empty
// string.
QString DLXIKATFileProcessor::extensionValue(quint64 entityId, const QString &key,
                                             bool *found) const
{
    const auto entity = m_extensionData.find(entityId);
    const bool has = entity != m_extensionData.end() && entity->second.contains(key);
    if (found)
        *found = has;
    return has ? entity->second.value(key) : QString();
}

// Shows for example "Write project data step 3 Of 10". The total is fixed, so adding or removing a
// step means changing the 10 here.
void DLXIKATFileProcessor::announceStep(int number, int rowCount, ZeroStep zero)
{
    m_lastStep = number;
    m_observer->statusText(QStringLiteral("%1 %2 %3 %4")
                               .arg(tr("Write project data step"))
                               .arg(number)
                               .arg(tr("Of"))
                               .arg(10));
    if (zero == ZeroStep::BeforeReset) {
        m_observer->step(0);
        m_observer->resetProgress(rowCount);
    } else {
        m_observer->resetProgress(rowCount);
        m_observer->step(0);
    }
}

// An empty path returns false before anything is touched. geoFilePath and revisionId are set only
// once importPackage has returned, so an exception leaves the caller's values as they were.
bool DLXIKATFileProcessor::process(quint64 modelFileId, const QString &packagePath,
                                   IDLXBizObserver *observer, QString &geoFilePath,
                                   DLXEdoDetailRows &edoDetails, quint64 &revisionId)
{
    if (packagePath.isEmpty())
        return false;
    m_modelFileId = modelFileId;
    m_packagePath = packagePath;
    m_observer = observer;
    m_observer->statusText(tr("UnZip File......"));
    m_observer->step(0);
    m_observer->resetProgress(100);
    // Lets the window show the new status before the unpacking keeps this thread busy.
    QCoreApplication::processEvents();

    // Unpacked beside the live chunks (same file system, so placing is a rename) but apart from
    // them until the import is committed.
    const QString geoFolder = projectGeoFolderPath(project()->projectId());
    // QTemporaryDir does not create missing parent folders, so a project without a geometry folder
    // needs it made first. The X's in the template are replaced, giving each import its own
    // folder.
    QDir().mkpath(geoFolder);
    m_staging = std::make_unique<QTemporaryDir>(geoFolder + QStringLiteral("/import-XXXXXX"));
    if (!m_staging->isValid())
        fail(withReason(tr("open ikat file error"), m_staging->errorString()));
    {
        const UnpackingReport unpacking(m_observer);
        m_package = irOpenModel(
            packagePathText(packagePath).c_str(),
            packagePathText(QDir::toNativeSeparators(m_staging->path())).c_str(), &reportUnpacking);
    }
    if (!m_package)
        failInPackage(tr("open ikat file error"));
    m_observer->step(100);

    m_details = &edoDetails;
    const bool imported = importPackage();
    // The working sets of the read are done with; the caller saves for a long while after, so
    // they are freed meanwhile instead of when the processor goes.
    m_workingSets.release(m_extensionData, m_edoTypes, m_elementTypes, m_elementsWithEdos,
                          m_keptElements, m_geometryEntries, m_floorTypes, m_importedTypes);

    m_observer->statusText(tr("Finished"));
    m_observer->step(100);
    geoFilePath = m_geoFilePath;
    revisionId = m_revisionId;
    irCloseModel(m_package);
    // Cleared so that the destructor does not close the package a second time.
    m_package = nullptr;
    m_details = nullptr;
    return imported;
}

// The order carries the data: extension data feeds readFileType, the source file's id names the
// geometry file and the revision, floors precede the elements linked to them, and
// readElementEdoPairs decides which elements readElements keeps.
bool DLXIKATFileProcessor::importPackage()
{
    if (projectModel().databaseCount() == 0)
        fail(tr("can not find database in project tvq"));
    // The detail rows are saved as records of the template's tables where a store takes records.
    if (IDLXDataProxy::newEdoDetailModel().databaseCount() == 0)
        fail(tr("can not find database in edo detail tvq"));
    readExtensionData();
    readSourceFile();
    refuseEmptyPackage();
    openGeometryFile();
    appendRevisionRecord();
    readFileType();
    readFileBuildings();
    writeBuildingsAndFloors();
    importCatalogue();
    readElementEdoPairs();
    readElements();
    importElementProperties();
    writeElements();
    readGeometryEntries();
    importEdos();
    linkEdosToElements();
    importEdoProperties();
    copyPropertyDefinitions();
    importQuantities();
    importBars();
    // Checked because a write can still fail on closing; the import then fails rather than handing
    // over an incomplete file.
    if (!m_geometry->close())
        failInPackage(tr("write geo file error"));
    return true;
}

void DLXIKATFileProcessor::readExtensionData()
{
    m_observer->statusText(tr("Preprocessing file..."));
    m_observer->step(0);
    const DLXPackageIterator rows(m_package, IR_EXTENSION_DATA);
    m_observer->resetProgress(rows.rowCount());
    uint64_t entityId = 0;
    const char16_t *key = nullptr;
    const char16_t *value = nullptr;
    int read = 0;
    int result;
    while ((result = irGetExtensionData(rows.get(), &entityId, &key, &value)) == IR_ROW) {
        // A key repeated for the same entity replaces the earlier value.
        m_extensionData[entityId].insert(packageText(key), packageText(value));
        m_observer->step(++read);
    }
    failOnReadError(result);
}

// Reads all rows before judging, since exactly one source file is accepted.
void DLXIKATFileProcessor::readSourceFile()
{
    const DLXPackageIterator rows(m_package, IR_SOURCE_FILE);
    std::vector<quint64> ids;
    uint64_t id = 0;
    int result;
    while ((result = irGetSourceFile(rows.get(), &id, nullptr)) == IR_ROW)
        ids.push_back(id);
    failOnReadError(result);
    if (ids.empty())
        fail(tr("source file count is 0"));
    if (ids.size() > 1)
        fail(tr("multi source file"));
    // The id becomes the revision's id and its objects' chunk; 0 names no revision (the engine
    // would give the record another id, and 0 reads as "every revision" elsewhere).
    if (ids.front() == 0)
        fail(tr("source file id is 0"));
    m_revisionId = ids.front();
}

QString DLXIKATFileProcessor::shownFileName() const
{
    return m_sourceFileName.isEmpty() ? QFileInfo(m_packagePath).fileName() : m_sourceFileName;
}

// Runs before appendRevisionRecord, so a package without objects leaves no revision behind.
void DLXIKATFileProcessor::refuseEmptyPackage()
{
    const DLXPackageIterator edos(m_package, IR_EDO);
    if (edos.rowCount() <= 0)
        fail(tr("%1 holds no objects; nothing was imported.").arg(shownFileName()));
}

void DLXIKATFileProcessor::openGeometryFile()
{
    const char16_t *path = irGetGeoFilename(m_package, m_revisionId);
    if (!path)
        fail(tr("can not find geo file"));
    m_geoFilePath = packageText(path);
    m_geometry = std::make_unique<DLXIKATGeometryFile>();
    if (!m_geometry->open(m_geoFilePath))
        failInPackage(tr("open geo file error"));
    if (!m_geometry->readSummary(&m_geometryEdoCount, &m_bodyPoolOffset))
        failInPackage(tr("read geo file summary info error"));
    // The revision record keeps the offset in a 32-bit field.
    if (m_bodyPoolOffset > std::numeric_limits<qint32>::max())
        fail(tr("The geometry of %1 is too large to import: its body data starts beyond 2 GiB.")
                 .arg(shownFileName()));
}

void DLXIKATFileProcessor::appendRevisionRecord()
{
    const TVQTable revisions = projectTable("ModelFileRevision");
    // The revision id comes from the package, so importing the same package again while its
    // revision is in the project stops here.
    if (revisions.recordByUniqueId(m_revisionId))
        fail(tr("This file has  existed"));
    const int count =
        revisions.selectRecords(QStringLiteral("ModelFileID=%1").arg(m_modelFileId)).count();
    const TVQRecord record = revisions.newRecord();
    // Counts the revisions this model file already has: with two present, the new one is number 3.
    record.setAsInteger(QStringLiteral("Revision"), count + 1);
    record.setAsUInt64(QStringLiteral("ModelFileID"), m_modelFileId);
    record.setAsUInt64(QStringLiteral("ModelFileRevisionID"), m_revisionId);
    record.setAsInteger(QStringLiteral("BodyPoolOffset"), int(m_bodyPoolOffset));
    record.setAsFloat(QStringLiteral("UpdateDate"), dateTimeToDouble(QDateTime::currentDateTime()));
    record.setAsString(QStringLiteral("Remark"), tr("New Add"));
    record.setAsString(QStringLiteral("FileName"), QFileInfo(m_packagePath).fileName());
    revisions.appendRecord(record);
}

// Without a FileType value the type given through setFileType stays.
void DLXIKATFileProcessor::readFileType()
{
    bool found = false;
    const QString value = extensionValue(m_revisionId, QStringLiteral("FileType"), &found);
    if (!found)
        return;
    // Later hits overwrite earlier ones, in this order.
    static const std::pair<const char *, int> kMarks[] = {{"KRW", KRW}, {"KSV", KSV}, {"ksv", KSV},
                                                          {"KMP", KMP}, {"kmp", KMP}, {"krw", KRW}};
    // Marks are case-sensitive and the last match in table order wins: a value with both "KRW" and
    // "KMP" gives KMP, one with "KSV" and "krw" gives KRW. No match leaves the type unchanged.
    for (const auto &[mark, type] : kMarks) {
        if (value.contains(QLatin1String(mark)))
            m_fileType = type;
    }
    if (m_fileType == KSV || m_fileType == KRW || m_fileType == KMP)
        m_elevationSystem = StructuralElevation;
}

// Call it after process has closed the geometry file. On failure it returns an empty string and
// leaves m_geoFilePath and the staging folder as they were.
QString DLXIKATFileProcessor::placeGeometryFile()
{
    const QString target =
        projectGeoFolderPath(project()->projectId()) + QStringLiteral("/%1.geo").arg(m_revisionId);
    // A file of that name belongs to no revision (the revision check refused live ones): it is
    // a leftover and gives way.
    if ((QFileInfo::exists(target) && !QFile::remove(target)) ||
        !QFile::rename(m_geoFilePath, target))
        return QString();
    m_geoFilePath = target;
    // Only after the rename, because resetting deletes the folder with whatever is still in it.
    m_staging.reset();
    return target;
}
