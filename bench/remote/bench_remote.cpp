// Figures for remote projects: a change log of 100,000 field updates built from a command log
// and serialised; the server replaying 100,000 inserts into a project and saving it; model data
// of 200 MB saved through the data server over loopback (client and server in this process,
// each with its own network threads; a message that large goes over the bulk TCP path).
#include "DLXChangelog.h"
#include "DLXProjectStore.h"
#include "DLXRemoteDataProxy.h"
#include "DLXRequestPackage.h"
#include "DLXServerCalls.h"
#include "IDLXProjectData.h"
#include "TVQEnums.h"
#include "TVQPersist.h"
#include "TVQStreamCommandLog.h"
#include "TestModel.h"
#include "XKQException.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 100000;
constexpr quint64 kProject = 1;

// A minimal open project: a model together with the log of its commands. The log is a member, so
// the pointer that commandLog() returns is valid only while the project lives.
class OpenProject : public IDLXProjectData
{
public:
    explicit OpenProject(const TVQModel &model)
        : m_model(model)
        , m_log(model)
    {}
    quint64 projectId() const override { return kProject; }
    TVQModel model() const override { return m_model; }
    // Pending changes reach the log only through this call: if the model is modified, its command
    // is fetched and appended first. Ask for the log after the edits that it should contain. The
    // log is mutable because this const method adds to it.
    TVQStreamCommandLog *commandLog() const override
    {
        if (m_model.isModified())
            m_log.append(m_model.fetchCommand());
        return &m_log;
    }

private:
    TVQModel m_model;
    mutable TVQStreamCommandLog m_log;
};

TVQTable nodesOf(const TVQModel &model)
{
    return model.tableByName(QString(), QStringLiteral("Node"));
}

void addNodes(const TVQModel &model, int count)
{
    const TVQTable nodes = nodesOf(model);
    for (int i = 0; i < count; ++i) {
        const TVQRecord node = nodes.newRecord();
        node.setAsString(QStringLiteral("Name"), QStringLiteral("node %1").arg(i));
        node.setAsFloat(QStringLiteral("Level"), i);
        nodes.appendRecord(node);
    }
}

void BM_ChangelogOf100kUpdatesBuiltAndSerialised(benchmark::State &state)
{
    const TVQModel model = testmodel::nodeModel();
    addNodes(model, kRecords);
    // The fetched command, which holds the inserts, is dropped on purpose. Without this the log
    // would contain them beside the updates.
    model.fetchCommand();
    OpenProject project(model);
    const TVQTable nodes = nodesOf(model);
    // Adding 0.5 gives each record a value different from the one addNodes stored, so all 100,000
    // assignments are real changes.
    for (int i = 0; i < kRecords; ++i)
        nodes.record(i).setAsFloat(QStringLiteral("Level"), i + 0.5);
    // Fetched once, after the updates; each pass then builds a new change log from the same
    // commands.
    TVQStreamCommandLog *log = project.commandLog();
    qint64 bytes = 0;
    for (auto _ : state) {
        DLXChangelog changelog;
        changelog.buildFrom(log);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        changelog.saveToStream(&buffer);
        bytes = buffer.size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ChangelogOf100kUpdatesBuiltAndSerialised)->Unit(benchmark::kMillisecond);

// A project store in a temporary folder whose project database is an empty node model.
struct NodeProjectStore
{
    // Declared first because the store's initialiser reads its path. It is also destroyed last,
    // after the store that works in it.
    QTemporaryDir folder;
    DLXProjectStore store{folder.path() + QStringLiteral("/"), folder.path() + QStringLiteral("/")};
    QByteArray emptyDatabase;

    NodeProjectStore()
    {
        const QString path = store.projectDatabasePath(kProject);
        // The project folder has to exist before the model can be saved into it.
        QDir().mkpath(store.projectFolder(kProject));
        TVQPersist::of(testmodel::nodeModel().intf()).saveToFile(path, false, false);
        // The saved file is read back as bytes, so reset() can restore the empty project by a
        // plain write instead of saving a model again.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        emptyDatabase = file.readAll();
    }
    // Opening with WriteOnly truncates the file, so nothing from a larger database remains behind
    // the restored bytes.
    void reset() const
    {
        QFile file(store.projectDatabasePath(kProject));
        file.open(QIODevice::WriteOnly);
        file.write(emptyDatabase);
    }
};

void BM_ServerReplays100kInserts(benchmark::State &state)
{
    NodeProjectStore projects;
    const TVQModel client = testmodel::nodeModel();
    // Drops whatever creating the model left pending, so that the log holds just the inserts made
    // below.
    client.fetchCommand();
    OpenProject project(client);
    addNodes(client, kRecords);
    DLXChangelog changelog;
    changelog.buildFrom(project.commandLog());
    DLXRequestPackage request(L"SaveProjectData");
    request.add(L"ProjectID", DLXKeyValue::UInt64, QVariant(qulonglong(kProject)));
    request.add(L"ChangeLog", DLXKeyValue::Changelog, QVariant::fromValue(changelog));
    CorvaneNet::MemoryStream bytes;
    request.writeTo(bytes);
    // The request is serialised once and kept as bytes; each pass wraps them in a new stream,
    // since reading moves a stream's position.
    const std::vector<char> requestBytes = bytes.Bytes();

    DLXServerCalls calls(&projects.store, QByteArray(), nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the empty database back while the clock is stopped. Otherwise each pass would add
        // another 100,000 nodes to those saved by the pass before.
        projects.reset();
        CorvaneNet::MemoryStream stream(requestBytes);
        state.ResumeTiming();
        const DLXResponsePackage response = calls.answer(1, L"SaveProjectData", stream);
        // A non-zero status means the call failed, so the message is reported in place of a
        // misleading time.
        if (response.status() != 0)
            state.SkipWithError(QString::fromStdWString(response.message()).toUtf8().constData());
    }
}
BENCHMARK(BM_ServerReplays100kInserts)->Unit(benchmark::kMillisecond);

void BM_SaveModelDataOf200MbOverLoopback(benchmark::State &state)
{
    NodeProjectStore projects;
    // Declared before the server that receives its address, so the server is destroyed first and
    // cannot call a handler that is gone.
    DLXServerCalls calls(&projects.store, QByteArray(), nullptr);
    CorvaneNet::CorvanePeer server;
    // Port 0 lets the system pick a free port, which avoids clashes with other programs. The proxy
    // can be created only afterwards, because it needs BoundPort().
    server.Listen(CorvaneNet::SystemAddress("127.0.0.1", 0), &calls);
    DLXRemoteDataProxy proxy(CorvaneNet::SystemAddress("127.0.0.1", server.BoundPort()),
                             QByteArray(), projects.folder.path());
    OpenProject project(testmodel::nodeModel());
    // Shifting by 20 turns megabytes into bytes: 200 becomes 209,715,200, which fits an int. An
    // argument of 2048 or more would not.
    QByteArray geometry(int(state.range(0)) << 20, 'g');
    for (auto _ : state) {
        // A new buffer makes each pass read from the start; it works on geometry directly, without
        // copying the data.
        QBuffer buffer(&geometry);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        // A save can fail in two ways, by returning false or by throwing, and both end up as a
        // benchmark error.
        try {
            if (!proxy.saveModelData(&project, 7, &in, TVQModel()))
                state.SkipWithError("the save failed");
        } catch (const XKQException &error) {
            state.SkipWithError(error.message().toUtf8().constData());
        }
    }
    state.SetBytesProcessed(state.iterations() * geometry.size());
}
// Despite the name, sizes of 10 and 40 MB are measured as well, with one pass for each size.
BENCHMARK(BM_SaveModelDataOf200MbOverLoopback)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(10)
    ->Arg(40)
    ->Arg(200);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The engine and the remote call types are set up once here, before any benchmark creates a
    // model or sends a request.
    testmodel::engine();
    registerRemoteCallTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
