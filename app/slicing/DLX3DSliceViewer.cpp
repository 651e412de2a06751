/*
 * Hosts a 3D viewer in a Qt widget and shows the cut pieces in it. Each piece becomes up to two
 * nodes under the octree root, a solid and its edge lines, the latter visible in wireframe mode.
 * Tools run through the viewer's command manager, which reports a change of active command to
 * Update, where slice commands receive this widget. Extra nodes go under the scene's plain root,
 * apart from the pieces.
 */
#include "DLX3DSliceViewer.h"

#include "DLX3DSliceUICommand.h"
#include "DLXAppContext.h"
#include "DLXDisplayStyleManager.h"
#include "DLXElementSnap.h"
#include "DLXMesh.h"
#include "DLXMeshCache.h"
#include "DLXModelNodeFilter.h"
#include "DLXSWBatchNode.h"

#include <CCommandManager.h>
#include <CGroupNode.h>
#include <CImage.h>
#include <COcttreeNode.h>
#include <CScene.h>
#include <CScreenshoter.h>
#include <CViewer.h>
#include <CViewport.h>
#include <curves/CLine3d.h>

#include <QAction>
#include <QMouseEvent>

namespace {

// Vertices, edges, faces, midpoints and crossings with neighbours; no perpendicular foot.
constexpr int kSliceSnapFlags = 31;

// The piece's own mesh: the main view's caches belong to the model's geometry.
vmk::CRefPtr<DLXSWBatchNode> slicePieceNode(DLXSWBatchNode::Kind kind, vmk::CGeometry *geometry)
{
    // Without a mesh there is no node; addElement then leaves out this half of the piece and still
    // tries the other.
    const vmk::CRefPtr<DLXMesh> mesh =
        kind == DLXSWBatchNode::Solid ? newSolidMesh(geometry) : newEdgeMesh(geometry);
    if (!mesh)
        return {};
    vmk::CRefPtr<DLXSWBatchNode> node(new DLXSWBatchNode(kind));
    node->CreateBatchRenderable(mesh->vertexData.get(), mesh->indexData.get(), mesh->primitiveType);
    node->addGeometry(geometry);
    return node;
}

} // namespace

DLX3DSliceViewer::DLX3DSliceViewer(QWidget *parent)
    : QWidget(parent)
    , m_cursorObserver(this)
    , m_viewer(new vmk::CViewer(this, false))
{
    // The widget keeps the focus; the viewer hears wheel turns and keys through it.
    setFocusPolicy(Qt::WheelFocus);
    // The viewer draws straight to the window, so Qt's own buffered painting is kept out of the
    // way.
    setAttribute(Qt::WA_PaintOnScreen);
    setAutoFillBackground(true);
    m_viewer->Attach(&m_cursorObserver);
    vmk::CViewerOptions &options = m_viewer->Options();
    options.SetRenderBufferTechnique(1);
    options.SetMinFramePerSecond(12);
    options.SetIsEnableRenderBufferWhenDrawLine(true);
    options.SetViewAxesEnabled(true);
    options.SetMinRenderVertexCount(60000);
    const vmk::CColor white(255, 255, 255, 255), lightBlue(195, 215, 255, 255);
    options.SetBackgroundColors(white, white, lightBlue, lightBlue);
    // Attached before the first command starts, so that Update can hear of SliceNavigate too.
    m_viewer->CommandManager()->Attach(this);
    m_viewer->CommandManager()->ExecuteCommand(L"SliceNavigate");
}

DLX3DSliceViewer::~DLX3DSliceViewer()
{
    // The commands end, and set their cursors, while this widget is still whole.
    m_viewer->CommandManager()->RemoveAllCommands();
    // Observers are detached after the commands have ended and before the members they point to
    // are destroyed.
    m_viewer->Detach(&m_cursorObserver);
    m_viewer->CommandManager()->Detach(this);
}

void DLX3DSliceViewer::Update(unsigned code, void *data)
{
    if (code != vmk::CCommandManager::eActiveCommandChanged)
        return;
    // The data pointer is read as a command for this one code. Commands of other classes fail the
    // cast and are left alone.
    if (auto *command = dynamic_cast<DLX3DSliceUICommand *>(static_cast<vmk::CCommand *>(data)))
        command->setSliceViewer(this);
}

// Returns false if the command does not start. The tool action reaches a slice command after
// ExecuteCommand has returned, so the command cannot count on it while starting.
bool DLX3DSliceViewer::executeCommand(const std::wstring &name, void *data, QAction *toolAction)
{
    vmk::CCommandManager *commands = m_viewer->CommandManager();
    if (!commands->ExecuteCommand(name, data))
        return false;
    if (auto *command = dynamic_cast<DLX3DSliceUICommand *>(commands->GetActiveCommand())) {
        command->setToolAction(toolAction);
        command->setCommandData(data);
    }
    return true;
}

// The press itself goes on to the viewer, which hands it to the command.
void DLX3DSliceViewer::mousePressEvent(QMouseEvent *event)
{
    // After clear no command is left, and a middle press brings navigation back.
    if (event->button() == Qt::MiddleButton && !m_viewer->CommandManager()->GetActiveCommand())
        m_viewer->CommandManager()->ExecuteCommand(L"SliceNavigate");
    event->ignore();
}

void DLX3DSliceViewer::setCursorShape(int kind)
{
    if (DLXAppContext *context = appContext()) {
        setCursor(context->cursor(kind));
        m_viewer->setCursor(context->cursor(kind));
    }
}

// Picks the piece under the pixel, then looks for a snap point on it along the ray through that
// pixel. The result is the kind of snap; if no piece is hit it is SnapNone and the point stays as
// it was.
int DLX3DSliceViewer::snapPick(int x, int y, vmk::CVec3f &point)
{
    // Edge lines are hidden outside wireframe mode, so picking is limited to solids there.
    const DLXModelNodeFilter *pieces = m_wireframeMode ? DLXModelNodeFilter::elementNodeFilter()
                                                       : DLXModelNodeFilter::solidNodeFilter();
    vmk::CVec3 hit;
    auto *element = dynamic_cast<DLXSWBatchNode *>(m_viewer->PickObject(x, y, hit, pieces, 1));
    if (!element)
        return SnapNone;
    vmk::CVec3 nearPoint, farPoint;
    m_viewer->ActiveViewport()->PixelToRay(x, y, nearPoint, farPoint);
    const vmk::CVec3 along = (farPoint - nearPoint).Normalized();
    // Worked out anew at the hit point for each pick, as the world size of a pixel depends on zoom
    // and depth; it must be set before the snap search.
    setSnapTolerance(float(m_viewer->ActiveViewport()->WorldEpsilon(hit, 5)));
    return snapPointOnElement(element, m_viewer, kSliceSnapFlags, vmk::CLine3d(nearPoint, farPoint),
                              vmk::CVec3f(m_viewer->ActiveCamera()->Position()), vmk::CVec3f(along),
                              point, false, nullptr, nullptr);
}

// Commands end before the scene is emptied, since they may still refer to its nodes.
void DLX3DSliceViewer::clear()
{
    m_viewer->CommandManager()->RemoveAllCommands();
    m_viewer->Scene()->Clear();
    m_viewer->SetDirty();
}

// Adds the solid and the edge node under the same object id, so a pick on either leads to the same
// element. Null geometry adds nothing.
void DLX3DSliceViewer::addElement(quint64 objectId, vmk::CGeometry *geometry,
                                  vmk::CStateSet *solidStateSet, vmk::CStateSet *edgeStateSet,
                                  int priority)
{
    if (!geometry)
        return;
    vmk::COcttreeNode *root = m_viewer->Scene()->GetRootOcttreeNode();
    if (const auto solid = slicePieceNode(DLXSWBatchNode::Solid, geometry)) {
        solid->SetPriority(priority);
        solid->SetNodeStateSet(solidStateSet);
        solid->Tag().SetObjID(objectId);
        root->AddChild(solid.get());
    }
    if (const auto edges = slicePieceNode(DLXSWBatchNode::Lines, geometry)) {
        edges->SetPriority(priority);
        edges->SetNodeStateSet(edgeStateSet);
        // Pieces added after a mode change start in the current mode.
        edges->SetVisible(m_wireframeMode);
        edges->Tag().SetObjID(objectId);
        root->AddChild(edges.get());
    }
}

// The piece goes in under the id of the EDO it was cut from; the element's look goes to the solid
// and the type's line look to the edges.
void DLX3DSliceViewer::addElement(const DLXSlicedElement &element)
{
    addElement(element.edoId, element.body.get(), element.elementStateSet.get(),
               element.typeStateSet.get(), element.priority);
}

// Switches the edge nodes alone; solids stay as they are. The mode is also kept for pieces added
// later and for the filter in snapPick.
void DLX3DSliceViewer::setWireframeMode(bool show)
{
    vmk::COcttreeNode *root = m_viewer->Scene()->GetRootOcttreeNode();
    for (int i = 0; i < root->NumChildren(); ++i)
        if (auto *node = dynamic_cast<DLXSWBatchNode *>(root->GetChild(i)))
            if (node->kind() == DLXSWBatchNode::Lines)
                node->SetVisible(show);
    m_wireframeMode = show;
    m_viewer->Scene()->SetDirty();
}

// Uses the scene root instead of the octree root, so setWireframeMode does not walk over these
// nodes. Null gives false.
bool DLX3DSliceViewer::addNode(vmk::CSceneNode *node)
{
    return node && m_viewer->Scene()->GetRootNode()->AddChild(node);
}

bool DLX3DSliceViewer::removeNode(vmk::CSceneNode *node)
{
    return node && m_viewer->Scene()->GetRootNode()->RemoveChild(node);
}

// Takes the whole view at its present size, so the image's dimensions follow the window.
vmk::CRefPtr<vmk::CImage> DLX3DSliceViewer::screenshot()
{
    return vmk::CScreenshoter(m_viewer).CreateScreenshotToImage(0, 0, m_viewer->Width(),
                                                                m_viewer->Height());
}
