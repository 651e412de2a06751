#pragma once

#include <string>

namespace vmk {

// The folder that holds the running executable, UTF-8, with a trailing '/'; empty when the
// system cannot tell.
std::string GetProgramPath();

} // namespace vmk
