/*
 * Checks the XML form of grid and record grid settings: which spellings are accepted, what absent
 * or invalid values become, what is written, and which errors are raised. Most tests put a
 * fragment into a root element through readGrid or readRecordGrid and inspect the resulting model.
 * Others send a model through xmlText and loadXml and compare it with its source, often by stream
 * bytes, which cover more values than the single checks. The last tests work with real files in a
 * temporary directory and with loads that fail part of the way. The two document kinds differ in
 * several rules, so a result for one does not hold for the other.
 */
#include "CTVQExtPropDefs.h"
#include "GridSettingTestSupport.h"
#include "XKQExpandRowFieldSettings.h"
#include "XKQFilterRows.h"
#include "XKQGridRuleKinds.h"
#include "XKQGridSettingXMLReader.h"
#include "XKQRecordSettings.h"
#include "XKQTableSettings.h"
#include "XKQTitleRows.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The %1 marks the place where the body of a test is inserted.
const char gridRoot[] = "<o:GridSetting xmlns:a=\"attribute\" xmlns:c=\"collection\" "
                        "xmlns:o=\"object\" Version=\"2.2.6\">%1</o:GridSetting>";
const char recordRoot[] = "<o:RecordGridSetting xmlns:a=\"attribute\" xmlns:c=\"collection\" "
                          "xmlns:o=\"object\">%1</o:RecordGridSetting>";
// Cells exist only where there are columns, so tests that address cells by index put this in front
// of their body. It gives the valid indexes 0 and 1.
const char twoColumns[] = "<a:FixedCols>1</a:FixedCols><c:ColSettings><o:ColSetting/>"
                          "<o:ColSetting/></c:ColSettings>";

// Reads into a new setting, so a value that the body does not mention shows what the reader makes
// of its absence. An exception from the load passes through to the caller, which tests of refused
// values rely on.
std::unique_ptr<XKQGridSetting> readGrid(const QString &body)
{
    auto setting = newGridSetting();
    loadXml(*setting, QString::fromLatin1(gridRoot).arg(body));
    return setting;
}

std::unique_ptr<XKQRecordGridSetting> readRecordGrid(const QString &body)
{
    auto setting = newRecordGridSetting();
    loadXml(*setting, QString::fromLatin1(recordRoot).arg(body));
    return setting;
}

// Writes the setting as XML and loads that text into the given target, which is handed back to the
// caller. Calls name the type argument, so that source and target may be different classes that
// share the named base.
template<typename Setting>
std::unique_ptr<Setting> saveAndLoad(const Setting &setting, std::unique_ptr<Setting> target)
{
    loadXml(*target, xmlText(setting));
    return target;
}

// Turns an XKQException into its message, so that tables of cases can hold the expected error as
// text. An empty result stands for an action that raised nothing; exceptions of other types are
// not caught and fail the test.
QString raisedMessage(const std::function<void()> &action)
{
    try {
        action();
    } catch (const XKQException &e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(GridXml, BooleansAreTrueOnlyForTrueInAnyCase)
{
    struct Case
    {
        const char *element;
        bool expected;
    };
    // An empty element and an absent one differ: the empty text is not "true" and gives false,
    // while without the element the option stays true. The digit 1 does not count as true either.
    const Case cases[] = {
        {"<a:Editing>True</a:Editing>", true}, {"<a:Editing>TRUE</a:Editing>", true},
        {"<a:Editing>true</a:Editing>", true}, {"<a:Editing>1</a:Editing>", false},
        {"<a:Editing></a:Editing>", false},    {"", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readGrid(c.element)->option(goEditing), c.expected) << c.element;
}

TEST(GridXml, UnparsableNumbersGiveZeroInElementsAndTheDefaultInAttributes)
{
    auto setting = readGrid(QStringLiteral(
        "<a:FixedCols>word</a:FixedCols><c:ColSettings><o:ColSetting/></c:ColSettings>"
        "<c:TitleRows><o:TitleRow><c:TitleCells><o:TitleCell Index=\"0\" Caption=\"A\">"
        "<o:CellFormat FontSize=\"word\"/></o:TitleCell></c:TitleCells></o:TitleRow>"
        "</c:TitleRows>"));
    // The same unreadable text ends differently by place: as the content of an element it gives 0,
    // as the attribute FontSize it gives the default size 9.
    EXPECT_EQ(setting->fixedCols(), 0);
    EXPECT_EQ(setting->titleRows()->item(0)->cell(0)->cellFormat().fontSize, 9);
}

TEST(GridXml, SizeTypeTexts)
{
    struct Case
    {
        const char *text;
        int expected;
    };
    // A name is matched in any letter case, and a number is taken as the value itself, so "2"
    // means the same as cstSuitColWidth. An empty text, an unknown name and numbers outside the
    // range, such as 7 and -1, all fall back to cstFixed.
    const Case cases[] = {{"cstsuitcolwidth", cstSuitColWidth},
                          {"2", cstSuitColWidth},
                          {"cstFitColWidth", cstFitColWidth},
                          {"", cstFixed},
                          {"narrow", cstFixed},
                          {"7", cstFixed},
                          {"-1", cstFixed}};
    for (const Case &c : cases) {
        auto setting = readGrid(QStringLiteral("<c:ColSettings><o:ColSetting AutoWrapType=\"%1\"/>"
                                               "</c:ColSettings>")
                                    .arg(QString::fromUtf8(c.text)));
        EXPECT_EQ(setting->colSettings()->item(0)->autoWrapType(), c.expected) << c.text;
    }
}

TEST(GridXml, RuleTypeTexts)
{
    auto setting = readGrid(
        QString::fromLatin1(twoColumns) +
        QStringLiteral(
            "<c:TableSettings><o:TableSetting><c:Rules>"
            "<o:GridRule RuleType=\"GRTREADONLY\"/><o:GridRule RuleType=\"6\"/>"
            "<o:GridRule RuleType=\"grtNothing\"/><o:GridRule/><o:GridRule RuleType=\"25\"/>"
            "<o:GridRule RuleType=\"-3\"/></c:Rules></o:TableSetting></c:TableSettings>"));
    const XKQGridRules *rules = setting->tableSettings()->item(0)->rules();
    // Six rule elements leave four rules. The first two agree, one by its name in capitals and one
    // by the number 6; of the other four, two become grtFont and two make no rule.
    ASSERT_EQ(rules->count(), 4);
    EXPECT_EQ(rules->item(0)->ruleType(), grtReadonly);
    EXPECT_EQ(rules->item(1)->ruleType(), grtReadonly);
    EXPECT_EQ(rules->item(2)->ruleType(), grtFont);
    EXPECT_EQ(rules->item(3)->ruleType(), grtFont);
    // A rule element that gives nothing but its type is read as disabled.
    EXPECT_FALSE(rules->item(0)->enable());
}

TEST(GridXml, SaveThenLoadKeepsEveryValue)
{
    auto setting = NamedGridSetting::create();
    setting->colSettings()->insertColumn(-1);
    setting->colSettings()->insertColumn(-1);
    // Zero is a real colour here and differs from the default that an absent element gives. A
    // writer that skipped zero values, or a reader that took them for missing, would bring the
    // default colour back.
    setting->setGridLineColor(0);
    setting->setBoundLineColor(0x00000000);
    XKQTableSetting *table = setting->tableSettings()->insertTableSetting(-1);
    table->fieldSetting(1)->setEditTextIsDisplayText(false);
    // The identity and the title caption below differ only in the case of their first letter. The
    // stored text has to come back as it was set and not be replaced by the caption.
    table->fieldSetting(0)->setCellIdentity(QStringLiteral("Caption"));
    setting->titleRows()->item(0)->cell(0)->setCaption(QStringLiteral("caption"));
    XKQExpandRowFieldSettings *header = table->insertHeaderRow(-1);
    header->cell(1)->cellFormat().horzAlignment = 3;
    header->cell(0)->cellFormat().horzAlignment = 0;
    header->cell(0)->setValue(QStringLiteral("No"));

    auto copy = saveAndLoad<XKQGridSetting>(*setting, NamedGridSetting::create());
    EXPECT_EQ(copy->gridLineColor(), 0u);
    EXPECT_EQ(copy->boundLineColor(), 0u);
    const XKQTableSetting *copied = copy->tableSettings()->item(0);
    EXPECT_FALSE(copied->fieldSetting(1)->editTextIsDisplayText());
    EXPECT_EQ(copied->fieldSetting(0)->storedCellIdentity(), QStringLiteral("Caption"));
    EXPECT_EQ(copied->headerRow(0)->cell(1)->cellFormat().horzAlignment, 3);
    EXPECT_EQ(copied->headerRow(0)->cell(0)->cellFormat().horzAlignment, 0);
    EXPECT_EQ(streamBytes(*copy), streamBytes(*setting));

    auto record = NamedRecordGridSetting::create();
    // A line width of 0 must be written out, because a file without the element reads as width 1.
    record->setGridLineWidth(0);
    record->cellFieldSetting(1, 1)->setEditTextIsDisplayText(false);
    record->setGridColor(0);
    auto recordCopy = saveAndLoad<XKQRecordGridSetting>(*record, NamedRecordGridSetting::create());
    EXPECT_EQ(recordCopy->gridLineWidth(), 0);
    EXPECT_EQ(recordCopy->gridColor(), 0u);
    EXPECT_FALSE(recordCopy->cellFieldSetting(1, 1)->editTextIsDisplayText());
    EXPECT_EQ(streamBytes(*recordCopy), streamBytes(*record));
}

TEST(GridXml, OldFilesReadTheSame)
{
    auto setting = readGrid(
        QString::fromLatin1(twoColumns) +
        QStringLiteral(
            "<c:TableSettings><o:TableSetting><c:FieldSettings><o:FieldSetting Index=\"1\"/>"
            "</c:FieldSettings><c:HeaderRows><o:HeaderRow><c:FieldSettings>"
            "<o:FieldSetting Index=\"1\" Value=\"A\"><o:CellFormat HorzAlignment=\"0\"/>"
            "</o:FieldSetting></c:FieldSettings></o:HeaderRow></c:HeaderRows></o:TableSetting>"
            "</c:TableSettings>"));
    // These are the values for elements that the file does not have. They must stay fixed, since a
    // changed default would alter how existing files without these elements look.
    EXPECT_EQ(setting->gridLineColor(), 0xFF7D7D7Du);
    EXPECT_EQ(setting->gridColor(), 0xFFFFFFFFu);
    EXPECT_EQ(setting->boundLineColor(), 0xFF000000u);
    const XKQTableSetting *table = setting->tableSettings()->item(0);
    EXPECT_TRUE(table->fieldSetting(1)->editTextIsDisplayText());
    // An alignment of 0 that is written in the file is a value of its own and is kept.
    EXPECT_EQ(table->headerRow(0)->cell(1)->cellFormat().horzAlignment, 0);
    EXPECT_EQ(table->fieldSetting(0)->cellFormat().horzAlignment, 0);
    EXPECT_EQ(readRecordGrid(QString())->gridLineWidth(), 1);
}

TEST(GridXml, CellFormatsAreWrittenOnlyWhereTheyDifferFromTheCellsDefault)
{
    auto setting = NamedGridSetting::create();
    setting->colSettings()->insertColumn(-1);
    setting->colSettings()->insertColumn(-1);
    XKQTitleRow *title = setting->titleRows()->item(0);
    title->cell(0)->setCaption(QStringLiteral("Centred"));
    title->cell(1)->setCaption(QStringLiteral("Bold"));
    title->cell(1)->cellFormat().fontStyle = 1;
    XKQFilterRow *filter = setting->filterRows()->insertFilterRow(-1);
    // The first filter cell has 3 as its default, so this value is left out of the text and still
    // comes back on loading. The second filter cell has the default 0, which the checks after the
    // reload show.
    filter->cell(0)->cellFormat().horzAlignment = 3;
    // Attribute order carries no meaning, so the lines are compared as attribute sets.
    const QString text = xmlText(*setting);
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("<o:TitleCell (Index=\"0\" Caption=\"Centred\"|Caption=\"Centred\" "
                       "Index=\"0\")/>"))))
        << qPrintable(text);
    // The bold title cell writes only its font style; its alignment is the default for title cells
    // and is left out.
    EXPECT_TRUE(text.contains(QStringLiteral("<o:CellFormat FontStyle=\"1\"/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<o:FilterCell Index=\"0\"/>")));

    auto copy = saveAndLoad<XKQGridSetting>(*setting, newGridSetting());
    EXPECT_EQ(copy->titleRows()->item(0)->cell(0)->cellFormat().horzAlignment, 3);
    EXPECT_EQ(copy->filterRows()->item(0)->cell(0)->cellFormat().horzAlignment, 3);
    EXPECT_EQ(copy->filterRows()->item(0)->cell(1)->cellFormat().horzAlignment, 0);

    auto record = newRecordGridSetting();
    record->cellFieldSetting(0, 0)->cellFormat().horzAlignment = 3;
    // In a record cell 3 is not the default alignment, so here the same value has to be written.
    EXPECT_TRUE(xmlText(*record).contains(QStringLiteral("<o:CellFormat HorzAlignment=\"3\"/>")));
}

TEST(GridXml, EveryFieldSettingAndTheGridColoursAreWritten)
{
    auto grid = newGridSetting();
    grid->colSettings()->insertColumn(-1);
    grid->colSettings()->insertColumn(-1);
    grid->tableSettings()->insertTableSetting(-1);
    const QString gridText = xmlText(*grid);
    // Colours are written as signed 32-bit decimals: 0xFF7D7D7D is 4286414205, and less 4294967296
    // that gives -8553091. In the same way 0xFFFFFFFF becomes -1 and 0xFF000000 becomes -16777216.
    // A field setting is written even if it has nothing but its index.
    for (const char *element :
         {"<o:FieldSetting Index=\"0\">", "<o:FieldSetting Index=\"1\"/>",
          "<a:GridLineColor>-8553091</a:GridLineColor>", "<a:GridColor>-1</a:GridColor>",
          "<a:BoundLineColor>-16777216</a:BoundLineColor>"})
        EXPECT_TRUE(gridText.contains(QLatin1String(element))) << element;

    const QString recordText = xmlText(*newRecordGridSetting());
    // A new record grid has 20 cells, so 19 is the highest index and the presence of this element
    // shows that the writing went through to the last cell.
    EXPECT_TRUE(recordText.contains(QStringLiteral("<o:FieldSetting Index=\"19\"/>")));
    EXPECT_TRUE(recordText.contains(QStringLiteral("<a:GridLineColor>-8553091</a:GridLineColor>")));
    EXPECT_TRUE(recordText.contains(QStringLiteral("<a:GridColor>-1</a:GridColor>")));
    EXPECT_FALSE(recordText.contains(QStringLiteral("a:BoundLineColor")));
}

TEST(GridXml, EmptyCollections)
{
    auto record = newRecordGridSetting();
    record->recordSettings()->clear();
    // An empty list of record settings needs its own element, because the reader takes a missing
    // element as an order to keep the present ones. Without it, a cleared list could not be told
    // from an unmentioned one.
    EXPECT_TRUE(xmlText(*record).contains(QStringLiteral("<c:RecordSettings/>")));
    const QString grid = xmlText(*newGridSetting());
    EXPECT_FALSE(grid.contains(QStringLiteral("c:ColSettings")));
    EXPECT_TRUE(grid.contains(QStringLiteral("Version=\"2.2.5\"")));
}

TEST(GridXml, NameAndDescriptionAttributes)
{
    auto grid = newGridSetting();
    loadXml(*grid, QStringLiteral("<o:GridSetting Name=\"N\" Description=\"D\"/>"));
    // With both attributes present, a grid takes its description from Name, but a record grid
    // takes it from Description.
    EXPECT_EQ(grid->description(), QStringLiteral("N"));
    auto record = newRecordGridSetting();
    loadXml(*record, QStringLiteral("<o:RecordGridSetting Name=\"N\" Description=\"D\"/>"));
    EXPECT_EQ(record->description(), QStringLiteral("D"));
    record->setIdentity(QStringLiteral("Kept"));
    // A missing attribute does not clear the value that the setting already has.
    loadXml(*record, QStringLiteral("<o:RecordGridSetting/>"));
    EXPECT_EQ(record->identity(), QStringLiteral("Kept"));
}

TEST(GridXml, AnyVersionReadsTheSame)
{
    const QString body = QString::fromLatin1(twoColumns);
    // The expected bytes come from a root with version 2.2.6, so the cases cover an older version,
    // a much later one and none at all, with equal results.
    const QByteArray expected = streamBytes(*readGrid(body));
    for (const char *version : {" Version=\"2.2.5\"", " Version=\"9\"", ""}) {
        auto setting = newGridSetting();
        loadXml(*setting, QStringLiteral("<o:GridSetting%1>%2</o:GridSetting>")
                              .arg(QString::fromLatin1(version), body));
        EXPECT_EQ(streamBytes(*setting), expected) << version;
    }
}

TEST(GridXml, RootsAndTheirErrors)
{
    struct Case
    {
        const char *text;
        const char *message; // empty: read
    };
    // The root name is accepted in any letter case, and a list stands for its first setting. The
    // root of the other document kind is refused. A list without children and a list that holds
    // only text fail with different messages, and callers see that text.
    const Case cases[] = {
        {"<o:gridsetting/>", ""},
        {"<c:GridSettings><o:GridSetting Description=\"First\"/><o:GridSetting/>"
         "</c:GridSettings>",
         ""},
        {"<o:RecordGridSetting/>", "Invalid configuration file"},
        {"<o:Other/>", "Invalid configuration file"},
        {"<c:GridSettings/>", "Invalid configuration file"},
        {"<c:GridSettings>text</c:GridSettings>", "XML Node field cannot be null"},
    };
    for (const Case &c : cases) {
        auto setting = newGridSetting();
        EXPECT_EQ(raisedMessage([&] { loadXml(*setting, QString::fromUtf8(c.text)); }),
                  QString::fromUtf8(c.message))
            << c.text;
    }
    auto first = newGridSetting();
    loadXml(*first, QStringLiteral("<c:GridSettings><o:GridSetting Description=\"First\"/>"
                                   "<o:GridSetting/></c:GridSettings>"));
    EXPECT_EQ(first->description(), QStringLiteral("First"));
    auto empty = newGridSetting();
    // An empty document has a null root element, which gives the same message as the list with
    // only text in it.
    EXPECT_EQ(raisedMessage([&] { empty->loadFromXml(QDomDocument()); }),
              QStringLiteral("XML Node field cannot be null"));
}

// An element handed to the reader is unwrapped as the settings list only under its exact name.
TEST(GridXml, AHandedInListElementIsUnwrappedUnderItsExactNameOnly)
{
    XKQGridSettingXMLReader reader;
    const struct
    {
        const char *name;
        const char *message;
    } cases[] = {{"c:GridSettings", ""}, {"C:GRIDSETTINGS", "Invalid configuration file"}};
    for (const auto &c : cases) {
        QDomDocument document;
        // One arg() call replaces both places of %1, so the opening and the closing tag always
        // match in letter case.
        ASSERT_TRUE(
            document.setContent(QStringLiteral("<%1><o:GridSetting Description=\"First\"/></%1>")
                                    .arg(QLatin1String(c.name))));
        auto setting = newGridSetting();
        EXPECT_EQ(
            raisedMessage([&] { reader.loadGridSetting(document.documentElement(), *setting); }),
            QString::fromUtf8(c.message))
            << c.name;
    }
}

TEST(GridXml, DefinitionsAmongOtherElements)
{
    auto setting =
        readGrid(QStringLiteral("<c:ExtPropDefs><o:ExtPropDef Code=\" A \" Value=\"1\"/><a:Other/>"
                                "<o:extpropdef Code=\"B\"/></c:ExtPropDefs>"));
    // The code is trimmed, the foreign element between the definitions is skipped, the lower-case
    // element name is accepted, and a missing Value gives an empty text after the equals sign.
    EXPECT_EQ(setting->extPropDefs()->text(), QStringLiteral(" | A=1 | B="));
}

TEST(GridXml, AbsentCollections)
{
    auto grid = newGridSetting();
    // What a missing collection means depends on the collection. Title rows are removed, whereas
    // extended property definitions and record settings keep what the target had. An empty
    // RecordSettings element, however, does clear the record settings.
    grid->extPropDefs()->setDefinitions({{"Kept", "1"}});
    loadXml(*grid, QStringLiteral("<o:GridSetting/>"));
    EXPECT_EQ(grid->titleRows()->count(), 0);
    EXPECT_EQ(grid->extPropDefs()->count(), 1);

    auto record = newRecordGridSetting();
    loadXml(*record, QStringLiteral("<o:RecordGridSetting/>"));
    EXPECT_EQ(record->recordSettings()->count(), 1);
    loadXml(*record, QStringLiteral("<o:RecordGridSetting><c:RecordSettings/>"
                                    "</o:RecordGridSetting>"));
    EXPECT_EQ(record->recordSettings()->count(), 0);
}

TEST(GridXml, CellIndexes)
{
    auto setting = readGrid(
        QString::fromLatin1(twoColumns) +
        QStringLiteral(
            "<c:TitleRows><o:TitleRow><c:TitleCells>"
            "<o:TitleCell Index=\"1\" Caption=\"First\"/><o:TitleCell Index=\"1\" "
            "Caption=\"Later\"/>"
            "<o:TitleCell Caption=\"NoIndex\"/><o:TitleCell Index=\"2\" Caption=\"Outside\"/>"
            "<o:TitleCell Index=\"-1\" Caption=\"Negative\"/></c:TitleCells></o:TitleRow>"
            "</c:TitleRows><c:TableSettings><o:TableSetting><c:FieldSettings>"
            "<o:FieldSetting Index=\"9\" EditFieldName=\"Outside\"/></c:FieldSettings>"
            "</o:TableSetting></c:TableSettings>"));
    const XKQTitleRow *row = setting->titleRows()->item(0);
    // A missing Index counts as 0, and for a repeated index the later cell wins. Indexes 2 and -1
    // lie outside the two columns and are dropped without an error or an added cell. "Negative"
    // comes after "NoIndex" in the text, so reading -1 as 0 would overwrite the caption expected
    // here.
    EXPECT_EQ(row->cell(0)->caption(), QStringLiteral("NoIndex"));
    EXPECT_EQ(row->cell(1)->caption(), QStringLiteral("Later"));
    EXPECT_EQ(row->count(), 2);
    EXPECT_TRUE(setting->tableSettings()->item(0)->fieldSetting(1)->editFieldName().isEmpty());
}

TEST(GridXml, FilterRowsSurviveSaveAndLoad)
{
    auto setting = NamedGridSetting::create();
    setting->colSettings()->insertColumn(-1);
    setting->colSettings()->insertColumn(-1);
    // The rows differ only in their caption, so the caption of item 1 after the reload also proves
    // the order. The values are set on cell 1, which makes a reader that ignores the index
    // visible.
    for (const char *caption : {"A", "B"}) {
        XKQFilterRow *row = setting->filterRows()->insertFilterRow(-1);
        row->cell(1)->setCaption(QString::fromUtf8(caption));
        row->cell(1)->setEditorName(QStringLiteral("Combo"));
        row->cell(1)->cellFormat().foreColor = 0xFFFF0000;
        row->setRowHeight(30);
    }
    auto copy = saveAndLoad<XKQGridSetting>(*setting, newGridSetting());
    ASSERT_EQ(copy->filterRows()->count(), 2);
    EXPECT_EQ(copy->filterRows()->item(1)->cell(1)->caption(), QStringLiteral("B"));
    EXPECT_EQ(copy->filterRows()->item(1)->cell(1)->cellFormat().foreColor, 0xFFFF0000u);
    EXPECT_EQ(copy->filterRows()->item(1)->rowHeight(), 30);
}

TEST(GridXml, LetterCaseOfNames)
{
    auto grid = readGrid(QString::fromLatin1(twoColumns) +
                         QStringLiteral("<c:tablesettings><o:tablesetting><a:reftablename>T"
                                        "</a:reftablename></o:tablesetting></c:tablesettings>"));
    // In a grid, the names of the collection, the table setting and its elements are all found in
    // any letter case.
    ASSERT_EQ(grid->tableSettings()->count(), 1);
    EXPECT_EQ(grid->tableSettings()->item(0)->refTableName(), QStringLiteral("T"));

    auto record = readRecordGrid(QStringLiteral(
        "<c:RecordSettings><o:recordsetting/><o:RecordSetting><a:reftablename>P</a:reftablename>"
        "</o:RecordSetting></c:RecordSettings>"));
    // In a record grid, the lower-case o:recordsetting is passed over and only the exactly spelled
    // one makes a setting. The elements inside it are still found in any case, as the table name P
    // shows.
    ASSERT_EQ(record->recordSettings()->count(), 1);
    EXPECT_EQ(record->recordSettings()->item(0)->refTableName(), QStringLiteral("P"));
}

TEST(GridXml, WritingIntoAnExistingRootKeepsThatRoot)
{
    QDomDocument document;
    // The root is there before saving, under a name that no reader accepts. The writer has to add
    // its content and attributes to it, as a document cannot have a second root element.
    document.appendChild(document.createElement(QStringLiteral("Anything")));
    newGridSetting()->saveToXml(document);
    EXPECT_EQ(document.documentElement().tagName(), QStringLiteral("Anything"));
    EXPECT_EQ(document.documentElement().attribute(QStringLiteral("Version")),
              QStringLiteral("2.2.5"));
}

TEST(GridXml, ValuesFromFilesAreChecked)
{
    // The size of the matrix is checked as a product as well as by sign: a million cells are
    // refused, and so is a negative row count.
    EXPECT_THROW(readRecordGrid(QStringLiteral("<a:RowCount>1000</a:RowCount>"
                                               "<a:ColCount>1000</a:ColCount>")),
                 XKQException);
    EXPECT_THROW(readRecordGrid(QStringLiteral("<a:RowCount>-4</a:RowCount>")), XKQException);
    // A data source the layout does not have leaves the cell without a table.
    EXPECT_EQ(readRecordGrid(QStringLiteral("<a:RowCount>1</a:RowCount><a:ColCount>1</a:ColCount>"
                                            "<c:FieldSettings><o:FieldSetting Index=\"0\" "
                                            "DataSourceID=\"3\"/></c:FieldSettings>"))
                  ->cellFieldSetting(0, 0)
                  ->dataSourceId(),
              3);
    // More row heights than rows grow the matrix; more widths than columns are left out.
    auto record = readRecordGrid(QStringLiteral(
        "<a:RowCount>1</a:RowCount><a:ColCount>2</a:ColCount><a:RowHeights>20;21</a:RowHeights>"
        "<a:ColWidths>30;40;50;60</a:ColWidths>"));
    EXPECT_EQ(record->rowCount(), 2);
    EXPECT_EQ(record->colWidthsText(), QStringLiteral("30;40"));
}

TEST(GridXml, WriteFileSavesWholeFilesOrRaises)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Saved.TVF"));
    auto setting = richGridSetting();
    setting->saveToFile(fileName);
    QFile file(fileName);
    // The file is opened without the Text flag, so line ends are not translated and a carriage
    // return in the file would show up below.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<o:GridSetting"));
    EXPECT_TRUE(text.contains("\n    <a:FixedCols>1</a:FixedCols>\n"));
    EXPECT_FALSE(text.contains('\r'));

    auto copy = NamedGridSetting::create();
    copy->loadFromFile(fileName);
    EXPECT_EQ(streamBytes(*copy), streamBytes(*setting));

    // The folder does not exist, so the file cannot be created. The error must name the path, for
    // the user has no other hint of which file failed.
    const QString unwritable = dir.filePath(QStringLiteral("missing/folder/Saved.TVF"));
    EXPECT_TRUE(raisedMessage([&] { setting->saveToFile(unwritable); }).contains(unwritable));
}

// A layout file that cannot be read raises with its name (and the parse position of a malformed
// one) and leaves the setting as it was: returning quietly would report a failed load as done.
TEST(GridXml, ReadingAMissingOrMalformedFileRaisesAndKeepsTheSetting)
{
    QTemporaryDir dir;
    const QString malformed = dir.filePath(QStringLiteral("Broken.TVF"));
    QFile file(malformed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<o:GridSetting xmlns:o=\"object\">\n<a:FixedCols>");
    file.close();
    const QString missing = dir.filePath(QStringLiteral("Missing.TVF"));
    const struct
    {
        QString fileName;
        QString says;
    } cases[] = {{missing, QStringLiteral("Could not open")},
                 {malformed, QStringLiteral("line 2")}};
    // Both kinds of document go through the same base class pointer, so one loop checks that
    // neither of them changes when a load fails.
    const std::unique_ptr<XKQCustomGridSetting> settings[] = {richGridSetting(),
                                                              richRecordGridSetting()};
    for (const auto &c : cases) {
        for (const auto &setting : settings) {
            SCOPED_TRACE(c.fileName.toStdString());
            const QByteArray before = streamBytes(*setting);
            const QString message = raisedMessage([&] { setting->loadFromFile(c.fileName); });
            EXPECT_TRUE(message.contains(c.fileName)) << message.toStdString();
            EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
            EXPECT_EQ(streamBytes(*setting), before);
        }
    }
}

namespace {

// A setting whose definitions are the engine's, which refuse a code of over 255 characters.
class EngineDefinitionsGridSetting : public NamedGridSetting
{
public:
    // The definitions are exchanged in the constructor, before any test reads or fills them.
    EngineDefinitionsGridSetting() { replaceExtPropDefs(new CTVQExtPropDefs); }
};

} // namespace

// Title rows, filter rows and table settings are removed only when their own turn comes: a read
// that fails on the definitions before them leaves them as they were.
TEST(GridXml, AReadFailingOnTheDefinitionsKeepsTheRowsAndTablesAfterThem)
{
    EngineDefinitionsGridSetting setting;
    // This object is built directly and not through create(), so the parts have to be made here
    // before the rows and tables below are used.
    setting.createParts();
    setting.titleRows()->insertTitleRow(-1);
    setting.filterRows()->insertFilterRow(-1);
    setting.tableSettings()->insertTableSetting(-1);
    const int titleRows = setting.titleRows()->count();
    const int filterRows = setting.filterRows()->count();
    // One character over the limit of 255 makes the definitions raise in the middle of the read,
    // after the XML itself has been parsed without error.
    const QString tooLong = QString(256, QLatin1Char('x'));
    EXPECT_THROW(loadXml(setting, QString::fromLatin1(gridRoot).arg(
                                      QStringLiteral("<c:ExtPropDefs><o:ExtPropDef Code=\"%1\"/>"
                                                     "</c:ExtPropDefs>")
                                          .arg(tooLong))),
                 XKQException);
    EXPECT_EQ(setting.titleRows()->count(), titleRows);
    EXPECT_EQ(setting.filterRows()->count(), filterRows);
    EXPECT_EQ(setting.tableSettings()->count(), 1);
}

TEST(GridXml, XmlModelXmlModelGivesTheSameModel)
{
    const QString gridText = xmlText(*richGridSetting());
    auto first = NamedGridSetting::create();
    loadXml(*first, gridText);
    auto second = NamedGridSetting::create();
    loadXml(*second, xmlText(*first));
    EXPECT_EQ(xmlText(*second), xmlText(*first));
    EXPECT_EQ(streamBytes(*second), streamBytes(*first));
    // Comparing the first and the second copy shows only that the form is stable; a value lost in
    // the first pass would be missing from both. The comparison with a freshly built source closes
    // that gap for everything the stream carries.
    EXPECT_EQ(streamBytes(*first), streamBytes(*richGridSetting()));

    const QString recordText = xmlText(*richRecordGridSetting());
    auto firstRecord = NamedRecordGridSetting::create();
    loadXml(*firstRecord, recordText);
    auto secondRecord = NamedRecordGridSetting::create();
    loadXml(*secondRecord, xmlText(*firstRecord));
    EXPECT_EQ(xmlText(*secondRecord), xmlText(*firstRecord));
    EXPECT_EQ(streamBytes(*secondRecord), streamBytes(*firstRecord));
    EXPECT_EQ(streamBytes(*firstRecord), streamBytes(*richRecordGridSetting()));
}
