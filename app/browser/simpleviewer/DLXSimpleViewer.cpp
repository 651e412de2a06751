/*
 * Ties a viewer, its command manager and a selection set together through observers. Tools change
 * the selection set; the set notifies Update, which tells the callback, restyles the EDO's node
 * and, on selecting, moves the camera. The link from ids to nodes is m_nodes, filled by
 * showComponent, so an id outside the shown component reaches the callback but changes no drawing.
 * Wheel and key events arriving at this widget are converted and handed to the viewer, which
 * passes them on to its active command.
 */
#include "DLXSimpleViewer.h"

#include "DLXAppContext.h"
#include "DLXModelDataManager.h"
#include "DLXSelectStateVisitor.h"
#include "DLXSelectionSet.h"
#include "DLXSimpleUICommand.h"
#include "DLXSimpleUICommandObserver.h"
#include "GSimpleViewerUIObserver.h"

#include <CCamera.h>
#include <CCameraHelper.h>
#include <CGroupNode.h>
#include <CScene.h>
#include <CViewer.h>
#include <QtInputArgs.h>

#include <QAction>
#include <QKeyEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

// A selected EDO is framed with this much room around its box.
constexpr double kZoomMargin = 1.5;
// Boxes flatter than this in z are not zoomed to.
constexpr double kFlatHeight = 1e-4;
// Rounding slack: a box counts as inverted, and so empty, when its max lies below its min by more
// than this.
constexpr double kBoxTolerance = 1e-12;

} // namespace

DLXSimpleViewer::DLXSimpleViewer(QWidget *parent)
    : QWidget(parent)
    , m_commandObserver(std::make_unique<DLXSimpleUICommandObserver>(this))
    , m_selection(std::make_unique<DLXSelectionSet>())
    , m_uiObserver(std::make_unique<GSimpleViewerUIObserver>(this))
{
    // The viewer is a child widget filling this one; presses, wheel turns and keys reach this
    // widget first.
    m_viewer = new vmk::CViewer(this, false);
    // Without a focus policy the widget would get no key events from clicks, tabbing or the wheel.
    setFocusPolicy(Qt::WheelFocus);
    setAutoFillBackground(true);
    m_viewer->Attach(m_uiObserver.get());
    vmk::CViewerOptions &options = m_viewer->Options();
    options.SetMiddleButtonNavEnabled(true);
    options.SetViewAxesEnabled(true);
    options.SetMinRenderVertexCount(60000);
    const vmk::CColor white(255, 255, 255, 255), lightBlue(195, 215, 255, 255);
    options.SetBackgroundColors(white, white, lightBlue, lightBlue);
    m_viewer->SetViewPoint(vmk::CViewport::eViewWestSouth);
    applySelectionLook(*m_viewer->Scene());
    // Started before the command observer is attached, so this first command does not pass through
    // it.
    m_viewer->CommandManager()->ExecuteCommand(L"navigate", nullptr, 0);
    m_viewer->CommandManager()->Attach(m_commandObserver.get());
    m_selection->Attach(this);
}

DLXSimpleViewer::~DLXSimpleViewer()
{
    // The observers are unique_ptr members and die after this body, so they are detached while the
    // viewer and selection still exist. The viewer is deleted here by hand: left to the QWidget
    // base as a child, it would outlive those members.
    m_selection->Detach(this);
    m_viewer->CommandManager()->Detach(m_commandObserver.get());
    m_viewer->Detach(m_uiObserver.get());
    delete m_viewer;
    m_nodes.clear();
}

vmk::CSceneNode *DLXSimpleViewer::edoNode(quint64 edoId) const
{
    const auto found = m_nodes.find(edoId);
    return found != m_nodes.end() ? found->second.get() : nullptr;
}

void DLXSimpleViewer::setEdoVisible(quint64 edoId, bool visible)
{
    vmk::CSceneNode *node = edoNode(edoId);
    if (!node)
        return;
    // Redrawing may refit the camera's clip range: the whole camera is put back.
    vmk::CCamera *camera = m_viewer->ActiveCamera();
    const vmk::CRefPtr<vmk::CCamera> kept(new vmk::CCamera);
    kept->CopyFrom(*camera);
    node->SetVisible(visible);
    m_viewer->Scene()->SetDirty();
    camera->CopyFrom(*kept);
}

bool DLXSimpleViewer::startNavigate()
{
    return executeCommand(L"Rotate", nullptr, nullptr);
}

bool DLXSimpleViewer::startSelect()
{
    return executeCommand(L"SimpleSelect", this, nullptr);
}

bool DLXSimpleViewer::startPan()
{
    return executeCommand(L"Pan", nullptr, nullptr);
}

bool DLXSimpleViewer::executeCommand(const std::wstring &name, void *context, QAction *action)
{
    vmk::CCommandManager *commands = m_viewer->CommandManager();
    if (!commands->ExecuteCommand(name, context, 0))
        return false;
    // A command of another class still counts as started; it just gets no action.
    auto *command = dynamic_cast<DLXSimpleUICommand *>(commands->GetActiveCommand());
    if (command && action) {
        // The command was activated before it had its button: the button shows it now.
        command->setAction(action);
        action->setChecked(true);
    }
    return true;
}

quint64 DLXSimpleViewer::pickObjectId(int x, int y) const
{
    vmk::CVec3 hit;
    const vmk::CVisualNode *node = m_viewer->PickObject(x, y, hit, nullptr, 1);
    // The id comes from the hit node's tag; 0 stands for no hit, which the select command takes as
    // nothing to do.
    return node ? node->Tag().GetObjID() : 0;
}

void DLXSimpleViewer::setCursorShape(QWidget *widget, int kind)
{
    if (widget && appContext())
        widget->setCursor(appContext()->cursor(kind));
}

void DLXSimpleViewer::Update(unsigned code, void *data)
{
    switch (code) {
    // For the two single-id codes data points to the id. AboutToClear comes while the set is still
    // filled, so its ids are read from the set itself.
    case DLXSelectionSet::IdAdded:
        showSelected(*static_cast<quint64 *>(data));
        break;
    case DLXSelectionSet::IdRemoved:
        showDeselected(*static_cast<quint64 *>(data));
        break;
    case DLXSelectionSet::AboutToClear:
        // Every id leaves the selection, however many there are.
        for (int i = 0; i < m_selection->count(); ++i)
            showDeselected(m_selection->at(i));
        break;
    default:
        break;
    }
}

void DLXSimpleViewer::showSelected(quint64 edoId)
{
    // Called before the node lookup, so the callback also hears of ids that have no node here.
    if (m_callback)
        m_callback(edoId, true);
    vmk::CSceneNode *node = edoNode(edoId);
    if (!node)
        return;
    DLXSelectStateVisitor selected(*m_viewer->Scene(), true);
    node->Accept(selected);
    // A hidden EDO takes on the selected look but leaves the camera alone.
    if (node->IsVisible())
        zoomTo(*node);
    m_viewer->Scene()->SetDirty();
}

void DLXSimpleViewer::showDeselected(quint64 edoId)
{
    if (m_callback)
        m_callback(edoId, false);
    vmk::CSceneNode *node = edoNode(edoId);
    if (!node || !m_data || !m_data->edo(edoId))
        return;
    DLXSelectStateVisitor deselected(*m_viewer->Scene(), false);
    node->Accept(deselected);
    m_viewer->Scene()->SetDirty();
}

void DLXSimpleViewer::zoomTo(const vmk::CSceneNode &node)
{
    const vmk::CBox3f box = node.GetBoundingBox();
    if (box.max.x + kBoxTolerance < box.min.x || box.max.y + kBoxTolerance < box.min.y ||
        box.max.z + kBoxTolerance < box.min.z)
        return;
    const vmk::CVec3 low(box.min.x, box.min.y, box.min.z), high(box.max.x, box.max.y, box.max.z);
    const vmk::CVec3 centre = (low + high) * 0.5;
    // Scales the box about its centre: x from 0 to 600 has centre 300 and becomes -150 to 750. The
    // flatness test below therefore sees the enlarged height.
    const vmk::CBox3 framed(centre + (low - centre) * kZoomMargin,
                            centre + (high - centre) * kZoomMargin);
    if (std::abs(framed.max.z - framed.min.z) <= kFlatHeight)
        return;
    vmk::CCameraHelper::ZoomToBox(*m_viewer->ActiveCamera(), framed, m_viewer->Width(),
                                  m_viewer->Height());
}

void DLXSimpleViewer::wheelEvent(QWheelEvent *event)
{
    // QWidget's own handler is not called; it would ignore the event and let it climb to the
    // parent widget.
    m_viewer->ProcessEvent(vmk::WheelArgs(*event));
}

void DLXSimpleViewer::keyPressEvent(QKeyEvent *event)
{
    m_viewer->ProcessEvent(vmk::KeyArgs(*event));
}

void DLXSimpleViewer::keyReleaseEvent(QKeyEvent *event)
{
    m_viewer->ProcessEvent(vmk::KeyArgs(*event));
}
