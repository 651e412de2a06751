// Makes element meshes see-through by an alpha value: all EDO meshes, or those of the listed
// EDOs (a child EDO counts as its parent). A mesh's shared state set is copied before the
// change, so other elements drawn with it keep their look.
#pragma once

#include <CNodeVisitor.h>
#include <CRefPtr.h>
#include <CStateSet.h>

#include <QSet>

#include <map>

class DLXModelDataManager;

class DLXTransparencyVisitor : public vmk::CNodeVisitor
{
public:
    DLXTransparencyVisitor(quint8 alpha, const DLXModelDataManager *data, QSet<quint64> ids);

    void Visit(vmk::CVisualNode &node) override;

private:
    vmk::CStateSet *translucentCopy(vmk::CStateSet *shared);

    quint8 m_alpha;
    const DLXModelDataManager *m_data;
    QSet<quint64> m_ids;
    // One copy per shared set within a visit, so elements that shared a look still do.
    std::map<const vmk::CStateSet *, vmk::CRefPtr<vmk::CStateSet>> m_copies;
};
