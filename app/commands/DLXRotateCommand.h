// "Rotate": a left drag rotates the view; clicks and Ctrl+drags select.
#pragma once

#include "DLXNavigateSelectCommand.h"

#include <CNavigateCmd.h>

class DLXRotateCommand : public DLXNavigateSelectCommand<vmk::CRotateCmd>
{
public:
    DLXRotateCommand();
};
