/*
 * Shows the quantity tree in a quantity window and keeps its search alive across reloads. The
 * search text is remembered next to the ids it matched, because the ids lose their meaning when
 * the tree is rebuilt.
 */
#include "DLXEDOElementQuantityWnd.h"

#include "DLXQuantityFilters.h"

#include <QLineEdit>

DLXEDOElementQuantityWnd::DLXEDOElementQuantityWnd(QWidget *parent)
    : DLXQuantityWindow(QStringLiteral("ElementQuantity.TVF"), parent)
{
    bindTable(m_tree.table());
}

DLXEDOElementQuantityWnd::~DLXEDOElementQuantityWnd() = default;

void DLXEDOElementQuantityWnd::loadQuantities(const EdoDetailMap &details)
{
    refill([&] { m_tree.fill(details, project()); });
    // The filter names nodes by id, and the new tree's nodes have new ids.
    if (!m_searchText.isEmpty()) {
        m_matches = m_tree.search(m_searchText);
        setCurrentFilter(idFilter(m_matches));
    }
}

void DLXEDOElementQuantityWnd::onFilter()
{
    // Cleared before the text is looked at, so after an empty or fruitless search matches() is
    // empty although the earlier filter still applies.
    m_matches.clear();
    const QString text = filterEdit()->text();
    if (text.isEmpty())
        return;
    m_matches = m_tree.search(text);
    if (m_matches.isEmpty())
        return;
    // Remembered only after a hit, so that a reload repeats the search behind the filter in force.
    m_searchText = text;
    setCurrentFilter(idFilter(m_matches));
}

void DLXEDOElementQuantityWnd::onClear()
{
    // Without this the next loadQuantities would bring the cleared search back.
    m_searchText.clear();
    DLXQuantityWindow::onClear();
}

void DLXEDOElementQuantityWnd::clearRows()
{
    m_tree.clear();
}

void DLXEDOElementQuantityWnd::writeSheet(DLXQuantitySheet &sheet, const QString &filter) const
{
    m_tree.writeSheet(sheet, filter);
}
