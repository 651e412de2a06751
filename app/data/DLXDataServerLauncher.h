// Starts the data server beside the program (its "Server" folder) when the proxy is remote and
// no server answers a "Ping" within 2 s; stops it again only when this run started it. An
// installation without the server program starts nothing: the proxy's calls then say that no
// server answers.
#pragma once

#include "SystemAddress.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <memory>

class DLXDataServerLauncher
{
public:
    static constexpr int PingTimeoutMs = 2000;
    static constexpr int StartTimeoutMs = 30000;
    // A server asked to stop gets this long to finish its writes before it is killed.
    static constexpr int StopTimeoutMs = 10000;

    DLXDataServerLauncher(const QString &serverProgram, const CorvaneNet::SystemAddress &server,
                          const QByteArray &token);
    ~DLXDataServerLauncher();

    static QString defaultServerProgram();
    static bool serverAnswers(const CorvaneNet::SystemAddress &server, const QByteArray &token,
                              int timeoutMs);

    // False only when the server program is there but does not start and say it listens; true
    // when a server answers, was started here, or there is no server program to start.
    // 'arguments' are added to the server's command line when it is started.
    bool ensureRunning(const QStringList &arguments = QStringList());
    bool startedHere() const { return m_process != nullptr; }
    // How long the start waits for the server's listening line.
    void setStartTimeout(int milliseconds) { m_startTimeoutMs = milliseconds; }
    // How long the stop waits for the server's exit before killing it.
    void setStopTimeout(int milliseconds) { m_stopTimeoutMs = milliseconds; }
    void stop();

private:
    QString m_serverProgram;
    CorvaneNet::SystemAddress m_server;
    QByteArray m_token;
    std::unique_ptr<QProcess> m_process;
    int m_startTimeoutMs = StartTimeoutMs;
    int m_stopTimeoutMs = StopTimeoutMs;
};
