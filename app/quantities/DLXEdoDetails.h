// The detail values of a selection, fetched through the data proxy as the element information
// panel fetches them for its quantity tabs: for each EDO the model data manager knows, its own
// list and then, in the order of its child list, each child EDO's list with the EDO's kind.
// Element types 2000 to 2999 bring rebar details, all others quantities. An EDO met twice holds
// what its last fetch gave. The values belong to this object.
#pragma once

#include "DLXEdoDetailMap.h"

#include <QList>

class DLXProject;

class DLXEdoDetails
{
public:
    DLXEdoDetails() = default;
    ~DLXEdoDetails();
    DLXEdoDetails(const DLXEdoDetails &) = delete;
    DLXEdoDetails &operator=(const DLXEdoDetails &) = delete;

    // Replaces the map; a failed fetch goes on to the caller, with what was fetched kept.
    void fetch(const DLXProject &project, const QList<quint64> &edoIds);
    void clear();

    const EdoDetailMap &map() const { return m_map; }

private:
    static void deleteAll(EdoDetailList &list);

    EdoDetailMap m_map;
};
