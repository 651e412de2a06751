// The floating progress window of long synchronous jobs on the GUI thread (project open, save,
// upgrade, geometry loading, model import). While it is shown the user's input to every other
// window is dropped, so nothing can be clicked or closed under the running job.
#pragma once

#include "DLXJobInputGuard.h"

#include <QProgressBar>

class DLXProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    // A frameless window of the given size centred on the default screen; it repaints about
    // fifty times over its range (a unit of maximum / 50 + 1 steps).
    DLXProgressBar(QWidget *parent, int minimum, int maximum, int width, int height);
    ~DLXProgressBar() override;

    // Resets the bar to a new maximum; returns the new repaint unit.
    int resetProgress(int maximum);
    // Shows the window and lets it paint once before the caller's work starts, waiting up to half
    // a second for the window system to expose it.
    void showProgress();

    // -1 advances by one, any other value sets the position; the bar repaints only when the
    // position is in range and a repaint unit has passed or the position is the minimum.
    virtual void step(int value);
    // Advances by one repaint unit, up to fifty of them (a value past the maximum is not shown).
    virtual void stepOne();
    virtual void setProgressText(const QString &text);

    int repaintUnit() const { return m_unit; }
    int repaints() const { return m_repaints; }

private:
    bool isExposed() const;

    int m_unit;
    int m_repaints = 0;
    int m_current = 0;
    int m_pending = 0;
    DLXJobInputGuard m_inputGuard;
};
