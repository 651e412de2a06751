#include "DLXSelectStateVisitor.h"

#include "DLXDisplayStyleManager.h"
#include "DLXSWBatchNode.h"

void DLXSelectStateVisitor::Visit(vmk::CVisualNode &node)
{
    auto *mesh = dynamic_cast<DLXSWBatchNode *>(&node);
    if (mesh && mesh->kind() == DLXSWBatchNode::Solid) {
        mesh->SetSelected(m_selected);
    } else if (mesh && m_selected) {
        mesh->setSavedStateSet(mesh->GetNodeStateSet());
        mesh->SetNodeStateSet(DLXDisplayStyleManager::selectionStateSet().get());
    } else if (mesh) {
        mesh->SetNodeStateSet(mesh->savedStateSet());
        mesh->setSavedStateSet(nullptr);
    }
    vmk::CNodeVisitor::Visit(node);
}
