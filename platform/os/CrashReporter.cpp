/*
 * Writes a text report with the signal, the address, the text of an uncaught exception and the
 * stack when a fatal signal ends the process; on Windows it installs nothing. The constructor
 * fills fixed global storage and installs the handlers last, because a signal handler must not
 * allocate or take locks. On a crash the handler runs the message command, waits for it, writes
 * the report and raises the signal again. An uncaught exception takes the same path: the terminate
 * handler stores its text and aborts, which raises SIGABRT.
 */
#include "CrashReporter.h"
#include "UtcOffsets.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#if !defined(_WIN32)
#include <cerrno>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vmk {

namespace {

const char kReportPrefix[] = "Loftwise Crash Report-";

// Appends text to a fixed buffer, cutting at its end.
struct Line
{
    // Holds the longest folder kept in g_folder, 4095 bytes, and a file name behind it. The text
    // is terminated only once add has run.
    char text[4096 + 128];
    size_t length = 0;

    void add(const char *part)
    {
        // One byte stays free for the terminator; what does not fit is dropped without notice.
        while (*part && length + 1 < sizeof(text))
            text[length++] = *part++;
        text[length] = '\0';
    }
    // Collects the digits from the lowest up, pads with zeros and then reverses them: 7 with two
    // digits is stored as 7, 0 and comes out as "07". The do loop gives zero its one digit. Bases
    // go up to 16, and 32 places hold any 64-bit value in base 10 or 16.
    void addNumber(unsigned long long value, int base, int minDigits)
    {
        char digits[32];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0 && count < 32);
        while (count < minDigits && count < 32)
            digits[count++] = '0';
        char reversed[33];
        for (int i = 0; i < count; ++i)
            reversed[i] = digits[count - 1 - i];
        reversed[count] = '\0';
        add(reversed);
    }
};

// Used by the handler and by reportFileName, so both produce the same name. The prefix ends in a
// hyphen and another follows it.
void appendFileName(Line &line, int year, int month, int day, int hour, int minute, int second)
{
    line.add(kReportPrefix);
    line.add("-");
    line.addNumber(year, 10, 4);
    line.addNumber(month, 10, 2);
    line.addNumber(day, 10, 2);
    line.add("-");
    line.addNumber(hour, 10, 2);
    line.addNumber(minute, 10, 2);
    line.addNumber(second, 10, 2);
    line.add(".dmp");
}

#if !defined(_WIN32)

// Days since 1970-01-01 to a civil date (proleptic Gregorian); no library call, no lock.
void civilFromDays(long long days, int &year, int &month, int &day)
{
    // Moves day zero to 1 March of year 0, which puts a leap day at the end of its year. Day 0
    // traces as 719468, era 4, day of era 135080, year of era 369, day of year 306 and month index
    // 10, which gives 1 January 1970.
    days += 719468;
    // An era is 400 years or 146097 days. Division cuts towards zero, so negative days are shifted
    // first to round down.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365, which keeps the year of the era within 0 to
    // 399.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Counting from March, each run of five months has 153 days, so the month follows without a
    // table.
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the year that began in March, so they belong to the next calendar
    // year.
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The handler's functions keep path, status and text buffers of about 4 KiB each on this stack, so
// it needs plenty of room.
const size_t kAlternateStackSize = 64 * 1024;

// Everything the handler needs, prepared while it is still safe to allocate.
char g_folder[4096];
UtcOffsets g_utcOffsets;
// Stays empty unless the terminate handler ran; writeReport tests its first byte.
char g_exceptionText[1024];

// A command line kept in fixed storage; two of them, so a new one is written while the handler
// may still read the active one.
struct MessageCommand
{
    static const int kMaxArguments = 16;
    char text[8192];
    char *arguments[kMaxArguments + 3] = {};
    int count = 0;

    // Copies whole arguments with their terminators and stops at the first that would exceed 16
    // arguments or 8192 bytes. An empty command leaves count at 0, which showMessage takes as no
    // message.
    void set(const QStringList &command)
    {
        count = 0;
        size_t used = 0;
        for (const QString &argument : command) {
            const QByteArray bytes = argument.toUtf8();
            if (count == kMaxArguments || used + size_t(bytes.size()) + 1 > sizeof(text))
                break;
            std::memcpy(text + used, bytes.constData(), size_t(bytes.size()) + 1);
            arguments[count++] = text + used;
            used += size_t(bytes.size()) + 1;
        }
        arguments[count] = nullptr;
    }
};
MessageCommand g_messageCommands[2];
// The index of the slot the handler reads. It is atomic because a handler cannot wait for a lock.
QAtomicInt g_activeMessageCommand = 0;

void writeAll(int fd, const char *text, size_t length)
{
    while (length > 0) {
        // write may take fewer bytes than asked, so the rest is sent again. An error ends the
        // output quietly, as nobody is left to tell.
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

void writeLine(int fd, const Line &line)
{
    writeAll(fd, line.text, line.length);
    writeAll(fd, "\n", 1);
}

// A switch of its own, because strsignal is not among the functions allowed in a signal handler.
const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

int openReport()
{
    const std::time_t utc = ::time(nullptr);
    // The local time comes from offsets prepared earlier, since localtime may lock or allocate.
    const long long now = static_cast<long long>(utc) + g_utcOffsets.at(utc);
    long long days = now / 86400;
    long long secondOfDay = now % 86400;
    // The remainder takes the sign of the dividend: -1 gives day 0 and second -1, corrected to day
    // -1 and second 86399.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    int year = 0, month = 0, day = 0;
    civilFromDays(days, year, month, day);
    Line path;
    path.add(g_folder);
    appendFileName(path, year, month, day, int(secondOfDay / 3600), int(secondOfDay / 60 % 60),
                   int(secondOfDay % 60));
    // Only the owner may read or write the report. A second one within the same second replaces
    // the first.
    return ::open(path.text, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

void writeReport(int signal, const siginfo_t *info)
{
    const int fd = openReport();
    if (fd < 0)
        return;
    Line line;
    line.add("An unexpected error has occurred.");
    writeLine(fd, line);
    line = Line();
    line.add("Signal: ");
    line.addNumber(unsigned(signal), 10, 1);
    line.add(" (");
    line.add(signalName(signal));
    line.add(") at 0x");
    line.addNumber(reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 16, 1);
    writeLine(fd, line);
    if (g_exceptionText[0] != '\0') {
        // The lengths 20 here and 7 below are counted by hand and must change with their texts.
        writeAll(fd, "Uncaught exception: ", 20);
        writeAll(fd, g_exceptionText, std::strlen(g_exceptionText));
        writeAll(fd, "\n", 1);
    }
    writeAll(fd, "Stack:\n", 7);
    void *frames[128];
    // backtrace_symbols_fd writes straight to the file, where backtrace_symbols would allocate.
    // The stack comes last, so the lines above are already written if unwinding a damaged stack
    // fails.
    const int count = ::backtrace(frames, 128);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

// A debugger that traces the process is named in its status as a non-zero "TracerPid".
bool tracedByDebugger()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    // Where this file cannot be opened, the process counts as not traced and the report is made.
    if (fd < 0)
        return false;
    char status[4096];
    size_t length = 0;
    ssize_t got = 0;
    // Reads until the end or until the buffer is full, and keeps one byte for the terminator.
    while (length + 1 < sizeof(status) &&
           (got = ::read(fd, status + length, sizeof(status) - 1 - length)) > 0)
        length += size_t(got);
    ::close(fd);
    status[length] = '\0';
    // The leading newline makes the key match only at the start of a line; sizeof minus 1 leaves
    // its terminator out of the comparison.
    const char key[] = "\nTracerPid:";
    for (size_t i = 0; i + sizeof(key) - 1 <= length; ++i) {
        if (std::memcmp(status + i, key, sizeof(key) - 1) != 0)
            continue;
        const char *value = status + i + sizeof(key) - 1;
        while (*value == ' ' || *value == '\t')
            ++value;
        // A process id has no leading zero, so the first digit is enough: "0" means no tracer.
        return *value >= '1' && *value <= '9';
    }
    return false;
}

// Runs the message command with the signal and the address and waits until the user closed it.
void showMessage(int signal, const siginfo_t *info)
{
    // The acquire pairs with the release in setMessageCommand, so the slot's text is complete once
    // its index is seen.
    const MessageCommand &command = g_messageCommands[g_activeMessageCommand.loadAcquire()];
    if (command.count == 0)
        return;
    Line code;
    code.add("0x");
    // Eight hex digits, so signal 11 reads 0x0000000b.
    code.addNumber(unsigned(signal), 16, 8);
    Line address;
    address.add("0x");
    address.addNumber(reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 16, 16);
    // A local copy leaves the shared command unchanged. With at most 16 arguments, the code, the
    // address and the closing null end at index 18, the last of the 19 places.
    char *arguments[MessageCommand::kMaxArguments + 3];
    for (int i = 0; i < command.count; ++i)
        arguments[i] = command.arguments[i];
    arguments[command.count] = code.text;
    arguments[command.count + 1] = address.text;
    arguments[command.count + 2] = nullptr;
    // _Fork runs no fork handlers, so it is safe in a signal handler.
    const pid_t child = ::_Fork();
    if (child == 0) {
        // The signal being handled is blocked, and a new program would inherit that, so the child
        // clears its mask first. If execv returns, it failed, and _exit ends the child without
        // running the parent's exit handlers.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execv(arguments[0], arguments);
        ::_exit(127);
    }
    // A signal may interrupt the wait, which then starts again. If no child could be made, nothing
    // is waited for and the report is still written.
    if (child > 0)
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
}

void handleFatalSignal(int signal, siginfo_t *info, void *)
{
    // Under a debugger both steps are skipped and the signal goes straight to its default action.
    if (!tracedByDebugger()) {
        showMessage(signal, info);
        writeReport(signal, info);
    }
    // SA_RESETHAND restored the default action: the re-raised signal ends the process as soon as
    // the handler returns, and a faulting instruction faults again into the default action.
    ::raise(signal);
}

// Keeps the text of the exception that ends the process for the report, then aborts.
void recordUncaughtException()
{
    const char *text = "an exception of unknown type";
    // Declared outside the try block, because the pointer from what() may not outlive the handler
    // that caught the exception.
    std::string what;
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception &error) {
            what = error.what();
            text = what.c_str();
        } catch (...) {
        }
    } else {
        text = "terminate called without an active exception";
    }
    // At most 1023 bytes are copied; the last byte of the global stays zero and ends the text.
    std::strncpy(g_exceptionText, text, sizeof(g_exceptionText) - 1);
    std::abort();
}

void installHandlers()
{
    // Never freed, since the system may switch to this stack at any time until the process ends. A
    // handler on the normal stack could not run after a stack overflow.
    static char *alternateStack = static_cast<char *>(std::malloc(kAlternateStackSize));
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = kAlternateStackSize;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action
    {};
    action.sa_sigaction = handleFatalSignal;
    // SA_ONSTACK selects the alternate stack and SA_SIGINFO passes the fault address. With
    // SA_RESETHAND a repeated fault of the same signal inside the handler ends the process and
    // does not loop.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals)
        ::sigaction(signal, &action, nullptr);

    // backtrace loads its unwinder on first use; do that now, not inside the handler.
    void *frame = nullptr;
    ::backtrace(&frame, 1);

    std::set_terminate(recordUncaughtException);
}

#endif

} // namespace

CrashReporter::CrashReporter(const QString &reportFolder, const QStringList &messageCommand)
{
#if !defined(_WIN32)
    // The command, the folder and the offsets must be in place before installHandlers, as a signal
    // may arrive right after it.
    setMessageCommand(messageCommand);
    QDir().mkpath(reportFolder);
    // An absolute path stays valid when the working directory changes, and the closing slash lets
    // the handler append the file name directly.
    const QByteArray folder =
        QFile::encodeName(QDir(reportFolder).absolutePath() + QLatin1Char('/'));
    std::strncpy(g_folder, folder.constData(), sizeof(g_folder) - 1);
    g_utcOffsets.prepare(std::time(nullptr));
    installHandlers();
#else
    Q_UNUSED(reportFolder);
    Q_UNUSED(messageCommand);
#endif
}

void CrashReporter::setMessageCommand(const QStringList &messageCommand)
{
#if !defined(_WIN32)
    // Fills the slot the handler is not using, 1 when 0 is active and the reverse, and publishes
    // it only when complete. Calls must not overlap, or two would fill the same slot.
    const int spare = 1 - g_activeMessageCommand.loadAcquire();
    g_messageCommands[spare].set(messageCommand);
    g_activeMessageCommand.storeRelease(spare);
#else
    Q_UNUSED(messageCommand);
#endif
}

// Returns the bare file name without the folder, on every platform.
QString CrashReporter::reportFileName(int year, int month, int day, int hour, int minute,
                                      int second)
{
    Line line;
    appendFileName(line, year, month, day, hour, minute, second);
    return QString::fromLatin1(line.text);
}

} // namespace vmk
