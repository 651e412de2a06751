// A data-transfer rule: the source tables to read, the target tables to write and the table
// rules between them. Built in code, prepared against two models before each run.
#pragma once

#include "TVQModel.h"

#include <QString>
#include <memory>

class TVQSourceTable;
class TVQSourceTables;
class TVQTableRules;
class TVQTargetTable;
class TVQTargetTables;

class TVQDataTransferRule
{
public:
    TVQDataTransferRule();
    virtual ~TVQDataTransferRule();

    const TVQModel &sourceModel() const { return m_sourceModel; }
    void setSourceModel(const TVQModel &model) { m_sourceModel = model; }
    const TVQModel &targetModel() const { return m_targetModel; }
    void setTargetModel(const TVQModel &model) { m_targetModel = model; }
    TVQSourceTables *sourceTables() const { return m_sourceTables.get(); }
    TVQTargetTables *targetTables() const { return m_targetTables.get(); }
    TVQTableRules *tableRules() const { return m_tableRules.get(); }
    bool modified() const { return m_modified; }
    // False prepares the rule against its stored models, then clears the flag.
    void setModified(bool modified);
    bool raiseTargetTableErrors() const { return m_raiseTargetTableErrors; }
    void setRaiseTargetTableErrors(bool value) { m_raiseTargetTableErrors = value; }
    bool raiseSourceTableErrors() const { return m_raiseSourceTableErrors; }
    void setRaiseSourceTableErrors(bool value) { m_raiseSourceTableErrors = value; }

    void prepare(const TVQModel &sourceModel, const TVQModel &targetModel);
    TVQSourceTable *findSourceTable(const QString &databaseName, const QString &tableName) const;
    TVQTargetTable *findTargetTable(const QString &databaseName, const QString &tableName) const;
    void renameSourceDatabase(const QString &oldName, const QString &newName);
    void renameTargetDatabase(const QString &oldName, const QString &newName);
    // Empties both table lists and the table rules, which would point at removed tables.
    void clearTables();

private:
    TVQModel m_sourceModel;
    TVQModel m_targetModel;
    std::unique_ptr<TVQSourceTables> m_sourceTables;
    std::unique_ptr<TVQTargetTables> m_targetTables;
    std::unique_ptr<TVQTableRules> m_tableRules;
    bool m_modified = true;
    bool m_raiseTargetTableErrors = true;
    bool m_raiseSourceTableErrors = true;
};
