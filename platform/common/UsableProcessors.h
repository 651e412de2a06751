#pragma once

// The processors this process may run on: a process held to fewer cores than the machine has
// (taskset, a container's quota) would only switch between more threads than it can run.
unsigned usableProcessorCount();
