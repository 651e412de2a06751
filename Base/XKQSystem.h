// The program's own location, special folders, facts about the machine and an external
// process runner. Nothing here throws.
#pragma once

#include <QString>
#include <QStringList>

QString programFilePath();
// The same path whatever module is named: callers that pass their module get the program.
QString programFilePath(const void *module);
QString programFolder(); // without a trailing delimiter
QString exePath();       // with a trailing delimiter
QString currentPath();
bool isDllModule();

// A shell folder by its registry key and value name, with '/' delimiters and a trailing '/';
// empty when unknown.
QString readShellFolder(const QString &registryKey, const QString &valueName);
QString commonDocumentsFolder();
QString personalFolder();
QString appDataFolder();
// Where the program writes its own files (LOFTWISE_DATA_DIR overrides the per-user folder).
QString userDataFolder();

QString userName();
QString computerName();
int processorCount();
quint64 availablePhysicalMemory();
int memoryLoad();
int netbiosAdapterCount();
// The first adapter's hardware address as "00-1A-2B-3C-4D-5E\r\n"; empty when there is none.
QString firstMacAddress();

// Runs the program with its arguments (no shell) and returns its standard output. exitCode is
// the process's exit code, -1 when it crashed, -2 when it could not start or did not finish
// within timeoutMs (it is then killed; -1 waits without a limit).
QString runProcess(const QString &program, const QStringList &arguments, const QString &workingDir,
                   int &exitCode, int timeoutMs = -1);
