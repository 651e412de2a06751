/*
 * Starts a program through fork and execve in a process group of its own and follows it until it
 * ends. The strings, the log and the parent's pid are prepared before the fork, as the child may
 * make only simple system calls. isRunning(), state() and kill() all learn of the end through
 * reap(), which stores the wait status once. A step that fails in the child gives exit code 127,
 * while a failed log or fork throws in the parent.
 */
#include "ChildProcess.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The strings of a list kept alive for execve, which wants an array of C strings.
class CStrings
{
public:
    explicit CStrings(const QStringList &list)
    {
        for (const QString &item : list)
            m_storage.push_back(QFile::encodeName(item).toStdString());
        // Pointers are taken only once all strings are stored: a growing vector moves its strings,
        // and short ones keep their characters inside the object.
        for (std::string &item : m_storage)
            m_pointers.push_back(item.data());
        m_pointers.push_back(nullptr);
    }
    char **data() { return m_pointers.data(); }

private:
    std::vector<std::string> m_storage;
    std::vector<char *> m_pointers;
};

} // namespace

ChildProcess::ChildProcess(const QString &program, const QStringList &arguments,
                           const QStringList &environment, const QString &logPath,
                           const QString &workingFolder, int inheritedFd)
{
    CStrings argv(QStringList{program} + arguments);
    CStrings envp(environment);
    const std::string log = QFile::encodeName(logPath).toStdString();
    const std::string folder = QFile::encodeName(workingFolder).toStdString();
    const pid_t parent = getpid();
    // O_CLOEXEC closes this descriptor at execve; the copies made by dup2 don't inherit the flag
    // and stay open.
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (logFd < 0)
        throw std::runtime_error("cannot write the log " + log);
    m_pid = fork();
    if (m_pid == 0) {
        // Only async-signal-safe calls from here on.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before the prctl call, no death signal will come; a changed parent
        // pid reveals that.
        if (getppid() != parent)
            _exit(127);
        dup2(logFd, STDOUT_FILENO);
        dup2(logFd, STDERR_FILENO);
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            _exit(127);
        // Clears the close-on-exec flag, which would otherwise close the descriptor at execve.
        if (inheritedFd >= 0)
            fcntl(inheritedFd, F_SETFD, 0);
        execve(argv.data()[0], argv.data(), envp.data());
        _exit(127);
    }
    close(logFd);
    if (m_pid < 0)
        throw std::runtime_error("cannot start " + program.toStdString());
    // Both sides set the group, so a kill right after the start reaches it.
    setpgid(m_pid, m_pid);
}

ChildProcess::~ChildProcess()
{
    kill();
}

void ChildProcess::reap(bool wait)
{
    if (m_ended || m_pid <= 0)
        return;
    // With WNOHANG, waitpid returns 0 while the child runs, so m_ended stays false and a later
    // call asks again.
    if (waitpid(m_pid, &m_status, wait ? 0 : WNOHANG) == m_pid)
        m_ended = true;
}

bool ChildProcess::isRunning()
{
    reap(false);
    return m_pid > 0 && !m_ended;
}

QString ChildProcess::state()
{
    if (isRunning())
        return QStringLiteral("running");
    if (WIFSIGNALED(m_status))
        return QStringLiteral("killed by signal %1").arg(WTERMSIG(m_status));
    return QStringLiteral("exit code %1").arg(WEXITSTATUS(m_status));
}

void ChildProcess::kill()
{
    if (m_pid <= 0)
        return;
    // The whole group: whatever the program started goes with it.
    ::kill(-m_pid, SIGKILL);
    // SIGKILL can't be caught, so the blocking wait collects the status and leaves no zombie.
    reap(true);
}
