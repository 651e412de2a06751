/*
 * A tree view that keeps track of whether anything is selected and offers a right-click menu built
 * up on demand. Selection changes and setActionsEnabled both end in updateActionStates, which
 * combines the two flags. The select and deselect actions do no work of their own: triggering them
 * emits a signal for the owner to act on.
 */
#include "DLXModifiedEDOTree.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

// The default runner blocks in QMenu::exec until the menu closes.
DLXModifiedEDOTree::DLXModifiedEDOTree(QWidget *parent)
    : QTreeView(parent)
    , m_menuRunner([](QMenu *menu, const QPoint &at) { menu->exec(at); })
{}

void DLXModifiedEDOTree::setSelectionModel(QItemSelectionModel *selectionModel)
{
    // Every model change brings a new selection model: follow it.
    if (QItemSelectionModel *previous = this->selectionModel())
        disconnect(previous, &QItemSelectionModel::selectionChanged, this,
                   &DLXModifiedEDOTree::slotSelectionChanged);
    // The base call replaces what selectionModel() returns, so the previous model has to be
    // disconnected before it.
    QTreeView::setSelectionModel(selectionModel);
    if (selectionModel)
        connect(selectionModel, &QItemSelectionModel::selectionChanged, this,
                &DLXModifiedEDOTree::slotSelectionChanged);
}

void DLXModifiedEDOTree::setMenuRunner(std::function<void(QMenu *, const QPoint &)> runner)
{
    m_menuRunner = std::move(runner);
}

void DLXModifiedEDOTree::mousePressEvent(QMouseEvent *event)
{
    // The base class handles the press first, so a selection change made by this click has already
    // updated the actions when the menu opens.
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::RightButton && m_menuEnabled && m_menu)
        m_menuRunner(m_menu, event->globalPos());
}

QMenu *DLXModifiedEDOTree::ensureMenu()
{
    if (!m_menu)
        m_menu = new QMenu(this);
    return m_menu;
}

void DLXModifiedEDOTree::addMenuAction(QAction *action)
{
    m_menuEnabled = true;
    ensureMenu()->addAction(action);
}

void DLXModifiedEDOTree::addMenuSeparator()
{
    // A separator alone does not set m_menuEnabled, so it does not make the menu open.
    ensureMenu()->addSeparator();
}

// Callers store the returned action and pass it in again. An existing one only gets its new text,
// because connecting it again would emit the signal twice per click.
QAction *DLXModifiedEDOTree::namedAction(QAction *action, const QString &text,
                                         void (DLXModifiedEDOTree::*signal)())
{
    m_menuEnabled = true;
    ensureMenu();
    if (action) {
        action->setText(text);
        return action;
    }
    action = m_menu->addAction(text);
    connect(action, &QAction::triggered, this, signal);
    return action;
}

void DLXModifiedEDOTree::setSelectActionText(const QString &text)
{
    m_selectAction = namedAction(m_selectAction, text, &DLXModifiedEDOTree::sigGetSelection);
}

void DLXModifiedEDOTree::setDeselectActionText(const QString &text)
{
    m_deselectAction = namedAction(m_deselectAction, text, &DLXModifiedEDOTree::sigGetDeselection);
}

void DLXModifiedEDOTree::slotSelectionChanged(const QItemSelection &)
{
    m_hasSelection = selectionModel() && selectionModel()->hasSelection();
    updateActionStates();
}

void DLXModifiedEDOTree::setActionsEnabled(bool enabled)
{
    m_actionsEnabled = enabled;
    updateActionStates();
}

void DLXModifiedEDOTree::updateActionStates()
{
    const bool enabled = m_actionsEnabled && m_hasSelection;
    // Either action is null until its text is first set.
    for (QAction *action : {m_selectAction, m_deselectAction}) {
        if (action)
            action->setEnabled(enabled);
    }
}
