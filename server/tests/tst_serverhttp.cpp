// The server program's HTTP side: users added by the server command, tokens issued over HTTP by
// the running server, next to its remote calls.
#include "DLXRemoteDataProxy.h"
#include "DataTestEnvironment.h"
#include "OpenProject.h"
#include "ServerProcess.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrlQuery>

#include <memory>
#include <vector>

namespace {

constexpr int kTimeoutMs = 20000;

// Runs the server command that adds a user, with the password on standard input.
int addUser(const QString &accounts, const QString &user, const QString &password)
{
    QProcess process;
    process.start(QStringLiteral(LOFTWISE_SERVER_PROGRAM),
                  {QStringLiteral("--http-data"), accounts, QStringLiteral("--add-user"), user});
    process.write(password.toUtf8() + '\n');
    process.closeWriteChannel();
    process.waitForFinished(kTimeoutMs);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

struct Reply
{
    int status = 0;
    QJsonObject body;
};

// One password-grant request; the connection is closed by the server after the reply.
// The HTTP port the server printed; 0 when it printed none.
quint16 httpPortOf(ServerProcess &server)
{
    if (!server.waitForOutput("HTTP on 127.0.0.1:"))
        return 0;
    const QByteArray output = server.output();
    const int at = output.indexOf("HTTP on 127.0.0.1:") + int(qstrlen("HTTP on 127.0.0.1:"));
    return quint16(output.mid(at, output.indexOf('\n', at) - at).toUInt());
}

Reply requestToken(quint16 port, const QString &user, const QString &password)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
    form.addQueryItem(QStringLiteral("username"), QString::fromUtf8(QUrl::toPercentEncoding(user)));
    form.addQueryItem(QStringLiteral("password"),
                      QString::fromUtf8(QUrl::toPercentEncoding(password)));
    const QByteArray body = form.query(QUrl::FullyEncoded).toUtf8();
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(kTimeoutMs))
        return {};
    socket.write("POST /account/oauth2/token HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray answer;
    while (socket.waitForReadyRead(kTimeoutMs))
        answer += socket.readAll();
    answer += socket.readAll();
    Reply reply;
    reply.status = answer.mid(answer.indexOf(' ') + 1, 3).toInt();
    reply.body = QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
    return reply;
}

} // namespace

TEST(ServerHttp, TheRunningServerIssuesTokensToUsersItsCommandAdded)
{
    QTemporaryDir folder;
    const QString accounts = folder.filePath(QStringLiteral("accounts"));
    const QString password = QStringLiteral("p&ss=w%rd 大楼");
    ASSERT_EQ(0, addUser(accounts, QStringLiteral("ann"), password));

    ServerProcess server({QStringLiteral("--http-port"), QStringLiteral("0"),
                          QStringLiteral("--http-data"), accounts});
    ASSERT_TRUE(server.start()) << server.output().constData();
    const quint16 port = httpPortOf(server);
    ASSERT_NE(0, port) << server.output().constData();

    const Reply granted = requestToken(port, QStringLiteral("ann"), password);
    EXPECT_EQ(200, granted.status);
    EXPECT_FALSE(granted.body.value(QStringLiteral("access_token")).toString().isEmpty());
    const Reply refused = requestToken(port, QStringLiteral("ann"), QStringLiteral("wrong"));
    EXPECT_EQ(401, refused.status);
    EXPECT_EQ(QStringLiteral("invalid_grant"),
              refused.body.value(QStringLiteral("error")).toString());

    // The remote-call side still runs beside it, and SIGTERM ends both.
    server.stop();
    EXPECT_EQ(0, server.exitCode());
}

// Idle connections to the HTTP side, more than the server may hold files open, never take the
// files its projects need: a project is still made, opened and saved, and the HTTP side answers.
TEST(ServerHttp, IdleConnectionsLeaveTheServerTheFilesItsProjectsNeed)
{
    constexpr int kFileLimit = 128;
    datatest::resetEnvironment();
    registerRemoteCallTypes();
    QTemporaryDir folder;
    ServerProcess server({QStringLiteral("--http-port"), QStringLiteral("0"),
                          QStringLiteral("--http-data"), folder.path()});
    server.setLauncher({QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("ulimit -n %1 && exec \"$0\" \"$@\"").arg(kFileLimit)});
    ASSERT_TRUE(server.start()) << server.output().constData();
    const quint16 port = httpPortOf(server);
    ASSERT_NE(0, port) << server.output().constData();

    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < kFileLimit + 32; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QStringLiteral("127.0.0.1"), port);
        ASSERT_TRUE(idle.back()->waitForConnected(kTimeoutMs)) << i;
    }
    // Answered after the server has taken in every idle connection before it.
    EXPECT_EQ(401, requestToken(port, QStringLiteral("nobody"), QStringLiteral("x")).status);

    DLXRemoteDataProxy proxy(server.address(), QByteArray(), server.projectsFolder());
    ASSERT_TRUE(proxy.createProject(7, QStringLiteral("P")));
    OpenProject project(7, proxy.getProjectData(7, QString(), false));
    const TVQTable info =
        project.model().findTable(QStringLiteral("ProjectInfo"), QStringLiteral("DB"));
    ASSERT_FALSE(info.isEmpty());
    info.record(0).setAsString(QStringLiteral("Name"), QStringLiteral("Renamed"));
    EXPECT_TRUE(proxy.saveProjectData(&project));
    EXPECT_EQ(QStringLiteral("Renamed"),
              proxy.getProjectData(7, QString(), false)
                  .findTable(QStringLiteral("ProjectInfo"), QStringLiteral("DB"))
                  .record(0)
                  .asString(QStringLiteral("Name")));
}
