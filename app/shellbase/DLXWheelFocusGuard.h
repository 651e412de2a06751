// Controls in a list that scrolls: a wheel turned over one the user has not focused scrolls the
// list, so that a row passing under the pointer is never changed unseen. Once the user has
// focused the control (a click, Tab or a shortcut) it takes the wheel as usual; the focus a window
// gives its first control when it opens does not count.
#pragma once

#include <QObject>

class QWidget;

class DLXWheelFocusGuard : public QObject
{
    Q_OBJECT

public:
    // The control no longer takes the focus from the wheel, and passes on the wheel until the
    // user focuses it; the guard lives as long as the control.
    static void guard(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DLXWheelFocusGuard(QObject *parent);

    bool m_focusedByUser = false;
};
