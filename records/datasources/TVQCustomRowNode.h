// A row of a data source: a tree under one invisible root, traversed depth first. The
// traversal ignores the expanded state: collapsed rows are visited like any other.
#pragma once

#include "TVQRecord.h"

#include <QVector>

#include <memory>

class TVQViewNode;

class TVQCustomRowNode
{
public:
    TVQCustomRowNode(TVQCustomRowNode *parent, TVQViewNode *viewNode);
    TVQCustomRowNode(const TVQCustomRowNode &) = delete;
    TVQCustomRowNode &operator=(const TVQCustomRowNode &) = delete;
    virtual ~TVQCustomRowNode();

    virtual int rowKind() const;
    virtual TVQRecord record() const;
    virtual bool isHeaderRow() const;
    virtual bool isTotalRow() const;
    virtual bool isLabelRow() const;

    TVQCustomRowNode *parent() const { return m_parent; }
    TVQViewNode *viewNode() const { return m_viewNode; }
    int index() const { return m_index; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded) { m_expanded = expanded; }
    qint16 rowHeight() const { return m_rowHeight; }
    void setRowHeight(qint16 height) { m_rowHeight = height; }

    int childCount() const;
    TVQCustomRowNode *childAt(int index) const;
    TVQCustomRowNode *appendChild(TVQCustomRowNode *child);
    void insertChild(int position, TVQCustomRowNode *child);
    // Takes the child at `from` out and puts it at `to`, renumbering the siblings between.
    void moveChild(int from, int to);
    void deleteChildren();

    int level() const;
    bool isTopLevel() const;
    bool isLeaf() const;
    int descendantCount() const;
    // Position in depth-first order, the root at 0. Numbered for the whole tree in one pass
    // and kept until the tree's shape changes, so asking every row costs linear time.
    int absoluteIndex() const;
    TVQCustomRowNode *nextNode() const;
    TVQCustomRowNode *priorNode() const;

private:
    TVQCustomRowNode *root() const;
    void shapeChanged();
    void renumber(quint64 generation);
    void renumberFrom(int position);

    TVQCustomRowNode *m_parent;
    TVQViewNode *m_viewNode;
    std::unique_ptr<QVector<TVQCustomRowNode *>> m_children;
    int m_index = 0;
    bool m_expanded = true;
    qint16 m_rowHeight = -1;
    // Depth-first numbering cache: valid while the stamp equals the root's generation.
    mutable int m_absoluteIndex = 0;
    mutable quint64 m_numbered = 0;
    quint64 m_generation = 1;
};

using TVQCustomRowNodeVector = QVector<TVQCustomRowNode *>;
