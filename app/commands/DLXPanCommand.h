// "Pan": a left drag pans the view; clicks and Ctrl+drags select.
#pragma once

#include "DLXNavigateSelectCommand.h"

#include <CNavigateCmd.h>

class DLXPanCommand : public DLXNavigateSelectCommand<vmk::CPanCmd>
{
public:
    DLXPanCommand();
};
