// Carries out a data-transfer rule: reads the source tables of one model and inserts or
// overrides records of the target tables of another, masters before details, with events, an
// error protocol and a roll back of the target model when a run fails.
#pragma once

#include "TVQDataTransferEvents.h"
#include "TVQModel.h"
#include "TVQRecordList.h"

#include <QBuffer>
#include <QByteArray>
#include <QVector>
#include <memory>

class JXPData;
class TVQDataTransferRule;
class TVQSourceTable;
class TVQTableRule;
class TVQRecordRule;
class TVQFieldRules;
struct TVQFieldRule;

class TVQDataTransfer
{
public:
    // The kinds of recoverable errors reported to the error handler.
    enum ErrorKind {
        ekValue = 5,       // a foreign key not found, a value or an expression not set
        ekExpression = 6,  // a source expression cannot be evaluated
        ekInsert = 7,      // inserting the target record failed
        ekLevel = 8,       // no parent record for the record level
        ekRequired = 10,   // a required field is left out
        ekExtendRule = 14, // an extended rule matched before its record rule made a record
    };

    explicit TVQDataTransfer(TVQDataTransferRule *rule = nullptr);
    virtual ~TVQDataTransfer();

    TVQDataTransferRule *rule() const { return m_rule; }
    void setRule(TVQDataTransferRule *rule) { m_rule = rule; }
    bool ownsRule() const { return m_ownsRule; }
    void setOwnsRule(bool owns) { m_ownsRule = owns; }

    void setProgressEvent(ITVQDataTransferProgressEvent *e) { m_progress = e; }
    void setBeforeTableEvent(ITVQDataTransferBeforeTableEvent *e) { m_beforeTable = e; }
    void setAfterTableEvent(ITVQDataTransferAfterTableEvent *e) { m_afterTable = e; }
    void setBeforeInsertEvent(ITVQDataTransferBeforeInsertEvent *e) { m_beforeInsert = e; }
    void setExecuteInsertEvent(ITVQDataTransferExecuteInsertEvent *e) { m_executeInsert = e; }
    void setAfterInsertEvent(ITVQDataTransferAfterInsertEvent *e) { m_afterInsert = e; }
    void setBeforeOverrideEvent(ITVQDataTransferBeforeOverrideEvent *e) { m_beforeOverride = e; }
    void setAfterOverrideEvent(ITVQDataTransferAfterOverrideEvent *e) { m_afterOverride = e; }
    void setSetExpressionEvent(ITVQDataTransferSetExpressionEvent *e) { m_setExpression = e; }
    void setErrorEvent(ITVQDataTransferErrorEvent *e) { m_error = e; }
    void setMatchRecordEvent(ITVQDataTransferMatchRecordEvent *e) { m_matchRecord = e; }

    // Prepares the rule against both models and runs it. Failures leave as exceptions after
    // the target model was rolled back (when undoable).
    void execute(const TVQModel &sourceModel, const TVQModel &targetModel, bool setLoadMode,
                 bool setEditModeAfter, bool undoable);

    TVQRecordList targetRecordsOf(const TVQRecord &sourceRecord) const;
    QVector<int> transferModesOf(const TVQRecord &sourceRecord) const;
    // The "_ExcelRowNo" field's value; -1 when the table has no such field.
    static int excelRowNo(const TVQRecord &record);

private:
    struct DeferredExpression
    {
        TVQField sourceField;
        TVQField targetField;
        QString text;
    };
    class FieldUndo;

    // The run and its walk over tables and records
    void transferTableRule(TVQTableRule *tableRule);
    void transferTable(TVQTableRule *tableRule, const TVQTable &source, const TVQTable &target);
    QVector<TVQRecord> recordsInOrder(const TVQView &view, const TVQTableSchema &schema) const;
    void transferRecord(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                        const TVQTable &target);
    bool belongsUnderNestedOwner(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                 const TVQTable &target) const;
    bool hasOverriddenMaster(TVQTableRule *tableRule, const TVQRecord &sourceRecord) const;
    void applyExtendRules(TVQTableRule *tableRule, TVQRecordRule *recordRule,
                          const TVQRecord &sourceRecord, const TVQTable &target);
    bool applyRecord(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                     const TVQRecord &targetRecord, TVQFieldRules *rules, int mode, int level,
                     bool apply, const TVQTable &target);
    void setDeferredExpressions();
    // Conditions of the run (match, level, import and override): an empty one holds, one that
    // cannot be evaluated (TVQException) does not.
    static bool evaluateCondition(const TVQRecord &record, const QString &condition);
    static bool fieldRuleApplies(const TVQFieldRule &rule, const TVQRecord &targetRecord, int mode);

    // Finding, creating and filling target records
    TVQRecord findOrCreateTargetRecord(const TVQRecord &sourceRecord, TVQRecordRule *recordRule,
                                       const TVQTable &target, int &mode, bool &apply);
    TVQRecord matchTargetRecord(const TVQRecord &sourceRecord, const TVQTable &target,
                                TVQFieldRules *rules, bool &apply);
    QVariant matchKeyValue(const TVQRecord &sourceRecord, const TVQTable &target,
                           const TVQFieldRule &rule) const;
    bool insertTargetRecord(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                            const TVQRecord &targetRecord, TVQFieldRules *rules, int level,
                            const TVQTable &target);
    bool overrideTargetRecord(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                              const TVQRecord &targetRecord, TVQFieldRules *rules, int level,
                              const TVQTable &target);
    bool requiredFieldsPass(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                            const TVQRecord &targetRecord, TVQFieldRules *rules, int mode);
    bool assignFields(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                      const TVQRecord &targetRecord, TVQFieldRules *rules, int level, int mode,
                      const TVQTable &target);
    bool resolveForeignKey(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                           const TVQRecord &targetRecord, TVQFieldRule &rule);
    bool checkedMasterKey(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                          const TVQRecord &targetRecord, TVQFieldRule &rule, const QVariant &key);
    bool assignParentKey(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                         const TVQRecord &targetRecord, int level, const TVQTable &target,
                         FieldUndo &undo);
    bool assignValue(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                     const TVQRecord &targetRecord, const TVQFieldRule &rule, FieldUndo &undo);
    void writeEvaluated(const JXPData &data, const TVQField &target);
    void writeFromSource(const TVQField &source, const TVQField &target, const TVQFieldRule &rule);
    void copyFieldValue(const TVQField &source, const TVQField &target, bool deferExpressions);
    QVariant precedingMasterKey(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                const TVQFieldRule &rule) const;
    QVariant ownerMasterKey(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                            const TVQFieldRule &rule) const;
    void deferExpression(const TVQField &source, const TVQField &target, const QString &text);
    void dropDeferredExpressionsOf(const TVQRecord &targetRecord);

    // Errors, contexts and the undo scope
    TVQDataTransferContext buildContext(const TVQTableRule *tableRule, const TVQFieldRule *rule,
                                        const TVQRecord &sourceRecord,
                                        const TVQRecord &targetRecord,
                                        const TVQField &sourceField = TVQField(),
                                        const TVQField &targetField = TVQField(),
                                        const QVariant &value = QVariant()) const;
    // True: go on; false: give up the current record. Answer 0 throws "Roll back".
    bool reportError(int kind, int code, const TVQFieldRule *rule,
                     const TVQDataTransferContext &context, int initialAnswer);
    void beginUndo();
    void endUndo();
    void rollBack();

    TVQDataTransferRule *m_rule;
    bool m_ownsRule = false;
    TVQModel m_sourceModel;
    TVQModel m_targetModel;
    std::unique_ptr<QByteArray> m_snapshot;
    bool m_useOperation = false;
    int m_savedMode = 0;
    bool m_setLoadMode = false;
    bool m_undoable = false;
    QVector<DeferredExpression> m_deferredExpressions;

    ITVQDataTransferProgressEvent *m_progress = nullptr;
    ITVQDataTransferBeforeTableEvent *m_beforeTable = nullptr;
    ITVQDataTransferAfterTableEvent *m_afterTable = nullptr;
    ITVQDataTransferBeforeInsertEvent *m_beforeInsert = nullptr;
    ITVQDataTransferAfterInsertEvent *m_afterInsert = nullptr;
    ITVQDataTransferBeforeOverrideEvent *m_beforeOverride = nullptr;
    ITVQDataTransferAfterOverrideEvent *m_afterOverride = nullptr;
    ITVQDataTransferSetExpressionEvent *m_setExpression = nullptr;
    ITVQDataTransferErrorEvent *m_error = nullptr;
    ITVQDataTransferMatchRecordEvent *m_matchRecord = nullptr;
    ITVQDataTransferExecuteInsertEvent *m_executeInsert = nullptr;
};
