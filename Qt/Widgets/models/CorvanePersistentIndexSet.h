#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QSet>
#include <QVector>

class QAbstractItemModel;

// A set of model indexes that stays on its items while the model inserts, removes and moves
// rows: members are held as persistent indexes, removed rows drop out, and a reset keeps every
// member whose row path still exists. Look-ups go through a plain index set rebuilt only after
// the model's structure changed.
class CorvanePersistentIndexSet
{
public:
    bool contains(const QModelIndex &index) const;
    void insert(const QModelIndex &index);
    void remove(const QModelIndex &index);
    bool isEmpty() const { return m_members.isEmpty(); }

    // The model's rows moved: plain indexes are stale until the next look-up.
    void structureChanged() { m_lookupStale = true; }
    // Around a model reset: members are remembered by row path and found again afterwards.
    void saveForReset();
    void restoreAfterReset(const QAbstractItemModel *model);

private:
    struct RowPath
    {
        QVector<int> rows; // outermost first
        int column = 0;
    };

    void refreshLookup() const;

    mutable QSet<QPersistentModelIndex> m_members;
    mutable QSet<QModelIndex> m_lookup;
    mutable bool m_lookupStale = false;
    QVector<RowPath> m_savedPaths;
};
