// While a job runs on the GUI thread and processes events to paint, the user's input reaches
// only the job's own window and the windows marked as job windows (the wait of a remote call
// with its Cancel button): nothing else can start other work or be closed under the job.
//
// A modal window that the job itself opens (a question, a file picker, a matching dialog) is
// the job asking the user: it gets the input, and the job's window steps aside while it is
// shown, so that it neither covers the question nor takes its keys.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

class DLXJobInputGuard : public QObject
{
public:
    // The guard is active while the job's window is shown.
    explicit DLXJobInputGuard(QWidget *jobWindow);
    ~DLXJobInputGuard() override;

    bool isActive() const { return m_active; }

    // Input to the window and its children passes every guard.
    static void markAsJobWindow(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setActive(bool active);
    bool passes(QObject *watched) const;
    bool isQuestionOfTheJob(QObject *window) const;
    void jobWindowShownOrHidden(bool shown);
    void questionShown(QWidget *question);
    void questionHidden(QWidget *question);
    void questionDestroyed();

    QWidget *m_jobWindow;
    bool m_active = false;
    // The job's window is hidden by the guard, not by the job, while questions are shown.
    bool m_steppedAside = false;
    // Modal windows opened while the job runs, the newest last.
    QVector<QPointer<QWidget>> m_questions;
};
