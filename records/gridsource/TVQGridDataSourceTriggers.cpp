// The cell triggers of the grid: field triggers per column, built at layout, and the
// evaluators of the shown rows' expression parts that are no plain field.
#include "TVQGridDataSource.h"

#include "TVQCellFieldTrigger.h"
#include "TVQCellMacroTrigger.h"
#include "TVQExpandRowFieldSettings.h"
#include "TVQFieldSchemas.h"
#include "TVQFieldSettings.h"
#include "TVQGridSettingParser.h"
#include "TVQTableSettings.h"
#include "TVQViewNode.h"

#include <algorithm>

// A cell is addressed to the observers by its parent and its index in it, so a node without a
// parent is dropped. A negative column reports the whole row.
void TVQGridDataSource::notifyCellChanged(TVQCustomRowNode *node, int column)
{
    if (!isActive() || !node || !node->parent())
        return;
    if (column < 0)
        observers().updateRowNode(node, -1);
    else
        observers().cellChanged(node->parent(), node->index(), column);
}

int TVQGridDataSource::fieldTriggerCount(int column) const
{
    return int(
        std::count_if(m_fieldTriggers.begin(), m_fieldTriggers.end(),
                      [column](const auto &trigger) { return trigger->column() == column; }));
}

int TVQGridDataSource::macroTriggerCount(const TVQCustomRowNode *node) const
{
    // A lookup with find leaves the map unchanged; a row without an entry counts as having no
    // triggers.
    const auto it = m_macroTriggers.find(node);
    return it == m_macroTriggers.end() ? 0 : int(it->second.size());
}

// Starts from an empty list, so a repeated layout does not double the triggers. Every table
// setting is crossed with every mapped column, and each variable of the cell's expression may add
// triggers.
void TVQGridDataSource::buildFieldTriggers()
{
    m_fieldTriggers.clear();
    XKQTableSettings *tables = m_setting ? m_setting->tableSettings() : nullptr;
    for (int t = 0; tables && t < tables->count(); ++t) {
        const XKQFieldSettings *cells = tables->item(t)->fieldSettings();
        for (int s = 0; s < m_columnMap.size(); ++s) {
            // A settings file may list fewer cells than columns.
            const int settingColumn = m_columnMap.at(s);
            const auto *cell =
                settingColumn < cells->count()
                    ? dynamic_cast<const TVQFieldSetting *>(cells->item(settingColumn))
                    : nullptr;
            const TVQGridSettingParser *parser = cell ? cell->displayParser() : nullptr;
            for (int k = 0; parser && k < parser->variableCount(); ++k) {
                const TVQParsedExpr macro = parser->variable(k);
                // Variables with a negative field index are left to buildMacroTriggers, which
                // handles them per shown row, so no variable is watched by both.
                if (macro && macro.fieldIndex() >= 0)
                    addFieldTriggers(s - fixedCols(), t, macro);
            }
        }
    }
}

// The field the macro ends in and every field on its way there; a path through other records
// repaints the whole column.
void TVQGridDataSource::addFieldTriggers(int column, int viewNodeIndex, const TVQParsedExpr &macro)
{
    const bool wholeColumn = macro.fieldRefCount() > 1;
    QVector<TVQFieldSchema> schemas;
    const TVQFieldSchemas fields = macro.tableSchema().fieldSchemas();
    if (macro.fieldIndex() < fields.count())
        schemas.append(fields.item(macro.fieldIndex()));
    // The refs on the way may hold something other than a field schema, in which case the query
    // gives null. The contains test drops repeats, so a field met twice gets one trigger.
    for (int i = 0; i < macro.fieldRefCount(); ++i) {
        const auto schema =
            tvqQueryInterface<TVQFieldSchema>(macro.fieldRef(i).intf(), iidITVQFieldSchema());
        if (schema && !schemas.contains(schema))
            schemas.append(schema);
    }
    // qAsConst keeps the range loop from detaching the vector, which would copy it if it were
    // shared.
    for (const TVQFieldSchema &schema : qAsConst(schemas))
        m_fieldTriggers.push_back(std::make_unique<TVQCellFieldTrigger>(this, column, viewNodeIndex,
                                                                        schema, wholeColumn));
}

// Rows that stay in view keep their evaluators, so scrolling by one row builds triggers for the
// new row alone.
void TVQGridDataSource::syncShownRows(const TVQCustomRowNodeVector &nodes)
{
    std::unordered_map<const TVQCustomRowNode *, MacroTriggers> kept;
    for (TVQCustomRowNode *node : nodes) {
        auto it = m_macroTriggers.find(node);
        if (it != m_macroTriggers.end())
            kept.emplace(node, std::move(it->second));
        else if (!kept.count(node))
            kept.emplace(node, buildMacroTriggers(node));
    }
    // After the swap the old map is the local one, so the triggers of rows that left the view are
    // destroyed when the method ends.
    m_macroTriggers.swap(kept);
    m_shownRows = nodes;
}

void TVQGridDataSource::recordInserted(ITVQView *view, int index)
{
    // Comes before the base class call, because the base class may rebuild the rows while the
    // triggers still carry node pointers. recordDeleted and viewChanged keep the same order.
    clearMacroTriggers();
    TVQDataSource::recordInserted(view, index);
}

void TVQGridDataSource::recordDeleted(int index)
{
    clearMacroTriggers();
    TVQDataSource::recordDeleted(index);
}

void TVQGridDataSource::viewChanged()
{
    clearMacroTriggers();
    TVQDataSource::viewChanged();
}

void TVQGridDataSource::clearMacroTriggers()
{
    // Called wherever row nodes may be deleted next: pointers to them held across are stale.
    ++m_rowNodesGeneration;
    // The shown rows are raw pointers as well and go with the triggers; the next syncShownRows
    // fills both again.
    m_macroTriggers.clear();
    m_shownRows.clear();
}

// Header and total rows have their variables evaluated against the table, data rows against their
// own record. A null node or one without a view gives an empty list.
TVQGridDataSource::MacroTriggers TVQGridDataSource::buildMacroTriggers(TVQCustomRowNode *node)
{
    MacroTriggers triggers;
    if (!node || !node->viewNode())
        return triggers;
    const TVQTable table = node->viewNode()->table();
    const TVQRecord record = node->record();
    for (int s = 0; s < m_columnMap.size(); ++s) {
        const int settingColumn = m_columnMap.at(s);
        // The column map also holds the fixed columns: with one of them, map position 3 is grid
        // column 2.
        const int column = s - fixedCols();
        if (node->isHeaderRow() || node->isTotalRow()) {
            const TVQExpandRowFieldSetting *cell = expandFieldSettingOf(node, settingColumn);
            for (int k = 0; cell && table && k < cell->variableCount(); ++k) {
                const QString text = cell->variableName(k);
                addMacroTrigger(triggers, node, column,
                                [&] { return table.createEvaluator(text); });
            }
            continue;
        }
        const TVQFieldSetting *cell = fieldSettingOf(node, settingColumn);
        const TVQGridSettingParser *parser = cell ? cell->displayParser() : nullptr;
        for (int k = 0; parser && record && k < parser->variableCount(); ++k) {
            // A part that does not parse (or an aggregate) has no evaluator to ask.
            const TVQParsedExpr macro = parser->variable(k);
            // Plain fields are skipped because buildFieldTriggers already watches them for the
            // whole column.
            if (!macro || macro.fieldIndex() >= 0)
                continue;
            const QString text = parser->variableName(k);
            addMacroTrigger(triggers, node, column, [&] { return record.createEvaluator(text); });
        }
    }
    return triggers;
}

// A part the engine cannot evaluate gets no trigger: its error would come back on every
// scroll.
void TVQGridDataSource::addMacroTrigger(MacroTriggers &triggers, TVQCustomRowNode *node, int column,
                                        const std::function<TVQExprEvaluator()> &createEvaluator)
{
    // The evaluator is created through the callback so that its exception is raised inside this
    // try. One part that fails is left out and the row's other parts still get their triggers.
    try {
        const TVQExprEvaluator evaluator = createEvaluator();
        if (evaluator)
            triggers.push_back(
                std::make_unique<TVQCellMacroTrigger>(this, node, column, evaluator));
    } catch (const std::exception &) {
    }
}
