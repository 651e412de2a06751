/*
 * Drives the spreadsheet objects by member name, as an export does, and checks the saved file by
 * reading it back with readXlsx(). The fixture opens an application with one workbook and one
 * sheet before each of its tests; a test then fills cells and calls saveAs(), which also closes
 * the book and quits. Targets and working files go to separate temporary folders, so TearDown()
 * can check that no working file remains. The last test works on XlsxBook directly to count open
 * file descriptors.
 */
#include "AxObject.h"
#include "ReadOnlyFolder.h"
#include "XlsxBook.h"
#include "XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using vmk::AxObject;

namespace {

// A file that cannot be opened gives an empty array, which differs from the "old" that the tests
// compare with.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, not the test that called it; the same holds for
// openBook(), setCell() and setHeader().
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The objects of one export, obtained as the quantity export obtains them.
class ExcelAutomationTest : public ::testing::Test
{
public: // the cases of a table spoil the workbook through these
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid() && m_temp.isValid());
        // The working files of the writer go to a folder the test watches.
        m_previousTemp = qgetenv("TMPDIR");
        // QDir::tempPath() reads TMPDIR on Unix, so the variable must change before openBook()
        // runs.
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        openBook();
    }

    // Also called again by the table of failures, which needs a fresh book per case. It replaces
    // m_app, m_book and m_sheet together, because pointers taken from an earlier application must
    // not be used with the new one.
    void openBook()
    {
        m_app = std::make_unique<AxObject>(QStringLiteral("Excel.Application"));
        ASSERT_FALSE(m_app->isNull());
        m_app->dynamicCall("SetVisible()", 0);
        AxObject *workbooks = m_app->querySubObject("Workbooks");
        ASSERT_NE(workbooks, nullptr);
        workbooks->dynamicCall("Add");
        // Items count from 1 here, while XlsxBook counts its sheets from 0.
        m_book = workbooks->querySubObject("Item(const int)", 1);
        ASSERT_NE(m_book, nullptr);
        AxObject *sheets = m_book->querySubObject("Sheets");
        ASSERT_EQ(sheets->dynamicCall("Count()").toInt(), 1);
        m_sheet = sheets->querySubObject("Item(int)", 1);
        ASSERT_NE(m_sheet, nullptr);
    }

    void TearDown() override
    {
        // The application goes first, so that its working files are gone before the folder is
        // examined.
        m_app.reset();
        EXPECT_TRUE(QDir(m_temp.path()).isEmpty()) << "a working file was left behind";
        qputenv("TMPDIR", m_previousTemp);
    }

    // The member text is a parameter because callers spell the signature with and without a space
    // after the comma. The result of setting the value is not checked, since some tests write
    // values that are meant to be refused.
    void setCell(const char *member, int row, int column, const QVariant &value)
    {
        AxObject *cell = m_sheet->querySubObject(member, row, column);
        ASSERT_NE(cell, nullptr);
        cell->setProperty("Value", value);
    }

    void setHeader(int column, const QString &text)
    {
        AxObject *cell = m_sheet->querySubObject("Cells(int, int)", 1, column);
        ASSERT_NE(cell, nullptr);
        // The border is set ahead of the value: XlsxBook::writeCell() takes both in one call.
        // Weight 2 is the thin line that reads back as "thin".
        EXPECT_TRUE(cell->querySubObject("Borders")->setProperty("Weight", 2));
        EXPECT_TRUE(cell->setProperty("Value", text));
    }

    // Ends the book whatever the outcome: the answer of SaveAs is kept before Close and Quit run.
    // A test has to open a new book before it writes more cells. Format 51 is .xlsx.
    bool saveAs(const QString &path, const QVariant &format = 51)
    {
        m_app->setProperty("DisplayAlerts", 0);
        const bool saved =
            m_book->dynamicCall("SaveAs (const QString&,int)", path, format).toBool();
        // False closes without saving, so a refused book is not written by this step either.
        m_book->dynamicCall("Close (Boolean)", false);
        m_app->dynamicCall("Quit");
        return saved;
    }

    QString path(const QString &name) const { return m_folder.filePath(name); }

    // Holds the saved books, apart from m_temp, so that they do not upset the check for leftover
    // working files.
    QTemporaryDir m_folder;
    QTemporaryDir m_temp;
    QByteArray m_previousTemp;
    std::unique_ptr<AxObject> m_app;
    // Plain pointers obtained through m_app; the fixture does not delete them, and they are not to
    // be used after m_app is reset.
    AxObject *m_book = nullptr;
    AxObject *m_sheet = nullptr;
};

} // namespace

TEST_F(ExcelAutomationTest, WorkbookReadsBackWithItsTypesBordersAndOutline)
{
    AxObject *outline = m_sheet->querySubObject("Outline");
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->setProperty("AutomaticStyles", false));
    // Zero puts the summary rows above their details, which reads back as summaryBelow being
    // false.
    EXPECT_TRUE(outline->setProperty("SummaryRow", 0));
    // The unsigned form of the same 32 bits: 4294967296 - 4152 = 4294963144.
    EXPECT_TRUE(outline->setProperty("SummaryColumn", 4294963144u)); // -4152, on the right
    // The name has to come before the first cell, because XlsxBook::setSheetName() refuses it once
    // the worksheet exists. The Chinese characters also test the conversion to UTF-8.
    EXPECT_TRUE(m_sheet->setProperty("Name", QStringLiteral("钢筋 Weights")));
    setHeader(1, QStringLiteral("Text"));
    setHeader(2, QStringLiteral("Weight"));
    setHeader(3, QStringLiteral("Count"));
    setCell("Cells(int,int)", 2, 1, QStringLiteral("=1+2"));
    setCell("Cells(int,int)", 2, 2, 12.375);
    setCell("Cells(int,int)", 2, 3, 7);
    setCell("Cells(int,int)", 3, 1, QStringLiteral("12"));
    setCell("Cells(int,int)", 3, 2, 0.0004);
    EXPECT_DOUBLE_EQ(m_app->dynamicCall("Version()").toDouble(), 16.0);
    const QString target = path(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(saveAs(target));

    const XlsxReadBack book = readXlsx(target);
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1);
    EXPECT_EQ(book.sheet(0).value("title").toString(), QStringLiteral("钢筋 Weights"));
    EXPECT_EQ(book.sheet(0).value("summaryBelow"), QJsonValue(false));
    // Compared with the opposite value, so that a missing entry passes as well as an explicit one;
    // summaryBelow above must be present and false.
    EXPECT_NE(book.sheet(0).value("summaryRight"), QJsonValue(false));
    EXPECT_NE(book.sheet(0).value("applyStyles"), QJsonValue(true));
    for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(book.cell(0, 1, column).value("border").toString(), QStringLiteral("thin"));
        EXPECT_EQ(book.cell(0, 1, column).value("type").toString(), QStringLiteral("str"));
        // Row 2 was written without a weight, so the header's border must not carry over to it.
        EXPECT_TRUE(book.cell(0, 2, column).value("border").isNull());
    }
    struct Expected
    {
        int row, column;
        const char *type;
        QJsonValue value;
    };
    const Expected cells[] = {
        {2, 1, "str", QStringLiteral("=1+2")}, // a text, never a formula
        {2, 2, "float", 12.375},
        {2, 3, "int", 7},
        {3, 1, "str", QStringLiteral("12")},
        {3, 2, "float", 0.0004},
    };
    // XlsxBook writes numbers as doubles, yet 7 has to come back as "int" and 12.375 as "float",
    // while the text "12" stays "str".
    for (const Expected &c : cells) {
        const QJsonObject cell = book.cell(0, c.row, c.column);
        EXPECT_EQ(cell.value("type").toString(), QLatin1String(c.type)) << c.row << "," << c.column;
        EXPECT_EQ(cell.value("value"), c.value) << c.row << "," << c.column;
    }
    // The data type of the cell is checked besides its value, to tell a string from a formula with
    // the same characters.
    EXPECT_EQ(book.cell(0, 2, 1).value("dataType").toString(), QStringLiteral("s"));
}

TEST_F(ExcelAutomationTest, OneCellObjectServesEveryPlaceOfASheet)
{
    AxObject *first = m_sheet->querySubObject("Cells(int,int)", 2, 1);
    // Counted after the first query, so the one cell object is already included.
    const int objects = m_sheet->findChildren<AxObject *>().size();
    // Fills rows 2 to 1001, a thousand cells, each holding its own row number.
    for (int row = 2; row < 1002; ++row)
        setCell("Cells(int,int)", row, 1, row);
    // The same pointer comes back for another place and another spelling, so a caller must finish
    // with one cell before asking for the next. Nothing is written to row 1002, which is why the
    // file ends at row 1001.
    EXPECT_EQ(m_sheet->querySubObject("Cells(int, int)", 1002, 1), first);
    EXPECT_EQ(m_sheet->findChildren<AxObject *>().size(), objects);
    const QString target = path(QStringLiteral("rows.xlsx"));
    ASSERT_TRUE(saveAs(target));
    const XlsxReadBack book = readXlsx(target);
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    EXPECT_EQ(book.rowCount(0), 1001); // the empty first row counts
    EXPECT_EQ(book.cell(0, 1001, 1).value("value"), QJsonValue(1001));
}

// A quantity computed from bad data may be NaN or infinite: the workbook still opens, such
// cells are empty and keep their border, and the cells around them keep their values.
TEST_F(ExcelAutomationTest, NumbersThatAreNotFiniteLeaveTheirCellsEmpty)
{
    // The last value is a float, so that the Float case of isNumber() is tried as well as Double.
    const QVariant values[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               QVariant::fromValue(std::numeric_limits<float>::infinity())};
    setHeader(1, QStringLiteral("Weight"));
    int row = 2;
    // Rows 2 to 5 get a bad number in column 1 and their row number in column 2, which shows that
    // the rest of the row survives. Afterwards row is 6, used for the bordered cell.
    for (const QVariant &value : values) {
        setCell("Cells(int,int)", row, 1, value);
        setCell("Cells(int,int)", row, 2, row);
        ++row;
    }
    AxObject *bordered = m_sheet->querySubObject("Cells(int, int)", row, 1);
    ASSERT_TRUE(bordered->querySubObject("Borders")->setProperty("Weight", 2));
    // The value is accepted: a number that is not finite counts as a blank, not as a failure, or
    // the save below would be refused.
    ASSERT_TRUE(bordered->setProperty("Value", std::numeric_limits<double>::quiet_NaN()));
    const QString target = path(QStringLiteral("infinite.xlsx"));
    ASSERT_TRUE(saveAs(target));

    const XlsxReadBack book = readXlsx(target);
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    for (int r = 2; r < row; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(book.cell(0, r, 1).value("value").isNull());
        EXPECT_EQ(book.cell(0, r, 2).value("value"), QJsonValue(r));
    }
    // Row 6 differs from the rows above in having a border, which must remain although the cell is
    // empty.
    EXPECT_TRUE(book.cell(0, row, 1).value("value").isNull());
    EXPECT_EQ(book.cell(0, row, 1).value("border").toString(), QStringLiteral("thin"));
}

// Whatever went wrong, SaveAs answers false and the file that was there stays whole.
TEST_F(ExcelAutomationTest, AFailedWorkbookIsNotSavedAndKeepsTheOldFile)
{
    struct Case
    {
        const char *name;
        // Receives the running fixture and does the one thing that should make the save fail; for
        // the format case it does nothing, as the code 56 alone is refused.
        std::function<void(ExcelAutomationTest &)> spoil;
        QVariant format;
    };
    const Case cases[] = {
        {"an .xls format code", [](ExcelAutomationTest &) {}, 56},
        {"a row before the current one",
         [](ExcelAutomationTest &t) {
             // Row 3 moves lastRow to 3, so the following write to row 2 is the one refused.
             t.setCell("Cells(int,int)", 3, 1, 1);
             t.setCell("Cells(int,int)", 2, 1, 2);
         },
         51},
        {"a text beyond a cell's length",
         [](ExcelAutomationTest &t) {
             // 40000 characters exceed the 32767 that a cell can hold.
             t.setCell("Cells(int,int)", 2, 1, QString(40000, QLatin1Char('x')));
         },
         51},
        {"a sheet name the format refuses",
         [](ExcelAutomationTest &t) { t.m_sheet->setProperty("Name", QStringLiteral("a/b")); }, 51},
        {"an unknown border weight",
         [](ExcelAutomationTest &t) {
             // 3 is not among the weights 0, 1, 2, 4 and -4138 of XlsxBorderWeight.
             t.m_sheet->querySubObject("Cells(int, int)", 1, 1)
                 ->querySubObject("Borders")
                 ->setProperty("Weight", 3);
         },
         51},
    };
    int index = 0;
    for (const Case &c : cases) {
        // Names the case in the failure messages, since the cases share the same checks.
        SCOPED_TRACE(c.name);
        // SetUp() has opened the book for the first case. The index is raised here, so the targets
        // are numbered from kept1 to kept5.
        if (index++ > 0)
            openBook();
        const QString target = path(QStringLiteral("kept%1.xlsx").arg(index));
        writeFile(target, "old");
        c.spoil(*this);
        // Row 5 lies below the rows used by the cases, so this write is in order itself. A kept
        // failure does not stop later cells; it only stops the save.
        setCell("Cells(int,int)", 5, 1, QStringLiteral("later cells are still taken"));
        EXPECT_FALSE(saveAs(target, c.format));
        EXPECT_EQ(fileBytes(target), QByteArray("old"));
        // A refused save keeps the working file until the book is closed, so the application must
        // go before the folder is checked for this case.
        m_app.reset();
        EXPECT_TRUE(QDir(m_temp.path()).isEmpty());
    }
    // One file per case: the targets alone, with no temporary file left beside them.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).size(), int(std::size(cases)));
}

TEST_F(ExcelAutomationTest, AReadOnlyFolderFailsTheSaveAndKeepsTheOldFile)
{
    const QString folder = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/book.xlsx");
    // The old file has to be in place before the folder is locked.
    writeFile(target, "old");
    setCell("Cells(int,int)", 1, 1, QStringLiteral("new"));
    ReadOnlyFolder locked(folder.toStdString());
    // Without a real lock the save could succeed, and the checks below would have no meaning.
    if (!locked.isReadOnly())
        GTEST_SKIP() << "this file system cannot make a folder read-only";
    // The working file lies in m_temp and can still be written; what fails is QSaveFile creating
    // its temporary file beside the target.
    EXPECT_FALSE(saveAs(target));
    EXPECT_EQ(fileBytes(target), QByteArray("old"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("book.xlsx")});
}

TEST(ExcelAutomation, AnUnknownProgramIdGivesANullObject)
{
    // A null object can still be called: calls give an invalid variant, sub-objects a null pointer
    // and property changes false.
    AxObject word(QStringLiteral("Word.Application"));
    EXPECT_TRUE(word.isNull());
    EXPECT_FALSE(word.dynamicCall("Version()").isValid());
    EXPECT_EQ(word.querySubObject("Workbooks"), nullptr);
    EXPECT_FALSE(word.setProperty("DisplayAlerts", 0));
}

// Sheets in constant-memory mode keep a temporary file each until the workbook ends.
TEST(ExcelAutomation, AWorkbookClosedUnsavedLetsGoOfItsFiles)
{
    auto openFiles = [] {
        // Lists the descriptors of this process on Linux. System is included because links to
        // pipes and sockets do not lead to ordinary files. The descriptor used for the listing
        // itself counts in both measurements and cancels out.
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
            .size();
    };
    const int before = openFiles();
    // Each turn destroys its book unsaved, with two sheets in use. If close() left their files
    // open, 50 turns would add 100 descriptors.
    for (int i = 0; i < 50; ++i) {
        vmk::XlsxBook book;
        book.addSheet();
        EXPECT_TRUE(book.writeCell(0, 1, 1, QStringLiteral("first")));
        // The second sheet needs a cell of its own, because a worksheet and its temporary file are
        // created only when a cell or a save calls for them.
        EXPECT_TRUE(book.writeCell(1, 1, 1, 2.5));
    }
    EXPECT_EQ(openFiles(), before);
}
