/*
 * Grows, classifies and updates the cells of the extra rows. setCellCount gets new cells from the
 * virtual createCell, which the header and total rows route to factories on the grid's column
 * settings. prepareCells and beginUpdateCells pass their call on to each cell in column order.
 */
#include "XKQExpandRowFieldSettings.h"

#include "XKQColSettings.h"
#include "XKQGridExpression.h"
#include "XKQGridSetting.h"
#include "XKQTableSettings.h"

namespace {

constexpr quint8 plainTextResult = 12;

XKQColSettings *columnsOf(XKQExpandRowFieldSettings *row)
{
    // The steps lead from the row to its table setting and on up to the grid setting; no link is
    // checked, so the row must already be attached to a grid.
    return row->owner()->owner()->owner()->colSettings();
}

} // namespace

XKQExpandRowFieldSetting::XKQExpandRowFieldSetting(XKQExpandRowFieldSettings *owner)
    : m_owner(owner)
{}

XKQExpandRowFieldSetting::~XKQExpandRowFieldSetting() = default;

void XKQExpandRowFieldSetting::prepare()
{
    // The leading :: picks the free function, because the unqualified name would find the member
    // isPlainText(), which takes no argument.
    m_plainText = ::isPlainText(m_value);
    // An expression leaves m_resultKind at whatever it was before.
    if (m_plainText)
        m_resultKind = plainTextResult;
}

// Owner, m_plainText and m_resultKind stay the target's own, so prepare() must run before
// isPlainText() reflects the copied value.
void XKQExpandRowFieldSetting::copyFrom(const XKQExpandRowFieldSetting &source)
{
    m_mergeId = source.m_mergeId;
    m_value = source.m_value;
    m_cellFormat = source.m_cellFormat;
}

XKQHeaderRowFieldSetting::XKQHeaderRowFieldSetting(XKQExpandRowFieldSettings *owner)
    : XKQExpandRowFieldSetting(owner)
{}

XKQTotalRowFieldSetting::XKQTotalRowFieldSetting(XKQExpandRowFieldSettings *owner)
    : XKQExpandRowFieldSetting(owner)
{}

XKQExpandRowFieldSettings::XKQExpandRowFieldSettings(XKQTableSetting *owner)
    : m_owner(owner)
{}

XKQExpandRowFieldSettings::~XKQExpandRowFieldSettings() = default;

// Grows only: with 3 cells, a count of 5 appends two and a count of 2 changes nothing.
void XKQExpandRowFieldSettings::setCellCount(int n)
{
    while (count() < n)
        m_cells.append(createCell());
}

void XKQExpandRowFieldSettings::prepareCells()
{
    for (XKQExpandRowFieldSetting *cell : m_cells)
        cell->prepare();
}

void XKQExpandRowFieldSettings::beginUpdateCells()
{
    for (XKQExpandRowFieldSetting *cell : m_cells)
        cell->beginUpdate();
}

XKQExpandRowFieldSetting *XKQHeaderRowFieldSettings::createCell()
{
    return columnsOf(this)->createHeaderRowFieldSetting(this);
}

XKQExpandRowFieldSetting *XKQTotalRowFieldSettings::createCell()
{
    return columnsOf(this)->createTotalRowFieldSetting(this);
}
