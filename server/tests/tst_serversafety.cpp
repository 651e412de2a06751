/*
 * Starts real server processes and checks what they do with input they have to refuse: malformed
 * packages, missing or wrong tokens, start options that are ruled out and requests over the size
 * limit. RawClient sends bytes of its own choosing and reports the reply's status, where 0 is
 * success, a positive number a refusal and -1 no reply at all. DLXRemoteDataProxy goes through the
 * normal client path, where a refusal shows as false or as an XKQException. Tests that send calls
 * run registerRemoteCallTypes() first, and a Ping after a refusal tells whether the server still
 * answers on that connection.
 */
#include "CorvanePeer.h"
#include "DLXRemoteDataProxy.h"
#include "DLXRequestPackage.h"
#include "DLXResponsePackage.h"
#include "DLXServerToken.h"
#include "DataTestEnvironment.h"
#include "OpenProject.h"
#include "ServerProcess.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>

#include <condition_variable>
#include <mutex>

namespace {

// A bare client that sends any bytes as a call.
class RawClient : public CorvaneNet::IAsyncHandler
{
public:
    explicit RawClient(const CorvaneNet::SystemAddress &server)
        : m_server(server)
    {
        // Startup() gets this object as its handler, so it is called in the body, when the mutex,
        // condition variable and flag below already exist.
        m_peer.Startup(0, this);
        m_peer.Connect(server);
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate covers an acceptance that came before the wait began. After ten seconds
        // without one the constructor returns all the same, with m_accepted still false.
        m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_accepted; });
    }
    void OnConnectionRequestAccepted(const CorvaneNet::SystemAddress &) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_accepted = true;
        m_changed.notify_all();
    }
    // The reply's status, or -1 when there is none.
    int call(const wchar_t *method, const QByteArray &bytes)
    {
        CorvaneNet::MemoryStream request(std::vector<char>(bytes.begin(), bytes.end()));
        CorvaneNet::MemoryStream reply;
        if (!m_peer.CallBlocking(method, request, reply, m_server))
            return -1;
        DLXResponsePackage response;
        response.readFrom(reply);
        return response.status();
    }
    int call(const DLXRequestPackage &package)
    {
        CorvaneNet::MemoryStream stream;
        package.writeTo(stream);
        // The method is sent twice: as the name of the call and inside the package bytes. The
        // other overload takes the two apart, so that a case can make them disagree.
        return call(package.method().c_str(),
                    QByteArray(stream.Bytes().data(), int(stream.Bytes().size())));
    }

private:
    CorvaneNet::SystemAddress m_server;
    CorvaneNet::CorvanePeer m_peer;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_accepted = false;
};

// Gives the bytes that RawClient would send for the package, so that a case can cut or overwrite
// them first.
QByteArray packageBytes(const DLXRequestPackage &package)
{
    CorvaneNet::MemoryStream stream;
    package.writeTo(stream);
    return QByteArray(stream.Bytes().data(), int(stream.Bytes().size()));
}

} // namespace

TEST(ServerSafety, MalformedPackagesAndChangeLogsGetAnErrorReplyAndTheServerStillAnswers)
{
    registerRemoteCallTypes();
    ServerProcess server;
    ASSERT_TRUE(server.start()) << server.output().constData();
    RawClient client(server.address());
    DLXRequestPackage create(L"CreateProject");
    create.add(L"ProjectID", DLXKeyValue::UInt64, QVariant(qulonglong(7)));
    ASSERT_EQ(0, client.call(create));
    // The path is joined without a separator, so projectsFolder() has to end with a slash.
    const QString database = server.projectsFolder() + QStringLiteral("7/DLXProjectTemplate.TVQ");
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes before any bad call, compared again at the end of the test. The file is closed in
    // between because an open QFile cannot be opened a second time.
    const QByteArray stored = file.readAll();
    file.close();

    DLXRequestPackage save(L"SaveProjectData");
    save.add(L"ProjectID", DLXKeyValue::UInt64, QVariant(qulonglong(7)));
    save.add(L"ChangeLog", DLXKeyValue::Changelog, QVariant::fromValue(DLXChangelog()));
    // A well-formed save with an empty change log, from which the broken packages are cut.
    const QByteArray good = packageBytes(save);
    // The change log value starts after method, count, the id value and the log's key and code.
    const int logAt = good.size() - 8 - 4;
    // Keeps everything before the log's length, then writes a new length and the new log. The
    // length always matches the bytes given, so the server gets as far as reading the log itself:
    // "ffffff7f00000000" is 8 bytes and goes out behind a length of 8.
    auto withLog = [&good, logAt](const char *hex) {
        const QByteArray log = QByteArray::fromHex(hex);
        QByteArray bytes = good.left(logAt);
        const qint32 size = log.size();
        bytes.append(reinterpret_cast<const char *>(&size), 4);
        return bytes + log;
    };
    struct Case
    {
        const char *name;
        const wchar_t *method;
        QByteArray bytes;
    };
    // The type code case overwrites 4 bytes at 12 from the end, which are the code in front of the
    // 8-byte project id. The last case sends a good package under a method name the server does
    // not have.
    const Case cases[] = {
        {"no bytes", L"SaveProjectData", QByteArray()},
        {"garbage", L"SaveProjectData", QByteArray("\xff\xff\xff\x7f garbage", 12)},
        {"cut package", L"SaveProjectData", good.left(good.size() - 3)},
        {"unknown type code", L"CreateProject",
         packageBytes(create).replace(packageBytes(create).size() - 12, 4,
                                      QByteArray::fromHex("63000000"))},
        {"change log with a huge table count", L"SaveProjectData", withLog("ffffff7f00000000")},
        {"change log of a missing table", L"SaveProjectData",
         withLog("01000000"
                 "07"
                 "4e6f5461626c65"
                 "00"
                 "00"
                 "00000000"
                 "01000000"
                 "0100000000000000"
                 "02"
                 "00000000"
                 "00000000"
                 "00000000")},
        {"unknown method", L"FormatDisk", good},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Greater than 0 asks for an error reply: 0 would mean the call was accepted, and -1 that
        // the server dropped it without an answer.
        EXPECT_GT(client.call(c.method, c.bytes), 0);
        EXPECT_EQ(0, client.call(DLXRequestPackage(L"Ping")));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored, file.readAll()) << "a refused save writes nothing";
}

TEST(ServerSafety, ATokenProtectedServerRefusesAMissingOrWrongToken)
{
    registerRemoteCallTypes();
    QTemporaryDir folder;
    const QString tokenFile = folder.filePath(QStringLiteral("token"));
    QString error;
    ASSERT_TRUE(createServerToken(tokenFile, &error)) << error.toStdString();
    const QByteArray token = readServerToken(tokenFile, &error);
    ASSERT_EQ(64, token.size()) << error.toStdString();

    ServerProcess server({QStringLiteral("--token-file"), tokenFile});
    ASSERT_TRUE(server.start()) << server.output().constData();
    struct Case
    {
        const char *name;
        QByteArray token;
        bool admitted;
    };
    // The wrong token is as long as a real one, 64 bytes, so its content is the only thing wrong
    // with it.
    const Case cases[] = {
        {"no token", QByteArray(), false},
        {"wrong token", QByteArray(64, 'a'), false},
        {"the token", token, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DLXRemoteDataProxy proxy(server.address(), c.token, server.projectsFolder());
        if (c.admitted) {
            EXPECT_TRUE(proxy.ping());
            EXPECT_TRUE(proxy.createProject(5, QStringLiteral("P")));
        } else {
            // A refusal reaches the caller in two ways: ping() returns false, while
            // createProject() throws.
            EXPECT_FALSE(proxy.ping());
            EXPECT_THROW(proxy.createProject(5, QStringLiteral("P")), XKQException);
        }
    }

    // Repeated refusals end the connection.
    RawClient raw(server.address());
    int status = 0;
    // The package carries no token, so each Ping is refused. Only the third status is kept, which
    // shows that the connection still answered then; the fourth call gets no reply.
    for (int i = 0; i < 3; ++i)
        status = raw.call(DLXRequestPackage(L"Ping"));
    EXPECT_GT(status, 0);
    EXPECT_EQ(-1, raw.call(DLXRequestPackage(L"Ping")));
}

TEST(ServerSafety, TheServerRefusesToStartUnsafely)
{
    QTemporaryDir folder;
    const QString openToken = folder.filePath(QStringLiteral("open"));
    QFile open(openToken);
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    // Full length, so that the read permission for others set below is the only reason to refuse
    // this file.
    open.write(QByteArray(64, 'k'));
    open.close();
    open.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const QString shortToken = folder.filePath(QStringLiteral("short"));
    QFile brief(shortToken);
    ASSERT_TRUE(brief.open(QIODevice::WriteOnly));
    brief.write("abc");
    brief.close();
    // Readable by its owner alone, so that the length, 3 bytes instead of 64, is the only reason
    // left.
    brief.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    const QStringList cases[] = {
        {QStringLiteral("--listen"), QStringLiteral("0.0.0.0")},
        {QStringLiteral("--token-file"), openToken},
        {QStringLiteral("--token-file"), shortToken},
        {QStringLiteral("--token-file"), folder.filePath(QStringLiteral("missing"))},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        ServerProcess server(arguments);
        EXPECT_FALSE(server.start());
        EXPECT_FALSE(server.output().contains("Listening"));
    }
}

// A save above the server's limit is refused with a reply that names the limit, whether it goes
// in parts over ENet or announced over the bulk path; the connection goes on.
TEST(ServerSafety, ARequestAboveTheLimitIsRefusedNamingTheLimit)
{
    datatest::resetEnvironment();
    registerRemoteCallTypes();
    ServerProcess server({QStringLiteral("--max-request-mb"), QStringLiteral("1")});
    ASSERT_TRUE(server.start()) << server.output().constData();
    DLXRemoteDataProxy proxy(server.address(), QByteArray(), server.projectsFolder());
    ASSERT_TRUE(proxy.createProject(7, QStringLiteral("P")));
    // Below and above the size from which a call goes over the bulk path.
    for (const int mebibytes : {2, 5}) {
        SCOPED_TRACE(mebibytes);
        OpenProject project(7, proxy.getProjectData(7, QString(), false));
        // With a limit of 1 MiB, or 1048576 bytes, the passes send 2 << 20 = 2097152 and 5 << 20 =
        // 5242880 bytes. QBuffer works on this array through a pointer, so the array has to
        // outlive the save.
        QByteArray geometry(mebibytes << 20, 'g');
        QBuffer buffer(&geometry);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        QString said;
        try {
            proxy.saveModelData(&project, 9001, &in, TVQModel());
        } catch (const XKQException &error) {
            said = error.message();
        }
        // If the save went through, said would still be empty and this check would fail.
        EXPECT_TRUE(said.contains(QStringLiteral("(1 MiB, its option --max-request-mb)")))
            << said.toStdString();
        EXPECT_TRUE(proxy.ping());
    }
}
