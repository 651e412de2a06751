#include "DLXUnsavedProjects.h"

#include "DLXEdoPropLocalPersistence.h"
#include "DLXProjectStore.h"
#include "SystemInfo.h"
#include "XKQFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const char kMarkSuffix[] = ".unsaved";
const QChar kOwnerSeparator = QLatin1Char('@');

QString thisRun()
{
    return QString::number(QCoreApplication::applicationPid()) + kOwnerSeparator +
           vmk::machineName();
}

// Whether the run the mark names has ended. A mark of another machine, or one that cannot be
// read, tells nothing sure: its project stays.
bool ownerHasEnded(const QString &markPath)
{
    QFile mark(markPath);
    if (!mark.open(QIODevice::ReadOnly))
        return false;
    const QString owner = QString::fromUtf8(mark.readAll());
    const int separator = owner.indexOf(kOwnerSeparator);
    bool isNumber = false;
    const qint64 processId = owner.left(separator).toLongLong(&isNumber);
    return separator > 0 && isNumber && owner.mid(separator + 1) == vmk::machineName() &&
           !vmk::isProcessRunning(processId);
}

} // namespace

DLXUnsavedProjects::DLXUnsavedProjects(const DLXProjectStore &store)
    : m_store(store)
{}

QString DLXUnsavedProjects::markPath(quint64 projectId) const
{
    return m_store.projectsRoot() + QLatin1Char('.') + QString::number(projectId) +
           QLatin1String(kMarkSuffix);
}

bool DLXUnsavedProjects::mark(quint64 projectId) const
{
    if (!QDir().mkpath(m_store.projectsRoot()))
        return false;
    const QByteArray owner = thisRun().toUtf8();
    QSaveFile mark(markPath(projectId));
    return mark.open(QIODevice::WriteOnly) && mark.write(owner) == owner.size() && mark.commit();
}

void DLXUnsavedProjects::unmark(quint64 projectId) const
{
    QFile::remove(markPath(projectId));
}

bool DLXUnsavedProjects::isMarked(quint64 projectId) const
{
    return fileExists(markPath(projectId));
}

void DLXUnsavedProjects::discard(quint64 projectId) const
{
    if (!isMarked(projectId))
        return;
    const QString folder = m_store.projectFolder(projectId);
    // The detail store must not stay on a file of the folder.
    DLXEdoPropLocalPersistence::releaseFilesIn(folder);
    if (deleteDirectory(folder))
        unmark(projectId);
}

void DLXUnsavedProjects::discardAbandoned() const
{
    const QDir root(m_store.projectsRoot());
    const QString suffix = QLatin1String(kMarkSuffix);
    const QStringList marks =
        root.entryList({QStringLiteral(".*") + suffix}, QDir::Files | QDir::Hidden);
    for (const QString &name : marks) {
        bool isId = false;
        const quint64 projectId = name.mid(1, name.size() - 1 - suffix.size()).toULongLong(&isId);
        if (isId && projectId != 0 && ownerHasEnded(root.filePath(name)))
            discard(projectId);
    }
}
