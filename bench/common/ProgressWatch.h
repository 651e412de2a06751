// Follows the progress bars of a long operation: the seconds of each status text, and the
// longest time between two updates of a bar's value.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

class ProgressWatch : public QObject
{
public:
    explicit ProgressWatch(QElapsedTimer &clock)
        : m_clock(clock)
    {
        qApp->installEventFilter(this);
    }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    struct Gap
    {
        qint64 length = 0;
        qint64 end = 0;      // since the start
        QString phase;       // the status text when it ended
        QString startPhase;  // the status text when it began
    };
    std::map<QString, double> phaseSeconds;
    qint64 longestGap = 0;
    // The five longest gaps, longest first.
    std::vector<Gap> longestGaps;

    void finish() { note(QString()); }
    // Closes the last phase at that time (since the start).
    void finish(qint64 at) { note(QString(), at); }

protected:
    bool eventFilter(QObject *watched, QEvent *) override
    {
        auto *bar = qobject_cast<QProgressBar *>(watched);
        if (bar && !m_bars.contains(bar)) {
            m_bars.insert(bar);
            connect(bar, &QProgressBar::valueChanged, this, [this, bar] { note(bar->format()); });
        }
        return false;
    }

private:
    void note(const QString &phase) { note(phase, m_clock.elapsed()); }
    void note(const QString &phase, qint64 now)
    {
        if (m_last >= 0) {
            longestGap = std::max(longestGap, now - m_last);
            longestGaps.push_back({now - m_last, now, phase, m_phase});
            std::sort(longestGaps.begin(), longestGaps.end(),
                      [](const Gap &a, const Gap &b) { return a.length > b.length; });
            if (longestGaps.size() > 5)
                longestGaps.pop_back();
        }
        m_last = now;
        if (phase != m_phase) {
            if (!m_phase.isNull())
                phaseSeconds[m_phase] += (now - m_phaseStart) / 1000.0;
            m_phase = phase;
            m_phaseStart = now;
        }
    }

    QElapsedTimer &m_clock;
    QSet<QProgressBar *> m_bars;
    qint64 m_last = -1;
    QString m_phase;
    qint64 m_phaseStart = 0;
};

inline void printPhases(const ProgressWatch &progress)
{
    for (const auto &[phase, seconds] : progress.phaseSeconds)
        std::fprintf(stderr, "phase %-48s %8.2f s\n", phase.toUtf8().constData(), seconds);
    for (const ProgressWatch::Gap &gap : progress.longestGaps)
        std::fprintf(stderr, "gap %.2f s ending at %.2f s from \"%s\" to \"%s\"\n",
                     gap.length / 1000.0, gap.end / 1000.0, gap.startPhase.toUtf8().constData(),
                     gap.phase.toUtf8().constData());
}

