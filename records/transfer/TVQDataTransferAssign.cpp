// Finding or creating target records and filling their fields.
#include "TVQDataTransfer.h"

#include "GIStreamImpl.h"
#include "JXPData.h"
#include "TVQDataTransferRule.h"
#include "TVQEnumNames.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQFieldSchemas.h"
#include "TVQRecordRule.h"
#include "TVQSourceExpression.h"
#include "TVQTableRule.h"
#include "TVQTransferModes.h"
#include "TVQTransferTables.h"
#include "TVQUtils.h"

#include <QBuffer>

namespace {

// An invalid variant and -1 both mean "no master record"; 0 counts as a real key. The key
// resolvers return -1 for a missing master, and assignFields then clears the field instead of
// writing -1 into it.
bool isNoKey(const QVariant &key)
{
    return !key.isValid() || key == QVariant(-1);
}

// Decides where text has to be converted: writeEvaluated and writeFromSource parse a string as an
// amount, or queue it as an expression, only when the target's data type falls into one of these
// categories.
bool isNumericCategory(int dataType)
{
    const int category = tvq::dataTypeCategory(dataType);
    return category == 1 || category == 2 || category == 7 || category == 9;
}

bool isTextType(int dataType)
{
    return dataType == tvq::dtString || dataType == tvq::dtText;
}

// The first record of the list whose table has that schema, with its position; -1 for none.
int firstOfSchema(const TVQRecordList &records, const TVQTableSchema &schema)
{
    for (int j = 0; !records.isEmpty() && j < records.count(); ++j) {
        if (records.record(j).table().tableSchema() == schema)
            return j;
    }
    return -1;
}

} // namespace

// The previous values of the fields an override wrote, so that an override given up halfway
// leaves the record as it was.
class TVQDataTransfer::FieldUndo
{
public:
    // assignFields passes true only for an override. A record being inserted is not in the table
    // yet and can simply be abandoned, so for an insert keep() stores nothing and restore() has
    // nothing to do.
    explicit FieldUndo(bool active)
        : m_active(active)
    {}
    // Must be called before the field is written, since it reads the current state. The null flag
    // is stored beside the value so that restore() can bring back a null as a null.
    void keep(const TVQField &field)
    {
        if (m_active)
            m_saved.append({field, field.isNull(), field.value()});
    }
    void restore()
    {
        // Runs backwards so that the oldest state wins when a field was kept twice. If it was kept
        // at 5 and again at 7, restoring writes 7 first and 5 last.
        for (int i = m_saved.size() - 1; i >= 0; --i) {
            const Saved &saved = m_saved.at(i);
            if (saved.wasNull)
                saved.field.setIsNull(true);
            else
                saved.field.setValue(saved.value);
        }
        // Emptying the list makes a second restore() harmless.
        m_saved.clear();
    }

private:
    struct Saved
    {
        TVQField field;
        bool wasNull;
        QVariant value;
    };
    bool m_active;
    QVector<Saved> m_saved;
};

// Both mode and apply are in-out. On return, mode tells the caller whether to fill the record as
// an insert (0) or as an override (1) where this method decides it; for tmAppend and tmInsertOff
// it stays as passed. An empty result means there is no target record for this source record.
TVQRecord TVQDataTransfer::findOrCreateTargetRecord(const TVQRecord &sourceRecord,
                                                    TVQRecordRule *recordRule,
                                                    const TVQTable &target, int &mode, bool &apply)
{
    TVQRecord result;
    // A property table is served by its first record whatever mode was asked for, so the mode is
    // forced to override. With no record in the table the result stays empty.
    if (target.tableKind() == tvq::tkPropTable) {
        if (target.recordCount() > 0)
            result = target.record(0);
        mode = 1;
    } else if (mode == tvq::tmAppend) {
        result = target.newRecord();
    } else if (mode == tvq::tmInsertOff) {
        // Only looks for an existing record and never creates one, so the result is empty when
        // nothing matches.
        result = matchTargetRecord(sourceRecord, target, recordRule->effectiveFieldRules(), apply);
    } else if (mode == tvq::tmAppendOverride) {
        result = matchTargetRecord(sourceRecord, target, recordRule->effectiveFieldRules(), apply);
        // The mode has to be taken from the match before a new record replaces the empty result. A
        // match gives 1 and the existing record; no match gives 0 and a new record.
        mode = result.isEmpty() ? 0 : 1;
        if (result.isEmpty())
            result = target.newRecord();
    }
    // A source record without a target leaves the rule's previous last target record in place.
    if (!result.isEmpty())
        recordRule->setLastTargetRecord(result);
    return result;
}

// Looks up an existing target record by the rules flagged as match keys. Names and values are
// built in parallel, so two key rules for fields A and B call locate with "A;B" and two values in
// that order.
TVQRecord TVQDataTransfer::matchTargetRecord(const TVQRecord &sourceRecord, const TVQTable &target,
                                             TVQFieldRules *rules, bool &apply)
{
    TVQRecord match;
    try {
        QStringList names;
        QVariantList values;
        for (const auto &rule : *rules) {
            if (!rule->isMatchKey)
                continue;
            names.append(rule->targetFieldName);
            values.append(matchKeyValue(sourceRecord, target, *rule));
        }
        match = target.locate(names.join(QLatin1Char(';')), values);
    } catch (...) {
        // Any failure while computing or locating the key counts as "no match". In
        // append-or-override mode this leads to a new record rather than to an aborted run.
        match = TVQRecord();
    }
    // The handler is asked after the built-in search, including when that search found nothing or
    // failed, and it can also change whether the rule is applied.
    if (m_matchRecord) {
        bool matched = false;
        m_matchRecord->matchRecord(sourceRecord, target, match, matched, apply);
    }
    return match;
}

// Computes the value one match key is searched by. A mapped foreign key must be compared with the
// key of the target master, not with the source key: if source master 12 was transferred to a
// target record with key 40, the search uses 40. This relies on the masters having been
// transferred before their details.
QVariant TVQDataTransfer::matchKeyValue(const TVQRecord &sourceRecord, const TVQTable &target,
                                        const TVQFieldRule &rule) const
{
    QVariant value = sourceRecord.evaluate(rule.sourceExpression).value();
    const TVQFieldSchema keyField =
        target.tableSchema().fieldSchemas().itemByName(rule.targetFieldName);
    if (rule.mapThroughSourceMaster && keyField.fieldKind() == tvq::fkForeignKey &&
        rule.sourceMasterTable) {
        // The null test comes first so that a null key is not read as an integer and looked up as
        // a record id.
        const TVQRecord master = sourceRecord.isNullAt(rule.sourceFieldIndex)
                                     ? TVQRecord()
                                     : rule.sourceMasterSchema.table().recordById(
                                           sourceRecord.asIntegerAt(rule.sourceFieldIndex));
        if (!master.isEmpty()) {
            // The transferred targets are listed by the master's record position, not by its id.
            // Without a target of the right schema, the evaluated source value stays in use.
            const TVQRecordList made = rule.sourceMasterTable->targetRecordAt(master.recNo());
            const int j = firstOfSchema(made, tvq::foreignKeyMasterSchema(keyField));
            if (j >= 0)
                value = made.record(j).primaryKeyValue();
        }
    }
    // Brings the value to the key field's own type and decimal digits, so that the comparison in
    // locate is made between like values.
    return tvq::keyValueForField(value, keyField.dataType(), keyField.decimalDigits());
}

// Reports each required rule in use whose condition does not hold. The condition is tested on the
// target record as it stands before assignFields writes to it. A required rule with an empty
// condition is never reported, because an empty condition holds. The first "give up" answer ends
// the check.
bool TVQDataTransfer::requiredFieldsPass(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                         const TVQRecord &targetRecord, TVQFieldRules *rules,
                                         int mode)
{
    for (const auto &rule : *rules) {
        const bool used = mode == 0 ? rule->isImport : rule->isOverride;
        const QString &condition = mode == 0 ? rule->importCondition : rule->overrideCondition;
        if (used && rule->isRequired && !evaluateCondition(targetRecord, condition) &&
            !reportError(ekRequired, -1, nullptr,
                         buildContext(tableRule, nullptr, sourceRecord, targetRecord), 2))
            return false;
    }
    return true;
}

// Fills the record completely before it enters the table, so handlers and the table see finished
// fields. Returns false only when the required check or the field assignment gives the record up.
bool TVQDataTransfer::insertTargetRecord(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                         const TVQRecord &targetRecord, TVQFieldRules *rules,
                                         int level, const TVQTable &target)
{
    if (!requiredFieldsPass(tableRule, sourceRecord, targetRecord, rules, 0) ||
        !assignFields(tableRule, sourceRecord, targetRecord, rules, level, 0, target))
        return false;
    const TVQDataTransferContext context =
        buildContext(tableRule, nullptr, sourceRecord, targetRecord);
    int insertIndex = -1;
    bool insert = true;
    if (m_beforeInsert)
        m_beforeInsert->beforeInsert(targetRecord, context, insertIndex, insert);
    // A handler's refusal is not an error, hence true. The queued expressions must go, since they
    // point at fields of a record that will not be inserted.
    if (!insert) {
        dropDeferredExpressionsOf(targetRecord);
        return true;
    }
    try {
        // A handler that sets this has taken over the insertion, and the table's own insert is
        // skipped.
        bool handled = false;
        if (m_executeInsert)
            m_executeInsert->executeInsert(targetRecord, context, handled);
        if (!handled)
            target.insertRecord(insertIndex, targetRecord); // -1: the table's default place
    } catch (const TVQException &e) {
        // The original exception travels on when the answer is to give up; otherwise the run
        // continues with the next step.
        if (!reportError(ekInsert, e.code(), nullptr, context, 3))
            throw;
    }
    if (m_afterInsert)
        m_afterInsert->afterInsert(targetRecord, context);
    return true;
}

// The handler is asked before anything is checked or written, so a refusal leaves the record
// untouched. Unlike a refused insert, a refused override returns false.
bool TVQDataTransfer::overrideTargetRecord(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                           const TVQRecord &targetRecord, TVQFieldRules *rules,
                                           int level, const TVQTable &target)
{
    const TVQDataTransferContext context =
        buildContext(tableRule, nullptr, sourceRecord, targetRecord);
    bool override = true;
    if (m_beforeOverride)
        m_beforeOverride->beforeOverride(targetRecord, context, override);
    if (!override || !requiredFieldsPass(tableRule, sourceRecord, targetRecord, rules, 1) ||
        !assignFields(tableRule, sourceRecord, targetRecord, rules, level, 1, target))
        return false;
    if (m_afterOverride)
        m_afterOverride->afterOverride(targetRecord, context);
    return true;
}

// Fills the record in a fixed order: choose the rules, resolve all foreign keys, write them, set
// the parent key, then write the plain values. Mode 0 is an insert and 1 an override; false means
// the record was given up and, for an override, its old values were put back.
bool TVQDataTransfer::assignFields(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                   const TVQRecord &targetRecord, TVQFieldRules *rules, int level,
                                   int mode, const TVQTable &target)
{
    // The conditions are evaluated once, before any write, so a value written by one rule cannot
    // switch a later rule on or off.
    QVector<TVQFieldRule *> applying;
    for (const auto &rule : *rules) {
        if (fieldRuleApplies(*rule, targetRecord, mode))
            applying.append(rule.get());
    }
    // Every key is resolved before the first field is written.
    for (TVQFieldRule *rule : applying) {
        // A plain return is enough here: this call has not written a field or queued an expression
        // yet.
        if (rule->targetIsForeignKey &&
            !resolveForeignKey(tableRule, sourceRecord, targetRecord, *rule))
            return false;
    }
    FieldUndo undo(mode == 1);
    // Restoring the fields alone would not do, because expressions already queued for this record
    // would still be set later.
    auto giveUp = [&]() {
        undo.restore();
        dropDeferredExpressionsOf(targetRecord);
        return false;
    };
    for (TVQFieldRule *rule : applying) {
        if (!rule->targetIsForeignKey)
            continue;
        const TVQField field = targetRecord.fieldAt(rule->targetFieldIndex);
        // A field restricted to its lookup list is left as it is rather than cleared when there is
        // no key.
        if (isNoKey(rule->resolvedValue) && rule->targetFieldSchema.lookupListOnly())
            continue;
        undo.keep(field);
        if (isNoKey(rule->resolvedValue))
            field.setIsNull(true);
        else
            field.setValue(rule->resolvedValue);
    }
    // Comes after the foreign keys because a parent key that a rule has already filled must stand;
    // assignParentKey only fills an empty one.
    if (!assignParentKey(tableRule, sourceRecord, targetRecord, level, target, undo))
        return giveUp();
    for (TVQFieldRule *rule : applying) {
        if (!rule->targetIsForeignKey &&
            !assignValue(tableRule, sourceRecord, targetRecord, *rule, undo))
            return giveUp();
    }
    return true;
}

// Leaves the key in rule.resolvedValue, where assignFields picks it up for the same record; the
// next record overwrites it. Without mapping, the key comes from a preceding record, the owner
// record, an expression or a source field. With mapping, it is the key of the target record made
// from the source master. False gives the record up.
bool TVQDataTransfer::resolveForeignKey(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                        const TVQRecord &targetRecord, TVQFieldRule &rule)
{
    using tvq::SourceExpression;
    if (!rule.mapThroughSourceMaster) {
        const SourceExpression form = SourceExpression::parse(rule.sourceExpression);
        if (form.form == SourceExpression::PrecedingMasterKey) {
            rule.resolvedValue = precedingMasterKey(tableRule, sourceRecord, rule);
            return true;
        }
        if (form.form == SourceExpression::OwnerMasterKey) {
            rule.resolvedValue = ownerMasterKey(tableRule, sourceRecord, rule);
            return true;
        }
        // Stays -1 when the expression or the source field yields null, so the target field ends
        // up empty and no error is reported.
        QVariant key = -1;
        if (rule.sourceFieldIndex == -1) {
            const JXPData data = sourceRecord.evaluate(rule.sourceExpression);
            if (!data.isInvalid() && !data.isNull())
                key = data.value();
        } else if (!sourceRecord.isNullAt(rule.sourceFieldIndex)) {
            key = sourceRecord.valueAt(rule.sourceFieldIndex);
        }
        return checkedMasterKey(tableRule, sourceRecord, targetRecord, rule, key);
    }

    const TVQRecord master = sourceRecord.fieldAt(rule.sourceFieldIndex).masterRecord();
    if (master.isEmpty()) {
        rule.resolvedValue = -1;
        return true;
    }
    const TVQSourceTable *masterEntry = rule.sourceMasterTable;
    // The master table has no entry of its own in the transfer, so there is no old-to-new mapping.
    // The source key is used unchanged after a check against the target master.
    if (!masterEntry)
        return checkedMasterKey(tableRule, sourceRecord, targetRecord, rule,
                                sourceRecord.valueAt(rule.sourceFieldIndex));
    const TVQRecordList made = masterEntry->targetRecordAt(master.recNo());
    const int j = firstOfSchema(made, rule.targetMasterSchema);
    // The master produced no target record of the wanted schema. The detail goes on without a key,
    // unless the master's entry demands a target, in which case it is given up without an error
    // report.
    if (j < 0) {
        rule.resolvedValue = -1;
        return !masterEntry->requireMasterTarget();
    }
    rule.resolvedValue = made.record(j).primaryKeyValue();
    // The modes run parallel to the target records, so position j serves both lists; 1 marks a
    // record that was overridden.
    const QVector<int> modes = masterEntry->transferModesAt(master.recNo());
    const bool masterOverridden = j < modes.size() && modes.at(j) == 1;
    // Drops the detail only when three things coincide: its master was overridden, the master's
    // entry ignores details in that case, and this detail's own table checks for it. If one of
    // them is missing, the key is used.
    return !(masterOverridden && masterEntry->ignoreDetailWhenOverride() &&
             tableRule->sourceTable()->checkMasterOverride());
}

// The key is stored before it is checked, so after a "go on" answer the unfound key is still the
// one written. No key at all passes without a lookup.
bool TVQDataTransfer::checkedMasterKey(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                       const TVQRecord &targetRecord, TVQFieldRule &rule,
                                       const QVariant &key)
{
    rule.resolvedValue = key;
    if (isNoKey(key) || !rule.targetMasterSchema.table().findRecordByKey(key).isEmpty())
        return true;
    return reportError(ekValue, -1, &rule,
                       buildContext(tableRule, &rule, sourceRecord, targetRecord, TVQField(),
                                    targetRecord.fieldAt(rule.targetFieldIndex)),
                       2);
}

// Walks back from the current source record, itself included, to record 0 and takes the nearest
// one that has a target of the wanted schema. At record 7, if 7 and 6 have none and 5 has one, the
// key of 5's target is returned. This suits a flat source where a heading row is followed by its
// lines.
QVariant TVQDataTransfer::precedingMasterKey(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                             const TVQFieldRule &rule) const
{
    const TVQSourceTable *entry = tableRule->sourceTable();
    for (int n = sourceRecord.recNo(); n >= 0; --n) {
        const TVQRecordList made = entry->targetRecordAt(n);
        const int j = firstOfSchema(made, rule.targetMasterSchema);
        if (j >= 0)
            return made.record(j).primaryKeyValue();
    }
    return -1;
}

// For nested tables: the master is the source record whose field contains this record's table. Its
// target record is looked up through the master table's entry. The result is -1 when there is no
// such entry, owner or target.
QVariant TVQDataTransfer::ownerMasterKey(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                         const TVQFieldRule &rule) const
{
    const TVQSourceTable *masterEntry = tableRule->sourceTable()->masterSourceTable();
    const TVQRecord owner = sourceRecord.table().ownerField().record();
    if (!masterEntry || owner.isEmpty())
        return -1;
    const TVQRecordList made = masterEntry->targetRecordAt(owner.recNo());
    const int j = firstOfSchema(made, rule.targetMasterSchema);
    return j < 0 ? QVariant(-1) : made.record(j).primaryKeyValue();
}

// Derives a tree's parent key from the record level and the records already in the target table.
// Does nothing when the table has no parent key, the level is -1 or the key is already filled.
// Level 0 is a root and gets a null parent.
bool TVQDataTransfer::assignParentKey(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                      const TVQRecord &targetRecord, int level,
                                      const TVQTable &target, FieldUndo &undo)
{
    const int parentKey = tableRule->targetTable()->parentKeyFieldIndex();
    if (parentKey == -1 || level == -1 || !targetRecord.isNullAt(parentKey))
        return true;
    QVariant parent = -1;
    if (level != 0) {
        bool found = false;
        // Searches upwards from the last record. For level 2, a last record of level 2 is a
        // sibling and lends its parent key, one of level 1 is the parent itself, and deeper ones
        // are skipped. Meeting level 0 first ends the search, since anything above belongs to
        // another branch.
        for (int i = target.recordCount() - 1; i >= 0 && !found; --i) {
            const TVQRecord record = target.record(i);
            // An overridden record is already in the table and must not serve as its own sibling
            // or parent.
            if (record == targetRecord)
                continue;
            const int recordLevel = record.level();
            if (recordLevel == level) {
                parent = record.isNullAt(parentKey) ? QVariant(-1) : record.valueAt(parentKey);
                found = true;
            } else if (recordLevel == level - 1) {
                parent = record.primaryKeyValue();
                found = true;
            } else if (recordLevel < level - 1) {
                break;
            }
        }
        // If the answer is to go on, the parent is still -1 and the record becomes a root.
        if (!found && !reportError(ekLevel, -1, nullptr,
                                   buildContext(tableRule, nullptr, sourceRecord, targetRecord), 2))
            return false;
    }
    const TVQField field = targetRecord.fieldAt(parentKey);
    undo.keep(field);
    if (isNoKey(parent))
        field.setIsNull(true);
    else
        field.setValue(parent);
    return true;
}

// Writes one field that is not a foreign key. Evaluation and writing are guarded separately so
// that the handler can tell a bad expression from a value the field does not accept. A read-only
// target is skipped and counts as done.
bool TVQDataTransfer::assignValue(TVQTableRule *tableRule, const TVQRecord &sourceRecord,
                                  const TVQRecord &targetRecord, const TVQFieldRule &rule,
                                  FieldUndo &undo)
{
    const TVQField target = targetRecord.fieldAt(rule.targetFieldIndex);
    if (target.isReadonly())
        return true;
    const bool fromExpression = rule.sourceFieldIndex == -1;
    const TVQField source =
        fromExpression ? TVQField() : sourceRecord.fieldAt(rule.sourceFieldIndex);
    JXPData data;
    if (fromExpression) {
        try {
            data = sourceRecord.evaluate(rule.sourceExpression);
        } catch (const TVQException &e) {
            return reportError(
                ekExpression, e.code(), &rule,
                buildContext(tableRule, &rule, sourceRecord, targetRecord, TVQField(), target), 2);
        }
    }
    try {
        // Kept before the write, so that a write that fails partway can also be undone.
        undo.keep(target);
        if (fromExpression)
            writeEvaluated(data, target);
        else
            writeFromSource(source, target, rule);
    } catch (const TVQException &e) {
        // Hands the handler the value that could not be written, taken from wherever this rule got
        // it.
        const QVariant value = fromExpression ? data.value() : source.value();
        return reportError(
            ekValue, e.code(), &rule,
            buildContext(tableRule, &rule, sourceRecord, targetRecord, source, target, value), 2);
    }
    return true;
}

void TVQDataTransfer::writeEvaluated(const JXPData &data, const TVQField &target)
{
    const TVQFieldSchema schema = target.fieldSchema();
    if (data.isNull() || data.isInvalid()) {
        // As with foreign keys, a lookup-only field keeps its content instead of being cleared.
        if (!schema.lookupListOnly())
            target.setIsNull(true);
        return;
    }
    const QVariant value = data.value();
    if (isNumericCategory(schema.dataType()) && value.type() == QVariant::String) {
        // An expression field takes the text as its expression, to be set later; other numeric
        // fields get the amount parsed from it.
        if (target.fieldKind() == tvq::fkExpr)
            deferExpression(TVQField(), target, value.toString());
        else
            target.setAsFloat(tvq::amountFromText(value.toString()));
        return;
    }
    target.setValue(value);
}

void TVQDataTransfer::writeFromSource(const TVQField &source, const TVQField &target,
                                      const TVQFieldRule &rule)
{
    const TVQFieldSchema schema = target.fieldSchema();
    if ((source.isInvalid() || source.isNull()) && schema.lookupListOnly())
        return;
    // Text going into a numeric field is handled before the general copy, which means a leading
    // '&' in the rule makes no difference for it.
    if (isNumericCategory(schema.dataType()) && isTextType(source.dataType()) &&
        !source.isInvalid()) {
        if (target.fieldKind() == tvq::fkExpr)
            deferExpression(source, target, source.asString());
        else
            target.setAsFloat(tvq::amountFromText(source.asString()));
        return;
    }
    // A leading '&' asks for the source field's expression itself instead of its current result.
    copyFieldValue(source, target, rule.sourceExpression.startsWith(QLatin1Char('&')));
}

// Copies one field by the target's kind and value type. The early returns are ordered: carrying
// over an expression comes before the null tests, so an expression whose result is null is still
// transferred. An invalid source leaves the target alone, while a null one clears it.
void TVQDataTransfer::copyFieldValue(const TVQField &source, const TVQField &target,
                                     bool deferExpressions)
{
    using namespace tvq;
    const bool expressionTarget = target.fieldKind() == fkExpr;
    if (source.fieldKind() == fkExpr && deferExpressions) {
        if (expressionTarget)
            deferExpression(source, target, source.expression());
        else
            target.setAsString(source.expression());
        return;
    }
    if (source.isInvalid())
        return;
    // Both fields can hold data of their own beside an expression, so the stored data is asked
    // for, not the visible value. Clearing the target leaves it without own data, like the source.
    if (deferExpressions && source.fieldKind() == fkNullExprData && source.dataIsNull() &&
        target.fieldKind() == fkNullExprData) {
        target.setIsNull(true);
        return;
    }
    if (source.isNull()) {
        target.setIsNull(true);
        return;
    }
    if (expressionTarget) {
        QString text = source.asString();
        // Strings and binary data are quoted so that the expression reads them as a literal, not
        // as names or operators; other types go in as plain text.
        if (target.valueType() == vtString)
            text = quotedValue(text);
        else if (target.valueType() == vtBinary)
            text = quotedValue(QString::fromLatin1(source.value().toByteArray()));
        deferExpression(source, target, text);
        return;
    }
    // The target's type picks the accessor on both sides, so the source field does any conversion.
    switch (target.valueType()) {
    case vtInteger:
        target.setAsInteger(source.asInteger());
        break;
    case vtFloat:
    case vtDateTime:
        target.setAsFloat(source.asFloat());
        break;
    case vtString:
        // The text accessor is used only when both fields support it; otherwise both sides fall
        // back to the plain string.
        if (source.fieldSchema().usesTextAccessor() && target.fieldSchema().usesTextAccessor())
            target.setAsText(source.asText());
        else
            target.setAsString(source.asString());
        break;
    case vtBoolean:
        target.setAsBoolean(source.asBoolean());
        break;
    case vtInt64:
        // Unsigned values need their own accessor, as those above 9223372036854775807 do not fit a
        // signed 64-bit integer.
        if (target.dataType() == dtUInt64)
            target.setAsUInt64(source.asUInt64());
        else
            target.setAsInt64(source.asInt64());
        break;
    case vtBinary: {
        // Binary content goes through a memory buffer. The buffer is declared before the stream
        // object, which refers to it and must not outlive it.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadWrite);
        GIStreamImpl *stream = new GIStreamImpl(&buffer);
        stream->AddRef();
        try {
            source.saveToStream(stream->stream());
            // Saving leaves the position at the end; without the rewind the target would read
            // nothing.
            buffer.seek(0);
            target.loadFromStream(stream->stream());
        } catch (...) {
            // Balances the AddRef on the failure path as well, before assignValue gets to report
            // the exception.
            stream->Release();
            throw;
        }
        stream->Release();
        break;
    }
    case vtGuid:
        target.setAsGuid(source.asGuid());
        break;
    default:
        break;
    }
}
