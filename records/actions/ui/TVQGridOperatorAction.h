// A grid action that does its work through an edit operator on the view's data source.
#pragma once

#include "ITVQDataSourceLogCommandEvent.h"
#include "TVQGridAction.h"

#include <functional>

class TVQDataSourceOperator;

class TVQGridOperatorAction : public TVQGridAction, public ITVQDataSourceLogCommandEvent
{
    Q_OBJECT
public:
    using TVQGridAction::TVQGridAction;

    virtual TVQDataSourceOperator *editOperator() const = 0;
    void setGridView(TVQTableView *view) override;
    bool calcEnabled() override;

    bool logCommands() const { return m_logCommands; }
    void setLogCommands(bool on) { m_logCommands = on; }
    void setLogCommandSink(ITVQDataSourceLogCommandEvent *sink);
    void logCommand(const TVQCommand &command) override;

public slots:
    void executeTarget() override;

protected:
    void prepareOperator() const;
    // An edit of executeTarget on the view's data source; a failure is shown to the user.
    void runOperatorEdit(const std::function<void()> &edit) const;
    // The selected rows an edit is to work on: none when nothing is selected or the user
    // answers No to the confirmation (asked only when the text is not empty).
    TVQCustomRowNodeVector confirmedRows(const QString &confirmText) const;

private:
    bool m_logCommands = true;
};
