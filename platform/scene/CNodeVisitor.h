#pragma once

namespace vmk {

class CSceneNode;
class CGroupNode;
class COcttreeNode;
class CVisualNode;
class CBatchNode;

// Walks a node tree. Each Visit of a kind falls back to the visit of its base kind; the group
// visit goes on to the children, so an override that calls its base visit keeps the walk going.
class CNodeVisitor
{
public:
    enum EnTraversalMode {
        eTraverseVisible = 0, // hidden nodes and everything below them are skipped
        eTraverseAll = 1
    };

    explicit CNodeVisitor(int traversalMode = eTraverseVisible)
        : m_mode(traversalMode)
    {}
    virtual ~CNodeVisitor() = default;

    virtual void Visit(CSceneNode &node);
    virtual void Visit(CGroupNode &node);
    virtual void Visit(COcttreeNode &node);
    virtual void Visit(CVisualNode &node);
    virtual void Visit(CBatchNode &node);

    int TraversalMode() const { return m_mode; }
    bool ShouldVisit(const CSceneNode &node) const;

private:
    int m_mode;
};

} // namespace vmk
