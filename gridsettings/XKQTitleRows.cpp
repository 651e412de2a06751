/*
 * Builds the rows of the column header and derives a column's full caption from them. New rows get
 * one cell per column, made by the column settings, so a derived column list decides the cell
 * type. Reading a caption walks one column from the top row down and carries text across merged
 * cells.
 */
#include "XKQTitleRows.h"

#include "XKQColSettings.h"
#include "XKQGridSetting.h"
#include "XKQOwnedRows.h"

namespace {

constexpr int centred = 3;

} // namespace

XKQTitleCell::XKQTitleCell(XKQTitleRow *owner)
    : XKQCaptionCell(centred)
    , m_owner(owner)
{}

bool XKQTitleCell::isDefault() const
{
    return mergeId() == 0 && caption().isEmpty() && cellFormat().isDefault(centred);
}

XKQTitleRow::XKQTitleRow(XKQTitleRows *owner)
    : m_owner(owner)
{}

XKQTitleRow::~XKQTitleRow() = default;

XKQTitleCell *XKQTitleRow::createTitleCell()
{
    return m_owner->owner()->colSettings()->createTitleCell(this);
}

void XKQTitleRow::setCellCount(int n)
{
    while (count() < n)
        m_cells.append(createTitleCell());
}

XKQTitleRows::XKQTitleRows(XKQGridSetting *owner)
    : m_owner(owner)
{}

XKQTitleRows::~XKQTitleRows() = default;

XKQTitleRow *XKQTitleRows::createTitleRow()
{
    return new XKQTitleRow(this);
}

XKQTitleRow *XKQTitleRows::insertTitleRow(int index)
{
    XKQTitleRow *row = createTitleRow();
    row->setCellCount(m_owner->colSettings()->count());
    return insertOwned(m_rows, index, row);
}

void XKQTitleRows::setTitleRowCount(int n)
{
    while (count() < n)
        insertTitleRow(-1);
}

QString XKQTitleRows::columnCaption(int column) const
{
    // Rows read from a file may be shorter than the column list: a missing cell has no caption.
    const auto cellAt = [&](int row) -> const XKQTitleCell * {
        const XKQTitleRow *titleRow = item(row);
        return column >= 0 && column < titleRow->count() ? titleRow->cell(column) : nullptr;
    };
    if (count() == 0)
        return QString();
    QString previous = cellAt(0) ? cellAt(0)->caption() : QString();
    QString result = previous;
    for (int row = 1; row < count(); ++row) {
        const XKQTitleCell *cell = cellAt(row);
        const XKQTitleCell *above = cellAt(row - 1);
        // Merged cells keep the caption of the cell above; merge id 0 means not merged. Captions
        // "Size", "" and "Width" with merge ids 3, 3 and 0 give "Size|Size|Width". A missing cell
        // adds an empty part, so the result has one part per row.
        if (!cell || !above || cell->mergeId() == 0 || cell->mergeId() != above->mergeId())
            previous = cell ? cell->caption() : QString();
        result += QLatin1Char('|') + previous;
    }
    return result;
}
