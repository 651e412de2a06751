#include "DLXProgressBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace {

// The longest the bar waits for the window system to put its window on the screen.
constexpr qint64 kExposeWaitMs = 500;

// About fifty repaints over the range: a step that would change a pixel or two paints nothing.
constexpr int kRepaintsPerRange = 50;

int repaintUnitFor(int maximum)
{
    return maximum / kRepaintsPerRange + 1;
}

} // namespace

DLXProgressBar::DLXProgressBar(QWidget *parent, int minimum, int maximum, int width, int height)
    : QProgressBar(parent)
    , m_unit(1)
    , m_inputGuard(this)
{
    setAlignment(Qt::AlignVCenter);
    setWindowFlags(Qt::ToolTip);
    setRange(minimum, maximum);
    setFixedSize(width, height);
    m_unit = repaintUnitFor(maximum);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.width() / 2 - width / 2, area.height() / 2 - height / 2);
    }
}

DLXProgressBar::~DLXProgressBar() = default;

int DLXProgressBar::resetProgress(int maximum)
{
    reset();
    setMaximum(maximum);
    // A new range counts from its start: the last range's position would hold back every step.
    m_current = minimum();
    m_repaints = 0;
    m_pending = 0;
    m_unit = repaintUnitFor(maximum);
    return m_unit;
}

void DLXProgressBar::showProgress()
{
    show();
    QCoreApplication::processEvents();
    // The window system maps the window in its own time, and a repaint before the window is
    // exposed draws nothing: a busy machine would otherwise show a blank bar through the whole
    // job, which lets no event through.
    QElapsedTimer waited;
    waited.start();
    while (!isExposed() && waited.elapsed() < kExposeWaitMs) {
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
}

bool DLXProgressBar::isExposed() const
{
    const QWindow *window = windowHandle();
    return window && window->isExposed();
}

void DLXProgressBar::step(int value)
{
    if (value == -1) {
        ++m_current;
        ++m_pending;
    } else {
        m_pending += value - m_current;
        m_current = value;
    }
    if (m_current < minimum() || m_current > maximum())
        return;
    if (m_pending >= m_unit || m_current == minimum()) {
        setValue(m_current);
        ++m_repaints;
        m_pending = 0;
    }
}

void DLXProgressBar::stepOne()
{
    ++m_repaints;
    const qint64 value = qint64(m_repaints) * m_unit;
    if (m_repaints <= kRepaintsPerRange && value <= maximum())
        setValue(int(value));
}

void DLXProgressBar::setProgressText(const QString &text)
{
    setFormat(text);
    // The work that follows may run long before its first step: the bar says it now.
    if (isVisible())
        repaint();
}
