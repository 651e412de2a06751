/*
 * Tests the HTTP side over real sockets on the local machine. A fixture starts the service on a
 * temporary data folder with one user and a few documents; send() issues a request and runs a
 * nested event loop until the answer is in, which the service in this same process needs as well.
 * token() and bearer() build on send() to log in before documents are asked for. Further tests
 * take the server class alone, to check where it agrees to listen and how it answers a header that
 * is too long, and run the built fixture program as a separate process.
 */
#include "HttpCloudService.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// What a test keeps of an answer after the network reply is deleted. The status stays 0 when no
// HTTP answer came, because the missing attribute converts to 0.
struct Reply
{
    int status = 0;
    QByteArray body;
    // A body that is no JSON object gives an empty object, so a lookup in it yields an empty value
    // and the comparison in the test fails, not the parsing.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

class HttpCloudServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The password holds a space, the characters that have a meaning in form data (& = % +)
        // and text outside Latin-1, so a slip in encoding or decoding shows as a refused login.
        ASSERT_TRUE(HttpCloudService::addUser(m_dir.path(), "ann", "pa ss&=%+密码"));
        // A user's folder is named by the hex digits of the name's bytes: "ann" becomes "616e6e".
        // The documents written below need the folder and its "Plans" subfolder to exist first.
        QDir().mkpath(HttpCloudService::documentsFolder(m_dir.path()) + "/" +
                      QString::fromLatin1(QByteArray("ann").toHex()) + "/Plans");
        writeDocument("Plans/site.zpj", "project bytes");
        writeDocument("notes.txt", "hello");
        // A link out of the user's folder is neither listed nor served.
        QFile::link(HttpCloudService::accountsFile(m_dir.path()),
                    HttpCloudService::documentsFolder(m_dir.path()) + "/" +
                        QString::fromLatin1(QByteArray("ann").toHex()) + "/users.json");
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

    // Takes path and query as they go into the address, so a caller encodes its own special
    // characters. The port is read from the running service at each call.
    QUrl url(const QString &pathAndQuery) const
    {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(m_service.port()).arg(pathAndQuery));
    }

    // Sends one request and waits up to 20 seconds for its end. After a timeout the reply is read
    // as it stands, so a service that stays silent shows as status 0 with an empty body, not as a
    // hanging test.
    Reply send(const QByteArray &verb, const QUrl &address, const QByteArray &body = {},
               const QByteArray &authorization = {})
    {
        QNetworkRequest request(address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        // Empty means that the header is left out altogether, which is how the tests play a client
        // that does not identify itself.
        if (!authorization.isEmpty())
            request.setRawHeader("Authorization", authorization);
        QNetworkReply *reply = m_network.sendCustomRequest(request, verb, body);
        QEventLoop loop;
        // Connecting after the send is early enough, since the reply's signals come from the event
        // loop, which starts to run at exec() below.
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        Reply result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        delete reply;
        return result;
    }

    // Asks for a token with the password grant. The client's credentials default to the pair that
    // SetUp() configured, so a test overrides them only to have them refused.
    Reply token(const QString &user, const QString &password,
                const QByteArray &client = "Basic " + QByteArray("client:secret").toBase64())
    {
        QUrlQuery form;
        form.addQueryItem("grant_type", "password");
        // QUrlQuery takes values that are already percent-encoded and leaves a plain "+" alone, so
        // both are encoded first: "pa ss&=%+" goes out as "pa%20ss%26%3D%25%2B". Without this the
        // "&" would end the password early.
        form.addQueryItem("username", QString::fromLatin1(QUrl::toPercentEncoding(user)));
        form.addQueryItem("password", QString::fromLatin1(QUrl::toPercentEncoding(password)));
        return send("POST", url("/account/oauth2/token"),
                    form.toString(QUrl::FullyEncoded).toLatin1(), client);
    }

    // Logs in anew at each call and returns the whole value of the Authorization header.
    QByteArray bearer()
    {
        return "Bearer " +
               token("ann", "pa ss&=%+密码").json().value("access_token").toString().toLatin1();
    }

    // Declared first and so destroyed last: the service and the network client are gone before the
    // folder is removed.
    QTemporaryDir m_dir;
    HttpCloudService m_service;
    QNetworkAccessManager m_network;
};

TEST_F(HttpCloudServiceTest, TokenEndpointAnswersAsOAuth2)
{
    const Reply good = token("ann", "pa ss&=%+密码");
    EXPECT_EQ(good.status, 200);
    EXPECT_EQ(good.json().value("access_token").toString().size(), 64);

    // A wrong password and an unknown user get the same status and error, so the answer does not
    // tell which names exist. The last two rows have the right user and password but a wrong or
    // absent client, and there the client is what gets refused.
    const struct
    {
        const char *user;
        const char *password;
        QByteArray client;
        int status;
        const char *error;
    } failures[] = {
        {"ann", "pa ss&=%+密", "Basic " + QByteArray("client:secret").toBase64(), 401,
         "invalid_grant"},
        {"nobody", "pa ss&=%+密码", "Basic " + QByteArray("client:secret").toBase64(), 401,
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

// The password in the address is wrong as well, so 400 instead of 401 shows that the place of the
// credentials is refused and not the login.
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
    // The folder counts as an entry of its own: "Plans", "Plans/site.zpj" and "notes.txt" make 3.
    // A fourth would be the link that SetUp() made to the accounts file.
    ASSERT_EQ(files.size(), 3);
    QString siteId, plansId;
    for (const QJsonValue &value : files) {
        const QJsonObject entry = value.toObject();
        if (entry.value("fullName").toString() == "Plans/site.zpj") {
            siteId = entry.value("id").toString();
            // "project bytes" is 7 + 1 + 5 = 13 bytes long.
            EXPECT_EQ(entry.value("size").toDouble(), 13.0);
            EXPECT_EQ(entry.value("extension").toString(), QString("zpj"));
        }
        if (entry.value("fullName").toString() == "Plans") {
            plansId = entry.value("id").toString();
            EXPECT_TRUE(entry.value("folder").toBool());
        }
    }
    // With an empty id the address below would name no file at all and the request would test
    // something else.
    ASSERT_FALSE(siteId.isEmpty());
    const Reply content =
        send("GET", url("/document/api/file/" + siteId + "?content"), {}, authorization);
    EXPECT_EQ(content.status, 200);
    EXPECT_EQ(content.body, QByteArray("project bytes"));
    const Reply meta =
        send("GET", url("/document/api/file/" + plansId + "?meta"), {}, authorization);
    EXPECT_EQ(meta.json().value("files").toArray().size(), 1);

    // A path leading out of the folder, a made-up id, and the id of a folder, which has no content
    // to send. Encoding turns the slashes of the first into %2F, so it arrives as one segment of
    // the path.
    for (const QString &unknown : {QString("../../http-users.json"), QString("0000"), plansId})
        EXPECT_EQ(send("GET",
                       url("/document/api/file/" + QUrl::toPercentEncoding(unknown) + "?content"),
                       {}, authorization)
                      .status,
                  404)
            << unknown.toStdString();
}

TEST(HttpServer, PlainHttpStaysOnLoopbackAndTlsNeedsAValidPair)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.pem"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The markers are those of a certificate but the text between them is not, so the file can be
    // read and the refusal has to come from its content: "not valid" instead of "read".
    junk.write("-----BEGIN CERTIFICATE-----\nnot base64\n-----END CERTIFICATE-----\n");
    junk.close();
    // The first two rows ask for plain HTTP beyond loopback. The next two name a file that is
    // missing or leave out the key, and the last gives two readable files that hold no pair. Each
    // row names a word its message must contain, so a refusal for another reason fails the test.
    const struct
    {
        QHostAddress address;
        QString certificate;
        QString key;
        const char *error;
    } cases[] = {
        {QHostAddress::AnyIPv4, "", "", "loopback"},
        {QHostAddress("192.0.2.7"), "", "", "loopback"},
        {QHostAddress::AnyIPv4, dir.filePath("missing.pem"), dir.filePath("missing.key"), "read"},
        {QHostAddress::LocalHost, junk.fileName(), "", "read"},
        {QHostAddress::LocalHost, junk.fileName(), junk.fileName(), "not valid"},
    };
    for (const auto &c : cases) {
        HttpServer server;
        HttpListenOptions options;
        options.address = c.address;
        options.certificateFile = c.certificate;
        options.keyFile = c.key;
        QString error;
        EXPECT_FALSE(server.start(options, &error)) << c.error;
        EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
        EXPECT_FALSE(server.isListening());
    }
}

// The program runs twice on one data folder, once to store the user and once to serve. The login
// in the second run therefore rests on what the first one left on disk.
TEST(HttpFixture, AddsAUserFromStandardInputAndServesItsToken)
{
    QTemporaryDir dir;
    QProcess add;
    add.start(LOFTWISE_HTTP_FIXTURE, {"--data", dir.path(), "--add-user", "ann"});
    ASSERT_TRUE(add.waitForStarted());
    add.write(QString::fromUtf8("pa ss&=%密码\n").toUtf8());
    add.closeWriteChannel();
    ASSERT_TRUE(add.waitForFinished(60000));
    EXPECT_EQ(add.exitCode(), 0) << add.readAllStandardError().constData();

    QProcess serve;
    serve.start(LOFTWISE_HTTP_FIXTURE, {"--data", dir.path()});
    ASSERT_TRUE(serve.waitForReadyRead(60000));
    // The line reads "port <number>"; mid(5) below skips the five characters of "port ".
    const QByteArray line = serve.readLine().trimmed();
    ASSERT_TRUE(line.startsWith("port ")) << line.constData();
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl("http://127.0.0.1:" + QString::fromLatin1(line.mid(5)) + "/account/oauth2/token"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // No client credentials go along, and 200 is expected all the same, unlike with the service
    // above, which was started with a client id and secret.
    QNetworkReply *reply =
        network.post(request, "grant_type=password&username=ann&password=" +
                                  QUrl::toPercentEncoding(QString::fromUtf8("pa ss&=%密码")));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_FALSE(QJsonDocument::fromJson(reply->readAll())
                     .object()
                     .value("access_token")
                     .toString()
                     .isEmpty());
    delete reply;
    // Waiting after the kill lets the process end before its QProcess is destroyed, which would
    // otherwise warn about a running process.
    serve.kill();
    serve.waitForFinished();
}

TEST(HttpServer, AnOversizedHeaderIsAnsweredAndClosed)
{
    HttpServer server;
    ASSERT_TRUE(server.start({}));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
    // The header line has no end, so the server must refuse it by its size and not wait for the
    // rest. Qt holds these bytes back until the connection stands, which happens once the loop
    // runs.
    socket.write("GET / HTTP/1.1\r\nX: " + QByteArray(40000, 'a'));
    QEventLoop loop;
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    // What arrived before the close can still be read after the socket has disconnected.
    EXPECT_TRUE(socket.readAll().startsWith("HTTP/1.1 431 "));
}

} // namespace
