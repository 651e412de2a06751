/*
 * Builds the forest of view nodes a data source works from and keeps a flat depth-first list of
 * it. Each way of adding a node ends in addNode, which takes ownership, links the node to its
 * siblings and master and then recomputes the flat list. addView searches that list for a master,
 * while addNodeDef takes a position in it, so a parent index depends on the nodes added before.
 */
#include "TVQViewNodeTree.h"

#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQForeignKeyFieldSchemas.h"
#include "TVQTableSchema.h"

#include "XKQTr.h"

TVQViewNode *TVQViewNodeTree::addNode(TVQViewNode *master, const TVQView &view)
{
    m_owned.push_back(std::unique_ptr<TVQViewNode>(new TVQViewNode(this)));
    TVQViewNode *node = m_owned.back().get();
    QVector<TVQViewNode *> &siblings = master ? master->m_children : m_topLevelNodes;
    // Linked before the append, while siblings.last() is still the previous sibling and not the
    // node itself.
    if (!siblings.isEmpty()) {
        node->m_priorSibling = siblings.last();
        siblings.last()->m_nextSibling = node;
    }
    siblings.append(node);
    node->m_master = master;
    node->setView(view);
    rebuildNodeList();
    return node;
}

TVQViewNode *TVQViewNodeTree::addView(const TVQView &view)
{
    const TVQTableSchema viewSchema = view.table().tableSchema();
    TVQViewNode *master = nullptr;
    // Searched from the end of the depth-first list, so the last match wins. With Building and
    // Floor present, an Element view goes under Floor; without a match master stays null and the
    // view becomes top-level.
    for (int i = m_nodes.size() - 1; i >= 0 && !master; --i) {
        const TVQForeignKeyFieldSchemas details =
            m_nodes[i]->table().tableSchema().detailForeignKeys();
        for (int k = 0; k < details.count(); ++k) {
            if (details.item(k).tableSchema() == viewSchema) {
                master = m_nodes[i];
                break;
            }
        }
    }
    return addNode(master, view);
}

TVQViewNode *TVQViewNodeTree::addNodeDef(const TVQDataSourceNodeDef &def)
{
    if (def.autoLink)
        return addView(def.view);
    // The index counts in depth-first order as of this call; -1 asks for a top-level node.
    if (def.parentIndex < -1 || def.parentIndex >= m_nodes.size())
        throw TVQException(TVQ::tr("List index out of bounds (%1)").arg(def.parentIndex), -1);
    TVQViewNode *master = def.parentIndex < 0 ? nullptr : m_nodes[def.parentIndex];
    TVQViewNode *node = addNode(master, def.view);
    node->m_levels = def.levels;
    node->m_autoLink = false;
    node->m_detailKeyName = def.detailKeyName;
    node->m_masterKeyName = def.masterKeyName;
    node->m_parentKeyName = def.parentKeyName;
    node->m_ownKeyName = def.ownKeyName;
    node->m_masterKeyField =
        (master && !def.masterKeyName.isEmpty())
            ? master->table().tableSchema().fieldSchemas().indexOf(def.masterKeyName)
            : -1;
    return node;
}

void TVQViewNodeTree::clear()
{
    // The lists of plain pointers are emptied before m_owned destroys the nodes they point to.
    m_nodes.clear();
    m_topLevelNodes.clear();
    m_owned.clear();
}

void TVQViewNodeTree::rebuildNodeList()
{
    m_nodes.clear();
    for (TVQViewNode *node : qAsConst(m_topLevelNodes))
        appendDepthFirst(node);
}

void TVQViewNodeTree::appendDepthFirst(TVQViewNode *node)
{
    m_nodes.append(node);
    for (TVQViewNode *child : qAsConst(node->m_children))
        appendDepthFirst(child);
}
