/*
 * Validates record-level rules before a run and picks the level for a source record during it.
 * Validation makes sure that the target can hold levels and that each condition yields a Boolean,
 * which the later evaluation relies on.
 */
#include "TVQRecordLevelRule.h"

#include "JXPData.h"
#include "TVQDataTransferExceptions.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQRecord.h"
#include "TVQTransferTable.h"
#include "XKQTr.h"

int TVQRecordLevelRule::index() const
{
    return owner->indexOf(this);
}

void TVQRecordLevelRule::prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable)
{
    // A new rule starts at level -1, so one whose level was never set fails here.
    if (level < 0)
        throw TVQRecordLevelRuleException(
            TVQ::tr("The source table [%1] target table [%2] illegal row level [%3]")
                .arg(sourceTable->fullName(), targetTable->fullName(), QString::number(level)),
            this);
    const TVQTableSchema target = targetTable->tableSchema();
    // Level 0 needs no parent; from level 1 on the target table must have a foreign key to itself.
    if (level >= 1 && target.foreignKeyTo(target.tableName()).isEmpty())
        throw TVQRecordLevelRuleException(
            TVQ::tr("The source table [%1] target table [%2] table [%3] has no parent key")
                .arg(sourceTable->fullName(), targetTable->fullName(), targetTable->fullName()),
            this);
    if (!condition.isEmpty() && !sourceTable->tableSchema().isExpressionOfKind(condition, 1))
        throw TVQRecordLevelRuleException(
            TVQ::tr("Source Table[%1] Target Table[%2]: Return Value "
                    "of Match Expression[%3] Is Not Boolean Type")
                .arg(sourceTable->fullName(), targetTable->fullName(), condition),
            this);
}

int TVQRecordLevelRules::levelOf(const TVQRecord &sourceRecord) const
{
    // Order matters: a rule with an empty condition matches every record, so the rules after it
    // are not reached.
    return levelWhere([&sourceRecord](const QString &condition) {
        return condition.isEmpty() || sourceRecord.evaluate(condition).asBoolean();
    });
}

void TVQRecordLevelRules::prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable)
{
    for (const auto &rule : *this)
        rule->prepare(sourceTable, targetTable);
}
