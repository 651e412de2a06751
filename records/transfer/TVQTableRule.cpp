/*
 * Prepares the pairings of source and target tables for a transfer and answers searches over them.
 * Preparation runs rule by rule: the record rules and record-level rules come first, then the link
 * between a nested target and its master is checked or worked out. It reads the schemas and
 * enabled state that the tables hold, so the tables must have been prepared before the rules.
 * Searches go either by table object or by full name.
 */
#include "TVQTableRule.h"

#include "TVQDataTransferExceptions.h"
#include "TVQDataTransferRule.h"
#include "TVQEnums.h"
#include "TVQFieldSchemas.h"
#include "TVQRecordLevelRule.h"
#include "TVQRecordRule.h"
#include "TVQTransferTables.h"
#include "XKQTr.h"

TVQTableRule::TVQTableRule(TVQTableRules *owner)
    : m_owner(owner)
    , m_recordRules(std::make_unique<TVQRecordRules>(this))
    , m_recordLevelRules(std::make_unique<TVQRecordLevelRules>(this))
{}

TVQTableRule::~TVQTableRule() = default;

// An unset table gives an empty name, so the searches by name can run over rules that are not
// fully configured.
QString TVQTableRule::sourceFullName() const
{
    return m_sourceTable ? m_sourceTable->fullName() : QString();
}

QString TVQTableRule::targetFullName() const
{
    return m_targetTable ? m_targetTable->fullName() : QString();
}

int TVQTableRule::index() const
{
    return m_owner->indexOf(this);
}

TVQDataTransferRule *TVQTableRule::transferRule() const
{
    return m_owner->owner();
}

// Leaves both models unused, since the two tables already carry their resolved schemas. A source
// table that was never prepared still has its initial disabled state, and its rule would be
// skipped without an error.
void TVQTableRule::prepare(const TVQModel &, const TVQModel &)
{
    // Cleared ahead of the enabled check, so a rule whose source is now disabled does not keep the
    // masters of an earlier preparation.
    m_masterSourceTables.clear();
    m_masterLinkFieldIndexes.clear();
    if (!m_sourceTable->isEnabled())
        return;
    m_recordRules->prepare(m_sourceTable, m_targetTable);
    m_recordLevelRules->prepare(m_sourceTable, m_targetTable);
    // Only a nested target needs a master record to hold its rows. A nested source must bring that
    // master along through its own master, while a flat source has to reach it through foreign
    // keys; for a flat target neither step applies.
    if (m_sourceTable->isNested() && m_targetTable->isNested())
        checkNestedMasters();
    else if (!m_sourceTable->isNested() && m_targetTable->isNested())
        findMasterSources();
}

// Requires the masters on both sides to be configured and paired. For "Orders.Lines" into
// "Sales.Items", Orders must be a source table, Sales a target table, and a rule must lead from
// Orders to Sales; each missing piece throws its own message.
void TVQTableRule::checkNestedMasters()
{
    const TVQDataTransferRule *rule = transferRule();
    const TVQSourceTable *sourceMaster = rule->sourceTables()->findTableBySchema(
        tvq::nestedMasterSchema(m_sourceTable->tableSchema()));
    if (!sourceMaster)
        throw TVQTableRuleException(TVQ::tr("Primary Table of Source Nested Table [%1] Is Not Been "
                                            "Configured")
                                        .arg(sourceFullName()),
                                    this);
    const TVQTargetTable *targetMaster = rule->targetTables()->findTableBySchema(
        tvq::nestedMasterSchema(m_targetTable->tableSchema()));
    if (!targetMaster)
        throw TVQTableRuleException(
            TVQ::tr("Primary Table of Target Nested Table [%1] Is Not Configured")
                .arg(targetFullName()),
            this);
    if (!m_owner->findRule(sourceMaster, targetMaster))
        throw TVQTableRuleException(TVQ::tr("Primary Table of Source Nested Table[%1] and Target "
                                            "Nested Table[%2] Are Not Related")
                                        .arg(sourceFullName(), targetFullName()),
                                    this);
}

void TVQTableRule::findMasterSources()
{
    const TVQTargetTable *targetMaster = transferRule()->targetTables()->findTableBySchema(
        tvq::nestedMasterSchema(m_targetTable->tableSchema()));
    // Not an error here, unlike in checkNestedMasters(): both master lists just stay empty.
    if (!targetMaster)
        return;
    const TVQTableSchema source = m_sourceTable->tableSchema();
    QVector<int> foreignKeys;
    const TVQFieldSchemas fields = source.fieldSchemas();
    for (int i = 0; i < fields.count(); ++i) {
        if (fields.item(i).fieldKind() == tvq::fkForeignKey)
            foreignKeys.append(i);
    }
    // Several rules may write to the same target master, so more than one source table can
    // qualify. Each must also be a table that this source refers to by a foreign key.
    for (const auto &rule : *m_owner) {
        if (rule->targetTable() == targetMaster &&
            source.hasForeignKeyTo(rule->sourceTable()->tableSchema().tableName())) {
            // Both lists grow together, so a position in one belongs to the same position in the
            // other.
            m_masterSourceTables.append(rule->sourceTable());
            m_masterLinkFieldIndexes.append(foreignKeys);
        }
    }
}

// Compares table objects, not names, and returns the first match, or null when no rule pairs the
// two.
TVQTableRule *TVQTableRules::findRule(const TVQSourceTable *source,
                                      const TVQTargetTable *target) const
{
    for (const auto &rule : *this) {
        if (rule->sourceTable() == source && rule->targetTable() == target)
            return rule.get();
    }
    return nullptr;
}

TVQTableRule *TVQTableRules::findRule(const QString &sourceFullName,
                                      const QString &targetFullName) const
{
    for (const auto &rule : *this) {
        if (rule->sourceFullName().compare(sourceFullName, Qt::CaseInsensitive) == 0 &&
            rule->targetFullName().compare(targetFullName, Qt::CaseInsensitive) == 0)
            return rule.get();
    }
    return nullptr;
}

bool TVQTableRules::containsSource(const QString &sourceFullName) const
{
    for (const auto &rule : *this) {
        if (rule->sourceFullName().compare(sourceFullName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TVQTableRules::usesSourceTable(const TVQSourceTable *source) const
{
    for (const auto &rule : *this) {
        if (rule->sourceTable() == source)
            return true;
    }
    return false;
}

void TVQTableRules::removeRulesOf(const TVQTransferTable *table)
{
    // Counting down keeps the remaining indexes valid, because a removal shifts only rules that
    // were already visited.
    for (int i = count() - 1; i >= 0; --i) {
        const TVQTableRule *rule = at(i);
        if (rule->sourceTable() == table || rule->targetTable() == table)
            removeAt(i);
    }
}

void TVQTableRules::prepare(const TVQModel &sourceModel, const TVQModel &targetModel)
{
    // An exception from one rule ends the loop and leaves the rules after it unprepared.
    for (const auto &rule : *this)
        rule->prepare(sourceModel, targetModel);
}
