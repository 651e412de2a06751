// How many processors this process may run on.
#pragma once

namespace Stepweave {

// The processors of the process's affinity mask: a process held to fewer cores than the machine
// has (taskset, a container's quota) would only switch between more threads than it can run.
unsigned usableProcessors();

} // namespace Stepweave
