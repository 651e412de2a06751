#pragma once

#include "XKQMessageBox.h"

#include <QList>

// While it lives, answers every message box at once with a chosen button and keeps what each
// box asked; the handler that was installed before comes back when it goes. For tests of code
// that asks the user.
class XKQMessageBoxRecorder
{
public:
    explicit XKQMessageBoxRecorder(int answer = QMessageBox::Ok);
    ~XKQMessageBoxRecorder();
    XKQMessageBoxRecorder(const XKQMessageBoxRecorder &) = delete;
    XKQMessageBoxRecorder &operator=(const XKQMessageBoxRecorder &) = delete;

    void setAnswer(int answer) { m_answer = answer; }
    const QList<XKQMessageBoxRequest> &requests() const { return m_requests; }

private:
    int m_answer;
    QList<XKQMessageBoxRequest> m_requests;
    XKQMessageBoxHandler m_previous;
};
