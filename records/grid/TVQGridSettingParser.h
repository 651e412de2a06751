// One compiled expression of a grid setting: it types the pseudo-variables and the variables
// that name fields of its table while compiling, and asks the data source's value sink for
// their values while evaluating.
#pragma once

#include "JXPExpression.h"
#include "JXPParserDelegate.h"
#include "TVQParsedExpr.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QStringList>
#include <QVector>

class TVQQueryGridVarValueEvent;
class XKQCustomGridSetting;

class TVQGridSettingParser : public JXPParserDelegate
{
public:
    // The text is stored and compiled as it stands; a null table compiles with the default
    // engine's expression engine.
    TVQGridSettingParser(XKQCustomGridSetting *owner, const QString &text, const TVQTable &table);

    // Engine errors propagate; a name nothing resolves raises "Invalid var code [name].".
    void compile();
    // Never throws: the result is invalid when the evaluation failed. Row and column number
    // are restored afterwards, so nested evaluations through the sink keep the outer ones.
    // Fields the engine resolves itself, and field variables the sink leaves without a value,
    // are read from the record.
    void evaluate(void *row, int colNo, const TVQRecord &record = TVQRecord());

    XKQCustomGridSetting *owner() const { return m_owner; }
    QString text() const { return m_text; }
    TVQTable table() const { return m_table; }
    TVQTableSchema tableSchema() const;
    JXPExpression expression() const { return m_expression; }

    int variableCount() const { return m_variableNames.size(); }
    QString variableName(int index) const { return m_variableNames.at(index); }
    // The expression's variable of that name takes the new one, so the sink sees it so named.
    void setVariableName(int index, const QString &name);
    // Only the recorded name changes: for a caller that renames the variables itself.
    void replaceMacroText(int index, const QString &name) { m_variableNames[index] = name; }
    // Null for an aggregate variable.
    TVQParsedExpr variable(int index) const { return m_variables.at(index); }

    TVQQueryGridVarValueEvent *valueSink() const { return m_valueSink; }
    void setValueSink(TVQQueryGridVarValueEvent *sink) { m_valueSink = sink; }
    int reservedNo() const { return m_reservedNo; }
    void setReservedNo(int number) { m_reservedNo = number; }
    int colNo() const { return m_colNo; }
    void *row() const { return m_row; }

    void queryVarDataType(const JXPVarNode &node, int &dataType) override;
    void queryVarValue(const JXPVarNode &node) override;

protected:
    // The pseudo-variables and the field variables; false when neither resolves the name.
    bool typeVariable(const JXPVarNode &node, int &dataType);
    void recordVariable(const QString &name, const TVQParsedExpr &parsed);

private:
    bool typeFieldVariable(const JXPVarNode &node, int &dataType);
    bool typeDisplayTextVariable(const JXPVarNode &node, int &dataType);

    XKQCustomGridSetting *m_owner;
    QString m_text;
    TVQTable m_table;
    JXPExpression m_expression;
    QVector<TVQParsedExpr> m_variables;
    QStringList m_variableNames;
    TVQQueryGridVarValueEvent *m_valueSink = nullptr;
    int m_reservedNo = -1;
    int m_colNo = -1;
    void *m_row = nullptr;
    // The record of the evaluation under way (the caller's, for the call only).
    const TVQRecord *m_record = nullptr;
};

// Sets the node from a value by the value's type; an invalid value makes it null.
void setNodeValue(const JXPVarNode &node, const QVariant &value);
// The expression engine of the table, or of the default engine without one, with the grid's
// bracket pairs set.
JXPExpression createGridExpression(const JXPEngine &engine);
// The table's parse of the text; null when it does not parse.
TVQParsedExpr parsedOrNull(const TVQTable &table, const QString &text);
// The variable type of a field: edtString for a table field, else the provider type of its
// data type category; 0 for a category without one.
int fieldVariableType(int dataType);
