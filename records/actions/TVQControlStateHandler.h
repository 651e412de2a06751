// Keeps one boolean state of a control in step with an expression on the current record of a
// data source: evaluated when the current row changes and again whenever the engine reports
// that the expression's value may have changed. Without a record the literal "True" or "False"
// holds, else the default; an expression that fails gives the default.
#pragma once

#include "GInterfaceObject.h"
#include "ITVQControlStateSetter.h"
#include "TVQDataSourceObserver.h"
#include "TVQEngineInterfaces.h"
#include "TVQExprEvaluator.h"
#include "TVQRecord.h"

#include <QString>

class TVQDataSource;

// Reference-counted: whoever keeps the handler takes a reference, and the last Release deletes
// it. It is its evaluator's refresh sink itself.
class TVQControlStateHandler : public GInterfaceObject,
                               public ITVQEvaluatorRefreshValueEvent,
                               public TVQDataSourceObserver
{
public:
    XKQ_FORWARD_IUNKNOWN(GInterfaceObject)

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
    // The engine's word that the evaluator's value may have changed.
    void evaluatorRefreshValue(ITVQExprEvaluator *evaluator) override;
    void releaseEvaluator();

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;

private:
    void attach();
    void detach();
    void report();

    TVQDataSource *m_dataSource;
    QString m_propertyName;
    QString m_expression;
    QString m_activeExpression;
    TVQExprEvaluator m_evaluator;
    TVQRecord m_record;
    bool m_defaultValue;
    bool m_value;
    ITVQControlStateSetter *m_setter;
};

// A handler attached to the data source at once, with the caller's reference; the caller then
// calls refresh.
TVQControlStateHandler *createControlStateHandler(ITVQControlStateSetter *setter,
                                                  const QString &propertyName,
                                                  const QString &expression, bool defaultValue,
                                                  TVQDataSource *dataSource,
                                                  const TVQRecord &record);
// Releases the handler's evaluator and the caller's reference; the pointer becomes null once
// the handler is gone (another holder may keep it alive).
void releaseControlStateHandler(TVQControlStateHandler *&handler);
