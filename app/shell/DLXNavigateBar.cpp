#include "DLXNavigateBar.h"

#include "DLXNavigateTreeWidget.h"

DLXNavigateBar::DLXNavigateBar(QWidget *parent)
    : QDockWidget(parent)
    , m_tree(new DLXNavigateTreeWidget(this))
{
    setWidget(m_tree);
    connect(m_tree, &DLXNavigateTreeWidget::ActiveModuleChanged, this,
            &DLXNavigateBar::onActiveModuleChanged);
}
