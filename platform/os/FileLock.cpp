#include "FileLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vmk {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

FileLock::FileLock(const QString &path)
    : m_path(path)
{}

FileLock::~FileLock()
{
    unlock();
}

// flock, not fcntl: a record lock belongs to the process, so this process would never be
// refused, and closing any other descriptor of the file would drop it. Close-on-exec keeps
// started programs from inheriting the lock.
FileLock::Result FileLock::tryLock()
{
    if (isLocked())
        return Result::Locked;
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_error = systemReason(errno);
        return Result::Failed;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Result::HeldElsewhere;
        m_error = systemReason(error);
        return Result::Failed;
    }
    m_fd = fd;
    m_error.clear();
    return Result::Locked;
}

void FileLock::unlock()
{
    if (!isLocked())
        return;
    // Closing the only descriptor releases the lock.
    ::close(m_fd);
    m_fd = -1;
}

bool FileLock::isLockAtPath() const
{
    struct stat locked = {};
    struct stat named = {};
    return isLocked() && ::fstat(m_fd, &locked) == 0 &&
           ::stat(QFile::encodeName(m_path).constData(), &named) == 0 &&
           locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

bool FileLock::writeNote(const QByteArray &note)
{
    return isLocked() && ::ftruncate(m_fd, 0) == 0 &&
           ::pwrite(m_fd, note.constData(), size_t(note.size()), 0) == note.size();
}

QByteArray FileLock::readNote(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

} // namespace vmk
