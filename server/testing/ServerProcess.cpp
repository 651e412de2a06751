/*
 * Runs the server program as a child process and learns its port from the line it prints. start()
 * puts the command line together, behind a launcher if one is set, and gathers output until the
 * listening line is whole; later waits append to the same buffer, which the next start() clears.
 * Ending the process goes from a polite request in stop() to kill() when the time runs out.
 */
#include "ServerProcess.h"

#include <QProcessEnvironment>
#include <QStandardPaths>

#include <csignal>
#include <sys/types.h>

namespace {

// Must match the text the server prints before "<address>:<port>"; otherwise start() finds no port
// and fails.
const char kListening[] = "Listening on ";

} // namespace

ServerProcess::ServerProcess(const QStringList &extraArguments)
    : m_extraArguments(extraArguments)
{}

// The process is stopped while the temporary folder still exists, since members are destroyed
// after this body.
ServerProcess::~ServerProcess()
{
    stop();
}

QString ServerProcess::templateFolder()
{
    return QStringLiteral(LOFTWISE_PROGRAM_DIR "/Projects/Template/");
}

CorvaneNet::SystemAddress ServerProcess::address() const
{
    return CorvaneNet::SystemAddress("127.0.0.1", m_port);
}

bool ServerProcess::start(quint16 port)
{
    // A second start must not find the listening line, and so the port, of the run before.
    m_output.clear();
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = m_launcher;
    arguments << QStringLiteral(LOFTWISE_SERVER_PROGRAM) << QStringLiteral("--port")
              << QString::number(port) << QStringLiteral("--projects") << projectsFolder()
              << QStringLiteral("--templates") << templateFolder();
    arguments += m_extraArguments;
    // A launcher that preloads libraries of its own (fiu-run) puts them before the address
    // sanitizer's run-time, which an instrumented server then must not refuse.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!m_launcher.isEmpty() && !sanitizerOptions.isEmpty())
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           sanitizerOptions + QStringLiteral(":verify_asan_link_order=0"));
    m_process.setProcessEnvironment(environment);
    // The first entry is the launcher if there is one, else the server itself. takeFirst() also
    // removes it from the list, which is passed by reference, so the program does not get its own
    // name as an argument.
    m_process.start(arguments.takeFirst(), arguments);
    if (!m_process.waitForStarted(kStartTimeoutMs))
        return false;
    // Reads until the whole listening line or the end of the process; no fixed waits. Log
    // lines (the record engine's, say) may come first, in reads of their own.
    const auto listeningLineEnd = [this] {
        // Gives -1 also while the line has no end yet, so a port number cut in two by a read is
        // not taken for a whole one.
        const int at = m_output.indexOf(kListening);
        return at < 0 ? -1 : m_output.indexOf('\n', at);
    };
    while (listeningLineEnd() < 0 && m_process.waitForReadyRead(kStartTimeoutMs))
        m_output += m_process.readAll();
    m_output += m_process.readAll();
    const int end = listeningLineEnd();
    if (end < 0)
        return false;
    // The first colon after the phrase separates address and port, which holds for an address
    // without colons of its own: "<address>:4711" gives 4711. Text that is no number converts to 0
    // and counts as a failed start.
    const int colon = m_output.indexOf(':', m_output.indexOf(kListening));
    m_port = quint16(m_output.mid(colon + 1, end - colon - 1).trimmed().toUInt());
    return m_port != 0;
}

bool ServerProcess::waitForOutput(const QByteArray &text)
{
    // The timeout applies to each wait for output, not to the sum, so a server that keeps printing
    // other text can hold this longer.
    while (!m_output.contains(text) && m_process.waitForReadyRead(kStartTimeoutMs))
        m_output += m_process.readAll();
    return m_output.contains(text);
}

QString ServerProcess::failureInjector()
{
    return QStandardPaths::findExecutable(QStringLiteral("fiu-run"));
}

QStringList ServerProcess::stoppedAt(const QString &failurePoint)
{
    return {failureInjector(), QStringLiteral("-f"), QString(), QStringLiteral("-c"),
            QStringLiteral("enable name=") + failurePoint};
}

bool ServerProcess::waitForEnd(int timeoutMs)
{
    // waitForFinished() also returns false for a process that had already ended, so the result is
    // taken from the state instead.
    if (isRunning())
        m_process.waitForFinished(timeoutMs);
    m_output += m_process.readAll();
    return !isRunning();
}

void ServerProcess::suspend()
{
    // Without a process the id is 0, and a signal to 0 would go to the test's own process group.
    if (isRunning())
        ::kill(pid_t(m_process.processId()), SIGSTOP);
}

void ServerProcess::resume()
{
    if (isRunning())
        ::kill(pid_t(m_process.processId()), SIGCONT);
}

void ServerProcess::kill()
{
    if (!isRunning())
        return;
    m_process.kill();
    m_process.waitForFinished();
}

void ServerProcess::stop()
{
    if (!isRunning())
        return;
    m_process.terminate();
    // A suspended server does not act on the request until it is continued, so stopping it takes
    // the whole timeout and then the kill, which works on a stopped process too.
    if (!m_process.waitForFinished(kStartTimeoutMs))
        kill();
}
