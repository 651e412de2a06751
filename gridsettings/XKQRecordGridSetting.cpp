/*
 * Keeps a record grid as one row-by-row list of cells plus a matrix of row and column properties,
 * and holds the two in step while the grid is resized or read. The resize methods move the cells
 * first and change the count last, because cell positions are computed from the old column count.
 * For a stream read, the current parts can be set aside and later dropped or restored. After a
 * load or edit, endUpdate prepares the rules and cells and puts the loaded column widths back.
 */
#include "XKQRecordGridSetting.h"

#include "XKQException.h"
#include "XKQGridStream.h"
#include "XKQRecordFieldSettings.h"
#include "XKQRecordGridSettingXMLReader.h"
#include "XKQRecordSettings.h"
#include "XKQStreamHelpers.h"
#include "XKQTr.h"

#include <QStringList>
#include <algorithm>

using namespace XKQGridStream;

namespace {

const QString numberSeparator = QStringLiteral(";");
const QString identitySeparator = QStringLiteral("*##*");
constexpr qint32 newRowHeight = 18;
constexpr qint32 newColWidth = 80;
// A record cell in the stream: a field setting block, its data source and password switch.
constexpr qint64 minCellBytes = XKQGridStreamSize::fieldSetting + 5;
// A record setting in the stream: two short texts and an empty rule list.
constexpr qint64 minRecordSettingBytes = 6;

QString joinNumbers(const QVector<qint32> &values)
{
    QStringList parts;
    parts.reserve(values.size());
    for (qint32 value : values)
        parts.append(QString::number(value));
    return parts.join(numberSeparator);
}

// The parts of a list text; an empty text has none.
QStringList splitList(const QString &text, const QString &separator)
{
    // QString::split returns one empty part for an empty text, which would overwrite the first
    // entry with 0 or an empty identity.
    return text.isEmpty() ? QStringList() : text.split(separator);
}

// Stores part i in entry i; parts beyond the list are left out.
void applyNumbers(QVector<qint32> &values, const QStringList &parts)
{
    // A part that is not a number is stored as 0, since toInt gives 0 on failure.
    for (int i = 0; i < parts.size() && i < values.size(); ++i)
        values[i] = parts.at(i).toInt();
}

void checkPosition(int index, int count)
{
    if (index < 0 || index >= count)
        raiseXKQExceptionFmt(XKQ::tr("List index out of bounds (%d)"), index);
}

// Sets one entry of a per-row or per-column list, which holds an entry for every row or column.
template<class List, class Value>
void setEntry(List &list, int index, const Value &value)
{
    checkPosition(index, list.size());
    list[index] = value;
}

} // namespace

XKQRecordGridSetting::XKQRecordGridSetting() = default;

XKQRecordGridSetting::~XKQRecordGridSetting()
{
    // Deactivation runs while the record settings and cells still exist.
    if (isActive())
        deactivate();
    deleteParts(m_parts);
}

// The constructor makes no record settings or cells, so a new object needs createParts before its
// cells can be used.
XKQRecordGridSetting *XKQRecordGridSetting::createRecordGridSetting()
{
    auto *setting = new XKQRecordGridSetting;
    setting->createParts();
    return setting;
}

void XKQRecordGridSetting::createParts()
{
    installParts(new XKQRecordSettings(this), new XKQRecordFieldSettings(this));
}

// Takes ownership of both parts and deletes the ones held before. The grid starts with one record
// setting, which the default data source number 0 of new cells refers to, and with 5 rows of 4
// columns. Rows are set first, while there are no columns, so the 20 cells are built in the single
// pass of setColCount.
void XKQRecordGridSetting::installParts(XKQRecordSettings *recordSettings,
                                        XKQRecordFieldSettings *fieldSettings)
{
    deleteParts(m_parts);
    m_parts = {recordSettings, fieldSettings};
    m_matrix = Matrix();
    recordSettings->insertRecordSetting(-1);
    setRowCount(5);
    setColCount(4);
}

void XKQRecordGridSetting::deleteParts(Parts &parts)
{
    delete parts.recordSettings;
    delete parts.fieldSettings;
    // Clearing the pointers makes a second call harmless, because deleting null does nothing.
    parts = Parts();
}

// With 4 columns, row 2 and column 1 give item 9. Both positions are checked separately: column 4
// of row 0 would otherwise return the first cell of row 1.
XKQRecordFieldSetting *XKQRecordGridSetting::cellFieldSetting(int row, int column) const
{
    checkPosition(row, rowCount());
    checkPosition(column, colCount());
    return fieldSettings()->item(row * colCount() + column);
}

void XKQRecordGridSetting::checkCellCount(qint64 rows, qint64 columns) const
{
    // Each side is tested before the product, so the multiplication runs only on numbers within
    // the limit. The separate tests also bound the rows of a grid that has no columns.
    if (rows < 0 || columns < 0 || rows > maxCellCount || columns > maxCellCount ||
        rows * columns > maxCellCount)
        raiseXKQException(
            XKQ::tr("A record grid of %1 rows and %2 columns is too large").arg(rows).arg(columns));
}

void XKQRecordGridSetting::setRowCount(int n)
{
    checkCellCount(n, colCount());
    // Rows are added and removed at the end, so the cells that remain keep their positions.
    while (rowCount() < n)
        insertRow(-1);
    while (rowCount() > n)
        deleteRow(rowCount() - 1);
}

void XKQRecordGridSetting::setColCount(int n)
{
    checkCellCount(rowCount(), n);
    while (colCount() > n)
        deleteColumn(colCount() - 1);
    if (colCount() == n)
        return;
    // Appending columns rebuilds the cell list once instead of inserting cell by cell.
    const int added = n - colCount();
    std::vector<XKQRecordFieldSetting *> old = fieldSettings()->takeAll();
    std::vector<XKQRecordFieldSetting *> cells;
    cells.reserve(size_t(rowCount()) * size_t(n));
    // Copies each old row and puts its new cells behind it. Growing 2 rows from 3 to 5 columns
    // moves old cells 3 to 5 to positions 5 to 7, with new cells at 8 and 9.
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < colCount(); ++column)
            cells.push_back(old[size_t(row * colCount() + column)]);
        for (int i = 0; i < added; ++i)
            cells.push_back(fieldSettings()->createRecordFieldSetting());
    }
    fieldSettings()->adopt(cells);
    for (int i = 0; i < added; ++i) {
        m_matrix.colWidths.append(newColWidth);
        m_matrix.loadedWidths.append(newColWidth);
        m_matrix.minColWidths.append(-1);
        m_matrix.colStyles.append(0);
        m_matrix.colIdentitys.append(QString());
    }
    // Set last, since the loops above need the old column count to find the cells.
    m_matrix.colCount = n;
}

void XKQRecordGridSetting::insertRow(int index)
{
    if (index < 0)
        index = rowCount();
    // An index equal to the row count appends like a negative one. Anything larger is out of range
    // here, so this call raises.
    if (index > rowCount())
        checkPosition(index, rowCount());
    checkCellCount(qint64(rowCount()) + 1, colCount());
    // Goes from left to right, each new cell pushing the old row further back: at index 1 with 4
    // columns the new cells take positions 4 to 7 and the old row 1 starts at 8.
    for (int column = 0; column < colCount(); ++column)
        fieldSettings()->insertAt(index * colCount() + column,
                                  fieldSettings()->createRecordFieldSetting());
    ++m_matrix.rowCount;
    m_matrix.rowHeights.insert(index, newRowHeight);
}

void XKQRecordGridSetting::deleteRow(int index)
{
    checkPosition(index, rowCount());
    // Goes from right to left so that a deletion does not shift the cells of this row still to be
    // deleted.
    for (int column = colCount() - 1; column >= 0; --column)
        fieldSettings()->deleteAt(index * colCount() + column);
    --m_matrix.rowCount;
    m_matrix.rowHeights.removeAt(index);
    // A row taken out of the fixed block makes the block one row shorter: with 2 fixed rows,
    // deleting row 0 leaves 1.
    if (index < fixedRows())
        --m_matrix.fixedRows;
}

void XKQRecordGridSetting::insertColumn(int index)
{
    if (index < 0)
        index = colCount();
    if (index > colCount())
        checkPosition(index, colCount());
    checkCellCount(rowCount(), qint64(colCount()) + 1);
    // Works from the last row up, because an insertion shifts only the cells behind it. For 3 rows
    // of 4 columns and index 1 the positions are 9, 5 and 1. From the top down, the old column
    // count would no longer find the later rows.
    for (int row = rowCount() - 1; row >= 0; --row)
        fieldSettings()->insertAt(index + row * colCount(),
                                  fieldSettings()->createRecordFieldSetting());
    ++m_matrix.colCount;
    m_matrix.colWidths.insert(index, newColWidth);
    m_matrix.loadedWidths.insert(index, newColWidth);
    m_matrix.minColWidths.insert(index, -1);
    m_matrix.colStyles.insert(index, 0);
    m_matrix.colIdentitys.insert(index, QString());
}

void XKQRecordGridSetting::deleteColumn(int index)
{
    checkPosition(index, colCount());
    // Runs from the bottom up for the same reason as in insertColumn, and the column count drops
    // only afterwards.
    for (int row = rowCount() - 1; row >= 0; --row)
        fieldSettings()->deleteAt(index + row * colCount());
    --m_matrix.colCount;
    m_matrix.colWidths.removeAt(index);
    m_matrix.loadedWidths.removeAt(index);
    m_matrix.minColWidths.removeAt(index);
    m_matrix.colStyles.removeAt(index);
    m_matrix.colIdentitys.removeAt(index);
    if (index < fixedCols())
        setFixedCols(fixedCols() - 1);
}

void XKQRecordGridSetting::setRowHeight(int row, qint32 height)
{
    setEntry(m_matrix.rowHeights, row, height);
}

// Changes the current width only. The loaded width stays as it was, and endUpdate puts it back.
void XKQRecordGridSetting::setColWidth(int column, qint32 width)
{
    setEntry(m_matrix.colWidths, column, width);
}

void XKQRecordGridSetting::setMinColWidth(int column, qint32 width)
{
    setEntry(m_matrix.minColWidths, column, width);
}

void XKQRecordGridSetting::setColStyle(int column, qint32 style)
{
    setEntry(m_matrix.colStyles, column, style);
}

void XKQRecordGridSetting::setColIdentity(int column, const QString &identity)
{
    setEntry(m_matrix.colIdentitys, column, identity);
}

QString XKQRecordGridSetting::rowHeightsText() const
{
    return joinNumbers(m_matrix.rowHeights);
}

QString XKQRecordGridSetting::colWidthsText() const
{
    return joinNumbers(m_matrix.colWidths);
}

QString XKQRecordGridSetting::minColWidthsText() const
{
    return joinNumbers(m_matrix.minColWidths);
}

QString XKQRecordGridSetting::colStylesText() const
{
    return joinNumbers(m_matrix.colStyles);
}

QString XKQRecordGridSetting::colIdentitysText() const
{
    return m_matrix.colIdentitys.join(identitySeparator);
}

void XKQRecordGridSetting::setRowHeightsText(const QString &text)
{
    const QStringList parts = splitList(text, numberSeparator);
    // More heights than rows make the grid grow: "18;20;25" on 2 rows adds a third row of height
    // 25. Fewer heights leave the remaining rows as they are. The column texts do not add columns.
    if (parts.size() > rowCount())
        setRowCount(parts.size());
    applyNumbers(m_matrix.rowHeights, parts);
}

void XKQRecordGridSetting::setColWidthsText(const QString &text)
{
    const QStringList parts = splitList(text, numberSeparator);
    applyNumbers(m_matrix.colWidths, parts);
    // The loaded widths are set as well, otherwise endUpdate would replace the widths read here
    // with older ones.
    applyNumbers(m_matrix.loadedWidths, parts);
}

void XKQRecordGridSetting::setMinColWidthsText(const QString &text)
{
    applyNumbers(m_matrix.minColWidths, splitList(text, numberSeparator));
}

void XKQRecordGridSetting::setColStylesText(const QString &text)
{
    applyNumbers(m_matrix.colStyles, splitList(text, numberSeparator));
}

void XKQRecordGridSetting::setColIdentitysText(const QString &text)
{
    const QStringList parts = splitList(text, identitySeparator);
    for (int i = 0; i < parts.size() && i < m_matrix.colIdentitys.size(); ++i)
        m_matrix.colIdentitys[i] = parts.at(i);
}

// Leaves no record settings, cells, rows or columns and sets the fixed counts to 0. Only the two
// switches for invalid cells and label selection are carried over into the new matrix.
void XKQRecordGridSetting::clear()
{
    recordSettings()->clear();
    fieldSettings()->clear();
    Matrix cleared;
    cleared.fixedRows = 0;
    cleared.ignoreInvalidCell = m_matrix.ignoreInvalidCell;
    cleared.allowLabelSelection = m_matrix.allowLabelSelection;
    m_matrix = cleared;
    setFixedCols(0);
    setFixedEditCols(0);
    setFixedEditRows(0);
}

void XKQRecordGridSetting::beginUpdate()
{
    for (int i = 0; i < recordSettings()->count(); ++i)
        recordSettings()->item(i)->rules()->beginUpdateRules();
    for (int i = 0; i < fieldSettings()->count(); ++i)
        fieldSettings()->item(i)->beginUpdate();
}

// Rules are prepared before the cells. A cell whose preparation raises ends the method there,
// unless the document ignores invalid cells, so the styled columns and widths below are then not
// updated.
void XKQRecordGridSetting::endUpdate()
{
    for (int i = 0; i < recordSettings()->count(); ++i)
        recordSettings()->item(i)->rules()->prepareRules();
    for (int i = 0; i < fieldSettings()->count(); ++i)
        fieldSettings()->item(i)->prepare();
    // Rebuilt from scratch each time, so that repeated calls do not list a column twice.
    m_styledColumns.clear();
    for (int i = 0; i < colCount(); ++i) {
        if (m_matrix.colStyles.at(i) != 0)
            m_styledColumns.append(i);
    }
    m_matrix.colWidths = m_matrix.loadedWidths;
}

void XKQRecordGridSetting::saveToFile(const QString &fileName)
{
    XKQRecordGridSettingXMLReader().writeFile(fileName, *this);
}

void XKQRecordGridSetting::loadFromXml(const QDomDocument &document)
{
    XKQRecordGridSettingXMLReader().readDocument(document, *this);
}

void XKQRecordGridSetting::loadFromFile(const QString &fileName)
{
    XKQRecordGridSettingXMLReader().readFile(fileName, *this);
}

void XKQRecordGridSetting::saveToXml(QDomDocument &document) const
{
    XKQRecordGridSettingXMLReader().writeDocument(document, *this);
}

// Keeps the current state for a read that may fail: the matrix is copied, the parts change hands,
// and the document gets fresh default parts to read into. Either dropPartsSetAside or
// restorePartsSetAside has to follow.
void XKQRecordGridSetting::setPartsAside()
{
    m_matrixAside = m_matrix;
    m_partsAside = m_parts;
    // Must be cleared before createParts, because installParts deletes whatever m_parts points to,
    // and that would be the parts just set aside.
    m_parts = Parts();
    createParts();
}

// Ends a successful read. The pointers become null, so a later readParts finds no old cells to
// copy from.
void XKQRecordGridSetting::dropPartsSetAside()
{
    deleteParts(m_partsAside);
    m_matrixAside = Matrix();
}

void XKQRecordGridSetting::restorePartsSetAside()
{
    deleteParts(m_parts);
    m_parts = m_partsAside;
    // The parts now belong to m_parts again. Clearing the second set of pointers keeps them from
    // being deleted twice.
    m_partsAside = Parts();
    m_matrix = m_matrixAside;
}

// Reads the fields in the exact order writeParts writes them, as the stream has no tags to find
// them by. The sizes come first and shape the matrix, so that the list texts find an entry for
// every row and column. A failure partway leaves a half-read document, which restorePartsSetAside
// can undo.
void XKQRecordGridSetting::readParts(QIODevice *device)
{
    const qint32 rows = readI32(device);
    const qint32 columns = readI32(device);
    checkCellCount(rows, columns);
    // Checked before any cell is created: a cell takes at least 28 + 42 + 5 = 75 bytes, so a 10 by
    // 10 grid needs 7500 bytes left.
    if (qint64(rows) * columns * minCellBytes > remainingBytes(device))
        raiseForeignData();
    // The fixed columns come with the document block; shaping the matrix must not count
    // them down.
    const qint16 fixed = fixedCols();
    // Without columns, changing the row count touches no cells, and setColCount then builds them
    // all in one pass.
    setColCount(0);
    setRowCount(rows);
    setColCount(columns);
    setFixedCols(fixed);
    m_matrix.fixedRows = readI16(device);
    m_matrix.ignoreInvalidCell = readBool(device);
    m_matrix.allowLabelSelection = readBool(device);
    setRowHeightsText(readShortText(device));
    setColWidthsText(readShortText(device));
    setMinColWidthsText(readShortText(device));
    setColStylesText(readShortText(device));
    setColIdentitysText(readShortText(device));

    const int n = readCount(device, minRecordSettingBytes);
    // Removes the record setting that new parts start with, so that the numbers stored in the
    // cells match the order in the stream.
    recordSettings()->clear();
    for (int i = 0; i < n; ++i) {
        XKQRecordSetting *setting = recordSettings()->insertRecordSetting(-1);
        setting->setRefDatabaseName(readShortText(device));
        setting->setRefTableName(readShortText(device));
        setting->rules()->loadFromStream(device);
    }
    // No cell count is stored. The number of cells follows from the shape of the matrix.
    for (int i = 0; i < fieldSettings()->count(); ++i)
        fieldSettings()->item(i)->loadFromStream(device);
    keepUnstreamedMembersOfCellsAside();
}

// The read reshapes the document's matrix: a cell that was there before keeps what the stream
// leaves out, as a resize in place keeps it.
void XKQRecordGridSetting::keepUnstreamedMembersOfCellsAside()
{
    if (!m_partsAside.fieldSettings)
        return;
    // Only the area common to both shapes has a counterpart; cells beyond it keep their defaults.
    const int rows = std::min(rowCount(), m_matrixAside.rowCount);
    const int columns = std::min(colCount(), m_matrixAside.colCount);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Matched by row and column, not by list position, as the column count may differ:
            // cell (1, 2) is item 6 in 4 columns but item 8 in 6.
            const XKQRecordFieldSetting *from =
                m_partsAside.fieldSettings->item(row * m_matrixAside.colCount + column);
            XKQRecordFieldSetting *cell = cellFieldSetting(row, column);
            cell->copyUnstreamedMembers(*from);
            cell->setVisibleCondition(from->visibleCondition());
        }
    }
}

// Any change of order or type here needs the same change in readParts. The fixed columns are not
// written, as they belong to the document block.
void XKQRecordGridSetting::writeParts(QIODevice *device) const
{
    writeI32(device, rowCount());
    writeI32(device, colCount());
    writeI16(device, m_matrix.fixedRows);
    writeBool(device, m_matrix.ignoreInvalidCell);
    writeBool(device, m_matrix.allowLabelSelection);
    // Each list must fit a short text of 255 bytes. With heights of 18, 85 rows make 254 bytes and
    // are written, while 86 make 257 and raise.
    writeShortText(device, rowHeightsText());
    writeShortText(device, colWidthsText());
    writeShortText(device, minColWidthsText());
    writeShortText(device, colStylesText());
    writeShortText(device, colIdentitysText());
    writeI32(device, recordSettings()->count());
    for (int i = 0; i < recordSettings()->count(); ++i) {
        const XKQRecordSetting *setting = recordSettings()->item(i);
        writeShortText(device, setting->refDatabaseName());
        writeShortText(device, setting->refTableName());
        setting->rules()->saveToStream(device);
    }
    for (int i = 0; i < fieldSettings()->count(); ++i)
        fieldSettings()->item(i)->saveToStream(device);
}

void XKQRecordGridSetting::copyUnstreamedMembers(const XKQCustomGridSetting &source)
{
    const auto *other = dynamic_cast<const XKQRecordGridSetting *>(&source);
    // A grid setting of another kind has no record cells to copy from, so nothing changes.
    if (!other)
        return;
    // Pairs cells by list position, unlike the copy after a stream read, so both grids need the
    // same column count for rows to line up. Cells without a partner are left alone.
    for (int i = 0; i < fieldSettings()->count() && i < other->fieldSettings()->count(); ++i) {
        XKQRecordFieldSetting *cell = fieldSettings()->item(i);
        const XKQRecordFieldSetting *from = other->fieldSettings()->item(i);
        cell->copyUnstreamedMembers(*from);
        cell->setVisibleCondition(from->visibleCondition());
    }
}
