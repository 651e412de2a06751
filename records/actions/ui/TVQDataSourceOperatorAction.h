// A data-source action that does its work through an edit operator, which it hands its data
// source to before each check and edit. Edits reach the data source's command log through the
// action only when the action is set as the operator's command-log sink (`setLogCommandSink`);
// no action sets itself, so without that call nothing is logged.
#pragma once

#include "ITVQDataSourceLogCommandEvent.h"
#include "TVQDataSourceAction.h"

class TVQDataSourceOperator;

class TVQDataSourceOperatorAction : public TVQDataSourceAction, public ITVQDataSourceLogCommandEvent
{
    Q_OBJECT
public:
    using TVQDataSourceAction::TVQDataSourceAction;

    virtual TVQDataSourceOperator *editOperator() const = 0;
    void setDataSource(TVQDataSource *dataSource) override;
    bool calcEnabled() override;

    bool logCommands() const { return m_logCommands; }
    void setLogCommands(bool on) { m_logCommands = on; }
    // The receiver of the engine command of each edit of the operator (may be this action).
    void setLogCommandSink(ITVQDataSourceLogCommandEvent *sink);
    // Hands the command to the data source's command log, when logging and the data source has
    // a current row and a log.
    void logCommand(const TVQCommand &command) override;
    static void forwardCommand(TVQDataSource *dataSource, const TVQCommand &command);
    // An edit of an action: the operator gets the data source first, and a failure is shown in
    // an information box (no exception leaves the Qt slot).
    static void runEdit(TVQDataSourceOperator *op, TVQDataSource *dataSource,
                        const std::function<void()> &edit);

public slots:
    void executeTarget() override;

protected:
    // Hands the data source to the operator.
    void prepareOperator() const;
    // An edit of executeTarget: nothing without a data source; the operator gets the data source
    // first, and a failure is shown in an information box.
    void runOperatorEdit(const std::function<void()> &edit) const;

private:
    bool m_logCommands = true;
};
