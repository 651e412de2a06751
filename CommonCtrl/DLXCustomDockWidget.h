// A dock widget that reports every change of its visibility. Floating, it closes on Escape as a
// dialog does.
#pragma once

#include <QDockWidget>

class DLXCustomDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    DLXCustomDockWidget(const QString &title, QWidget *parent);

    void setVisible(bool visible) override;

signals:
    void sigVisibility(bool bShow);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
