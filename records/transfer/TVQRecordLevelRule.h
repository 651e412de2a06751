// Record-level rules: the tree level a new target record takes, by a condition on the source.
#pragma once

#include "TVQItemList.h"

#include <QString>

class TVQRecord;
class TVQRecordLevelRules;
class TVQSourceTable;
class TVQTableRule;
class TVQTargetTable;

struct TVQRecordLevelRule
{
    explicit TVQRecordLevelRule(TVQRecordLevelRules *owner)
        : owner(owner)
    {}
    int index() const;
    void prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable);

    TVQRecordLevelRules *owner;
    QString condition;
    int level = -1;
};

class TVQRecordLevelRules : public TVQRuleList<TVQRecordLevelRule>
{
public:
    explicit TVQRecordLevelRules(TVQTableRule *tableRule)
        : m_tableRule(tableRule)
    {}
    TVQTableRule *tableRule() const { return m_tableRule; }
    TVQRecordLevelRule *insertRule(int index)
    {
        return insertItem(index, std::make_unique<TVQRecordLevelRule>(this));
    }
    // The level of the first rule whose condition is empty or true on the record; -1 for none.
    // A condition that cannot be evaluated raises.
    int levelOf(const TVQRecord &sourceRecord) const;
    // The level of the first rule whose condition the test accepts; -1 for none.
    template<class ConditionHolds>
    int levelWhere(ConditionHolds holds) const
    {
        for (const auto &rule : *this) {
            if (holds(rule->condition))
                return rule->level;
        }
        return -1;
    }
    void prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable);

private:
    TVQTableRule *m_tableRule;
};
