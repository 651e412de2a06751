#pragma once

#include <QString>
#include <QStringList>

namespace vmk {

// Writes a crash report when the process dies of a fatal signal (a bad memory access, an abort,
// an uncaught exception) and then lets it die of that same signal, so the exit status stays.
// The report goes to "<folder>/Loftwise Crash Report--YYYYMMDD-hhmmss.dmp" (local time) and holds
// the signal, the faulting address, the text of an uncaught exception and the stack frames.
// The handler runs on its own stack (a stack overflow still reports) and only makes
// async-signal-safe calls: every path, and the time-zone offsets of the next years with their
// daylight-saving changes, are prepared at installation.
// Before the report, the user is told: the handler starts the message command (program first)
// with two more arguments, the signal as "0x%08x" and the faulting address as "0x%016x", and
// waits for it to end. Under a debugger nothing is shown or written: the signal is the
// debugger's.
// One reporter per process; it stays installed until the process ends.
class CrashReporter
{
public:
    explicit CrashReporter(const QString &reportFolder, const QStringList &messageCommand = {});
    CrashReporter(const CrashReporter &) = delete;
    CrashReporter &operator=(const CrashReporter &) = delete;

    // Replaces the message command (an empty list shows nothing), for example once the
    // language of the message is known.
    static void setMessageCommand(const QStringList &messageCommand);

    // The report's file name for a local time, as the handler builds it.
    static QString reportFileName(int year, int month, int day, int hour, int minute, int second);
};

} // namespace vmk
