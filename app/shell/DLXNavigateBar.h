// A dock that offers the navigate menu's choice of modules as a tree.
#pragma once

#include <QDockWidget>

// Declarations are enough while the header only handles pointers; code that calls into the tree
// needs its full header.
class DLXNavigateTreeWidget;
class QTreeWidgetItem;

class DLXNavigateBar : public QDockWidget
{
    Q_OBJECT
public:
    explicit DLXNavigateBar(QWidget *parent = nullptr);

    // Set in the constructor and not replaced later. The dock owns the tree, so callers must not
    // delete it.
    DLXNavigateTreeWidget *tree() const { return m_tree; }

    // Forwarded to the tree.
    QTreeWidgetItem *addGroupItem(const QString &caption);
    // The group is named by its caption, the module by its code.
    void addModuleItem(const QString &groupCaption, const QString &code, const QString &caption);
    QTreeWidgetItem *addItemAt(const QPoint &point, const QString &caption,
                               const QString &iconFile);
    void expandAll();
    void collapseAll();
    void setGroupExpanded(const QString &caption, bool expanded);
    void setCurrentModule(const QString &code);

signals:
    // Carries both numbers of the tree's signal unchanged and in the same order.
    void ActiveModuleChanged(int previous, int next);

private slots:
    void onActiveModuleChanged(int previous, int next) { emit ActiveModuleChanged(previous, next); }

private:
    DLXNavigateTreeWidget *m_tree;
};
