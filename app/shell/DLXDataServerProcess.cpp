/*
 * Looks for the data server among the running processes, launches it when there is none, and stops
 * it again if this object launched it. start() checks for a running server, then for the program
 * file, then launches it and polls the ready probe. m_startedHere carries the ownership from
 * start() to stop(), which the destructor also calls. The probe and the hand-shake time have to be
 * set before start() to count.
 */
#include "DLXDataServerProcess.h"

#include "DLXAppPaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

DLXDataServerProcess::DLXDataServerProcess() = default;

DLXDataServerProcess::~DLXDataServerProcess()
{
    stop();
}

QString DLXDataServerProcess::serverProgramName()
{
    return QStringLiteral("Corvane.BIM.Server.UdpServiceRunner");
}

QString DLXDataServerProcess::serverProgramPath()
{
    return QDir::cleanPath(programFolderPath() + QStringLiteral("/../Server/") +
                           serverProgramName());
}

bool DLXDataServerProcess::isProcessRunning(const QString &executableName)
{
    const QDir processes(QStringLiteral("/proc"));
    for (const QString &pid : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric)
            continue;
        // The exe link leads to the program file; a process whose link cannot be read is passed
        // over.
        const QFileInfo exe(processes.filePath(pid + QStringLiteral("/exe")));
        if (exe.symLinkTarget().isEmpty())
            continue;
        if (QFileInfo(exe.symLinkTarget()).fileName() == executableName)
            return true;
    }
    return false;
}

DLXDataServerProcess::Start DLXDataServerProcess::start(const QString &program)
{
    if (isProcessRunning(QFileInfo(program).fileName()))
        return Start::AlreadyRunning;
    if (!QFileInfo(program).isFile())
        return Start::NotInstalled;
    m_process.setWorkingDirectory(QFileInfo(program).absolutePath());
    m_process.setProgram(program);
    m_process.start(QIODevice::ReadWrite);
    // One budget covers both the launch and the probing: 2 s spent launching leaves 28 s of the
    // default 30.
    const QDeadlineTimer deadline(m_handshakeMs);
    if (!m_process.waitForStarted(int(deadline.remainingTime())))
        return Start::Failed;
    m_startedHere = true;
    // A server that never answers ends the wait: it used to hang start-up.
    while (m_ready && !m_ready()) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running) {
            stop();
            return Start::Failed;
        }
        QThread::msleep(50);
    }
    return Start::Started;
}

void DLXDataServerProcess::stop()
{
    if (!m_startedHere)
        return;
    // Cleared first, so a second call, such as the destructor's after an explicit stop, does
    // nothing.
    m_startedHere = false;
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(m_stopMs)) {
        m_process.kill();
        m_process.waitForFinished(m_stopMs);
    }
}
