/*
 * Fetches the details of a list of EDOs once, keeps them in m_details and gives the same map to
 * both quantity tabs, so that the two show the same EDOs.
 */
#include "DLXEdoInfoTab.h"

#include "DLXBarQuantityWidget.h"
#include "DLXModelElementQuantityWidget.h"
#include "DLXProject.h"

DLXEdoInfoTab::DLXEdoInfoTab(QWidget *parent, DLXUIEventDispatcher *)
    : QTabWidget(parent)
    , m_elementWidget(new DLXModelElementQuantityWidget(this))
    , m_barWidget(new DLXBarQuantityWidget(this))
{
    m_elementWidget->setSumType(0, false);
    addTab(m_elementWidget, tr("ElementQuantity"));
    m_barWidget->setSumType(0, false);
    addTab(m_barWidget, tr("BarQuantity"));
}

DLXEdoInfoTab::~DLXEdoInfoTab() = default;

void DLXEdoInfoTab::setProject(DLXProject *project)
{
    DLXBusinessManagerBase::setProject(project);
    // The old project's details go before the tabs are told of the new project.
    m_details.clear();
    for (DLXModelMeterageBaseWidget *widget :
         {static_cast<DLXModelMeterageBaseWidget *>(m_elementWidget),
          static_cast<DLXModelMeterageBaseWidget *>(m_barWidget)}) {
        widget->setProject(project);
        widget->projectChanged();
    }
}

void DLXEdoInfoTab::refresh(const QList<quint64> &edoIds)
{
    m_details.clear();
    try {
        // Without a project or ids nothing is fetched, and the cleared map empties the tabs.
        if (project() && !edoIds.isEmpty())
            m_details.fetch(*project(), edoIds);
    } catch (...) {
        // A fetch can fail halfway, so whatever it had gathered is dropped.
        m_details.clear();
        showDetails();
        throw;
    }
    showDetails();
}

void DLXEdoInfoTab::showDetails()
{
    const EdoDetailFilter noFilter;
    m_elementWidget->calcQuantity(m_details.map(), noFilter);
    m_barWidget->calcQuantity(m_details.map(), noFilter);
}
