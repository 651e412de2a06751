#include "TVQControlStateHandler.h"

#include "TVQCustomRowNode.h"
#include "TVQDataSource.h"
#include "TVQEventDelegates.h"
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
        m_record = m_dataSource->currentRecord();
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
    if (!m_evaluator.isEmpty())
        m_evaluator.setRefreshValueEvent(nullptr);
    m_evaluator = TVQExprEvaluator();
    if (m_refreshSink) {
        m_refreshSink->Release();
        m_refreshSink = nullptr;
    }
}

void TVQControlStateHandler::reset(const QString &expression, TVQDataSource *dataSource,
                                   const TVQRecord &record)
{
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
            m_refreshSink = new TVQEvaluatorRefreshValueDelegate;
            m_refreshSink->AddRef();
            using Delegate = TVQEvaluatorRefreshValueDelegate;
            QObject::connect(m_refreshSink,
                             static_cast<Delegate::Signal>(&Delegate::evaluatorRefreshValue),
                             [this] {
                                 m_value = m_evaluator.value().asBoolean();
                                 report();
                             });
            m_evaluator.setRefreshValueEvent(m_refreshSink->sink());
            m_value = m_evaluator.value().asBoolean();
        } catch (const XKQException &) {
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

std::unique_ptr<TVQControlStateHandler>
createControlStateHandler(ITVQControlStateSetter *setter, const QString &propertyName,
                          const QString &expression, bool defaultValue, TVQDataSource *dataSource,
                          const TVQRecord &record)
{
    return std::make_unique<TVQControlStateHandler>(setter, propertyName, expression, defaultValue,
                                                    dataSource, record);
}

void releaseControlStateHandler(std::unique_ptr<TVQControlStateHandler> &handler)
{
    handler.reset();
}
