/*
 * Joins the quantity window's filter, refill and export steps to a rebar summary, whose table is
 * bound once in the constructor and refilled in place.
 */
#include "DLXEDOBarQuantityWnd.h"

#include "DLXProject.h"

#include <QLineEdit>

DLXEDOBarQuantityWnd::DLXEDOBarQuantityWnd(QWidget *parent)
    : DLXQuantityWindow(QStringLiteral("BarQuantity.TVF"), parent)
{
    bindTable(m_summary.table());
}

DLXEDOBarQuantityWnd::~DLXEDOBarQuantityWnd() = default;

void DLXEDOBarQuantityWnd::loadBarDetails(const EdoDetailMap &details)
{
    // Without a project the summary is still filled, with a null manager.
    refill([&] { m_summary.fill(details, project() ? project()->modelDataManager() : nullptr); });
}

void DLXEDOBarQuantityWnd::onFilter()
{
    const QString text = filterEdit()->text();
    // An empty text changes nothing here; the current filter stays.
    if (!text.isEmpty())
        setCurrentFilter(DLXBarSpecSummary::searchFilter(text));
}

void DLXEDOBarQuantityWnd::clearRows()
{
    m_summary.clear();
}

void DLXEDOBarQuantityWnd::writeSheet(DLXQuantitySheet &sheet, const QString &filter) const
{
    m_summary.writeSheet(sheet, filter);
}
