/*
 * Puts a navigate tree into a dock and stands in for it: calls on the dock go straight to the
 * tree, and the tree's module change comes back out as the dock's own signal. The dock keeps no
 * module state itself.
 */
#include "DLXNavigateBar.h"

#include "DLXNavigateTreeWidget.h"

DLXNavigateBar::DLXNavigateBar(QWidget *parent)
    : QDockWidget(parent)
    , m_tree(new DLXNavigateTreeWidget(this))
{
    // The tree fills the dock and is deleted with it as its child.
    setWidget(m_tree);
    connect(m_tree, &DLXNavigateTreeWidget::ActiveModuleChanged, this,
            &DLXNavigateBar::onActiveModuleChanged);
}

QTreeWidgetItem *DLXNavigateBar::addGroupItem(const QString &caption)
{
    return m_tree->addGroupItem(caption);
}

void DLXNavigateBar::addModuleItem(const QString &groupCaption, const QString &code,
                                   const QString &caption)
{
    m_tree->addModuleItem(groupCaption, code, caption);
}

QTreeWidgetItem *DLXNavigateBar::addItemAt(const QPoint &point, const QString &caption,
                                           const QString &iconFile)
{
    return m_tree->addItemAt(point, caption, iconFile);
}

void DLXNavigateBar::expandAll()
{
    m_tree->expandAll();
}

void DLXNavigateBar::collapseAll()
{
    m_tree->collapseAll();
}

void DLXNavigateBar::setGroupExpanded(const QString &caption, bool expanded)
{
    m_tree->setGroupExpanded(caption, expanded);
}

void DLXNavigateBar::setCurrentModule(const QString &code)
{
    m_tree->setCurrentModule(code);
}
