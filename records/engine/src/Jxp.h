// The expression engine's objects: expression engines (of the engine, a model or a table),
// expressions with their variable nodes, parsed table expressions and evaluators.
#pragma once

#include "DataValue.h"
#include "FilterMatcher.h"

#include <QVector>

#include <memory>
#include <vector>

namespace tvqe {

class Record;
class Table;

class JxpEngine : public EngineObject<IJXPEngine, iidIJXPEngine>
{
public:
    // A null table gives expressions of variables and constants only.
    explicit JxpEngine(Table *table);
    IJXPExpression *createExpression() override;

private:
    Ref<ITVQTable> m_keep;
    Table *m_table;
};

class VarNode : public EngineObject<IJXPVarNode, iidIJXPVarNode>
{
public:
    explicit VarNode(const QString &name);
    int nodeKind() override { return 2; }
    IJXPData *data() override { return m_data.give(); }
    int varId() override { return m_id; }
    void setVarId(int id) override { m_id = id; }
    int dataType() override { return m_type; }
    void setDataType(int type) override { m_type = type; }
    void setAsString(const QString &value) override { m_data->setAsString(value); }
    void setAsFloat(double value) override { m_data->setValue(value); }
    void setAsInteger(int value) override { m_data->setAsInteger(value); }
    void setAsInt64(qint64 value) override { m_data->setValue(value); }
    void setAsUInt64(quint64 value) override { m_data->setValue(value); }
    void setAsGuid(const GUID &value) override;
    bool asBoolean() override { return m_data->asBoolean(); }
    void setAsBoolean(bool value) override { m_data->setAsBoolean(value); }
    void setAsObject(IUnknown *object) override;
    bool isNull() override { return m_data->isNull(); }
    void setIsNull(const bool &state) override { m_data->setIsNull(state); }
    bool isInvalid() override { return m_data->isInvalid(); }
    QString varName() override { return m_name; }
    void setVarName(const QString &name) override { m_name = name; }

    // Before each evaluation the value is unset until the sink answers.
    void clearValue() { DataValue::renew(m_data, QVariant(), true); }
    QVariant current() const;

private:
    QString m_name;
    int m_id = -1;
    int m_type = 0;
    Ref<DataValue> m_data;
    Ref<IUnknown> m_object;
};

class JxpExpression : public EngineObject<IJXPExpression, iidIJXPExpression>
{
public:
    explicit JxpExpression(Table *table);
    void setIdentifierBrackets(QChar open, QChar close) override;
    void setMacroBrackets(QChar open, QChar close) override;
    void parse(const QString &text, IUnknown *varTypeSink, IUnknown *sink2, int option,
               IUnknown *sink3, IUnknown *sink4) override;
    void evaluate(IJXPData *holder, int option, IUnknown *caller) override;
    void visitNodes(int mode, IUnknown *visitor, IUnknown *context) override;
    IJXPNode *rootNode() override;
    IJXPData *resultValue() override { return m_result.give(); }
    // The type the parsed text gives its value (0 before a parse).
    int resultDataType() override;
    void setQueryVarValueEvent(IUnknown *sink) override { m_valueSink = sink; }
    int variableCount() override { return m_variables.size(); }
    IJXPVarNode *variable(int index) override;

private:
    QVariant callFunction(const QString &name, const QVector<QVariant> &args);
    // What the engine reads for a variable name by itself: the field path it spells on the
    // table or the engine's own variable it names; else null.
    std::shared_ptr<FilterMatcher> pathOf(const QString &name) const;

    Ref<ITVQTable> m_keep;
    Table *m_table;
    std::unique_ptr<FilterMatcher> m_parsed;
    QVector<Ref<VarNode>> m_variables;
    // Per variable: its field path or own variable, read when the callbacks leave it to us.
    std::vector<std::shared_ptr<FilterMatcher>> m_paths;
    // The custom-function sink of the last parse and the functions it declared, by id, with
    // the result types it answered (results are converted to them).
    Ref<IJXPQueryFunctionEvent> m_functionSink;
    QStringList m_functionNames;
    QVector<int> m_functionTypes;
    IUnknown *m_valueSink = nullptr;
    Ref<DataValue> m_result;
};

class ParsedExpr : public EngineObject<ITVQParsedExpr, iidITVQParsedExpr>
{
public:
    ParsedExpr(Table *table, const QString &text);
    ITVQTableSchema *tableSchema() override;
    int fieldIndex() override { return m_fieldIndex; }
    int fieldRefCount() override { return m_refs.size(); }
    IUnknown *fieldRef(int index) override;
    int valueType() override { return m_valueType; }

private:
    Ref<ITVQTable> m_keep;
    Table *m_table;
    int m_fieldIndex = -1;
    int m_valueType = 0;
    QVector<Ref<ITVQFieldSchema>> m_refs;
};

class Evaluator : public EngineObject<ITVQExprEvaluator, iidITVQExprEvaluator>
{
public:
    Evaluator(Table *table, Record *record, const QString &text);
    ~Evaluator() override;
    void setRefreshValueEvent(IUnknown *sink) override { m_sink = sink; }
    IJXPData *value() override;

    // The table tells of a change of its records.
    void inputChanged();

private:
    Ref<ITVQTable> m_keep;
    Table *m_table;
    Ref<ITVQRecord> m_record;
    FilterMatcher m_expression;
    IUnknown *m_sink = nullptr;
};

} // namespace tvqe
