#pragma once

#include <QString>

namespace vmk {

// Writes a crash report when the process dies of a fatal signal (a bad memory access, an abort,
// an uncaught exception) and then lets it die of that same signal, so the exit status stays.
// The report goes to "<folder>/Loftwise Crash Report--YYYYMMDD-hhmmss.dmp" (local time) and holds
// the signal, the faulting address, the text of an uncaught exception and the stack frames.
// The handler runs on its own stack (a stack overflow still reports) and only makes
// async-signal-safe calls: every path and the time-zone offset are prepared at installation.
// One reporter per process; it stays installed until the process ends.
class CrashReporter
{
public:
    explicit CrashReporter(const QString &reportFolder);
    CrashReporter(const CrashReporter &) = delete;
    CrashReporter &operator=(const CrashReporter &) = delete;

    // The report's file name for a local time, as the handler builds it.
    static QString reportFileName(int year, int month, int day, int hour, int minute, int second);
};

} // namespace vmk
