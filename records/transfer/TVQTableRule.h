// A table rule pairs one source table with one target table and holds the record rules and
// record-level rules between them.
#pragma once

#include "TVQItemList.h"
#include "TVQModel.h"

#include <QString>
#include <QVector>
#include <memory>

class TVQDataTransferRule;
class TVQRecordLevelRules;
class TVQRecordRules;
class TVQSourceTable;
class TVQTableRules;
class TVQTargetTable;
class TVQTransferTable;

class TVQTableRule
{
public:
    explicit TVQTableRule(TVQTableRules *owner);
    virtual ~TVQTableRule();

    TVQTableRules *owner() const { return m_owner; }
    TVQRecordRules *recordRules() const { return m_recordRules.get(); }
    TVQRecordLevelRules *recordLevelRules() const { return m_recordLevelRules.get(); }
    TVQSourceTable *sourceTable() const { return m_sourceTable; }
    void setSourceTable(TVQSourceTable *table) { m_sourceTable = table; }
    TVQTargetTable *targetTable() const { return m_targetTable; }
    void setTargetTable(TVQTargetTable *table) { m_targetTable = table; }
    // For a flat source into a nested target: the master source tables and, per master, the
    // foreign-key field indexes of the source through which a record finds its master.
    const QVector<TVQSourceTable *> &masterSourceTables() const { return m_masterSourceTables; }
    const QVector<QVector<int>> &masterLinkFieldIndexes() const { return m_masterLinkFieldIndexes; }

    QString sourceFullName() const;
    QString targetFullName() const;
    int index() const;
    TVQDataTransferRule *transferRule() const;

    void prepare(const TVQModel &sourceModel, const TVQModel &targetModel);

private:
    void checkNestedMasters();
    void findMasterSources();

    TVQTableRules *m_owner;
    std::unique_ptr<TVQRecordRules> m_recordRules;
    std::unique_ptr<TVQRecordLevelRules> m_recordLevelRules;
    TVQSourceTable *m_sourceTable = nullptr;
    TVQTargetTable *m_targetTable = nullptr;
    QVector<TVQSourceTable *> m_masterSourceTables;
    QVector<QVector<int>> m_masterLinkFieldIndexes;
};

class TVQTableRules : public TVQRuleList<TVQTableRule>
{
public:
    explicit TVQTableRules(TVQDataTransferRule *owner)
        : m_owner(owner)
    {}
    TVQDataTransferRule *owner() const { return m_owner; }
    TVQTableRule *insertRule(int index)
    {
        return insertItem(index, std::make_unique<TVQTableRule>(this));
    }
    TVQTableRule *findRule(const TVQSourceTable *source, const TVQTargetTable *target) const;
    TVQTableRule *findRule(const QString &sourceFullName, const QString &targetFullName) const;
    bool containsSource(const QString &sourceFullName) const;
    bool usesSourceTable(const TVQSourceTable *source) const;
    // Removes, last to first, every rule that reads from (or writes to) that table.
    void removeRulesOf(const TVQTransferTable *table);
    void prepare(const TVQModel &sourceModel, const TVQModel &targetModel);

private:
    TVQDataTransferRule *m_owner;
};
