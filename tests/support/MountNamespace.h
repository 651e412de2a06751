// A mount namespace of the test process alone (which the processes it starts later share), made
// on first use: mounts made in it reach no other process and end with the test, even a killed
// one. Mounting needs root: elsewhere 'whyNot' says why there is none.
#pragma once

#include <string>

bool ownMountNamespace(std::string *whyNot);
