// A record grid: one record per record setting shown as a fixed form of captions and cells.
#include "TVQRecordGridDataSource.h"

#include "TVQCellEditability.h"
#include "TVQCellValues.h"
#include "TVQCellWriting.h"
#include "TVQCommand.h"
#include "TVQCustomRowNode.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQGridFieldNames.h"
#include "TVQGridRuleKinds.h"
#include "TVQGridRules.h"
#include "TVQModel.h"
#include "TVQRecordFieldSettings.h"
#include "TVQRecordGridSetting.h"
#include "TVQRecordSettings.h"
#include "TVQRowNode.h"
#include "TVQRowVariables.h"
#include "TVQTable.h"
#include "TVQUtils.h"
#include "TVQViewNode.h"
#include "XKQRecordGridSettingXMLReader.h"
#include "XKQTr.h"

#include <QObject>

using namespace tvq;

namespace {

// Returns null for a missing list, an index out of range or an item of another type, so callers
// can pass an index taken from a cell unchecked.
TVQRecordSetting *recordSettingAt(const TVQRecordGridSetting &setting, int index)
{
    const XKQRecordSettings *settings = setting.recordSettings();
    if (!settings || index < 0 || index >= settings->count())
        return nullptr;
    return dynamic_cast<TVQRecordSetting *>(settings->item(index));
}

} // namespace

// The root node has no parent and no view node; it only carries the rows. The current node starts
// there and returns there whenever the rows are deleted, so it does not point at a freed row.
TVQRecordGridDataSource::TVQRecordGridDataSource()
    : m_root(std::make_unique<TVQCustomRowNode>(nullptr, nullptr))
    , m_currentNode(m_root.get())
{}

TVQRecordGridDataSource::~TVQRecordGridDataSource()
{
    close();
}

// Reads into a new setting object, so a file that fails to load by an exception leaves the setting
// and file name in use untouched.
void TVQRecordGridDataSource::loadRecordGridSetting(const QString &fileName)
{
    std::unique_ptr<TVQRecordGridSetting> setting(newTVQRecordGridSetting());
    setting->clear();
    setting->setFileName(fileName);
    XKQRecordGridSettingXMLReader().readFile(fileName, *setting);
    m_settingFileName = fileName;
    // Ownership passes on here: setRecordGridSetting() puts the released pointer into m_setting.
    setRecordGridSetting(setting.release());
    m_layoutChanged = true;
}

void TVQRecordGridDataSource::setRecordGridSetting(TVQRecordGridSetting *setting)
{
    // Resetting the smart pointer to the object it already holds would delete that object. A null
    // setting is accepted and leaves an empty column map.
    if (setting == m_setting.get())
        return;
    m_setting.reset(setting);
    buildColumnMap();
}

// Shares m_tree with setNodeDefs(): each of the two clears it first, so the last call decides what
// the tree holds.
void TVQRecordGridDataSource::setViewList(const QVector<TVQView> &views)
{
    m_tree.clear();
    for (const TVQView &view : views)
        m_tree.addView(view);
}

void TVQRecordGridDataSource::setNodeDefs(const QVector<TVQDataSourceNodeDef> &defs)
{
    m_tree.clear();
    for (const TVQDataSourceNodeDef &def : defs)
        m_tree.addNodeDef(def);
}

// Does nothing if the state is already the wanted one. The observers are reset after a real change
// only, and not when open() throws.
void TVQRecordGridDataSource::setActive(bool active)
{
    if (active == m_active)
        return;
    if (active)
        open();
    else
        close();
    m_observers.reset();
}

// Also opens a source that was not active, since close() can run on a closed one and open() does
// not ask for the earlier state.
void TVQRecordGridDataSource::reopen()
{
    close();
    open();
}

// Builds the rows first and binds the setting afterwards. A tree without a top-level node raises
// before anything is changed; without a setting the source still becomes active, with rows but no
// cells to show.
void TVQRecordGridDataSource::open()
{
    TVQViewNode *first = m_tree.firstTopLevelNode();
    if (!first)
        throw TVQException(TVQ::tr("ViewNode count is 0."), -1);
    // Resolves the views' key fields, which tell a link field from a plain one.
    first->prepare();
    attachViews();
    rebuild();
    m_active = true;
    if (!m_setting)
        return;
    // From here on a failure must not leave a half-bound source: close() removes the rows and
    // clears m_active again, and the caller still gets the exception.
    try {
        m_setting->setFileName(m_settingFileName);
        m_setting->setActive(true);
        m_layoutChanged = true;
        // The cells compile against the bound records when the update ends.
        m_setting->setUpdating(true);
        bindRecordSettings();
        // Ends the update begun above. It has to follow bindRecordSettings(), which gives the
        // cells the records they compile against, and it stays inside the try block so that an
        // error raised here also closes the source.
        m_setting->setUpdating(false);
    } catch (...) {
        close();
        throw;
    }
    // The map is made again because the setting has been activated and its cells bound since it
    // was last built.
    buildColumnMap();
}

void TVQRecordGridDataSource::close()
{
    detachViews();
    m_rebuildPending = false;
    // Must come before deleteChildren(), which frees the row the current node may point to.
    m_currentNode = m_root.get();
    m_root->deleteChildren();
    m_active = false;
    // The setting stays in its updating state while the source is closed; the next open() ends
    // that state once records are bound.
    if (m_setting)
        m_setting->setUpdating(true);
}

// Replaces all rows with new nodes, so row pointers kept from before are invalid afterwards; rows
// have to be found again by their record.
void TVQRecordGridDataSource::rebuild()
{
    m_currentNode = m_root.get();
    m_root->deleteChildren();
    if (TVQViewNode *first = m_tree.firstTopLevelNode())
        buildRowNodes(first, m_root.get());
}

void TVQRecordGridDataSource::buildRowNodes(TVQViewNode *viewNode, TVQCustomRowNode *parent)
{
    // An empty view skips its own subtree only: the views after it still get their rows.
    for (; viewNode; viewNode = viewNode->nextSibling()) {
        const TVQView view = viewNode->view();
        if (!view || view.recordCount() == 0)
            continue;
        // Only the first record of a view becomes a row, as the form has one place for it; further
        // records of the view are not shown.
        const TVQRecord record = view.record(0);
        TVQCustomRowNode *node = parent->appendChild(new TVQRowNode(parent, viewNode, record));
        // Bound while the row is made, so that the setting and the row node hold the same record.
        // rowNodeOfCell() finds a cell's row by that very match.
        bindRecordSetting(record);
        for (TVQViewNode *child : viewNode->children())
            buildRowNodes(child, node);
    }
}

// Finds the record setting for a record in one pass. A setting that already holds a record of the
// same table wins at once; the first empty one with the right table name is used only if the loop
// ends without such a match. With setting 0 empty and setting 1 already bound to the table,
// setting 1 gets the record.
void TVQRecordGridDataSource::bindRecordSetting(const TVQRecord &record)
{
    if (!m_setting)
        return;
    const TVQTable table = record.table();
    const int count = m_setting->recordSettings()->count();
    TVQRecordSetting *unbound = nullptr;
    for (int i = 0; i < count; ++i) {
        TVQRecordSetting *setting = recordSettingAt(*m_setting, i);
        if (!setting)
            continue;
        // A record setting that has no record yet has no table to compare: its table name
        // decides, so that a view that was empty at opening shows its record once it has one.
        if (!setting->record()) {
            if (!unbound && setting->refTableName() == table.name())
                unbound = setting;
        } else if (setting->table() == table) {
            storeRecord(setting, record);
            return;
        }
    }
    if (unbound)
        storeRecord(unbound, record);
}

// Returns early for the record already held, which spares the setting an update. Otherwise the
// update is begun but not ended here, so that several bindings can share one compilation; in
// open() it ends after bindRecordSettings().
void TVQRecordGridDataSource::storeRecord(TVQRecordSetting *setting, const TVQRecord &record)
{
    if (setting->record() == record)
        return;
    // The cells compile against the record's table when the update ends.
    m_setting->setUpdating(true);
    setting->setRecord(record);
}

// Gives each view's first record to the first record setting that names its table, and a null
// record if the view is empty. The counts are compared first because the inner loop uses the
// number of nodes as its limit for the settings.
void TVQRecordGridDataSource::bindRecordSettings()
{
    const QVector<TVQViewNode *> &nodes = m_tree.nodes();
    if (m_setting->recordSettings()->count() != nodes.size())
        throw TVQException(
            QObject::tr("DataSource has different header rows count with GridSetting"), -1);
    for (TVQViewNode *node : nodes) {
        const QString tableName = node->table().name();
        for (int i = 0; i < nodes.size(); ++i) {
            TVQRecordSetting *setting = recordSettingAt(*m_setting, i);
            if (!setting || setting->refTableName() != tableName)
                continue;
            const TVQView view = node->view();
            storeRecord(setting, view && view.recordCount() > 0 ? view.record(0) : TVQRecord());
            break;
        }
    }
}

// Collects the indexes of visible setting columns, judged by the cell in row 0 alone; a column
// without a cell there counts as visible. It has to run again whenever the setting is replaced or
// its visibility changes.
void TVQRecordGridDataSource::buildColumnMap()
{
    m_columnMap.clear();
    const int colCount = m_setting ? m_setting->colCount() : 0;
    for (int i = 0; i < colCount; ++i) {
        const XKQRecordFieldSetting *first = m_setting->cellFieldSetting(0, i);
        if (!first || first->isVisible())
            m_columnMap.append(i);
    }
    // The map includes the fixed columns, so they are taken off: five visible columns with one
    // fixed leave four. The lower limit covers a setting with more fixed columns than visible
    // ones.
    m_columnCount = qMax(0, m_columnMap.size() - fixedColumnCount());
}

// If several rows show the record, the first in tree order is returned.
TVQCustomRowNode *TVQRecordGridDataSource::rowNodeOfRecord(const TVQRecord &record) const
{
    const TVQCustomRowNodeVector nodes = rowNodesOfRecord(record);
    return nodes.isEmpty() ? nullptr : nodes.first();
}

// The rows are one per view with records: a walk costs less than keeping a hash current.
TVQCustomRowNodeVector TVQRecordGridDataSource::rowNodesOfRecord(const TVQRecord &record) const
{
    TVQCustomRowNodeVector nodes;
    // Without this test a null record would match rows that have no record.
    if (!record)
        return nodes;
    // Starts at the root's first child, so the root itself is never among the results.
    for (TVQCustomRowNode *node = m_root->childAt(0); node; node = node->nextNode()) {
        if (node->record() == record)
            nodes.append(node);
    }
    return nodes;
}

// Tells rows of the same record apart by their view; null if the record has no row in that view.
TVQCustomRowNode *TVQRecordGridDataSource::rowNodeOfRecordInView(const TVQRecord &record,
                                                                 const TVQView &view) const
{
    for (TVQCustomRowNode *node : rowNodesOfRecord(record)) {
        if (node->viewNode() && node->viewNode()->view() == view)
            return node;
    }
    return nullptr;
}

// Counts data rows only. The lower limit matters for a setting with more fixed rows than rows: 3
// rows with 4 fixed give 0, not -1.
int TVQRecordGridDataSource::rowCount() const
{
    return m_setting ? qMax(0, m_setting->rowCount() - fixedRowCount()) : 0;
}

int TVQRecordGridDataSource::fixedRowCount() const
{
    return m_setting ? qMax<int>(0, m_setting->fixedRows()) : 0;
}

int TVQRecordGridDataSource::fixedColumnCount() const
{
    return m_setting ? qMax<int>(0, m_setting->fixedCols()) : 0;
}

int TVQRecordGridDataSource::fixedEditColumnCount() const
{
    return m_setting ? m_setting->fixedEditCols() : 0;
}

int TVQRecordGridDataSource::fixedEditRowCount() const
{
    return m_setting ? m_setting->fixedEditRows() : 0;
}

bool TVQRecordGridDataSource::showAsTree() const
{
    return m_setting && m_setting->option(goShowAsTree);
}

bool TVQRecordGridDataSource::allowColumnSizing() const
{
    return m_setting && m_setting->option(goColSizing);
}

bool TVQRecordGridDataSource::allowRowSizing() const
{
    return m_setting && m_setting->option(goRowSizing);
}

bool TVQRecordGridDataSource::allowColumnMoving() const
{
    return m_setting && m_setting->option(goColMoving);
}

int TVQRecordGridDataSource::columnWidth(int column) const
{
    if (!m_setting)
        return -1;
    const int mapped = column >= 0 && column < m_columnMap.size() ? m_columnMap.at(column) : -1;
    // A column outside the map falls back to the last fixed column: with 2 fixed columns, column
    // -1 reads setting column 1. With no fixed columns the index becomes -1 and the width is
    // reported as -1.
    const int settingColumn = mapped >= 0 ? fixedColumnCount() + mapped : fixedColumnCount() - 1;
    if (settingColumn < 0 || settingColumn >= m_setting->colCount())
        return -1;
    return m_setting->colWidth(settingColumn);
}

// Row 0 is the first row below the fixed ones: with 2 fixed rows it is setting row 2, and row -1
// reaches the last fixed row, setting row 1.
int TVQRecordGridDataSource::rowHeight(int row) const
{
    return settingRowHeight(fixedRowCount() + row);
}

int TVQRecordGridDataSource::settingRowHeight(int settingRow) const
{
    if (!m_setting || settingRow < 0 || settingRow >= m_setting->rowCount())
        return -1;
    return m_setting->rowHeight(settingRow);
}

TVQRecordFieldSetting *TVQRecordGridDataSource::fieldSettingAt(int settingRow,
                                                               int settingColumn) const
{
    // The column limit is needed although the index is checked again below: with 5 columns, row 2
    // and column 5 would give index 15, which is the first cell of row 3.
    if (!m_setting || settingRow < 0 || settingColumn < 0 || settingRow >= m_setting->rowCount() ||
        settingColumn >= m_setting->colCount())
        return nullptr;
    // The file may hold fewer cells than its table has places.
    const XKQRecordFieldSettings *cells = m_setting->fieldSettings();
    // Cells lie row after row in one list: with 5 columns, row 2 and column 3 give 2 * 5 + 3 = 13.
    const int index = settingRow * m_setting->colCount() + settingColumn;
    if (!cells || index >= cells->count())
        return nullptr;
    return dynamic_cast<TVQRecordFieldSetting *>(cells->item(index));
}

// Follows the cell's data source id to its record setting and from the setting's record to the
// row. A null cell gives a null node, so callers that have tested the node may use the cell
// without a test of its own.
TVQCustomRowNode *TVQRecordGridDataSource::rowNodeOfCell(const TVQRecordFieldSetting *cell) const
{
    const TVQRecordSetting *setting =
        cell && m_setting ? recordSettingAt(*m_setting, cell->dataSourceId()) : nullptr;
    return setting ? rowNodeOfRecord(setting->record()) : nullptr;
}

// The field the cell edits, found without its marker. It is a null field if the cell names none,
// and callers pass it on to handlers and rules in that state.
TVQField TVQRecordGridDataSource::cellFieldOfSetting(const TVQCustomRowNode *node,
                                                     const TVQRecordFieldSetting *cell) const
{
    if (!node || !cell)
        return TVQField();
    return namedField(node->record(), cell->editFieldName());
}

// Turns grid positions into setting positions; in the caption modes one of the two arguments
// already counts from the setting's edge. With 2 fixed rows and 1 fixed column, position (0, 0) is
// setting cell (0, 1) for CaptionRow, (2, 0) for CaptionColumn and (2, 1) for DataCell.
TVQRecordFieldSetting *TVQRecordGridDataSource::cellOf(int row, int column, HeaderMode mode) const
{
    switch (mode) {
    case CaptionRow:
        return fieldSettingAt(row, fixedColumnCount() + column);
    case CaptionColumn:
        return fieldSettingAt(fixedRowCount() + row, column);
    case DataCell:
        break;
    }
    return fieldSettingAt(fixedRowCount() + row, fixedColumnCount() + column);
}

// The node argument is not used: cells of one form row can belong to different records, so the
// cell itself decides the row. The steps are visibility rule, evaluation, value handlers and
// password mask, in that order.
QVariant TVQRecordGridDataSource::displayData(TVQCustomRowNode *, int row, int column,
                                              HeaderMode mode)
{
    TVQRecordFieldSetting *cell = cellOf(row, column, mode);
    TVQCustomRowNode *node = rowNodeOfCell(cell);
    if (!node)
        return QVariant();
    // A matching rule means the cell is hidden: its replacement text is returned at once, without
    // evaluation or handlers.
    if (const auto *hidden =
            dynamic_cast<const XKQVisibleRule *>(matchRule(grtVisible, cell, node, column)))
        return hidden->inVisibleText();
    QVariant value = evaluateCell(node, row, column, mode);
    if (!queryCellValueHandlers.isEmpty()) {
        // Handlers get a setting column. In CaptionColumn mode the column is one already;
        // otherwise the fixed columns are added.
        const int settingColumn = mode == CaptionColumn ? column : column + fixedColumnCount();
        queryCellValueHandlers.fire(false, &TVQQueryCellValueEvent::queryCellValue, node,
                                    settingColumn, cellFieldOfSetting(node, cell), node->record(),
                                    value);
    }
    // Masking comes last so that a value put in by a handler is masked too.
    maskPassword(value, cell);
    return value;
}

// Has three ways to a value: the plain expression text without a parser, a direct field read if
// the cell just shows a field, and the parsed expression otherwise. The record comes from the
// cell's record setting.
QVariant TVQRecordGridDataSource::evaluateCell(TVQCustomRowNode *node, int row, int column,
                                               HeaderMode mode)
{
    TVQRecordFieldSetting *cell = cellOf(row, column, mode);
    if (!cell)
        return QVariant();
    const TVQRecordSetting *recordSetting = cell->recordSetting();
    const TVQRecord record = recordSetting ? recordSetting->record() : TVQRecord();
    TVQGridSettingParser *parser = cell->displayParser();
    // Without a parser (a label, or a cell naming neither an expression nor a field) the cell
    // shows its expression text as it stands.
    if (!parser)
        return cell->displayExpr();
    if (cell->displayExpr().isEmpty() || cell->displaysField()) {
        // The name goes to fieldValue() with its marker, while namedField() drops the marker to
        // find the field: "#Dept" looks up the field "Dept" but still asks for its look-up text.
        const QString name = cell->displayFieldName();
        return fieldValue(namedField(record, name), name);
    }
    // Marks this cell as the one being evaluated, for the self-reference test in queryVarValue().
    // The object must stay alive until parsedCellValue() has returned.
    const EvaluatingCell scope(m_evaluatingNode, m_evaluatingColumn, node, column);
    return parsedCellValue(*parser, *this, node, column, record, invalidValueLabel());
}

// Gives the text an editor starts with, which setEditData() also uses as the old value. A column
// outside the map or a cell without a row gives an invalid QVariant.
QVariant TVQRecordGridDataSource::editData(TVQCustomRowNode *, int row, int column)
{
    if (column < 0 || column >= m_columnMap.size())
        return QVariant();
    TVQRecordFieldSetting *cell = cellOf(row, column, DataCell);
    const TVQCustomRowNode *node = rowNodeOfCell(cell);
    if (!node)
        return QVariant();
    // The display text serves if the setting asks for it or if there is no edit field to read. It
    // may already be masked then; masking it again below changes nothing, as stars turn into the
    // same number of stars.
    QVariant value = cell->editTextIsDisplayText() || cell->editFieldName().isEmpty()
                         ? displayData(nullptr, row, column, DataCell)
                         : fieldValue(cellFieldOfSetting(node, cell), cell->editFieldName());
    if (!getEditTextHandlers.isEmpty())
        getEditTextHandlers.fire(false, &TVQGetEditTextEvent::getEditText,
                                 const_cast<TVQCustomRowNode *>(node), column + fixedColumnCount(),
                                 cellFieldOfSetting(node, cell), node->record(), value);
    maskPassword(value, cell);
    return value;
}

// The field a write goes to: the save field if one is named, otherwise the edit field.
TVQField TVQRecordGridDataSource::saveFieldOfSetting(const TVQCustomRowNode *node,
                                                     const TVQRecordFieldSetting *cell) const
{
    if (!node || !cell)
        return TVQField();
    const QString name = cell->saveFieldName();
    return namedField(node->record(), name.isEmpty() ? cell->editFieldName() : name);
}

// True does not prove that something was written: an unchanged value, a cell without a row and a
// cell without a writable field also return true. False comes from the write itself or from a
// handler's result.
bool TVQRecordGridDataSource::setEditData(TVQCustomRowNode *parent, int row, int column,
                                          const QVariant &value)
{
    // Has to be read before the write, both for the comparison and for the log. For a password
    // cell this is the row of stars, so stars handed back untouched count as unchanged and do not
    // replace the stored value.
    const QVariant old = editData(parent, row, column);
    if (sameCellValue(old, value))
        return true;
    if (column < 0 || column >= m_columnMap.size())
        return true;
    TVQRecordFieldSetting *cell = cellOf(row, column, DataCell);
    TVQCustomRowNode *node = rowNodeOfCell(cell);
    if (!node)
        return true;
    const TVQField field = saveFieldOfSetting(node, cell);
    if (!queryEditHideHandlers.isEmpty()) {
        bool result = true;
        QVariant newValue = value;
        // A handler that returns true has dealt with the edit: its result stands and nothing is
        // written here. Unlike in TVQGridDataSource, handlers are asked only after the value has
        // proved to be changed.
        if (queryEditHideHandlers.fire(false, &TVQQueryEditHideEvent::queryEditHide, node,
                                       column + fixedColumnCount(), field, node->record(), newValue,
                                       result))
            return result;
    }
    if (!field || field.fieldKind() == fkNestedTable)
        return true;
    // Chooses the name by the same fallback as saveFieldOfSetting(), but keeps the marker for the
    // write. The two choices must stay in step, or the name would not belong to the field.
    const QString name =
        cell->saveFieldName().isEmpty() ? cell->editFieldName() : cell->saveFieldName();
    // The rule sees the typed value and the target field, and its result is what gets stored; the
    // log below records the typed value instead.
    TVQGridSettingSaveRuleParser *parser = cell->saveRuleParser();
    const QVariant saved =
        parser ? saveRuleValue(*parser, *this, node, column, node->record(), field, value) : value;
    const bool result = writeFieldValue(field, name, saved);
    if (result && m_logCommandHandler)
        logEdit(row, column, old, value);
    return result;
}

bool TVQRecordGridDataSource::writeFieldValue(const TVQField &field, const QString &name,
                                              const QVariant &value)
{
    return writeCellFieldValue(field, name, value, TVQLookupNames::markedOnly);
}

QVariant TVQRecordGridDataSource::fieldValue(const TVQField &field, const QString &name) const
{
    return cellFieldValue(field, name, invalidValueLabel());
}

QString TVQRecordGridDataSource::lookupDisplayText(const TVQField &field) const
{
    // The namespace is needed: the bare name would find this method first and call it without end.
    // The same holds for assignFieldValue() below.
    return tvq::lookupDisplayText(field);
}

bool TVQRecordGridDataSource::assignFieldValue(const TVQField &field, const QVariant &value)
{
    return tvq::assignFieldValue(field, value);
}

// Needs m_logCommandHandler to be set, which setEditData() tests before the call, since it is used
// here without a check.
void TVQRecordGridDataSource::logEdit(int row, int column, const QVariant &oldValue,
                                      const QVariant &newValue)
{
    const TVQRecord current = m_currentNode ? m_currentNode->record() : TVQRecord();
    const TVQModel model = current ? current.table().model() : TVQModel();
    // Each link may be missing: without a current record there is no model, and without a model
    // the command is empty. Nothing goes to the command handler then, but the edit log handlers
    // below are still told.
    const TVQCommand command = model ? model.fetchCommand() : TVQCommand();
    if (!command.isEmpty()) {
        m_logCommandHandler->logCommand(command);
        const QString fieldName = column >= 0 && column < current.fieldCount()
                                      ? current.field(column).fieldName()
                                      : QString();
        command.setDescription(model.name() + current.table().name() + QString::number(row) +
                               fieldName + oldValue.toString() + newValue.toString());
    }
    if (!cellEditLogHandlers.isEmpty())
        cellEditLogHandlers.fire(false, &TVQCellEditLogEvent::cellEditLog,
                                 rowNodeOfCell(cellOf(row, column, DataCell)), fixedColumnCount(),
                                 oldValue, newValue, command);
}

// The cheap conditions come first: an active source, a setting with editing switched on, a column
// in the map and a row that is neither header nor total. Only then are rules and handlers asked.
bool TVQRecordGridDataSource::isCellEditable(TVQCustomRowNode *, int row, int column)
{
    if (!m_active || !m_setting || !m_setting->option(goEditing) || column < 0 ||
        column >= m_columnMap.size())
        return false;
    TVQRecordFieldSetting *cell = cellOf(row, column, DataCell);
    TVQCustomRowNode *node = rowNodeOfCell(cell);
    if (!node || node->isHeaderRow() || node->isTotalRow())
        return false;
    const TVQField field = cellFieldOfSetting(node, cell);
    // The order in which rules and handlers count is settled in cellEditableByRules(); this class
    // only supplies a way to match a rule for the cell and a way to ask its handlers.
    return cellEditableByRules(
        field, [&](int type) { return matchRule(type, cell, node, column); },
        [&](bool &editable) {
            if (!queryEditableHandlers.isEmpty())
                queryEditableHandlers.fire(false, &TVQQueryEditableEvent::queryEditable, node,
                                           column + fixedColumnCount(), field, node->record(),
                                           editable);
        });
}

// Needs a non-null cell and node, which callers ensure by testing the node from rowNodeOfCell().
// Returns null if the record setting has no rules of the type or the row has no record, so the
// rule search is spared for such cells.
TVQGridRule *TVQRecordGridDataSource::matchRule(int type, TVQRecordFieldSetting *cell,
                                                TVQCustomRowNode *node, int column)
{
    const TVQRecordSetting *setting = cell->recordSetting();
    const auto *rules =
        setting ? dynamic_cast<const TVQCustomGridRules *>(setting->rules()) : nullptr;
    const auto ruleType = XKQGridRuleType(type);
    if (!rules || !node->record() || !rules->hasRules(ruleType))
        return nullptr;
    return rules->findRule(ruleType, this, cell, node, column, cellFieldOfSetting(node, cell));
}

// Joins the captions of the fixed rows from top to bottom: "Address" above "City" gives
// "Address|City". An empty caption keeps its place, as in "|City", so the number of parts equals
// the number of fixed rows.
QString TVQRecordGridDataSource::horizontalHeaderText(int column)
{
    const int mapped = column >= 0 && column < m_columnMap.size() ? m_columnMap.at(column) : -1;
    QStringList parts;
    for (int i = 0; i < fixedRowCount(); ++i)
        parts << displayData(nullptr, i, mapped, CaptionRow).toString();
    return parts.join(QLatin1Char('|'));
}

// Does the same from left to right over the fixed columns; without any the text is empty.
QString TVQRecordGridDataSource::verticalHeaderText(int row)
{
    QStringList parts;
    for (int j = 0; j < fixedColumnCount(); ++j)
        parts << displayData(nullptr, row, j, CaptionColumn).toString();
    return parts.join(QLatin1Char('|'));
}

QString TVQRecordGridDataSource::invalidValueLabel() const
{
    return m_setting ? m_setting->invalidValueLabel() : QString();
}

// Replaces the value by one star per character, so the length stays visible: 1234 becomes the text
// "****". The result is text whatever the type was, and an empty value becomes an empty text.
void TVQRecordGridDataSource::maskPassword(QVariant &value, const TVQRecordFieldSetting *cell) const
{
    if (!cell || !cell->isPasswordChar())
        return;
    const QString text = value.toString();
    value = text.isEmpty() ? QString() : QString(text.size(), QLatin1Char('*'));
}

// Answers the variables an expression asks for while it is evaluated. The row pointer must have
// been made from a TVQCustomRowNode pointer, as the cast cannot check it. The first switch holds
// the variables that need no row, so they are answered even if the pointer is null.
void TVQRecordGridDataSource::queryVarValue(void *rowPointer, int colNo, int, const JXPVarNode &var)
{
    auto *row = static_cast<TVQCustomRowNode *>(rowPointer);
    const int id = var.varId();
    switch (id) {
    case rvColNo:
        var.setAsInteger(colNo >= 0 && colNo < m_columnMap.size() ? m_columnMap.at(colNo) : -1);
        return;
    case rvNestedTable:
        var.setAsString(nestedTableText());
        return;
    case rvReadonlyProperty:
        // Turns an unset value into true and keeps an explicit false.
        if (var.isInvalid() || var.isNull() || var.asBoolean())
            var.setAsBoolean(true);
        return;
    case rvCurrentRowNo:
        var.setAsInteger(0);
        return;
    default:
        break;
    }
    // The record grid builds record rows only; a row without a record answers no row
    // variable and raises for a field or named variable.
    if (!row) {
        if (id == rvExpression || id >= 0)
            raiseVarValueError();
        return;
    }
    // Comes before the row variables because a named variable is answered from the record alone.
    if (id == rvExpression) {
        answerRecordNamedVariable(var, row->record());
        return;
    }
    // A true result means the variable has been answered; only what is left over goes on to the
    // cell value and the fields.
    if (answerRowVariable(var, *row))
        return;
    if (id == rvCellValue) {
        // The cell's own value inside its own evaluation would recurse without end.
        const bool own = row == m_evaluatingNode && colNo == m_evaluatingColumn;
        var.setAsString(own ? QString() : displayData(row, row->index(), colNo).toString());
        return;
    }
    // Ids from 0 upwards stand for fields. A negative id that no branch above has taken leaves the
    // variable as it was.
    if (id >= 0)
        answerGridFieldVariable(var, *row);
}
