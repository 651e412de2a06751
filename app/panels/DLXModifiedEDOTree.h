// The EDO tree's view: a right-click menu whose select and deselect actions are enabled, at each
// selection change and each setActionsEnabled, only while the tree has a selection and the owner
// allows them. A newly named action starts enabled; renaming changes its text alone.
#pragma once

#include <QTreeView>

#include <functional>

class QAction;
class QMenu;

class DLXModifiedEDOTree : public QTreeView
{
    Q_OBJECT
public:
    explicit DLXModifiedEDOTree(QWidget *parent = nullptr);

    void addMenuAction(QAction *action);
    void addMenuSeparator();
    void setSelectActionText(const QString &text);
    void setDeselectActionText(const QString &text);
    void setActionsEnabled(bool enabled);
    void updateActionStates();

    QMenu *menu() const { return m_menu; }
    QAction *selectAction() const { return m_selectAction; }
    QAction *deselectAction() const { return m_deselectAction; }
    bool isMenuEnabled() const { return m_menuEnabled; }
    // Seam: runs the menu at a global position (tests answer it without a popup loop).
    void setMenuRunner(std::function<void(QMenu *, const QPoint &)> runner);

signals:
    void sigGetSelection();
    void sigGetDeselection();

public slots:
    void slotSelectionChanged(const QItemSelection &selected);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void setSelectionModel(QItemSelectionModel *selectionModel) override;

private:
    QMenu *ensureMenu();
    QAction *namedAction(QAction *action, const QString &text, void (DLXModifiedEDOTree::*signal)());

    QMenu *m_menu = nullptr;
    QAction *m_selectAction = nullptr;
    QAction *m_deselectAction = nullptr;
    bool m_menuEnabled = false;
    bool m_actionsEnabled = true;
    bool m_hasSelection = false;
    std::function<void(QMenu *, const QPoint &)> m_menuRunner;
};
