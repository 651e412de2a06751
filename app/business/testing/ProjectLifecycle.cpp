/*
 * Makes a project through the data proxy and, when asked, takes it through save, close, import and
 * open before handing it back. A step that reports failure throws std::runtime_error, so a test
 * stops there instead of going on with a half-made project.
 */
#include "ProjectLifecycle.h"

#include "DLXAppPaths.h"
#include "DLXProject.h"
#include "IDLXDataProxy.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

#include <stdexcept>

namespace businesstest {

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

} // namespace

std::unique_ptr<DLXProject> createProject(quint64 projectId, const QString &name)
{
    if (!IDLXDataProxy::instance()->createProject(projectId, name))
        fail(QStringLiteral("project %1 cannot be made").arg(projectId));
    return std::unique_ptr<DLXProject>(DLXProject::open(projectId, name, true));
}

void reopenProject(std::unique_ptr<DLXProject> &project)
{
    // Read before the project is destroyed: the import and setFilePath() below still need it.
    QString path = project->filePath();
    if (path.isEmpty()) {
        const QString folder = dataFolderPath() + QStringLiteral("/Saved");
        QDir().mkpath(folder);
        // Saving names the project after its file: the file keeps the name.
        const QString name = project->name().isEmpty() ? QString::number(project->projectId())
                                                       : project->name();
        path = folder + QStringLiteral("/%1.ZPJ").arg(name);
    }
    if (!project->save(path))
        fail(QStringLiteral("the project cannot be saved to %1").arg(path));
    // Closed before the file is unpacked. From here to the last reset the caller's pointer is
    // null, also when a step in between throws.
    project.reset();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the project file %1 cannot be read").arg(path));
    QDataStream in(&file);
    // Filled in by importProject(); the backup and the opening go by this id, not by the one the
    // project had before.
    quint64 id = 0;
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    if (!proxy->importProject(&in, &id))
        fail(QStringLiteral("the project file %1 does not unpack").arg(path));
    if (proxy->backupExists(id))
        proxy->restoreBackup(id);
    project.reset(DLXProject::open(id, QString(), false));
    project->setFilePath(path);
}

std::unique_ptr<DLXProject> openProject(quint64 projectId, const QString &name,
                                        ProjectLifecycle lifecycle)
{
    std::unique_ptr<DLXProject> project = createProject(projectId, name);
    if (lifecycle == ProjectLifecycle::Reopened)
        reopenProject(project);
    return project;
}

} // namespace businesstest
