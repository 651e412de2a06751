/*
 * Follows the selection on the bus and decides which EDOs the quantity tabs show. The ids are
 * remembered and passed to the quantity window actions, while the tabs get either the whole
 * selection or an empty list. A click on the summary box works on the remembered ids, without a
 * new command.
 */
#include "DLXEdoInfoWnd.h"

#include "DLXEdoInfoTab.h"
#include "DLXPanelBusIds.h"
#include "DLXQuantityWindowActions.h"
#include "DLXUIEventDispatcher.h"
#include "XKQException.h"
#include "XKQMessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

DLXEdoInfoWnd::DLXEdoInfoWnd(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QWidget(parent)
    , m_tabs(new DLXEdoInfoTab(this, dispatcher))
    , m_summary(new QCheckBox(this))
    , m_quantityWindows(new DLXQuantityWindowActions(this))
{
    if (dispatcher)
        dispatcher->registerEvent(panelbus::SelectionChanged, this);
    // clicked is emitted for the user's clicks but not for setChecked, so ticking the box from
    // code does not refresh the tabs.
    connect(m_summary, &QCheckBox::clicked, this, &DLXEdoInfoWnd::IsSummaryChanged);
    auto *label = new QLabel(tr("Summary Quantity"), this);
    label->setWordWrap(true);
    label->setFixedWidth(10);

    auto *windows = new QToolBar(m_tabs);
    windows->setToolButtonStyle(Qt::ToolButtonTextOnly);
    windows->addAction(m_quantityWindows->elementAction());
    windows->addAction(m_quantityWindows->rebarAction());
    m_tabs->setCornerWidget(windows, Qt::TopRightCorner);

    auto *side = new QVBoxLayout;
    side->addWidget(m_summary);
    side->addWidget(label);
    side->addStretch();
    auto *row = new QHBoxLayout;
    row->addLayout(side);
    row->addWidget(m_tabs);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(row);
}

DLXEdoInfoWnd::~DLXEdoInfoWnd() = default;

void DLXEdoInfoWnd::handleCommand(int commandId, std::vector<quint64> *params)
{
    if (!params)
        return;
    m_selectedIds = QList<quint64>(params->begin(), params->end());
    m_quantityWindows->setSelection(m_selectedIds);
    if (commandId != panelbus::SelectionChanged)
        return;
    // One id or none is shown whatever the box says; three ids need the tick, otherwise the empty
    // list clears the tabs.
    const bool shown = m_selectedIds.size() <= 1 || m_summary->isChecked();
    showEdos(shown ? m_selectedIds : QList<quint64>());
}

void DLXEdoInfoWnd::IsSummaryChanged()
{
    // Clearing the box matters only from two EDOs on: a single one is shown either way, so it is
    // not fetched again.
    if (m_summary->isChecked())
        showEdos(m_selectedIds);
    else if (m_selectedIds.size() >= 2)
        showEdos({});
}

void DLXEdoInfoWnd::setProject(DLXProject *project)
{
    DLXBusinessManagerBase::setProject(project);
    m_tabs->setProject(project);
    m_quantityWindows->setProject(project);
}

void DLXEdoInfoWnd::showEdos(const QList<quint64> &edoIds)
{
    try {
        m_tabs->refresh(edoIds);
    } catch (const XKQException &error) {
        // The box the application shows for an error that reaches its event loop.
        showPrompt(error.message(), true);
    }
}
