// Cell values shared by the grid data sources, and the cell whose value is being computed.
#pragma once

#include "JXPData.h"
#include "JXPExpression.h"
#include "JXPVarNode.h"
#include "TVQRecord.h"

#include <QString>
#include <QVariant>

class TVQCustomRowNode;
class TVQGridSettingParser;
class TVQQueryGridVarValueEvent;

namespace tvq {

// The typed value of an evaluated expression: empty text when it gave none, an invalid or a
// null result.
QVariant expressionResultValue(const JXPExpression &expression);
// A field's value as its name asks: "&" the raw form, "#" the look-up text, else the typed
// value; the label for an invalid field.
QVariant cellFieldValue(const TVQField &field, const QString &name, const QString &invalidLabel);
QString lookupDisplayText(const TVQField &field);
// A cell's display expression evaluated for the row and column: empty text when the evaluation
// failed, the label when reading its result fails.
QVariant parsedCellValue(TVQGridSettingParser &parser, TVQQueryGridVarValueEvent &sink,
                         TVQCustomRowNode *node, int column, const TVQRecord &record,
                         const QString &invalidLabel);

[[noreturn]] void raiseVarValueError();
// Null for a missing, invalid or null result.
void setNodeData(const JXPVarNode &node, const JXPData &data);
// "_Record", "_Table", "_Database" and "_Model" as objects, any other name evaluated on the
// record; raises without a record.
void answerRecordNamedVariable(const JXPVarNode &var, const TVQRecord &record);
// The row's field at the variable's index. An "&Field" variable reads the field's expression
// text (an enumeration or date-time field: the record's text of that field); any other reads
// the value in the type the variable expects. Header and total rows and rows without a record
// raise.
void answerGridFieldVariable(const JXPVarNode &var, const TVQCustomRowNode &row);

// Restores the cell under evaluation on every path.
class EvaluatingCell
{
public:
    EvaluatingCell(const TVQCustomRowNode *&node, int &column, const TVQCustomRowNode *newNode,
                   int newColumn)
        : m_node(node)
        , m_column(column)
        , m_oldNode(node)
        , m_oldColumn(column)
    {
        node = newNode;
        column = newColumn;
    }
    ~EvaluatingCell()
    {
        m_node = m_oldNode;
        m_column = m_oldColumn;
    }
    EvaluatingCell(const EvaluatingCell &) = delete;
    EvaluatingCell &operator=(const EvaluatingCell &) = delete;

private:
    const TVQCustomRowNode *&m_node;
    int &m_column;
    const TVQCustomRowNode *m_oldNode;
    int m_oldColumn;
};

} // namespace tvq
