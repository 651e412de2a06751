/*
 * Owns the four parts of a grid layout (columns, title rows, filter rows and table settings) and
 * handles them as a unit when they are made, updated, streamed or deleted. The stream gives the
 * column count once, and the rows and table settings depend on it, so columns come first in both
 * directions. The parts can be set aside while fresh ones are filled, and afterwards the old set
 * is either dropped or restored. XML loading and saving is handed to a short-lived
 * XKQGridSettingXMLReader.
 */
#include "XKQGridSetting.h"

#include "XKQColSettings.h"
#include "XKQFilterRows.h"
#include "XKQGridSettingXMLReader.h"
#include "XKQGridStream.h"
#include "XKQTableSettings.h"
#include "XKQTitleRows.h"

using namespace XKQGridStream;

namespace {

// A column in the stream: width, visible, condition, size type, identity, default width, data.
constexpr qint64 minColumnBytes = 16;

// Rows of caption cells: the count, then per row its height and one cell per column.
template<typename AppendRow, typename ReadCell>
void readCaptionRows(QIODevice *device, int columns, qint64 minCellBytes, AppendRow appendRow,
                     ReadCell readCell)
{
    // The second argument is the smallest size one row can have: 4 bytes of height plus its cells.
    // With 3 title columns that is 4 + 3 * (5 + cellFormat) bytes. The product is 64-bit because
    // minCellBytes is.
    const int n = readCount(device, 4 + columns * minCellBytes);
    for (int i = 0; i < n; ++i) {
        auto *row = appendRow();
        row->setRowHeight(readI32(device));
        // Rows carry no cell count of their own, so the columns must already exist when a row is
        // appended, or cell(c) has nothing to fill.
        for (int c = 0; c < columns; ++c)
            readCell(row->cell(c));
    }
}

} // namespace

XKQGridSetting::XKQGridSetting() = default;

// Deactivates while the parts still exist, since they are deleted right after.
XKQGridSetting::~XKQGridSetting()
{
    if (isActive())
        deactivate();
    deleteParts(m_parts);
}

// The object may be gone on return, so the caller must not touch it again. Each release needs an
// earlier retain: from 0 the count would drop to -1 and never meet the test. The count is a plain
// int, so holds belong to one thread.
void XKQGridSetting::release()
{
    if (--m_holds == 0)
        delete this;
}

// createParts is called here and not in the constructor, where a virtual call would not reach a
// subclass's override. Between the two steps the part accessors return null.
XKQGridSetting *XKQGridSetting::createGridSetting()
{
    auto *setting = new XKQGridSetting;
    setting->createParts();
    return setting;
}

void XKQGridSetting::createParts()
{
    // The four constructors run in an unspecified order, before m_parts holds any of them, so none
    // may reach for a sibling through this setting.
    installParts(new XKQColSettings(this), new XKQTitleRows(this), new XKQFilterRows(this),
                 new XKQTableSettings(this));
}

void XKQGridSetting::installParts(XKQColSettings *columns, XKQTitleRows *titleRows,
                                  XKQFilterRows *filterRows, XKQTableSettings *tableSettings)
{
    deleteParts(m_parts);
    m_parts = {columns, titleRows, filterRows, tableSettings};
    // A new layout starts with one title row. It is inserted after m_parts is set, so that
    // anything reaching back through this setting finds the new parts.
    titleRows->insertTitleRow(-1);
}

// Resets the pointers as well, which makes a repeated call do nothing: deleting null has no
// effect.
void XKQGridSetting::deleteParts(Parts &parts)
{
    delete parts.columns;
    delete parts.titleRows;
    delete parts.filterRows;
    delete parts.tableSettings;
    parts = Parts();
}

// Only the first table setting is looked at; header and total rows of later ones are not prepared
// here.
void XKQGridSetting::prepareExpandRowCells()
{
    if (tableSettings()->count() == 0)
        return;
    const XKQTableSetting *first = tableSettings()->item(0);
    for (int i = 0; i < first->headerRowCount(); ++i)
        first->headerRow(i)->prepareCells();
    for (int i = 0; i < first->totalRowCount(); ++i)
        first->totalRow(i)->prepareCells();
}

// Leaves the sort and footer properties as they are, and leaves no title row, unlike a newly made
// setting.
void XKQGridSetting::clear()
{
    titleRows()->clear();
    filterRows()->clear();
    tableSettings()->clear();
    colSettings()->clearColumns();
}

// Pairs with endUpdate. Both walk the rows as they stand at the time of the call, so a cell added
// in between gets prepare without an earlier beginUpdate.
void XKQGridSetting::beginUpdate()
{
    colSettings()->beginUpdate();
    for (int r = 0; r < titleRows()->count(); ++r) {
        for (int c = 0; c < titleRows()->item(r)->count(); ++c)
            titleRows()->item(r)->cell(c)->beginUpdate();
    }
    for (int r = 0; r < filterRows()->count(); ++r) {
        for (int c = 0; c < filterRows()->item(r)->count(); ++c)
            filterRows()->item(r)->cell(c)->beginUpdate();
    }
    tableSettings()->beginUpdate();
    extPropDefs()->dropIndex();
}

void XKQGridSetting::endUpdate()
{
    colSettings()->endUpdate();
    for (int r = 0; r < titleRows()->count(); ++r) {
        for (int c = 0; c < titleRows()->item(r)->count(); ++c)
            titleRows()->item(r)->cell(c)->prepare();
    }
    for (int r = 0; r < filterRows()->count(); ++r) {
        for (int c = 0; c < filterRows()->item(r)->count(); ++c)
            filterRows()->item(r)->cell(c)->prepare();
    }
    tableSettings()->endUpdate();
    extPropDefs()->validate();
}

void XKQGridSetting::saveToFile(const QString &fileName)
{
    XKQGridSettingXMLReader().writeFile(fileName, *this);
}

void XKQGridSetting::loadFromXml(const QDomDocument &document)
{
    XKQGridSettingXMLReader().readDocument(document, *this);
}

void XKQGridSetting::loadFromFile(const QString &fileName)
{
    XKQGridSettingXMLReader().readFile(fileName, *this);
}

void XKQGridSetting::saveToXml(QDomDocument &document) const
{
    XKQGridSettingXMLReader().writeDocument(document, *this);
}

// Must be followed by either dropPartsSetAside or restorePartsSetAside before it is called again,
// because the aside slots hold one set. The grid properties are copied, not reset, so they keep
// their values until something overwrites them.
void XKQGridSetting::setPartsAside()
{
    m_gridPropsAside = m_gridProps;
    m_partsAside = m_parts;
    // Cleared first because installParts deletes whatever m_parts still holds, which would be the
    // very parts just set aside.
    m_parts = Parts();
    createParts();
}

void XKQGridSetting::dropPartsSetAside()
{
    deleteParts(m_partsAside);
}

// The way back after a failed load: the half-filled parts are deleted, and the old parts and
// properties return. The aside slot is emptied so that the parts have a single owner again.
void XKQGridSetting::restorePartsSetAside()
{
    deleteParts(m_parts);
    m_parts = m_partsAside;
    m_partsAside = Parts();
    m_gridProps = m_gridPropsAside;
}

// Reads in exactly the order writeParts writes. Columns are appended without a clear, so the
// setting must have none at the start, as after setPartsAside; otherwise the rows would have more
// cells than the stream supplies.
void XKQGridSetting::readParts(QIODevice *device)
{
    m_gridProps.allowSort = readBool(device);
    m_gridProps.sortFieldNames = readShortText(device);
    m_gridProps.ascImageIndex = readI32(device);
    m_gridProps.descImageIndex = readI32(device);
    m_gridProps.totalRowAtFooter = readBool(device);

    const int columnCount = readCount(device, minColumnBytes);
    for (int i = 0; i < columnCount; ++i)
        colSettings()->insertColumn(-1)->loadFromStream(device);

    // Removes the title row that installParts put in; otherwise it would stand before those from
    // the stream.
    titleRows()->clear();
    readCaptionRows(
        device, columnCount, 5 + XKQGridStreamSize::cellFormat,
        [this] { return titleRows()->insertTitleRow(-1); },
        [device](XKQTitleCell *cell) {
            cell->setCaption(readShortText(device));
            cell->setMergeId(readI32(device));
            cell->cellFormat().loadFromStream(device);
        });
    filterRows()->clear();
    readCaptionRows(
        device, columnCount, 6 + XKQGridStreamSize::cellFormat,
        [this] { return filterRows()->insertFilterRow(-1); },
        [device](XKQFilterCell *cell) {
            cell->setCaption(readShortText(device));
            cell->setEditorName(readShortText(device));
            cell->setMergeId(readI32(device));
            cell->cellFormat().loadFromStream(device);
        });

    // The smallest table setting grows with the columns, at one field setting each: for 10
    // columns, 24 + 10 * fieldSetting bytes.
    const qint64 minTableBytes = 24 + columnCount * XKQGridStreamSize::fieldSetting;
    const int tableCount = readCount(device, minTableBytes);
    tableSettings()->clear();
    for (int i = 0; i < tableCount; ++i)
        tableSettings()->insertTableSetting(-1)->loadFromStream(device);
}

void XKQGridSetting::writeParts(QIODevice *device) const
{
    writeBool(device, m_gridProps.allowSort);
    writeShortText(device, m_gridProps.sortFieldNames);
    writeI32(device, m_gridProps.ascImageIndex);
    writeI32(device, m_gridProps.descImageIndex);
    writeBool(device, m_gridProps.totalRowAtFooter);

    writeI32(device, colSettings()->count());
    for (int i = 0; i < colSettings()->count(); ++i)
        colSettings()->item(i)->saveToStream(device);

    writeI32(device, titleRows()->count());
    for (int r = 0; r < titleRows()->count(); ++r) {
        const XKQTitleRow *row = titleRows()->item(r);
        writeI32(device, row->rowHeight());
        // No cell count is written, so each row must have as many cells as there are columns, or
        // the reader loses its place.
        for (int c = 0; c < row->count(); ++c) {
            writeShortText(device, row->cell(c)->caption());
            writeI32(device, row->cell(c)->mergeId());
            row->cell(c)->cellFormat().saveToStream(device);
        }
    }
    writeI32(device, filterRows()->count());
    for (int r = 0; r < filterRows()->count(); ++r) {
        const XKQFilterRow *row = filterRows()->item(r);
        writeI32(device, row->rowHeight());
        for (int c = 0; c < row->count(); ++c) {
            writeShortText(device, row->cell(c)->caption());
            writeShortText(device, row->cell(c)->editorName());
            writeI32(device, row->cell(c)->mergeId());
            row->cell(c)->cellFormat().saveToStream(device);
        }
    }
    writeI32(device, tableSettings()->count());
    for (int t = 0; t < tableSettings()->count(); ++t)
        tableSettings()->item(t)->saveToStream(device);
}

// Pairs columns and table settings by position, up to the shorter count, so both settings must
// already have the same order. A source of another class is passed over without an error.
void XKQGridSetting::copyUnstreamedMembers(const XKQCustomGridSetting &source)
{
    const auto *other = dynamic_cast<const XKQGridSetting *>(&source);
    if (!other)
        return;
    const XKQGridSetting &grid = *other;
    for (int i = 0; i < colSettings()->count() && i < grid.colSettings()->count(); ++i)
        colSettings()->item(i)->extPropDefs()->assign(*grid.colSettings()->item(i)->extPropDefs());
    for (int i = 0; i < tableSettings()->count() && i < grid.tableSettings()->count(); ++i)
        tableSettings()->item(i)->copyUnstreamedMembers(*grid.tableSettings()->item(i));
}
