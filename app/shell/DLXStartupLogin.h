// The login step of start-up: without a configured account service it is skipped (and says so
// in the log); otherwise the login dialog decides whether the program goes on.
#pragma once

#include "DLXAccountSettings.h"

// True when the program may go on.
bool runStartupLogin(const DLXAccountSettings &settings = DLXAccountSettings::fromConfiguration());
