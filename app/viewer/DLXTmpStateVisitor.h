// Gives element meshes a temporary look (colours, isolation, lines only) and, with a display
// mode, which of a body's meshes may show; the visibility filter then decides again. Bodies
// under a body node change at their first renderable, so that the selection look and the
// element look on the node stay apart.
#pragma once

#include <CNodeVisitor.h>
#include <CRefPtr.h>
#include <CStateSet.h>

class DLXBasicVisibleFilter;

class DLXTmpStateVisitor : public vmk::CNodeVisitor
{
public:
    // Display modes 0 to 3 set (solid, lines) shown to (no, no), (yes, no), (no, yes),
    // (yes, yes); other values leave them.
    DLXTmpStateVisitor(vmk::CStateSet *solidSet, vmk::CStateSet *lineSet,
                       vmk::CStateSet *mirroredSolidSet, DLXBasicVisibleFilter *filter,
                       int displayMode);

    void Visit(vmk::CVisualNode &node) override;

private:
    vmk::CRefPtr<vmk::CStateSet> m_solidSet;
    vmk::CRefPtr<vmk::CStateSet> m_lineSet;
    vmk::CRefPtr<vmk::CStateSet> m_mirroredSolidSet;
    DLXBasicVisibleFilter *m_filter;
    int m_displayMode;
};
