// A small tree of named records over the check-state model base, with the structural changes
// a record model makes: inserts, removals, moves and resets.
#pragma once

#include "CorvaneAbstractItemModel.h"

#include <QStringList>

#include <memory>
#include <vector>

class RecordTreeModel : public CorvaneAbstractItemModel
{
public:
    struct Node
    {
        QString name;
        Node *parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
    };

    RecordTreeModel() = default;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    QModelIndex find(const QString &name, const QModelIndex &parent = {}) const;
    void insertRecords(const QModelIndex &parent, int row, const QStringList &names);
    void removeRecords(const QModelIndex &parent, int row, int count);
    void moveRecord(const QModelIndex &parent, int from, int to);
    // Same records, announced as a reset.
    void reload();

private:
    Node *nodeOf(const QModelIndex &index) const;
    int rowOf(const Node *node) const;

    Node m_root;
};
