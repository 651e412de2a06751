#include "DLXDataServerProcess.h"
#include "DLXStartup.h"
#include "DataTestEnvironment.h"
#include "TVQTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Startup, RelativeProjectPathsResolveAgainstTheWorkingFolder)
{
    const struct
    {
        QStringList arguments;
        QString project;
        QString screenshot;
    } cases[] = {
        {{"Loftwise"}, "", ""},
        {{"Loftwise", "a/b.ZPJ"}, "/work/dir/a/b.ZPJ", ""},
        {{"Loftwise", "../b.ZPJ", "ignored.ZPJ"}, "/work/b.ZPJ", ""},
        {{"Loftwise", "/abs/c.ZPJ"}, "/abs/c.ZPJ", ""},
        {{"Loftwise", "--screenshot", "out.png"}, "", "/work/dir/out.png"},
        {{"Loftwise", "--screenshot", "/tmp/o.png", "x.ZPJ"}, "/work/dir/x.ZPJ", "/tmp/o.png"},
    };
    for (const auto &c : cases) {
        const DLXStartup::Arguments parsed = DLXStartup::parseArguments(c.arguments, "/work/dir");
        EXPECT_EQ(parsed.projectPath, c.project) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.screenshotPath, c.screenshot) << c.arguments.join(' ').toStdString();
    }
}

TEST(Startup, TheLanguageChoosesTheTranslators)
{
    const std::pair<QString, std::size_t> cases[] = {{"", 4},   {"chs", 4}, {"en", 1},
                                                     {"EN", 0}, {"Chs", 0}, {"fr", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(DLXStartup::installTranslators(c.first, "/nowhere").size(), c.second)
            << c.first.toStdString();
}

TEST(Startup, TheLanguageComesFromTheOptionsOrIsEmpty)
{
    datatest::resetEnvironment();
    const TVQModel system = datatest::loadProgramDatabase("SysInfo.TVQ");
    EXPECT_EQ(DLXStartup::language(system), "chs");
    system.findTable("Option", "DB").clear();
    EXPECT_EQ(DLXStartup::language(system), "");
    EXPECT_EQ(DLXStartup::language(TVQModel()), "");
}

class DataServerTest : public ::testing::Test
{
protected:
    QString script(const QString &name, const QByteArray &body)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    QTemporaryDir m_folder;
};

TEST_F(DataServerTest, AMissingServerIsNoErrorAndARunningOneIsFoundByName)
{
    DLXDataServerProcess server;
    EXPECT_EQ(server.start(m_folder.filePath("absent")), DLXDataServerProcess::Start::NotInstalled);
    EXPECT_TRUE(DLXDataServerProcess::isProcessRunning(
        QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    EXPECT_FALSE(DLXDataServerProcess::isProcessRunning("no-such-program-here"));
}

TEST_F(DataServerTest, AServerThatNeverAnswersFailsAfterABoundedHandshake)
{
    DLXDataServerProcess server;
    server.setHandshakeTimeout(400);
    server.setReadyProbe([] { return false; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(server.start(script("silent-server", "exec sleep 30")),
              DLXDataServerProcess::Start::Failed);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(server.process().state(), QProcess::NotRunning);
}

TEST_F(DataServerTest, StoppingAsksFirstAndKillsAServerThatStays)
{
    // Ready once it ignores the request to stop.
    const QString marker = m_folder.filePath("ready");
    DLXDataServerProcess server;
    server.setReadyProbe([marker] { return QFile::exists(marker); });
    server.setStopTimeout(300);
    ASSERT_EQ(server.start(script("stubborn-server",
                                  "trap '' TERM\ntouch ready\nwhile :; do sleep 1; done")),
              DLXDataServerProcess::Start::Started);
    QElapsedTimer clock;
    clock.start();
    server.stop();
    EXPECT_EQ(server.process().state(), QProcess::NotRunning);
    // It was asked, given its time, then killed.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 10000);
}

} // namespace
