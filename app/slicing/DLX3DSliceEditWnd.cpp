/*
 * Shows one slice in its own viewer and keeps a camera and a set of marks for each of six views.
 * loadSlice builds the viewer on first use, fits the cameras to the box and fills the scene;
 * slotVPChanged then applies the chosen view's camera and shows its marks. In the other direction
 * the camera notifies Update, which stores changes in the current view's entry. The combo's index
 * ties this together, selecting camera, marks and face corners. Leaving empties the scene, so the
 * next showing needs loadSlice again.
 */
#include "DLX3DSliceEditWnd.h"

#include "DLX3DSliceViewer.h"
#include "DLXAppPaths.h"
#include "DLXMessages.h"
#include "DLXSliceStore.h"
#include "DLXSliceTools.h"

#include <CCamera.h>
#include <CCommandManager.h>
#include <CImage.h>
#include <CScene.h>
#include <CSceneNode.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The view index a mark is filed under, kept in the node's tag.
void *sliceViewTag(int view)
{
    // The index itself becomes the pointer value, so nothing is allocated or freed; view 0 gives a
    // null tag, and the value must not be dereferenced.
    return reinterpret_cast<void *>(quintptr(view));
}

} // namespace

bool DLX3DSliceEditWnd::s_measureUpperHeight = true;
QSize DLX3DSliceEditWnd::s_lastSize(0, 0);

DLX3DSliceEditWnd::DLX3DSliceEditWnd(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , m_viewCombo(new QComboBox(this))
    , m_descLabel(new QLabel(this))
{
    setWindowTitle(tr("3DSliceEdit"));
    createTools();
    // The order is fixed: the combo's index is also the index into m_cameras and the corner table
    // of turnAboutViewAxis, so Front is 0 and Up is 5 in all of them.
    for (const char *view : {QT_TR_NOOP("Front"), QT_TR_NOOP("Back"), QT_TR_NOOP("Left"),
                             QT_TR_NOOP("Right"), QT_TR_NOOP("Down"), QT_TR_NOOP("Up")})
        m_viewCombo->addItem(tr(view));
    // The management dialog stores and reads the slice images there.
    screenshotFolder();
    hide();
}

// The tools exist from the start, so the commands and the height switch can reach them before
// the first slice; the tool bar that shows them comes with the first slice.
void DLX3DSliceEditWnd::createTools()
{
    const auto newAction = [this](const char *iconName, const QString &text, bool checkable) {
        auto *action =
            new QAction(QIcon(toolbarIconPath(QString::fromLatin1(iconName))), text, this);
        action->setCheckable(checkable);
        return action;
    };
    m_toolActions[SliceToolPolyline] = newAction("PolyLine.png", tr("Draw polyline"), true);
    m_toolActions[SliceToolRectangle] = newAction("Rect.png", tr("Draw rectangle"), true);
    m_toolActions[SliceToolLabel] = newAction("Label.png", tr("Draw label"), true);
    m_toolActions[SliceToolPan] = newAction("Move.png", tr("Pan"), true);
    m_toolActions[SliceToolRotate] = newAction("Rotate.png", tr("Rotate"), true);
    m_zoomInAction = newAction("ZoomIn.png", tr("ZoomIn"), false);
    m_zoomOutAction = newAction("ZoomOut.png", tr("ZoomOut"), false);
    m_rotateClockwiseAction = newAction("Clockwise.png", tr("Rotate clockwise"), false);
    m_rotateCounterClockwiseAction =
        newAction("CounterClockwise.png", tr("Rotate counterclockwise"), false);
    m_toolActions[SliceToolMeasureDistance] =
        newAction("MeasureDistance_small.png", tr("Measure distance"), true);
    m_toolActions[SliceToolMeasureAngle] =
        newAction("MeasureAngle_small.png", tr("Measure angle"), true);
    m_toolActions[SliceToolDelete] = newAction("Delete.png", tr("Delete drawings"), true);
    m_saveAction = newAction("SaveSlice.png", tr("Save image"), false);
    m_wireframeAction = newAction("WireLine.png", tr("Wireframe Mode"), true);
    m_toolActions[SliceToolMeasureHeight] =
        newAction("MeasureHeight.png", tr("Measure height"), true);

    m_measureHeightButton = new QToolButton(this);
    // The two radio buttons share the menu as parent, which makes Qt treat them as exclusive:
    // checking one clears the other.
    m_heightMenu = new QMenu(m_measureHeightButton);
    auto *heightLayout = new QVBoxLayout(m_heightMenu);
    m_upperHeightRadio = new QRadioButton(tr("Upper Height"), m_heightMenu);
    m_upperHeightRadio->setToolTip(tr("Measure upper height"));
    m_lowerHeightRadio = new QRadioButton(tr("Lower Height"), m_heightMenu);
    m_lowerHeightRadio->setToolTip(tr("Measure lower height"));
    heightLayout->addWidget(m_upperHeightRadio);
    heightLayout->addWidget(m_lowerHeightRadio);
}

QString DLX3DSliceEditWnd::screenshotFolder()
{
    return DLXSliceStore::defaultImageFolder();
}

// A running command reports to the window's label as it ends: it ends while the label lives.
DLX3DSliceEditWnd::~DLX3DSliceEditWnd()
{
    if (!m_viewer)
        return;
    m_viewer->viewer()->CommandManager()->RemoveAllCommands();
    // The viewer is a child widget, destroyed only after this body, so its camera must drop this
    // observer while the window is still whole.
    m_viewer->viewer()->ActiveCamera()->Detach(this);
}

void DLX3DSliceEditWnd::createLayout()
{
    takeRememberedSize();
    m_viewer = new DLX3DSliceViewer(this);
    m_viewer->setMinimumSize(600, 400);
    auto *toolBar = new QToolBar(tr("3DSlice Edit ToolBar"), this);
    fillToolBar(toolBar);

    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->hide();
    connect(m_okButton, &QPushButton::clicked, this, &DLX3DSliceEditWnd::slotOK);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &DLX3DSliceEditWnd::slotCancel);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_descLabel);
    bottom->addStretch();
    bottom->addWidget(m_okButton);
    bottom->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(m_viewer, 1);
    layout->addLayout(bottom);
    m_viewer->viewer()->ActiveCamera()->Attach(this);
}

void DLX3DSliceEditWnd::fillToolBar(QToolBar *toolBar)
{
    // Takes slots without a parameter only, so the wireframe action, whose slot needs the checked
    // state, is connected on its own below.
    const auto connectAction = [this](QAction *action, void (DLX3DSliceEditWnd::*slot)()) {
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    const auto add = [&](QAction *action, void (DLX3DSliceEditWnd::*slot)()) {
        toolBar->addAction(connectAction(action, slot));
    };
    add(m_toolActions[SliceToolPolyline], &DLX3DSliceEditWnd::slotDrawPolyLine);
    add(m_toolActions[SliceToolRectangle], &DLX3DSliceEditWnd::slotDrawRectangle);
    add(m_toolActions[SliceToolLabel], &DLX3DSliceEditWnd::slotDrawLabel);
    toolBar->addSeparator();
    add(m_toolActions[SliceToolMeasureDistance], &DLX3DSliceEditWnd::slotMeasureDist);
    add(m_toolActions[SliceToolMeasureAngle], &DLX3DSliceEditWnd::slotMeasureAngle);
    m_measureHeightButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_measureHeightButton->setToolTip(tr("Measure Height"));
    m_measureHeightButton->setMenu(m_heightMenu);
    // As default action it gives the button its icon and checked state and is triggered by a click
    // on the button's body; the arrow beside it opens the height menu.
    m_measureHeightButton->setDefaultAction(connectAction(m_toolActions[SliceToolMeasureHeight],
                                                          &DLX3DSliceEditWnd::slotMeasureHeight));
    // The switch shows the height the measure takes now, without a slot running for it.
    (s_measureUpperHeight ? m_upperHeightRadio : m_lowerHeightRadio)->setChecked(true);
    connect(m_upperHeightRadio, &QRadioButton::toggled, this,
            &DLX3DSliceEditWnd::slotUpperHeightToggled);
    connect(m_lowerHeightRadio, &QRadioButton::toggled, this,
            &DLX3DSliceEditWnd::slotLowerHeightToggled);
    toolBar->addWidget(m_measureHeightButton);
    toolBar->addSeparator();
    add(m_toolActions[SliceToolDelete], &DLX3DSliceEditWnd::slotDelete);
    toolBar->addSeparator();
    add(m_toolActions[SliceToolPan], &DLX3DSliceEditWnd::slotPan);
    add(m_toolActions[SliceToolRotate], &DLX3DSliceEditWnd::slotRotate);
    add(m_rotateClockwiseAction, &DLX3DSliceEditWnd::slotRotateClockwise);
    add(m_rotateCounterClockwiseAction, &DLX3DSliceEditWnd::slotRotateCounterClockwise);
    add(m_zoomInAction, &DLX3DSliceEditWnd::slotZoomIn);
    add(m_zoomOutAction, &DLX3DSliceEditWnd::slotZoomOut);
    toolBar->addSeparator();
    add(m_saveAction, &DLX3DSliceEditWnd::slotSave);
    toolBar->addSeparator();
    toolBar->addWidget(m_viewCombo);
    toolBar->addAction(m_wireframeAction);
    toolBar->addSeparator();
    connect(m_wireframeAction, &QAction::triggered, this, &DLX3DSliceEditWnd::slotWireframeMode);
}

QAction *DLX3DSliceEditWnd::toolAction(int kind) const
{
    return kind >= 0 && kind < SliceToolCount ? m_toolActions[std::size_t(kind)] : nullptr;
}

void DLX3DSliceEditWnd::setToolChecked(int kind, bool state)
{
    if (QAction *action = toolAction(kind))
        action->setChecked(state);
}

void DLX3DSliceEditWnd::slotChangeDesc(const QString &szDesc)
{
    m_descLabel->setText(szDesc);
}

QString DLX3DSliceEditWnd::description() const
{
    return m_descLabel->text();
}

// Sets the buttons after starting the command, so the loop overrides whatever a starting or ending
// command did through setToolChecked. It also checks again a tool whose button was clicked while
// checked, which Qt has just toggled off. setChecked does not emit triggered, so no tool slot runs
// from here.
void DLX3DSliceEditWnd::runTool(int kind)
{
    static const wchar_t *const kToolCommands[SliceToolCount] = {
        L"SlicePolyline",    L"SliceRectangle",    L"SliceLabel",
        L"SliceMeasureDist", L"SliceMeasureAngle", L"SliceMeasureHeight",
        L"SliceDeleteTmp",   L"SlicePan",          L"SliceRotate"};
    if (m_viewer)
        m_viewer->executeCommand(kToolCommands[kind], this, nullptr);
    for (int tool = 0; tool < SliceToolCount; ++tool)
        setToolChecked(tool, tool == kind);
}

void DLX3DSliceEditWnd::slotDrawPolyLine()
{
    runTool(SliceToolPolyline);
}

void DLX3DSliceEditWnd::slotDrawRectangle()
{
    runTool(SliceToolRectangle);
}

void DLX3DSliceEditWnd::slotDrawLabel()
{
    runTool(SliceToolLabel);
}

void DLX3DSliceEditWnd::slotMeasureDist()
{
    runTool(SliceToolMeasureDistance);
}

void DLX3DSliceEditWnd::slotMeasureAngle()
{
    runTool(SliceToolMeasureAngle);
}

void DLX3DSliceEditWnd::slotMeasureHeight()
{
    runTool(SliceToolMeasureHeight);
}

void DLX3DSliceEditWnd::slotDelete()
{
    runTool(SliceToolDelete);
}

void DLX3DSliceEditWnd::slotPan()
{
    runTool(SliceToolPan);
}

void DLX3DSliceEditWnd::slotRotate()
{
    runTool(SliceToolRotate);
}

void DLX3DSliceEditWnd::switchMeasuredHeight(bool upper)
{
    s_measureUpperHeight = upper;
    if (!m_toolActions[SliceToolMeasureHeight]->isChecked())
        slotMeasureHeight();
}

void DLX3DSliceEditWnd::slotUpperHeightToggled(bool bChecked)
{
    // A change of height reaches both slots: choosing Lower calls this one with false, which only
    // hides the menu, and slotLowerHeightToggled with true, which switches the flag and starts the
    // tool unless it is already checked.
    if (bChecked)
        switchMeasuredHeight(true);
    m_heightMenu->hide();
}

void DLX3DSliceEditWnd::slotLowerHeightToggled(bool bChecked)
{
    if (bChecked)
        switchMeasuredHeight(false);
    m_heightMenu->hide();
}

void DLX3DSliceEditWnd::loadSlice(const std::vector<DLXSlicedElement> &elements,
                                  const std::array<vmk::CVec3f, 8> &corners,
                                  const std::array<vmk::CVec3f, 6> &directions)
{
    // A fresh slice counts as unsaved from the start, so leaving it asks even if nothing was
    // drawn.
    m_unsaved = true;
    if (!m_viewer)
        createLayout();
    // fitCameras needs both of these, and slotVPChanged below needs its result, so the order of
    // these steps matters.
    m_corners = corners;
    m_directions = directions;
    fitCameras();
    clearViewer();
    for (const DLXSlicedElement &element : elements)
        m_viewer->addElement(element);
    // Silenced because slotVPChanged is called directly: a combo already at 0 would emit nothing,
    // and one at another index would apply the view twice once connected.
    QSignalBlocker quiet(m_viewCombo);
    m_viewCombo->setCurrentIndex(0);
    slotVPChanged(0);
    // Runs again for each slice; UniqueConnection keeps a single link, so a view change calls the
    // slot once.
    connect(m_viewCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DLX3DSliceEditWnd::slotVPChanged, Qt::UniqueConnection);
}

// The cameras frame the faces in the viewer's real shape, known once the window is laid out.
void DLX3DSliceEditWnd::fitCameras()
{
    const QSize size = m_viewer->viewer()->size();
    // A viewer of 600 by 400 gives 1.5; a height of zero falls back to a square shape instead of
    // dividing by zero.
    const double aspect = size.height() > 0 ? double(size.width()) / size.height() : 1.0;
    // Each view keeps the field of view it was left with.
    DLXSliceViewCameras fitted = sliceViewCameras(m_corners, m_directions, aspect);
    for (std::size_t view = 0; view < fitted.size(); ++view)
        fitted[view].fieldOfView = m_cameras[view].fieldOfView;
    m_cameras = fitted;
    // A fit made while hidden is provisional, since the viewer may not have its final size yet;
    // showEvent then repeats it.
    m_camerasFitted = isVisible();
}

void DLX3DSliceEditWnd::takeRememberedSize()
{
    if (s_lastSize.width() > 0 && s_lastSize.height() > 0)
        resize(s_lastSize);
}

void DLX3DSliceEditWnd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    takeRememberedSize();
    if (m_viewer && !m_camerasFitted) {
        // The layout must be settled before the fit, or the viewer could still report its old
        // size. The view is then applied again because fitCameras only fills m_cameras. A later
        // show of the same slice skips this and keeps the user's cameras.
        layout()->activate();
        fitCameras();
        slotVPChanged(m_viewCombo->currentIndex());
    }
}

void DLX3DSliceEditWnd::slotVPChanged(int iindex)
{
    if (!m_viewer || iindex < 0 || iindex >= 6)
        return;
    // Tracking is off while the camera is set piece by piece. The combo already stands on the new
    // view, so a notification after SetDirection would store the old position and height in
    // m_cameras[iindex], the very entry that is read below, and the remaining setters would take
    // those values back.
    m_tracking = false;
    for (const auto &mark : m_markNodes)
        mark.second->SetVisible(mark.first == iindex);
    vmk::CViewer *viewer = m_viewer->viewer();
    viewer->Scene()->SetDirty();
    vmk::CCamera *camera = viewer->ActiveCamera();
    const DLXSliceViewCamera &view = m_cameras[iindex];
    camera->SetOrtho(true);
    camera->SetDirection(vmk::CVec3(view.direction));
    camera->SetUpDirection(vmk::CVec3(view.up));
    camera->SetPosition(vmk::CVec3(view.position));
    // Stored in radians, set in degrees: 0.7854 becomes about 45. storeViewCamera converts the
    // other way.
    camera->SetFieldOfView(view.fieldOfView * 180.0 / M_PI);
    camera->SetOrthoWindowHeight(view.orthoHeight);
    viewer->SetDirty();
    m_tracking = true;
}

void DLX3DSliceEditWnd::Update(unsigned code, void *)
{
    if (code == vmk::CCamera::eCameraChanged && m_tracking)
        storeViewCamera();
}

// Overwrites the current view's entry, so panning, zooming and turning in one view survive a visit
// to another.
void DLX3DSliceEditWnd::storeViewCamera()
{
    const int index = m_viewCombo->currentIndex();
    if (!m_viewer || index < 0 || index >= 6)
        return;
    const vmk::CCamera *camera = m_viewer->viewer()->ActiveCamera();
    DLXSliceViewCamera &view = m_cameras[index];
    view.position = vmk::CVec3f(camera->Position());
    view.fieldOfView = float(camera->FieldOfView() * M_PI / 180.0);
    view.direction = vmk::CVec3f(camera->Direction());
    view.up = vmk::CVec3f(camera->UpDirection());
    view.orthoHeight = float(camera->GetOrthoWindowHeight());
}

void DLX3DSliceEditWnd::zoomBy(double factor)
{
    if (!m_viewer)
        return;
    vmk::CViewer *viewer = m_viewer->viewer();
    // The position is put back after scaling, so a zoom does not shift the eye point; the result
    // is then stored explicitly for this view.
    const vmk::CVec3 position = viewer->ActiveCamera()->Position();
    viewer->ActiveViewport()->Scale(factor);
    viewer->ActiveCamera()->SetPosition(position);
    storeViewCamera();
    viewer->SetDirty();
}

void DLX3DSliceEditWnd::slotZoomIn()
{
    zoomBy(1.2);
}

void DLX3DSliceEditWnd::slotZoomOut()
{
    zoomBy(0.8);
}

// About the axis through the centre of the face the view looks at.
void DLX3DSliceEditWnd::turnAboutViewAxis(double degrees)
{
    if (!m_viewer)
        return;
    // Two opposite corners of the face for each view, in combo order; their midpoint is the face
    // centre. Corners (0, 0, 0) and (10, 20, 0) give (5, 10, 0). The table depends on the corner
    // order that loadSlice receives.
    static const int kFaceCorners[6][2] = {{0, 2}, {4, 6}, {0, 5}, {2, 7}, {1, 6}, {3, 4}};
    const int index = m_viewCombo->currentIndex();
    const vmk::CVec3 centre(
        (m_corners[kFaceCorners[index][0]] + m_corners[kFaceCorners[index][1]]) * 0.5f);
    vmk::CCamera *camera = m_viewer->viewer()->ActiveCamera();
    // Turning about the viewing direction keeps that direction and changes the up vector, and the
    // position too if the axis misses the eye. The camera turns, not the slice, so the picture
    // seems to turn the other way.
    camera->RotateInWorld(degrees * M_PI / 180.0, camera->Direction(), centre);
    storeViewCamera();
    m_viewer->viewer()->SetDirty();
}

void DLX3DSliceEditWnd::slotRotateClockwise()
{
    turnAboutViewAxis(-90);
}

void DLX3DSliceEditWnd::slotRotateCounterClockwise()
{
    turnAboutViewAxis(90);
}

void DLX3DSliceEditWnd::slotWireframeMode(bool on)
{
    if (m_viewer)
        m_viewer->setWireframeMode(on);
}

void DLX3DSliceEditWnd::addMarkNode(vmk::CSceneNode *node)
{
    if (!m_viewer || !node || !m_viewer->addNode(node))
        return;
    const int view = m_viewCombo->currentIndex();
    // The tag repeats the map key on the node itself; removeMarkNode wants both to agree before it
    // removes anything.
    node->Tag().SetPointer(sliceViewTag(view));
    m_markNodes.emplace(view, node);
    m_unsaved = true;
}

bool DLX3DSliceEditWnd::hasMarkNode(const vmk::CSceneNode *node) const
{
    return std::any_of(m_markNodes.begin(), m_markNodes.end(),
                       [node](const auto &mark) { return mark.second.get() == node; });
}

void DLX3DSliceEditWnd::removeMarkNode(vmk::CSceneNode *node)
{
    if (!node)
        return;
    for (auto it = m_markNodes.begin(); it != m_markNodes.end(); ++it) {
        if (it->second.get() != node || node->Tag().GetPointer() != sliceViewTag(it->first))
            continue;
        // The node leaves the scene first, while the map's reference still keeps it alive. Erasing
        // invalidates the iterator, hence the return right after.
        m_viewer->removeNode(node);
        m_markNodes.erase(it);
        m_unsaved = true;
        return;
    }
}

void DLX3DSliceEditWnd::removeMarksOfView(int view)
{
    const auto range = m_markNodes.equal_range(view);
    // Collected first, because removeMarkNode erases from the map and would invalidate the
    // iterator of a direct loop. Plain pointers are enough: the map holds each node until its own
    // turn.
    std::vector<vmk::CSceneNode *> marks;
    for (auto it = range.first; it != range.second; ++it)
        marks.push_back(it->second.get());
    for (vmk::CSceneNode *mark : marks)
        removeMarkNode(mark);
}

void DLX3DSliceEditWnd::slotSave()
{
    if (!m_viewer)
        return;
    // The local reference keeps the picture alive during the signal. The receiver gets the address
    // of m_unsaved and can change it, which decides whether leave() asks later.
    const vmk::CRefPtr<vmk::CImage> picture = m_viewer->screenshot();
    emit sigManageSlice(true, picture.get(), &m_unsaved);
}

void DLX3DSliceEditWnd::clearViewer()
{
    // The scene lets go of the marks with everything else.
    m_markNodes.clear();
    if (m_viewer)
        m_viewer->clear();
}

bool DLX3DSliceEditWnd::leave()
{
    // Any answer but Yes keeps both the window and the slice.
    if (m_unsaved &&
        askQuestion(tr("No save,proceed?"), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    s_lastSize = size();
    clearAndHide();
    return true;
}

void DLX3DSliceEditWnd::clearAndHide()
{
    // The slice is gone with the scene: nothing is left unsaved.
    clearViewer();
    m_unsaved = false;
    // Makes the next show fit the cameras again, for the size the window has then.
    m_camerasFitted = false;
    hide();
}

void DLX3DSliceEditWnd::slotOK()
{
    clearAndHide();
}

void DLX3DSliceEditWnd::slotCancel()
{
    leave();
}

void DLX3DSliceEditWnd::closeEvent(QCloseEvent *event)
{
    // Ignored in each case, so Qt does not close the window itself: either leave() hides it or the
    // user stays.
    event->ignore();
    leave();
}

// Escape ends a running command first; otherwise it is Cancel, asking about unsaved work.
void DLX3DSliceEditWnd::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handler would reject the dialog on Escape, hiding it without the question
    // about unsaved work.
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    vmk::CCommandManager *commands = m_viewer ? m_viewer->viewer()->CommandManager() : nullptr;
    if (commands && commands->GetActiveCommand())
        commands->RemoveActiveCommand(vmk::eCmdFinish);
    else
        leave();
}
