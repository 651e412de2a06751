#include "DLXProgressBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// The steps one pixel of the bar stands for: it repaints when its filled part could grow, so a
// long range still moves visibly, and a step that changes no pixel paints nothing.
int repaintUnitFor(int maximum, int width)
{
    return std::max(maximum, 0) / std::max(width, 1) + 1;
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
    m_unit = repaintUnitFor(maximum - minimum, width);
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
    m_unit = repaintUnitFor(maximum - minimum(), width());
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
    const qint64 next = minimum() + qint64(m_repaints + 1) * m_unit;
    if (next > maximum())
        return;
    ++m_repaints;
    setValue(int(next));
}

void DLXProgressBar::setProgressText(const QString &text)
{
    setFormat(text);
    // The work that follows may run long before its first step: the bar says it now.
    if (isVisible())
        repaint();
}
