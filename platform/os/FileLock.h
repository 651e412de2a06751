#pragma once

#include <QByteArray>
#include <QString>

namespace vmk {

// An exclusive lock on a file, held until unlock() or until the process ends, however it ends:
// the system drops the lock with the process, so a killed program leaves nothing to clear and no
// process id to be mistaken for a later process of the same id. The file itself stays. While one
// FileLock holds a file, every other FileLock of it is refused, in this process or another.
class FileLock
{
public:
    enum class Result { Locked, HeldElsewhere, Failed };

    explicit FileLock(const QString &path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Creates the file when it is missing; never waits. Failed when the file cannot be opened
    // or locked, with the system's reason in errorString().
    Result tryLock();
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    // Whether the locked file is still the one the path names: a file removed or replaced while
    // it was locked leaves a lock on a file no one else finds.
    bool isLockAtPath() const;
    QString errorString() const { return m_error; }

    // While locked: the file's content becomes the note (who holds it, for those refused).
    bool writeNote(const QByteArray &note);
    // The note of whoever holds (or last held) the file; empty when there is none.
    static QByteArray readNote(const QString &path);

private:
    QString m_path;
    QString m_error;
    int m_fd = -1;
};

} // namespace vmk
