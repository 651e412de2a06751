/*
 * Points an edit operator at the view's data source and runs edits on it. The source is handed
 * over again before checks and edits, as the view may show another one by then. Running and
 * logging use the static helpers of TVQDataSourceOperatorAction.
 */
#include "TVQGridOperatorAction.h"

#include "TVQDataSourceOperator.h"
#include "TVQDataSourceOperatorAction.h"
#include "XKQMessageBox.h"

void TVQGridOperatorAction::setGridView(TVQTableView *view)
{
    TVQGridAction::setGridView(view);
    prepareOperator();
}

void TVQGridOperatorAction::prepareOperator() const
{
    editOperator()->setDataSource(gridDataSource());
}

bool TVQGridOperatorAction::calcEnabled()
{
    if (!TVQGridAction::calcEnabled())
        return false;
    prepareOperator();
    return true;
}

void TVQGridOperatorAction::executeTarget()
{
    prepareOperator();
}

void TVQGridOperatorAction::runOperatorEdit(const std::function<void()> &edit) const
{
    // The edit runs even when the view has no data source, so it has to cope with null itself.
    TVQDataSourceOperatorAction::runEdit(editOperator(), gridDataSource(), edit);
}

void TVQGridOperatorAction::setLogCommandSink(ITVQDataSourceLogCommandEvent *sink)
{
    editOperator()->setLogCommandSink(sink);
}

void TVQGridOperatorAction::logCommand(const TVQCommand &command)
{
    // Logs to the source last handed to the operator, even if the view shows another by now.
    if (m_logCommands)
        TVQDataSourceOperatorAction::forwardCommand(editOperator()->dataSource(), command);
}

TVQCustomRowNodeVector TVQGridOperatorAction::confirmedRows(const QString &confirmText) const
{
    prepareOperator();
    const TVQCustomRowNodeVector nodes = selectedRowNodes();
    // The rows are collected before the question, so an empty selection asks nothing and a Yes
    // applies to the rows selected beforehand.
    if (nodes.isEmpty() ||
        (!confirmText.isEmpty() && showConfirm(confirmText, false) != QMessageBox::Yes))
        return {};
    return nodes;
}
