// A bus for the tool bar tests: records every command it hears, with the command name read
// while the send lasts and the sender kind the event carried, and answers the red-line permission and conversion questions.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXUIEventDispatcher.h"

#include <QString>

#include <QObject>

#include <initializer_list>
#include <string>
#include <vector>

namespace toolbartest {

struct HeardCommand
{
    int id;
    std::vector<quint64> params;
    std::wstring name; // the command name of the ids that carry one
    float speed = 0;   // the walking speed of 367
    int senderKind = 0;
};

class ToolBarBus : public DLXBusinessManagerBase
{
public:
    // Listens to the ids, in that order after the receivers registered before.
    explicit ToolBarBus(std::initializer_list<int> ids);

    void handleCommand(int commandId, std::vector<quint64> *params) override;
    DLXUIEventDispatcher *dispatcher() { return &m_dispatcher; }
    // Sends a command as another part of the program would.
    void send(int commandId, std::vector<quint64> params);
    std::vector<HeardCommand> takeHeard();
    // What was heard since the last take, one line a command: the id, then the command name,
    // the speed or the numbers ("357 MeasureDistance", "2306 112 1"); addresses are left out.
    std::vector<std::string> takeLines();

    int redlineAllowed = 1;         // what 340 answers
    QString redlineRefusal;         // and its text
    bool viewPointNeeded = false;   // what 360 answers

private:
    // Sees each event before the dispatcher hands it to the receivers.
    class SenderKindFilter : public QObject
    {
    public:
        bool eventFilter(QObject *watched, QEvent *event) override;
        int kind = 0;
    };

    DLXUIEventDispatcher m_dispatcher;
    SenderKindFilter m_senderKind;
    std::vector<HeardCommand> m_heard;
};

} // namespace toolbartest
