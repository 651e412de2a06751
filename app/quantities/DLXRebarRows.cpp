/*
 * Narrows the top-level EDOs to one specialty, groups their lists by element type and passes each
 * rebar detail found to the visitor, synchronously.
 */
#include "DLXRebarRows.h"

#include "DLXTopLevelEdos.h"

#include <algorithm>

void forEachRebarDetail(const EdoDetailMap &details, const DLXModelDataManager *manager,
                        const std::function<void(const DLXEdoBarDetail &)> &visit)
{
    QVector<DLXTopLevelEdo> edos = topLevelEdos(details, manager);
    edos.erase(std::remove_if(
                   edos.begin(), edos.end(),
                   [](const DLXTopLevelEdo &edo) { return edo.specialtyId != kRebarSpecialtyId; }),
               edos.end());
    for (const auto &lists : listsByElementType(edos)) {
        for (const EdoDetailList *list : lists) {
            for (const DLXEdoDetailInfo *info : *list) {
                // A list may mix kinds of detail; the cast gives null for the others, which are
                // skipped.
                if (const auto *bar = dynamic_cast<const DLXEdoBarDetail *>(info))
                    visit(*bar);
            }
        }
    }
}
