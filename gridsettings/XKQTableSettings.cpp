/*
 * Keeps the layout of each record table in step with the grid's columns and stores it in a binary
 * stream. A table has one field setting per column, and its header and total rows have one cell
 * per column, so column operations run over all three groups with the same index. Parts are made
 * in a second step after construction, before a table joins the list. After an update, endUpdate
 * prepares each table and works out whether header or total rows exist. Cloning reuses the stream
 * code, so saving and loading must agree field by field.
 */
#include "XKQTableSettings.h"

#include "GMemoryStream.h"
#include "XKQColSettings.h"
#include "XKQException.h"
#include "XKQGridSetting.h"
#include "XKQGridStream.h"
#include "XKQOwnedRows.h"

#include <memory>

using namespace XKQGridStream;

namespace {

// Only the number of rows is stored, not the number of cells: readExpandRows takes that from the
// field settings, so each row must have exactly one cell per column or the data after it shifts.
template<typename Row>
void writeExpandRows(QIODevice *device, const GObjectList<Row *> &rows)
{
    writeI32(device, rows.count());
    for (const Row *row : rows) {
        writeI32(device, row->rowHeight());
        for (int i = 0; i < row->count(); ++i) {
            const XKQExpandRowFieldSetting *cell = row->cell(i);
            writeI32(device, cell->mergeId());
            writeShortText(device, cell->value());
            cell->cellFormat().saveToStream(device);
        }
    }
}

} // namespace

XKQTableSetting::XKQTableSetting(XKQTableSettings *owner)
    : m_owner(owner)
{}

XKQTableSetting::~XKQTableSetting()
{
    m_headerRows.clear();
    m_totalRows.clear();
    delete m_fieldSettings;
    delete m_rules;
}

// Not done in the constructor, because virtual calls there would not reach a derived createRules
// or createFieldSettings. Run it once, before other use: prepare, beginUpdate and the stream
// methods use both parts unchecked.
void XKQTableSetting::createParts()
{
    m_rules = createRules();
    m_fieldSettings = createFieldSettings();
    m_fieldSettings->setCellCount(m_owner->owner()->colSettings()->count());
}

XKQGridRules *XKQTableSetting::createRules()
{
    return new XKQGridRules(this);
}

XKQFieldSettings *XKQTableSetting::createFieldSettings()
{
    return new XKQFieldSettings(this);
}

// Used by clone. A derived setting has to override it to be cloned as its own type, since this
// version makes a plain XKQTableSetting.
XKQTableSetting *XKQTableSetting::createTableSetting(XKQTableSettings *owner) const
{
    auto *tableSetting = new XKQTableSetting(owner);
    tableSetting->createParts();
    return tableSetting;
}

XKQHeaderRowFieldSettings *XKQTableSetting::createHeaderRow()
{
    return new XKQHeaderRowFieldSettings(this);
}

XKQTotalRowFieldSettings *XKQTableSetting::createTotalRow()
{
    return new XKQTotalRowFieldSettings(this);
}

XKQTableSetting *XKQTableSetting::clone() const
{
    // The smart pointer frees the half-filled copy if loading raises; release at the end hands the
    // copy to the caller.
    std::unique_ptr<XKQTableSetting> copy(createTableSetting(m_owner));
    GMemoryStream stream(QIODevice::ReadWrite | QIODevice::Unbuffered);
    saveToStream(&stream);
    // Saving leaves the position at the end; without the rewind the copy would start reading
    // there.
    stream.seek(0);
    copy->loadFromStream(&stream);
    copy->copyUnstreamedMembers(*this);
    copy->setCloneFlag(true);
    return copy.release();
}

int XKQTableSetting::index() const
{
    return m_owner->indexOf(this);
}

// "DB" and "Floor" give "DB.Floor"; with no database name the result is "Floor", without a leading
// dot.
QString XKQTableSetting::tableName() const
{
    if (m_refDatabaseName.isEmpty())
        return m_refTableName;
    return m_refDatabaseName + QLatin1Char('.') + m_refTableName;
}

void XKQTableSetting::setRefTableName(const QString &name)
{
    if (!m_owner->owner()->isUpdating())
        raiseXKQException(QStringLiteral("SNeedDesignState"));
    m_refTableName = name;
}

XKQHeaderRowFieldSettings *XKQTableSetting::insertHeaderRow(int index)
{
    XKQHeaderRowFieldSettings *row = createHeaderRow();
    row->setCellCount(m_owner->owner()->colSettings()->count());
    return insertOwned(m_headerRows, index, row);
}

XKQTotalRowFieldSettings *XKQTableSetting::insertTotalRow(int index)
{
    XKQTotalRowFieldSettings *row = createTotalRow();
    row->setCellCount(m_owner->owner()->colSettings()->count());
    return insertOwned(m_totalRows, index, row);
}

// Cell i of the field settings and of every header and total row belongs to column i. All have to
// change together, or the groups would no longer line up. The column settings make the new cells
// and so choose their types.
void XKQTableSetting::insertColumnCells(int index)
{
    XKQColSettings *columns = m_owner->owner()->colSettings();
    m_fieldSettings->insertCell(index, columns->createFieldSetting(m_fieldSettings));
    for (XKQHeaderRowFieldSettings *row : m_headerRows)
        row->insertCell(index, columns->createHeaderRowFieldSetting(row));
    for (XKQTotalRowFieldSettings *row : m_totalRows)
        row->insertCell(index, columns->createTotalRowFieldSetting(row));
}

void XKQTableSetting::deleteColumnCells(int index)
{
    m_fieldSettings->deleteCell(index);
    for (XKQHeaderRowFieldSettings *row : m_headerRows)
        row->deleteCell(index);
    for (XKQTotalRowFieldSettings *row : m_totalRows)
        row->deleteCell(index);
}

void XKQTableSetting::moveColumnCells(int from, int to)
{
    m_fieldSettings->moveCell(from, to);
    for (XKQHeaderRowFieldSettings *row : m_headerRows)
        row->moveCell(from, to);
    for (XKQTotalRowFieldSettings *row : m_totalRows)
        row->moveCell(from, to);
}

void XKQTableSetting::setColumnCellCount(int n)
{
    m_fieldSettings->setCellCount(n);
    for (XKQHeaderRowFieldSettings *row : m_headerRows)
        row->setCellCount(n);
    for (XKQTotalRowFieldSettings *row : m_totalRows)
        row->setCellCount(n);
}

void XKQTableSetting::copyColumnCells(int from, int to)
{
    // The field setting is copied by writing it out and reading it back over the target;
    // copyUnstreamedMembers then brings over what the stream leaves out. Header and total cells
    // have a direct copyFrom.
    GMemoryStream stream(QIODevice::ReadWrite | QIODevice::Unbuffered);
    const XKQFieldSetting *source = fieldSetting(from);
    source->saveToStream(&stream);
    stream.seek(0);
    fieldSetting(to)->loadFromStream(&stream);
    fieldSetting(to)->copyUnstreamedMembers(*source);
    for (XKQHeaderRowFieldSettings *row : m_headerRows)
        row->cell(to)->copyFrom(*row->cell(from));
    for (XKQTotalRowFieldSettings *row : m_totalRows)
        row->cell(to)->copyFrom(*row->cell(from));
}

void XKQTableSetting::prepare()
{
    // Cleared first, because preparing the cells below may set it again.
    m_hasGridAggregates = false;
    for (int i = 0; i < m_fieldSettings->count(); ++i)
        m_fieldSettings->item(i)->prepare();
    for (XKQHeaderRowFieldSettings *row : m_headerRows)
        row->prepareCells();
    for (XKQTotalRowFieldSettings *row : m_totalRows)
        row->prepareCells();
    m_rules->prepareRules();
}

void XKQTableSetting::beginUpdate()
{
    for (int i = 0; i < m_fieldSettings->count(); ++i)
        m_fieldSettings->item(i)->beginUpdate();
    for (XKQHeaderRowFieldSettings *row : m_headerRows)
        row->beginUpdateCells();
    for (XKQTotalRowFieldSettings *row : m_totalRows)
        row->beginUpdateCells();
    m_rules->beginUpdateRules();
}

void XKQTableSetting::copyUnstreamedMembers(const XKQTableSetting &source)
{
    m_extPropDefs->assign(*source.m_extPropDefs);
    for (int i = 0; i < m_fieldSettings->count() && i < source.fieldSettingCount(); ++i)
        fieldSetting(i)->copyUnstreamedMembers(*source.fieldSetting(i));
}

template<typename Row>
void XKQTableSetting::readExpandRows(QIODevice *device, Row *(XKQTableSetting::*insert)(int))
{
    // insertHeaderRow and insertTotalRow size a row by the column list, while the loop counts
    // field settings; the two counts have to match before reading.
    const int columns = m_fieldSettings->count();
    // The size passed for one row is 4 for its height plus expandCell for each column: three
    // columns make 4 + 3 * expandCell.
    const int n = readCount(device, 4 + columns * XKQGridStreamSize::expandCell);
    for (int i = 0; i < n; ++i) {
        Row *row = (this->*insert)(-1);
        row->setRowHeight(readI32(device));
        for (int c = 0; c < columns; ++c) {
            XKQExpandRowFieldSetting *cell = row->cell(c);
            cell->setMergeId(readI32(device));
            cell->setValue(readShortText(device));
            cell->cellFormat().loadFromStream(device);
        }
    }
}

void XKQTableSetting::loadFromStream(QIODevice *device)
{
    m_refTableName = readShortText(device);
    m_refDatabaseName = readShortText(device);
    m_defRowHeight = readI32(device);
    m_customDataSource = readBool(device);
    m_masterViewName = readShortText(device);
    m_selfFieldName = readShortText(device);
    m_masterFieldName = readShortText(device);
    m_primaryKeyFieldName = readShortText(device);
    m_parentKeyFieldName = readShortText(device);
    m_isTree = readBool(device);
    m_isTreeWithMasterView = readBool(device);
    m_totalStyle = readI32(device);
    m_rules->loadFromStream(device);
    for (int i = 0; i < m_fieldSettings->count(); ++i)
        m_fieldSettings->item(i)->loadFromStream(device);
    // Emptied so that a reload replaces the rows; the inserts below append with -1 and would
    // otherwise add to the old ones.
    m_headerRows.clear();
    m_totalRows.clear();
    readExpandRows(device, &XKQTableSetting::insertHeaderRow);
    readExpandRows(device, &XKQTableSetting::insertTotalRow);
}

// Same order as loadFromStream, as the values carry no names or tags. The clone flag, the
// aggregate flag and the table's own extended property definitions are not written.
void XKQTableSetting::saveToStream(QIODevice *device) const
{
    writeShortText(device, m_refTableName);
    writeShortText(device, m_refDatabaseName);
    writeI32(device, m_defRowHeight);
    writeBool(device, m_customDataSource);
    writeShortText(device, m_masterViewName);
    writeShortText(device, m_selfFieldName);
    writeShortText(device, m_masterFieldName);
    writeShortText(device, m_primaryKeyFieldName);
    writeShortText(device, m_parentKeyFieldName);
    writeBool(device, m_isTree);
    writeBool(device, m_isTreeWithMasterView);
    writeI32(device, m_totalStyle);
    m_rules->saveToStream(device);
    for (int i = 0; i < m_fieldSettings->count(); ++i)
        m_fieldSettings->item(i)->saveToStream(device);
    writeExpandRows(device, m_headerRows);
    writeExpandRows(device, m_totalRows);
}

XKQTableSettings::XKQTableSettings(XKQGridSetting *owner)
    : m_owner(owner)
{}

XKQTableSettings::~XKQTableSettings() = default;

XKQTableSetting *XKQTableSettings::createTableSetting()
{
    return new XKQTableSetting(this);
}

XKQTableSetting *XKQTableSettings::insertTableSetting(int index)
{
    XKQTableSetting *tableSetting = createTableSetting();
    tableSetting->createParts();
    insert(index, tableSetting);
    return tableSetting;
}

void XKQTableSettings::insert(int index, XKQTableSetting *tableSetting)
{
    insertOwned(m_items, index, tableSetting);
}

void XKQTableSettings::setTableSettingCount(int n)
{
    while (count() < n)
        insertTableSetting(-1);
}

void XKQTableSettings::removeClones()
{
    // Runs backwards so that an erase moves only items already checked. With a table at 0 and
    // clones at 1 and 2, going forwards would erase 1, shift the second clone to 1 and then look
    // at 2.
    for (int i = count() - 1; i >= 0; --i) {
        if (item(i)->isClone())
            m_items.erase(i);
    }
}

void XKQTableSettings::beginUpdate()
{
    for (XKQTableSetting *tableSetting : m_items)
        tableSetting->beginUpdate();
}

void XKQTableSettings::endUpdate()
{
    // Worked out afresh on each call: it stays false unless some table has a header or total row.
    m_hasExpandRows = false;
    for (XKQTableSetting *tableSetting : m_items) {
        tableSetting->prepare();
        if (tableSetting->headerRowCount() > 0 || tableSetting->totalRowCount() > 0)
            m_hasExpandRows = true;
    }
}
