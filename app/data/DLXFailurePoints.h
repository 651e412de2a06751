// Failure points (libfiu) in the steps of the project store: a test stops the data server at one
// or makes one fail, to show that each step leaves the project whole. Without libfiu they
// compile to nothing.
#pragma once

#if __has_include(<fiu.h>)
#include <fiu.h>
#else
#define fiu_do_on(name, action)
#define fiu_return_on(name, retval)
#endif
