// Records the bus commands a panel sends: each id with its parameters, in order.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXUIEventDispatcher.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace panelstest {

class BusRecorder : public DLXBusinessManagerBase
{
public:
    using Command = std::pair<int, std::vector<quint64>>;
    BusRecorder(DLXUIEventDispatcher &dispatcher, std::initializer_list<int> ids)
    {
        for (int id : ids)
            dispatcher.registerEvent(id, this);
    }
    void handleCommand(int commandId, std::vector<quint64> *params) override
    {
        commands.emplace_back(commandId, params ? *params : std::vector<quint64>());
        if (onCommand)
            onCommand(commandId, params ? *params : std::vector<quint64>());
    }
    std::vector<int> ids() const
    {
        std::vector<int> seen;
        for (const Command &command : commands)
            seen.push_back(command.first);
        return seen;
    }

    std::vector<Command> commands;
    // Runs while the command is delivered, when the parameters' objects are still alive.
    std::function<void(int, const std::vector<quint64> &)> onCommand;
};

} // namespace panelstest
