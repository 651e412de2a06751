/*
 * Observes a data source, keeps the record of its current row and turns an expression on that
 * record into a boolean for the setter. Row changes arrive in currentChanged, which swaps the
 * record and calls refresh; engine notices arrive in evaluatorRefreshValue, which reads the
 * evaluator that refresh built. Both paths end in report, the one place where the setter is
 * called. The constructor and reset attach, the destructor and reset detach.
 */
#include "TVQControlStateHandler.h"

#include "TVQCustomRowNode.h"
#include "TVQDataSource.h"
#include "XKQException.h"

TVQControlStateHandler::TVQControlStateHandler(ITVQControlStateSetter *setter,
                                               const QString &propertyName,
                                               const QString &expression, bool defaultValue,
                                               TVQDataSource *dataSource, const TVQRecord &record)
    : m_dataSource(dataSource)
    , m_propertyName(propertyName.trimmed())
    , m_expression(expression.trimmed())
    , m_record(record)
    , m_defaultValue(defaultValue)
    , m_value(defaultValue)
    , m_setter(setter)
{
    attach();
}

TVQControlStateHandler::~TVQControlStateHandler()
{
    detach();
}

void TVQControlStateHandler::attach()
{
    m_value = m_defaultValue;
    if (m_dataSource) {
        m_dataSource->addObserver(this);
        // The data source remembers its last record also when it has no current row.
        const TVQCustomRowNode *row = m_dataSource->currentRowNode();
        // With a data source, its current row decides and the record given to the constructor or
        // reset is overwritten; that record counts only when the data source is null.
        m_record = row ? row->record() : TVQRecord();
    }
    m_activeExpression = m_expression;
}

void TVQControlStateHandler::detach()
{
    releaseEvaluator();
    m_record = TVQRecord();
    if (m_dataSource)
        m_dataSource->removeObserver(this);
    m_expression.clear();
    m_activeExpression.clear();
}

void TVQControlStateHandler::releaseEvaluator()
{
    // The sink is taken off first, so an evaluator that something else still holds no longer calls
    // back into this handler.
    if (!m_evaluator.isEmpty())
        m_evaluator.setRefreshValueEvent(nullptr);
    m_evaluator = TVQExprEvaluator();
}

HRESULT TVQControlStateHandler::DoQueryInterface(const IID &iid, void **out)
{
    if (iid == iidITVQEvaluatorRefreshValueEvent())
        return answerInterface(this, static_cast<ITVQEvaluatorRefreshValueEvent *>(this), out);
    return GInterfaceObject::DoQueryInterface(iid, out);
}

void TVQControlStateHandler::evaluatorRefreshValue(ITVQExprEvaluator *)
{
    m_value = m_evaluator.value().asBoolean();
    report();
}

void TVQControlStateHandler::reset(const QString &expression, TVQDataSource *dataSource,
                                   const TVQRecord &record)
{
    // Must come before the new values are stored: detach unregisters from the data source still in
    // m_dataSource and clears both the record and the expression.
    detach();
    m_dataSource = dataSource;
    m_record = record;
    m_expression = expression.trimmed();
    attach();
    refresh();
}

void TVQControlStateHandler::refresh()
{
    releaseEvaluator();
    if (m_activeExpression.isEmpty()) {
        m_value = m_defaultValue;
    } else if (!m_record.isEmpty()) {
        try {
            m_evaluator = m_record.createEvaluator(m_activeExpression);
            m_evaluator.setRefreshValueEvent(static_cast<ITVQEvaluatorRefreshValueEvent *>(this));
            m_value = m_evaluator.value().asBoolean();
        } catch (const XKQException &) {
            // The evaluator may exist already when reading its value fails, so it is dropped with
            // its sink and hasEvaluator answers false.
            releaseEvaluator();
            m_value = m_defaultValue;
        }
    } else if (m_activeExpression.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        m_value = false;
    } else if (m_activeExpression.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        m_value = true;
    } else {
        m_value = m_defaultValue;
    }
    report();
}

void TVQControlStateHandler::report()
{
    if (m_setter)
        m_setter->setState(m_propertyName, m_value);
}

void TVQControlStateHandler::currentChanged(TVQCustomRowNode *node, int)
{
    m_record = node ? node->record() : TVQRecord();
    refresh();
}

TVQControlStateHandler *createControlStateHandler(ITVQControlStateSetter *setter,
                                                  const QString &propertyName,
                                                  const QString &expression, bool defaultValue,
                                                  TVQDataSource *dataSource,
                                                  const TVQRecord &record)
{
    auto *handler = new TVQControlStateHandler(setter, propertyName, expression, defaultValue,
                                               dataSource, record);
    handler->AddRef();
    return handler;
}

void releaseControlStateHandler(TVQControlStateHandler *&handler)
{
    if (!handler)
        return;
    // When another holder keeps the handler alive, it stops getting engine notices at once. It
    // still observes the data source, so the next row change can build a new evaluator.
    handler->releaseEvaluator();
    if (handler->Release() == 0)
        handler = nullptr;
}
