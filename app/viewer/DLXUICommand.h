// Base of the program's commands of the 3D view. The view hands a started command its tool-bar
// action and its start data (setCommandData); the command observer gives it the view before
// its first event. Commands reach the view's cursor and status bar through the helpers.
#pragma once

#include <CCustomCommand.h>

#include <QString>

class DLXModelViewerUI;
class QAction;

class DLXUICommand : public vmk::CCustomCommand
{
public:
    DLXUICommand() = default;

    DLXModelViewerUI *view() const { return m_view; }
    void setView(DLXModelViewerUI *view) { m_view = view; }
    QAction *toolAction() const { return m_toolAction; }
    void setToolAction(QAction *action) { m_toolAction = action; }
    // The data the command was started with; nothing in the base.
    virtual void setCommandData(void *data) { Q_UNUSED(data) }

    // Checks the tool action; the first activation starts at the first step.
    void OnActivate(bool first) override;
    // Unchecks the tool action, clears the prompt sector and gives the viewer its own
    // middle-button navigation back.
    vmk::EnCommandResult OnDeactivate(bool ending) override;

protected:
    void setCursorShape(int kind);
    void showStatusMessage(const QString &text);
    void showSectorMessage(int sector, const QString &text);
    void clearSectorMessage(int sector);
    void notifyCommandState(int commandType, bool active);
    int cursorKind() const { return m_cursorKind; }

private:
    DLXModelViewerUI *m_view = nullptr;
    QAction *m_toolAction = nullptr;
    int m_cursorKind = 29;
};
