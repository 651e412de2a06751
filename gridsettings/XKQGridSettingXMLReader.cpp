/*
 * Moves a grid layout between an XML document and an XKQGridSetting, in both directions. Reading
 * goes from file to document to setting element, then fills the scalar values, columns, title
 * rows, filter rows and tables in that order; writing builds the same tree and hands it to the
 * atomic save. The two directions are mirror images: a value left out on writing must be the one
 * reading supplies for an absent element or attribute, so a default changed on one side has to
 * change on the other. Cells are stored sparsely under an Index attribute, and the number of fixed
 * columns decides the default alignment of many of them.
 */
#include "XKQGridSettingXMLReader.h"

#include "XKQColSettings.h"
#include "XKQFilterRows.h"
#include "XKQGridSetting.h"
#include "XKQGridSettingXmlNames.h"
#include "XKQTableSettings.h"
#include "XKQTitleRows.h"
#include "XKQXml.h"

namespace {

// These are values for CellFormat's horzAlignment. For a given cell the same one must go to
// readCellFormat and to writeCellFormat as the default, or an alignment left out on writing could
// come back as the other.
constexpr int centred = 3;
constexpr int leftAligned = 0;

using XKQGridSettingXml::a;

// Gives the default alignment for filter cells, table fields and total row cells. Callers pass
// index < fixedCols: with two fixed columns, indexes 0 and 1 give 3 and index 2 gives 0. Title and
// header row cells bypass it and use centred throughout.
int alignmentFor(bool fixedColumn)
{
    return fixedColumn ? centred : leftAligned;
}

// Header and total rows: the height and the cells that are not empty.
template<typename Row>
void writeExpandRow(const XKQGridSettingXMLBaseReader &writer, QDomElement &list,
                    const QString &rowName, const Row &row, int fixedCols, bool headerRow)
{
    // The row element is added even if its cells all turn out empty, because readTableSetting
    // makes one row for each element it finds. Dropping it would lose the row and move up those
    // after it.
    QDomElement element = appendChildElement(list, rowName);
    writeChildInt(element, a("RowHeight"), row.rowHeight(), 0);
    QDomElement cells = appendChildElement(element, QStringLiteral("c:FieldSettings"));
    for (int i = 0; i < row.count(); ++i) {
        const XKQExpandRowFieldSetting *cell = row.cell(i);
        // Skipped cells leave gaps that Index bridges: if only the third of five cells has
        // content, the list holds a single element with Index 2.
        if (cell->isEmpty())
            continue;
        QDomElement e = appendChildElement(cells, QStringLiteral("o:FieldSetting"));
        e.setAttribute(QStringLiteral("Index"), i);
        writeAttributeInt(e, QStringLiteral("MergeID"), cell->mergeId(), 0);
        writeAttribute(e, QStringLiteral("Value"), cell->value(), QString());
        // The default passed here has to agree with the alignment that readTableSetting works out
        // for header and total rows: centred for headers, by fixed column for totals.
        writer.writeCellFormat(e, cell->cellFormat(),
                               headerRow ? centred : alignmentFor(i < fixedCols));
    }
    // The container was appended before it was known whether a cell would need it. Taking it out
    // again loses nothing, since the reader then simply finds no cells.
    if (!cells.hasChildNodes())
        element.removeChild(cells);
}

} // namespace

XKQGridSettingXMLReader::~XKQGridSettingXMLReader() = default;

// The whole file is parsed before the setting is touched, so an unreadable or malformed file
// raises and leaves the setting as it was.
void XKQGridSettingXMLReader::readFile(const QString &fileName, XKQGridSetting &setting) const
{
    readDocument(parseFile(fileName), setting);
}

// settingElement takes the step from a collection root down to its first element, so a file may
// hold either a single setting or a collection; from a collection only the first one is loaded.
void XKQGridSettingXMLReader::readDocument(const QDomDocument &document,
                                           XKQGridSetting &setting) const
{
    loadGridSetting(settingElement(document, QStringLiteral("c:GridSettings")), setting);
}

// The document is completed in memory before saveDocument runs, so an error raised while building
// it never reaches the file on disk.
void XKQGridSettingXMLReader::writeFile(const QString &fileName,
                                        const XKQGridSetting &setting) const
{
    QDomDocument document = createXMLDocument();
    writeDocument(document, setting);
    saveDocument(document, fileName);
}

void XKQGridSettingXMLReader::writeDocument(QDomDocument &document,
                                            const XKQGridSetting &setting) const
{
    // A QDomElement is a shared handle to its node, so whatever saveGridSetting adds to root
    // appears in the caller's document without being handed back.
    QDomElement root = rootForWriting(document, QStringLiteral("o:GridSetting"));
    saveGridSetting(root, setting);
}

// Accepts a setting element or a collection holding one. The null, collection and name checks all
// come before the first change to the setting, so an element rejected by them leaves it unchanged.
// Once past them, values are replaced step by step and an error can leave the setting partly read.
void XKQGridSettingXMLReader::loadGridSetting(const QDomElement &given,
                                              XKQGridSetting &setting) const
{
    if (given.isNull())
        raiseNullNode();
    QDomElement element = given;
    // The file's root is matched in any letter case; an element handed in only under its name.
    if (element.tagName() == QLatin1String("c:GridSettings")) {
        // A collection without any child nodes is valid and simply loads nothing, keeping the
        // setting's present content. One that has child nodes but no element among them, such as
        // only a comment, raises instead.
        if (!element.hasChildNodes())
            return;
        element = element.firstChildElement();
        if (element.isNull())
            raiseNullNode();
    }
    if (element.tagName().compare(QStringLiteral("o:GridSetting"), Qt::CaseInsensitive) != 0)
        raiseInvalidFile();

    setting.setUpdating(true);
    setting.setDescription(readAttribute(element, QStringLiteral("Description"), QString()));
    setting.setIdentity(readAttribute(element, QStringLiteral("Identity"), QString()));
    setting.setRemark(readAttribute(element, QStringLiteral("Remark"), QString()));
    // A Name attribute overrides the Description read just above, and it does so by being present,
    // even when empty. With Description "A" and Name "B" the setting ends up with "B".
    if (element.hasAttribute(QStringLiteral("Name")))
        setting.setDescription(element.attribute(QStringLiteral("Name")));

    // readColumns only inserts and does not clear, so the old columns must go before it runs;
    // otherwise the columns of the file would be added to those already there.
    setting.colSettings()->clearColumns();

    // The fixed column count has to be set before filter rows and tables are read, because both
    // take it back from the setting to pick default alignments. The cast folds the number into 16
    // signed bits: 65535 becomes -1, which undoes the unsigned form used on writing.
    setting.setFixedCols(qint16(readChildInt(element, a("FixedCols"), 0)));
    setting.setFixedEditRows(qint16(readChildInt(element, a("FixedEditRows"), 0)));
    setting.setFixedEditCols(qint16(readChildInt(element, a("FixedEditCols"), 0)));
    // The margins and the line width are kept in eight unsigned bits, so a larger number wraps:
    // 300 in the file becomes 44.
    setting.setLeftMargin(quint8(readChildInt(element, a("LeftMargin"), 0)));
    setting.setRightMargin(quint8(readChildInt(element, a("RightMargin"), 0)));
    setting.setTopMargin(quint8(readChildInt(element, a("TopMargin"), 0)));
    setting.setBottomMargin(quint8(readChildInt(element, a("BottomMargin"), 0)));
    setting.setInvalidValueLabel(readChildText(element, a("InvalidValueLabel"), QString()));
    setting.setGridLineWidth(quint8(readChildInt(element, a("GridLineWidth"), 0)));
    // Colours are read as signed numbers and reinterpreted as 32 unsigned bits, which is why the
    // defaults are negative: -1 becomes 0xFFFFFFFF, -16777216 becomes 0xFF000000 and -8553091
    // becomes 0xFF7D7D7D.
    setting.setGridLineColor(quint32(readChildInt(element, a("GridLineColor"), -8553091)));
    setting.setGridColor(quint32(readChildInt(element, a("GridColor"), -1)));
    setting.setBoundLineColor(quint32(readChildInt(element, a("BoundLineColor"), -16777216)));
    setting.setAllowSort(readChildBool(element, a("AllowSort"), false));
    setting.setSortFieldNames(readChildText(element, a("SortFieldNames"), QString()));
    // The image indexes default to -1 rather than 0, so that an absent element stays distinct from
    // index 0.
    setting.setAscImageIndex(readChildInt(element, a("AscImageIndex"), -1));
    setting.setDescImageIndex(readChildInt(element, a("DescImageIndex"), -1));
    // Each option is looked up by its own element name, so the order of the elements in the file
    // does not matter. An option that is not in gridOptionWriteOrder() is not read at all, and a
    // new one has to be added there.
    for (XKQGridOption option : gridOptionWriteOrder()) {
        const QString name = QStringLiteral("a:") + gridOptionName(option);
        setting.setOption(option, readChildBool(element, name, gridOptionDefault(option)));
    }
    setting.setTotalRowAtFooter(readChildBool(element, a("TotalRowAtFooter"), true));

    const QDomElement defs = child(element, QStringLiteral("c:ExtPropDefs"), Names::IgnoreCase);
    if (!defs.isNull())
        readExtPropDefs(defs, *setting.extPropDefs());
    // The columns come before the rows and tables, whose cells are checked against the counts
    // these objects report at the time they are read. Keep this order.
    readColumns(element, setting);
    readTitleRows(element, setting);
    readFilterRows(element, setting);
    // Each collection is removed at its own step, so a read that fails part way leaves what it
    // has not reached yet as it was.
    setting.tableSettings()->clear();
    const QDomElement tables = child(element, QStringLiteral("c:TableSettings"), Names::IgnoreCase);
    forEachMember(tables, QStringLiteral("o:TableSetting"), Names::IgnoreCase,
                  [&](const QDomElement &member) {
                      // The table is inserted into the setting first and filled afterwards,
                      // because readTableSetting reaches the fixed column count through the
                      // table's owners.
                      readTableSetting(member, *setting.tableSettings()->insertTableSetting(-1));
                  });
}

// Makes one column for each o:ColSetting element, so the number of elements decides the number of
// columns. The caller must have cleared the old ones.
void XKQGridSettingXMLReader::readColumns(const QDomElement &element, XKQGridSetting &setting) const
{
    const QDomElement list = child(element, QStringLiteral("c:ColSettings"), Names::IgnoreCase);
    forEachMember(
        list, QStringLiteral("o:ColSetting"), Names::IgnoreCase, [&](const QDomElement &member) {
            XKQColSetting *column = setting.colSettings()->insertColumn(-1);
            column->setDisplayWidth(readAttributeInt(member, QStringLiteral("DisplayWidth"), 0));
            // The attribute may hold a name or a number, as enumValue takes both. A missing
            // attribute or an unknown word gives 0, the value for which the writer leaves the
            // attribute out.
            const int sizeType =
                enumValue(readAttribute(member, QStringLiteral("AutoWrapType"), QString()),
                          colSizeTypeNames());
            // A number outside the size types is taken as the fixed one.
            column->setAutoWrapType(sizeType >= 0 && sizeType < colSizeTypeCount ? sizeType
                                                                                 : cstFixed);
            column->setIdentity(readAttribute(member, QStringLiteral("Identity"), QString()));
            column->setExtData(readAttribute(member, QStringLiteral("ExtData"), QString()));
            column->setVisibleCondition(
                readAttribute(member, QStringLiteral("VisibleCondition"), QString()));
            const QDomElement defs =
                child(member, QStringLiteral("c:ExtPropDefs"), Names::IgnoreCase);
            if (!defs.isNull())
                readExtPropDefs(defs, *column->extPropDefs());
        });
}

// Replaces all title rows. Each row is inserted before its cells are read, since the cells already
// exist in the new row and the file only fills in those it mentions.
void XKQGridSettingXMLReader::readTitleRows(const QDomElement &element,
                                            XKQGridSetting &setting) const
{
    setting.titleRows()->clear();
    const QDomElement list = child(element, QStringLiteral("c:TitleRows"), Names::IgnoreCase);
    forEachMember(
        list, QStringLiteral("o:TitleRow"), Names::IgnoreCase, [&](const QDomElement &rowElement) {
            XKQTitleRow *row = setting.titleRows()->insertTitleRow(-1);
            row->setRowHeight(readChildInt(rowElement, a("RowHeight"), 0));
            const QDomElement cells =
                child(rowElement, QStringLiteral("c:TitleCells"), Names::IgnoreCase);
            forEachMember(
                cells, QStringLiteral("o:TitleCell"), Names::IgnoreCase, [&](const QDomElement &e) {
                    // Index says which cell is meant, not the position of the element. In a row of
                    // three cells 0 to 2 are accepted; a missing or outside Index skips the
                    // element and reading goes on. If an Index is repeated, the caption and merge
                    // ID of the later element win.
                    const int index = readIndex(e, row->count());
                    if (index < 0)
                        return;
                    XKQTitleCell *cell = row->cell(index);
                    cell->setCaption(readAttribute(e, QStringLiteral("Caption"), QString()));
                    cell->setMergeId(readAttributeInt(e, QStringLiteral("MergeID"), 0));
                    const QDomElement format =
                        child(e, QStringLiteral("o:CellFormat"), Names::IgnoreCase);
                    // Without a format element only the alignment is set, and the rest of the
                    // format stays as the inserted row made it. Title cells are centred in every
                    // column, fixed or not.
                    if (format.isNull())
                        cell->cellFormat().horzAlignment = centred;
                    else
                        readCellFormat(format, cell->cellFormat(), centred);
                });
        });
}

// Replaces all filter rows in the manner of readTitleRows, but here the default alignment depends
// on the column, so the setting's fixed column count must already be in place.
void XKQGridSettingXMLReader::readFilterRows(const QDomElement &element,
                                             XKQGridSetting &setting) const
{
    setting.filterRows()->clear();
    const QDomElement list = child(element, QStringLiteral("c:FilterRows"), Names::IgnoreCase);
    forEachMember(
        list, QStringLiteral("o:FilterRow"), Names::IgnoreCase, [&](const QDomElement &rowElement) {
            XKQFilterRow *row = setting.filterRows()->insertFilterRow(-1);
            row->setRowHeight(readChildInt(rowElement, a("RowHeight"), 0));
            const QDomElement cells =
                child(rowElement, QStringLiteral("c:FilterCells"), Names::IgnoreCase);
            forEachMember(
                cells, QStringLiteral("o:FilterCell"), Names::IgnoreCase,
                [&](const QDomElement &e) {
                    const int index = readIndex(e, row->count());
                    if (index < 0)
                        return;
                    XKQFilterCell *cell = row->cell(index);
                    cell->setCaption(readAttribute(e, QStringLiteral("Caption"), QString()));
                    // Surrounding spaces are removed, so an editor name of spaces alone counts as
                    // empty and is left out by the next write. The caption keeps its spaces.
                    cell->setEditorName(
                        readAttribute(e, QStringLiteral("EditorName"), QString()).trimmed());
                    cell->setMergeId(readAttributeInt(e, QStringLiteral("MergeID"), 0));
                    const bool fixed = index < setting.fixedCols();
                    const QDomElement format =
                        child(e, QStringLiteral("o:CellFormat"), Names::IgnoreCase);
                    // An explicit format wins. Without one, a fixed column is centred, while a
                    // cell in another column keeps the alignment it was created with.
                    if (!format.isNull())
                        readCellFormat(format, cell->cellFormat(), alignmentFor(fixed));
                    else if (fixed)
                        cell->cellFormat().horzAlignment = centred;
                });
        });
}

// Fills a table that already belongs to a setting, as it follows owner() twice to get the fixed
// column count. Header and total rows are inserted without removing older ones, so the table is
// expected to be newly made.
void XKQGridSettingXMLReader::readTableSetting(const QDomElement &e, XKQTableSetting &table) const
{
    table.setCustomDataSource(readChildBool(e, a("CustomDataSource"), false));
    table.setMasterViewName(readChildText(e, a("MasterViewName"), QString()));
    table.setSelfFieldName(readChildText(e, a("SelfFieldName"), QString()));
    table.setMasterFieldName(readChildText(e, a("MasterFieldName"), QString()));
    table.setPrimaryKeyFieldName(readChildText(e, a("PrimaryKeyFieldName"), QString()));
    table.setParentKeyFieldName(readChildText(e, a("ParentKeyFieldName"), QString()));
    table.setIsTree(readChildBool(e, a("IsTree"), false));
    table.setIsTreeWithMasterView(readChildBool(e, a("IsTreeWithMasterView"), false));
    table.setTotalStyle(readChildInt(e, a("TotalStyle"), 0));
    table.setRefTableName(readChildText(e, a("RefTableName"), QString()));
    table.setRefDatabaseName(readChildText(e, a("RefDatabaseName"), QString()));
    table.setDefRowHeight(readChildInt(e, a("DefRowHeight"), 0));

    const int fixedCols = table.owner()->owner()->fixedCols();
    const QDomElement fields = child(e, QStringLiteral("c:FieldSettings"), Names::IgnoreCase);
    forEachMember(
        fields, QStringLiteral("o:FieldSetting"), Names::IgnoreCase, [&](const QDomElement &f) {
            // The field settings exist already and are only filled in; the file cannot add any. An
            // element whose Index is outside fieldSettingCount() is passed over.
            const int index = readIndex(f, table.fieldSettingCount());
            if (index < 0)
                return;
            XKQFieldSetting *field = table.fieldSetting(index);
            // A missing attribute gives an empty text. Trimming is left to each call: field names,
            // expressions, rules, editor names and identities are trimmed, while NullValDisplayStr
            // and ExtData keep their spaces.
            const auto text = [&f](const char *name) {
                return readAttribute(f, QLatin1String(name), QString());
            };
            field->setMergeId(readAttributeInt(f, QStringLiteral("MergeID"), 0));
            field->setEditFieldName(text("EditFieldName").trimmed());
            field->setDisplayExpr(text("DisplayExpr").trimmed());
            field->setSaveFieldName(text("SaveFieldName").trimmed());
            field->setSaveRule(text("SaveRule").trimmed());
            field->setNullValDisplayStr(text("NullValDisplayStr"));
            field->setExtData(text("ExtData"));
            field->setEditTextIsDisplayText(
                readAttributeBool(f, QStringLiteral("EditTextIsDisplayText"), true));
            field->setEditorName(text("EditorName").trimmed());
            field->setCellIdentity(text("CellIdentity").trimmed());
            const bool fixed = index < fixedCols;
            const QDomElement format = child(f, QStringLiteral("o:CellFormat"), Names::IgnoreCase);
            if (!format.isNull())
                readCellFormat(format, field->cellFormat(), alignmentFor(fixed));
            else if (fixed)
                field->cellFormat().horzAlignment = centred;
            const QDomElement defs = child(f, QStringLiteral("c:ExtPropDefs"), Names::IgnoreCase);
            if (!defs.isNull())
                readExtPropDefs(defs, *field->extPropDefs());
        });

    readRules(e, *table.rules(), Names::IgnoreCase);

    // Reads header and total rows alike, differing only in element names, the insert call and the
    // alignment.
    const auto readRows = [&](const char *listName, const char *rowName, bool headerRows) {
        const QDomElement list = child(e, QLatin1String(listName), Names::IgnoreCase);
        forEachMember(list, QLatin1String(rowName), Names::IgnoreCase, [&](const QDomElement &r) {
            // The cast gives both branches of the conditional one pointer type, so the code below
            // can treat the two kinds of row the same way.
            XKQExpandRowFieldSettings *row =
                headerRows ? static_cast<XKQExpandRowFieldSettings *>(table.insertHeaderRow(-1))
                           : table.insertTotalRow(-1);
            row->setRowHeight(readChildInt(r, a("RowHeight"), 0));
            const QDomElement cells =
                child(r, QStringLiteral("c:FieldSettings"), Names::IgnoreCase);
            forEachMember(cells, QStringLiteral("o:FieldSetting"), Names::IgnoreCase,
                          [&](const QDomElement &c) {
                              const int index = readIndex(c, row->count());
                              if (index < 0)
                                  return;
                              XKQExpandRowFieldSetting *cell = row->cell(index);
                              cell->setMergeId(readAttributeInt(c, QStringLiteral("MergeID"), 0));
                              cell->setValue(readAttribute(c, QStringLiteral("Value"), QString()));
                              // With one fixed column, a total cell at index 0 gets centred and
                              // one at index 1 gets left; a header cell gets centred at any index.
                              // When the format element is missing, only centred is applied and
                              // otherwise the cell's alignment stays untouched.
                              const int alignment =
                                  headerRows ? centred : alignmentFor(index < fixedCols);
                              const QDomElement format =
                                  child(c, QStringLiteral("o:CellFormat"), Names::IgnoreCase);
                              if (!format.isNull())
                                  readCellFormat(format, cell->cellFormat(), alignment);
                              else if (alignment == centred)
                                  cell->cellFormat().horzAlignment = centred;
                          });
        });
    };
    readRows("c:HeaderRows", "o:HeaderRow", true);
    readRows("c:TotalRows", "o:TotalRow", false);

    const QDomElement defs = child(e, QStringLiteral("c:ExtPropDefs"), Names::IgnoreCase);
    if (!defs.isNull())
        readExtPropDefs(defs, *table.extPropDefs());
}

// A null element is ignored without an error, unlike in loadGridSetting. The order of the sections
// below fixes the layout of the file only, since the reader looks each of them up by name.
void XKQGridSettingXMLReader::saveGridSetting(QDomElement &element,
                                              const XKQGridSetting &setting) const
{
    if (element.isNull())
        return;
    writeRootAttributes(element, setting.description(), setting.identity(), setting.remark());
    // Each value is left out only when it equals what reading an absent element gives.
    writeChildInt(element, a("FixedCols"), quint16(setting.fixedCols()), 0);
    // The row and column counts are written as unsigned 16-bit numbers, so -1 appears as 65535;
    // the qint16 cast in loadGridSetting turns it back into -1.
    writeChildInt(element, a("FixedEditRows"), quint16(setting.fixedEditRows()), 0);
    writeChildInt(element, a("FixedEditCols"), quint16(setting.fixedEditCols()), 0);
    writeChildInt(element, a("LeftMargin"), setting.leftMargin(), 0);
    writeChildInt(element, a("RightMargin"), setting.rightMargin(), 0);
    writeChildInt(element, a("TopMargin"), setting.topMargin(), 0);
    writeChildInt(element, a("BottomMargin"), setting.bottomMargin(), 0);
    writeChildText(element, a("InvalidValueLabel"), setting.invalidValueLabel(), QString());
    writeChildInt(element, a("GridLineWidth"), setting.gridLineWidth(), 0);
    writeColor(element, a("GridLineColor"), setting.gridLineColor());
    writeColor(element, a("GridColor"), setting.gridColor());
    writeColor(element, a("BoundLineColor"), setting.boundLineColor());
    writeChildBool(element, a("AllowSort"), setting.allowSort(), false);
    // This option has its fixed place here, ahead of the others, and the loop below skips it so
    // that it is not written twice. The default true must agree with gridOptionDefault, from which
    // the reader takes the value of an absent element.
    writeChildBool(element, a("AllowCopyPaste"), setting.option(goAllowCopyPaste), true);
    writeChildText(element, a("SortFieldNames"), setting.sortFieldNames(), QString());
    // With -1 as the value to leave out, index 0 is written, as it must be to survive a reload.
    writeChildInt(element, a("AscImageIndex"), setting.ascImageIndex(), -1);
    writeChildInt(element, a("DescImageIndex"), setting.descImageIndex(), -1);
    for (XKQGridOption option : gridOptionWriteOrder()) {
        if (option == goAllowCopyPaste)
            continue;
        writeChildBool(element, QStringLiteral("a:") + gridOptionName(option),
                       setting.option(option), gridOptionDefault(option));
    }
    writeChildBool(element, a("TotalRowAtFooter"), setting.totalRowAtFooter(), true);

    writeExtPropDefs(element, *setting.extPropDefs());
    writeColumns(element, setting);
    writeTitleRows(element, setting);
    writeFilterRows(element, setting);
    const XKQTableSettings *tables = setting.tableSettings();
    // No list is written for a setting without tables. The reader clears its tables before looking
    // for the list, so its absence reads back as none.
    if (tables->count() > 0) {
        QDomElement list = appendChildElement(element, QStringLiteral("c:TableSettings"));
        for (int i = 0; i < tables->count(); ++i) {
            QDomElement member = appendChildElement(list, QStringLiteral("o:TableSetting"));
            writeTableSetting(member, *tables->item(i));
        }
    }
}

// Every column gets an element even if it has no attributes, because the reader counts the
// elements; leaving out a plain column would shift all later ones.
void XKQGridSettingXMLReader::writeColumns(QDomElement &root, const XKQGridSetting &setting) const
{
    const XKQColSettings *columns = setting.colSettings();
    if (columns->count() == 0)
        return;
    QDomElement list = appendChildElement(root, QStringLiteral("c:ColSettings"));
    for (int i = 0; i < columns->count(); ++i) {
        const XKQColSetting *column = columns->item(i);
        QDomElement e = appendChildElement(list, QStringLiteral("o:ColSetting"));
        writeAttributeInt(e, QStringLiteral("DisplayWidth"), column->displayWidth(), 0);
        const int sizeType = column->autoWrapType();
        // Size type 0 is left out because a missing attribute reads as 0. The upper bound also
        // keeps the lookup inside the list of names, and a value outside the range is not written.
        if (sizeType > 0 && sizeType < colSizeTypeCount)
            e.setAttribute(QStringLiteral("AutoWrapType"), colSizeTypeNames().at(sizeType));
        writeAttribute(e, QStringLiteral("Identity"), column->identity(), QString());
        writeAttribute(e, QStringLiteral("ExtData"), column->extData(), QString());
        writeAttribute(e, QStringLiteral("VisibleCondition"), column->visibleCondition(),
                       QString());
        writeExtPropDefs(e, *column->extPropDefs());
    }
}

// Writes an element for every row but only for those cells that differ from the default, each with
// its Index, so readTitleRows can put them back in their places.
void XKQGridSettingXMLReader::writeTitleRows(QDomElement &root, const XKQGridSetting &setting) const
{
    const XKQTitleRows *rows = setting.titleRows();
    if (rows->count() == 0)
        return;
    QDomElement list = appendChildElement(root, QStringLiteral("c:TitleRows"));
    for (int r = 0; r < rows->count(); ++r) {
        const XKQTitleRow *row = rows->item(r);
        QDomElement element = appendChildElement(list, QStringLiteral("o:TitleRow"));
        writeChildInt(element, a("RowHeight"), row->rowHeight(), 0);
        QDomElement cells = appendChildElement(element, QStringLiteral("c:TitleCells"));
        for (int i = 0; i < row->count(); ++i) {
            const XKQTitleCell *cell = row->cell(i);
            if (cell->isDefault())
                continue;
            QDomElement e = appendChildElement(cells, QStringLiteral("o:TitleCell"));
            e.setAttribute(QStringLiteral("Index"), i);
            writeAttribute(e, QStringLiteral("Caption"), cell->caption(), QString());
            writeAttributeInt(e, QStringLiteral("MergeID"), cell->mergeId(), 0);
            writeCellFormat(e, cell->cellFormat(), centred);
        }
        // An empty cell list is dropped while the row element stays, so the row and its height are
        // still read back.
        if (!cells.hasChildNodes())
            element.removeChild(cells);
    }
}

void XKQGridSettingXMLReader::writeFilterRows(QDomElement &root,
                                              const XKQGridSetting &setting) const
{
    const XKQFilterRows *rows = setting.filterRows();
    if (rows->count() == 0)
        return;
    QDomElement list = appendChildElement(root, QStringLiteral("c:FilterRows"));
    for (int r = 0; r < rows->count(); ++r) {
        const XKQFilterRow *row = rows->item(r);
        QDomElement element = appendChildElement(list, QStringLiteral("o:FilterRow"));
        writeChildInt(element, a("RowHeight"), row->rowHeight(), 0);
        QDomElement cells = appendChildElement(element, QStringLiteral("c:FilterCells"));
        for (int i = 0; i < row->count(); ++i) {
            const XKQFilterCell *cell = row->cell(i);
            // The format is measured against left alignment even in fixed columns, although
            // writeCellFormat below takes centred there. A centred fixed cell therefore still gets
            // an element, which it needs: readFilterRows applies the centred default only to cells
            // that have one.
            if (cell->mergeId() == 0 && cell->caption().isEmpty() && cell->editorName().isEmpty() &&
                cell->cellFormat().isDefault(leftAligned))
                continue;
            QDomElement e = appendChildElement(cells, QStringLiteral("o:FilterCell"));
            e.setAttribute(QStringLiteral("Index"), i);
            writeAttribute(e, QStringLiteral("Caption"), cell->caption(), QString());
            writeAttribute(e, QStringLiteral("EditorName"), cell->editorName(), QString());
            writeAttributeInt(e, QStringLiteral("MergeID"), cell->mergeId(), 0);
            writeCellFormat(e, cell->cellFormat(), alignmentFor(i < setting.fixedCols()));
        }
        if (!cells.hasChildNodes())
            element.removeChild(cells);
    }
}

void XKQGridSettingXMLReader::writeTableSetting(QDomElement &e, const XKQTableSetting &table) const
{
    writeChildBool(e, a("CustomDataSource"), table.customDataSource(), false);
    writeChildText(e, a("MasterViewName"), table.masterViewName(), QString());
    writeChildText(e, a("SelfFieldName"), table.selfFieldName(), QString());
    writeChildText(e, a("MasterFieldName"), table.masterFieldName(), QString());
    writeChildText(e, a("PrimaryKeyFieldName"), table.primaryKeyFieldName(), QString());
    writeChildText(e, a("ParentKeyFieldName"), table.parentKeyFieldName(), QString());
    writeChildBool(e, a("IsTree"), table.isTree(), false);
    writeChildBool(e, a("IsTreeWithMasterView"), table.isTreeWithMasterView(), false);
    writeChildInt(e, a("TotalStyle"), table.totalStyle(), 0);
    writeChildText(e, a("RefTableName"), table.refTableName(), QString());
    writeChildText(e, a("RefDatabaseName"), table.refDatabaseName(), QString());
    writeChildInt(e, a("DefRowHeight"), table.defRowHeight(), 0);

    // Must be the same count that the reader uses, or the defaults passed to writeCellFormat would
    // not match those applied on reading. The table therefore has to belong to a setting here too.
    const int fixedCols = table.owner()->owner()->fixedCols();
    QDomElement fields = appendChildElement(e, QStringLiteral("c:FieldSettings"));
    // Every field setting is written: the format leaves out only those that are isDefault(),
    // whose EditTextIsDisplayText false an absent element reads back as true.
    for (int i = 0; i < table.fieldSettingCount(); ++i) {
        const XKQFieldSetting *field = table.fieldSetting(i);
        QDomElement f = appendChildElement(fields, QStringLiteral("o:FieldSetting"));
        f.setAttribute(QStringLiteral("Index"), i);
        writeAttributeInt(f, QStringLiteral("MergeID"), field->mergeId(), 0);
        writeAttribute(f, QStringLiteral("EditFieldName"), field->editFieldName(), QString());
        writeAttribute(f, QStringLiteral("DisplayExpr"), field->displayExpr(), QString());
        writeAttribute(f, QStringLiteral("SaveFieldName"), field->saveFieldName(), QString());
        writeAttribute(f, QStringLiteral("SaveRule"), field->saveRule(), QString());
        writeAttribute(f, QStringLiteral("NullValDisplayStr"), field->nullValDisplayStr(),
                       QString());
        writeAttribute(f, QStringLiteral("ExtData"), field->extData(), QString());
        writeAttributeBool(f, QStringLiteral("EditTextIsDisplayText"),
                           field->editTextIsDisplayText(), true);
        writeAttribute(f, QStringLiteral("EditorName"), field->editorName(), QString());
        writeAttribute(f, QStringLiteral("CellIdentity"), field->storedCellIdentity(), QString());
        writeCellFormat(f, field->cellFormat(), alignmentFor(i < fixedCols));
        writeExtPropDefs(f, *field->extPropDefs());
    }
    // As the loop writes every field setting, the list is empty, and removed, only when the table
    // has none.
    if (!fields.hasChildNodes())
        e.removeChild(fields);

    // The rules get the table element itself as parent, matching readRules, which is also given
    // the table element and not a list.
    writeRules(e, *table.rules());
    // Header and total rows share writeExpandRow; the last argument chooses centred for headers
    // and the fixed column rule for totals. A list element is created only when there is at least
    // one row.
    if (table.headerRowCount() > 0) {
        QDomElement list = appendChildElement(e, QStringLiteral("c:HeaderRows"));
        for (int i = 0; i < table.headerRowCount(); ++i)
            writeExpandRow(*this, list, QStringLiteral("o:HeaderRow"), *table.headerRow(i),
                           fixedCols, true);
    }
    if (table.totalRowCount() > 0) {
        QDomElement list = appendChildElement(e, QStringLiteral("c:TotalRows"));
        for (int i = 0; i < table.totalRowCount(); ++i)
            writeExpandRow(*this, list, QStringLiteral("o:TotalRow"), *table.totalRow(i), fixedCols,
                           false);
    }
    writeExtPropDefs(e, *table.extPropDefs());
}
