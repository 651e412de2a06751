// What picks in the 3D view leave out. The element-mesh filter sees element meshes only, the
// solid-mesh filter solid element meshes only, the other-node filter everything but element
// meshes.
#pragma once

#include <CVisualNodeFilter.h>

class DLXModelNodeFilter : public vmk::CVisualNodeFilter
{
public:
    DLXModelNodeFilter(bool skipOthers, bool skipLines)
        : m_skipOthers(skipOthers)
        , m_skipLines(skipLines)
    {}

    bool excludes(const vmk::CSceneNode &node) const override;

    static DLXModelNodeFilter *elementNodeFilter();
    static DLXModelNodeFilter *solidNodeFilter();
    static DLXModelNodeFilter *otherNodeFilter();

protected:
    ~DLXModelNodeFilter() override = default;

private:
    bool m_skipOthers;
    bool m_skipLines;
};
