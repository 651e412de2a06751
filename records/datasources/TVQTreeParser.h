// The expression of one tree display item, compiled for the band's table: it types the
// variables the text names (pseudo-variables, fields, "&Field"/"#Field" display texts and
// field paths) and answers their values for the row being shown.
#pragma once

#include "JXPExpression.h"
#include "JXPParserDelegate.h"
#include "TVQParsedExpr.h"
#include "TVQTable.h"

#include <QStringList>
#include <QVector>

class TVQCustomRowNode;

class TVQTreeParser : public JXPParserDelegate
{
public:
    TVQTreeParser(const QString &text, const TVQTable &table);

    void compile();
    // Evaluates for the row; false when the evaluation failed (the expression then keeps its
    // last result, which the caller must not show).
    bool evaluate(TVQCustomRowNode *row, int column);

    const JXPExpression &expression() const { return m_expression; }
    int parsedReferenceCount() const { return m_references.size(); }
    TVQParsedExpr parsedReference(int index) const { return m_references.value(index); }
    QStringList referencedNames() const { return m_names; }

    void queryVarDataType(const JXPVarNode &node, int &dataType) override;
    void queryVarValue(const JXPVarNode &node) override;

private:
    bool typeFieldVariable(const JXPVarNode &node, const QString &name, int &dataType);
    bool typeDisplayTextVariable(const JXPVarNode &node, const QString &name, int &dataType);
    TVQParsedExpr reference(const QString &name);

    QString m_text;
    JXPExpression m_expression;
    QVector<TVQParsedExpr> m_references;
    QStringList m_names;
    int m_column = 0;
    TVQTable m_table;
    TVQCustomRowNode *m_row = nullptr;
};
