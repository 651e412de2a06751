// Cell attributes from the cell settings and the first matching rule of each kind,
// editability, and the reject checks of the edit operators.
#include "TVQGridDataSource.h"

#include "TVQCellAttributes.h"
#include "TVQCellEditability.h"

#include "TVQExpandRowFieldSettings.h"
#include "TVQFieldSettings.h"
#include "TVQGridRuleKinds.h"
#include "TVQGridRuleValues.h"
#include "TVQGridRules.h"
#include "TVQTableSettings.h"

using namespace tvq;

// Shared lookup behind the attribute getters, the editability checks and the reject checks. A null
// result means that no rule applies. A row without a record or without a table setting also gets
// null, so callers then keep the value they already have.
TVQGridRule *TVQGridDataSource::matchRule(int type, const Cell &cell, int column) const
{
    const TVQRecord record = recordOfRow(cell.node);
    const TVQTableSetting *setting = tableSettingOf(cell.node);
    if (!record || !setting)
        return nullptr;
    // The cast gives null when the setting holds no rules or holds them in another class. Asking
    // hasRules first spares the field lookups for kinds of rule the table doesn't use, which
    // matters because this runs for each attribute of each cell asked about.
    const auto *rules = dynamic_cast<const TVQCustomGridRules *>(setting->rules());
    const auto ruleType = XKQGridRuleType(type);
    if (!rules || !rules->hasRules(ruleType))
        return nullptr;
    TVQFieldSetting *fieldSetting = fieldSettingOf(cell.node, cell.settingColumn);
    // The conditions ask the grid for their variables; answering them leaves it unchanged.
    auto *self = const_cast<TVQGridDataSource *>(this);
    return rules->findRule(ruleType, self, fieldSetting, cell.node, column,
                           editFieldOf(cell.node, fieldSetting, column));
}

// Tests a rule against a whole row. The cell's setting column stays at its default of -1 and the
// grid column is -1 too, so conditions are evaluated with the row's record but with no particular
// cell.
TVQGridRule *TVQGridDataSource::matchRowRule(int type, TVQCustomRowNode *node) const
{
    Cell cell;
    cell.node = node;
    return matchRule(type, cell, -1);
}

// Last step of most attribute getters: the value worked out from setting and rule is offered to
// the handlers, and what the variant holds afterwards is the result. Without handlers the value
// comes back unchanged and the field and record lookups are skipped.
QVariant TVQGridDataSource::fireAttribute(const Cell &cell, int column, int role,
                                          const QVariant &value)
{
    QVariant answer = value;
    if (!queryCellAttributeHandlers.isEmpty()) {
        const TVQFieldSetting *setting = fieldSettingOf(cell.node, cell.settingColumn);
        queryCellAttributeHandlers.fire(false, &TVQQueryCellAttributeEvent::queryCellAttribute,
                                        cell.node, column, editFieldOf(cell.node, setting, column),
                                        recordOfRow(cell.node), role, answer);
    }
    return answer;
}

// Three layers, later ones winning: the cell format's font, then a matching font rule, which
// replaces the font as a whole, then the handlers. A cell without a format goes to the base class
// and reaches neither rules nor handlers.
QFont TVQGridDataSource::font(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    const CellFormat *format = cell ? cellFormatOf(cell.node, cell.settingColumn) : nullptr;
    if (!format)
        return TVQDataSource::font(parent, row, column);
    QFont font = formatFont(*format);
    if (const auto *rule = ruleAs<XKQFontRule>(matchRule(grtFont, cell, column)))
        font = ruleFont(*rule);
    return fireAttribute(cell, column, fontRole, font).value<QFont>();
}

// A matching rule replaces both the horizontal and the vertical part; the two are not merged one
// by one with the format's. The handlers receive the combined flags as one integer.
int TVQGridDataSource::alignment(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    const CellFormat *format = cell ? cellFormatOf(cell.node, cell.settingColumn) : nullptr;
    if (!format)
        return 1;
    int flags = int(ruleAlignment(format->horzAlignment, format->vertAlignment));
    if (const auto *rule = ruleAs<XKQAlignRule>(matchRule(grtAlignment, cell, column)))
        flags = int(ruleAlignment(rule->horzAlignment(), rule->vertAlignment()));
    return fireAttribute(cell, column, alignmentRole, flags).toInt();
}

// Cells without a format are opaque white, and neither rules nor handlers are asked about them.
QColor TVQGridDataSource::backgroundColor(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    const CellFormat *format = cell ? cellFormatOf(cell.node, cell.settingColumn) : nullptr;
    if (!format)
        return QColor(255, 255, 255, 255);
    QColor colour = storedColour(format->backColor);
    if (const auto *rule = ruleAs<XKQBackColorRule>(matchRule(grtBackColor, cell, column)))
        colour = storedColour(rule->backColor());
    return fireAttribute(cell, column, backgroundRole, colour).value<QColor>();
}

// The text colour comes from the same kind of rule as font(), so one matching font rule sets both.
// Without a format the result is an invalid QColor, which leaves the choice of colour to the
// caller.
QColor TVQGridDataSource::foregroundColor(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    const CellFormat *format = cell ? cellFormatOf(cell.node, cell.settingColumn) : nullptr;
    if (!format)
        return QColor();
    QColor colour = storedColour(format->foreColor);
    if (const auto *rule = ruleAs<XKQFontRule>(matchRule(grtFont, cell, column)))
        colour = storedColour(rule->fontColor());
    return fireAttribute(cell, column, foregroundRole, colour).value<QColor>();
}

// Starts at -1 for no image, and only a rule or a handler can change that, since the cell settings
// are not consulted here. handleSymbol() reads its value from the same image rule.
int TVQGridDataSource::imageIndex(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    if (!cell || !m_setting)
        return -1;
    int index = -1;
    if (const auto *rule = ruleAs<XKQImageRule>(matchRule(grtImage, cell, column)))
        index = rule->imageIndex();
    return fireAttribute(cell, column, imageRole, index).toInt();
}

int TVQGridDataSource::handleSymbol(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    if (!cell || !m_setting)
        return 0;
    int symbol = 0;
    if (const auto *rule = ruleAs<XKQImageRule>(matchRule(grtImage, cell, column)))
        symbol = rule->imageLayout();
    return fireAttribute(cell, column, handleSymbolRole, symbol).toInt();
}

// Decided by the rule alone: unlike the other attributes, the result is not passed through
// fireAttribute, so attribute handlers cannot change it.
int TVQGridDataSource::editStyle(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    if (!cell || !m_setting)
        return 0;
    const auto *rule = ruleAs<XKQEditStyleRule>(matchRule(grtEditStyle, cell, column));
    return rule ? rule->editStyle() : 0;
}

QString TVQGridDataSource::commentText(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    if (!cell || !m_setting)
        return QString();
    QString text;
    // A rule with its comment switched off counts as having no text, but the handlers are still
    // asked and may supply one.
    const auto *rule = ruleAs<XKQCommentRule>(matchRule(grtComment, cell, column));
    if (rule && rule->showComment())
        text = rule->comment();
    return fireAttribute(cell, column, commentRole, text).toString();
}

// Offers the new text to the comment handlers and also stores it in the matching rule. The result
// reports the handlers' answer alone; storing the text in the rule does not affect it.
bool TVQGridDataSource::setCommentText(TVQCustomRowNode *parent, int row, int column,
                                       const QVariant &text)
{
    const Cell cell = cellAt(parent, row, column);
    if (!cell || !m_setting)
        return false;
    bool handled = false;
    if (!commentHandlers.isEmpty()) {
        const TVQFieldSetting *setting = fieldSettingOf(cell.node, cell.settingColumn);
        QVariant value = text;
        handled = commentHandlers.fire(false, &TVQCommentEvent::comment, cell.node, column,
                                       editFieldOf(cell.node, setting, column),
                                       recordOfRow(cell.node), int(commentRole), value);
    }
    auto *rule = dynamic_cast<XKQCommentRule *>(matchRule(grtComment, cell, column));
    // The text is kept in the rule, not per cell, so the other cells this rule matches show it as
    // well. A rule whose comment is switched off is left alone.
    if (rule && rule->showComment())
        rule->setComment(text.toString());
    return handled;
}

bool TVQGridDataSource::hasComment(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    if (!cell || !m_setting)
        return false;
    const auto *rule = ruleAs<XKQCommentRule>(matchRule(grtComment, cell, column));
    return rule && rule->showComment();
}

int TVQGridDataSource::cellMargins(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    if (!cell || !m_setting)
        return TVQDataSource::cellMargins(parent, row, column);
    // The base margins belong to the grid setting and are the same for the whole grid; a matching
    // rule replaces all four at once. packMargins takes them in the order left, right, top,
    // bottom.
    int margins = packMargins(m_setting->leftMargin(), m_setting->rightMargin(),
                              m_setting->topMargin(), m_setting->bottomMargin());
    if (const auto *rule = ruleAs<XKQMarginRule>(matchRule(grtMargin, cell, column)))
        margins = packMargins(rule->leftMargin(), rule->rightMargin(), rule->topMargin(),
                              rule->bottomMargin());
    return fireAttribute(cell, column, marginsRole, margins).toInt();
}

int TVQGridDataSource::boundLines(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    const CellFormat *format = cell ? cellFormatOf(cell.node, cell.settingColumn) : nullptr;
    if (!format)
        return TVQDataSource::boundLines(parent, row, column);
    int right = format->rightLineWidth;
    int bottom = format->bottomLineWidth;
    // A rule governs only the right and bottom lines. The left and top widths still come from the
    // cell format, as the packing below shows.
    if (const auto *rule = ruleAs<XKQBoundLineRule>(matchRule(grtBoundLine, cell, column))) {
        right = rule->rightLine();
        bottom = rule->bottomLine();
    }
    const int lines = packMargins(format->leftLineWidth, right, format->topLineWidth, bottom);
    return fireAttribute(cell, column, boundLinesRole, lines).toInt();
}

// Yields the merge id of a cell, 0 meaning none. The id comes from the setting, may be replaced by
// a rule's expression, and is then shifted by depth before the handlers see it, so a handler's
// answer is used as given.
int TVQGridDataSource::mergeStyle(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    if (!cell || !m_setting)
        return 0;
    int merge = 0;
    // Header and total rows have their own cell settings, so their merge id is looked up there and
    // not in the field settings of the data rows.
    if (cell.node->isHeaderRow() || cell.node->isTotalRow()) {
        if (const TVQExpandRowFieldSetting *setting =
                expandFieldSettingOf(cell.node, cell.settingColumn))
            merge = setting->mergeId();
    } else if (const TVQFieldSetting *setting = fieldSettingOf(cell.node, cell.settingColumn)) {
        merge = setting->mergeId();
    }
    if (const auto *rule = ruleAs<XKQMergeRule>(matchRule(grtMerge, cell, column))) {
        // The expression is evaluated on the row's record, which exists here because matchRule
        // finds nothing without one. An empty, invalid, null or zero result keeps the setting's
        // id, so a rule can change a merge id but not clear it.
        const JXPData data = recordOfRow(cell.node).evaluate(rule->mergeExpr());
        const int id = data && !data.isInvalid() && !data.isNull() ? data.asInteger() : 0;
        if (id != 0)
            merge = id;
    }
    // Equal merge ids merge only cells of rows at the same depth.
    if (merge != 0 && cell.node->parent())
        merge += 1000 * cell.node->parent()->level();
    return fireAttribute(cell, column, mergeRole, merge).toInt();
}

// The column is a grid column and must go through the column map before the setting lookup;
// editFieldOf still gets the grid column.
TVQField TVQGridDataSource::cellField(TVQCustomRowNode *node, int column)
{
    return editFieldOf(node, fieldSettingOf(node, settingColumnOf(column)), column);
}

// The cheap conditions come first: an active source, a setting with editing switched on, a cell
// inside the map, and a row that is neither header nor total. Only then are the field, the rules
// and the handlers consulted.
bool TVQGridDataSource::isCellEditable(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    if (!isActive() || !m_setting || !m_setting->option(goEditing) || !cell ||
        cell.node->isHeaderRow() || cell.node->isTotalRow())
        return false;
    const TVQFieldSetting *setting = fieldSettingOf(cell.node, cell.settingColumn);
    const TVQField field = editFieldOf(cell.node, setting, column);
    // The helper asks for rules by kind through the first callback and lets the handlers adjust
    // the outcome through the second. Both capture locals by reference, so they must not outlive
    // this call.
    return tvq::cellEditableByRules(
        field, [&](int type) { return matchRule(type, cell, column); },
        [&](bool &editable) {
            if (!queryEditableHandlers.isEmpty())
                queryEditableHandlers.fire(false, &TVQQueryEditableEvent::queryEditable, cell.node,
                                           column, field, recordOfRow(cell.node), editable);
        });
}

// Form editing is opt-in: it needs a row with a record and a matching rule of its kind. The
// editing option and isCellEditable() play no part.
bool TVQGridDataSource::canEditForm(TVQCustomRowNode *node, int column) const
{
    Cell cell;
    cell.node = node;
    cell.settingColumn = settingColumnOf(column);
    return node && recordOfRow(node) && matchRule(grtEditForm, cell, column);
}

// Common test of the five reject checks. True means the operation is refused. No row, a header row
// or a total row is never refused here, and neither is a row that no rule matches.
bool TVQGridDataSource::matchReject(int type, TVQCustomRowNode *node)
{
    if (!node || node->isHeaderRow() || node->isTotalRow())
        return false;
    return matchRowRule(type, node) != nullptr;
}

bool TVQGridDataSource::matchRejectDelete(TVQCustomRowNode *node, int)
{
    return matchReject(grtRejectDelete, node);
}

// The target view and position are ignored, as are the extra arguments in the sibling checks. The
// rule is tested against the existing row passed in, not against the record to be inserted.
bool TVQGridDataSource::matchRejectInsertChild(TVQCustomRowNode *node, const TVQView &, int, int)
{
    return matchReject(grtRejectInsertChild, node);
}

bool TVQGridDataSource::matchRejectInsert(TVQCustomRowNode *node, const TVQView &, int, int, int)
{
    return matchReject(grtRejectInsert, node);
}

bool TVQGridDataSource::matchRejectMove(TVQCustomRowNode *node, int, int, int)
{
    return matchReject(grtRejectMove, node);
}

bool TVQGridDataSource::matchRejectLevel(TVQCustomRowNode *node, int, int, int)
{
    return matchReject(grtRejectLevel, node);
}
