/*
 * Checks the queries about the running program, its folders and the machine, and the helper that
 * runs child processes. The machine facts vary by host, so those tests check ranges and
 * consistency, while the process tests use small Unix programs with known output.
 */
#include "PrintQt.h"
#include "XKQFile.h"
#include "XKQSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ProgramLocation, FolderOfTheRunningProgram)
{
    const QString file = programFilePath();
    // Tied to the name of the test executable; renaming that target breaks this line.
    EXPECT_EQ(extractFileName(file), "base_qt_tests");
    // The address of a local variable belongs to no loaded module, and the program's own path must
    // come back.
    int elsewhere = 0;
    EXPECT_EQ(programFilePath(&elsewhere), file);
    EXPECT_EQ(programFolder(), QFileInfo(file).absolutePath());
    EXPECT_EQ(exePath(), programFolder() + pathDelimiter());
    EXPECT_FALSE(isDllModule());
    EXPECT_EQ(currentPath(), QDir::currentPath());
}

TEST(SpecialFolders, UseSlashesAndEndInOne)
{
    for (const QString &folder : {personalFolder(), appDataFolder(), commonDocumentsFolder()}) {
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_TRUE(folder.endsWith('/')) << folder.toStdString();
        EXPECT_FALSE(folder.contains('\\')) << folder.toStdString();
    }
    EXPECT_TRUE(readShellFolder("HKEY_CURRENT_USER\\Nowhere", "Unknown").isEmpty());
    EXPECT_FALSE(userDataFolder().isEmpty());
}

TEST(MachineFacts, FirstMacAddressEndsWithLineBreak)
{
    EXPECT_GE(processorCount(), 1);
    EXPECT_GT(availablePhysicalMemory(), 0u);
    EXPECT_GE(memoryLoad(), 0);
    EXPECT_LE(memoryLoad(), 100);
    EXPECT_FALSE(computerName().isEmpty());
    const QString mac = firstMacAddress();
    EXPECT_EQ(mac.isEmpty(), netbiosAdapterCount() == 0);
    if (!mac.isEmpty()) {
        EXPECT_TRUE(mac.endsWith("\r\n"));
    }
}

TEST(RunProcess, OutputExitCodesAndArgumentsWithoutShell)
{
    QTemporaryDir dir;
    int exitCode = 99;
    // pwd proves the working folder was applied. The expected path is canonical because the
    // temporary folder may be reached through a symbolic link.
    EXPECT_EQ(runProcess("/bin/sh", {"-c", "pwd; exit 3"}, dir.path(), exitCode),
              QDir(dir.path()).canonicalPath() + "\n");
    EXPECT_EQ(exitCode, 3);

    // an argument is passed as it stands, never read by a shell
    EXPECT_EQ(runProcess("/bin/echo", {"a; touch x"}, dir.path(), exitCode), "a; touch x\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));

    EXPECT_TRUE(runProcess("/no/such/program", {}, dir.path(), exitCode).isEmpty());
    // -2 stands for a program that could not be started, -1 below for one ended by a signal.
    EXPECT_EQ(exitCode, -2);

    EXPECT_TRUE(runProcess("/bin/sh", {"-c", "kill -9 $$"}, dir.path(), exitCode).isEmpty());
    EXPECT_EQ(exitCode, -1);
}

TEST(RunProcess, TimeOutKillsTheProcess)
{
    int exitCode = 0;
    // the child would wait forever for input that never comes
    EXPECT_TRUE(runProcess("/bin/cat", {}, QDir::tempPath(), exitCode, 20).isEmpty());
    // A time-out gives the same code as a failed start, so callers cannot tell them apart by it.
    EXPECT_EQ(exitCode, -2);
}
