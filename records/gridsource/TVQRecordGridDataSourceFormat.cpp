// How the record grid's cells and captions look: cell formats, the first matching format rule
// of the cell's record setting, and the attribute handlers last.
#include "TVQRecordGridDataSource.h"

#include "TVQCellAttributes.h"
#include "TVQCustomRowNode.h"
#include "TVQGridRuleKinds.h"
#include "TVQGridRules.h"
#include "TVQRecordFieldSettings.h"
#include "TVQRecordGridSetting.h"
#include "TVQRecordSettings.h"

using namespace tvq;

namespace {

// Without caption rows or columns the corner is centred.
constexpr int centredCorner = 0x89;

} // namespace

// Turns a data cell's position into its setting cell and row node. Every per-cell attribute method
// below starts here, and an empty result (null node, settingColumn -1) is how a column outside the
// map reaches them. Only the column is checked here; a row past the table is left to
// fieldSettingAt, which answers null.
TVQRecordGridDataSource::Cell TVQRecordGridDataSource::mappedCell(int row, int column) const
{
    Cell cell;
    if (column < 0 || column >= m_columnMap.size())
        return cell;
    // The column reported to handlers is the displayed position, while the setting is found
    // through the column map. With one caption column and a map of {2, 0, 1}, data column 0 is
    // reported as 1 but reads setting column 3.
    cell.settingColumn = column + fixedColumnCount();
    cell.setting =
        fieldSettingAt(fixedRowCount() + row, fixedColumnCount() + m_columnMap.at(column));
    cell.node = rowNodeOfCell(cell.setting);
    return cell;
}

// Rules are matched with the data column, not the setting column. The node test matters because
// editStyle and hasEditForm pass their cell on without checking it.
TVQGridRule *TVQRecordGridDataSource::matchRule(int type, const Cell &cell, int column)
{
    return cell.node ? matchRule(type, cell.setting, cell.node, column) : nullptr;
}

// The cell must have a row node, since its record is read as soon as a handler is present; callers
// return their default first. The answer starts as the given value, so handlers that leave it
// alone keep the format's or rule's result.
QVariant TVQRecordGridDataSource::fireAttribute(const Cell &cell, int column, int role,
                                                const QVariant &value)
{
    QVariant answer = value;
    if (!queryCellAttributeHandlers.isEmpty())
        queryCellAttributeHandlers.fire(
            false, &TVQQueryCellAttributeEvent::queryCellAttribute, cell.node, column,
            cellFieldOfSetting(cell.node, cell.setting), cell.node->record(), role, answer);
    return answer;
}

// Images have no cell format behind them: the index stays -1 unless a rule or a handler supplies
// one. Unlike the other attributes passed to handlers, this one also needs a parent.
int TVQRecordGridDataSource::imageIndex(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = mappedCell(row, column);
    if (!parent || !cell.node)
        return -1;
    int index = -1;
    if (const auto *rule = ruleAs<XKQImageRule>(matchRule(grtImage, cell, column)))
        index = rule->imageIndex();
    return fireAttribute(cell, cell.settingColumn, imageRole, index).toInt();
}

QFont TVQRecordGridDataSource::font(TVQCustomRowNode *, int row, int column)
{
    const Cell cell = mappedCell(row, column);
    if (!cell.node)
        return QFont();
    QFont font = formatFont(cell.setting->cellFormat());
    // A matching rule replaces the format's font as a whole; the two are not merged.
    if (const auto *rule = ruleAs<XKQFontRule>(matchRule(grtFont, cell, column)))
        font = ruleFont(*rule);
    return fireAttribute(cell, cell.settingColumn, fontRole, font).value<QFont>();
}

int TVQRecordGridDataSource::alignment(TVQCustomRowNode *, int row, int column)
{
    const Cell cell = mappedCell(row, column);
    if (!cell.node)
        return Qt::AlignLeft;
    const CellFormat &format = cell.setting->cellFormat();
    int flags = int(ruleAlignment(format.horzAlignment, format.vertAlignment));
    // The rule sets both directions at once, so the format's vertical alignment is lost even when
    // only the horizontal one differs.
    if (const auto *rule = ruleAs<XKQAlignRule>(matchRule(grtAlignment, cell, column)))
        flags = int(ruleAlignment(rule->horzAlignment(), rule->vertAlignment()));
    return fireAttribute(cell, cell.settingColumn, alignmentRole, flags).toInt();
}

// An invalid QColor is the answer outside the grid, and handlers are not asked there.
QColor TVQRecordGridDataSource::backgroundColor(TVQCustomRowNode *, int row, int column)
{
    const Cell cell = mappedCell(row, column);
    if (!cell.node)
        return QColor();
    QColor colour = storedColour(cell.setting->cellFormat().backColor);
    if (const auto *rule = ruleAs<XKQBackColorRule>(matchRule(grtBackColor, cell, column)))
        colour = storedColour(rule->backColor());
    return fireAttribute(cell, cell.settingColumn, backgroundRole, colour).value<QColor>();
}

QColor TVQRecordGridDataSource::foregroundColor(TVQCustomRowNode *, int row, int column)
{
    const Cell cell = mappedCell(row, column);
    if (!cell.node)
        return QColor();
    QColor colour = storedColour(cell.setting->cellFormat().foreColor);
    // The text colour comes from the same rule kind as font(), so one font rule changes both.
    if (const auto *rule = ruleAs<XKQFontRule>(matchRule(grtFont, cell, column)))
        colour = storedColour(rule->fontColor());
    return fireAttribute(cell, cell.settingColumn, foregroundRole, colour).value<QColor>();
}

int TVQRecordGridDataSource::cellMargins(TVQCustomRowNode *, int row, int column)
{
    // The cell's own row node, not the r-th child of the parent: the rows are one per view,
    // not one per grid row, so the child's position names another record setting's rule.
    const Cell cell = mappedCell(row, column);
    if (!cell.node)
        return 0;
    // The starting point is the margins of the whole grid setting, not the cell's format; a
    // matching rule then replaces all four.
    int margins = headerMargins();
    if (const auto *rule = ruleAs<XKQMarginRule>(matchRule(grtMargin, cell, column)))
        margins = packMargins(rule->leftMargin(), rule->rightMargin(), rule->topMargin(),
                              rule->bottomMargin());
    // The margin handlers are asked about the data column, the others about the setting column.
    return fireAttribute(cell, column, marginsRole, margins).toInt();
}

int TVQRecordGridDataSource::editStyle(TVQCustomRowNode *parent, int row, int column)
{
    if (!parent)
        return 0;
    const Cell cell = mappedCell(row, column);
    const auto *rule = ruleAs<XKQEditStyleRule>(matchRule(grtEditStyle, cell, column));
    return rule ? rule->editStyle() : 0;
}

// A matching rule whose form is disabled gives false, and no further rule is asked for.
bool TVQRecordGridDataSource::hasEditForm(TVQCustomRowNode *, int row, int column)
{
    const Cell cell = mappedCell(row, column);
    const auto *rule = ruleAs<XKQEditFormRule>(matchRule(grtEditForm, cell, column));
    return rule && rule->formEnabled();
}

// The column is used directly, without the column map, and the node is the caller's rather than
// the cell's own.
TVQField TVQRecordGridDataSource::cellField(const TVQCustomRowNode *node, int row, int column) const
{
    return cellFieldOfSetting(node,
                              fieldSettingAt(fixedRowCount() + row, fixedColumnCount() + column));
}

QVariant TVQRecordGridDataSource::cornerText()
{
    if (fixedColumnCount() == 0 || fixedRowCount() == 0)
        return QVariant();
    return displayData(nullptr, -1, -1);
}

// Both caption rows and caption columns are needed for a corner cell to exist in the setting; its
// top left cell then decides.
int TVQRecordGridDataSource::cornerAlignment() const
{
    if (fixedColumnCount() == 0 || fixedRowCount() == 0)
        return centredCorner;
    return settingAlignment(0, 0);
}

// Maps header positions to setting cells. The row is shifted first, so the second test sees the
// new row. With one caption row and one caption column, (2, 0) reads setting cell (3, 0), (0, 2)
// reads (0, 3), and (0, 0) reads (1, 0) because its row is no longer 0.
int TVQRecordGridDataSource::headerCellAlignment(int row, int column) const
{
    if (column == 0)
        row += fixedRowCount();
    if (row == 0)
        column += fixedColumnCount();
    // A position such as (-1, -1) passes both tests above unchanged and means the corner.
    if (row < 0 && column < 0)
        row = column = 0;
    return settingAlignment(row, column);
}

// Captions take their alignment from the cell format alone; neither rules nor attribute handlers
// are consulted.
int TVQRecordGridDataSource::settingAlignment(int settingRow, int settingColumn) const
{
    const TVQRecordFieldSetting *cell = fieldSettingAt(settingRow, settingColumn);
    if (!cell)
        return Qt::AlignLeft;
    const CellFormat &format = cell->cellFormat();
    return int(ruleAlignment(format.horzAlignment, format.vertAlignment));
}

int TVQRecordGridDataSource::headerMargins() const
{
    if (!m_setting)
        return 0;
    return packMargins(m_setting->leftMargin(), m_setting->rightMargin(), m_setting->topMargin(),
                       m_setting->bottomMargin());
}
