// Sub-models: a definition (parameters, statements run before and after the copy, and the
// tables with their filters, master links, fields and rules, read from the XML text of a
// sub-model description) and the copy of a model that it selects.
#pragma once

#include "EngineObject.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace tvqe {

class Model;

struct SubModelField
{
    QString name;
    int kind = -1; // -1: as in the source
    int dataType = -1;
    // A new field is not taken from the source: the definition gives all of it.
    bool isNew = false;
    QString expression;
    QString masterTableName;
};

// A value the definition's filters, statements and rules name as "&Code".
struct SubModelParameter
{
    QString code;
    int dataType = 0; // expression data type; 0 keeps the text as it is
    QVariant value;   // null without a value
};

// A select, or (after the copy) an update, that the description calls an SQL statement.
struct SubModelStatement
{
    QString description; // a select's result table, "Database.Table" or "Table"
    QString text;
};

// A constraint of one kind of change of a sub-model table; a read-only rule's constraint picks
// the records and its field constraint the fields that cannot be written.
struct SubModelRule
{
    QString name;
    QString constraint;
    QString message;
    QString fieldConstraint;
};

struct SubModelTable
{
    QString source; // "Database.Table" or "Table"
    QString result;
    QString fromSelect; // a select over the model that gives the records instead of the source
    QString sortFields; // the copied records' order, as a table's sort text
    QString filter;
    QStringList byMasterFields;
    QStringList masterFields;
    bool allFields = false;
    QVector<SubModelField> fields;
    QVector<SubModelRule> insertRules, deleteRules, moveRules, modifyRules, readonlyRules;
};

class SubModelInfo : public EngineObject<ITVQSubModelInfo, iidITVQSubModelInfo>
{
public:
    QString id() override { return m_id; }
    // Throws TVQException for a text that is no sub-model description.
    void setXMLText(const QString &text) override;
    QString xmlText() override { return m_text; }

    const QVector<SubModelParameter> &parameters() const { return m_parameters; }
    const QVector<SubModelStatement> &preStatements() const { return m_preStatements; }
    const QVector<SubModelTable> &tables() const { return m_tables; }
    const QVector<SubModelStatement> &postStatements() const { return m_postStatements; }

private:
    QString m_id;
    QString m_text;
    QVector<SubModelParameter> m_parameters;
    QVector<SubModelStatement> m_preStatements;
    QVector<SubModelTable> m_tables;
    QVector<SubModelStatement> m_postStatements;
};

// The sub-model of a model: in definition order, each table with the chosen fields (all with
// AllFields), taken from its source table or from the result of its select, with the records
// that selectSubModelRecords takes, in their sort order when one is given. The statements
// before the copy are selects over the model, the statements after it selects or updates over
// the sub-model; each select's result becomes a table of the sub-model. The tables' rules then
// guard their changes. Throws TVQException for a text of the definition that does not parse,
// for a master link that links nothing and for a statement that is no select (before) or
// neither select nor update (after).
Model *buildSubModel(Model &source, const SubModelInfo &info);

} // namespace tvqe
