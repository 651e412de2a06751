// Shows or takes back the selection look of elements' meshes: solid meshes are drawn with the
// scene's selection look (marked together when the visitor goes); line meshes show the
// selection line state set, their own kept meanwhile.
#pragma once

#include <CNodeVisitor.h>

#include <vector>

namespace vmk {
class CScene;
}

class DLXSelectStateVisitor : public vmk::CNodeVisitor
{
public:
    DLXSelectStateVisitor(vmk::CScene &scene, bool selected)
        : vmk::CNodeVisitor(eTraverseAll)
        , m_scene(scene)
        , m_selected(selected)
    {}
    // Marks the solid meshes met in one look change of the scene.
    ~DLXSelectStateVisitor() override;

    void Visit(vmk::CVisualNode &node) override;

private:
    vmk::CScene &m_scene;
    bool m_selected;
    std::vector<vmk::CVisualNode *> m_solids;
};

// How a scene shows selected elements: lit blue faces and blue lines.
void applySelectionLook(vmk::CScene &scene);
