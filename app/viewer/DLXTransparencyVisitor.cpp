#include "DLXTransparencyVisitor.h"

#include "DLXEdoData.h"
#include "DLXModelDataManager.h"

#include <CMaterial.h>
#include <CVisualNode.h>

namespace {

// Opaque from this alpha on, as the display styles draw element colours.
constexpr int kOpaqueAlpha = 250;

} // namespace

DLXTransparencyVisitor::DLXTransparencyVisitor(quint8 alpha, const DLXModelDataManager *data,
                                               QSet<quint64> ids)
    : vmk::CNodeVisitor(eTraverseAll)
    , m_alpha(alpha)
    , m_data(data)
    , m_ids(std::move(ids))
{}

vmk::CStateSet *DLXTransparencyVisitor::translucentCopy(vmk::CStateSet *shared)
{
    vmk::CRefPtr<vmk::CStateSet> &copy = m_copies[shared];
    if (!copy) {
        copy = shared->Clone(); // with a material of its own
        vmk::CMaterial *material = copy->GetMaterial();
        vmk::CColor diffuse = material->Diffuse();
        diffuse.SetAlpha(m_alpha);
        material->SetDiffuse(diffuse);
        copy->SetSceneBlending(m_alpha >= kOpaqueAlpha ? vmk::CStateSet::eBlendNone
                                                       : vmk::CStateSet::eBlendAlpha);
    }
    return copy.get();
}

void DLXTransparencyVisitor::Visit(vmk::CVisualNode &node)
{
    // The element is looked up last: it is the dearest of the tests.
    vmk::CStateSet *state = node.GetNodeStateSet();
    const DLXEdoData *edo =
        m_data && state && state->GetStateAttribute(vmk::CStateSet::eAttributeMaterial)
            ? m_data->edo(node.Tag().GetObjID())
            : nullptr;
    if (edo &&
        (m_ids.isEmpty() || m_ids.contains(edo->parentId() ? edo->parentId() : edo->edoId())))
        node.SetNodeStateSet(translucentCopy(state));
    vmk::CNodeVisitor::Visit(node);
}
