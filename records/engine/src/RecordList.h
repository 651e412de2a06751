// An ordered list of records, as queries answer and callers fill.
#pragma once

#include "EngineObject.h"

#include <QVector>

namespace tvqe {

class Record;

class RecordList : public EngineObject<ITVQRecordList, iidITVQRecordList>
{
public:
    RecordList();
    ~RecordList() override;
    void add(ITVQRecord *record) override;
    void clear() override;
    int count() override { return m_items.size(); }
    ITVQRecord *record(int index) override;

    void append(Record *record);
    const QVector<Ref<Record>> &items() const { return m_items; }

private:
    QVector<Ref<Record>> m_items;
};

} // namespace tvqe
