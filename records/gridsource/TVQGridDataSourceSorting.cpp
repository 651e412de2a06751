// Sorting the records of the first view by a column and the setting's further keys, or by
// several columns in turn: the order is computed in memory, written into the records' tags,
// and the view sorts by the tag once.
#include "TVQGridDataSource.h"

#include "GSortCompare.h"
#include "TVQEnumNames.h"
#include "TVQEnums.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQFieldSettings.h"
#include "TVQGridFieldNames.h"
#include "TVQModel.h"
#include "TVQTableSchema.h"
#include "TVQTableSettings.h"
#include "TVQViewNode.h"

#include <algorithm>

using namespace tvq;

namespace {

// The field name a cell's EditFieldName sorts by: "=&Name" and the like lose their first two
// characters.
QString plainEditFieldName(const XKQCustomFieldSetting *setting)
{
    const QString name = setting->editFieldName().trimmed();
    // The length test guards at(1), so an empty or one-character name comes back as it is.
    // "=&Name" gives "Name", while "=Name" has no marker in second place and keeps its equals
    // sign.
    if (name.size() > 1 && (name.at(1) == QLatin1Char('@') || name.at(1) == QLatin1Char('&') ||
                            name.at(1) == QLatin1Char('#')))
        return name.mid(2);
    return name;
}

// A null table or a name the schema does not have gives skText, so the caller always gets a usable
// kind and compares such a key as text.
int kindOfField(const TVQTable &table, const QString &name)
{
    const TVQFieldSchemas fields = table ? table.tableSchema().fieldSchemas() : TVQFieldSchemas();
    const int index = fields ? fields.indexOf(name) : -1;
    return index < 0 ? skText : dataTypeCategory(fields.item(index).dataType());
}

bool isNumericKind(int kind)
{
    return kind == skInteger || kind == skFloat || kind == skInt64;
}

// Clears the sorting flag and gives the records their tags back on every path.
class SortScope
{
public:
    // The flag is taken by reference and raised without a test, so the caller must have checked
    // that no sort is running before it creates the scope.
    explicit SortScope(bool &sorting)
        : m_sorting(sorting)
    {
        m_sorting = true;
    }
    // Runs on early returns and exceptions too. The tags go back while the flag is still set, so
    // the sort counts as running until the records are restored.
    ~SortScope()
    {
        giveTagsBack();
        m_sorting = false;
    }
    SortScope(const SortScope &) = delete;
    SortScope &operator=(const SortScope &) = delete;

    // Clearing the rows makes a second call do nothing. sort() relies on this: it gives the tags
    // back before the after-sort handlers run, and the destructor calls this again.
    void giveTagsBack()
    {
        for (const TVQSortRow &row : rows)
            row.record.setTag(row.tag);
        rows.clear();
    }

    // Filled by addSortLevel through a reference. Each row holds the tag its record had before
    // orderFirstView overwrote it, so the rows must live here until the view has been sorted.
    QVector<TVQSortRow> rows;

private:
    bool &m_sorting;
};

// Pairs beginPause with endPause on a model handle of its own, so the pause also ends when the
// sort inside it throws.
class ModelPause
{
public:
    explicit ModelPause(const TVQModel &model)
        : m_model(model)
    {
        m_model.beginPause();
    }
    ~ModelPause() { m_model.endPause(); }
    ModelPause(const ModelPause &) = delete;
    ModelPause &operator=(const ModelPause &) = delete;

private:
    TVQModel m_model;
};

} // namespace

// The primary key is the cell with priority 0. With no such cell the result is -1 and the order is
// reported as ascending; the pointer may be null when the caller needs just the column.
int TVQGridDataSource::currentSortColumn(bool *ascending) const
{
    int column = -1;
    bool order = true;
    for (int i = 0; i < sortCellCount(); ++i) {
        const TVQFieldSetting *cell = sortCellAt(i);
        if (cell && cell->sortField().priority == 0) {
            column = gridColumnOf(i);
            order = cell->sortField().ascending;
        }
    }
    if (ascending)
        *ascending = column < 0 ? true : order;
    return column;
}

// Gives 0 when there is no setting or no table setting. Loops bounded by this count therefore
// never reach sortCellAt, which dereferences both without a test.
int TVQGridDataSource::sortCellCount() const
{
    const XKQTableSettings *settings = m_setting ? m_setting->tableSettings() : nullptr;
    return settings && settings->count() > 0 ? settings->item(0)->fieldSettingCount() : 0;
}

// The position counts the cells of the first table setting, not grid columns, and must be below
// sortCellCount(). The cast gives null for a cell of another class, so callers looping over
// positions test the result.
TVQFieldSetting *TVQGridDataSource::sortCellAt(int position) const
{
    return dynamic_cast<TVQFieldSetting *>(
        m_setting->tableSettings()->item(0)->fieldSetting(position));
}

QVector<TVQSortField> TVQGridDataSource::sortKeyFields() const
{
    QVector<TVQSortField> fields;
    // No null test is needed here: buildSortKeys puts a position into the keys only after its cell
    // has passed the cast.
    for (const int key : m_sort.keys)
        fields.append(sortCellAt(key)->sortField());
    return fields;
}

// Fills m_sort.keys with cell positions, the primary key first. A column of -1 reads the
// priorities stored in the cells and ignores the ascending argument; any other column becomes the
// new primary key and the stored priorities are rewritten. False means there is nothing to sort
// by.
bool TVQGridDataSource::buildSortKeys(int column, bool ascending)
{
    m_sort.keys.clear();
    const int count = sortCellCount();
    if (column == -1) {
        // Each pass looks for the cell whose priority equals the number of keys found so far.
        // Priorities 1, -1, 0 give position 2 in the first pass, position 0 in the second and
        // nothing in the third, so the keys are 2, 0.
        for (bool found = true; found;) {
            found = false;
            for (int i = 0; i < count && !found; ++i) {
                const TVQFieldSetting *cell = sortCellAt(i);
                if (cell && cell->sortField().priority == m_sort.keys.size()) {
                    m_sort.keys.append(i);
                    found = true;
                }
            }
        }
        return !m_sort.keys.isEmpty();
    }
    const int s = settingColumnOf(column);
    TVQFieldSetting *primary = s >= 0 && s < count ? sortCellAt(s) : nullptr;
    if (!primary)
        return false;
    const TVQTable table = viewNodeAt(0) ? viewNodeAt(0)->table() : TVQTable();
    QVector<TVQSortEntry> entries;
    const QString names = m_setting->sortFieldNames().trimmed();
    // The first entry is dropped because the chosen column takes its place. With entries A, B and
    // C, a sort by D runs over D, B, C.
    if (!names.isEmpty())
        entries = parseSortFieldNames(names).mid(1);
    TVQSortField key = primary->sortField();
    // Must be tested before the loop below resets the priorities. A column that is already the
    // primary key keeps its kind, so turning its order round does not work the kind out again.
    if (key.priority != 0)
        key.kind = sortKindOf(primary, table);
    // Takes the old keys out of play: -1 can never equal a key count, so a later call with column
    // -1 does not pick them up.
    for (int i = 0; i < count; ++i) {
        if (TVQFieldSetting *cell = sortCellAt(i)) {
            TVQSortField field = cell->sortField();
            field.priority = -1;
            cell->setSortField(field);
        }
    }
    key.priority = 0;
    key.ascending = ascending;
    // The copy was taken before the reset, so writing it back now restores the cell's other sort
    // data along with priority 0.
    primary->setSortField(key);
    m_sort.keys.append(s);
    for (int j = 0; j < entries.size(); ++j) {
        for (int i = 0; i < count; ++i) {
            TVQFieldSetting *cell = sortCellAt(i);
            // The contains test keeps a cell from becoming a key twice. If the primary key is C
            // and the entries are B and C, B gets priority 1 and C is passed over.
            if (!cell || m_sort.keys.contains(i) || plainEditFieldName(cell) != entries.at(j).name)
                continue;
            TVQSortField next = cell->sortField();
            next.priority = j + 1;
            next.ascending = !entries.at(j).descending;
            // Further keys compare the record's stored field, so the field's data type decides the
            // kind. The primary key compares what the cell shows and takes its kind from
            // sortKindOf.
            next.kind = kindOfField(table, entries.at(j).name);
            next.position = i;
            cell->setSortField(next);
            m_sort.keys.append(i);
        }
    }
    return true;
}

// Decides how the primary column's values compare. Without a parser, or when the cell displays a
// field with a marker, that is as text; otherwise the result type of the cell's expression counts.
int TVQGridDataSource::sortKindOf(const XKQFieldSetting *cell, const TVQTable &table) const
{
    const auto *setting = dynamic_cast<const TVQFieldSetting *>(cell);
    TVQGridSettingParser *parser = setting ? setting->displayParser() : nullptr;
    if (!parser)
        return skText;
    const QString shown = setting->displayFieldName();
    if (setting->displaysField() && (hasMarker(shown, '&') || hasMarker(shown, '#')))
        return skText;
    // An enumeration shown through "&" sorts by its text.
    QString name = setting->displayExpr().startsWith(QLatin1Char('='))
                       ? setting->displayExpr().mid(1).trimmed()
                       : setting->editFieldName().trimmed();
    if (hasMarker(name, '&')) {
        const TVQFieldSchemas fields = table.tableSchema().fieldSchemas();
        // For the expression "=&Color" the equals sign is already gone, and mid(1) removes the
        // marker, so the schema is asked for "Color".
        const int index = fields.indexOf(name.mid(1));
        if (index >= 0 && fields.item(index).fieldKind() == fkEnum)
            return skText;
    }
    return dataTypeCategory(expressionTypeToDataType(parser->expression().resultDataType()));
}

// Builds the keys, collects the rows with their values, then orders the view. The flag stays set
// while handlers run, so a handler that calls sort() or resort() returns at once instead of
// starting a nested sort.
void TVQGridDataSource::sort(int column, bool ascending)
{
    if (m_sort.sorting)
        return;
    SortScope scope(m_sort.sorting);
    bool handled =
        !beforeSortHandlers.isEmpty() &&
        beforeSortHandlers.fire(false, &TVQBeforeSortEvent::beforeSort, column, ascending);
    if (!handled) {
        // Has to be empty here, because addSortLevel takes an empty list as the sign to replace
        // the rows rather than extend them.
        m_sort.levels.clear();
        if (!buildSortKeys(column, ascending))
            return;
        addSortLevel(scope.rows);
        orderFirstView(scope.rows);
        // After-sort handlers see the records' own tags, not the sort positions.
        scope.giveTagsBack();
    }
    // Reached also when a before-sort handler did the sorting itself, but not when no keys could
    // be built.
    if (!afterSortHandlers.isEmpty())
        afterSortHandlers.fire(false, &TVQAfterSortEvent::afterSort, column, ascending);
}

void TVQGridDataSource::sortByColumns(const QVector<int> &columns, bool ascending)
{
    // Sort handlers hear of every column's sort, as they would one after the other.
    if (columns.size() < 2 || !beforeSortHandlers.isEmpty() || !afterSortHandlers.isEmpty()) {
        for (const int column : columns)
            sort(column, ascending);
        return;
    }
    if (m_sort.sorting)
        return;
    SortScope scope(m_sort.sorting);
    // From here the records are ordered once over all levels, instead of once per column, which
    // saves a view sort for each further column.
    m_sort.levels.clear();
    // The keys are built in the same order, so the sort state ends as after the last column.
    for (const int column : columns) {
        // A column that cannot be sorted adds no level and the others still count; if none is
        // left, the view stays as it is.
        if (buildSortKeys(column, ascending))
            addSortLevel(scope.rows);
    }
    if (!m_sort.levels.isEmpty())
        orderFirstView(scope.rows);
}

// Reads m_sort.keys, so buildSortKeys must have succeeded just before. The values of all levels
// lie one after another in each row's keys, and the level's offset tells where its own begin.
void TVQGridDataSource::addSortLevel(QVector<TVQSortRow> &rows)
{
    QVector<TVQSortLevel> &levels = m_sort.levels;
    const QVector<TVQSortRow> collected = collectSortRows();
    if (levels.isEmpty()) {
        rows = collected;
    } else {
        // The same records in the same order: nothing moved since the first column's walk.
        for (int i = 0; i < rows.size() && i < collected.size(); ++i)
            rows[i].keys += collected.at(i).keys;
    }
    // Must be worked out before the new level is appended. A first level with three keys starts at
    // 0 and fills places 0 to 2; a second with two keys starts at 3 and fills 3 and 4.
    const int offset = levels.isEmpty() ? 0 : levels.last().offset + levels.last().keys.size();
    levels.append({sortKeyFields(), offset});
}

// Takes one row for each record node of the first view, in the current node order. The keys must
// not be empty, since the first one is read without a test.
QVector<TVQSortRow> TVQGridDataSource::collectSortRows()
{
    QVector<TVQSortRow> rows;
    TVQViewNode *first = viewNodeAt(0);
    const int column = gridColumnOf(m_sort.keys.first());
    QVector<QString> names;
    for (int key : m_sort.keys)
        names.append(plainEditFieldName(sortCellAt(key)));
    const QVector<TVQSortField> keys = sortKeyFields();
    const TVQSortField &primary = keys.first();
    for (TVQCustomRowNode *node = firstNode(); node; node = node->nextNode()) {
        if (node->viewNode() != first || node->rowKind() != 0)
            continue;
        TVQSortRow row;
        row.record = node->record();
        // Read now, while the tag is still the record's own; orderFirstView replaces it with a
        // position.
        row.tag = row.record.tag();
        // Numbers compare by the unformatted value; everything else by the shown text.
        const QVariant shown = isNumericKind(primary.kind)
                                   ? cellValue(node, column)
                                   : displayData(node->parent(), node->index(), column);
        row.keys.append(sortKeyValue(primary.kind, shown.toString()));
        // Starts at 1 because key 0 was taken from the cell above. A field the record lacks counts
        // as empty text, which keeps the row's values lined up with the keys.
        for (int i = 1; i < m_sort.keys.size(); ++i) {
            const TVQField field = row.record.findField(names.at(i));
            row.keys.append(sortKeyValue(keys.at(i).kind, field ? field.asString() : QString()));
        }
        rows.append(row);
    }
    return rows;
}

void TVQGridDataSource::orderFirstView(QVector<TVQSortRow> &rows)
{
    const GSortCompare compare(this);
    // Stability keeps records with equal keys in their present order, so repeating a sort does not
    // shuffle them.
    std::stable_sort(rows.begin(), rows.end(),
                     [&compare](const TVQSortRow &a, const TVQSortRow &b) {
                         return compare.compareRows(a, b) < 0;
                     });
    // The tag becomes the place in the sorted list: if C, A, B is the order, C gets 0, A 1 and B
    // 2. Sorting the view by the tag then reproduces it.
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i).record.setTag(i);
    TVQViewNode *first = viewNodeAt(0);
    if (!first)
        return;
    const TVQTable table = first->table();
    {
        // The inner braces end the pause before the refresh below is requested.
        const ModelPause pause(table.model());
        first->view().sort(QStringLiteral("@Tag"));
    }
    if (table.statusLevel() == 1) {
        beginUpdate();
        requestRefresh();
        endUpdate();
    }
}

// Starts the sort from the setting's first name only; the further names are read again by
// buildSortKeys. The first data column whose field matches is used, and without a match nothing is
// sorted.
void TVQGridDataSource::applyInitialSort()
{
    if (!m_setting || !m_setting->allowSort())
        return;
    const QString names = m_setting->sortFieldNames().trimmed();
    if (names.isEmpty())
        return;
    const QString entry = names.section(QLatin1Char(';'), 0, 0).trimmed();
    const TVQSortEntry first = parseSortEntry(entry, entry);
    for (int column = 0; column < m_dataColumnCount; ++column) {
        const TVQFieldSetting *setting = fieldSettingOfFirstTable(column);
        if (setting && plainEditFieldName(setting).compare(first.name, Qt::CaseInsensitive) == 0) {
            sort(column, !first.descending);
            return;
        }
    }
}

// Repeats the sort by the present primary key and its order. It does nothing when no column is
// sorted or a sort is already running.
void TVQGridDataSource::resort()
{
    bool ascending = true;
    const int column = currentSortColumn(&ascending);
    if (!m_sort.sorting && column >= 0)
        sort(column, ascending);
}

// Takes a grid column, unlike sortCellAt, and checks the setting, the table and the range itself,
// so null covers each of these cases.
TVQFieldSetting *TVQGridDataSource::fieldSettingOfFirstTable(int column) const
{
    const int s = settingColumnOf(column);
    const XKQTableSettings *settings = m_setting ? m_setting->tableSettings() : nullptr;
    if (s < 0 || !settings || settings->count() == 0 || s >= settings->item(0)->fieldSettingCount())
        return nullptr;
    return dynamic_cast<TVQFieldSetting *>(settings->item(0)->fieldSetting(s));
}
