/*
 * Keeps the columns of a grid layout in step with the cells of its rows. Table rows, title rows
 * and filter rows hold their cells by column position, so inserting, deleting or moving a column
 * changes the column list first and then repeats the change in the rows through forEveryRow().
 * Changes to a layout are framed by beginUpdate(), which empties the visibility groups, and
 * endUpdate(), which checks that a data column is shown and builds the groups again. A column
 * stores no position of its own but asks its owner list for it.
 */
#include "XKQColSettings.h"

#include "XKQException.h"
#include "XKQExpandRowFieldSettings.h"
#include "XKQFieldSetting.h"
#include "XKQFilterRows.h"
#include "XKQGridExpression.h"
#include "XKQGridSetting.h"
#include "XKQGridStream.h"
#include "XKQTableSettings.h"
#include "XKQTitleRows.h"
#include "XKQTr.h"

using namespace XKQGridStream;

const QStringList &colSizeTypeNames()
{
    static const QStringList names = {
        QStringLiteral("cstFixed"), QStringLiteral("cstSuitRowHeight"),
        QStringLiteral("cstSuitColWidth"), QStringLiteral("cstFitColWidth")};
    return names;
}

XKQColSetting::XKQColSetting(XKQColSettings *owner)
    : m_owner(owner)
{}

XKQColSetting::~XKQColSetting() = default;

int XKQColSetting::index() const
{
    return m_owner->indexOf(this);
}

bool XKQColSetting::isFixed() const
{
    // A column that is not in the list has position -1 and counts as fixed.
    const int position = index();
    return position < 0 || position < m_owner->owner()->fixedCols();
}

QString XKQColSetting::columnIdentity() const
{
    // An identity set on the column wins; otherwise one is built from the title captions above the
    // column, from the top row down.
    if (!m_identity.isEmpty())
        return m_identity;
    const XKQTitleRows *rows = m_owner->owner()->titleRows();
    if (rows->count() == 0)
        return QString();
    const int column = index();
    QString above = rows->item(0)->cell(column)->caption();
    QString result = above;
    for (int row = 1; row < rows->count(); ++row) {
        const QString caption = rows->item(row)->cell(column)->caption();
        // A caption equal to the one directly above it, ignoring case, is left out, as when title
        // cells are merged downwards. Captions "A", "a", "B" give "A|B", while "A", "B", "A" keep
        // all three.
        if (caption.compare(above, Qt::CaseInsensitive) != 0)
            result += QLatin1Char('|') + caption;
        above = caption;
    }
    return result;
}

void XKQColSetting::setDisplayWidth(qint32 width)
{
    // A negative width becomes 0, and the default width follows the display width. Loading and
    // copying assign the two separately, so there they may differ.
    m_displayWidth = qMax(width, 0);
    m_defaultWidth = m_displayWidth;
}

void XKQColSetting::setVisibleCondition(const QString &condition)
{
    if (!m_owner->owner()->isUpdating())
        raiseXKQException(QStringLiteral("SNeedDesignState"));
    m_visibleCondition = condition.trimmed();
}

void XKQColSetting::loadFromStream(QIODevice *device)
{
    // The fields have no names in the stream, so this order must match saveToStream(). They are
    // assigned directly, which lets a condition load without the updating state that
    // setVisibleCondition() demands.
    m_displayWidth = readI32(device);
    m_visible = readBool(device);
    m_visibleCondition = readShortText(device);
    m_autoWrapType = readI32(device);
    m_identity = readShortText(device);
    m_defaultWidth = readI32(device);
    m_extData = readShortText(device);
}

void XKQColSetting::saveToStream(QIODevice *device) const
{
    writeI32(device, m_displayWidth);
    writeBool(device, m_visible);
    writeShortText(device, m_visibleCondition);
    writeI32(device, m_autoWrapType);
    writeShortText(device, m_identity);
    writeI32(device, m_defaultWidth);
    writeShortText(device, m_extData);
}

void XKQColSetting::copyValuesFrom(const XKQColSetting &source)
{
    // Copies the same seven fields that the stream holds; the marked flag is not among them.
    m_displayWidth = source.m_displayWidth;
    m_visible = source.m_visible;
    m_visibleCondition = source.m_visibleCondition;
    m_autoWrapType = source.m_autoWrapType;
    m_identity = source.m_identity;
    m_defaultWidth = source.m_defaultWidth;
    m_extData = source.m_extData;
}

XKQColSettings::XKQColSettings(XKQGridSetting *owner)
    : m_owner(owner)
{}

// The rows delete their own cells; the columns go with this list.
XKQColSettings::~XKQColSettings() = default;

XKQColSetting *XKQColSettings::createColSetting()
{
    return new XKQColSetting(this);
}

XKQFieldSetting *XKQColSettings::createFieldSetting(XKQFieldSettings *owner)
{
    return new XKQFieldSetting(owner);
}

XKQExpandRowFieldSetting *
XKQColSettings::createHeaderRowFieldSetting(XKQExpandRowFieldSettings *owner)
{
    return new XKQHeaderRowFieldSetting(owner);
}

XKQExpandRowFieldSetting *
XKQColSettings::createTotalRowFieldSetting(XKQExpandRowFieldSettings *owner)
{
    return new XKQTotalRowFieldSetting(owner);
}

XKQTitleCell *XKQColSettings::createTitleCell(XKQTitleRow *owner)
{
    return new XKQTitleCell(owner);
}

XKQFilterCell *XKQColSettings::createFilterCell(XKQFilterRow *owner)
{
    return new XKQFilterCell(owner);
}

int XKQColSettings::indexOfVisibleGroup(const QString &) const
{
    // No group is ever found here, so with this answer endUpdate() gives each column with a
    // condition a group of its own.
    return -1;
}

// Runs one operation for each table, title row and filter row. Each kind has its own callable
// because their cell methods differ. A column change that skips this leaves cells under the wrong
// columns.
template<typename TableOp, typename TitleOp, typename FilterOp>
void XKQColSettings::forEveryRow(TableOp tableOp, TitleOp titleOp, FilterOp filterOp)
{
    XKQTableSettings *tables = m_owner->tableSettings();
    for (int t = 0; t < tables->count(); ++t)
        tableOp(tables->item(t));
    XKQTitleRows *titleRows = m_owner->titleRows();
    for (int r = 0; r < titleRows->count(); ++r)
        titleOp(titleRows->item(r));
    XKQFilterRows *filterRows = m_owner->filterRows();
    for (int r = 0; r < filterRows->count(); ++r)
        filterOp(filterRows->item(r));
}

void XKQColSettings::checkPosition(int index) const
{
    if (index < 0 || index >= count())
        raiseXKQExceptionFmt(XKQ::tr("List index out of bounds (%d)"), index);
}

void XKQColSettings::beginUpdate()
{
    // The groups hold plain column pointers, so they are emptied before the update can delete a
    // column.
    m_visibleGroups.clear();
}

bool XKQColSettings::hasShownDataColumn() const
{
    for (const XKQColSetting *column : m_columns) {
        // Fixed columns do not count: a layout that shows nothing but fixed columns is refused by
        // endUpdate().
        if (!column->isFixed() && column->isVisible() && column->isShown())
            return true;
    }
    return false;
}

void XKQColSettings::endUpdate()
{
    if (!hasShownDataColumn())
        raiseXKQException(TVQ::tr("No Non Fixed Column to Display"));
    m_visibleGroups.clear();
    for (XKQColSetting *column : m_columns) {
        // Columns without a condition join no group.
        const QString condition = stripExpressionPrefix(column->visibleCondition());
        if (condition.isEmpty())
            continue;
        const int group = indexOfVisibleGroup(condition);
        // An answer outside the existing groups opens a new one, so the first column always does;
        // a valid index adds the column to that group.
        if (group < 0 || group >= int(m_visibleGroups.size()))
            m_visibleGroups.push_back({column});
        else
            m_visibleGroups[size_t(group)].push_back(column);
    }
}

XKQColSetting *XKQColSettings::insertColumn(int index)
{
    // A position outside 0 to count() appends: with three columns, -1 and 7 both become 3. The
    // position is settled before the rows are touched, so that every row inserts at the same
    // place.
    if (index < 0 || index > count())
        index = count();
    m_columns.insert(index, createColSetting());
    forEveryRow(
        [index](XKQTableSetting *table) { table->insertColumnCells(index); },
        [this, index](XKQTitleRow *row) { row->insertCell(index, createTitleCell(row)); },
        [this, index](XKQFilterRow *row) { row->insertCell(index, createFilterCell(row)); });
    return item(index);
}

void XKQColSettings::deleteColumn(int index)
{
    checkPosition(index);
    // Noted before the column goes. Deleting one of the fixed columns must lower the fixed count,
    // or the next data column would slide into the fixed part: with two fixed columns, deleting
    // column 1 leaves one.
    const bool wasFixed = index < m_owner->fixedCols();
    m_columns.erase(index);
    forEveryRow([index](XKQTableSetting *table) { table->deleteColumnCells(index); },
                [index](XKQTitleRow *row) { row->deleteCell(index); },
                [index](XKQFilterRow *row) { row->deleteCell(index); });
    if (wasFixed)
        m_owner->setFixedCols(m_owner->fixedCols() - 1);
}

void XKQColSettings::clearColumns()
{
    // Goes from the end, so that the positions still to be deleted do not shift.
    for (int i = count() - 1; i >= 0; --i)
        deleteColumn(i);
}

void XKQColSettings::moveColumn(int from, int to)
{
    checkPosition(from);
    checkPosition(to);
    if (from == to)
        return;
    // The column is taken out before it is inserted, so "to" is its final position: with A, B, C,
    // moving 0 to 2 gives B, C, A. The rows get the same pair of positions.
    m_columns.insert(to, m_columns.take(from));
    forEveryRow([from, to](XKQTableSetting *table) { table->moveColumnCells(from, to); },
                [from, to](XKQTitleRow *row) { row->moveCell(from, to); },
                [from, to](XKQFilterRow *row) { row->moveCell(from, to); });
}

int XKQColSettings::fixedColCount() const
{
    // The layout's fixed count may exceed the number of columns, so it is limited to 0 through
    // count().
    return qBound(0, int(m_owner->fixedCols()), count());
}

XKQColSetting *XKQColSettings::columnByIdentity(const QString &identity) const
{
    // Compares the set or caption-built identity, ignoring case; the first of several equal
    // columns wins.
    for (XKQColSetting *column : m_columns) {
        if (column->columnIdentity().compare(identity, Qt::CaseInsensitive) == 0)
            return column;
    }
    return nullptr;
}

QVector<int> XKQColSettings::sizeTypeColumns(int sizeType) const
{
    QVector<int> positions;
    const int fixed = fixedColCount();
    for (int i = 0; i < count(); ++i) {
        if (item(i)->autoWrapType() == sizeType)
            positions.append(i - fixed);
    }
    return positions;
}

int XKQColSettings::visibleColumnCount() const
{
    int visible = 0;
    for (const XKQColSetting *column : m_columns) {
        if (column->isVisible() && column->isShown())
            ++visible;
    }
    return visible;
}

void XKQColSettings::removeMarkedColumns()
{
    // Backwards, because each deletion shifts the columns after it, and a forward walk would skip
    // the one that moves into the gap.
    for (int i = count() - 1; i >= 0; --i) {
        if (item(i)->isMarked())
            deleteColumn(i);
    }
}

void XKQColSettings::setColumnCount(int n)
{
    // Adds columns at the end as needed, then gives every row n cells, which also covers rows
    // whose cell count differed from the column count.
    while (count() < n)
        m_columns.append(createColSetting());
    forEveryRow([n](XKQTableSetting *table) { table->setColumnCellCount(n); },
                [n](XKQTitleRow *row) { row->setCellCount(n); },
                [n](XKQFilterRow *row) { row->setCellCount(n); });
}

void XKQColSettings::insertColumnCopies(int source, int index, int n)
{
    checkPosition(source);
    // Here -1 means the end, but other positions outside the list raise, unlike in insertColumn().
    if (index == -1)
        index = count();
    if (index < 0 || index > count())
        raiseXKQExceptionFmt(XKQ::tr("List index out of bounds (%d)"), index);
    const XKQColSetting *sourceColumn = item(source);
    for (int i = 0; i < n; ++i) {
        const int target = index + i;
        XKQColSetting *copy = insertColumn(target);
        // An insertion at or before the source pushes it right, so its position is looked up again
        // for each copy. With source 2, index 1 and two copies, the targets are 1 and 2, and the
        // source is then at 3 and 4.
        const int from = indexOf(sourceColumn);
        // The mark is what lets removeMarkedColumns() take the copies out again; copyValuesFrom()
        // leaves it alone.
        copy->setMarked(true);
        copy->copyValuesFrom(*sourceColumn);
        forEveryRow(
            [from, target](XKQTableSetting *table) { table->copyColumnCells(from, target); },
            [from, target](XKQTitleRow *row) { row->cell(target)->copyFrom(*row->cell(from)); },
            [from, target](XKQFilterRow *row) {
                row->cell(target)->copyFrom(*row->cell(from));
                // The shared caption cell copy carries only caption, merge id and format, so the
                // editor name is copied on its own.
                row->cell(target)->setEditorName(row->cell(from)->editorName());
            });
    }
}
