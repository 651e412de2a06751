// While a job runs on the GUI thread and processes events to paint, the user's input reaches
// only the job's own window and the windows marked as job windows (the wait of a remote call
// with its Cancel button): nothing else can start other work or be closed under the job.
#pragma once

#include <QObject>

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

    QWidget *m_jobWindow;
    bool m_active = false;
};
