/*
 * Starts the four red-line commands and keeps at most one of their buttons checked. Each slot
 * passes a name and a type to startRedlineCommand, which first asks over the command bus whether
 * red-lining is allowed, then sends the start and announces the type. State changes from elsewhere
 * arrive in handleCommand, which clears marks but never sets them.
 */
#include "DLXRedLinesToolBar.h"

#include "DLXCustomUIEvent.h"
#include "DLXToolBarIcons.h"
#include "DLXUIEventDispatcher.h"
#include "DLXViewerCommandTypes.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QApplication>

DLXRedLinesToolBar::DLXRedLinesToolBar(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QToolBar(QStringLiteral("Redlines ToolBar"), parent)
    , DLXCommonUIBase(dispatcher)
    , m_deleteAction(makeToolBarAction(this, QStringLiteral("DeleteLabel.png"), tr("delete"),
                                       tr("Delete the existing redlines")))
    , m_polylineAction(makeToolBarAction(this, QStringLiteral("PolyLine.png"), tr("polyline"),
                                         tr("Draw polyline")))
    , m_rectangleAction(makeToolBarAction(this, QStringLiteral("Rect.png"), tr("rectangle"),
                                          tr("Draw rectangle")))
    , m_labelAction(
          makeToolBarAction(this, QStringLiteral("Label.png"), tr("label"), tr("Add label")))
{
    setMovable(false);
    connect(m_polylineAction, &QAction::triggered, this, &DLXRedLinesToolBar::DoCreatePolyLine);
    connect(m_rectangleAction, &QAction::triggered, this, &DLXRedLinesToolBar::DoCreateRectangle);
    connect(m_labelAction, &QAction::triggered, this, &DLXRedLinesToolBar::DoCreateLabel);
    connect(m_deleteAction, &QAction::triggered, this, &DLXRedLinesToolBar::DoDelete);
    // This order decides how the buttons appear; the order of the members does not.
    addActions({m_polylineAction, m_rectangleAction, m_labelAction, m_deleteAction});
    // The viewpoint window enables the bar once a viewpoint is selected.
    setEnabled(false);
    if (dispatcher)
        dispatcher->registerEvent(viewercmd::CommandState, this);
}

void DLXRedLinesToolBar::DoCreatePolyLine()
{
    startRedlineCommand(L"CreatePolyline", viewercmd::CreatePolyline);
}

void DLXRedLinesToolBar::DoCreateRectangle()
{
    startRedlineCommand(L"CreateRectangle", viewercmd::CreateRectangle);
}

void DLXRedLinesToolBar::DoCreateLabel()
{
    startRedlineCommand(L"CreateLabel", viewercmd::CreateLabel);
}

void DLXRedLinesToolBar::DoDelete()
{
    startRedlineCommand(L"DeleteRedLines", viewercmd::DeleteRedLines);
}

void DLXRedLinesToolBar::startRedlineCommand(const std::wstring &name, int type)
{
    if (!checkRedlineAllowed()) {
        // A refused start leaves no check mark behind that no command will ever clear.
        if (QAction *action = actionOfType(type))
            action->setChecked(false);
        return;
    }
    // The start goes out before the announcement, so listeners hear of the type only after the
    // command was requested. The name pointer is valid only during this call.
    sendUICommand(341, {busPointer(name.c_str())}, kSenderKind);
    announceCommand(type);
}

// Sends the addresses of two locals for the receiver to fill in, and reads them as soon as
// sendUICommand returns. The answer must therefore be written synchronously; a later write would
// hit a dead stack frame.
bool DLXRedLinesToolBar::checkRedlineAllowed()
{
    // A viewer manager that does not answer (no project or no view) lets the start go ahead.
    int allowed = 1;
    QString reason;
    sendUICommand(340, {busPointer(&allowed), busPointer(&reason)}, kSenderKind);
    if (allowed == 0) {
        XKQMessageBoxRequest request;
        request.icon = QMessageBox::Information;
        request.title = QStringLiteral("Info");
        request.text = reason;
        request.parent = QApplication::activeWindow();
        showMessageBox(request);
    }
    // Only 1 permits the start, and only 0 brings up the message.
    return allowed == 1;
}

void DLXRedLinesToolBar::announceCommand(int type)
{
    // Sets all four marks explicitly instead of relying on the click. Clicking a button that is
    // already checked unchecks it first, yet the command starts again, and this loop restores its
    // mark. actionOfType needs no null check here because its switch covers all four candidates.
    for (int candidate : {viewercmd::DeleteRedLines, viewercmd::CreateLabel,
                          viewercmd::CreatePolyline, viewercmd::CreateRectangle})
        actionOfType(candidate)->setChecked(candidate == type);
    sendUICommand(viewercmd::CommandState, {quint64(type), 1}, kSenderKind);
}

// Null means the type does not belong to this bar; handleCommand uses that to tell its own
// commands from foreign ones.
QAction *DLXRedLinesToolBar::actionOfType(int type) const
{
    switch (type) {
    case viewercmd::CreatePolyline:
        return m_polylineAction;
    case viewercmd::CreateRectangle:
        return m_rectangleAction;
    case viewercmd::CreateLabel:
        return m_labelAction;
    case viewercmd::DeleteRedLines:
        return m_deleteAction;
    default:
        return nullptr;
    }
}

void DLXRedLinesToolBar::handleCommand(int commandId, std::vector<quint64> *params)
{
    const viewercmd::CommandStateChange change = viewercmd::commandStateChange(commandId, params);
    if (!change.valid)
        return;
    // An own command clears its mark when it ends (state 0); its start needs nothing here, since
    // announceCommand has set the marks. A foreign command matters only when it starts (state 1),
    // because it replaces whichever red-line command was running; its end changes nothing.
    if (QAction *own = actionOfType(change.type)) {
        if (change.state == 0)
            own->setChecked(false);
    } else if (change.state == 1) {
        for (QAction *action : {m_deleteAction, m_labelAction, m_polylineAction, m_rectangleAction})
            action->setChecked(false);
    }
}
