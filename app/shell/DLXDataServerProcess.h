// The data server that a remote data proxy talks to: found running, or started from the sibling
// "Server" folder with a bounded hand-shake, and stopped at shut-down when this run started it.
#pragma once

#include <QProcess>
#include <QString>

#include <functional>

class DLXDataServerProcess
{
public:
    enum class Start { AlreadyRunning, NotInstalled, Started, Failed };

    // True once the server answers; the remote proxy supplies it. Without one a started
    // process counts as ready.
    using ReadyProbe = std::function<bool()>;

    DLXDataServerProcess();
    ~DLXDataServerProcess();

    static QString serverProgramName();
    // The server beside the program: <program>/../Server/<name>.
    static QString serverProgramPath();
    // True when a process with exactly this executable name runs.
    static bool isProcessRunning(const QString &executableName);

    void setReadyProbe(ReadyProbe probe) { m_ready = std::move(probe); }
    void setHandshakeTimeout(int milliseconds) { m_handshakeMs = milliseconds; }
    void setStopTimeout(int milliseconds) { m_stopMs = milliseconds; }

    Start start(const QString &program = serverProgramPath());
    // Asks the server this run started to stop, waits a bounded time, then kills it.
    void stop();
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    ReadyProbe m_ready;
    bool m_startedHere = false;
    int m_handshakeMs = 30000;
    int m_stopMs = 5000;
};
