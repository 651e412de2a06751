#pragma once

namespace vmk {

// Lets the calling thread run only when a processor would otherwise stand idle: for work that
// must not take time from the user's. False where the system refuses or has no such level.
bool makeCurrentThreadIdle();

} // namespace vmk
