// Shows or takes back the selection look of an element's meshes: solid meshes are drawn with
// the scene's selection look; line meshes show the selection line state set, their own kept
// meanwhile.
#pragma once

#include <CNodeVisitor.h>

namespace vmk {
class CScene;
}

class DLXSelectStateVisitor : public vmk::CNodeVisitor
{
public:
    explicit DLXSelectStateVisitor(bool selected)
        : vmk::CNodeVisitor(eTraverseAll)
        , m_selected(selected)
    {}

    void Visit(vmk::CVisualNode &node) override;

private:
    bool m_selected;
};

// How a scene shows selected elements: lit blue faces and blue lines.
void applySelectionLook(vmk::CScene &scene);
