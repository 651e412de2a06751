#include "DLXProjectLock.h"

#include "FileLock.h"
#include "SystemInfo.h"
#include "XKQException.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <memory>

namespace {

// The system locks this process holds, by lock file, with the number of locks sharing each.
struct HeldFile
{
    std::unique_ptr<vmk::FileLock> lock;
    int count = 0;
};

QMutex &registryMutex()
{
    static QMutex mutex;
    return mutex;
}

std::map<QString, HeldFile> &registry()
{
    static std::map<QString, HeldFile> files;
    return files;
}

// Who holds the file, for those it refuses: the process id, the machine and the program, one a
// line.
QByteArray holderNote()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           vmk::machineName().toUtf8() + '\n' + QCoreApplication::applicationName().toUtf8();
}

} // namespace

struct DLXProjectLock::Hold
{
    QString key;
    ~Hold()
    {
        QMutexLocker locker(&registryMutex());
        auto held = registry().find(key);
        if (held != registry().end() && --held->second.count == 0)
            registry().erase(held);
    }
};

DLXProjectLock DLXProjectLock::acquire(const QString &lockPath, const QString &projectName)
{
    const QString key = QDir::cleanPath(QFileInfo(lockPath).absoluteFilePath());
    QMutexLocker locker(&registryMutex());
    HeldFile &held = registry()[key];
    // A lock file removed while it was held (the folder cleared by hand) is locked anew, so
    // that other processes find this one's lock again.
    if (held.count == 0 || !held.lock->isLockAtPath()) {
        auto lock = std::make_unique<vmk::FileLock>(key);
        const vmk::FileLock::Result result = lock->tryLock();
        if (result != vmk::FileLock::Result::Locked) {
            if (held.count == 0)
                registry().erase(key);
            if (result == vmk::FileLock::Result::Failed)
                raiseXKQException(
                    tr("The project %1 cannot be locked for this program (%2): %3")
                        .arg(projectName, QDir::toNativeSeparators(key), lock->errorString()));
            const QList<QByteArray> note = vmk::FileLock::readNote(key).split('\n');
            if (note.size() < 3)
                raiseXKQException(
                    tr("The project %1 is open in another program.").arg(projectName));
            raiseXKQException(
                tr("The project %1 is open in another program: %2 (process %3 on %4).")
                    .arg(projectName, QString::fromUtf8(note[2]), QString::fromUtf8(note[0]),
                         QString::fromUtf8(note[1])));
        }
        lock->writeNote(holderNote());
        held.lock = std::move(lock);
    }
    ++held.count;
    DLXProjectLock acquired;
    acquired.m_hold = std::make_shared<Hold>();
    acquired.m_hold->key = key;
    return acquired;
}
