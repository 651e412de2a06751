// The built data server as a real process: started on a free port with its own temporary
// projects folder, its port read from the line it prints, stopped (only this process) at the end.
#pragma once

#include "SystemAddress.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class ServerProcess
{
public:
    static constexpr int kStartTimeoutMs = 20000;

    explicit ServerProcess(const QStringList &extraArguments = QStringList());
    ~ServerProcess();

    // The next start runs the server through the program with these arguments before the
    // server's own (fiu-run to stop it at a failure point); empty: directly.
    void setLauncher(const QStringList &launcher) { m_launcher = launcher; }
    // libfiu's launcher, empty when it is not installed.
    static QString failureInjector();
    // The server's failure point, enabled through failureInjector().
    static QStringList stoppedAt(const QString &failurePoint);
    // Waits for the process to end on its own, up to the time given; true when it has.
    bool waitForEnd(int timeoutMs = kStartTimeoutMs);

    // False when the server did not come up; 'output' then holds what it printed.
    bool start(quint16 port = 0);
    // Reads the output until it holds 'text' or the process ends; true when it does.
    bool waitForOutput(const QByteArray &text);
    void kill();
    void stop();
    // Stops and continues the process (SIGSTOP, SIGCONT): a server that no longer answers.
    void suspend();
    void resume();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // The server's process id (the launcher execs it): for libfiu's remote control, fiu-ctrl.
    qint64 processId() const { return m_process.processId(); }

    quint16 port() const { return m_port; }
    CorvaneNet::SystemAddress address() const;
    QString projectsFolder() const { return m_folder.path() + QStringLiteral("/projects/"); }
    QString folder() const { return m_folder.path(); }
    const QByteArray &output() const { return m_output; }
    int exitCode() const { return m_process.exitCode(); }

    static QString templateFolder();

private:
    QStringList m_extraArguments;
    QStringList m_launcher;
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_output;
};
