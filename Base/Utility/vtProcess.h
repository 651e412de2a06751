// The running process: its modules and environment.
#pragma once

#include "vtString.h"

#include <string>

namespace vtutil {

// False when no module of that name is loaded; an empty name is the program itself. A module
// is named by its file name, or by the part before ".so" ("libz" for libz.so.1).
bool moduleFileName(const vtString &moduleName, vtString &out);
bool moduleFileName(const std::u16string &moduleName, std::u16string &out);
// The environment keeps its own copy of name and value.
bool setEnvironment(const vtString &name, const vtString &value);
bool setEnvironment(const std::u16string &name, const std::u16string &value);

} // namespace vtutil
