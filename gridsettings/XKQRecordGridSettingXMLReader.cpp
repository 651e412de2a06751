/*
 * Converts a record grid layout between its XML form and an XKQRecordGridSetting. The file methods
 * wrap the document methods, which find or create the root element and pass it to
 * loadRecordGridSetting or saveRecordGridSetting; these handle the grid's own values and leave the
 * cells to readCell and writeCell. Reading must fix the matrix size before the column lists and
 * the cells, because both are fitted to it. Values equal to a default are mostly left out on
 * writing, so the defaults passed in the two directions must stay the same.
 */
#include "XKQRecordGridSettingXMLReader.h"

#include "XKQGridSettingXmlNames.h"
#include "XKQRecordFieldSettings.h"
#include "XKQRecordGridSetting.h"
#include "XKQRecordSettings.h"
#include "XKQXml.h"

namespace {

// Written when the width is not 1, the width reading an absent element gives.
constexpr int readGridLineWidth = 1;

using XKQGridSettingXml::a;

// Calls the setter only when the attribute exists. An absent attribute thus keeps the value the
// setting already had, while a present but empty one replaces it with an empty text.
void readAttributeIfPresent(const QDomElement &element, const char *name,
                            const std::function<void(const QString &)> &set)
{
    const QString attribute = QLatin1String(name);
    if (element.hasAttribute(attribute))
        set(element.attribute(attribute));
}

} // namespace

XKQRecordGridSettingXMLReader::~XKQRecordGridSettingXMLReader() = default;

void XKQRecordGridSettingXMLReader::readFile(const QString &fileName,
                                             XKQRecordGridSetting &setting) const
{
    readDocument(parseFile(fileName), setting);
}

void XKQRecordGridSettingXMLReader::readDocument(const QDomDocument &document,
                                                 XKQRecordGridSetting &setting) const
{
    // The list name passed here only helps to locate the element. Whether it really is a record
    // grid is decided by the tag check in loadRecordGridSetting.
    loadRecordGridSetting(settingElement(document, QStringLiteral("c:RecordGridSettings")),
                          setting);
}

void XKQRecordGridSettingXMLReader::writeFile(const QString &fileName,
                                              const XKQRecordGridSetting &setting) const
{
    QDomDocument document = createXMLDocument();
    writeDocument(document, setting);
    saveDocument(document, fileName);
}

void XKQRecordGridSettingXMLReader::writeDocument(QDomDocument &document,
                                                  const XKQRecordGridSetting &setting) const
{
    QDomElement root = rootForWriting(document, QStringLiteral("o:RecordGridSetting"));
    saveRecordGridSetting(root, setting);
}

void XKQRecordGridSettingXMLReader::loadRecordGridSetting(const QDomElement &element,
                                                          XKQRecordGridSetting &setting) const
{
    // This check comes before the first setter, so a wrong root raises with the setting still
    // unchanged. The root's tag is matched without regard to case, unlike the nested lists and
    // their members, which are looked up with Names::Exact.
    if (element.isNull() ||
        element.tagName().compare(QStringLiteral("o:RecordGridSetting"), Qt::CaseInsensitive) != 0)
        raiseInvalidFile();
    // Switched on before any value changes, and still on when this method returns.
    setting.setUpdating(true);
    const auto setDescription = [&setting](const QString &text) { setting.setDescription(text); };
    readAttributeIfPresent(element, "Name", setDescription);
    // Both attributes feed the description, so the order decides: when Name and Description are
    // both present, Description wins.
    readAttributeIfPresent(element, "Description", setDescription);
    readAttributeIfPresent(element, "Identity",
                           [&setting](const QString &text) { setting.setIdentity(text); });
    readAttributeIfPresent(element, "Remark",
                           [&setting](const QString &text) { setting.setRemark(text); });

    // Empties the old matrix first. The new row count is then set while there are no columns, so
    // it is never combined with the old column count: going from 10 x 5000 to 5000 x 10 would
    // otherwise pass through 5000 x 5000, far above maxCellCount.
    setting.setRowCount(0);
    setting.setColCount(0);
    setting.fieldSettings()->clear();

    setting.setInvalidValueLabel(readChildText(element, a("InvalidValueLabel"), QString()));
    setting.setRowCount(readChildInt(element, a("RowCount"), 0));
    setting.setColCount(readChildInt(element, a("ColCount"), 0));
    // The stored number is unsigned 16-bit, and the cast brings back the sign: 65535 becomes -1,
    // matching the quint16 cast used when saving.
    setting.setFixedRows(qint16(readChildInt(element, a("FixedRows"), 0)));
    setting.setFixedCols(qint16(readChildInt(element, a("FixedCols"), 0)));
    setting.setFixedEditRows(qint16(readChildInt(element, a("FixedEditRows"), 0)));
    setting.setFixedEditCols(qint16(readChildInt(element, a("FixedEditCols"), 0)));
    // Margins are held in 8 bits, so only 0 to 255 comes through the cast unchanged.
    setting.setLeftMargin(quint8(readChildInt(element, a("LeftMargin"), 0)));
    setting.setRightMargin(quint8(readChildInt(element, a("RightMargin"), 0)));
    setting.setTopMargin(quint8(readChildInt(element, a("TopMargin"), 0)));
    setting.setBottomMargin(quint8(readChildInt(element, a("BottomMargin"), 0)));
    setting.setIgnoreInvalidCell(readChildBool(element, a("IgnoreInvalidCell"), false));
    setting.setGridLineWidth(quint8(readChildInt(element, a("GridLineWidth"), readGridLineWidth)));
    // Colours are stored as signed 32-bit numbers. The cast to quint32 keeps the bit pattern, so
    // the default -1 becomes 0xFFFFFFFF and -16777216 becomes 0xFF000000.
    setting.setGridLineColor(quint32(readChildInt(element, a("GridLineColor"), -8553091)));
    setting.setGridColor(quint32(readChildInt(element, a("GridColor"), -1)));
    setting.setBoundLineColor(quint32(readChildInt(element, a("BoundLineColor"), -16777216)));
    setting.setAllowLabelSelection(readChildBool(element, a("AllowLabelSelection"), false));
    // The list texts must follow the counts. With ColCount 2, the widths "60;80;100" keep 60 and
    // 80; read while the count was still 0, they would keep nothing. Row heights may add rows, so
    // they must also come before the cells are matched by index.
    setting.setRowHeightsText(readChildText(element, a("RowHeights"), QString()));
    setting.setColWidthsText(readChildText(element, a("ColWidths"), QString()));
    setting.setMinColWidthsText(readChildText(element, a("MinColWidths"), QString()));
    setting.setColStylesText(readChildText(element, a("ColStyles"), QString()));
    setting.setColIdentitysText(readChildText(element, a("ColIdentitys"), QString()));
    // Saving walks the same option list with the same defaults, so an option missing from the
    // document gets back the value for which it was left out.
    for (XKQGridOption option : gridOptionWriteOrder()) {
        const QString name = QStringLiteral("a:") + gridOptionName(option);
        setting.setOption(option, readChildBool(element, name, gridOptionDefault(option)));
    }

    const QDomElement defs = child(element, QStringLiteral("c:ExtPropDefs"), Names::Exact);
    if (!defs.isNull())
        readExtPropDefs(defs, *setting.extPropDefs());

    const QDomElement sources = child(element, QStringLiteral("c:RecordSettings"), Names::Exact);
    if (!sources.isNull()) {
        // The old sources are cleared only when the list element exists, so a document without it
        // keeps those already in the setting. Saving writes the element even when there are no
        // sources, which makes an empty list clear them on loading.
        setting.recordSettings()->clear();
        forEachMember(
            sources, QStringLiteral("o:RecordSetting"), Names::Exact,
            [&](const QDomElement &member) {
                XKQRecordSetting *source = setting.recordSettings()->insertRecordSetting(-1);
                source->setRefDatabaseName(readChildText(member, a("RefDatabaseName"), QString()));
                source->setRefTableName(readChildText(member, a("RefTableName"), QString()));
                readRules(member, *source->rules(), Names::Exact);
            });
    }

    const QDomElement cells = child(element, QStringLiteral("c:FieldSettings"), Names::Exact);
    forEachMember(cells, QStringLiteral("o:FieldSetting"), Names::Exact,
                  [&](const QDomElement &member) {
                      // A cell is found by its index in the matrix built above, not by its
                      // position in the document. The count is taken here, after the row heights
                      // had their chance to grow the matrix. A negative result skips the member,
                      // so no cell is created by this loop.
                      const int index = readIndex(member, setting.fieldSettings()->count());
                      if (index >= 0)
                          readCell(member, *setting.fieldSettings()->item(index));
                  });
}

// Fills a cell that already exists. Each plain attribute is set even when absent, then taking its
// default, whereas the format and the extended property definitions are touched only when their
// elements are present.
void XKQRecordGridSettingXMLReader::readCell(const QDomElement &f, XKQRecordFieldSetting &cell) const
{
    const auto text = [&f](const char *name) {
        return readAttribute(f, QLatin1String(name), QString());
    };
    cell.setDataSourceId(readAttributeInt(f, QStringLiteral("DataSourceID"), 0));
    cell.setMergeId(readAttributeInt(f, QStringLiteral("MergeID"), 0));
    cell.setEditFieldName(text("EditFieldName").trimmed());
    cell.setDisplayExpr(text("DisplayExpr").trimmed());
    cell.setSaveFieldName(text("SaveFieldName").trimmed());
    cell.setSaveRule(text("SaveRule").trimmed());
    // This text and ExtData are not trimmed, so leading and trailing spaces survive. The names,
    // expressions, rule, identity and condition around them are trimmed.
    cell.setNullValDisplayStr(text("NullValDisplayStr"));
    cell.setExtData(text("ExtData"));
    // True is the default here and in writeCell; changing only one of them would flip cells that
    // lack the attribute.
    cell.setEditTextIsDisplayText(
        readAttributeBool(f, QStringLiteral("EditTextIsDisplayText"), true));
    cell.setIsPasswordChar(readAttributeBool(f, QStringLiteral("IsPasswordChar"), false));
    cell.setEditorName(text("EditorName").trimmed());
    cell.setCellIdentity(text("CellIdentity").trimmed());
    cell.setVisibleCondition(text("VisibleCondition").trimmed());
    const QDomElement format = child(f, QStringLiteral("o:CellFormat"), Names::Exact);
    if (!format.isNull())
        readCellFormat(format, cell.cellFormat(), 0);
    const QDomElement defs = child(f, QStringLiteral("c:ExtPropDefs"), Names::Exact);
    if (!defs.isNull())
        readExtPropDefs(defs, *cell.extPropDefs());
}

// Writes the setting under an element that the caller has already created, and does nothing for a
// null one. Each default passed below repeats the one used in loadRecordGridSetting.
void XKQRecordGridSettingXMLReader::saveRecordGridSetting(QDomElement &element,
                                                          const XKQRecordGridSetting &setting) const
{
    if (element.isNull())
        return;
    writeRootAttributes(element, setting.description(), setting.identity(), setting.remark());
    writeChildInt(element, a("RowCount"), setting.rowCount(), 0);
    writeChildInt(element, a("ColCount"), setting.colCount(), 0);
    writeChildText(element, a("RowHeights"), setting.rowHeightsText(), QString());
    writeChildText(element, a("ColWidths"), setting.colWidthsText(), QString());
    writeChildText(element, a("MinColWidths"), setting.minColWidthsText(), QString());
    writeChildText(element, a("ColStyles"), setting.colStylesText(), QString());
    writeChildText(element, a("ColIdentitys"), setting.colIdentitysText(), QString());
    writeChildText(element, a("InvalidValueLabel"), setting.invalidValueLabel(), QString());
    writeChildInt(element, a("GridLineWidth"), setting.gridLineWidth(), readGridLineWidth);
    writeColor(element, a("GridLineColor"), setting.gridLineColor());
    writeColor(element, a("GridColor"), setting.gridColor());
    // The cast to qint32 undoes the quint32 cast made on reading, so 0xFF000000 compares equal to
    // the default -16777216.
    writeChildInt(element, a("BoundLineColor"), qint32(setting.boundLineColor()), -16777216);
    for (XKQGridOption option : gridOptionWriteOrder())
        writeChildBool(element, QStringLiteral("a:") + gridOptionName(option),
                       setting.option(option), gridOptionDefault(option));
    // The casts write a negative count as its unsigned 16-bit value, -1 as 65535. The default is 0
    // and not the 1 a new Matrix holds, so a new setting's single fixed row is written out.
    writeChildInt(element, a("FixedRows"), quint16(setting.fixedRows()), 0);
    writeChildInt(element, a("FixedCols"), quint16(setting.fixedCols()), 0);
    writeChildInt(element, a("FixedEditRows"), quint16(setting.fixedEditRows()), 0);
    writeChildInt(element, a("FixedEditCols"), quint16(setting.fixedEditCols()), 0);
    writeChildInt(element, a("LeftMargin"), setting.leftMargin(), 0);
    writeChildInt(element, a("RightMargin"), setting.rightMargin(), 0);
    writeChildInt(element, a("TopMargin"), setting.topMargin(), 0);
    writeChildInt(element, a("BottomMargin"), setting.bottomMargin(), 0);
    writeChildBool(element, a("IgnoreInvalidCell"), setting.ignoreInvalidCell(), false);
    writeChildBool(element, a("AllowLabelSelection"), setting.allowLabelSelection(), false);

    writeExtPropDefs(element, *setting.extPropDefs());
    QDomElement sources = appendChildElement(element, QStringLiteral("c:RecordSettings"));
    for (int i = 0; i < setting.recordSettings()->count(); ++i) {
        const XKQRecordSetting *source = setting.recordSettings()->item(i);
        QDomElement member = appendChildElement(sources, QStringLiteral("o:RecordSetting"));
        writeChildText(member, a("RefDatabaseName"), source->refDatabaseName(), QString());
        writeChildText(member, a("RefTableName"), source->refTableName(), QString());
        writeRules(member, *source->rules());
    }
    QDomElement cells = appendChildElement(element, QStringLiteral("c:FieldSettings"));
    for (int i = 0; i < setting.fieldSettings()->count(); ++i)
        writeCell(cells, *setting.fieldSettings()->item(i), i);
    // Since writeCell adds an element for each cell, this list is empty only when the matrix has
    // no cells. Loading needs no such element to clear them, as it empties the matrix first.
    if (!cells.hasChildNodes())
        element.removeChild(cells);
}

void XKQRecordGridSettingXMLReader::writeCell(QDomElement &list, const XKQRecordFieldSetting &cell,
                                              int index) const
{
    // Every cell is written: the format leaves out only cells whose EditTextIsDisplayText is
    // false, which an absent element reads back as true.
    QDomElement f = appendChildElement(list, QStringLiteral("o:FieldSetting"));
    // Written without a default, so index 0 appears too; loading uses it to find the cell.
    f.setAttribute(QStringLiteral("Index"), index);
    writeAttributeInt(f, QStringLiteral("DataSourceID"), cell.dataSourceId(), 0);
    writeAttributeInt(f, QStringLiteral("MergeID"), cell.mergeId(), 0);
    writeAttribute(f, QStringLiteral("EditFieldName"), cell.editFieldName(), QString());
    writeAttribute(f, QStringLiteral("DisplayExpr"), cell.displayExpr(), QString());
    writeAttribute(f, QStringLiteral("SaveFieldName"), cell.saveFieldName(), QString());
    writeAttribute(f, QStringLiteral("SaveRule"), cell.saveRule(), QString());
    writeAttribute(f, QStringLiteral("NullValDisplayStr"), cell.nullValDisplayStr(), QString());
    writeAttribute(f, QStringLiteral("ExtData"), cell.extData(), QString());
    writeAttributeBool(f, QStringLiteral("EditTextIsDisplayText"), cell.editTextIsDisplayText(),
                       true);
    writeAttributeBool(f, QStringLiteral("IsPasswordChar"), cell.isPasswordChar(), false);
    writeAttribute(f, QStringLiteral("EditorName"), cell.editorName(), QString());
    // The stored identity is written, as this is the value readCell passes to setCellIdentity.
    writeAttribute(f, QStringLiteral("CellIdentity"), cell.storedCellIdentity(), QString());
    writeAttribute(f, QStringLiteral("VisibleCondition"), cell.visibleCondition(), QString());
    writeCellFormat(f, cell.cellFormat(), 0);
    writeExtPropDefs(f, *cell.extPropDefs());
}
