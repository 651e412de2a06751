#pragma once

#include <string>

namespace vmk {

// The file path of a module loaded into this process: the program itself for an empty name,
// otherwise the shared library whose file name is name or starts with name + ".so". Empty when
// no such module is loaded.
std::string loadedModulePath(const std::string &name);

} // namespace vmk
