/*
 * Runs the program on a virtual desktop with a temporary home, sends it input and watches its
 * windows and pictures. The waits for windows and pictures hand a condition to waitUntil(), which
 * polls it and ends in fail() when the program has ended or time is up. fail() adds a last picture
 * and the window titles to its message and throws. The desktop has to exist before the input tool
 * and the connection, which both use its display, and before the program, whose environment it
 * completes.
 */
#include "JourneyDriver.h"

#include "JourneySlowdown.h"
#include "PictureComparison.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <stdexcept>

namespace {

constexpr int kPollMs = 100;
constexpr int kSettleStepMs = 250;
// With steps of 250 ms, a screen that keeps changing is grabbed about 20 times before
// stillScreen() settles for the latest picture.
constexpr int kSettleBoundMs = 5000;
// The moves of a drag between its press and its release.
constexpr int kDragSteps = 10;
const QSize kScreenSize(1600, 1000);

QString programPath()
{
    // An empty variable counts as unset, so the program from the build folder is taken.
    const QString chosen = qEnvironmentVariable("LOFTWISE_JOURNEY_PROGRAM");
    return chosen.isEmpty() ? QStringLiteral(LOFTWISE_PROGRAM_DIR "/Loftwise") : chosen;
}

} // namespace

JourneyDriver::JourneyDriver(const QString &name)
    : m_folder(QStringLiteral(LOFTWISE_JOURNEY_PICTURES "/") + name)
    , m_home(QDir::tempPath() + QStringLiteral("/loftwise-journey-XXXXXX"))
{
    // Picture numbers start at 00 in each run, so leftovers of an earlier run would mix with the
    // new ones.
    QDir(m_folder).removeRecursively();
    if (!QDir().mkpath(m_folder) || !m_home.isValid())
        throw std::runtime_error("no folders for the journey " + name.toStdString());
    for (const char *folder : {".config", ".local/share", ".cache", "runtime"})
        QDir(m_home.path()).mkpath(QLatin1String(folder));
    // A runtime folder under the XDG rules must be open to its owner alone, mode 0700.
    QFile(m_home.filePath(QStringLiteral("runtime")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_desktop = std::make_unique<VirtualDesktop>(m_folder, kScreenSize);
    m_xdo = std::make_unique<XdoTool>(m_desktop->display());
    m_connection = std::make_unique<XDisplayConnection>(m_desktop->display());
}

JourneyDriver::~JourneyDriver()
{
    // The program before the desktop it is shown on.
    m_program.reset();
    // Closed while the X server it talks to still exists.
    m_connection.reset();
    m_desktop.reset();
}

// Only the fresh home and its XDG folders: nothing of the user's settings or data folder.
QStringList JourneyDriver::programEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited settings would change what the journey sees: a QT_SCALE_FACTOR, for example, would
    // move the buttons away from the places clicked. keys() returns a list of its own, so removing
    // entries doesn't disturb the loop.
    for (const QString &name : environment.keys()) {
        if (name.startsWith(QLatin1String("XDG_")) || name.startsWith(QLatin1String("QT_")) ||
            name.startsWith(QLatin1String("LOFTWISE_")))
            environment.remove(name);
    }
    const QString home = m_home.path();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    // Makes Mesa draw on the processor, so the 3D view doesn't depend on the machine's graphics
    // card.
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    return m_desktop->environment(environment.toStringList());
}

void JourneyDriver::startProgram(const QStringList &arguments)
{
    const QString program = programPath();
    // Checked up front, because a failed execve would show only later, as exit code 127.
    if (!QFileInfo(program).isExecutable())
        throw std::runtime_error("no program at " + program.toStdString());
    // A program still held is killed only after the new one has started, when the assignment
    // replaces it. Call stopProgram() first if the two must not overlap.
    m_program =
        std::make_unique<ChildProcess>(program, arguments, programEnvironment(),
                                       m_folder + QStringLiteral("/program.log"), m_home.path());
}

void JourneyDriver::stopProgram()
{
    // The destructor kills with SIGKILL, so the program gets no chance to save or ask. Its end
    // state goes too: waitForProgramEnd() then answers "not started".
    m_program.reset();
}

bool JourneyDriver::isProgramRunning()
{
    return m_program && m_program->isRunning();
}

QString JourneyDriver::homeFolder() const
{
    return m_home.path();
}

QString JourneyDriver::copyIntoHome(const QString &source)
{
    const QString copy = m_home.filePath(QFileInfo(source).fileName());
    // QFile::copy refuses to overwrite, so a copy made earlier under the same name has to go
    // first.
    QFile::remove(copy);
    if (!QFile::copy(source, copy))
        throw std::runtime_error("cannot copy " + source.toStdString());
    // The copy takes over the source's permissions, which may be read-only.
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

void JourneyDriver::expectProgramRunning(const QString &what)
{
    // A program that was never started passes; only one that has ended fails the journey.
    if (m_program && !m_program->isRunning())
        fail(QStringLiteral("the program ended (%1) while waiting: %2")
                 .arg(m_program->state(), what));
}

void JourneyDriver::waitUntil(const std::function<bool()> &condition, const QString &what,
                              Bound bound)
{
    // The bound grows with the slowdown: 20 s at a factor of 3 allows 60 s, and the failure
    // message names the 60.
    const Bound limit = bound * journeySlowdown();
    QElapsedTimer clock;
    clock.start();
    // The condition comes before both checks, so it may still succeed after the program has ended,
    // and it gets one more try after the sleep that passes the limit.
    while (!condition()) {
        expectProgramRunning(what);
        if (clock.elapsed() > std::chrono::milliseconds(limit).count())
            fail(QStringLiteral("no reaction within %1 s: %2").arg(limit.count()).arg(what));
        QThread::msleep(kPollMs);
    }
}

JourneyDriver::Window JourneyDriver::waitForWindow(const QString &pattern, Bound bound)
{
    Window found = 0;
    waitUntil(
        [&] {
            const QList<Window> windows = m_xdo->windowsNamed(pattern);
            // The list runs from oldest to newest, so the last is the newest; 0 stands for no
            // window yet.
            found = windows.isEmpty() ? 0 : windows.last();
            return found != 0;
        },
        QStringLiteral("a window named \"%1\" to show").arg(pattern), bound);
    return found;
}

void JourneyDriver::waitForNoWindow(const QString &pattern, Bound bound)
{
    waitUntil([&] { return !isShown(pattern); },
              QStringLiteral("the window named \"%1\" to go").arg(pattern), bound);
}

QImage JourneyDriver::waitForChange(const QRect &area, const QImage &before, const QString &what,
                                    Bound bound)
{
    QImage now;
    waitUntil(
        [&] {
            // Kept outside the lambda, so the caller gets the very picture that met the condition,
            // not a later one.
            now = grabScreen();
            return PictureComparison(before, now, area).differingPixels() > 0;
        },
        what, bound);
    return now;
}

QImage JourneyDriver::waitForPicture(const QRect &area, const QImage &reference,
                                     const QString &what, Bound bound)
{
    QImage now;
    waitUntil(
        [&] {
            now = grabScreen();
            // Equal within the comparison's default tolerance: a channel may be off by up to 40.
            return PictureComparison(reference, now, area).differingPixels() == 0;
        },
        what, bound);
    return now;
}

QString JourneyDriver::waitForProgramEnd(Bound bound)
{
    QElapsedTimer clock;
    clock.start();
    // A loop of its own, since waitUntil() treats the program's end as a failure and here it is
    // the goal.
    while (isProgramRunning()) {
        if (clock.elapsed() > std::chrono::milliseconds(bound).count())
            fail(QStringLiteral("the program did not end within %1 s").arg(bound.count()));
        QThread::msleep(kPollMs);
    }
    return m_program ? m_program->state() : QStringLiteral("not started");
}

bool JourneyDriver::isShown(const QString &pattern) const
{
    return !windows(pattern).isEmpty();
}

QList<JourneyDriver::Window> JourneyDriver::windows(const QString &pattern) const
{
    return m_xdo->windowsNamed(pattern);
}

QRect JourneyDriver::geometry(Window window) const
{
    return m_xdo->geometry(window);
}

void JourneyDriver::activate(Window window)
{
    m_xdo->activate(window);
}

void JourneyDriver::key(const QString &keys)
{
    m_xdo->key(keys);
}

void JourneyDriver::type(const QString &text)
{
    m_xdo->type(text);
}

void JourneyDriver::clickAt(Window window, QPoint point, int button)
{
    m_xdo->click(window, point.x(), point.y(), button);
}

void JourneyDriver::moveTo(Window window, QPoint point)
{
    m_xdo->move(window, point.x(), point.y());
}

void JourneyDriver::dragAt(Window window, QPoint from, QPoint to, int button)
{
    m_xdo->drag(window, from, to, kDragSteps, button);
}

QImage JourneyDriver::grabScreen() const
{
    return m_connection->grabScreen();
}

// The screen once it stopped changing (windows shown a moment ago paint a little later), or as
// it is after a while of changes, such as a progress bar's.
QImage JourneyDriver::stillScreen()
{
    QElapsedTimer clock;
    clock.start();
    QImage last = grabScreen();
    while (clock.elapsed() < kSettleBoundMs) {
        QThread::msleep(kSettleStepMs);
        QImage next = grabScreen();
        // An exact comparison of the whole screen: even a blinking text cursor counts as a change.
        if (next == last)
            break;
        last = std::move(next);
    }
    return last;
}

QImage JourneyDriver::screenshot(const QString &stage)
{
    const QImage screen = stillScreen();
    // The number is padded to two digits and counts up with each picture, so files sort in the
    // order taken: 00-start-page.png, then 01-import-prompt.png.
    const QString path = QStringLiteral("%1/%2-%3.png")
                             .arg(m_folder)
                             .arg(m_stage++, 2, 10, QLatin1Char('0'))
                             .arg(stage);
    if (!screen.save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    return screen;
}

QStringList JourneyDriver::shownWindowTitles() const
{
    QStringList titles;
    // The pattern "." matches any title with at least one character, which leaves out untitled
    // windows.
    for (Window window : m_xdo->windowsNamed(QStringLiteral(".")))
        titles << m_xdo->name(window);
    return titles;
}

void JourneyDriver::fail(const QString &message)
{
    QString details = message;
    // screenshot() throws when it can't write its file; caught here, that error is added to the
    // message instead of replacing the reason for the failure.
    try {
        screenshot(QStringLiteral("failed"));
        details += QStringLiteral("\nshown windows: \"%1\"")
                       .arg(shownWindowTitles().join(QStringLiteral("\", \"")));
    } catch (const std::exception &error) {
        details += QStringLiteral("\n(no picture: %1)").arg(QString::fromUtf8(error.what()));
    }
    throw std::runtime_error(details.toStdString());
}
