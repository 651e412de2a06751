#include "DLX3DSliceViewer.h"

#include "DLXDisplayStyleManager.h"
#include "DLXSWBatchNode.h"

#include <CCommandManager.h>
#include <CGroupNode.h>
#include <CIndexBufferData.h>
#include <COcttreeNode.h>
#include <CScene.h>
#include <CVertexBufferData.h>
#include <CViewer.h>
#include <mesh/CMeshParameter.h>

#include <QVBoxLayout>

namespace {

const vmk::CMeshParameter &sliceMeshParameter()
{
    static const vmk::CMeshParameter parameter;
    return parameter;
}

vmk::CRefPtr<DLXSWBatchNode> sliceSolidNode(vmk::CGeometry *geometry)
{
    std::vector<vmk::CVec3f> positions, normals;
    std::vector<std::uint32_t> indices;
    if (!sliceMeshParameter().GetMeshAndLines(geometry, positions, normals, indices, nullptr, 0.0))
        return {};
    vmk::CRefPtr<vmk::CVertexBufferData> vertices(new vmk::CVertexBufferData);
    vertices->positions = std::move(positions);
    vertices->normals = std::move(normals);
    vmk::CRefPtr<vmk::CIndexBufferData> triangles(new vmk::CIndexBufferData);
    triangles->indices = std::move(indices);
    vmk::CRefPtr<DLXSWBatchNode> node(new DLXSWBatchNode(DLXSWBatchNode::Solid));
    node->CreateBatchRenderable(vertices.get(), triangles.get(), vmk::ePrimitiveTriangles);
    node->addGeometry(geometry);
    return node;
}

vmk::CRefPtr<DLXSWBatchNode> sliceEdgeNode(vmk::CGeometry *geometry)
{
    std::vector<vmk::CVec3f> positions;
    std::vector<std::uint32_t> indices;
    if (!sliceMeshParameter().GetLines(geometry, positions, indices, 0.0) || positions.empty())
        return {};
    vmk::CRefPtr<vmk::CVertexBufferData> vertices(new vmk::CVertexBufferData);
    vertices->positions = std::move(positions);
    vmk::CRefPtr<vmk::CIndexBufferData> lines(new vmk::CIndexBufferData);
    lines->indices = std::move(indices);
    vmk::CRefPtr<DLXSWBatchNode> node(new DLXSWBatchNode(DLXSWBatchNode::Lines));
    node->CreateBatchRenderable(vertices.get(), lines.get(), vmk::ePrimitiveLines);
    node->addGeometry(geometry);
    return node;
}

} // namespace

DLX3DSliceViewer::DLX3DSliceViewer(QWidget *parent)
    : QWidget(parent)
    , m_viewer(new vmk::CViewer(this, true))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
}

DLX3DSliceViewer::~DLX3DSliceViewer() = default;

void DLX3DSliceViewer::clear()
{
    m_viewer->CommandManager()->RemoveAllCommands();
    m_viewer->Scene()->Clear();
    m_viewer->SetDirty();
}

void DLX3DSliceViewer::addElement(const DLXSlicedElement &element)
{
    vmk::CGeometry *geometry = element.body.get();
    if (!geometry)
        return;
    vmk::COcttreeNode *root = m_viewer->Scene()->GetRootOcttreeNode();
    if (const auto solid = sliceSolidNode(geometry)) {
        solid->SetPriority(element.priority);
        solid->SetNodeStateSet(element.elementStateSet.get());
        solid->Tag().SetObjID(element.edoId);
        root->AddChild(solid.get());
    }
    if (const auto edges = sliceEdgeNode(geometry)) {
        edges->SetPriority(element.priority);
        edges->SetNodeStateSet(element.typeStateSet.get());
        edges->SetVisible(m_wireframeMode);
        edges->Tag().SetObjID(element.edoId);
        root->AddChild(edges.get());
    }
}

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

bool DLX3DSliceViewer::addNode(vmk::CSceneNode *node)
{
    return node && m_viewer->Scene()->GetRootNode()->AddChild(node);
}

bool DLX3DSliceViewer::removeNode(vmk::CSceneNode *node)
{
    return node && m_viewer->Scene()->GetRootNode()->RemoveChild(node);
}

QImage DLX3DSliceViewer::screenshot()
{
    return m_viewer->GrabFrame();
}
