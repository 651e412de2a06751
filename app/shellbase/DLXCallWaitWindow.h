// The small window a blocking call to the data server shows while it waits: what it waits for,
// a busy bar and Cancel. While it is shown only it takes the user's input.
#pragma once

#include "DLXJobInputGuard.h"

#include <QFrame>

class QLabel;
class QPushButton;

class DLXCallWaitWindow : public QFrame
{
    Q_OBJECT

public:
    explicit DLXCallWaitWindow(const QString &text);

    QPushButton *cancelButton() const { return m_cancel; }
    QString text() const;

signals:
    void cancelRequested();

private:
    void cancel();

    QLabel *m_text;
    QPushButton *m_cancel;
    DLXJobInputGuard m_inputGuard;
};
