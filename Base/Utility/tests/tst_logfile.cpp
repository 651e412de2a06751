/*
 * Checks that a LogFile sends each write to Qt's message log and, when open, to its file as well.
 * MessageCatcher routes Qt's messages into g_messages for a test's duration, and readAll fetches
 * what reached the disk. The file tests share one path per process and delete it at the end.
 */
#include "FileText.h"
#include "Utility/LogFile.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vtutil;

namespace {

std::vector<QString> g_messages;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages.push_back(message);
}

// Catches what goes to Qt's message log while it lives.
class MessageCatcher
{
public:
    MessageCatcher()
        : m_previous(qInstallMessageHandler(recordMessage))
    {
        // The list is global, so messages of an earlier test would otherwise be counted in this
        // one.
        g_messages.clear();
    }
    ~MessageCatcher() { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous;
};

std::string logPath()
{
    // The process id keeps test programs running at the same time off each other's file.
    return (std::filesystem::temp_directory_path() /
            ("vtutil-log-" + std::to_string(::getpid()) + ".txt"))
        .string();
}

} // namespace

TEST(LogFileTest, WritesWithoutAFileStillReachTheMessageLog)
{
    const MessageCatcher catcher;
    LogFile log;
    EXPECT_FALSE(log.isOpen());
    log.write("plain");
    log.write(u"\u4E2D");
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[0], QStringLiteral("plain"));
    EXPECT_EQ(g_messages[1], QString::fromUtf16(u"\u4E2D"));
}

TEST(LogFileTest, WritesGoStraightToTheFile)
{
    const MessageCatcher catcher;
    const std::string path = logPath();
    LogFile log;
    ASSERT_TRUE(log.open(vtString(path.c_str())));
    log.write("a");
    log.write('b');
    // Read while the log is still open, so text held back in a buffer would be missed.
    EXPECT_EQ(readAll(path), "ab"); // flushed at once
    log.write(u"\u00E9");
    const std::string longText(3000, 'p'); // past the format's length + 512
    log.printf("[%s|%d]", longText.c_str(), 5);
    const std::wstring wideText(5000, L'w'); // past the old 4096-character buffer
    log.wprintf(u"{%ls}", wideText.c_str());
    log.close();
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(readAll(path), "ab\xC3\xA9[" + longText + "|5]{" + std::string(5000, 'w') + "}");
    // One message per write, however long: two 8-bit, one UTF-16 and the two formatted ones.
    EXPECT_EQ(g_messages.size(), 5u);

    // Opening again replaces the file.
    ASSERT_TRUE(log.open(std::u16string(path.begin(), path.end())));
    log.write("new");
    log.close();
    EXPECT_EQ(readAll(path), "new");
    std::remove(path.c_str());
}

TEST(LogFileTest, OpenFailsOnAMissingFolder)
{
    LogFile log;
    EXPECT_FALSE(log.open(vtString("/nonexistent-folder-of-vtutil/log.txt")));
    EXPECT_FALSE(log.isOpen());
}
