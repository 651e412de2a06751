// Every program and tool answers "--help" and "-h" with its usage on standard output and status
// 0, without a display and before it touches anything.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Program
{
    QString name;
    QString path;
};

// "name=path" pairs separated by "|", as the build lists them.
std::vector<Program> programs()
{
    std::vector<Program> list;
    for (const QString &entry : QStringLiteral(LOFTWISE_HELP_PROGRAMS).split(QLatin1Char('|'))) {
        const int equals = entry.indexOf(QLatin1Char('='));
        list.push_back({entry.left(equals), entry.mid(equals + 1)});
    }
    return list;
}

} // namespace

TEST(ToolHelp, EveryProgramPrintsItsUsageAndEndsWell)
{
    QTemporaryDir data;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(display));
    // A program that wrote before it answered would leave something here.
    environment.insert(QStringLiteral("LOFTWISE_DATA_DIR"), data.filePath(QStringLiteral("data")));
    const std::vector<Program> list = programs();
    ASSERT_GE(list.size(), 10u);
    for (const Program &program : list) {
        for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            SCOPED_TRACE((program.name + QLatin1Char(' ') + option).toStdString());
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(program.path, {option});
            ASSERT_TRUE(process.waitForFinished(60000));
            const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
            const QString err = QString::fromLocal8Bit(process.readAllStandardError());
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
            EXPECT_TRUE(out.contains(QStringLiteral("usage"), Qt::CaseInsensitive))
                << out.toStdString();
            EXPECT_EQ(err, QString());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("data"))));
}
