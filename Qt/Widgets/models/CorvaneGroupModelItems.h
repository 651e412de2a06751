/*
 * Holds the tree of rows behind the group model. Each item owns its children and knows its parent
 * and its position there, so code can walk down by position or up by parent without searching.
 * Group items carry a text, data items a row number and parent index in the source.
 */
#pragma once

#include <QModelIndex>
#include <QString>

#include <memory>
#include <vector>

// A row of the group model: a group row or a data row standing for one source row.
class CorvaneGroupModelAbstractItem
{
public:
    enum Kind { GroupKind = 0, DataKind = 1 };

    // Virtual because children are deleted through base pointers.
    virtual ~CorvaneGroupModelAbstractItem();
    virtual int kind() const = 0;

    CorvaneGroupModelAbstractItem *parent() const { return m_parent; }
    // Position among the parent's children.
    int position() const { return m_position; }
    int childCount() const { return int(m_children.size()); }
    CorvaneGroupModelAbstractItem *child(int position) const
    {
        // position must lie between 0 and childCount() - 1.
        return m_children[std::size_t(position)].get();
    }
    // Takes ownership.
    CorvaneGroupModelAbstractItem *appendChild(std::unique_ptr<CorvaneGroupModelAbstractItem> item);
    void clearChildren() { m_children.clear(); }
    void reserveChildren(std::size_t count) { m_children.reserve(count); }

private:
    // Not owned; null until the item is appended, so a root keeps null.
    CorvaneGroupModelAbstractItem *m_parent = nullptr;
    // Stays right without renumbering, because children are only appended or cleared all together.
    int m_position = 0;
    std::vector<std::unique_ptr<CorvaneGroupModelAbstractItem>> m_children;
};

class CorvaneGroupModelDataItem : public CorvaneGroupModelAbstractItem
{
public:
    CorvaneGroupModelDataItem(int row, const QModelIndex &sourceParent)
        : m_row(row)
        , m_sourceParent(sourceParent)
    {}
    int kind() const override { return DataKind; }

    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    QModelIndex sourceParent() const { return m_sourceParent; }

private:
    int m_row;
    QModelIndex m_sourceParent;
};

class CorvaneGroupModelGroupItem : public CorvaneGroupModelAbstractItem
{
public:
    int kind() const override { return GroupKind; }

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

private:
    QString m_text;
};
