// Keeps one boolean state of a control in step with an expression on the current record of a
// data source: evaluated when the current row changes and again whenever the engine reports
// that the expression's value may have changed. Without a record the literal "True" or "False"
// holds, else the default; an expression that fails gives the default.
#pragma once

#include "ITVQControlStateSetter.h"
#include "TVQDataSourceObserver.h"
#include "TVQExprEvaluator.h"
#include "TVQRecord.h"

#include <QString>
#include <memory>

class TVQDataSource;
class TVQEvaluatorRefreshValueDelegate;

class TVQControlStateHandler : public TVQDataSourceObserver
{
public:
    // Attached to the data source at once; the caller then calls refresh.
    TVQControlStateHandler(ITVQControlStateSetter *setter, const QString &propertyName,
                           const QString &expression, bool defaultValue, TVQDataSource *dataSource,
                           const TVQRecord &record);
    ~TVQControlStateHandler() override;
    TVQControlStateHandler(const TVQControlStateHandler &) = delete;
    TVQControlStateHandler &operator=(const TVQControlStateHandler &) = delete;

    bool value() const { return m_value; }
    bool hasEvaluator() const { return !m_evaluator.isEmpty(); }
    // For a new data source or expression: detaches from the old one and reports anew.
    void reset(const QString &expression, TVQDataSource *dataSource, const TVQRecord &record);
    void refresh();

    void currentChanged(TVQCustomRowNode *node, int column) override;

private:
    void attach();
    void detach();
    void releaseEvaluator();
    void report();

    TVQDataSource *m_dataSource;
    QString m_propertyName;
    QString m_expression;
    QString m_activeExpression;
    TVQExprEvaluator m_evaluator;
    TVQEvaluatorRefreshValueDelegate *m_refreshSink = nullptr;
    TVQRecord m_record;
    bool m_defaultValue;
    bool m_value;
    ITVQControlStateSetter *m_setter;
};

// A handler attached to the data source at once; the caller then calls refresh.
std::unique_ptr<TVQControlStateHandler>
createControlStateHandler(ITVQControlStateSetter *setter, const QString &propertyName,
                          const QString &expression, bool defaultValue, TVQDataSource *dataSource,
                          const TVQRecord &record);
// Detaches and deletes the handler (its evaluator first); the pointer becomes null.
void releaseControlStateHandler(std::unique_ptr<TVQControlStateHandler> &handler);
