/*
 * Listens on its own dispatcher for the ids a test names, answers the commands that pass addresses
 * to be filled, and logs a copy of each command heard. An event filter notes the sender kind
 * before delivery, because handleCommand gets no event to read it from. takeHeard() and
 * takeLines() both hand out the log and empty it.
 */
#include "ToolBarBus.h"

#include "DLXCustomUIEvent.h"

#include <QCoreApplication>

#include <algorithm>

namespace toolbartest {

namespace {
// The ids whose first parameter is the address of a command name.
const int kNamedCommandIds[] = {331, 332, 333, 335, 341, 344, 357};
} // namespace

ToolBarBus::ToolBarBus(std::initializer_list<int> ids)
{
    for (int id : ids)
        m_dispatcher.registerEvent(id, this);
    m_dispatcher.installEventFilter(&m_senderKind);
}

bool ToolBarBus::SenderKindFilter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == DLXCustomUIEvent::kType)
        kind = static_cast<DLXCustomUIEvent *>(event)->senderKind();
    // Returning false lets the event go on to the dispatcher.
    return false;
}

void ToolBarBus::handleCommand(int commandId, std::vector<quint64> *params)
{
    HeardCommand heard{commandId, *params, {}, 0, m_senderKind.kind};
    const bool named = std::find(std::begin(kNamedCommandIds), std::end(kNamedCommandIds),
                                 commandId) != std::end(kNamedCommandIds);
    // The text is copied now, since its address need not stay valid after the send.
    if (named && !params->empty())
        heard.name = busObject<const wchar_t>(params->front());
    if (commandId == 367 && !params->empty())
        heard.speed = *busObject<float>(params->front());
    if (commandId == 340 && params->size() == 2) {
        *busObject<int>((*params)[0]) = redlineAllowed;
        *busObject<QString>((*params)[1]) = redlineRefusal;
    }
    if (commandId == 360 && !params->empty())
        *busObject<bool>(params->front()) = viewPointNeeded;
    m_heard.push_back(heard);
}

void ToolBarBus::send(int commandId, std::vector<quint64> params)
{
    DLXCustomUIEvent event;
    event.setCommandId(commandId);
    event.params() = std::move(params);
    // sendEvent runs the installed filter first and returns after delivery, so the event can live
    // on the stack.
    QCoreApplication::sendEvent(&m_dispatcher, &event);
}

std::vector<HeardCommand> ToolBarBus::takeHeard()
{
    std::vector<HeardCommand> heard;
    heard.swap(m_heard);
    return heard;
}

std::vector<std::string> ToolBarBus::takeLines()
{
    std::vector<std::string> lines;
    for (const HeardCommand &command : takeHeard()) {
        std::string line = std::to_string(command.id);
        // 340 and 360 carry addresses, which differ from run to run, so their lines hold the id
        // alone.
        if (!command.name.empty())
            line += ' ' + QString::fromStdWString(command.name).toStdString();
        else if (command.id == 367)
            line += ' ' + QString::number(command.speed).toStdString();
        else if (command.id != 340 && command.id != 360)
            for (quint64 value : command.params)
                line += ' ' + std::to_string(value);
        lines.push_back(line);
    }
    return lines;
}

} // namespace toolbartest
