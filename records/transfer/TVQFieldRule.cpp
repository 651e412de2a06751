/*
 * Turns a field rule's two texts, target field name and source expression, into the schemas,
 * indexes and master tables of its derived members. The target side is resolved first, then the
 * source expression is parsed and looked up, and last the two are checked against each other. The
 * list prepares its rules one by one and then filters them by what preparation found. A bad rule
 * stops the work with an exception.
 */
#include "TVQFieldRule.h"

#include "TVQDataTransferExceptions.h"
#include "TVQEnums.h"
#include "TVQFieldSchemas.h"
#include "TVQRecordRule.h"
#include "TVQSourceExpression.h"
#include "TVQTransferTables.h"
#include "XKQTr.h"

// The owner is not copied either, so a copy still belongs to the list that created it.
void TVQFieldRule::assign(const TVQFieldRule &other)
{
    sourceExpression = other.sourceExpression;
    targetFieldName = other.targetFieldName;
    isImport = other.isImport;
    importCondition = other.importCondition;
    isOverride = other.isOverride;
    overrideCondition = other.overrideCondition;
    isMatchKey = other.isMatchKey;
    isRequired = other.isRequired;
}

// Searched by address on each call, so it stays right after rules are moved; -1 if the owner does
// not hold this rule.
int TVQFieldRule::index() const
{
    return owner->indexOf(this);
}

// Members are written as they are resolved, so after an exception they may mix new and old values;
// prepare again before using them.
void TVQFieldRule::prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable)
{
    using namespace tvq;
    const QString illegalName =
        XKQ::tr("The source table [%1] target table [%2] illegal field name [%3]");
    targetFieldSchema = targetTable->tableSchema().fieldSchemas().itemByName(targetFieldName);
    if (targetFieldSchema.isEmpty())
        throw TVQFieldRuleException(
            illegalName.arg(sourceTable->fullName(), targetTable->fullName(), targetFieldName),
            this);
    targetFieldIndex = targetFieldSchema.fieldIndex();
    targetIsForeignKey = targetFieldSchema.fieldKind() == fkForeignKey;
    // Both members are also reset for an ordinary field, so a repeated preparation keeps no master
    // from an earlier model.
    targetMasterSchema =
        targetIsForeignKey ? foreignKeyMasterSchema(targetFieldSchema) : TVQTableSchema();
    targetMasterTable =
        targetIsForeignKey ? targetTable->owner()->findTableBySchema(targetMasterSchema) : nullptr;

    if (sourceExpression.isEmpty())
        throw TVQFieldRuleException(TVQ::tr("The source table [%1] target table [%2] source "
                                            "expression cannot be null")
                                        .arg(sourceTable->fullName(), targetTable->fullName()),
                                    this);
    const SourceExpression form = SourceExpression::parse(sourceExpression);
    const TVQFieldSchemas sources = sourceTable->tableSchema().fieldSchemas();
    TVQFieldSchema source;
    // This form must name an existing field of one of two kinds; a missing field or another kind
    // is an error.
    if (form.form == SourceExpression::ExpressionOfField) {
        source = sources.itemByName(form.name);
        if (source.isEmpty() ||
            (source.fieldKind() != fkExpr && source.fieldKind() != fkNullExprData))
            throw TVQFieldRuleException(
                illegalName.arg(sourceTable->fullName(), targetTable->fullName(), sourceExpression),
                this);
    } else if (form.form == SourceExpression::FieldOrExpression) {
        // The whole text is tried as a field name. If there is no such field, source stays empty,
        // which is no error: the index below becomes -1.
        source = sources.itemByName(sourceExpression);
    }

    if (!source.isEmpty() && source.fieldKind() == fkNestedTable)
        raiseTVQExceptionFmt(TVQ::tr("Source field [%s] can't be nested table field."),
                             source.fieldName());
    sourceFieldIndex = source.isEmpty() ? -1 : source.fieldIndex();
    mapThroughSourceMaster = !source.isEmpty() && source.fieldKind() == fkForeignKey;
    sourceMasterSchema = mapThroughSourceMaster ? foreignKeyMasterSchema(source) : TVQTableSchema();
    sourceMasterTable = mapThroughSourceMaster
                            ? sourceTable->owner()->findTableBySchema(sourceMasterSchema)
                            : nullptr;

    // The automatic keys are not expressions: they need no integer test.
    if (targetIsForeignKey && !form.isAutomaticKey() &&
        !sourceTable->tableSchema().isExpressionOfKind(sourceExpression, 2))
        raiseTVQExceptionFmt(TVQ::tr("Source expr [%s] data type is not integer."),
                             sourceExpression);
}

TVQFieldRule *TVQFieldRules::findByTargetField(const QString &name) const
{
    // With several rules for one target field, the first in the list is returned.
    for (const auto &rule : *this) {
        if (rule->targetFieldName.compare(name, Qt::CaseInsensitive) == 0)
            return rule.get();
    }
    return nullptr;
}

TVQFieldRule *TVQFieldRules::findBySourceExpression(const QString &text) const
{
    for (const auto &rule : *this) {
        if (rule->sourceExpression == text)
            return rule.get();
    }
    return nullptr;
}

void TVQFieldRules::prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable)
{
    // All rules are prepared before the filter, because the field kind is known only then. A rule
    // due to be dropped must therefore still pass validation.
    for (const auto &rule : *this)
        rule->prepare(sourceTable, targetTable);
    // Runs backwards so that a removal shifts only rules already visited: with five rules,
    // removing index 3 moves rule 4 to 3, and the loop goes on at 2.
    for (int i = count() - 1; i >= 0; --i) {
        const int kind = at(i)->targetFieldSchema.fieldKind();
        if (kind == tvq::fkCalc || kind == tvq::fkNestedTable)
            removeAt(i);
    }
}
