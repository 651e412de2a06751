// A field rule: which target field receives what, when; and its list in a record rule.
#pragma once

#include "TVQFieldSchema.h"
#include "TVQItemList.h"
#include "TVQTableSchema.h"

#include <QString>
#include <QVariant>

class TVQFieldRules;
class TVQRecordRule;
class TVQSourceTable;
class TVQTargetTable;

struct TVQFieldRule
{
    explicit TVQFieldRule(TVQFieldRules *owner)
        : owner(owner)
    {}
    // Copies the configuration, not the members preparation derives.
    void assign(const TVQFieldRule &other);
    int index() const;
    void prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable);

    TVQFieldRules *owner;
    // Configuration
    QString sourceExpression;
    QString targetFieldName;
    bool isImport = true;
    QString importCondition;
    bool isOverride = false;
    QString overrideCondition;
    bool isMatchKey = false;
    bool isRequired = false;
    // Derived by preparation
    int sourceFieldIndex = -1;
    int targetFieldIndex = -1;
    bool targetIsForeignKey = false;
    TVQFieldSchema targetFieldSchema;
    bool mapThroughSourceMaster = false;
    TVQTableSchema sourceMasterSchema;
    TVQTableSchema targetMasterSchema;
    QVariant resolvedValue = 0;
    TVQTargetTable *targetMasterTable = nullptr;
    TVQSourceTable *sourceMasterTable = nullptr;
};

class TVQFieldRules : public TVQRuleList<TVQFieldRule>
{
public:
    explicit TVQFieldRules(TVQRecordRule *owner)
        : m_owner(owner)
    {}
    TVQRecordRule *owner() const { return m_owner; }
    TVQFieldRule *insertRule(int index)
    {
        return insertItem(index, std::make_unique<TVQFieldRule>(this));
    }
    // The target field ignoring case; the source expression exactly as written.
    TVQFieldRule *findByTargetField(const QString &name) const;
    TVQFieldRule *findBySourceExpression(const QString &text) const;
    // Prepares every rule, then drops those whose target is calculated or a nested table.
    void prepare(TVQSourceTable *sourceTable, TVQTargetTable *targetTable);

private:
    TVQRecordRule *m_owner;
};
