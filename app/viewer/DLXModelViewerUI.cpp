/*
 * Hosts a viewer on a native window and turns widget events and outside requests into calls on its
 * camera, command manager and scene. Tools start through executeCommand, which the zoom and
 * clip-plane methods also use; texts and states go out through sendUICommand. Input events are
 * handed to the viewer, and key presses are also weighed against the selection and full screen.
 * The model data is shared with the visibility and hawk-eye filters and is null until
 * setModelDataManager is called. Construction and destruction count the live views, on which the
 * release of shared programs depends.
 */
#include "DLXModelViewerUI.h"

#include "DLXAppContext.h"
#include "DLXBasicVisibleFilter.h"
#include "DLXBusinessManagerBase.h"
#include "DLXCameraParameter.h"
#include "DLXClipPlaneManager.h"
#include "DLXCustomUIEvent.h"
#include "DLXDefaultCommandKeeper.h"
#include "DLXHawkEyeMapNodeFilter.h"
#include "DLXMaterialManager.h"
#include "DLXModelDataManager.h"
#include "DLXSelectStateVisitor.h"
#include "DLXSelectionSet.h"
#include "DLXUICommand.h"
#include "DLXUICommandObserver.h"
#include "DLXUIEventDispatcher.h"

#include <CCameraHelper.h>
#include <CClipPlaneCmd.h>
#include <CInputState.h>
#include <COverlayElement.h>
#include <CScene.h>
#include <CShaderProgramManager.h>
#include <CViewer.h>
#include <QtInputArgs.h>
#include <VirtualKeys.h>

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

// The bus ids the viewer manager answers.
constexpr int kFirstViewerCommand = 257, kLastViewerCommand = 516;
// Full screen is left with these two.
constexpr int kCommandState = 2306, kLeaveFullScreen = 2307;
// Shows (1) or hides (0) the capture-flag tool bar.
constexpr int kCaptureFlagBar = 4353;
constexpr int kFullScreenButton = 22;
constexpr int kArrowCursor = 29;
// Both the number of sectors and the sector number that stands for all of them; single sectors are
// 0 to 2.
constexpr int kAllSectors = 3;
// A ratio below this counts as zero in the camera maths.
constexpr double kFloatEpsilon = 1.1920928955078125e-07; // 2^-23

// Standard view n looks from these view points of the viewer.
constexpr int kStandardViews[10] = {vmk::CViewport::eViewTop,       vmk::CViewport::eViewBottom,
                                    vmk::CViewport::eViewLeft,      vmk::CViewport::eViewRight,
                                    vmk::CViewport::eViewBack,      vmk::CViewport::eViewFront,
                                    vmk::CViewport::eViewWestSouth, vmk::CViewport::eViewWestNorth,
                                    vmk::CViewport::eViewEastSouth, vmk::CViewport::eViewEastNorth};

int liveViews = 0;

// The pointer must lead to at least three floats.
vmk::CVec3 vectorOf(const float *v)
{
    return {v[0], v[1], v[2]};
}

// Narrows the camera's doubles to the floats of DLXCameraParameter, so a stored and restored
// camera can differ slightly.
void store(const vmk::CVec3 &v, float *out)
{
    out[0] = float(v.x), out[1] = float(v.y), out[2] = float(v.z);
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// Auto-repeats do not count, so an Escape held down after ending a tool does not go on to leave
// full screen.
bool isPlainEscape(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier &&
           !event.isAutoRepeat();
}

} // namespace

DLXModelViewerUI::DLXModelViewerUI(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QWidget(parent)
    , DLXCommonUIBase(dispatcher)
    , m_hawkEyeFilter(new DLXHawkEyeMapNodeFilter)
    , m_commandObserver(std::make_unique<DLXUICommandObserver>(this))
    , m_defaultCommand(std::make_unique<DLXDefaultCommandKeeper>(this))
    , m_filter(std::make_unique<DLXBasicVisibleFilter>())
    , m_selection(std::make_unique<DLXSelectionSet>())
    , m_hawkEyeFloor(new vmk::CHawkeyeMap::CFloorInfo)
{
    ++liveViews;
    // The viewer renders on this widget's own native window.
    winId();
    m_viewer = new vmk::CViewer(this, false);
    connect(m_viewer, &vmk::CViewer::recordingEnded, this, &DLXModelViewerUI::announceWalkRecorded);
    m_clipPlanes = std::make_unique<DLXClipPlaneManager>(m_viewer);
    vmk::CViewerOptions &options = m_viewer->Options();
    options.SetRenderBufferTechnique(1);
    options.SetMinFramePerSecond(6);
    options.SetIsEnableRenderBufferWhenDrawLine(true);
    options.SetMiddleButtonNavEnabled(true);
    setFocusPolicy(Qt::WheelFocus);
    setAttribute(Qt::WA_PaintOnScreen);
    setAutoFillBackground(true);
    m_viewer->Attach(&m_viewerObserver);
    options.SetViewAxesEnabled(true);
    options.SetMinRenderVertexCount(60000);
    const vmk::CColor white(255, 255, 255, 255), lightBlue(195, 215, 255, 255);
    options.SetBackgroundColors(white, white, lightBlue, lightBlue);
    m_viewer->SetViewPoint(vmk::CViewport::eViewWestSouth);
    m_viewer->ActiveViewport()->SetLODEnable(false);
    // The keeper is attached before the first command and the observer after it, so the start of
    // "navigate" can reach the keeper but not the observer.
    m_viewer->CommandManager()->Attach(m_defaultCommand.get());
    m_viewer->CommandManager()->ExecuteCommand(L"navigate", nullptr, 0);
    m_viewer->CommandManager()->Attach(m_commandObserver.get());
    // Selection changes arrive in this view's Update; the destructor detaches it again before the
    // selection set goes.
    m_selection->Attach(this);
    if (appContext())
        setCursor(appContext()->cursor(kArrowCursor));
    applySelectionLook(*m_viewer->Scene());
}

DLXModelViewerUI::~DLXModelViewerUI()
{
    m_selection->Detach(this);
    // Programs and effects are shared by every view: the last one takes them along, with its
    // context current for the programs' GL objects.
    if (--liveViews == 0) {
        // The context is made current only if the view can render; the programs and effects are
        // released either way.
        const bool drawn = m_viewer->IsRenderingAvailable();
        if (drawn)
            m_viewer->makeCurrent();
        vmk::CShaderProgramManager::GetInstance().ReleasePrograms();
        DLXMaterialManager::instance()->releaseEffects();
        if (drawn)
            m_viewer->doneCurrent();
    }
    // Both observers come off before the commands are removed, so that the removal does not notify
    // them while the view is being torn down.
    m_viewer->CommandManager()->Detach(m_defaultCommand.get());
    m_viewer->CommandManager()->Detach(m_commandObserver.get());
    m_viewer->CommandManager()->RemoveAllCommands();
    m_viewer->Detach(&m_viewerObserver);
    // Left to QWidget, this child would be deleted only after the members of this class, among
    // them m_viewerObserver, were gone.
    delete m_viewer;
    m_viewer = nullptr;
    // The slot stays in the pool, empty, for the next view.
    if (m_sceneSlot >= 0 && m_sceneSlot < int(sceneSlotPool().size()))
        sceneSlotPool()[size_t(m_sceneSlot)]->clear();
}

vmk::CScene *DLXModelViewerUI::scene() const
{
    return m_viewer->Scene();
}

// The filters look ids up for themselves, so they must get the same data as the view; a change
// that skipped one would have it judge nodes by the old model.
void DLXModelViewerUI::setModelDataManager(DLXModelDataManager *data)
{
    m_data = data;
    m_hawkEyeFilter->setModelDataManager(data);
    m_filter->setModelDataManager(data);
}

bool DLXModelViewerUI::isModelObject(quint64 id) const
{
    return m_data && (m_data->edo(id) || m_data->slicedEdo(id));
}

void DLXModelViewerUI::registerManager(DLXBusinessManagerBase *manager)
{
    if (!dispatcher())
        return;
    // Both ends are included: 516 - 257 + 1 = 260 registrations for one manager.
    for (int id = kFirstViewerCommand; id <= kLastViewerCommand; ++id)
        dispatcher()->registerEvent(id, manager);
}

void DLXModelViewerUI::showStatusMessage(QString *text)
{
    sendUICommand(dlxbus::StatusText, {busPointer(text)});
}

// Marks the sector as written, so that the next clearSectorMessage for it is sent. A number
// outside 0 to 2 is still sent but not tracked.
void DLXModelViewerUI::showSectorMessage(int sector, QString *text)
{
    if (sector >= 0 && sector < kAllSectors)
        m_sectorCleared[sector] = false;
    // The second value tells whether there is text: 0 for a null or an empty string, 1 otherwise.
    sendUICommand(dlxbus::SectorText,
                  {quint64(sector), text && !text->isEmpty() ? 1u : 0u, busPointer(text)});
}

// A single sector already cleared sends nothing, which keeps repeated calls off the bus. The flags
// start as false, so the first clear of a sector is sent even if nothing was shown in it. Sector 3
// is sent each time and marks all three as cleared.
void DLXModelViewerUI::clearSectorMessage(int sector)
{
    if (sector == kAllSectors) {
        sendUICommand(dlxbus::ClearSector, {quint64(sector)});
        std::fill(std::begin(m_sectorCleared), std::end(m_sectorCleared), true);
        return;
    }
    if (sector < 0 || sector >= kAllSectors || m_sectorCleared[sector])
        return;
    m_sectorCleared[sector] = true;
    sendUICommand(dlxbus::ClearSector, {quint64(sector)});
}

void DLXModelViewerUI::notifyCommandState(int button, bool active)
{
    sendUICommand(kCommandState, {quint64(button), active ? 1u : 0u});
}

void DLXModelViewerUI::showCaptureFlagBar(bool shown)
{
    sendUICommand(kCaptureFlagBar, {shown ? 1u : 0u});
}

void DLXModelViewerUI::setCursorShape(int kind)
{
    if (appContext())
        setCursor(appContext()->cursor(kind));
}

void DLXModelViewerUI::removeActiveCommand()
{
    if (m_viewer->CommandManager()->GetActiveCommand())
        m_viewer->CommandManager()->RemoveActiveCommand(vmk::eCmdFinish);
}

// The viewer is a child widget with a focus of its own, so asking this widget alone would miss it.
bool DLXModelViewerUI::hasViewFocus() const
{
    return hasFocus() || (m_viewer && m_viewer->hasFocus());
}

// Answers false for a null name or when the command manager does not start the command.
bool DLXModelViewerUI::executeCommand(const wchar_t *name, void *data, quint64 param)
{
    if (!name)
        return false;
    vmk::CCommandManager *commands = m_viewer->CommandManager();
    if (!commands->ExecuteCommand(name, data, 0))
        return false;
    // The action and data are set once the command has started, so its start code cannot read them
    // from these setters. An active command that is not a DLXUICommand is left as it is.
    if (auto *command = dynamic_cast<DLXUICommand *>(commands->GetActiveCommand())) {
        command->setToolAction(busObject<QAction>(param));
        command->setCommandData(data);
    }
    return true;
}

void DLXModelViewerUI::zoom(int kind)
{
    if (kind == 0)
        executeCommand(L"Zoom", nullptr, 0);
    else if (kind == 1)
        executeCommand(L"ZoomWin", nullptr, 0);
    else if (kind == 2 || kind == 3) {
        // The two factors are not inverse: one step in and one step out give 1.2 x 0.8 = 0.96.
        m_viewer->ActiveViewport()->Scale(kind == 2 ? 1.2 : 0.8);
        m_viewer->SetDirty();
    }
}

void DLXModelViewerUI::setStandardView(int view)
{
    // The bounds match the ten entries of kStandardViews; other numbers are ignored.
    if (view >= 0 && view < 10)
        m_viewer->SetViewPoint(kStandardViews[view]);
}

void DLXModelViewerUI::zoomAll()
{
    m_viewer->ZoomAll();
}

void DLXModelViewerUI::setOrthographic(bool ortho)
{
    m_viewer->ActiveCamera()->SetOrtho(ortho);
    m_viewer->SetDirty();
}

void DLXModelViewerUI::setCameraParameter(const DLXCameraParameter *parameter)
{
    if (!parameter || !parameter->isUsable())
        return;
    vmk::CCamera *camera = m_viewer->ActiveCamera();
    // A return added between here and UnlockAll would leave the viewer locked.
    m_viewer->LockAll();
    camera->SetType(parameter->cameraType != 0 ? vmk::CCamera::eOrthographic
                                               : vmk::CCamera::ePerspective);
    camera->SetPosition(vectorOf(parameter->position));
    camera->SetDirection(vectorOf(parameter->direction));
    camera->SetUpDirection(vectorOf(parameter->upDirection));
    // The parameter holds radians and the camera takes degrees: 0.7854 becomes about 45.
    // cameraParameter converts the other way.
    camera->SetFieldOfView(double(parameter->fieldOfView) * 180.0 / M_PI);
    camera->SetOrthoWindowHeight(parameter->orthoWindowHeight);
    m_viewer->SetDirty();
    m_viewer->UnlockAll();
}

void DLXModelViewerUI::cameraParameter(DLXCameraParameter *parameter) const
{
    if (!parameter)
        return;
    const vmk::CCamera *camera = m_viewer->ActiveCamera();
    // Any camera type other than perspective is reported as 1, which setCameraParameter reads back
    // as orthographic.
    parameter->cameraType = camera->GetType() != vmk::CCamera::ePerspective ? 1 : 0;
    store(camera->Position(), parameter->position);
    store(camera->Direction(), parameter->direction);
    store(camera->UpDirection(), parameter->upDirection);
    parameter->fieldOfView = float(camera->FieldOfView() * M_PI / 180.0);
    parameter->orthoWindowHeight = float(camera->GetOrthoWindowHeight());
}

// Drops a perpendicular from the model's centre onto the view line and puts the camera above its
// foot, as far away as it was before. With p = (0,0,0), d = (1,0,0) and a centre at (10,4,0), e is
// 10, the focus (10,0,0), k 10 and the new position (10,0,10). An empty scene leaves the camera
// alone.
void DLXModelViewerUI::lookDownAtFocus()
{
    const vmk::CBox3f box = scene()->GetBoundingBox();
    if (box.IsEmpty())
        return;
    vmk::CCamera *camera = m_viewer->ActiveCamera();
    m_viewer->LockAll();
    const vmk::CVec3 d = camera->Direction(), p = camera->Position();
    const vmk::CVec3 c(box.Center());
    const double e = d.Dot(c - p);
    vmk::CVec3 focus = p;
    // With e near zero the centre lies beside the camera, so the focus stays practically at p and
    // the camera turns on the spot. The next branch keeps a near-zero direction from being divided
    // by.
    if (std::abs(e) < kFloatEpsilon)
        focus = p + d * e;
    else if (std::abs(d.Dot(d)) >= kFloatEpsilon)
        focus = p + d * (e / d.Dot(d));
    // Equals the distance from camera to focus when the direction has unit length.
    const double k = (focus - p).Dot(d);
    camera->SetPosition(focus + vmk::CVec3(0, 0, 1) * k);
    camera->SetDirection({0, 0, -1});
    // The up direction must not run along the view, which is now the z axis; y puts +y at the top
    // of the picture.
    camera->SetUpDirection({0, 1, 0});
    m_viewer->SetDirty();
    m_viewer->UnlockAll();
}

// Uses the running clip-plane command if there is one, else starts it. The blue colour is set only
// on a start from here, so a running command keeps its own.
void DLXModelViewerUI::addClipPlane(int type)
{
    vmk::CCommandManager *commands = m_viewer->CommandManager();
    if (!dynamic_cast<vmk::CClipPlaneCmd *>(commands->GetActiveCommand()) &&
        executeCommand(L"clipPlane", nullptr, 0)) {
        if (auto *command = dynamic_cast<vmk::CClipPlaneCmd *>(commands->GetActiveCommand()))
            command->SetPlaneColor(vmk::CColor::Blue);
    }
    // Asked for again, since the command may have been started just now or may have failed to
    // start.
    auto *command = dynamic_cast<vmk::CClipPlaneCmd *>(commands->GetActiveCommand());
    if (!command)
        return;
    command->SetClipPlaneCmdMode(vmk::CClipPlaneCmd::eModeAddOrRemove);
    command->SetAddOrRemoveClipPlaneType(type);
}

// Unlike addClipPlane this starts no command: without a running clip-plane command it does
// nothing.
void DLXModelViewerUI::removeClipPlane(int type)
{
    auto *command =
        dynamic_cast<vmk::CClipPlaneCmd *>(m_viewer->CommandManager()->GetActiveCommand());
    if (!command)
        return;
    command->SetClipPlaneCmdMode(vmk::CClipPlaneCmd::eModeRemove);
    command->SetRemoveClipPlaneType(type);
}

void DLXModelViewerUI::addOverlay(vmk::COverlayElement *overlay)
{
    if (!overlay)
        return;
    m_viewer->AddOverlayElement(overlay);
    overlay->SetViewer(m_viewer);
    // Later focus changes come through setOverlaysFocused; an overlay added while the view already
    // has the focus would otherwise miss it.
    overlay->SetFocused(hasFocus());
    m_overlays.emplace_back(overlay);
}

void DLXModelViewerUI::setOverlaysFocused(bool focused)
{
    for (const vmk::CRefPtr<vmk::COverlayElement> &overlay : m_overlays)
        overlay->SetFocused(focused);
}

// Presses and wheel turns reach the view's window; the viewer hands them to the overlays, the
// active command (which may end) and its own navigation, as it does with its own events.
void DLXModelViewerUI::mousePressEvent(QMouseEvent *event)
{
    // Recorded before the event is processed, so that code reading the input state while handling
    // the press finds this position.
    vmk::CInputState::SetCursorPos(event->x(), event->y());
    m_viewer->ProcessEvent(vmk::MouseArgs(vmk::eMousePress, *event, event->pos()));
}

void DLXModelViewerUI::wheelEvent(QWheelEvent *event)
{
    m_viewer->ProcessEvent(vmk::WheelArgs(*event));
}

// Modifier keys and auto-repeats leave the selection and full screen alone, so that Ctrl+click
// can add to the selection. Any other key clears the selection, or with none leaves full screen;
// an Escape that ends a running tool stays in full screen, and one that leaves it is kept from
// the viewer, so the default command goes on.
void DLXModelViewerUI::keyPressEvent(QKeyEvent *event)
{
    // These states are read before the viewer gets the key, because handling it may end the tool;
    // read afterwards, the Escape that ended a tool would look like one pressed with none running.
    const bool escape = isPlainEscape(*event);
    const bool toolWasRunning = toolRunning();
    const bool escapeLeaves = fullScreen && escape && m_selection->count() == 0 && !toolWasRunning;
    if (!escapeLeaves)
        m_viewer->ProcessEvent(vmk::KeyArgs(*event));
    if (event->isAutoRepeat() || isModifierKey(event->key()))
        return;
    // Counted after the viewer has had the key, so a selection it emptied itself no longer counts
    // here.
    if (m_selection->count() > 0) {
        m_selection->clear();
    } else if (fullScreen && !(escape && toolWasRunning)) {
        sendUICommand(kCommandState, {kFullScreenButton, 1});
        sendUICommand(kLeaveFullScreen, {0});
    }
}

bool DLXModelViewerUI::toolRunning() const
{
    const vmk::CCommandManager *commands = m_viewer->CommandManager();
    if (!commands->GetActiveCommand())
        return false;
    const vmk::GRegObjInfo *info = commands->GetActiveCommandInfo();
    // A command without registration info counts as a tool, as it cannot be told to be the default
    // one.
    return !info || !DLXDefaultCommandKeeper::isDefaultCommand(info->name);
}

// Releases are passed on without conditions, even that of an Escape whose press keyPressEvent kept
// back.
void DLXModelViewerUI::keyReleaseEvent(QKeyEvent *event)
{
    m_viewer->ProcessEvent(vmk::KeyArgs(*event));
}

void DLXModelViewerUI::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    setOverlaysFocused(true);
}

void DLXModelViewerUI::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // The releases of keys held now go to another window: the camera must not drift on.
    vmk::CInputState::ReleaseAllKeys();
    setOverlaysFocused(false);
}
