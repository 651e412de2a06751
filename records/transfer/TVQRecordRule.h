// Record rules: how a source record finds or creates its target record and which fields it
// writes. Extended rules write further values into their parent rule's last target record.
#pragma once

#include "TVQFieldRule.h"
#include "TVQItemList.h"
#include "TVQRecord.h"

#include <QString>

class TVQExtendRecordRules;
class TVQRecordRule;
class TVQSourceTable;
class TVQSourceTables;
class TVQTableRule;
class TVQTargetTable;
class TVQTargetTables;

class TVQRecordRules : public TVQRuleList<TVQRecordRule>
{
public:
    explicit TVQRecordRules(TVQTableRule *tableRule)
        : m_tableRule(tableRule)
    {}
    virtual ~TVQRecordRules();
    // Virtual because an extended list hands the base a null table rule and answers through its
    // override; base code that read m_tableRule directly would get null there.
    virtual TVQTableRule *tableRule() const { return m_tableRule; }
    TVQRecordRule *insertRule(int index);
    // TVQTableRule::prepare() calls this with its own two tables, but skips it while the source
    // table is disabled.
    void prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable);

private:
    TVQTableRule *m_tableRule;
};

class TVQExtendRecordRules : public TVQRecordRules
{
public:
    explicit TVQExtendRecordRules(TVQRecordRule *parentRecordRule)
        : TVQRecordRules(nullptr)
        , m_parentRecordRule(parentRecordRule)
    {}
    TVQRecordRule *parentRecordRule() const { return m_parentRecordRule; }
    TVQTableRule *tableRule() const override;

private:
    TVQRecordRule *m_parentRecordRule;
};

// Holds three kinds of state side by side: the configured rules and match expression, the
// effective field rules that preparation builds from them, and the last target record of a running
// transfer. The rules of an extended list are record rules too, so they can nest as a tree.
class TVQRecordRule
{
public:
    explicit TVQRecordRule(TVQRecordRules *owner);
    virtual ~TVQRecordRule();

    TVQRecordRules *owner() const { return m_owner; }
    TVQFieldRules *fieldRules() const { return m_fieldRules.get(); }
    TVQExtendRecordRules *extendRecordRules() const { return m_extendRecordRules.get(); }
    TVQFieldRules *effectiveFieldRules() const { return m_effectiveFieldRules.get(); }
    QString matchExpression() const { return m_matchExpression; }
    void setMatchExpression(const QString &expression) { m_matchExpression = expression; }
    // Returned by reference, so the next setLastTargetRecord() shows through it; copy the record
    // to keep the earlier one.
    const TVQRecord &lastTargetRecord() const { return m_lastTargetRecord; }
    void setLastTargetRecord(const TVQRecord &record) { m_lastTargetRecord = record; }

    bool isExtendRule() const;
    TVQRecordRule *parentRecordRule() const;
    TVQTableRule *tableRule() const;
    TVQSourceTables *sourceTables() const;
    TVQTargetTables *targetTables() const;
    // Looked up on each call, so inserting or removing a rule ahead of this one changes the
    // result.
    int index() const { return m_owner->indexOf(this); }

    // Rebuilds the effective field rules: explicit rules, the wildcard's fields and the
    // automatic foreign keys.
    void prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable);

private:
    void expandWildcard(const TVQFieldRule &wildcard, TVQSourceTable *sourceTable,
                        TVQTargetTable *targetTable);
    void addAutomaticForeignKeys(TVQSourceTable *sourceTable, TVQTargetTable *targetTable);

    TVQRecordRules *m_owner;
    std::unique_ptr<TVQFieldRules> m_fieldRules;
    std::unique_ptr<TVQExtendRecordRules> m_extendRecordRules;
    QString m_matchExpression;
    TVQRecord m_lastTargetRecord;
    // Kept apart from m_fieldRules so that wildcard fields and automatic keys do not mix with the
    // configured rules.
    std::unique_ptr<TVQFieldRules> m_effectiveFieldRules;
};
