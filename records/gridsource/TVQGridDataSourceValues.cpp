// Cell values, their display and edit forms, and the variables of the cells' expressions.
#include "TVQGridDataSource.h"

#include "TVQCellValues.h"

#include "TVQDatabase.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQExpandRowFieldSettings.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQFieldSettings.h"
#include "TVQFieldValueConversions.h"
#include "TVQGridAggregates.h"
#include "TVQGridFieldNames.h"
#include "TVQGridRuleKinds.h"
#include "TVQLookupItem.h"
#include "TVQLookupItems.h"
#include "TVQModel.h"
#include "TVQRowVariables.h"
#include "TVQTableSchema.h"
#include "TVQTableSettings.h"
#include "TVQUtils.h"
#include "TVQViewNode.h"
#include "XKQConvert.h"
#include "XKQDateTime.h"
#include "XKQFormat.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QUuid>

using namespace tvq;

namespace {

// Edit style of a check-box cell.
constexpr int checkBoxEditStyle = 8;

} // namespace

QString TVQGridDataSource::invalidValueLabel() const
{
    return m_setting ? m_setting->invalidValueLabel() : QString();
}

// The value comes from one of three places: the displayed field, the evaluated expression, or the
// expression's text when there is no parser. No formatting, rule or handler is applied here;
// displayData adds those.
QVariant TVQGridDataSource::cellValue(TVQCustomRowNode *node, int column)
{
    const TVQFieldSetting *setting = fieldSettingOf(node, settingColumnOf(column));
    if (!setting)
        return QVariant();
    const TVQRecord record = recordOfRow(node);
    if (setting->displaysField()) {
        const QString name = setting->displayFieldName();
        return fieldValue(namedField(record, name), name);
    }
    TVQGridSettingParser *parser = setting->displayParser();
    if (!parser)
        return setting->displayExpr();
    // Marks this cell as the one being evaluated. queryVarValue compares the mark with the cell it
    // is asked for, so the mark has to be in place before the evaluation starts.
    const EvaluatingCell scope(m_evaluatingNode, m_evaluatingColumn, node, column);
    return parsedCellValue(*parser, *this, node, column, record, invalidValueLabel());
}

QVariant TVQGridDataSource::fieldValue(const TVQField &field, const QString &name) const
{
    return cellFieldValue(field, name, invalidValueLabel());
}

QString TVQGridDataSource::lookupDisplayText(const TVQField &field) const
{
    // The tvq qualifier is needed: without it the name would find this member and the call would
    // repeat itself endlessly.
    return tvq::lookupDisplayText(field);
}

// Header and total rows have no record of their own, so the parser gets an empty one and their
// variables are answered from the table, through answerNamedVariable.
QVariant TVQGridDataSource::expandRowValue(TVQCustomRowNode *node, int settingColumn)
{
    const TVQExpandRowFieldSetting *cell = expandFieldSettingOf(node, settingColumn);
    if (!cell)
        return QVariant();
    if (cell->isPlainText())
        return cell->value();
    TVQGridSettingParser *parser = cell->parser();
    if (!parser)
        return QVariant();
    try {
        parser->setValueSink(this);
        parser->evaluate(node, gridColumnOf(settingColumn), TVQRecord());
        const JXPData result = parser->expression().resultValue();
        // A total over no rows has no result: the cell stays empty.
        if (!result || result.isInvalid() || result.isNull())
            return QVariant();
        return result.value();
    } catch (const std::exception &) {
        // A failed evaluation shows the label for invalid values in this one cell instead of
        // passing the exception to whoever asks for the display data.
        return m_setting ? QVariant(invalidValueLabel()) : QVariant();
    }
}

// Header rows and cells without a format pass through. Elsewhere the number format needs a format
// string, a cell with content in its setting and a value that reads as a number; other text stays
// as it is.
QVariant TVQGridDataSource::formatted(const Cell &cell, const QVariant &value) const
{
    if (cell.node->isHeaderRow())
        return value;
    const CellFormat *format = cellFormatOf(cell.node, cell.settingColumn);
    if (!format)
        return value;
    QVariant v = value;
    bool applies = false;
    if (cell.node->isTotalRow()) {
        const TVQExpandRowFieldSetting *total = expandFieldSettingOf(cell.node, cell.settingColumn);
        applies = !format->formatStr.isEmpty() && total && !total->value().isEmpty();
    } else {
        const TVQFieldSetting *setting = fieldSettingOf(cell.node, cell.settingColumn);
        applies = !format->formatStr.isEmpty() && setting &&
                  (!setting->editFieldName().isEmpty() || !setting->displayExpr().isEmpty());
    }
    // Done before the text is read, so an empty value that becomes "0" can still take the number
    // format. The replacement happens even where no format string applies.
    if (format->nullIsZero && v.toString().isEmpty())
        v = QStringLiteral("0");
    const QString text = v.toString();
    if (applies && isFloat(text))
        return formatFloat(format->formatStr, strToFloat(text));
    return v;
}

QVariant TVQGridDataSource::fireCellValue(TVQCustomRowNode *node, int column,
                                          const TVQFieldSetting *setting, QVariant value)
{
    // The test comes first so that the edit field and the record are not looked up for every cell
    // when nobody listens.
    if (!queryCellValueHandlers.isEmpty())
        queryCellValueHandlers.fire(false, &TVQQueryCellValueEvent::queryCellValue, node, column,
                                    editFieldOf(node, setting, column), recordOfRow(node), value);
    return value;
}

// Works in a fixed order: visibility rule, value, check-box conversion, format, handlers. Header
// and total rows skip the rules and take their value from expandRowValue.
QVariant TVQGridDataSource::displayData(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    if (!cell || !m_setting)
        return QVariant();
    const TVQFieldSetting *setting = fieldSettingOf(cell.node, cell.settingColumn);
    QVariant value;
    if (cell.node->isHeaderRow() || cell.node->isTotalRow()) {
        value = expandRowValue(cell.node, cell.settingColumn);
    } else {
        // A matching visibility rule ends the method with its own text. The value is not computed,
        // and the query handlers are not asked, so they cannot bring the hidden value back.
        if (const auto *rule =
                dynamic_cast<const XKQVisibleRule *>(matchRule(grtVisible, cell, column)))
            return rule->inVisibleText();
        value = cellValue(cell.node, column);
        const auto *style =
            dynamic_cast<const XKQEditStyleRule *>(matchRule(grtEditStyle, cell, column));
        if (style && style->editStyle() == checkBoxEditStyle)
            value = !(value.isNull() ||
                      value.toString().compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0);
    }
    return fireCellValue(cell.node, column, setting, formatted(cell, value));
}

QVariant TVQGridDataSource::editData(TVQCustomRowNode *parent, int row, int column)
{
    const Cell cell = cellAt(parent, row, column);
    if (!cell)
        return QVariant();
    const TVQFieldSetting *setting = fieldSettingOf(cell.node, cell.settingColumn);
    QVariant value;
    // Editing starts from the stored field value, without the display format. A cell without an
    // edit field, or one set to edit its display text, falls back to displayData, whose handlers
    // have then already run.
    if (setting && !setting->editTextIsDisplayText() && !setting->editFieldName().isEmpty())
        value = fieldValue(editFieldOf(cell.node, setting, column), setting->editFieldName());
    else
        value = displayData(parent, row, column);
    if (!getEditTextHandlers.isEmpty())
        getEditTextHandlers.fire(false, &TVQGetEditTextEvent::getEditText, cell.node, column,
                                 editFieldOf(cell.node, setting, column), recordOfRow(cell.node),
                                 value);
    return value;
}

QVariant TVQGridDataSource::rowHeader(TVQCustomRowNode *parent, int row, int headerColumn)
{
    TVQCustomRowNode *node = childNode(parent, row);
    if (!node)
        return QVariant();
    const TVQFieldSetting *setting = fieldSettingOf(node, settingColumnOf(headerColumn));
    // The header takes the plain cell value, so neither rules nor formats touch it, though the
    // query handlers may still answer.
    return fireCellValue(node, headerColumn, setting, cellValue(node, headerColumn));
}

// Builds the condition that limits an aggregate to the records the grid shows for this view.
// Without a primary key, or with a total style other than 0, the view's own filter is used
// instead.
QString TVQGridDataSource::groupCondition(TVQViewNode *viewNode) const
{
    const TVQTable table = viewNode->table();
    const TVQTableSchema schema = table.tableSchema();
    const QString key = schema.primaryKeyFieldName();
    const XKQTableSettings *settings = m_setting ? m_setting->tableSettings() : nullptr;
    const bool byIds = settings && viewNode->index() < settings->count() &&
                       settings->item(viewNode->index())->totalStyle() == 0;
    if (key.isEmpty() || !byIds)
        return viewNode->view().filter();
    const int keyType = schema.fieldSchemas().item(schema.primaryKeyFieldIndex()).dataType();
    const bool quoted = keyType == dtString || keyType == dtText || keyType == dtGUID;
    QStringList ids;
    for (TVQCustomRowNode *node = firstNode(); node; node = node->nextNode()) {
        if (node->viewNode() != viewNode || node->rowKind() != 0)
            continue;
        // A record nested under another record of the same view is left out, so just the outermost
        // records of the view are listed.
        const TVQCustomRowNode *parent = node->parent();
        if (parent && parent->viewNode() == viewNode && parent->rowKind() == 0)
            continue;
        const QString id = node->record().primaryKeyValue().toString();
        ids.append(quoted ? quotedValue(id) : id);
    }
    // With key ID and records 3 and 7 the text is "ID in [3, 7]"; with no rows the brackets are
    // empty. Both strings go into one arg call, so a "%1" inside an id is not taken for a
    // placeholder.
    return QStringLiteral("%1 in [%2]").arg(key, ids.join(QStringLiteral(", ")));
}

// Turns a grid aggregate name into a call the engine can evaluate. Without a view setting in the
// name, the row's own view is used; otherwise the first table setting with that table name, whose
// index is also the view node's index.
QString TVQGridDataSource::totalAggregate(TVQCustomRowNode *node, const QString &macro) const
{
    QString viewSetting, field, function;
    splitGridAggregateName(macro, &viewSetting, &field, &function);
    TVQViewNode *viewNode = node->viewNode();
    if (!viewSetting.isEmpty()) {
        // Cleared before the search, so a name that matches no table setting gives empty text and
        // stays as written, rather than being totalled over the wrong view.
        viewNode = nullptr;
        const XKQTableSettings *settings = m_setting->tableSettings();
        for (int i = 0; i < settings->count(); ++i) {
            if (settings->item(i)->refTableName().compare(viewSetting, Qt::CaseInsensitive) == 0) {
                viewNode = viewNodeAt(i);
                break;
            }
        }
    }
    if (!viewNode)
        return QString();
    return gridAggregateCall(function, viewNode->table().tableName(), field,
                             groupCondition(viewNode));
}

// Sets the row that visitNode and rewrittenName work for, then visits every cell of the setting's
// total rows. Rows of other kinds are ignored.
void TVQGridDataSource::rewriteTotalRow(TVQCustomRowNode *row)
{
    const TVQTableSetting *setting = row && row->isTotalRow() ? tableSettingOf(row) : nullptr;
    if (!setting)
        return;
    m_rewritingRow = row;
    m_rewrittenNames.clear();
    // The guard clears the state even when a visit throws. A row pointer left behind would make
    // later calls of rewrittenName act for a row that may be gone.
    const auto done = qScopeGuard([this] {
        m_rewritingRow = nullptr;
        m_rewrittenNames.clear();
    });
    IUnknown *visitor = static_cast<IJXPVisitNodeEvent *>(this);
    for (int t = 0; t < setting->totalRowCount(); ++t) {
        const XKQExpandRowFieldSettings *cells = setting->totalRow(t);
        for (int c = 0; c < cells->count(); ++c) {
            auto *cell = dynamic_cast<TVQExpandRowFieldSetting *>(cells->cell(c));
            TVQGridSettingExpandRowParser *parser = cell ? cell->parser() : nullptr;
            if (!parser)
                continue;
            // The visitor renames the variables; the macro texts, which the cell's triggers
            // evaluate, follow.
            parser->expression().visitNodes(1, visitor);
            for (int k = 0; k < parser->variableCount(); ++k) {
                const QString aggregate = rewrittenName(parser->variableName(k));
                // Empty text means the name is no grid aggregate or could not be resolved, and the
                // macro then keeps its text.
                if (!aggregate.isEmpty())
                    parser->replaceMacroText(k, aggregate);
            }
        }
    }
}

// Called back for the nodes of an expression during rewriteTotalRow. Nodes that are not variables
// and names without an aggregate are left alone.
void TVQGridDataSource::visitNode(const JXPNode &node, IUnknown *)
{
    const JXPVarNode variable = varNodeOf(node);
    const QString aggregate = variable ? rewrittenName(variable.varName()) : QString();
    if (!aggregate.isEmpty())
        variable.setVarName(aggregate);
}

// A name takes its aggregate once per rewrite: the node and the cell's macro text that carry it
// get the same text, and the group's keys are listed once.
QString TVQGridDataSource::rewrittenName(const QString &name)
{
    const QString text = stripBrackets(name);
    if (!m_rewritingRow || !isGridAggregateName(text))
        return QString();
    auto found = m_rewrittenNames.constFind(text);
    // Empty results are stored too, so a name that cannot be resolved is not searched for again
    // within the same rewrite.
    if (found == m_rewrittenNames.constEnd())
        found = m_rewrittenNames.insert(text, totalAggregate(m_rewritingRow, text));
    return found.value();
}

void TVQGridDataSource::answerNamedVariable(TVQCustomRowNode *row, const JXPVarNode &var) const
{
    const QString name = var.varName();
    if (row && (row->isHeaderRow() || row->isTotalRow())) {
        const TVQTable table = row->viewNode() ? row->viewNode()->table() : TVQTable();
        const QString text = stripBrackets(name);
        // An aggregate no layout could rewrite (its view setting names no table setting) has
        // no value.
        if (table && !isGridAggregateName(text))
            setNodeData(var, table.evaluate(text));
        return;
    }
    answerRecordNamedVariable(var, recordOfRow(row));
}

// Answers the variables of a cell's expression by their id. Those in the switch work without a
// row; the rest need one. The row pointer must really be a TVQCustomRowNode, since the cast is not
// checked.
void TVQGridDataSource::queryVarValue(void *rowPointer, int colNo, int, const JXPVarNode &var)
{
    auto *row = static_cast<TVQCustomRowNode *>(rowPointer);
    const int id = var.varId();
    switch (id) {
    case rvColNo:
        var.setAsInteger(settingColumnOf(colNo));
        return;
    case rvCurrentRowNo:
        var.setAsInteger(0);
        return;
    case rvNestedTable:
        var.setAsString(nestedTableText());
        return;
    case rvReadonlyProperty:
        // An explicit false is kept; a missing, null or true value becomes true.
        if (var.isInvalid() || var.isNull() || var.asBoolean())
            var.setAsBoolean(true);
        return;
    case rvExpression:
        answerNamedVariable(row, var);
        return;
    default:
        break;
    }
    if (!row) {
        // Without a row, an id from rvColNo up to -1 that the switch did not answer is an error.
        // Other ids are just left without a value.
        if (id < 0 && id >= rvColNo)
            raiseVarValueError();
        return;
    }
    if (answerRowVariable(var, *row))
        return;
    if (id == rvCellValue) {
        // The cell's own value inside its own evaluation would recurse without end.
        const bool own = row == m_evaluatingNode && colNo == m_evaluatingColumn;
        var.setAsString(own ? QString() : cellValue(row, colNo).toString());
        return;
    }
    // Runs last, for ids from 0 upwards; a negative id that nothing above answered leaves the
    // variable untouched.
    if (id >= 0)
        answerGridFieldVariable(var, *row);
}
