// What the four clip-plane commands share: their tool button goes off when they end, and they
// work on the view's clip-plane manager.
#pragma once

#include "DLXUICommand.h"

class DLXClipPlaneManager;

class DLXClipPlaneCommand : public DLXUICommand
{
public:
    explicit DLXClipPlaneCommand(int commandType)
        : m_commandType(commandType)
    {}

    vmk::EnCommandResult OnDeactivate(bool ending) override;

protected:
    DLXClipPlaneManager *clipPlanes() const;
    int commandType() const { return m_commandType; }

private:
    int m_commandType;
};
