// While it lives, a table refuses every new record: the record engine throws, as on any failed
// write, so tests can show what a writer leaves behind when its second row fails.
#pragma once

#include "TVQEventSinks.h"
#include "TVQTable.h"

namespace datatest {

class RefuseInserts : public TVQBeforeInsertRecordImpl
{
public:
    explicit RefuseInserts(const TVQTable &table);
    ~RefuseInserts() override;

protected:
    void beforeInsertRecord(int, TVQRecord &, bool &canInsert) override { canInsert = false; }

private:
    TVQTable m_table;
};

} // namespace datatest
