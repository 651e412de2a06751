/*
 * Switches meshes in and out of the selection look while the visitor walks a node tree. Line
 * meshes change during the walk, their own state set parked on the mesh. Solid meshes are only
 * collected, and the destructor hands them to the scene, so their look changes when the visitor is
 * destroyed.
 */
#include "DLXSelectStateVisitor.h"

#include "DLXDisplayStyleManager.h"
#include "DLXMaterialManager.h"
#include "DLXSWBatchNode.h"

#include <CMaterial.h>
#include <CScene.h>

void DLXSelectStateVisitor::Visit(vmk::CVisualNode &node)
{
    auto *mesh = dynamic_cast<DLXSWBatchNode *>(&node);
    if (mesh && mesh->kind() == DLXSWBatchNode::Solid) {
        m_solids.push_back(mesh);
    } else if (mesh && m_selected) {
        // Save before replacing: the deselecting visit can restore only what was saved here, so
        // each select needs one deselect before the next.
        mesh->setSavedStateSet(mesh->GetNodeStateSet());
        mesh->SetNodeStateSet(DLXDisplayStyleManager::selectionStateSet().get());
    } else if (mesh) {
        mesh->SetNodeStateSet(mesh->savedStateSet());
        mesh->setSavedStateSet(nullptr);
    }
    vmk::CNodeVisitor::Visit(node);
}

DLXSelectStateVisitor::~DLXSelectStateVisitor()
{
    // The scene must outlive the visitor, which holds it by reference.
    m_scene.SetSelected(m_solids, m_selected);
}

void applySelectionLook(vmk::CScene &scene)
{
    vmk::CStateSet *faces = scene.GetSelectStateSet(false);
    faces->SetLightingEnabled(true);
    vmk::CRefPtr<vmk::CMaterial> blue(new vmk::CMaterial(vmk::CColor(0, 0, 255, 255)));
    blue->SetAmbient(vmk::CColor(0, 0, 0, 255));
    blue->SetSpecular(vmk::CColor(0, 0, 0, 255));
    faces->SetMaterial(blue.get());
    faces->SetLineWidth(1.0f);
    faces->SetFaceMode(vmk::CStateSet::eFaceBoth);
    faces->SetTwoSidedLighting(true);
    faces->SetShaderEffect(DLXMaterialManager::instance()->twoSideLightingEffect());
    vmk::CStateSet *lines = scene.GetSelectStateSet(true);
    lines->SetLightingEnabled(false);
    vmk::CRefPtr<vmk::CMaterial> blueLines(new vmk::CMaterial(vmk::CColor(0, 0, 255, 255)));
    blueLines->SetSpecular(vmk::CColor(0, 0, 0, 255));
    lines->SetMaterial(blueLines.get());
    lines->SetLineWidth(1.0f);
    scene.SetAmbientColor(vmk::CColor(50, 50, 50, 255));
}
