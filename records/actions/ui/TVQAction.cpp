/*
 * Keeps an action's enabled and visible states current and passes them on by signal. An expression
 * text becomes a handler, which calls back into setState; that recomputes the state through the
 * virtual calc methods and emits the change. Data source notifications take a second path through
 * dataSourceChanged, which covers the enabled state only and gives way when a handler exists.
 * Triggers of the action and of bound buttons or actions all end in executeTarget, which
 * subclasses supply.
 */
#include "TVQAction.h"

#include "TVQControlStateHandler.h"
#include "TVQRecord.h"
#include "XKQException.h"
#include "XKQMessageBox.h"

#include <QAbstractButton>

namespace {

// Handed to the handlers and compared again in setState, so both ends must use the same names.
const QString enabledProperty = QStringLiteral("Enabled");
const QString visibleProperty = QStringLiteral("Visible");

} // namespace

TVQAction::TVQAction(QObject *parent)
    : QAction(parent)
{
    init();
}

TVQAction::TVQAction(const QString &text, QObject *parent)
    : QAction(text, parent)
{
    init();
}

TVQAction::TVQAction(const QIcon &icon, const QString &text, QObject *parent)
    : QAction(icon, text, parent)
{
    init();
}

// Subclasses that hold a data source release the handlers before letting it go; this covers
// every other action.
TVQAction::~TVQAction()
{
    releaseHandlers();
}

void TVQAction::init()
{
    connect(this, &QAction::triggered, this, &TVQAction::executeTarget);
    // Makes isEnabled reflect the last emitted state, which dataSourceChanged compares against.
    // The visible signal is not connected here.
    connect(this, &TVQAction::enabledChanged, this, &QAction::setEnabled);
}

void TVQAction::bindButton(QAbstractButton *button)
{
    // The click runs executeTarget directly, without passing through this action's triggered
    // signal.
    connect(button, &QAbstractButton::clicked, this, &TVQAction::executeTarget);
    // The button follows from the next enabledChanged on; binding itself does not copy the current
    // state.
    connect(this, &TVQAction::enabledChanged, button, &QAbstractButton::setEnabled);
}

void TVQAction::bindAction(QAction *other)
{
    connect(other, &QAction::triggered, this, &TVQAction::executeTarget);
    connect(this, &TVQAction::enabledChanged, other, &QAction::setEnabled);
}

void TVQAction::setEnabledExpression(const QString &expression)
{
    const QString text = expression.trimmed();
    // When the texts match, the existing handler stays, along with the spelling stored first.
    if (text.compare(m_enabledExpression, Qt::CaseInsensitive) == 0)
        return;
    m_enabledExpression = text;
    rebuildHandler(m_enabledHandler, m_enabledExpression, enabledProperty);
}

void TVQAction::setVisibleExpression(const QString &expression)
{
    const QString text = expression.trimmed();
    if (text.compare(m_visibleExpression, Qt::CaseInsensitive) == 0)
        return;
    m_visibleExpression = text;
    rebuildHandler(m_visibleHandler, m_visibleExpression, visibleProperty);
}

// Takes the handler member by reference, so one routine serves both states. The old handler is
// released before a new one is made, and an empty expression makes none.
void TVQAction::rebuildHandler(TVQControlStateHandler *&handler, const QString &expression,
                               const QString &propertyName)
{
    releaseControlStateHandler(handler);
    if (expression.isEmpty())
        return;
    handler =
        createControlStateHandler(this, propertyName, expression, false, dataSource(), TVQRecord());
    // Comes after the assignment because the report arrives in setState, which reads the value
    // back through the handler member.
    handler->refresh();
}

// Rebuilds even when the texts are unchanged, so the new handlers are created on whatever
// dataSource() returns now.
void TVQAction::refreshControlStates()
{
    rebuildHandler(m_enabledHandler, m_enabledExpression, enabledProperty);
    rebuildHandler(m_visibleHandler, m_visibleExpression, visibleProperty);
}

// The new source is passed in rather than read from dataSource(). States without a handler are
// left alone.
void TVQAction::resetHandlers(TVQDataSource *dataSource)
{
    if (m_enabledHandler)
        m_enabledHandler->reset(m_enabledExpression, dataSource, TVQRecord());
    if (m_visibleHandler)
        m_visibleHandler->reset(m_visibleExpression, dataSource, TVQRecord());
}

void TVQAction::releaseHandlers()
{
    releaseControlStateHandler(m_enabledHandler);
    releaseControlStateHandler(m_visibleHandler);
}

// Emits without comparing with the current state, and ignores other property names.
void TVQAction::setState(const QString &propertyName, bool)
{
    if (propertyName.compare(enabledProperty, Qt::CaseInsensitive) == 0)
        emit enabledChanged(calcEnabled());
    else if (propertyName.compare(visibleProperty, Qt::CaseInsensitive) == 0)
        emit visibleChanged(calcVisible());
}

bool TVQAction::handlerEnabled() const
{
    return !m_enabledHandler || m_enabledHandler->value();
}

bool TVQAction::handlerVisible() const
{
    return !m_visibleHandler || m_visibleHandler->value();
}

// A subclass that overrides this can add its own conditions; both setState and dataSourceChanged
// pick them up.
bool TVQAction::calcEnabled()
{
    return handlerEnabled();
}

bool TVQAction::calcVisible()
{
    return handlerVisible();
}

TVQDataSource *TVQAction::dataSource() const
{
    return nullptr;
}

// A handler reports by itself; the visible state is never recomputed here.
void TVQAction::dataSourceChanged()
{
    if (m_enabledHandler)
        return;
    const bool enabled = calcEnabled();
    // Notifications can come often, so listeners hear only of a real change.
    if (enabled != isEnabled())
        emit enabledChanged(enabled);
}

void TVQAction::currentChanged(TVQCustomRowNode *, int)
{
    dataSourceChanged();
}
void TVQAction::rowInserted(TVQCustomRowNode *, int)
{
    dataSourceChanged();
}
void TVQAction::rowRemoved(TVQCustomRowNode *, int)
{
    dataSourceChanged();
}
void TVQAction::rowMoved(TVQCustomRowNode *, int, int)
{
    dataSourceChanged();
}
void TVQAction::cellChanged(TVQCustomRowNode *, int, int)
{
    dataSourceChanged();
}
void TVQAction::reset()
{
    dataSourceChanged();
}
void TVQAction::nodesChanged(const TVQCustomRowNodeVector &, int)
{
    dataSourceChanged();
}
void TVQAction::updateRowNode(TVQCustomRowNode *, int)
{
    dataSourceChanged();
}

void TVQAction::reportFailures(const std::function<void()> &work)
{
    // Only XKQException and its subclasses are caught; any other exception type passes through to
    // the caller.
    try {
        work();
    } catch (const XKQException &error) {
        showPrompt(error.message());
    }
}
