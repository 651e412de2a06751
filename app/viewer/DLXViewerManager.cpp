/*
 * Runs one 3D view from a table that maps command ids to handlers. The constructor fills the
 * table, setViewerUI binds the view and its camera, and handleCommand then checks each bus command
 * before its handler runs. Handlers load floors or model files by reading the data, building the
 * scene and extending the visible filter, and then tell the view that content was loaded. The
 * manager also observes the camera: the first view change after a viewpoint or its red-lines were
 * shown ends that state. Most helpers use the view and the project unchecked, so they count on the
 * checks in handleCommand.
 */
#include "DLXViewerManager.h"

#include "DLXBasicVisibleFilter.h"
#include "DLXCameraParameter.h"
#include "DLXCustomUIEvent.h"
#include "DLXElementStateVisitors.h"
#include "DLXModelDataManager.h"
#include "DLXModelViewerUI.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DLXUICommand.h"
#include "DLXUIEventDispatcher.h"
#include "TVQField.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <CCommandManager.h>
#include <CMouseEventArgs.h>
#include <CScene.h>
#include <CViewer.h>

#include <QCoreApplication>

#include <set>

namespace {

// Both ends belong to the range; handleCommand ignores an id outside it even if a handler is
// registered for it.
constexpr int kFirstCommand = 265, kLastCommand = 368;
constexpr int kLoadedCommand = 1026, kViewpointLeft = 4101;
const wchar_t *const kRedlineCommands[] = {L"CreatePolyline", L"CreateRectangle", L"CreateLabel",
                                           L"DeleteRedLines"};
// Compared by name with the active command, so a measure command missing from this list would not
// be ended by finishActiveMeasurement.
const wchar_t *const kMeasureCommands[] = {L"MeasureDistance",     L"Measure1ToNDistance",
                                           L"MeasurePolyDistance", L"MeasureSumDistance",
                                           L"MeasureAngle",        L"MeasureArea"};

// One progress window over a floor load; it goes however the load ends.
class FloorLoadProgress
{
public:
    // Created after the model data has been read, so the bar starts with step 1 of 3 already done;
    // step 2 follows the scene build and step 3 the filter update.
    FloorLoadProgress()
        : m_bar(nullptr, 0, 30, 450, 30)
    {
        m_bar.setProgressText(QCoreApplication::translate("DLXViewerManager", "Update Model..."));
        m_bar.resetProgress(3);
        m_bar.showProgress();
        m_bar.step(0);
        m_bar.step(1);
    }
    void step(int value) { m_bar.step(value); }

private:
    DLXProgressBar m_bar;
};

} // namespace

DLXViewerManager::DLXViewerManager(QObject *parent)
    : QObject(parent)
{
    addViewCommands();
    addFilterCommands();
    addSceneCommands();
    addCameraCommands();
    addCommandStarts();
    addViewpointCommands();
    addWalkCommands();
    addAxisCommands();
    addBuildingCommands();
}

DLXViewerManager::~DLXViewerManager()
{
    if (m_camera)
        m_camera->Detach(this);
}

void DLXViewerManager::addCommand(int commandId, Handler handler, int exactCount)
{
    // Registering an id a second time replaces its earlier handler.
    m_commands[commandId] = {std::move(handler), exactCount};
}

void DLXViewerManager::setViewerUI(DLXModelViewerUI *view)
{
    // The old camera is let go before another is attached, so the manager never listens to two at
    // once. A null view stops here and leaves the manager unbound.
    if (m_camera)
        m_camera->Detach(this);
    m_camera = nullptr;
    m_view = view;
    if (!view)
        return;
    view->registerManager(this);
    m_camera = view->viewer()->ActiveCamera();
    m_camera->Attach(this);
    // Red-lines are rebuilt from the project's records, so without an open project there is
    // nothing to rebuild.
    if (project())
        rebuildRedlineGraphics();
}

quint64 DLXViewerManager::currentId(const std::wstring &key) const
{
    // Looked up with find, so that asking for an unset key does not add it with the value 0, which
    // is not kNone.
    const auto found = m_currentIds.find(key);
    return found != m_currentIds.end() ? found->second : kNone;
}

void DLXViewerManager::handleCommand(int commandId, std::vector<quint64> *params)
{
    // Handlers rely on these four and use the project, the view and its filter without checking
    // again. A command that comes too early is dropped silently.
    if (!project() || !m_view || !m_view->visibleFilter() || !params)
        return;
    if (commandId < kFirstCommand || commandId > kLastCommand)
        return;
    const auto command = m_commands.find(commandId);
    if (command == m_commands.end())
        return;
    // A handler registered with 1 is skipped when 0 or 2 parameters arrive; -1 lets any number
    // through.
    if (command->second.exactCount >= 0 && int(params->size()) != command->second.exactCount)
        return;
    // The handler gets the sender's own vector by reference, so what it writes there reaches the
    // sender as an answer.
    command->second.handler(*params);
}

void DLXViewerManager::reset()
{
    m_segmentIds.clear();
    m_scheduleIds.clear();
    m_segmentIdsCopy.clear();
    // With the map empty, currentId answers kNone for every key. The display flags and the bound
    // view outlive a reset.
    m_currentIds.clear();
    m_walkFrames.clear();
    clearAxes();
    releaseBuilding();
    m_redlineIds.clear();
    // The QPointer turns null when the view is destroyed, so a reset that comes later skips the
    // scene.
    if (m_view)
        m_view->clearScene();
}

void DLXViewerManager::Update(unsigned code, void *data)
{
    // The data points to a bit mask of what changed; changes without the view bit are ignored.
    if (code != vmk::CCamera::eCameraChanged || !data ||
        !(*static_cast<const unsigned *>(data) & vmk::CCamera::eViewChanged))
        return;
    // The flag is cleared before the command is sent, so that a camera change set off by the
    // command does not send it again. A long drag therefore reports leaving the viewpoint once.
    // The red-line flag below works the same way.
    if (m_viewpointApplied) {
        m_viewpointApplied = false;
        sendToView(kViewpointLeft, {});
    }
    if (m_redlinesShown) {
        m_redlinesShown = false;
        hideAllRedlines();
    }
    refreshAxisAppearance();
}

void DLXViewerManager::sendToView(int commandId, std::vector<quint64> params)
{
    sendBusCommand(m_view ? m_view->dispatcher() : nullptr, commandId, std::move(params));
}

void DLXViewerManager::setDirty()
{
    m_view->scene()->SetDirty();
    m_view->viewer()->SetDirty();
}

// Red-lines of every viewpoint and clash result leave the view once the camera moved away.
void DLXViewerManager::hideAllRedlines()
{
    if (!project() || !m_view)
        return;
    for (const char *name : {"ViewpointRedlines", "ClashRedline"}) {
        const TVQTable links = project()->table(QLatin1String(name));
        for (int i = 0; !links.isEmpty() && i < links.recordCount(); ++i)
            m_view->hideObject(links.record(i).asUInt64(QStringLiteral("SimpleEdoID")));
    }
    // Visibility is applied once for all the red-lines hidden above. The lock must be released on
    // every path, so a return added before UnlockAll would leave the viewer locked.
    m_view->viewer()->LockAll();
    m_view->applyVisibility();
    setDirty();
    m_view->viewer()->UnlockAll();
}

void DLXViewerManager::buildFloorNodes(const QList<quint64> &floorIds)
{
    project()->modelDataManager()->loadFloors(floorIds);
    m_view->buildScene({floorIds.begin(), floorIds.end()}, nullptr, nullptr);
}

void DLXViewerManager::loadFloors(const QHash<quint64, QVector<quint64>> &floorTypes,
                                  quint64 chunkId)
{
    DLXBasicVisibleFilter *filter = m_view->visibleFilter();
    // Done before the empty check: even a call without floors ends the segment and schedule
    // filter, since 0 is the mode rebuildElementFilter sets when neither is chosen.
    filter->setElementSetMode(0);
    if (floorTypes.isEmpty())
        return;
    const QList<quint64> floorIds = floorTypes.keys();
    project()->modelDataManager()->loadFloors(floorIds, chunkId);
    FloorLoadProgress progress;
    m_view->buildScene({floorIds.begin(), floorIds.end()}, nullptr, nullptr);
    progress.step(2);
    filter->addFloorElementTypes(floorTypes, chunkId);
    progress.step(3);
    // Sent last, when both the scene and the filter hold the new floors.
    sendToView(kLoadedCommand, {0});
}

void DLXViewerManager::loadModelFiles(const QHash<quint64, quint64> &floorModelFiles,
                                      const QHash<quint64, QVector<quint64>> &modelFileElements)
{
    if (floorModelFiles.isEmpty())
        return;
    buildFloorNodes(floorModelFiles.keys());
    m_view->visibleFilter()->addModelFileElements(floorModelFiles, modelFileElements);
    sendToView(kLoadedCommand, {0});
}

// Recomputes the filter's element set from the chosen segments and schedules. The ids of one kind
// add up, while the two kinds restrict each other: an element has to belong to both when both are
// chosen.
void DLXViewerManager::rebuildElementFilter()
{
    DLXBasicVisibleFilter *filter = m_view->visibleFilter();
    if (m_segmentIds.empty() && m_scheduleIds.empty()) {
        filter->setElementSetMode(0);
        return;
    }
    filter->setElementSetMode(3);
    // A reference to the filter's own set, so the changes below take effect without handing it
    // back. If no row matches, the set stays empty and mode 3 stays on.
    QSet<quint64> &elements = filter->elementSet();
    elements.clear();
    // A row stands for its sliced piece when it has one.
    const auto collect = [this](const char *table, const char *key, const std::vector<quint64> &ids,
                                QSet<quint64> &out) {
        const TVQTable rows = project()->table(QLatin1String(table));
        for (const quint64 id : ids) {
            const TVQRecordList list =
                rows.isEmpty()
                    ? TVQRecordList()
                    : rows.selectRecords(QStringLiteral("%1 = %2").arg(QLatin1String(key)).arg(id));
            for (int i = 0; i < list.count(); ++i) {
                const TVQRecord row = list.record(i);
                // A row with EDOID 7 and SlicedEDOID 12 adds 12; with SlicedEDOID null it adds 7.
                const bool sliced = !row.fieldByName(QStringLiteral("SlicedEDOID")).isNull();
                out.insert(
                    row.asUInt64(sliced ? QStringLiteral("SlicedEDOID") : QStringLiteral("EDOID")));
            }
        }
    };
    if (m_scheduleIds.empty()) {
        collect("SegmentEDO", "SegmentID", m_segmentIds, elements);
    } else if (m_segmentIds.empty()) {
        collect("ScheduleEDO", "ScheduleID", m_scheduleIds, elements);
    } else {
        QSet<quint64> inSegments, inSchedules;
        collect("SegmentEDO", "SegmentID", m_segmentIds, inSegments);
        collect("ScheduleEDO", "ScheduleID", m_scheduleIds, inSchedules);
        // Segments giving {1, 2, 3} and schedules giving {2, 3, 4} leave {2, 3}.
        elements = inSegments.intersect(inSchedules);
    }
}

// Records which content the filter has loaded under a viewpoint or, with accessory set, an
// accessory. Nothing is written when the owner has no record or the filter was loaded in neither
// of the two modes.
void DLXViewerManager::storeLoadedContent(quint64 ownerId, bool accessory)
{
    const TVQTable owners =
        project()->table(accessory ? QStringLiteral("EDOAccessory") : QStringLiteral("ViewPoint"));
    const QString key = accessory ? QStringLiteral("AccessID") : QStringLiteral("ViewPointID");
    const TVQRecord owner = owners.isEmpty() ? TVQRecord() : owners.locate(key, QVariant(ownerId));
    if (owner.isEmpty())
        return;
    const DLXBasicVisibleFilter *filter = m_view->visibleFilter();
    const bool byFloor = filter->loaderMode() == DLXBasicVisibleFilter::ByFloorElementType;
    if (!byFloor && filter->loaderMode() != DLXBasicVisibleFilter::ByModelFileElement)
        return;
    // A row per floor and element type loaded, or per model file and element.
    owner.setAsInteger(QStringLiteral("LoaderType"), byFloor ? 1 : 2);
    const QString prefix = accessory ? QStringLiteral("Accessory") : QStringLiteral("ViewPoint");
    const TVQTable rows = project()->table(prefix + (byFloor ? QStringLiteral("FloorElementType")
                                                             : QStringLiteral("ModelFileElement")));
    // Both modes keep a set of items per group id, so one loop serves them: floor 5 with the
    // element types 2 and 3 gives the rows (5, 2) and (5, 3).
    const QHash<quint64, QSet<quint64>> &loaded =
        byFloor ? filter->floorElementTypes() : filter->modelFileElements();
    for (auto group = loaded.constBegin(); group != loaded.constEnd(); ++group) {
        for (const quint64 item : group.value()) {
            TVQRecord row = rows.newRecord();
            row.setAsUInt64(key, ownerId);
            if (byFloor) {
                row.setAsUInt64(QStringLiteral("FloorID"), group.key());
                row.setAsInteger(QStringLiteral("ElementTypeID"), int(item));
            } else {
                row.setAsUInt64(QStringLiteral("ModelFileID"), group.key());
                row.setAsUInt64(QStringLiteral("ElementID"), item);
            }
            rows.appendRecord(row);
        }
    }
}

void DLXViewerManager::setDisplayFlags(int flags)
{
    DLXBasicVisibleFilter *filter = m_view->visibleFilter();
    // The line mesh bit is carried over from the filter, so a caller that leaves it out does not
    // switch it off.
    filter->setFlags(flags | (filter->flags() & DLXBasicVisibleFilter::LineMeshes));
    const bool textures = flags & DLXBasicVisibleFilter::Textures;
    // The scene is visited when textures are wanted now or were on before, the second case being
    // needed to take them off. The slow walk is skipped only when they were off and stay off.
    if (textures || (m_displayFlags & DLXBasicVisibleFilter::Textures)) {
        DLXTextureVisitor visitor(&m_view->tmpStateKinds(), textures);
        m_view->scene()->GetRootOcttreeNode()->Accept(visitor);
        m_view->refreshScene(true);
    }
    // Stored last, because the test above needs the previous flags.
    m_displayFlags = flags;
}

void DLXViewerManager::startCommand(const wchar_t *name, void *context)
{
    if (m_view && name)
        m_view->executeCommand(name, context, 0);
}

void DLXViewerManager::removeActiveRedlineCommand()
{
    vmk::CCommandManager *commands = m_view->viewer()->CommandManager();
    for (const wchar_t *name : kRedlineCommands) {
        if (commands->IsCommandActive(name)) {
            commands->RemoveActiveCommand(vmk::eCmdFinish);
            // One call removes at most one command.
            return;
        }
    }
}

// Other commands stay: only a measurement is ended before its results are dropped or kept.
void DLXViewerManager::finishActiveMeasurement()
{
    vmk::CCommandManager *commands = m_view->viewer()->CommandManager();
    for (const wchar_t *name : kMeasureCommands) {
        if (!commands->IsCommandActive(name))
            continue;
        // A made-up press at (0, 0) stands in for the user's right click, which steps a command
        // back or ends it at its first step.
        const vmk::CMouseEventArgs rightPress(vmk::eMousePress, vmk::eRightButton, 0, 0, 0.0f,
                                              false, false, false);
        vmk::CCommand *measure = commands->GetActiveCommand();
        auto *own = dynamic_cast<DLXUICommand *>(measure);
        // The program's own commands get the event through takeMouseEvent, since the keyboard
        // focus may be elsewhere, for instance on the button that sent the bus command.
        const vmk::EnCommandResult result =
            own ? own->takeMouseEvent(rightPress) : measure->OnMouseEvent(rightPress);
        // The event did not come through the viewer, so a finish answer has to be carried out
        // here. The second test guards against a command that already left while handling the
        // press: removing then would hit whichever command is active now.
        if (result == vmk::eCmdFinish && commands->GetActiveCommand() == measure)
            commands->RemoveActiveCommand(vmk::eCmdFinish);
        return;
    }
}
