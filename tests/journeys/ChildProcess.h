#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// A program the journey starts: it runs in a process group of its own, its output goes to a log
// file, and it is killed with everything it started when the object goes, or when the test
// program itself dies (so a killed test leaves nothing running behind).
class ChildProcess
{
public:
    // Starts `program` with `arguments` and exactly the environment given ("NAME=value").
    // It runs in `workingFolder` (the test's own when empty); `inheritedFd`, when not -1, stays
    // open in the child under the same number.
    ChildProcess(const QString &program, const QStringList &arguments,
                 const QStringList &environment, const QString &logPath,
                 const QString &workingFolder = QString(), int inheritedFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return m_pid; }
    // True while the program runs; once it ended, its exit status is kept.
    bool isRunning();
    // How it ended, for messages: "running", "exit code N" or "killed by signal N".
    QString state();
    void kill();

private:
    void reap(bool wait);

    pid_t m_pid = -1;
    int m_status = 0;
    bool m_ended = false;
};
