/*
 * Answers where the program lives, where its folders are and what machine it runs on, mostly by
 * passing calls on to vmk functions, and runs external programs. The path functions build on one
 * another, from programFilePath through programFolder to exePath, so a change in the first reaches
 * the others and isDllModule too. Shell folders go through readShellFolder with one of two
 * registry keys.
 */
#include "XKQSystem.h"

#include "XKQFile.h"

#include "NetworkAdapters.h"
#include "StandardFolders.h"
#include "SystemInfo.h"

#include <QDir>
#include <QProcess>

#include <algorithm>

namespace {

const QString shellFoldersKey =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
                   "Shell Folders");
const QString machineShellFoldersKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
                   "Shell Folders");

} // namespace

QString programFilePath()
{
    return vmk::moduleFilePath();
}

QString programFilePath(const void *)
{
    return programFilePath();
}

QString programFolder()
{
    const QString path = programFilePath();
    // A negative position is raised to 0, giving an empty folder, because left() returns the whole
    // text for a negative count.
    return path.left(std::max(lastDelimiterPos(path), 0));
}

QString exePath()
{
    return programFolder() + pathDelimiter();
}

QString currentPath()
{
    return QDir::currentPath();
}

bool isDllModule()
{
    const QString ext = extractFileExt(programFilePath());
    // The .dll extension is matched in any letter case, .so only in lower case.
    return ext.compare(QLatin1String(".dll"), Qt::CaseInsensitive) == 0 ||
           ext == QLatin1String(".so");
}

QString readShellFolder(const QString &registryKey, const QString &valueName)
{
    return folderPathText(vmk::shellFolder(registryKey, valueName));
}

QString commonDocumentsFolder()
{
    return readShellFolder(machineShellFoldersKey, QStringLiteral("Common Documents"));
}

QString personalFolder()
{
    return readShellFolder(shellFoldersKey, QStringLiteral("Personal"));
}

QString appDataFolder()
{
    return readShellFolder(shellFoldersKey, QStringLiteral("AppData"));
}

QString userDataFolder()
{
    return vmk::userDataFolder();
}

QString userName()
{
    return vmk::userName();
}

QString computerName()
{
    return vmk::machineName();
}

int processorCount()
{
    return vmk::processorCount();
}

quint64 availablePhysicalMemory()
{
    return vmk::memoryStatus().availablePhysical;
}

int memoryLoad()
{
    return vmk::memoryStatus().loadPercent;
}

int netbiosAdapterCount()
{
    return vmk::networkAdapterAddresses().size();
}

QString firstMacAddress()
{
    const QStringList addresses = vmk::networkAdapterAddresses();
    return addresses.isEmpty() ? QString() : addresses.first() + QLatin1String("\r\n");
}

QString runProcess(const QString &program, const QStringList &arguments, const QString &workingDir,
                   int &exitCode, int timeoutMs)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(program, arguments, QIODevice::ReadWrite);
    // This also returns false when the process could not start. The second wait, without a limit,
    // lets the killed process end before the QProcess is destroyed.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
        exitCode = -2;
        return {};
    }
    // exitCode() is meaningful only after a normal exit, so a crash is sorted out first.
    if (process.exitStatus() != QProcess::NormalExit) {
        exitCode = -1;
        return {};
    }
    exitCode = process.exitCode();
    // Standard error is not part of the result.
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}
