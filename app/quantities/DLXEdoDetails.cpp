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
    for (auto &entry : m_map) {
        for (DLXEdoDetailInfo *info : entry.second)
            delete info;
    }
    m_map.clear();
}

void DLXEdoDetails::fetch(const DLXProject &project, const QList<quint64> &edoIds)
{
    clear();
    const DLXModelDataManager *manager = project.modelDataManager();
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    auto fetchInto = [&](const DLXEdoData &edo, int kind) {
        EdoDetailList &list = m_map[edo.edoId()];
        proxy->getEdoDetailList(project.projectId(), edo.edoId(), int(edo.elementTypeId()), nullptr,
                                &list, kind);
    };
    for (const quint64 id : edoIds) {
        const DLXEdoData *edo = manager ? manager->edo(id) : nullptr;
        if (!edo)
            continue;
        const int kind = detailKindOf(edo->elementTypeId());
        // An EDO met before (as an earlier EDO's child) keeps its one entry, but its own
        // children are still listed.
        if (!m_map.count(id))
            fetchInto(*edo, kind);
        for (const DLXEdoData *child : edo->m_children) {
            if (!m_map.count(child->edoId()))
                fetchInto(*child, kind);
        }
    }
}
