/*
 * Keeps the same members twice: as persistent indexes that follow the model's changes, and as
 * plain indexes for look-ups. insert() and remove() start with a look-up, which refreshes a stale
 * plain set, and then change both sets together. Around a reset, saveForReset() must run while the
 * old rows still exist and restoreAfterReset() once the new ones can be read.
 */
#include "CorvanePersistentIndexSet.h"

#include <QAbstractItemModel>

bool CorvanePersistentIndexSet::contains(const QModelIndex &index) const
{
    refreshLookup();
    return m_lookup.contains(index);
}

void CorvanePersistentIndexSet::insert(const QModelIndex &index)
{
    if (contains(index))
        return;
    m_members.insert(QPersistentModelIndex(index));
    m_lookup.insert(index);
}

void CorvanePersistentIndexSet::remove(const QModelIndex &index)
{
    // Building a persistent index costs a registration in the model; only members need one.
    if (!contains(index))
        return;
    m_members.remove(QPersistentModelIndex(index));
    m_lookup.remove(index);
}

void CorvanePersistentIndexSet::refreshLookup() const
{
    if (!m_lookupStale)
        return;
    m_lookup.clear();
    for (auto it = m_members.begin(); it != m_members.end();) {
        if (it->isValid()) {
            m_lookup.insert(*it);
            ++it;
        } else {
            it = m_members.erase(it); // its row was removed
        }
    }
    m_lookupStale = false;
}

void CorvanePersistentIndexSet::saveForReset()
{
    m_savedPaths.clear();
    for (const QPersistentModelIndex &member : qAsConst(m_members)) {
        if (!member.isValid())
            continue;
        RowPath path;
        path.column = member.column();
        // Walks up to the top level, prepending each row: a cell in row 2 below row 4 gives {4,
        // 2}.
        for (QModelIndex i = member; i.isValid(); i = i.parent())
            path.rows.prepend(i.row());
        m_savedPaths.append(path);
    }
}

void CorvanePersistentIndexSet::restoreAfterReset(const QAbstractItemModel *model)
{
    m_members.clear();
    m_lookup.clear();
    m_lookupStale = false;
    for (const RowPath &path : qAsConst(m_savedPaths)) {
        QModelIndex index;
        for (int level = 0; level < path.rows.size(); ++level) {
            const bool last = level + 1 == path.rows.size();
            // Ancestors are looked up in column 0; only the last step uses the member's own
            // column.
            index = model->index(path.rows[level], last ? path.column : 0, index);
            if (!index.isValid())
                break;
        }
        if (index.isValid())
            insert(index);
    }
    m_savedPaths.clear();
}
