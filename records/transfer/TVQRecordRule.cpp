/*
 * Turns the configured field rules of a record rule into the effective list, which is rebuilt on
 * each preparation. Explicit rules are copied first, a wildcard then fills in fields of the same
 * name, and automatic foreign keys come last, so each stage leaves alone what an earlier one has
 * covered. The finished list is then prepared as a whole, followed by the extend rules, which form
 * a tree below their parent. The configured rules themselves are not changed.
 */
#include "TVQRecordRule.h"

#include "TVQDataTransferExceptions.h"
#include "TVQDataTransferRule.h"
#include "TVQEnums.h"
#include "TVQFieldSchemas.h"
#include "TVQTableRule.h"
#include "TVQTransferTables.h"
#include "XKQTr.h"

TVQRecordRules::~TVQRecordRules() = default;

TVQRecordRule *TVQRecordRules::insertRule(int index)
{
    return insertItem(index, std::make_unique<TVQRecordRule>(this));
}

void TVQRecordRules::prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable)
{
    for (const auto &rule : *this)
        rule->prepare(sourceTable, targetTable);
}

// Climbs through the parent record rule, so extend rules nested at several depths reach the same
// table rule.
TVQTableRule *TVQExtendRecordRules::tableRule() const
{
    return m_parentRecordRule->tableRule();
}

TVQRecordRule::TVQRecordRule(TVQRecordRules *owner)
    : m_owner(owner)
    , m_fieldRules(std::make_unique<TVQFieldRules>(this))
    , m_extendRecordRules(std::make_unique<TVQExtendRecordRules>(this))
    , m_effectiveFieldRules(std::make_unique<TVQFieldRules>(this))
{}

TVQRecordRule::~TVQRecordRule() = default;

// The type of the owning list tells the two sorts of rule apart; no flag is kept in the rule
// itself.
bool TVQRecordRule::isExtendRule() const
{
    return dynamic_cast<TVQExtendRecordRules *>(m_owner) != nullptr;
}

TVQRecordRule *TVQRecordRule::parentRecordRule() const
{
    const auto *extend = dynamic_cast<TVQExtendRecordRules *>(m_owner);
    return extend ? extend->parentRecordRule() : nullptr;
}

TVQTableRule *TVQRecordRule::tableRule() const
{
    return m_owner->tableRule();
}

TVQSourceTables *TVQRecordRule::sourceTables() const
{
    return tableRule()->transferRule()->sourceTables();
}

TVQTargetTables *TVQRecordRule::targetTables() const
{
    return tableRule()->transferRule()->targetTables();
}

void TVQRecordRule::prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable)
{
    // Without this, a second preparation would add its rules to those of the first.
    m_effectiveFieldRules->clear();
    const TVQFieldRule *wildcard = nullptr;
    for (const auto &rule : *m_fieldRules) {
        if (rule->targetFieldName.isEmpty() || rule->targetFieldName == QLatin1String("?"))
            throw TVQRecordRuleException(
                XKQ::tr("The source table [%1] target table [%2] illegal field name [%3]")
                    .arg(sourceTable->fullName(), targetTable->fullName(), rule->targetFieldName),
                this);
        // Only the first character counts. The wildcard is set aside until the loop ends, so
        // explicit rules win wherever it stands in the list.
        if (rule->targetFieldName.startsWith(QLatin1Char('*'))) {
            if (wildcard)
                throw TVQRecordRuleException(
                    TVQ::tr("The source table [%1] table [%2] wildcard duplicate definition")
                        .arg(sourceTable->fullName(), targetTable->fullName()),
                    this);
            wildcard = rule.get();
            continue;
        }
        // A copy is added because preparation may remove entries from the effective list; the
        // configured rule must survive that.
        m_effectiveFieldRules->insertRule(-1)->assign(*rule);
    }
    if (wildcard)
        expandWildcard(*wildcard, sourceTable, targetTable);
    // Must come after the wildcard, which may already cover a foreign key, and before the list is
    // prepared, so that the added rules are resolved too.
    addAutomaticForeignKeys(sourceTable, targetTable);
    m_effectiveFieldRules->prepare(sourceTable, targetTable);
    for (const auto &extend : *m_extendRecordRules)
        extend->prepare(sourceTable, targetTable);
    if (!m_matchExpression.isEmpty() &&
        !sourceTable->tableSchema().isExpressionOfKind(m_matchExpression, 1))
        throw TVQRecordRuleException(
            TVQ::tr("Source Table[%1] Target Table[%2]: Return Value of "
                    "Match Expression[%3] Is Not Boolean Type")
                .arg(sourceTable->fullName(), targetTable->fullName(), m_matchExpression),
            this);
}

// Pairs target and source fields by name and skips what has no partner. With target fields Id
// (primary key), Name and City, an explicit rule for City and a source that has all three, only
// Name gets a new rule.
void TVQRecordRule::expandWildcard(const TVQFieldRule &wildcard, TVQSourceTable *sourceTable,
                                   TVQTargetTable *targetTable)
{
    using namespace tvq;
    const TVQFieldSchemas targets = targetTable->tableSchema().fieldSchemas();
    const TVQFieldSchemas sources = sourceTable->tableSchema().fieldSchemas();
    for (int i = 0; i < targets.count(); ++i) {
        const TVQFieldSchema target = targets.item(i);
        const int kind = target.fieldKind();
        if (kind == fkPrimaryKey || kind == fkCalc || kind == fkNestedTable)
            continue;
        const QString name = target.fieldName();
        if (m_effectiveFieldRules->findByTargetField(name))
            continue;
        const TVQFieldSchema source = sources.itemByName(name);
        if (source.isEmpty() || source.fieldKind() == fkNestedTable)
            continue;
        TVQFieldRule *rule = m_effectiveFieldRules->insertRule(-1);
        // Copies the wildcard's conditions and flags to each new rule; the copied name and
        // expression are then replaced.
        rule->assign(wildcard);
        rule->targetFieldName = name;
        // For a field Price that is fkExpr on both sides the expression becomes "&Price"; in other
        // cases, such as a foreign key, it is plain "Price".
        const bool bothExpressions = kind == fkExpr && source.fieldKind() == fkExpr;
        rule->sourceExpression = bothExpressions ? QLatin1Char('&') + name : name;
    }
}

// Adds a rule for each uncovered foreign key whose master table is itself filled by a table rule
// of this transfer.
void TVQRecordRule::addAutomaticForeignKeys(TVQSourceTable *sourceTable,
                                            TVQTargetTable *targetTable)
{
    const TVQTableSchema targetSchema = targetTable->tableSchema();
    const TVQFieldSchemas targets = targetSchema.fieldSchemas();
    const TVQTableRules *tableRules = tableRule()->owner();
    for (int i = 0; i < targets.count(); ++i) {
        const TVQFieldSchema field = targets.item(i);
        if (field.fieldKind() != tvq::fkForeignKey ||
            m_effectiveFieldRules->findByTargetField(field.fieldName()))
            continue;
        const TVQTableSchema master = tvq::foreignKeyMasterSchema(field);
        // A key from the target table to itself gets no automatic rule.
        if (master == targetSchema)
            continue;
        const TVQTargetTable *targetMaster = targetTables()->findTableBySchema(master);
        QString form;
        // "?" is used when this same source table also feeds the master's target table.
        if (targetMaster && tableRules->findRule(sourceTable, targetMaster)) {
            form = QStringLiteral("?");
        } else if (sourceTable->isNested() && !targetTable->isNested()) {
            const TVQSourceTable *sourceMaster = sourceTables()->findTableBySchema(
                tvq::nestedMasterSchema(sourceTable->tableSchema()));
            if (sourceMaster && targetMaster && tableRules->findRule(sourceMaster, targetMaster))
                form = QStringLiteral("??");
        }
        // No table rule fills the master, so the key is left without a rule; this is not an error.
        if (form.isEmpty())
            continue;
        TVQFieldRule *rule = m_effectiveFieldRules->insertRule(-1);
        // Only the expression and the name are set; the defaults stand, so the rule imports
        // without a condition and does not override.
        rule->sourceExpression = form;
        rule->targetFieldName = field.fieldName();
    }
}
