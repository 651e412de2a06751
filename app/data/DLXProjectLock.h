// Keeps a project of a projects folder to this process. The locks of one project in a process
// share one system lock of its lock file (vmk::FileLock), taken with the first and let go with
// the last: a process may open a project as often as it needs (a data server once for each of
// its clients), while every other process is refused until they are all gone, or until the
// process has ended, however it ended.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

class DLXProjectLock
{
    Q_DECLARE_TR_FUNCTIONS(DLXProjectLock)

public:
    // Holds nothing.
    DLXProjectLock() = default;

    // The lock of the project whose lock file is lockPath, shown to the user as projectName.
    // Throws XKQException naming the project, and the program and process holding it, when
    // another process holds it; with the system's reason when the lock file cannot be made.
    static DLXProjectLock acquire(const QString &lockPath, const QString &projectName);

    bool isHeld() const { return m_hold != nullptr; }
    // Lets go of this lock (the project stays locked while other locks of it live).
    void release() { m_hold.reset(); }

private:
    struct Hold;
    // Copies share one hold.
    std::shared_ptr<Hold> m_hold;
};
