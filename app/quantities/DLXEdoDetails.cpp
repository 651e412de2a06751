#include "DLXEdoDetails.h"

#include "DLXEdoData.h"
#include "DLXEdoDetailInfo.h"
#include "DLXEdoPropLocalPersistence.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "IDLXDataProxy.h"

namespace {

int detailKindOf(quint64 elementTypeId)
{
    return elementTypeId / 1000 == 2 ? DLXEdoPropLocalPersistence::BarDetails
                                     : DLXEdoPropLocalPersistence::Quantities;
}

} // namespace

DLXEdoDetails::~DLXEdoDetails()
{
    clear();
}

void DLXEdoDetails::clear()
{
    for (auto &entry : m_map)
        deleteAll(entry.second);
    m_map.clear();
}

void DLXEdoDetails::deleteAll(EdoDetailList &list)
{
    for (DLXEdoDetailInfo *info : list)
        delete info;
    list.clear();
}

void DLXEdoDetails::fetch(const DLXProject &project, const QList<quint64> &edoIds)
{
    clear();
    const DLXModelDataManager *manager = project.modelDataManager();
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    // An EDO met again (selected, and the child of an EDO before it) is fetched again into its
    // one entry: the last fetch, with the kind chosen then, is what the entry holds.
    auto fetchInto = [&](const DLXEdoData &edo, int kind) {
        EdoDetailList &list = m_map[edo.edoId()];
        deleteAll(list); // the proxy replaces the list's contents, which are ours to free
        proxy->getEdoDetailList(project.projectId(), edo.edoId(), int(edo.elementTypeId()), nullptr,
                                &list, kind);
    };
    for (const quint64 id : edoIds) {
        const DLXEdoData *edo = manager ? manager->edo(id) : nullptr;
        if (!edo)
            continue;
        const int kind = detailKindOf(edo->elementTypeId());
        fetchInto(*edo, kind);
        for (const DLXEdoData *child : edo->m_children)
            fetchInto(*child, kind);
    }
}
