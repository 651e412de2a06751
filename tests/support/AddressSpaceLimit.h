// Bounds the address space of the calling process (and of what it starts later) to what it uses
// now plus `extraBytes`, as where memory is short: a larger allocation then fails at once. For a
// child process of the test, since the bound cannot be lifted again without privileges. False,
// with the reason, where it cannot be set (under the address or thread sanitizer, whose shadow
// memory needs the whole address space).
#pragma once

#include <string>

bool limitAddressSpace(long long extraBytes, std::string *whyNot);
