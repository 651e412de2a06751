// The ids selected in a 3D view, in the order they were selected. Observers hear of each change:
// see Notification for the codes and their data.
#pragma once

#include <GSubject.h>

#include <QtGlobal>

#include <unordered_set>
#include <vector>

class DLXSelectionSet : public vmk::GSubject
{
public:
    enum Notification : unsigned {
        IdAdded = 0,      // data: the quint64 id
        IdRemoved = 1,    // data: the quint64 id
        Cleared = 2,      // after emptying; no data
        AboutToClear = 3, // before emptying; no data
        IdsAdded = 4,     // data: the std::vector<quint64> given
        IdsRemoved = 5    // data: the std::vector<quint64> given
    };

    int count() const { return int(m_selectedIds.size()); }
    quint64 at(int index) const { return m_selectedIds[size_t(index)]; }
    // Appends the selected ids in selection order.
    void ids(std::vector<quint64> &out) const;
    bool contains(quint64 id) const { return m_index.count(id) != 0; }

    // Removes a selected id, else selects it.
    void toggle(quint64 id);
    void remove(quint64 id);
    // Selects every non-zero id not selected yet, once. Notifies with the given vector even
    // when nothing was added.
    void addIds(const std::vector<quint64> &ids);
    // Notifies even when nothing was removed.
    void removeIds(const std::vector<quint64> &ids);
    void clear();

private:
    std::vector<quint64> m_selectedIds;
    std::unordered_set<quint64> m_index;
};
