/*
 * Keeps an edit operator pointed at the action's data source and runs edits through it. The source
 * is handed over on attaching, again before a check and once more inside runEdit. Commands come
 * back through logCommand and go on to the source's log handler by way of forwardCommand.
 */
#include "TVQDataSourceOperatorAction.h"

#include "TVQDataSource.h"
#include "TVQDataSourceOperator.h"

void TVQDataSourceOperatorAction::setDataSource(TVQDataSource *dataSource)
{
    TVQDataSourceAction::setDataSource(dataSource);
    // editOperator() must already return an operator here. A null data source is handed on too.
    editOperator()->setDataSource(this->dataSource());
}

void TVQDataSourceOperatorAction::prepareOperator() const
{
    editOperator()->setDataSource(dataSource());
}

void TVQDataSourceOperatorAction::runOperatorEdit(const std::function<void()> &edit) const
{
    if (dataSource())
        runEdit(editOperator(), dataSource(), edit);
}

void TVQDataSourceOperatorAction::runEdit(TVQDataSourceOperator *op, TVQDataSource *dataSource,
                                          const std::function<void()> &edit)
{
    reportFailures([&] {
        // Done inside the guarded call, so a failure in the handover is reported like one in the
        // edit.
        op->setDataSource(dataSource);
        edit();
    });
}

bool TVQDataSourceOperatorAction::calcEnabled()
{
    if (!TVQDataSourceAction::calcEnabled())
        return false;
    // A subclass that gets true from here can query the operator straight away.
    prepareOperator();
    return true;
}

void TVQDataSourceOperatorAction::executeTarget()
{
    prepareOperator();
}

void TVQDataSourceOperatorAction::setLogCommandSink(ITVQDataSourceLogCommandEvent *sink)
{
    editOperator()->setLogCommandSink(sink);
}

void TVQDataSourceOperatorAction::logCommand(const TVQCommand &command)
{
    if (m_logCommands)
        forwardCommand(dataSource(), command);
}

// The operator has just taken the command from the engine; a second fetch would find nothing,
// so the command itself is handed on, when there is one.
void TVQDataSourceOperatorAction::forwardCommand(TVQDataSource *dataSource,
                                                 const TVQCommand &command)
{
    if (!command.isEmpty() && dataSource && dataSource->currentRowNode() &&
        dataSource->logCommandHandler())
        dataSource->logCommandHandler()->logCommand(command);
}
