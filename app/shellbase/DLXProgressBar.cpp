#include "DLXProgressBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int kRepaintsOverRange = 50;

int repaintUnitFor(int maximum)
{
    return maximum / kRepaintsOverRange + 1;
}

} // namespace

DLXProgressBar::DLXProgressBar(QWidget *parent, int minimum, int maximum, int width, int height)
    : QProgressBar(parent)
    , m_unit(repaintUnitFor(maximum))
    , m_inputGuard(this)
{
    setAlignment(Qt::AlignVCenter);
    setWindowFlags(Qt::ToolTip);
    setRange(minimum, maximum);
    setFixedSize(width, height);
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
    if (m_repaints <= kRepaintsOverRange)
        setValue(m_repaints * m_unit);
}

void DLXProgressBar::setProgressText(const QString &text)
{
    setFormat(text);
}
