/*
 * Holds the axis records in an id-ordered map that owns them, and derives plain pointers from each
 * record's refAxisEdoId: the dependents lists and the root map. add only stores a record, so both
 * stay out of date until link runs over the finished set. remove keeps them right without another
 * link, and topOf relies on link having cut the loops first.
 */
#include "DLXAxisRecordSet.h"

#include <set>

bool DLXAxisRecordSet::add(std::unique_ptr<DLXAxisRecord> record)
{
    if (!record || contains(record->edoId))
        return false;
    const quint64 id = record->edoId;
    m_records.emplace(id, std::move(record));
    return true;
}

DLXAxisRecord *DLXAxisRecordSet::find(quint64 edoId) const
{
    const auto found = m_records.find(edoId);
    return found == m_records.end() ? nullptr : found->second.get();
}

DLXAxisRecord *DLXAxisRecordSet::topOf(DLXAxisRecord &record) const
{
    DLXAxisRecord *top = &record;
    while (DLXAxisRecord *up = find(top->refAxisEdoId))
        top = up;
    return top;
}

void DLXAxisRecordSet::link()
{
    m_warnings.clear();
    m_roots.clear();
    for (auto &[id, record] : m_records)
        record->dependents.clear();
    // A record whose chain comes back to it refers to nothing: it starts the loop's chain.
    for (auto &[id, record] : m_records) {
        std::set<quint64> seen{id};
        for (DLXAxisRecord *up = find(record->refAxisEdoId); up; up = find(up->refAxisEdoId)) {
            // With 1 -> 2 -> 3 -> 1 the walk from 1 meets 1 again and cuts its reference, after
            // which the walks from 2 and 3 end at 1. With 1 -> 2 -> 3 -> 2 the walk from 1 meets 2
            // twice and just stops; 2 is cut on its own turn.
            if (!seen.insert(up->edoId).second) {
                if (up->edoId == id) {
                    m_warnings << QStringLiteral("The axis %1 refers back to itself through its "
                                                 "references; it is drawn on its own.")
                                      .arg(id);
                    record->refAxisEdoId = 0;
                }
                break;
            }
        }
    }
    for (auto &[id, record] : m_records) {
        if (DLXAxisRecord *referent = find(record->refAxisEdoId))
            referent->dependents[id] = record.get();
    }
    for (auto &[id, record] : m_records)
        m_roots[id] = topOf(*record);
}

std::unique_ptr<DLXAxisRecord> DLXAxisRecordSet::remove(quint64 edoId)
{
    const auto found = m_records.find(edoId);
    if (found == m_records.end()) {
        m_roots.erase(edoId);
        return {};
    }
    std::unique_ptr<DLXAxisRecord> record = std::move(found->second);
    m_records.erase(found);
    if (DLXAxisRecord *referent = find(record->refAxisEdoId))
        referent->dependents.erase(edoId);
    m_roots.erase(edoId);
    // Clearing the reference also keeps a later record with this id from taking them back at the
    // next link.
    for (auto &[id, dependent] : record->dependents)
        dependent->refAxisEdoId = 0;
    record->dependents.clear();
    // Chains through the removed record now end below it.
    for (auto &[id, top] : m_roots) {
        if (DLXAxisRecord *start = find(id))
            top = topOf(*start);
    }
    return record;
}

void DLXAxisRecordSet::clear()
{
    m_roots.clear();
    m_records.clear();
    m_warnings.clear();
}

std::vector<DLXAxisRecord *> DLXAxisRecordSet::topRecords() const
{
    std::vector<DLXAxisRecord *> tops;
    // The root map has an entry for each record of a chain, so a shared top is met repeatedly.
    std::set<DLXAxisRecord *> seen;
    for (const auto &[id, top] : m_roots) {
        if (seen.insert(top).second)
            tops.push_back(top);
    }
    return tops;
}
