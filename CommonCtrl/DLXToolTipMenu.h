// A menu that shows the tool tip of the action under the mouse.
#pragma once

#include <QMenu>

class DLXToolTipMenu : public QMenu
{
public:
    explicit DLXToolTipMenu(QWidget *parent = nullptr);

    bool event(QEvent *event) override;
};
