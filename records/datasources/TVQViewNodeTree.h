// The view nodes of a data source, nested under their masters. Owns every node.
#pragma once

#include "TVQDataSourceNodeDef.h"
#include "TVQViewNode.h"

#include <memory>
#include <vector>

class TVQViewNodeTree
{
public:
    TVQViewNodeTree() = default;
    TVQViewNodeTree(const TVQViewNodeTree &) = delete;
    TVQViewNodeTree &operator=(const TVQViewNodeTree &) = delete;

    TVQViewNode *addNode(TVQViewNode *master, const TVQView &view);
    // Places the view under the most recently added node whose table is its master table.
    TVQViewNode *addView(const TVQView &view);
    TVQViewNode *addNodeDef(const TVQDataSourceNodeDef &def);
    void clear();

    // All nodes in depth-first order.
    const QVector<TVQViewNode *> &nodes() const { return m_nodes; }
    const QVector<TVQViewNode *> &topLevelNodes() const { return m_topLevelNodes; }
    TVQViewNode *firstTopLevelNode() const { return m_topLevelNodes.value(0); }
    int indexOf(const TVQViewNode *node) const
    {
        return m_nodes.indexOf(const_cast<TVQViewNode *>(node));
    }

private:
    void rebuildNodeList();
    void appendDepthFirst(TVQViewNode *node);

    std::vector<std::unique_ptr<TVQViewNode>> m_owned;
    QVector<TVQViewNode *> m_nodes;
    QVector<TVQViewNode *> m_topLevelNodes;
};
