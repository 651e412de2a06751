/*
 * Copies records from a source model into a target model as a transfer rule directs, and can undo
 * the whole run when it fails. Control goes from execute down through table rule, source table and
 * record to the field rules, which insert into or override a target record. Each source table
 * entry remembers which target records its records made and in which mode; detail tables look
 * their masters up there, so masters have to be transferred first. Expressions queued on the way
 * are set after the last table, while the run can still be rolled back.
 */
#include "TVQDataTransfer.h"

#include "GIStreamImpl.h"
#include "JXPData.h"
#include "TVQDataTransferRule.h"
#include "TVQDatabase.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQPersist.h"
#include "TVQRecordLevelRule.h"
#include "TVQRecordRule.h"
#include "TVQTableRule.h"
#include "TVQTransferTables.h"
#include "TVQTreeDataSource.h"
#include "XKQTr.h"

#include <QSet>

TVQDataTransfer::TVQDataTransfer(TVQDataTransferRule *rule)
    : m_rule(rule)
{}

TVQDataTransfer::~TVQDataTransfer()
{
    // The rule is deleted only when the ownership flag is set; otherwise it belongs to someone
    // else and must stay alive as long as this object uses it.
    if (m_ownsRule)
        delete m_rule;
}

void TVQDataTransfer::execute(const TVQModel &sourceModel, const TVQModel &targetModel,
                              bool setLoadMode, bool setEditModeAfter, bool undoable)
{
    if (!m_rule)
        raiseTVQException(TVQ::tr("No data transfer rule is set"));
    m_rule->setSourceModel(sourceModel);
    m_rule->setTargetModel(targetModel);
    m_rule->setModified(false);

    m_sourceModel = sourceModel;
    m_targetModel = targetModel;
    // Read before the switch to loading mode below: beginUndo uses the earlier mode to choose how
    // to undo, and rollBack restores it after reloading a snapshot.
    m_savedMode = targetModel.mode();
    m_setLoadMode = setLoadMode;
    m_undoable = undoable;
    if (setLoadMode)
        targetModel.setMode(tvq::mmLoading);

    m_deferredExpressions.clear();
    beginUndo();
    try {
        const TVQTargetTables *targets = m_rule->targetTables();
        const TVQTableRules *tableRules = m_rule->tableRules();
        // The order of the target tables decides, and the order of the rules counts only within
        // one target. With targets A, B and rules B1, A1, B2 the run is A1, B1, B2. Progress is
        // reported once for each target table, even one without a rule.
        for (int i = 0; i < targets->count(); ++i) {
            for (int r = 0; r < tableRules->count(); ++r) {
                if (tableRules->at(r)->targetTable() == targets->at(i))
                    transferTableRule(tableRules->at(r));
            }
            if (m_progress)
                m_progress->progress(i + 1, targets->count());
        }
        // Runs after the last table, so that an expression can refer to records made late in the
        // run, and before endUndo, so that an error here still rolls everything back.
        setDeferredExpressions();
        m_deferredExpressions.clear();
        if (setEditModeAfter && targetModel.mode() != tvq::mmOperating)
            targetModel.setMode(tvq::mmOperating);
        endUndo();
    } catch (...) {
        m_deferredExpressions.clear();
        rollBack();
        throw;
    }
}

// Works out which pairs of concrete tables the rule covers. A nested table exists once in each
// record of its owner, so a nested side means a walk over the records of the table holding it,
// with the owner field's index picking the nested table. The index stays -1 and unused on a side
// that is not nested.
void TVQDataTransfer::transferTableRule(TVQTableRule *tableRule)
{
    const TVQTableSchema sourceSchema = tableRule->sourceTable()->tableSchema();
    const TVQTableSchema targetSchema = tableRule->targetTable()->tableSchema();
    const bool sourceNested = tableRule->sourceTable()->isNested();
    const bool targetNested = tableRule->targetTable()->isNested();
    const TVQTable sourceTable = tvq::tableHoldingRecords(sourceSchema);
    const TVQTable targetTable = tvq::tableHoldingRecords(targetSchema);
    const int sourceOwner = sourceNested ? sourceSchema.ownerFieldSchema().fieldIndex() : -1;
    const int targetOwner = targetNested ? targetSchema.ownerFieldSchema().fieldIndex() : -1;

    if (!sourceNested && !targetNested) {
        transferTable(tableRule, sourceTable, targetTable);
    } else if (sourceNested && !targetNested) {
        // The nested tables of all source records are poured into the one target table.
        for (int i = 0; i < sourceTable.recordCount(); ++i)
            transferTable(tableRule, sourceTable.record(i).nestedTableAt(sourceOwner), targetTable);
    } else if (!sourceNested) {
        // The whole source is offered to the nested table of each target record;
        // belongsUnderNestedOwner then lets through only the records that belong under that owner.
        for (int i = 0; i < targetTable.recordCount(); ++i)
            transferTable(tableRule, sourceTable, targetTable.record(i).nestedTableAt(targetOwner));
    } else {
        // With both sides nested, a nested table follows its master: it goes into the record that
        // the master made earlier in this run. A master that made nothing is passed over with its
        // details, and without a source entry for the master table nothing is copied.
        const TVQSourceTable *masterEntry =
            m_rule->sourceTables()->findTableBySchema(tvq::nestedMasterSchema(sourceSchema));
        const TVQTableSchema targetMaster = tvq::nestedMasterSchema(targetSchema);
        for (int i = 0; i < sourceTable.recordCount() && masterEntry; ++i) {
            const TVQRecord master = sourceTable.record(i);
            const TVQRecordList made = masterEntry->targetRecordAt(master.recNo());
            for (int j = 0; !made.isEmpty() && j < made.count(); ++j) {
                const TVQRecord madeMaster = made.record(j);
                // A master may have made records in several target tables, so the first one in the
                // table that owns the target's nested field is taken, and the search ends there to
                // avoid copying the details twice.
                if (madeMaster.table().tableSchema() == targetMaster) {
                    transferTable(tableRule, master.nestedTableAt(sourceOwner),
                                  madeMaster.nestedTableAt(targetOwner));
                    break;
                }
            }
        }
    }
}

void TVQDataTransfer::transferTable(TVQTableRule *tableRule, const TVQTable &source,
                                    const TVQTable &target)
{
    TVQSourceTable *entry = tableRule->sourceTable();
    if (!entry->isEnabled())
        return;
    TVQView view;
    int count = 0;
    if (entry->isQuery()) {
        // A query brings its own records, so the source table passed in is not read.
        view = TVQView::ofTable(entry->queryTable());
        count = view.recordCount();
    } else {
        view = source.openView(entry->filter());
        // Targets are noted under the record number in the source table, so room is made for the
        // whole table and not just for the filtered view: a filter that keeps 3 of 100 records may
        // well keep number 90.
        count = source.recordCount();
    }
    entry->reserveRecordSlots(count);
    if (m_beforeTable)
        m_beforeTable->beforeTransferTable(view, target);
    try {
        for (const TVQRecord &record : recordsInOrder(view, entry->tableSchema()))
            transferRecord(tableRule, record, target);
        if (m_afterTable)
            m_afterTable->afterTransferTable(view, target);
    } catch (TVQException &e) {
        // Line feed, then carriage return, in that order: not the usual pair. A message box
        // shows a blank line between the two texts.
        e.setMessage(TVQ::tr("[%1] -> [%2] import error")
                         .arg(tableRule->sourceFullName(), tableRule->targetFullName()) +
                     QStringLiteral("\n\r") + TVQ::tr("Detailed information:%1").arg(e.message()));
        // The exception is caught by reference and thrown on as the same object, so the caller of
        // execute sees its code unchanged and the message with the table names in front. The hook
        // after the table is not called in this case.
        throw;
    }
}

QVector<TVQRecord> TVQDataTransfer::recordsInOrder(const TVQView &view,
                                                   const TVQTableSchema &schema) const
{
    QVector<TVQRecord> records;
    const int count = view.recordCount();
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.append(view.record(i));
    // Only a table with a foreign key to itself needs sorting; any other keeps the order of the
    // view.
    if (schema.foreignKeyTo(schema.tableName()).isEmpty())
        return records;

    // A tree table: the records in the order a tree data source shows them, parents before
    // their children. It matches parent keys at their full width, as the engine keys 64-bit
    // object ids.
    QSet<TVQRecord> waiting;
    for (const TVQRecord &record : qAsConst(records))
        waiting.insert(record);
    TVQTreeDataSource tree;
    tree.viewNodeTree().addView(view);
    tree.addBand(QString(), QString(), QString(), QString());
    tree.setActive(true);
    TVQCustomRowNodeVector rows;
    tree.collectNodes(rows);
    QVector<TVQRecord> ordered;
    ordered.reserve(count);
    for (const TVQCustomRowNode *row : qAsConst(rows)) {
        const TVQRecord record = row->record();
        // Rows without a record are skipped. Taking a record out of the waiting set succeeds only
        // once, so a record shown in two rows is still transferred once: rows A, B, A give A, B.
        if (!record.isEmpty() && waiting.remove(record))
            ordered.append(record);
    }
    // Records the tree leaves out (those on a cycle of parent keys) follow in view order.
    for (const TVQRecord &record : qAsConst(records)) {
        if (waiting.contains(record))
            ordered.append(record);
    }
    return ordered;
}

// Tries every record rule in turn, so one source record can be written by several of them. A rule
// whose condition fails still gets a chance through its extended rules. The record is dropped
// beforehand if it belongs to another nested owner or if its master was overridden and asks for
// its details to be left out.
void TVQDataTransfer::transferRecord(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                     const TVQTable &target)
{
    if (!belongsUnderNestedOwner(tableRule, sourceRecord, target) ||
        hasOverriddenMaster(tableRule, sourceRecord))
        return;
    const int level =
        tableRule->recordLevelRules()->levelWhere([&sourceRecord](const QString &condition) {
            return evaluateCondition(sourceRecord, condition);
        });
    const TVQRecordRules *recordRules = tableRule->recordRules();
    for (int r = 0; r < recordRules->count(); ++r) {
        TVQRecordRule *recordRule = recordRules->at(r);
        if (!evaluateCondition(sourceRecord, recordRule->matchExpression())) {
            applyExtendRules(tableRule, recordRule, sourceRecord, target);
            continue;
        }
        // The target table's mode is where each rule starts from: 0 inserts and 1 overrides. With
        // any other value applyRecord writes nothing and records no target.
        int mode = tableRule->targetTable()->transferMode();
        bool apply = true;
        const TVQRecord targetRecord =
            findOrCreateTargetRecord(sourceRecord, recordRule, target, mode, apply);
        if (!targetRecord.isEmpty())
            applyRecord(tableRule, sourceRecord, targetRecord, recordRule->effectiveFieldRules(),
                        mode, level, apply, target);
    }
}

bool TVQDataTransfer::belongsUnderNestedOwner(TVQTableRule *tableRule,
                                              const TVQRecord &sourceRecord,
                                              const TVQTable &target) const
{
    // The check matters only when a flat source with known masters goes into a nested table; in
    // other cases every record is let through.
    const QVector<TVQSourceTable *> &masters = tableRule->masterSourceTables();
    if (masters.isEmpty() || target.tableKind() != tvq::tkNestedTable ||
        tableRule->sourceTable()->isNested())
        return true;
    const TVQRecord owner = target.ownerField().record();
    for (int m = 0; m < masters.size(); ++m) {
        for (int field : tableRule->masterLinkFieldIndexes().at(m)) {
            // Follows each link field to its master record and compares what that master made with
            // the owner of this nested table. If record 5 links to master 2, and master 2 made
            // target record X, record 5 passes for X's nested table and is refused for the others.
            // One matching link is enough.
            const TVQRecord master = sourceRecord.fieldAt(field).masterRecord();
            if (master.isEmpty())
                continue;
            const TVQRecordList made = masters.at(m)->targetRecordAt(master.recNo());
            for (int j = 0; !made.isEmpty() && j < made.count(); ++j) {
                if (made.record(j) == owner)
                    return true;
            }
        }
    }
    return false;
}

bool TVQDataTransfer::hasOverriddenMaster(TVQTableRule *tableRule,
                                          const TVQRecord &sourceRecord) const
{
    if (!tableRule->sourceTable()->checkMasterOverride())
        return false;
    for (int i = 0; i < sourceRecord.fieldCount(); ++i) {
        const TVQField field = sourceRecord.fieldAt(i);
        if (field.fieldKind() != tvq::fkForeignKey || field.isNull())
            continue;
        const TVQRecord master = field.masterRecord();
        if (master.isEmpty())
            continue;
        const TVQTable masterTable = master.table();
        const TVQSourceTable *masterEntry =
            m_rule->findSourceTable(masterTable.database().name(), masterTable.tableName());
        if (!masterEntry || !masterEntry->ignoreDetailWhenOverride())
            continue;
        // Only the first mode noted for the master counts. Modes 1, 0 make the detail record be
        // skipped, while 0, 1 let it through, as does a master with no mode noted yet. The
        // master's table must therefore have been transferred before its details.
        const QVector<int> modes = masterEntry->transferModesAt(master.recNo());
        if (!modes.isEmpty() && modes.first() == 1)
            return true;
    }
    return false;
}

// Adds to a record that the base rule wrote earlier, for source rows that the base rule itself
// does not match. If row 1 matches the base rule and rows 2 and 3 match only an extended rule, all
// three write into the record of row 1. The result thus depends on the order of the source rows.
void TVQDataTransfer::applyExtendRules(TVQTableRule *tableRule, TVQRecordRule *recordRule,
                                       const TVQRecord &sourceRecord, const TVQTable &target)
{
    const TVQExtendRecordRules *extendRules = recordRule->extendRecordRules();
    for (int e = 0; e < extendRules->count(); ++e) {
        TVQRecordRule *extend = extendRules->at(e);
        if (!evaluateCondition(sourceRecord, extend->matchExpression()))
            continue;
        // There is no earlier record to extend, so the row is reported and this extended rule is
        // passed over. The transfer ends here only if the error handler answers 0.
        if (recordRule->lastTargetRecord().isEmpty()) {
            reportError(ekExtendRule, -1, nullptr,
                        buildContext(tableRule, nullptr, sourceRecord, TVQRecord()), 1);
            continue;
        }
        // The record exists already, so the fields are written in override mode whatever the
        // table's own mode is, and with level -1 instead of a level found by the record level
        // rules.
        applyRecord(tableRule, sourceRecord, recordRule->lastTargetRecord(),
                    extend->effectiveFieldRules(), 1, -1, true, target);
    }
}

bool TVQDataTransfer::applyRecord(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                  const TVQRecord &targetRecord, TVQFieldRules *rules, int mode,
                                  int level, bool apply, const TVQTable &target)
{
    bool done = false;
    // Override mode with apply off writes nothing but still counts as done, so the existing target
    // record is noted below and details can find it.
    if (mode == 0)
        done = insertTargetRecord(tableRule, sourceRecord, targetRecord, rules, level, target);
    else if (mode == 1)
        done = !apply ||
               overrideTargetRecord(tableRule, sourceRecord, targetRecord, rules, level, target);
    // Noted only for a target table that is a master. This is what targetRecordAt and
    // transferModesAt return later, when details look for their owner.
    if (done && tableRule->targetTable()->isMaster())
        tableRule->sourceTable()->recordTarget(sourceRecord.recNo(), targetRecord, mode);
    return done;
}

bool TVQDataTransfer::evaluateCondition(const TVQRecord &record, const QString &condition)
{
    if (condition.isEmpty())
        return true;
    // A condition that cannot be evaluated counts as not met instead of ending the transfer. For a
    // record rule this means that its extended rules are tried. Exceptions of other types pass
    // through.
    try {
        return record.evaluate(condition).asBoolean();
    } catch (const TVQException &) {
        return false;
    }
}

// The condition is evaluated on the target record, unlike those of record rules, which look at the
// source record. Inserting and overriding have separate switches and conditions, and a mode other
// than 0 or 1 applies no rule.
bool TVQDataTransfer::fieldRuleApplies(const TVQFieldRule &rule, const TVQRecord &targetRecord,
                                       int mode)
{
    if (mode == 0)
        return rule.isImport && evaluateCondition(targetRecord, rule.importCondition);
    if (mode == 1)
        return rule.isOverride && evaluateCondition(targetRecord, rule.overrideCondition);
    return false;
}

void TVQDataTransfer::setDeferredExpressions()
{
    for (DeferredExpression &entry : m_deferredExpressions) {
        // The field may no longer have a record by now; there is nothing left to set then.
        if (entry.targetField.record().isEmpty())
            continue;
        if (m_setExpression)
            m_setExpression->beforeSetExpression(entry.sourceField, entry.targetField, entry.text);
        try {
            entry.targetField.setExpression(entry.text);
        } catch (const TVQException &e) {
            TVQDataTransferContext context;
            context.sourceField = entry.sourceField;
            context.targetField = entry.targetField;
            context.value = entry.text;
            // One failing expression does not stop the others: the loop goes on unless the handler
            // answers 0, which throws and rolls the run back. Without a handler the answer stays
            // 2.
            reportError(ekValue, e.code(), nullptr, context, 2);
        }
    }
}

void TVQDataTransfer::deferExpression(const TVQField &source, const TVQField &target,
                                      const QString &text)
{
    m_deferredExpressions.append({source, target, text});
}

// Takes out everything queued for one target record, so that the final pass does not touch it. The
// other entries keep their order.
void TVQDataTransfer::dropDeferredExpressionsOf(const TVQRecord &targetRecord)
{
    m_deferredExpressions.erase(
        std::remove_if(m_deferredExpressions.begin(), m_deferredExpressions.end(),
                       [&](const DeferredExpression &entry) {
                           return entry.targetField.record() == targetRecord;
                       }),
        m_deferredExpressions.end());
}

// The list is empty when the rule has no source table with the record's schema. Targets are noted
// only where the target table is a master, so a transferred record can have none here.
TVQRecordList TVQDataTransfer::targetRecordsOf(const TVQRecord &sourceRecord) const
{
    const TVQSourceTable *entry =
        m_rule->sourceTables()->findTableBySchema(sourceRecord.table().tableSchema());
    return entry ? entry->targetRecordAt(sourceRecord.recNo()) : TVQRecordList();
}

QVector<int> TVQDataTransfer::transferModesOf(const TVQRecord &sourceRecord) const
{
    const TVQSourceTable *entry =
        m_rule->sourceTables()->findTableBySchema(sourceRecord.table().tableSchema());
    return entry ? entry->transferModesAt(sourceRecord.recNo()) : QVector<int>();
}

int TVQDataTransfer::excelRowNo(const TVQRecord &record)
{
    const TVQField field = record.findField(QStringLiteral("_ExcelRowNo"));
    return field.isEmpty() ? -1 : field.asInteger();
}

TVQDataTransferContext
TVQDataTransfer::buildContext(const TVQTableRule *tableRule, const TVQFieldRule *rule,
                              const TVQRecord &sourceRecord, const TVQRecord &targetRecord,
                              const TVQField &sourceField, const TVQField &targetField,
                              const QVariant &value) const
{
    TVQDataTransferContext context;
    context.sourceTableName = tableRule->sourceFullName();
    context.targetTableName = tableRule->targetFullName();
    context.sourceRecord = sourceRecord;
    context.targetRecord = targetRecord;
    // Errors outside a single field have no rule, and the expression, field name and alias then
    // stay unset. The alias also needs a source field; an index of -1 means the rule has none.
    if (rule) {
        context.sourceExpression = rule->sourceExpression;
        context.targetFieldName = rule->targetFieldName;
        if (rule->sourceFieldIndex != -1)
            context.sourceFieldAlias = tableRule->sourceTable()
                                           ->tableSchema()
                                           .fieldSchemas()
                                           .item(rule->sourceFieldIndex)
                                           .aliasName();
    }
    context.sourceField = sourceField;
    context.targetField = targetField;
    context.value = value;
    return context;
}

// Lets the handler change the proposed answer; without a handler the initial one stands. An answer
// of 0 throws, which makes execute roll back, 1 and 2 return true and other values return false.
bool TVQDataTransfer::reportError(int kind, int code, const TVQFieldRule *rule,
                                  const TVQDataTransferContext &context, int initialAnswer)
{
    int answer = initialAnswer;
    if (m_error)
        m_error->transferError(kind, code, answer, context);
    if (answer == 0)
        raiseTVQException(TVQ::tr("Roll back"), -1);
    if (answer == 1 || answer == 2) {
        // A failure on a required field is reported a second time as a missing required value,
        // starting from the answer just given. Only 0 changes the outcome then: after a 1, even a
        // second answer of 3 returns true. The test on the kind keeps a required error from being
        // reported twice.
        if (rule && rule->isRequired && kind != ekRequired) {
            if (m_error)
                m_error->transferError(ekRequired, -1, answer, context);
            if (answer == 0)
                raiseTVQException(TVQ::tr("Roll back"), -1);
        }
        return true;
    }
    // Sites with no record to give up (extended rules, queued expressions) go on regardless.
    return false;
}

void TVQDataTransfer::beginUndo()
{
    if (!m_undoable)
        return;
    // The model's own operation serves as undo only when the model is not loading, neither before
    // the run nor because of it. Otherwise the whole model is written to memory, which costs space
    // and time in proportion to its size.
    m_useOperation = !m_setLoadMode && m_savedMode != tvq::mmLoading;
    if (m_useOperation) {
        m_targetModel.beginOperation();
        return;
    }
    if (!m_snapshot)
        m_snapshot = std::make_unique<QByteArray>();
    m_snapshot->clear();
    QBuffer buffer(m_snapshot.get());
    buffer.open(QIODevice::WriteOnly);
    GIStreamImpl *stream = new GIStreamImpl(&buffer);
    stream->AddRef();
    try {
        TVQPersist::of(m_targetModel.intf()).writeToStream(stream->stream(), true, 1);
    } catch (...) {
        stream->Release();
        throw;
    }
    // The stream works on the local buffer, so its reference is dropped on both paths before the
    // buffer goes out of scope.
    stream->Release();
}

void TVQDataTransfer::endUndo()
{
    if (!m_undoable)
        return;
    if (m_useOperation)
        m_targetModel.endOperation();
    else
        m_snapshot.reset();
}

void TVQDataTransfer::rollBack()
{
    if (!m_undoable)
        return;
    // The failure that led here is what the caller must see; a failing roll back adds nothing.
    try {
        if (m_useOperation) {
            m_targetModel.cancelOperation();
            return;
        }
        QBuffer buffer(m_snapshot.get());
        buffer.open(QIODevice::ReadOnly);
        GIStreamImpl *stream = new GIStreamImpl(&buffer);
        stream->AddRef();
        // The snapshot is read back in loading mode, whatever mode the failed run left the model
        // in.
        m_targetModel.setMode(tvq::mmLoading);
        try {
            TVQPersist::of(m_targetModel.intf()).loadFromStream(stream->stream(), false, false);
        } catch (...) {
            stream->Release();
            throw;
        }
        stream->Release();
        // Comes after the reload and brings back the mode from before execute, which undoes both
        // the switch to loading and a switch to operating at the end of the run.
        m_targetModel.setMode(m_savedMode);
    } catch (...) {
    }
}
