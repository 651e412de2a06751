/*
 * Turns each user action or window query into one xdotool process and waits for it to end. The
 * public methods build an argument list, and run() starts the process on the stored display,
 * judges its exit and returns its output. Queries parse that text into window ids or rectangles.
 * No state is kept between calls, so whatever one call does to focus or pointer carries over to
 * the next only through the X server.
 */
#include "XdoTool.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kCommandBoundMs = 30000;

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

XdoTool::XdoTool(const QString &display)
    : m_display(display)
{}

QString XdoTool::run(const QStringList &arguments, bool allowNoMatch) const
{
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces an inherited DISPLAY, so the input goes to this desktop and not to the one the
    // caller runs on.
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    const QString command = QStringLiteral("xdotool ") + arguments.join(QLatin1Char(' '));
    if (!xdotool.waitForStarted())
        fail(command + QStringLiteral(": xdotool does not start"));
    if (!xdotool.waitForFinished(kCommandBoundMs)) {
        xdotool.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it
        // still runs.
        xdotool.waitForFinished();
        fail(command + QStringLiteral(": no answer"));
    }
    // A crash becomes -1, so it can't pass for the exit code 1 that allowNoMatch accepts.
    const int code = xdotool.exitStatus() == QProcess::NormalExit ? xdotool.exitCode() : -1;
    if (code != 0 && !(allowNoMatch && code == 1))
        fail(command + QStringLiteral(": ") +
             QString::fromLocal8Bit(xdotool.readAllStandardError()).trimmed());
    return QString::fromUtf8(xdotool.readAllStandardOutput());
}

QList<XdoTool::WindowId> XdoTool::search(const QStringList &criteria) const
{
    QList<WindowId> found;
    // No match leaves empty output and so an empty list; otherwise each line is one decimal window
    // id.
    const QStringList lines =
        run(QStringList{QStringLiteral("search"), QStringLiteral("--onlyvisible")} + criteria, true)
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        found << line.trimmed().toULongLong();
    return found;
}

QList<XdoTool::WindowId> XdoTool::windowsNamed(const QString &pattern) const
{
    return search({QStringLiteral("--name"), pattern});
}

QList<XdoTool::WindowId> XdoTool::windowsOfClass(const QString &pattern) const
{
    return search({QStringLiteral("--class"), pattern});
}

QString XdoTool::name(WindowId window) const
{
    return run({QStringLiteral("getwindowname"), QString::number(window)}).trimmed();
}

QRect XdoTool::geometry(WindowId window) const
{
    const QString shell = run(
        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    // Picks one NAME=number line out of the output. The anchors work per line, so "X" matches only
    // a line that begins with "X=". The sign is optional because a window can lie partly off the
    // screen: "X=-5" gives -5. A line that is absent gives 0.
    auto value = [&shell](const char *name) {
        const QRegularExpression line(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        return line.match(shell).captured(1).toInt();
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}

XdoTool::WindowId XdoTool::activeWindow() const
{
    // When xdotool exits with 1 and prints nothing, the empty text converts to 0, which stands for
    // no active window.
    return run({QStringLiteral("getactivewindow")}, true).trimmed().toULongLong();
}

void XdoTool::activate(WindowId window) const
{
    // With --sync xdotool returns only once the window is active, so keys sent by the next call
    // reach it.
    run({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
}

void XdoTool::key(const QString &keys) const
{
    // Each name becomes an argument of its own: "Tab Return" presses two keys, while "alt+f" stays
    // one combination.
    run(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                    QStringLiteral("--delay"), QStringLiteral("60")} +
        keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void XdoTool::type(const QString &text) const
{
    // A character the keyboard map lacks (Chinese) goes through a key that xdotool maps to it
    // for a moment; the program reads the changed map only after a round trip to the server,
    // and typed quickly it would read the key after the map was restored: nothing shows.
    const bool outsideTheMap =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7e; });
    // One such character slows the whole text. At 250 ms each, 120 characters use up the 30000 ms
    // that run() allows.
    run({QStringLiteral("type"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
         outsideTheMap ? QStringLiteral("250") : QStringLiteral("25"), text});
}

void XdoTool::click(WindowId window, int x, int y, int button) const
{
    // Move and click share one command, so the pointer is in place when the button goes down.
    run({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
         QString::number(x), QString::number(y), QStringLiteral("click"), QString::number(button)});
}

void XdoTool::move(WindowId window, int x, int y) const
{
    run({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
         QString::number(x), QString::number(y)});
}

// The whole drag is one xdotool command, from press to release. Its pauses count towards the bound
// in run(): 600 steps of 0.05 s would already fill the 30 s.
void XdoTool::drag(WindowId window, QPoint from, QPoint to, int steps, int button) const
{
    const QString id = QString::number(window);
    const QString pressed = QString::number(button);
    QStringList arguments{
        QStringLiteral("mousemove"), QStringLiteral("--window"),  id,     QString::number(from.x()),
        QString::number(from.y()),   QStringLiteral("mousedown"), pressed};
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target. From (10,10)
        // to (110,50) in 4 steps the pointer visits (35,20), (60,30), (85,40) and (110,50). With 0
        // steps the loop is skipped and the button is released where it was pressed.
        const QPoint at = from + (to - from) * step / steps;
        // A pause between the moves, as a hand makes them, lets the program see each one.
        arguments << QStringLiteral("sleep") << QStringLiteral("0.05")
                  << QStringLiteral("mousemove") << QStringLiteral("--window") << id
                  << QString::number(at.x()) << QString::number(at.y());
    }
    arguments << QStringLiteral("mouseup") << pressed;
    run(arguments);
}
