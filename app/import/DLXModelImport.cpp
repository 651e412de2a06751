#include "DLXModelImport.h"

#include "AuthoringApplications.h"
#include "DLXAddedRecords.h"
#include "DLXBackgroundRelease.h"
#include "DLXBuildingPlacement.h"
#include "DLXBusinessDataProcessor.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXChunkRemoval.h"
#include "DLXConvertedPackage.h"
#include "DLXEdoDetailRows.h"
#include "DLXIKATFileProcessor.h"
#include "DLXIfcImportRules.h"
#include "DLXIfcSystemSetting.h"
#include "DLXIntaker.h"
#include "DLXLibraryErrors.h"
#include "DLXMessages.h"
#include "DLXModelDataManager.h"
#include "DLXObjectId.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DLXServerNotAnsweringError.h"
#include "IDLXDataProxy.h"
#include "TVQEngineUtils.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "XKQDateTime.h"
#include "XKQDialogs.h"
#include "XKQException.h"
#include "XKQString.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

int g_runningImports = 0;

class RunningImport
{
public:
    RunningImport() { ++g_runningImports; }
    ~RunningImport() { --g_runningImports; }
    RunningImport(const RunningImport &) = delete;
    RunningImport &operator=(const RunningImport &) = delete;
};

// The detail rows of the last import, freed after it: a large import's take most of a second to
// free, which would keep its progress standing at the end. The next import waits for them to be
// gone before it takes memory of its own.
DLXBackgroundRelease &savedDetailRows()
{
    static DLXBackgroundRelease release;
    return release;
}

DLXIntaker *&intakerSeam()
{
    static DLXIntaker *intaker = nullptr;
    return intaker;
}

DLXIntaker &modelImportIntaker()
{
    return intakerSeam() ? *intakerSeam() : DLXIntaker::instance();
}

// ".IFC" too: the model picker offers both cases.
bool isIfcFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("ifc"), Qt::CaseInsensitive) == 0;
}

bool isKnownSystem(const TVQTable &systems, const std::string &name)
{
    const QString filter =
        QStringLiteral("Name = %1").arg(quotedStr(QString::fromStdString(name), '\''));
    return !systems.findFirst(filter).isEmpty();
}

// Shows the bar, if it is hidden, busy (no range) with the text of the plug-in's step: the
// plug-in gives the range once it reports.
void showConversionStep(DLXProgressBar *bar, int step)
{
    if (!bar || bar->isVisible())
        return;
    bar->resetProgress(0);
    bar->setProgressText(DLXIntaker::stepText(step));
    bar->showProgress();
}

// Why the plug-in did not load the IFC file: a file of another schema than IFC2X3 is told so by
// the schema its header names, anything else by the engine's reason.
QString ifcLoadFailure(const QString &ifcPath)
{
    const QString schema = ifcEngineUnreadSchema();
    if (!schema.isEmpty())
        return DLXModelImport::tr("%1 is an IFC file of schema %2, and only IFC2X3 files are read: "
                                  "nothing was imported.")
            .arg(QFileInfo(ifcPath).fileName(), schema);
    return withReason(DLXModelImport::tr("IFC file load failed."), ifcEngineError());
}

} // namespace

bool DLXModelImport::isRunning()
{
    return g_runningImports > 0;
}

void DLXModelImport::setIntaker(DLXIntaker *intaker)
{
    intakerSeam() = intaker;
}

DLXModelImport::DLXModelImport(DLXCentralProcessingUnit &unit, DLXProject &project)
    : m_unit(unit)
    , m_project(project)
{}

quint64 DLXModelImport::firstBuildingOf(quint64 modelFileId) const
{
    const TVQRecordList links =
        m_project.table(QStringLiteral("ModelFileBuilding"))
            .selectRecords(QStringLiteral("ModelFileID = %1").arg(modelFileId));
    return links.count() > 0 ? links.record(0).asUInt64(QStringLiteral("BuildingID")) : 0;
}

bool DLXModelImport::convertIfcFile(DLXIKATFileProcessor &processor, const QString &ifcPath,
                                    DLXConvertedPackage &package)
{
    DLXIntaker &intaker = modelImportIntaker();
    DLXProgressBar *bar = m_unit.progressBar();
    const DLXIntakerSession session(intaker, bar);
    showConversionStep(bar, IntakerStepHeader);
    if (!intaker.loadFile(ifcPath))
        m_unit.fail(ifcLoadFailure(ifcPath));
    const int kind = intaker.fileType();
    if (kind < 1 || kind > 3) {
        const std::vector<std::string> applications =
            authoringApplications(QFile::encodeName(ifcPath).constData());
        QStringList names;
        for (const std::string &name : applications)
            names << QString::fromStdString(name);
        m_unit.fail(
            names.isEmpty()
                ? tr("%1 names no authoring application, and no converter handles it: "
                     "nothing was imported.")
                      .arg(QFileInfo(ifcPath).fileName())
                : tr("%1 was written by %2, which no converter handles: nothing was "
                     "imported.")
                      .arg(QFileInfo(ifcPath).fileName(), names.join(QStringLiteral(", "))));
    }
    if (bar && bar->isVisible())
        bar->hide();
    DLXIfcSystemSetting matching(kind, ifcPath, &m_project, {}, intaker);
    const int answer = execDialog(matching);
    if (answer != 1 && answer != 2)
        return false;
    // The bar from the start of the work: the rules are gathered before the plug-in reports.
    showConversionStep(bar, IntakerStepConvert);
    return convertWithRules(processor, answer == 1, ifcPath, kind, package);
}

bool DLXModelImport::convertIfcUpdate(DLXIKATFileProcessor &processor, const QString &ifcPath,
                                      quint64 modelFileId, DLXConvertedPackage &package)
{
    const TVQRecord modelFile =
        m_project.table(QStringLiteral("ModelFile")).recordByUniqueId(modelFileId);
    // Only a model file converted from IFC has a kind; a package's would convert nothing.
    const int kind = modelFile.asInteger(QStringLiteral("FileType")) - 4;
    if (kind < 1 || kind > 3)
        m_unit.fail(tr("%1 was not imported from an IFC file: its new revision must be a model "
                       "package.")
                        .arg(modelFile.asString(QStringLiteral("Name"))));
    DLXIntaker &intaker = modelImportIntaker();
    DLXProgressBar *bar = m_unit.progressBar();
    const DLXIntakerSession session(intaker, bar);
    if (bar && !bar->isVisible()) {
        bar->showProgress();
        bar->resetProgress(0);
    }
    if (!intaker.loadFile(ifcPath))
        m_unit.fail(ifcLoadFailure(ifcPath));
    // Only systems the project does not know yet are matched.
    IntakerNameList names;
    intaker.listNames(kind, names);
    const TVQTable systems = m_project.table(QStringLiteral("System"));
    names.erase(std::remove_if(
                    names.begin(), names.end(),
                    [&systems](const std::string &name) { return isKnownSystem(systems, name); }),
                names.end());
    if (!names.empty()) {
        if (bar && bar->isVisible())
            bar->hide();
        DLXIfcSystemSetting matching(kind, ifcPath, &m_project, names, intaker);
        if (execDialog(matching) != 1)
            return false;
    }
    return convertWithRules(processor, true, ifcPath, kind, package);
}

bool DLXModelImport::convertWithRules(DLXIKATFileProcessor &processor, bool useRules,
                                      const QString &ifcPath, int kind,
                                      DLXConvertedPackage &package)
{
    processor.setFileType(kind + 4);
    processor.setSourceFileName(QFileInfo(ifcPath).fileName());
    IntakerConversionParameters rules;
    if (useRules)
        gatherIfcImportRules(m_project, kind, rules);
    gatherIfcCodeNames(m_project, rules, &showWarningMessage);
    if (!modelImportIntaker().convertToPackage(kind, rules, package.placeFor(ifcPath)))
        m_unit.fail(tr("%1 could not be converted: nothing was imported.")
                        .arg(QFileInfo(ifcPath).fileName()));
    return true;
}

void DLXModelImport::importModel(std::vector<quint64> &arguments)
{
    if (arguments.size() < 3)
        return;
    QString &path = *reinterpret_cast<QString *>(arguments[0]);
    QString &name = *reinterpret_cast<QString *>(arguments[1]);
    const quint64 groupId = arguments[2];
    // The file the user chose, also when it is converted into a package.
    const QString fileName = QFileInfo(path).fileName();
    // What a failed import takes away once its records were committed: the buildings, floors,
    // catalogue rows and systems it added.
    const DLXAddedRecords added(m_project);
    const RunningImport running;
    const quint64 modelFileId = newObjectId();
    const TVQTable modelFiles = m_project.table(QStringLiteral("ModelFile"));
    DLXIKATFileProcessor processor(&m_project);
    DLXConvertedPackage converted;
    int fileType = -1;
    // Into a project with buildings, the user says where the model's buildings go.
    if (m_project.table(QStringLiteral("Building")).recordCount() > 0) {
        processor.setBuildingPlacement(
            [this, &path](DLXFileBuildingMap &buildings, DLXFloorMap &floorMap, int system) {
                return placeBuildingsByDialog(m_project, buildings, floorMap, system, path);
            });
    }
    PackageImportSteps steps;
    // The conversion runs in the import's bracket: the systems its matching adds go again when
    // the conversion is refused or the import fails before its records are committed.
    steps.before = [&] {
        if (isIfcFile(path)) {
            if (!convertIfcFile(processor, path, converted))
                raiseXKQException(QString());
            path = converted.path();
            name = QFileInfo(path).baseName();
            fileType = processor.fileType();
        }
        if (modelFiles.recordByUniqueId(modelFileId))
            m_unit.fail(tr("File existed."));
        const TVQRecord modelFile = modelFiles.newRecord();
        modelFile.setAsUInt64(QStringLiteral("ModelFileID"), modelFileId);
        modelFile.setAsString(QStringLiteral("Name"), name);
        modelFile.setAsString(QStringLiteral("FileName"), QFileInfo(path).fileName());
        modelFile.setAsUInt64(QStringLiteral("ModelFileGroupID"), groupId);
        modelFile.setAsFloat(QStringLiteral("UpdateDate"),
                             dateTimeToDouble(QDateTime::currentDateTime()));
        modelFiles.appendRecord(modelFile);
    };
    steps.after = [&](quint64 revisionId) {
        const TVQRecord modelFile = modelFiles.recordByUniqueId(modelFileId);
        modelFile.setAsInteger(QStringLiteral("FileType"),
                               fileType < 0 ? processor.fileType() : fileType);
        if (const quint64 building = firstBuildingOf(modelFileId))
            modelFile.setAsUInt64(QStringLiteral("BuildingID"), building);
        if (DLXBusinessDataProcessor *business = m_unit.businessDataProcessor())
            business->relinkRevision(revisionId, 0);
    };
    steps.openFailure = tr("GEO file open failed");
    // A model whose records were committed but whose geometry or details did not reach the
    // store goes again whole, with the buildings, floors and catalogue rows it added: the
    // project never keeps a model without its data, nor a part of one. True when the data
    // server did not answer the removal of the chunk it may hold from the save: the records go
    // all the same, and the import's own failure is what the user hears.
    const auto undoCommitted = [&] {
        if (modelFiles.recordByUniqueId(modelFileId).isEmpty())
            return false;
        bool serverNotAnswering = false;
        try {
            removeModelFiles(m_unit, m_project, {modelFileId});
        } catch (const DLXServerNotAnsweringError &) {
            serverNotAnswering = true;
        }
        added.remove();
        return serverNotAnswering;
    };
    quint64 revisionId = 0;
    std::optional<SaveFailure> saveFailure;
    try {
        saveFailure = runPackageImport(processor, modelFileId, path, steps, revisionId);
    } catch (const XKQException &) {
        undoCommitted();
        throw;
    }
    if (saveFailure) {
        const bool serverNotAnswering = undoCommitted() || saveFailure->serverNotAnswering;
        const QString message = withReason(
            tr("The model data of %1 could not be saved: nothing was imported.").arg(fileName),
            saveFailure->reason);
        // The edits made before the import are kept for a later save, which the unit adds.
        if (serverNotAnswering && m_project.hasUnsavedEdits())
            throw DLXServerNotAnsweringError(message);
        m_unit.fail(message);
    }
    converted.keep();
    arguments.push_back(modelFileId);
    m_unit.notifyObservers(dlxop::ModelImported, arguments);
}

std::optional<DLXModelImport::SaveFailure>
DLXModelImport::runPackageImport(DLXIKATFileProcessor &processor, quint64 modelFileId,
                                 const QString &path, const PackageImportSteps &steps,
                                 quint64 &revisionId)
{
    savedDetailRows().wait();
    DLXEdoDetailRows details;
    QString geoFilePath;
    {
        m_project.beginEdit();
        try {
            if (steps.before)
                steps.before();
            if (!processor.process(modelFileId, path, &m_unit, geoFilePath, details, revisionId))
                m_unit.fail(steps.refusal.isEmpty() ? m_unit.failureMessage() : steps.refusal);
            steps.after(revisionId);
            // A geometry file that cannot be read would leave records without their chunk.
            QFile probe(geoFilePath);
            if (!probe.open(QIODevice::ReadOnly))
                m_unit.fail(steps.openFailure);
        } catch (const XKQException &error) {
            m_project.rollbackEdit();
            throw XKQException(error.message(), -1);
        } catch (...) {
            m_project.rollbackEdit();
            throw;
        }
        m_project.commitEdit();
    }
    geoFilePath = processor.placeGeometryFile();
    QFile geometry(geoFilePath);
    if (geoFilePath.isEmpty() || !geometry.open(QIODevice::ReadOnly))
        m_unit.fail(steps.openFailure);
    if (steps.placed)
        steps.placed(revisionId);
    QDataStream stream(&geometry);
    using Stage = IDLXDataProxy::ImportSaveStage;
    std::optional<Stage> shownStage;
    const auto progress = [this, &shownStage](Stage stage, int done, int total) {
        if (stage != shownStage) {
            shownStage = stage;
            m_unit.statusText(stage == Stage::ProjectFile ? tr("Saving project file...")
                                                          : tr("Saving model details..."));
            m_unit.step(0);
            m_unit.resetProgress(total);
        }
        m_unit.step(done);
    };
    std::optional<SaveFailure> failure;
    try {
        if (!IDLXDataProxy::instance()->saveImportedModelData(&m_project, revisionId, &stream,
                                                              details, progress))
            failure = SaveFailure();
    } catch (const XKQException &error) {
        failure = SaveFailure{error.message(), DLXServerNotAnsweringError::matches(error)};
    }
    savedDetailRows().release(details);
    if (failure)
        m_project.noteFailedSave();
    return failure;
}

void DLXModelImport::updateModel(std::vector<quint64> &arguments)
{
    if (arguments.size() < 5)
        return;
    QString &error = *reinterpret_cast<QString *>(arguments[4]);
    try {
        updateModelFile(arguments[0], *reinterpret_cast<const QStringList *>(arguments[1]),
                        *reinterpret_cast<const QString *>(arguments[2]),
                        *reinterpret_cast<QString *>(arguments[3]));
    } catch (const XKQException &failure) {
        // An empty message is the user's cancel: the caller's text stays as it was.
        if (failure.message().isEmpty())
            throw XKQException(QString(), -1);
        error = failure.message();
        m_unit.fail(failure.message());
    }
}

void DLXModelImport::updateModelFile(quint64 modelFileId, const QStringList &changeItems,
                                     const QString &remark, QString &path)
{
    const RunningImport running;
    const TVQTable revisions = m_project.table(QStringLiteral("ModelFileRevision"));
    const int revisionCount =
        revisions.selectRecords(QStringLiteral("ModelFileID = %1").arg(modelFileId)).count();
    const TVQRecord previous =
        revisions.findFirst(QStringLiteral("(ModelFileID = %1) and (Revision = %2)")
                                .arg(modelFileId)
                                .arg(revisionCount));
    const quint64 previousRevisionId =
        previous.isEmpty() ? 0 : previous.asUInt64(QStringLiteral("ModelFileRevisionID"));
    const TVQRecord modelFile =
        m_project.table(QStringLiteral("ModelFile")).recordByUniqueId(modelFileId);
    if (modelFile.isEmpty())
        m_unit.fail(tr("The model file to update is not in the project."));

    DLXIKATFileProcessor processor(&m_project);
    DLXConvertedPackage converted;
    processor.setBuildingPlacement([this, modelFileId, &path](DLXFileBuildingMap &buildings,
                                                              DLXFloorMap &floorMap, int system) {
        return placeRevisionBuildings(m_project, modelFileId, buildings, floorMap, system, path);
    });
    PackageImportSteps steps;
    // The conversion runs in the import's bracket: the systems its matching adds go again when
    // the update fails or is cancelled later.
    steps.before = [&] {
        if (!isIfcFile(path))
            return;
        if (!convertIfcUpdate(processor, path, modelFileId, converted))
            raiseXKQException(QString());
        processor.setFileType(DLXIKATFileProcessor::IfcRevision);
        path = converted.path();
    };
    steps.after = [&](quint64 revisionId) {
        const TVQRecord revision = revisions.recordByUniqueId(revisionId);
        revision.setAsString(QStringLiteral("PMI"), changeItems.join(QLatin1Char(',')));
        revision.setAsString(QStringLiteral("Remark"), remark);
        modelFile.setAsString(QStringLiteral("FileName"), QFileInfo(path).fileName());
    };
    // The previous revision goes before the save, so the saved project holds the new one only.
    steps.placed = [&](quint64 revisionId) {
        if (previousRevisionId != 0)
            switchRevision(previousRevisionId, revisionId);
        else if (DLXBusinessDataProcessor *business = m_unit.businessDataProcessor())
            business->relinkRevision(revisionId, 0);
    };
    steps.openFailure = tr("Load failed.");
    // A refused package leaves no geometry file to open: the caller hears why it stopped.
    steps.refusal = steps.openFailure;
    quint64 revisionId = 0;
    const std::optional<SaveFailure> saveFailure =
        runPackageImport(processor, modelFileId, path, steps, revisionId);
    converted.keep();
    // The data proxy's own reason as it gave it; a plain refusal is the server's error.
    if (saveFailure)
        m_unit.fail(saveFailure->reason.isEmpty() ? tr("Server Error.") : saveFailure->reason);
}

void DLXModelImport::switchRevision(quint64 previousRevisionId, quint64 revisionId)
{
    m_unit.statusText(tr("Switching to the new revision..."));
    DLXChunkRemoval removal(m_unit, m_project);
    removal.gather(previousRevisionId);
    if (DLXModelDataManager *manager = DLXModelDataManager::current())
        manager->switchRevision(previousRevisionId, revisionId);
    m_project.beginEdit();
    try {
        removal.deleteAxisRecords();
        if (DLXBusinessDataProcessor *business = m_unit.businessDataProcessor())
            business->relinkRevision(revisionId, previousRevisionId);
        else
            raiseXKQException(tr("Load failed."));
    } catch (const XKQException &error) {
        m_project.rollbackEdit();
        throw XKQException(error.message(), -1);
    }
    m_project.commitEdit();
    removal.dropChunks();
    removal.notify(dlxop::RevisionSwitched);
}

void DLXModelImport::switchModelFileRevision(const std::vector<quint64> &arguments)
{
    if (arguments.size() >= 3)
        switchRevision(arguments[1], arguments[2]);
}

void registerModelImportOperations()
{
    registerGeometryRemovalOperations();
    DLXCentralProcessingUnit::setOperationHandler(
        dlxop::SwitchRevision,
        [](DLXCentralProcessingUnit &unit, DLXProject &project, std::vector<quint64> &arguments) {
            DLXModelImport(unit, project).switchModelFileRevision(arguments);
        });
    DLXCentralProcessingUnit::setOperationHandler(
        dlxop::UpdateModelFile,
        [](DLXCentralProcessingUnit &unit, DLXProject &project, std::vector<quint64> &arguments) {
            DLXModelImport(unit, project).updateModel(arguments);
        });
    DLXCentralProcessingUnit::setOperationHandler(
        dlxop::ImportModel,
        [](DLXCentralProcessingUnit &unit, DLXProject &project, std::vector<quint64> &arguments) {
            DLXModelImport(unit, project).importModel(arguments);
        });
}
