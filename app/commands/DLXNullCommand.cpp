/*
 * Registers the command that ignores right presses and Escape as "Null".
 */
#include "DLXNullCommand.h"

#include "DLXCommandRegistration.h"

DLX_REGISTER_COMMAND(DLXNullCommand, L"Null", 3);
