#include "DLXProject.h"

#include "DLXAppPaths.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXChangelog.h"
#include "DLXInt64Processor.h"
#include "DLXModelDataManager.h"
#include "DLXProgressBar.h"
#include "DLXProjectDatabaseUpgrade.h"
#include "DLXProjectTables.h"
#include "IDLXDataProxy.h"
#include "ReasonedSaveFile.h"
#include "TVQCommand.h"
#include "TVQEnums.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQStreamCommandLog.h"
#include "XKQException.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>

namespace {

struct ProjectTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXProject)
};

// The file name up to its last '.'.
QString projectNameOfPath(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

} // namespace

DLXProject::DLXProject()
    : m_unit(std::make_unique<DLXCentralProcessingUnit>())
{}

DLXProject::~DLXProject()
{
    m_commandLog.reset();
    m_unit.reset();
    m_modelDataManager.reset();
}

DLXProject *DLXProject::open(quint64 projectId, const QString &name, bool isNew)
{
    auto project = std::make_unique<DLXProject>();
    project->m_projectId = projectId;
    project->m_lock = IDLXDataProxy::instance()->lockProject(projectId);
    project->attachModel(IDLXDataProxy::instance()->getProjectData(projectId, name, isNew), isNew);
    return project.release();
}

void DLXProject::attachModel(const TVQModel &model, bool isNew)
{
    m_commandLog.reset();
    m_failedSave.reset();
    if (!(model == m_model))
        m_model = model;
    // A model read back from its stream keeps the mode it was made in, design: an open project
    // works in operating mode, where records raise their events and edits are journalled.
    if (!m_model.isEmpty() && m_model.mode() != tvq::mmOperating)
        m_model.setMode(tvq::mmOperating);
    m_model.fetchCommand(); // changes made while loading are not journalled
    m_commandLog = std::make_unique<TVQStreamCommandLog>(m_model);
    DLXInt64Processor::instance()->process(m_model, isNew);
    const TVQTable info = table(QStringLiteral("ProjectInfo"));
    if (!info.isEmpty() && info.recordCount() > 0)
        m_name = info.record(0).asString(QStringLiteral("Name"));
    if (!isNew)
        checkProjectDatabase(this);
    m_modelDataManager.reset();
    m_modelDataManager = std::make_unique<DLXModelDataManager>(
        IDLXDataProxy::instance()->geoFolderPath(m_projectId), m_model);
    m_unit->attachProject(this);
    if (!commandLog()->isEmpty())
        saveTemplateCopy(false);
}

// A remote project has no local folder until its copy is first written.
void DLXProject::saveTemplateCopy(bool asSaved) const
{
    const QString path = projectTemplateCopyPath(m_projectId);
    QDir().mkpath(QFileInfo(path).path());
    TVQPersist::of(m_model.intf()).saveToFile(path, asSaved, asSaved);
}

// Fetched whatever the modified flag says: an import's own save of the model clears the flag and
// leaves its changes pending.
TVQStreamCommandLog *DLXProject::commandLog() const
{
    if (m_commandLog) {
        const TVQCommand pending = m_model.fetchCommand();
        if (!pending.isEmpty())
            m_commandLog->append(pending);
    }
    return m_commandLog.get();
}

void DLXProject::clearCommandLog()
{
    if (m_commandLog)
        m_commandLog->reset();
    m_failedSave.reset();
}

bool DLXProject::hasUnsavedEdits() const
{
    TVQStreamCommandLog *log = commandLog();
    if (!log || log->isEmpty())
        return false;
    DLXChangelog changes;
    changes.buildFrom(log);
    return !changes.isEmpty();
}

void DLXProject::noteFailedSave()
{
    const TVQStreamCommandLog *log = commandLog();
    if (log && !log->isEmpty())
        m_failedSave = DLXCommandLogMark::of(*log);
}

// A save that took the journal empties it; the edits made after that hold other records below
// the mark.
bool DLXProject::keepsEditsOfFailedSave() const
{
    const TVQStreamCommandLog *log = commandLog();
    return m_failedSave && log && !log->isEmpty() && m_failedSave->holds(*log) && hasUnsavedEdits();
}

TVQTable DLXProject::table(const QString &tableName) const
{
    return findProjectTable(m_model, tableName);
}

TVQView DLXProject::view(const QString &tableName, const QString &filter) const
{
    const TVQTable found = table(tableName);
    return found.isEmpty() ? TVQView() : found.createView(filter);
}

void DLXProject::beginEdit()
{
    m_model.beginBatch();
    m_model.beginUpdate();
    m_model.beginTransaction();
}

void DLXProject::commitEdit()
{
    m_model.endTransaction();
    m_model.endUpdate();
    m_model.endBatch();
}

void DLXProject::rollbackEdit()
{
    m_model.rollback();
    m_model.endUpdate();
    m_model.endBatch();
}

void DLXProject::registerObserver(int code, QObject *observer)
{
    m_unit->registerObserver(code, observer);
}

void DLXProject::executeOperation(int code, const std::vector<quint64> &arguments)
{
    DLXCentralProcessingEvent event(code, arguments);
    QCoreApplication::sendEvent(m_unit.get(), &event);
}

bool DLXProject::save(const QString &filePath)
{
    // The window goes on every path out, an exception included.
    DLXProgressBar progress(nullptr, 0, 30, 450, 30);
    progress.setProgressText(ProjectTexts::tr("Saving..."));
    progress.resetProgress(3);
    progress.setValue(0);
    progress.showProgress();

    // A project file that cannot be written is a failed save, told with the system's reason;
    // it is opened first, so a folder that takes no file changes nothing of the project.
    const QString target = filePath.isEmpty() ? m_filePath : filePath;
    std::unique_ptr<vmk::ReasonedSaveFile> file;
    if (!target.isEmpty()) {
        file = std::make_unique<vmk::ReasonedSaveFile>(target);
        if (!file->open(QIODevice::WriteOnly)) {
            noteFailedSave();
            raiseXKQException(file->errorString());
        }
    }
    // A failed save leaves the project where and what it was: a later save goes there.
    const QString previousPath = m_filePath;
    const QString previousName = m_name;
    const QString previousInfoName = infoName();
    const bool renamed = !filePath.isEmpty();
    const auto restore = [&] {
        if (!renamed)
            return;
        m_filePath = previousPath;
        m_name = previousName;
        setInfoName(previousInfoName);
    };
    if (renamed) {
        m_filePath = filePath;
        m_name = projectNameOfPath(filePath);
        setInfoName(m_name);
    }
    bool saved = false;
    try {
        saved = writeSave(file.get(), progress);
    } catch (...) {
        restore();
        noteFailedSave();
        throw;
    }
    if (!saved) {
        restore();
        noteFailedSave();
        return false;
    }
    IDLXDataProxy::instance()->projectSaved(m_projectId);
    return true;
}

QString DLXProject::infoName() const
{
    const TVQTable info = table(QStringLiteral("ProjectInfo"));
    return info.isEmpty() || info.recordCount() == 0
               ? QString()
               : info.record(0).asString(QStringLiteral("Name"));
}

// Set even when unchanged: the set marks the model modified, by which the save journals what
// an import's own save left pending.
void DLXProject::setInfoName(const QString &name)
{
    const TVQTable info = table(QStringLiteral("ProjectInfo"));
    if (!info.isEmpty() && info.recordCount() > 0)
        info.record(0).setAsString(QStringLiteral("Name"), name);
}

bool DLXProject::writeSave(vmk::ReasonedSaveFile *file, DLXProgressBar &progress)
{
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    // Journalled before the copy is written: writing it clears the model's modified flag, by
    // which the pending edits reach the command log.
    const TVQStreamCommandLog *log = commandLog();
    saveTemplateCopy(true);
    bool whole = true;
    if (!log->isEmpty()) {
        whole = proxy->saveProjectData(this);
        // Edits not yet in the project database stay journalled until a save takes them. Taken,
        // the model holds nothing unsaved, though reading the journal for a data server marked
        // it modified again.
        if (whole) {
            clearCommandLog();
            m_model.setModified(false);
        }
    }
    progress.step(1);
    proxy->removeBackup(this);
    progress.step(2);
    if (file) {
        QDataStream out(file);
        // Only a whole export replaces the old project file; otherwise it stays as it was.
        bool exported = false;
        try {
            exported = proxy->exportProject(m_projectId, &out);
        } catch (const XKQException &) {
            // A write the file refused is told below with the system's reason; any other
            // failure (a file of the project that cannot be read) with its own.
            if (file->error() == QFileDevice::NoError)
                throw;
        }
        // Flushed first: a failed write keeps its reason only until the commit closes the file.
        if (exported && (!file->flush() || !file->commit()))
            raiseXKQException(file->errorString());
        if (!exported && file->error() != QFileDevice::NoError)
            raiseXKQException(file->errorString());
        whole = exported && whole;
    }
    progress.step(3);
    return whole;
}
