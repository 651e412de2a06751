#include "CrashReporter.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#if !defined(_WIN32)
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vmk {

namespace {

const char kReportPrefix[] = "Loftwise Crash Report-";

// Appends text to a fixed buffer, cutting at its end.
struct Line
{
    char text[4096 + 128];
    size_t length = 0;

    void add(const char *part)
    {
        while (*part && length + 1 < sizeof(text))
            text[length++] = *part++;
        text[length] = '\0';
    }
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
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
const size_t kAlternateStackSize = 64 * 1024;

// Everything the handler needs, prepared while it is still safe to allocate.
char g_folder[4096];
long g_utcOffsetSeconds = 0;
char g_exceptionText[1024];

void writeAll(int fd, const char *text, size_t length)
{
    while (length > 0) {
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
    const long long now = static_cast<long long>(::time(nullptr)) + g_utcOffsetSeconds;
    long long days = now / 86400;
    long long secondOfDay = now % 86400;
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
        writeAll(fd, "Uncaught exception: ", 20);
        writeAll(fd, g_exceptionText, std::strlen(g_exceptionText));
        writeAll(fd, "\n", 1);
    }
    writeAll(fd, "Stack:\n", 7);
    void *frames[128];
    const int count = ::backtrace(frames, 128);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void handleFatalSignal(int signal, siginfo_t *info, void *)
{
    writeReport(signal, info);
    // SA_RESETHAND restored the default action: the re-raised signal ends the process as soon as
    // the handler returns, and a faulting instruction faults again into the default action.
    ::raise(signal);
}

// Keeps the text of the exception that ends the process for the report, then aborts.
void recordUncaughtException()
{
    const char *text = "an exception of unknown type";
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
    std::strncpy(g_exceptionText, text, sizeof(g_exceptionText) - 1);
    std::abort();
}

void installHandlers()
{
    static char *alternateStack = static_cast<char *>(std::malloc(kAlternateStackSize));
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = kAlternateStackSize;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action
    {};
    action.sa_sigaction = handleFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals)
        ::sigaction(signal, &action, nullptr);

    // backtrace loads its unwinder on first use; do that now, not inside the handler.
    void *frame = nullptr;
    ::backtrace(&frame, 1);

    std::set_terminate(recordUncaughtException);
}

long localUtcOffset()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local.tm_gmtoff;
}

#endif

} // namespace

CrashReporter::CrashReporter(const QString &reportFolder)
{
#if !defined(_WIN32)
    QDir().mkpath(reportFolder);
    const QByteArray folder =
        QFile::encodeName(QDir(reportFolder).absolutePath() + QLatin1Char('/'));
    std::strncpy(g_folder, folder.constData(), sizeof(g_folder) - 1);
    g_utcOffsetSeconds = localUtcOffset();
    installHandlers();
#else
    Q_UNUSED(reportFolder);
#endif
}

QString CrashReporter::reportFileName(int year, int month, int day, int hour, int minute,
                                      int second)
{
    Line line;
    appendFileName(line, year, month, day, hour, minute, second);
    return QString::fromLatin1(line.text);
}

} // namespace vmk
