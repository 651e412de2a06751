// The project's axis records by EDO id, each linked to the record it refers to (its
// RawGridID): the referenced record lists it among its dependents, and the root map names the
// top of every record's chain. Chains that loop are cut where they close.
#pragma once

#include "DLXAxisRecord.h"

#include <QStringList>

#include <map>
#include <memory>

class DLXAxisRecordSet
{
public:
    // Takes a record whose EDO id has none yet; false (and the record dropped) otherwise.
    bool add(std::unique_ptr<DLXAxisRecord> record);
    bool contains(quint64 edoId) const { return m_records.count(edoId) > 0; }
    DLXAxisRecord *find(quint64 edoId) const;
    // Enters each record into its referent's dependents and maps every record to the top of
    // its chain. A record in a loop becomes a root of its own; one warning names the loop.
    void link();
    // Drops a record: unlinked from its referent's dependents and from the roots, its
    // dependents become roots. Answers the record, null for an unknown id.
    std::unique_ptr<DLXAxisRecord> remove(quint64 edoId);
    void clear();

    const std::map<quint64, std::unique_ptr<DLXAxisRecord>> &records() const { return m_records; }
    // Every record's id -> the top record of its chain.
    const std::map<quint64, DLXAxisRecord *> &roots() const { return m_roots; }
    // The records that start a chain, each once.
    std::vector<DLXAxisRecord *> topRecords() const;
    // The warnings of the last link.
    const QStringList &warnings() const { return m_warnings; }

private:
    // The top of the record's chain; chains are free of loops after link.
    DLXAxisRecord *topOf(DLXAxisRecord &record) const;

    std::map<quint64, std::unique_ptr<DLXAxisRecord>> m_records;
    std::map<quint64, DLXAxisRecord *> m_roots;
    QStringList m_warnings;
};
