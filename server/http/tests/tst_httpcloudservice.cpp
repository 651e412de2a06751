#include "HttpCloudService.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct Reply
{
    int status = 0;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

class HttpCloudServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HttpCloudService::addUser(m_dir.path(), "ann", "pa ss&=%+密码"));
        QDir().mkpath(HttpCloudService::documentsFolder(m_dir.path()) + "/" +
                      QString::fromLatin1(QByteArray("ann").toHex()) + "/Plans");
        writeDocument("Plans/site.zpj", "project bytes");
        writeDocument("notes.txt", "hello");
        HttpCloudOptions options;
        options.dataFolder = m_dir.path();
        options.clientId = "client";
        options.clientSecret = "secret";
        QString error;
        ASSERT_TRUE(m_service.start(options, &error)) << error.toStdString();
    }

    void writeDocument(const QString &relative, const QByteArray &bytes)
    {
        QFile file(HttpCloudService::documentsFolder(m_dir.path()) + "/" +
                   QString::fromLatin1(QByteArray("ann").toHex()) + "/" + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QUrl url(const QString &pathAndQuery) const
    {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(m_service.port()).arg(pathAndQuery));
    }

    Reply send(const QByteArray &verb, const QUrl &address, const QByteArray &body = {},
               const QByteArray &authorization = {})
    {
        QNetworkRequest request(address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        if (!authorization.isEmpty())
            request.setRawHeader("Authorization", authorization);
        QNetworkReply *reply = m_network.sendCustomRequest(request, verb, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        Reply result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        delete reply;
        return result;
    }

    Reply token(const QString &user, const QString &password,
                const QByteArray &client = "Basic " + QByteArray("client:secret").toBase64())
    {
        QUrlQuery form;
        form.addQueryItem("grant_type", "password");
        form.addQueryItem("username", QString::fromLatin1(QUrl::toPercentEncoding(user)));
        form.addQueryItem("password", QString::fromLatin1(QUrl::toPercentEncoding(password)));
        return send("POST", url("/account/oauth2/token"),
                    form.toString(QUrl::FullyEncoded).toLatin1(), client);
    }

    QByteArray bearer()
    {
        return "Bearer " +
               token("ann", "pa ss&=%+密码").json().value("access_token").toString().toLatin1();
    }

    QTemporaryDir m_dir;
    HttpCloudService m_service;
    QNetworkAccessManager m_network;
};

TEST_F(HttpCloudServiceTest, TokenEndpointAnswersAsOAuth2)
{
    const Reply good = token("ann", "pa ss&=%+密码");
    EXPECT_EQ(good.status, 200);
    EXPECT_EQ(good.json().value("access_token").toString().size(), 64);

    const struct
    {
        const char *user;
        const char *password;
        QByteArray client;
        int status;
        const char *error;
    } failures[] = {
        {"ann", "pa ss&=%+密", "Basic " + QByteArray("client:secret").toBase64(), 400,
         "invalid_grant"},
        {"nobody", "pa ss&=%+密码", "Basic " + QByteArray("client:secret").toBase64(), 400,
         "invalid_grant"},
        {"ann", "pa ss&=%+密码", "Basic " + QByteArray("client:wrong").toBase64(), 401,
         "invalid_client"},
        {"ann", "pa ss&=%+密码", "", 401, "invalid_client"},
    };
    for (const auto &f : failures) {
        const Reply reply =
            token(QString::fromUtf8(f.user), QString::fromUtf8(f.password), f.client);
        EXPECT_EQ(reply.status, f.status) << f.user << " " << f.client.data();
        EXPECT_EQ(reply.json().value("error").toString(), QString(f.error));
    }
}

TEST_F(HttpCloudServiceTest, CredentialsInTheAddressAreRefused)
{
    const Reply reply =
        send("POST", url("/account/oauth2/token?grant_type=password&username=ann&password=x"), {},
             "Basic " + QByteArray("client:secret").toBase64());
    EXPECT_EQ(reply.status, 400);
}

TEST_F(HttpCloudServiceTest, DocumentsNeedAValidTokenAndAreAddressedById)
{
    EXPECT_EQ(send("GET", url("/document/api/file?all")).status, 401);
    EXPECT_EQ(send("GET", url("/document/api/file?all"), {}, "Bearer forged").status, 401);

    const QByteArray authorization = bearer();
    const Reply listing = send("GET", url("/document/api/file?all"), {}, authorization);
    ASSERT_EQ(listing.status, 200);
    const QJsonArray files = listing.json().value("files").toArray();
    ASSERT_EQ(files.size(), 3);
    QString siteId, plansId;
    for (const QJsonValue &value : files) {
        const QJsonObject entry = value.toObject();
        if (entry.value("fullName").toString() == "Plans/site.zpj") {
            siteId = entry.value("id").toString();
            EXPECT_EQ(entry.value("size").toDouble(), 13.0);
            EXPECT_EQ(entry.value("extension").toString(), QString("zpj"));
        }
        if (entry.value("fullName").toString() == "Plans") {
            plansId = entry.value("id").toString();
            EXPECT_TRUE(entry.value("folder").toBool());
        }
    }
    ASSERT_FALSE(siteId.isEmpty());
    const Reply content =
        send("GET", url("/document/api/file/" + siteId + "?content"), {}, authorization);
    EXPECT_EQ(content.status, 200);
    EXPECT_EQ(content.body, QByteArray("project bytes"));
    const Reply meta =
        send("GET", url("/document/api/file/" + plansId + "?meta"), {}, authorization);
    EXPECT_EQ(meta.json().value("files").toArray().size(), 1);

    for (const QString &unknown : {QString("../../http-users.json"), QString("0000"), plansId})
        EXPECT_EQ(send("GET",
                       url("/document/api/file/" + QUrl::toPercentEncoding(unknown) + "?content"),
                       {}, authorization)
                      .status,
                  404)
            << unknown.toStdString();
}

TEST(HttpServer, PlainHttpStaysOnLoopback)
{
    HttpServer server;
    HttpListenOptions options;
    options.address = QHostAddress::AnyIPv4;
    QString error;
    EXPECT_FALSE(server.start(options, &error));
    EXPECT_TRUE(error.contains("loopback"));
    EXPECT_FALSE(server.isListening());
}

TEST(HttpServer, AnOversizedHeaderIsAnsweredAndClosed)
{
    HttpServer server;
    ASSERT_TRUE(server.start({}));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
    socket.write("GET / HTTP/1.1\r\nX: " + QByteArray(40000, 'a'));
    QEventLoop loop;
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(socket.readAll().startsWith("HTTP/1.1 431 "));
}

} // namespace
