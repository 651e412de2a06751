/*
 * Keeps rows as an owning tree in which a child carries its index among its siblings and the node
 * without a parent is the root. The methods that change the shape keep those indexes right and
 * bump a generation counter on the root. nextNode and priorNode walk depth first from the indexes
 * alone, while absoluteIndex renumbers the whole tree when a node's stamp differs from that
 * counter.
 */
#include "TVQCustomRowNode.h"

TVQCustomRowNode::TVQCustomRowNode(TVQCustomRowNode *parent, TVQViewNode *viewNode)
    : m_parent(parent)
    , m_viewNode(viewNode)
{}

TVQCustomRowNode::~TVQCustomRowNode()
{
    if (m_children)
        qDeleteAll(*m_children);
}

int TVQCustomRowNode::rowKind() const
{
    return 0;
}

TVQRecord TVQCustomRowNode::record() const
{
    return TVQRecord();
}

bool TVQCustomRowNode::isHeaderRow() const
{
    return false;
}

bool TVQCustomRowNode::isTotalRow() const
{
    return false;
}

bool TVQCustomRowNode::isLabelRow() const
{
    return false;
}

int TVQCustomRowNode::childCount() const
{
    return m_children ? m_children->size() : 0;
}

TVQCustomRowNode *TVQCustomRowNode::childAt(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_children->at(index);
}

TVQCustomRowNode *TVQCustomRowNode::appendChild(TVQCustomRowNode *child)
{
    if (!m_children)
        m_children = std::make_unique<QVector<TVQCustomRowNode *>>();
    // The parent is not set here: the child must be constructed with this node as its parent, or
    // level and root go wrong.
    child->m_index = m_children->size();
    m_children->append(child);
    shapeChanged();
    return child;
}

void TVQCustomRowNode::insertChild(int position, TVQCustomRowNode *child)
{
    if (!m_children)
        m_children = std::make_unique<QVector<TVQCustomRowNode *>>();
    m_children->insert(position, child);
    renumberFrom(position);
    shapeChanged();
}

void TVQCustomRowNode::moveChild(int from, int to)
{
    m_children->move(from, to);
    renumberFrom(qMin(from, to));
    shapeChanged();
}

void TVQCustomRowNode::deleteChildren()
{
    if (!m_children)
        return;
    qDeleteAll(*m_children);
    m_children->clear();
    shapeChanged();
}

void TVQCustomRowNode::renumberFrom(int position)
{
    for (int i = position; i < m_children->size(); ++i)
        m_children->at(i)->m_index = i;
}

int TVQCustomRowNode::level() const
{
    // Starts at -1 so that the root answers -1 and a top-level row, whose one ancestor is the
    // root, answers 0.
    int level = -1;
    for (const TVQCustomRowNode *node = m_parent; node; node = node->m_parent)
        ++level;
    return level;
}

bool TVQCustomRowNode::isTopLevel() const
{
    return m_parent && !m_parent->m_parent;
}

bool TVQCustomRowNode::isLeaf() const
{
    return m_parent && childCount() == 0;
}

int TVQCustomRowNode::descendantCount() const
{
    int count = childCount();
    for (int i = 0; i < childCount(); ++i)
        count += m_children->at(i)->descendantCount();
    return count;
}

TVQCustomRowNode *TVQCustomRowNode::root() const
{
    const TVQCustomRowNode *node = this;
    while (node->m_parent)
        node = node->m_parent;
    return const_cast<TVQCustomRowNode *>(node);
}

void TVQCustomRowNode::shapeChanged()
{
    ++root()->m_generation;
}

int TVQCustomRowNode::absoluteIndex() const
{
    TVQCustomRowNode *top = root();
    // A new node is stamped 0 while generations start at 1, so it is not mistaken for a numbered
    // one.
    if (m_numbered != top->m_generation)
        top->renumber(top->m_generation);
    return m_absoluteIndex;
}

void TVQCustomRowNode::renumber(quint64 generation)
{
    // Iterative so that deep level trees cannot exhaust the stack.
    int next = 0;
    QVector<const TVQCustomRowNode *> pending{this};
    while (!pending.isEmpty()) {
        const TVQCustomRowNode *node = pending.takeLast();
        node->m_absoluteIndex = next++;
        node->m_numbered = generation;
        // Pushed last to first because the stack hands out the latest entry first: a root with
        // rows A (children a1, a2) and B is numbered root 0, A 1, a1 2, a2 3, B 4.
        for (int i = node->childCount() - 1; i >= 0; --i)
            pending.append(node->m_children->at(i));
    }
}

TVQCustomRowNode *TVQCustomRowNode::nextNode() const
{
    if (childCount() > 0)
        return m_children->first();
    // Without children, the next row is the next sibling of this node or of its nearest ancestor
    // that has one. childAt answers null past the last sibling, which sends the loop one level up.
    for (const TVQCustomRowNode *node = this; node->m_parent; node = node->m_parent) {
        if (TVQCustomRowNode *sibling = node->m_parent->childAt(node->m_index + 1))
            return sibling;
    }
    return nullptr;
}

TVQCustomRowNode *TVQCustomRowNode::priorNode() const
{
    if (!m_parent)
        return nullptr;
    // The row before a first child is its parent, but the root is no row, so the first top-level
    // row gives null.
    if (m_index == 0)
        return m_parent->m_parent ? m_parent : nullptr;
    TVQCustomRowNode *node = m_parent->childAt(m_index - 1);
    while (node->childCount() > 0)
        node = node->m_children->last();
    return node;
}
