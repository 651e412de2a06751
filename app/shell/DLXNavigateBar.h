// A dock that offers the navigate menu's choice of modules as a tree.
#pragma once

#include <QDockWidget>

class DLXNavigateTreeWidget;

class DLXNavigateBar : public QDockWidget
{
    Q_OBJECT
public:
    explicit DLXNavigateBar(QWidget *parent = nullptr);

    DLXNavigateTreeWidget *tree() const { return m_tree; }

signals:
    void ActiveModuleChanged(int previous, int next);

private slots:
    void onActiveModuleChanged(int previous, int next) { emit ActiveModuleChanged(previous, next); }

private:
    DLXNavigateTreeWidget *m_tree;
};
