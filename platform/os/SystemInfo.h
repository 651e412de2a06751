#pragma once

#include <QString>

namespace vmk {

// Full path of the running program file; empty when the system cannot tell.
QString moduleFilePath();
QString machineName();
// The login name of the user running the program; empty when unknown.
QString userName();
int processorCount();
// Whether a process of that id runs on this machine now (one of another user counts).
bool isProcessRunning(qint64 processId);

struct MemoryStatus
{
    quint64 totalPhysical = 0;     // bytes
    quint64 availablePhysical = 0; // bytes
    int loadPercent = 0;           // share of physical memory in use
};

// Zeros when the system does not tell.
MemoryStatus memoryStatus();
// How many files (sockets included) this process may hold open at once; 0 when unknown.
int openFileLimit();
// Reads the fields of a Linux /proc/meminfo text.
MemoryStatus parseMemInfo(const QByteArray &memInfo);

} // namespace vmk
