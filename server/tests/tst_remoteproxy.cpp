/*
 * Tests the client side of the remote calls against two kinds of server. For the proxy, a scripted
 * server in this process records the keys of each request and sends whatever reply the test has
 * set, so replies that are short, failed or of the wrong type can be tried at will. For the
 * launcher, the built server or a small shell script runs as a real process, to check when one is
 * started, when waiting for it ends and which one gets stopped. Tests that go through the proxy or
 * the launcher call registerRemoteCallTypes() first.
 */
#include "CorvaneNetMethod.h"
#include "DLXDataServerLauncher.h"
#include "DLXEdoBarDetail.h"
#include "DLXEdoProperty.h"
#include "DLXEdoQuantity.h"
#include "DLXRemoteDataProxy.h"
#include "DLXRequestPackage.h"
#include "DLXResponsePackage.h"
#include "DLXServerNotAnsweringError.h"
#include "OpenProject.h"
#include "ServerProcess.h"
#include "TVQRecord.h"
#include "TVQStreamCommandLog.h"
#include "TVQTable.h"
#include "TestModel.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// A server in this process whose replies the test writes.
class ScriptedServer : public CorvaneNet::ICallHandler
{
public:
    // Has to be set before a call arrives, since OnCall() runs it unchecked. It stays in force for
    // later calls until a test replaces it.
    std::function<void(DLXResponsePackage &)> reply;
    // The keys of the last request, in the order they came.
    std::vector<std::wstring> requestKeys;

    // Port 0 leaves the choice to the system; address() reads back the port that was bound.
    ScriptedServer() { m_peer.Listen(CorvaneNet::SystemAddress("127.0.0.1", 0), this); }
    CorvaneNet::SystemAddress address() const
    {
        return CorvaneNet::SystemAddress("127.0.0.1", m_peer.BoundPort());
    }
    void OnCall(CorvaneNet::PeerId, const std::wstring &method, CorvaneNet::MemoryStream &request,
                CorvaneNet::MemoryStream &response) override
    {
        // The request is read before the reply is written, so after a call returns the test finds
        // that call's keys in requestKeys and not those of an earlier one.
        DLXRequestPackage called;
        called.readFrom(request);
        requestKeys.clear();
        for (const DLXKeyValue &value : called.values())
            requestKeys.push_back(value.key());
        DLXResponsePackage package;
        package.setMethod(method);
        // Runs with the method's name already in the package, so a script can look at which method
        // was called, as the detail list test does.
        reply(package);
        package.writeTo(response);
    }

private:
    CorvaneNet::CorvanePeer m_peer;
};

// Turns the outcome of a call into text to compare: the message of an XKQException, or a marker
// when nothing was thrown. An exception of another type passes through and fails the test.
QString failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const XKQException &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

QVariant wide(const wchar_t *text)
{
    return QVariant::fromValue(std::wstring(text));
}

} // namespace

// Takes the proxy through the kinds of reply in turn: a plain no, a yes with its name, a reply
// with values missing, a failure sent by the server, and values of an unexpected type. Missing
// values and failures throw; wrong types do not.
TEST(RemoteDataProxy, RepliesAreReadByPositionAndShortOrFailedRepliesAreErrors)
{
    registerRemoteCallTypes();
    ScriptedServer server;
    DLXRemoteDataProxy proxy(server.address(), QByteArray(), QStringLiteral("/projects/"));
    QByteArray bytes("file");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);

    server.reply = [](DLXResponsePackage &r) {
        r.add(L"Result", DLXKeyValue::Bool, false);
        r.add(L"Name", DLXKeyValue::WString, wide(L"stored"));
    };
    EXPECT_EQ(QString(), proxy.uploadFile(1, 2, &in)) << "a false result ignores the name";
    server.reply = [](DLXResponsePackage &r) {
        r.add(L"Result", DLXKeyValue::Bool, true);
        r.add(L"Name", DLXKeyValue::WString, wide(L"stored"));
    };
    EXPECT_EQ(QStringLiteral("stored"), proxy.uploadFile(1, 2, &in));
    // The file's id goes too, or the server could not store it where a download looks.
    EXPECT_EQ((std::vector<std::wstring>{L"ProjectID", L"FileSteam", L"FileID"}),
              server.requestKeys);

    // No value at all is an error even for a list. Compare the last case below, where a value is
    // there but of the wrong type and the list is just empty.
    server.reply = [](DLXResponsePackage &) {};
    EXPECT_TRUE(
        failureOf([&] { proxy.getProjectList(); }).startsWith(QStringLiteral("ServerError: ")));
    server.reply = [](DLXResponsePackage &r) { r.add(L"Result", DLXKeyValue::Bool, true); };
    EXPECT_TRUE(
        failureOf([&] { proxy.uploadFile(1, 2, &in); }).startsWith(QStringLiteral("ServerError: ")))
        << "a true result without its name";
    // The server's own failure text gets the same prefix as a reply that is too short; the code 5
    // does not appear in the message.
    server.reply = [](DLXResponsePackage &r) { r.setFailure(5, L"x"); };
    EXPECT_EQ(QStringLiteral("ServerError: x"), failureOf([&] { proxy.deleteProject(1); }));
    server.reply = [](DLXResponsePackage &r) { r.add(L"Result", DLXKeyValue::Int, 7); };
    EXPECT_FALSE(proxy.deleteProject(1)) << "a result of another type is no yes";
    server.reply = [](DLXResponsePackage &r) {
        r.add(L"Model", DLXKeyValue::Bytes, QByteArray("x"));
    };
    EXPECT_TRUE(proxy.getProjectList().isEmpty()) << "a value of another type is neutral";
}

// Only a bool true is a yes: a result of any other type, even one that would convert to true,
// answers every yes-or-no call no, and an upload names no file.
TEST(RemoteDataProxy, AYesOrNoResultOfAnotherTypeIsNo)
{
    registerRemoteCallTypes();
    ScriptedServer server;
    DLXRemoteDataProxy proxy(server.address(), QByteArray(), QStringLiteral("/projects/"));
    OpenProject project(1, testmodel::nodeModel());
    QByteArray bytes("file");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    // Each call is reduced to a yes or no, so that one table of replies fits them all. An upload
    // counts as a yes when it returns a file name.
    const std::vector<std::pair<const char *, std::function<bool()>>> calls{
        {"createProject", [&] { return proxy.createProject(1, QStringLiteral("p")); }},
        {"deleteProject", [&] { return proxy.deleteProject(1); }},
        {"deleteGeoFile", [&] { return proxy.deleteGeoFile(1, 2); }},
        {"saveProjectData", [&] { return proxy.saveProjectData(&project); }},
        {"saveModelData",
         [&] {
             // The call is repeated for each reply with the same stream, so the geometry is put
             // back to its start first.
             buffer.seek(0);
             return proxy.saveModelData(&project, 2, &in, TVQModel());
         }},
        {"uploadFile", [&] { return !proxy.uploadFile(1, 2, &in).isEmpty(); }},
    };
    struct Case
    {
        int type;
        QVariant value;
        bool yes;
    };
    // Eight replies against six calls make 48 checks, and a yes is expected for the six of the
    // first row alone.
    const Case cases[] = {
        {DLXKeyValue::Bool, QVariant(true), true},
        {DLXKeyValue::Bool, QVariant(false), false},
        {DLXKeyValue::Int, QVariant(1), false},
        {DLXKeyValue::UChar, QVariant(1), false},
        {DLXKeyValue::UInt64, QVariant(qulonglong(1)), false},
        {DLXKeyValue::Double, QVariant(1.0), false},
        {DLXKeyValue::WString, wide(L"true"), false},
        {DLXKeyValue::Bytes, QVariant(QByteArray("x")), false},
    };
    for (const Case &c : cases) {
        // The name goes along with each reply, so the upload's answer hangs on the type and value
        // of "Result" and not on a missing name. The reference to the table row is good for this
        // pass, and the next pass sets a new script.
        server.reply = [&c](DLXResponsePackage &r) {
            r.add(L"Result", c.type, c.value);
            r.add(L"Name", DLXKeyValue::WString, wide(L"stored"));
        };
        for (const auto &call : calls)
            EXPECT_EQ(c.yes, call.second()) << call.first << " with type code " << c.type;
    }
}

// A remote project's file only names the server's project: a save writes it (the project's
// data stay on the server), and opening it checks that the server has that project.
TEST(RemoteDataProxy, AProjectFileNamesTheServersProjectAndOpensOnlyAListedOne)
{
    registerRemoteCallTypes();
    ScriptedServer server;
    DLXRemoteDataProxy proxy(server.address(), QByteArray(), QStringLiteral("/projects/"));
    QByteArray file;
    {
        // The inner block ends the stream and the buffer before the bytes they wrote are looked
        // at.
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        EXPECT_TRUE(proxy.exportProject(7, &out));
    }
    EXPECT_TRUE(file.contains("ProjectID=7"));

    // Takes the bytes by value because QBuffer works on an array it may change. The result is the
    // failure's text, so a refused import can be told from one refused for another reason.
    const auto importing = [&](QByteArray bytes, quint64 *id) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        return failureOf([&] { proxy.importProject(&in, id); });
    };
    // Neither 0 nor the 7 in the file, so a write to it by either refused import would show in the
    // last check.
    quint64 id = 3;
    // A value of this type reads as an empty project list, as the first test shows, so the server
    // has no project 7 as far as the proxy can tell.
    server.reply = [](DLXResponsePackage &r) {
        r.add(L"Model", DLXKeyValue::Bytes, QByteArray("x"));
    };
    EXPECT_EQ(importing(file, &id), QStringLiteral("The data server has no project 7."));
    EXPECT_NE(importing("not a project file", &id), QStringLiteral("<no error>"));
    EXPECT_EQ(id, 3u) << "a refused file writes no id";
}

TEST(RemoteDataProxy, DetailListsComeFromTheJsonArray)
{
    registerRemoteCallTypes();
    ScriptedServer server;
    DLXRemoteDataProxy proxy(server.address(), QByteArray(), QStringLiteral("/projects/"));
    struct Case
    {
        const wchar_t *json;
        std::size_t details;
    };
    // An object in place of the array, text that is no JSON and an empty text each give no details
    // and raise no error. Only the first row goes on to the checks of the members.
    const Case cases[] = {
        {L"[{\"bar_num\":\"B1\",\"level\":2,\"level_name\":7},{\"level_name\":\"HRB400\"}]", 2},
        {L"{\"bar_num\":\"B1\"}", 0},
        {L"not json", 0},
        {L"", 0},
    };
    for (const Case &c : cases) {
        server.reply = [&c](DLXResponsePackage &r) {
            r.add(L"Details", DLXKeyValue::WString, wide(c.json));
        };
        std::vector<DLXEdoDetailInfo *> details;
        // Kind 3 yields bar details, which the casts below rely on. The 99 is not part of the
        // JSON; it is the id passed in here that comes back in m_edoId.
        proxy.getEdoDetailList(1, 99, 4, nullptr, &details, 3);
        ASSERT_EQ(c.details, details.size());
        if (c.details == 2) {
            const auto *first = static_cast<DLXEdoBarDetail *>(details[0]);
            EXPECT_EQ(QStringLiteral("B1"), first->m_barNum);
            EXPECT_EQ(2, first->m_level);
            EXPECT_EQ(QString(), first->m_levelName) << "a number is no level name";
            EXPECT_EQ(99u, first->m_edoId);
            EXPECT_EQ(QStringLiteral("HRB400"),
                      static_cast<DLXEdoBarDetail *>(details[1])->m_levelName);
        }
        // The list holds plain pointers that belong to the caller, so each pass frees its own.
        qDeleteAll(details);
    }

    // Another kind has no method: the call names none, and what it answers adds nothing.
    std::wstring method = L"none yet";
    server.reply = [&method](DLXResponsePackage &r) {
        method = r.method();
        r.add(L"Details", DLXKeyValue::WString, wide(L"[{}]"));
    };
    std::vector<DLXEdoDetailInfo *> details;
    for (const int kind : {0, 4}) {
        // Set again for each kind, so an empty name afterwards proves that a call did arrive and
        // named no method; the marker would still be there if none had been made.
        method = L"none yet";
        proxy.getEdoDetailList(1, 99, 4, nullptr, &details, kind);
        EXPECT_EQ(std::wstring(), method) << kind;
    }
    EXPECT_TRUE(details.empty());
}

// A model-data save names its values in the protocol's order, the save id last; the edits the
// server did not take stay journalled for the next save, those it took are gone.
TEST(RemoteDataProxy, AModelDataSaveSendsItsValuesInOrderAndKeepsTheEditsTheServerRefused)
{
    registerRemoteCallTypes();
    ScriptedServer server;
    DLXRemoteDataProxy proxy(server.address(), QByteArray(), QStringLiteral("/projects/"));
    OpenProject project(1, testmodel::nodeModel());
    // model() returns by value, yet the record appended here has to turn up in the project's
    // command log below: the copy and the project's model stand for the same data.
    const TVQTable nodes = project.model().tableByName(QString(), QStringLiteral("Node"));
    TVQRecord node = nodes.newRecord();
    node.setAsString(QStringLiteral("Name"), QStringLiteral("edited"));
    nodes.appendRecord(node);
    QByteArray geometry("geo");
    QBuffer buffer(&geometry);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);

    // The refusal comes first on purpose: the edit it leaves in the log is what the second pass
    // saves. The other way round the log would already be empty at the refusal, and the test would
    // show nothing about keeping edits.
    for (const bool made : {false, true}) {
        server.reply = [made](DLXResponsePackage &r) { r.add(L"Result", DLXKeyValue::Bool, made); };
        // The second save needs the geometry from its start again.
        buffer.seek(0);
        EXPECT_EQ(made, proxy.saveModelData(&project, 7, &in, TVQModel()));
        // Compared letter by letter and in order, "MemSteam" and "ChageLog" included. These
        // spellings are part of what goes over the wire, so correcting them on one side alone
        // would break the call.
        const std::vector<std::wstring> keys{L"ProjectID", L"fileID",   L"MemSteam",
                                             L"ChageLog",  L"tvqModel", L"SaveID"};
        EXPECT_EQ(keys, server.requestKeys) << made;
        // commandLog() first moves pending edits from the model into the log, so an empty log here
        // means that none are waiting in the model either.
        EXPECT_EQ(made, project.commandLog()->isEmpty()) << made;
    }
    // The accepting reply of the last pass is still set. No edits are left at this point, and the
    // save still goes out with its change log key in place.
    ASSERT_TRUE(proxy.saveProjectData(&project));
    EXPECT_EQ((std::vector<std::wstring>{L"ProjectID", L"ChangeLog", L"SaveID"}),
              server.requestKeys);
}

// A member of a type that does not convert reads as a missing one does, and so does every
// member of an element that is no object; the other members are read.
TEST(RemoteDataProxy, DetailMembersOfAnotherTypeReadAsEmpty)
{
    registerRemoteCallTypes();
    ScriptedServer server;
    DLXRemoteDataProxy proxy(server.address(), QByteArray(), QStringLiteral("/projects/"));
    // Has the proxy read the given JSON as details of one kind. The details returned belong to the
    // caller, who deletes them after the checks.
    const auto detailsOf = [&](const wchar_t *json, int kind) {
        server.reply = [json](DLXResponsePackage &r) {
            r.add(L"Details", DLXKeyValue::WString, wide(json));
        };
        std::vector<DLXEdoDetailInfo *> details;
        proxy.getEdoDetailList(1, 99, 4, nullptr, &details, kind);
        return details;
    };

    // "DisplayName" is the one member with a fitting type. The others offer a number or a bool for
    // a text, a text or an array for a number, and an object for a yes or no.
    std::vector<DLXEdoDetailInfo *> details =
        detailsOf(L"[{\"Name\":5,\"DisplayName\":\"Width\",\"ValueType\":\"x\",\"OrderNo\":[1],"
                  L"\"IsDisplay\":{},\"Value\":true},7]",
                  1);
    // The bare 7 is no object but still an element, so it gives a second detail, with its members
    // empty. Skipping it would shift the details that follow.
    ASSERT_EQ(2u, details.size());
    // Kind 1 yields properties; the cast is unchecked and depends on the kind asked for above.
    const auto *property = static_cast<DLXEdoProperty *>(details[0]);
    EXPECT_EQ(QString(), property->m_name);
    EXPECT_EQ(QStringLiteral("Width"), property->m_displayName);
    EXPECT_EQ(0, property->m_valueType);
    EXPECT_EQ(0, property->m_orderNumber);
    EXPECT_FALSE(property->m_displayed);
    EXPECT_EQ(QString(), property->m_value);
    EXPECT_EQ(QString(), static_cast<DLXEdoProperty *>(details[1])->m_displayName);
    qDeleteAll(details);

    // Kind 2 yields quantities. The number 1.5 is not turned into the text "1.5", and "many" gives
    // 0.0, while the unit beside them is read as usual.
    details = detailsOf(L"[{\"Code\":1.5,\"Quantity\":\"many\",\"Unit\":\"m\"}]", 2);
    ASSERT_EQ(1u, details.size());
    const auto *quantity = static_cast<DLXEdoQuantity *>(details[0]);
    EXPECT_EQ(QString(), quantity->m_code);
    EXPECT_EQ(0.0, quantity->m_quantity);
    EXPECT_EQ(QStringLiteral("m"), quantity->m_unit);
    qDeleteAll(details);
}

// Each connection event but a reconnection says itself on standard output, as it stands.
TEST(ServerConnection, ConnectionEventsAreNotedOnStandardOutput)
{
    using Event = void (CorvaneNetMethod::*)(const CorvaneNet::SystemAddress &);
    // The handlers are kept as member pointers so that each can be called directly with the same
    // argument. The expected text includes the line end, so extra output fails too.
    const std::pair<Event, const char *> cases[] = {
        {&CorvaneNetMethod::OnConnectionRequestAccepted,
         "On_Connection_Request_Accepted连接成功\n"},
        {&CorvaneNetMethod::OnAlreadyConnected, "On_Already_Connected\n"},
        {&CorvaneNetMethod::OnDisconnectionNotification, "On_Disconnection_Notification\n"},
        {&CorvaneNetMethod::OnNewIncomingConnection, "On_New_Incoming_Connection\n"},
        {&CorvaneNetMethod::OnConnectionAttemptFailed, "On_Connection_Attempt_Failed\n"},
    };
    // The test makes no connection; this address only fills the parameter of the constructor and
    // the handlers.
    const CorvaneNet::SystemAddress nowhere("127.0.0.1", 9);
    CorvaneNetMethod connection(nowhere, QByteArray());
    for (const auto &c : cases) {
        testing::internal::CaptureStdout();
        (connection.*c.first)(nowhere);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.second);
    }
}

// The system gives each connection a free unprivileged port: connections made at once (a port
// drawn from 1000-1999 by the clock would be the same for both) each connect.
TEST(ServerConnection, EachConnectionGetsAFreePortOfTheSystem)
{
    ScriptedServer server;
    CorvaneNetMethod first(server.address(), QByteArray());
    CorvaneNetMethod second(server.address(), QByteArray());
    // Both connections are still open when their ports are compared, so the second cannot simply
    // have been given the port the first one let go.
    ASSERT_TRUE(first.connect());
    ASSERT_TRUE(second.connect());
    EXPECT_NE(first.peer().BoundPort(), second.peer().BoundPort());
    for (CorvaneNetMethod *connection : {&first, &second})
        EXPECT_GE(connection->peer().BoundPort(), 1024);
}

// The first launcher is pointed at a server that already answers: it starts nothing, and its
// destruction at the end of the block must leave that server alone. The second gets the same
// address once it is free, so it has to start the program itself and may stop it.
TEST(DataServerLauncher, StartsAServerOnlyWhenNoneAnswersAndStopsOnlyItsOwn)
{
    registerRemoteCallTypes();
    ServerProcess running;
    ASSERT_TRUE(running.start()) << running.output().constData();
    {
        DLXDataServerLauncher launcher(QStringLiteral(LOFTWISE_SERVER_PROGRAM), running.address(),
                                       QByteArray());
        EXPECT_TRUE(launcher.ensureRunning());
        EXPECT_FALSE(launcher.startedHere());
    }
    EXPECT_TRUE(running.isRunning()) << "a server this run did not start keeps running";

    // The running server's port, free again once it is stopped.
    const CorvaneNet::SystemAddress address = running.address();
    // The address was copied before, because the second launcher must use the very port this
    // server gives up.
    running.stop();
    DLXDataServerLauncher launcher(QStringLiteral(LOFTWISE_SERVER_PROGRAM), address, QByteArray());
    // The new server works in the folders of 'running'. They outlive the process stopped above, as
    // the temporary folder belongs to the object and not to the process.
    ASSERT_TRUE(
        launcher.ensureRunning({QStringLiteral("--projects"), running.projectsFolder(),
                                QStringLiteral("--templates"), ServerProcess::templateFolder()}));
    EXPECT_TRUE(launcher.startedHere());
    EXPECT_TRUE(DLXDataServerLauncher::serverAnswers(address, QByteArray(), 2000));
    launcher.stop();
    EXPECT_FALSE(launcher.startedHere());
}

// An address no server answers on: where a real server listened until it was stopped.
CorvaneNet::SystemAddress freeServerAddress()
{
    ServerProcess server;
    // An EXPECT, since the ASSERT forms return without a value and so work only in functions
    // returning void.
    EXPECT_TRUE(server.start());
    const CorvaneNet::SystemAddress address = server.address();
    server.stop();
    return address;
}

// A stand-in server program: a shell script with the given body.
QString serverScript(const QTemporaryDir &folder, const QString &name, const QByteArray &body)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body + "\n");
    // Closed before it is run: the text has to be on disk, and Linux refuses to execute a file
    // that is still open for writing.
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A missing program is not a failure of ensureRunning(): it returns true with nothing started, and
// the error comes from the first remote call instead. A caller that must know whether it started a
// server has to ask startedHere().
TEST(DataServerLauncher, WithoutAServerProgramNothingStartsAndTheProxySaysSoLater)
{
    registerRemoteCallTypes();
    QTemporaryDir folder;
    const CorvaneNet::SystemAddress address = freeServerAddress();
    // The temporary folder is empty, so this path names no program.
    DLXDataServerLauncher launcher(folder.filePath(QStringLiteral("Server/LoftwiseServer")),
                                   address, QByteArray());
    EXPECT_TRUE(launcher.ensureRunning());
    EXPECT_FALSE(launcher.startedHere());
    // The run goes on; the proxy's first call reports the missing server.
    DLXRemoteDataProxy proxy(address, QByteArray(), folder.path(), 500);
    // Caught by hand and not through failureOf(), because the check needs the exception itself and
    // not just its message.
    try {
        proxy.getProjectList();
        ADD_FAILURE() << "a project list without a server";
    } catch (const XKQException &error) {
        EXPECT_TRUE(DLXServerNotAnsweringError::matches(error)) << error.message().toStdString();
    }
}

TEST(DataServerLauncher, AServerThatNeverAnswersFailsAfterABoundedHandshake)
{
    registerRemoteCallTypes();
    QTemporaryDir folder;
    const CorvaneNet::SystemAddress address = freeServerAddress();
    // With exec the sleep replaces the shell, so the launcher deals with a single process and
    // ending it leaves no child behind.
    DLXDataServerLauncher launcher(
        serverScript(folder, QStringLiteral("silent-server"), "exec sleep 30"), address,
        QByteArray());
    launcher.setStartTimeout(400);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(launcher.ensureRunning());
    // Ten seconds is far more than the start timeout needs but well under the script's 30, so
    // passing shows that the launcher gave up by itself and did not wait for the program to end.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(launcher.startedHere());
}

// The script ignores SIGTERM and loops for ever. An ignored signal stays ignored in the programs a
// shell starts, so its sleep does not react either, and just a kill can end the loop.
TEST(DataServerLauncher, StoppingAsksFirstAndKillsAServerThatStays)
{
    registerRemoteCallTypes();
    QTemporaryDir folder;
    const CorvaneNet::SystemAddress address = freeServerAddress();
    // It says it listens, then ignores the request to stop.
    DLXDataServerLauncher launcher(
        serverScript(folder, QStringLiteral("stubborn-server"),
                     "trap '' TERM\necho 'Listening on 127.0.0.1:1'\nwhile :; do sleep 1; done"),
        address, QByteArray());
    launcher.setStartTimeout(300);
    // The lower bound checked below is 250 and not 300, which leaves some slack in the timing.
    launcher.setStopTimeout(300);
    // The printed line is enough for a successful start: the script answers no call. The silent
    // script of the test before prints nothing and fails.
    ASSERT_TRUE(launcher.ensureRunning());
    ASSERT_TRUE(launcher.startedHere());
    QElapsedTimer clock;
    clock.start();
    launcher.stop();
    EXPECT_FALSE(launcher.startedHere());
    // It was asked, given its time, then killed.
    EXPECT_GE(clock.elapsed(), 250);
    // The script has no end of its own, so coming back within this bound shows that stop() did not
    // go on waiting for it.
    EXPECT_LT(clock.elapsed(), 10000);
}
