/*
 * Creates filter rows and their cells. A new row fills itself from the grid's column count,
 * getting each cell from the column settings, and the row list then inserts the finished row
 * through insertOwned.
 */
#include "XKQFilterRows.h"

#include "XKQColSettings.h"
#include "XKQGridSetting.h"
#include "XKQOwnedRows.h"

XKQFilterCell::XKQFilterCell(XKQFilterRow *owner)
    : XKQCaptionCell(0)
    , m_owner(owner)
{}

bool XKQFilterCell::isInFixedColumn() const
{
    const XKQGridSetting *document = m_owner->owner()->owner();
    return m_owner->indexOf(this) < document->fixedCols();
}

// A filter row is born with one cell per column, so every way of making one keeps the grid square.
XKQFilterRow::XKQFilterRow(XKQFilterRows *owner)
    : m_owner(owner)
{
    // Needs m_owner to be set already, since createFilterCell reads it. During construction the
    // virtual call reaches XKQFilterRow's own createFilterCell, even when a derived row is being
    // built.
    setCellCount(owner->owner()->colSettings()->count());
}

XKQFilterRow::~XKQFilterRow() = default;

XKQFilterCell *XKQFilterRow::createFilterCell()
{
    return m_owner->owner()->colSettings()->createFilterCell(this);
}

void XKQFilterRow::setCellCount(int n)
{
    while (count() < n)
        m_cells.append(createFilterCell());
}

XKQFilterRows::XKQFilterRows(XKQGridSetting *owner)
    : m_owner(owner)
{}

XKQFilterRows::~XKQFilterRows() = default;

XKQFilterRow *XKQFilterRows::createFilterRow()
{
    return new XKQFilterRow(this);
}

XKQFilterRow *XKQFilterRows::insertFilterRow(int index)
{
    return insertOwned(m_rows, index, createFilterRow());
}

// Only adds rows; a count at or below the present one changes nothing.
void XKQFilterRows::setFilterRowCount(int n)
{
    while (count() < n)
        insertFilterRow(-1);
}
