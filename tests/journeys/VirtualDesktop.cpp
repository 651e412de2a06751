/*
 * Starts an X server and a window manager inside the constructor and returns only when both can be
 * used. The server reports its display number through a pipe, and that number goes into the
 * environment of the window manager and of programs shown later. The window manager is then polled
 * for over a separate X connection. A failure at any of these steps ends in an exception.
 */
#include "VirtualDesktop.h"

#include "XDisplayConnection.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// Each of the two waits measures this with its own clock, so a slow start can take about twice as
// long before it fails.
constexpr int kStartBoundMs = 20000;

QString requiredProgram(const QString &name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        throw std::runtime_error(name.toStdString() + " is not installed");
    return path;
}

// Xvfb writes the number of the display it took to the descriptor, once it accepts clients.
QString readDisplayNumber(int fd, ChildProcess &server)
{
    // Bytes are read one at a time until the newline, since a number may arrive in pieces: "1",
    // "2", "\n" gives ":12".
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.endsWith('\n')) {
        if (clock.elapsed() > kStartBoundMs || !server.isRunning())
            throw std::runtime_error("Xvfb did not start: " + server.state().toStdString());
        pollfd wanted{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the checks above, so a server that dies is
        // noticed within about 100 ms.
        if (poll(&wanted, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(fd, &c, 1) != 1)
            throw std::runtime_error("Xvfb closed its display descriptor");
        number.append(c);
    }
    return QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

} // namespace

VirtualDesktop::VirtualDesktop(const QString &logFolder, QSize size)
    : m_size(size)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for Xvfb");
    const QString screen = QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height());
    const QStringList system = QProcessEnvironment::systemEnvironment().toStringList();
    try {
        m_server = std::make_unique<ChildProcess>(
            requiredProgram(QStringLiteral("Xvfb")),
            QStringList{QStringLiteral("-displayfd"), QString::number(pipeFds[1]),
                        QStringLiteral("-screen"), QStringLiteral("0"), screen,
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")},
            system, logFolder + QStringLiteral("/xvfb.log"), QString(), pipeFds[1]);
        // The parent's copy of the write end must go before reading; while it stayed open, the
        // read could not report end of file.
        close(pipeFds[1]);
        pipeFds[1] = -1;
        m_display = readDisplayNumber(pipeFds[0], *m_server);
        close(pipeFds[0]);
    } catch (...) {
        for (int fd : pipeFds) {
            if (fd >= 0)
                close(fd);
        }
        throw;
    }
    // If this or the wait throws, the destructor does not run, but the members are destroyed in
    // reverse order of declaration, again the window manager first.
    m_windowManager = std::make_unique<ChildProcess>(requiredProgram(QStringLiteral("openbox")),
                                                     QStringList{}, environment(system),
                                                     logFolder + QStringLiteral("/openbox.log"));
    waitForWindowManager();
}

VirtualDesktop::~VirtualDesktop()
{
    // The window manager before its server.
    m_windowManager.reset();
    m_server.reset();
}

QStringList VirtualDesktop::environment(const QStringList &base) const
{
    QStringList result;
    for (const QString &entry : base) {
        // The prefix includes the equals sign and is matched at the start, so WAYLAND_DISPLAY
        // stays.
        if (!entry.startsWith(QLatin1String("DISPLAY=")))
            result << entry;
    }
    result << QStringLiteral("DISPLAY=") + m_display;
    return result;
}

// A window manager announces itself on the root window; before that, a program's first window
// would be mapped without a frame and without focus.
void VirtualDesktop::waitForWindowManager()
{
    const XDisplayConnection connection(m_display);
    QElapsedTimer clock;
    clock.start();
    while (!connection.hasWindowManager()) {
        if (clock.elapsed() > kStartBoundMs || !m_windowManager->isRunning())
            throw std::runtime_error("openbox did not start: " +
                                     m_windowManager->state().toStdString());
        QThread::msleep(50);
    }
}
