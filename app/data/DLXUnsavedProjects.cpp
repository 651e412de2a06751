#include "DLXUnsavedProjects.h"

#include "DLXEdoPropLocalPersistence.h"
#include "DLXProjectStore.h"
#include "SystemInfo.h"
#include "XKQFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const char kMarkSuffix[] = ".unsaved";
const QChar kOwnerSeparator = QLatin1Char('@');

QString thisRun()
{
    return QString::number(QCoreApplication::applicationPid()) + kOwnerSeparator +
           vmk::machineName();
}

// Whether the run the mark names has ended. A mark of another machine, one that cannot be read
// or one that names no process (an id of 0 or below) tells nothing sure: its project stays.
bool ownerHasEnded(const QString &markPath)
{
    QFile mark(markPath);
    if (!mark.open(QIODevice::ReadOnly))
        return false;
    const QString owner = QString::fromUtf8(mark.readAll());
    const int separator = owner.indexOf(kOwnerSeparator);
    bool isNumber = false;
    const qint64 processId = owner.left(separator).toLongLong(&isNumber);
    return separator > 0 && isNumber && processId > 0 &&
           owner.mid(separator + 1) == vmk::machineName() && !vmk::isProcessRunning(processId);
}

// The project a mark's name ".<id>.unsaved" stands for; 0 for a name the program never writes
// (an id spelt otherwise, as "01", "+1" or " 1", might stand for another project's folder).
quint64 projectOfMark(const QString &name)
{
    const QString idText = name.mid(1, name.size() - 1 - int(qstrlen(kMarkSuffix)));
    bool isId = false;
    const quint64 projectId = idText.toULongLong(&isId);
    return isId && QString::number(projectId) == idText ? projectId : 0;
}

} // namespace

DLXUnsavedProjects::DLXUnsavedProjects(DLXProjectStore &store)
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
    // Only a real folder is the program's own: a link (or a file) in its place stays, mark and
    // all, and what a link points to is never touched.
    const QFileInfo entry(excludeTrailingPathDelimiter(folder));
    if (entry.isSymLink() || (entry.exists() && !entry.isDir()))
        return;
    // The detail store must not stay on a file of the folder.
    DLXEdoPropLocalPersistence::releaseFilesIn(folder);
    if (deleteDirectory(folder))
        unmark(projectId);
}

void DLXUnsavedProjects::discardAbandoned() const
{
    const QDir root(m_store.projectsRoot());
    // A mark is a plain file the program wrote: a link or a folder of that name is none.
    const QStringList marks = root.entryList({QStringLiteral(".*") + QLatin1String(kMarkSuffix)},
                                             QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : marks) {
        const quint64 projectId = projectOfMark(name);
        if (projectId == 0 || !ownerHasEnded(root.filePath(name)))
            continue;
        if (m_store.isListed(projectId))
            unmark(projectId);
        else
            discard(projectId);
    }
}
