/*
 * Checks how bar details are summed into rows and how a window shows, filters, refills and exports
 * them. The first tests fill a summary directly, each from a project of its own; the fixture's
 * tests go through the window and take a project lifecycle as their parameter. There, three bars
 * are loaded by setProject and then loadBarDetails, and a later change to the details reaches the
 * table only with another loadBarDetails. Rows are compared as texts joined by "|", often read
 * through the window's current filter.
 */
#include "DLXBarSpecSummary.h"
#include "DLXEDOBarQuantityWnd.h"
#include "DLXEdoBarDetail.h"
#include "OverLifecycles.h"
#include "QuantityTestSupport.h"
#include "ReadOnlyFolder.h"
#include "TVQCommand.h"
#include "TVQEventList.h"
#include "TVQEventSinks.h"
#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTableSchema.h"
#include "TVQView.h"
#include "XKQMessageBoxRecorder.h"
#include "XlsxReadBack.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>

using namespace quantitytest;

namespace {

// Type|classification|level|diameter|weight|joints|joint type, in table order.
QStringList barRows(const TVQTable &table, const QString &filter = QString())
{
    QStringList rows;
    const TVQRecordList records = table.selectRecords(filter);
    for (int i = 0; i < records.count(); ++i) {
        const TVQRecord r = records.record(i);
        // Ten significant digits print 10.125 in full and drop the binary noise of a long sum, so
        // a total next to 0.4 reads as 0.4.
        rows.append(QStringList{r.asString("BarType"), r.asString("BarClasscition"),
                                r.asString("LeveL"), r.asString("Diam"),
                                QString::number(r.asFloat("Weight"), 'g', 10),
                                QString::number(r.asInteger("JointNum")), r.asString("JointType")}
                        .join('|'));
    }
    return rows;
}

} // namespace

TEST(BarSpecSummary, SumsTheRebarOfTheRebarSpecialtyPerKey)
{
    struct Case
    {
        // The build function receives an empty project and runs before it is loaded; rows is the
        // whole table expected afterwards, in order.
        const char *name;
        std::function<void(TestProject &)> build;
        QStringList rows;
    };
    const Case cases[] = {
        {"EDOs of other specialties only",
         [](TestProject &p) {
             p.addEdo(1, kWall);
             p.bar(1, 12, 5);
         },
         {}},
        {"a child EDO counts once, through its parent",
         [](TestProject &p) {
             p.addEdo(1, kRebarWall);
             // The last argument names EDO 1 as the parent. The weights 1 + 2 give 3 and the
             // joints 1 + 1 give 2; counting the child once more on its own would give 5 and 3.
             p.addEdo(2, kRebarWall, kFirstFloor, 1);
             p.bar(1, 12, 1, 1);
             p.bar(2, 12, 2, 1);
         },
         {"bdtPTGJ|blbStraight|3|12|3|2|jtBZ"}},
        {"a child EDO without its parent counts nothing",
         [](TestProject &p) {
             p.addEdo(1, kRebarWall);
             p.addEdo(2, kRebarWall, kFirstFloor, 1);
             p.bar(2, 12, 2);
         },
         {}},
        {"an EDO the project does not hold counts nothing",
         [](TestProject &p) { p.bar(99, 12, 2); },
         {}},
        {"details differing only in weight and joints share a row",
         [](TestProject &p) {
             p.addEdo(1, kRebarWall);
             // The weights 1.5 + 2.25 give 3.75 and the joints 2 + 3 give 5.
             p.bar(1, 12, 1.5, 2);
             p.bar(1, 12, 2.25, 3);
         },
         {"bdtPTGJ|blbStraight|3|12|3.75|5|jtBZ"}},
        {"codes outside their tables give empty texts and still share a row",
         [](TestProject &p) {
             p.addEdo(1, kRebarWall);
             // Two equal bars are needed to show the grouping: they must end in one row with
             // weight 1 + 1 = 2, not in two rows with empty texts.
             for (int i = 0; i < 2; ++i) {
                 DLXEdoBarDetail &bar = p.bar(1, 8, 1);
                 bar.m_type = 9;
                 bar.m_barLb = -1;
                 bar.m_jointType = 42;
             }
         },
         {"||3|8|2|0|"}},
        {"a thousand weights of 0.4 g add up to 0.4 kg",
         [](TestProject &p) {
             p.addEdo(1, kRebarWall);
             // Rounding each weight to three decimals before adding would make every one of them
             // 0, so the total shows that the small parts are kept.
             for (int i = 0; i < 1000; ++i)
                 p.bar(1, 12, 0.0004);
         },
         {"bdtPTGJ|blbStraight|3|12|0.4|0|jtBZ"}},
        {"diameters that print alike in six digits share a row",
         [](TestProject &p) {
             p.addEdo(1, kRebarWall);
             // In six significant digits 12.0000001 prints as 12, so the first two bars merge to
             // weight 2, while 12.5 keeps a row of its own.
             p.bar(1, 12, 1);
             p.bar(1, 12.0000001, 1);
             p.bar(1, 12.5, 1);
         },
         {"bdtPTGJ|blbStraight|3|12|2|0|jtBZ", "bdtPTGJ|blbStraight|3|12.5|1|0|jtBZ"}},
        {"rows follow the element types in ascending order",
         [](TestProject &p) {
             // The beam and its bar are added first, yet the wall's bar is expected first, so the
             // order of adding does not decide the order of rows.
             p.addEdo(1, kRebarBeam);
             p.addEdo(2, kRebarWall);
             p.bar(1, 16, 1);
             p.bar(2, 10, 1);
         },
         {"bdtPTGJ|blbStraight|3|10|1|0|jtBZ", "bdtPTGJ|blbStraight|3|16|1|0|jtBZ"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own project, and creating it resets the test environment first, so no
        // EDO or bar of one case reaches the next.
        FreshProject project;
        c.build(project);
        project.load();
        DLXBarSpecSummary summary;
        summary.fill(project.details(), project.project()->modelDataManager());
        EXPECT_EQ(barRows(summary.table()), c.rows);
    }
}

// Nothing fetches the private model's change commands: a model that journaled every change
// would grow with every fill for as long as the window lives.
TEST(BarSpecSummary, FillsLeaveNoJournalBehind)
{
    FreshProject project;
    project.addEdo(1, kRebarWall);
    project.bar(1, 12, 5);
    project.load();
    DLXBarSpecSummary summary;
    // The second fill has to replace existing rows, and the clear after it removes them, so the
    // check covers writing as well as deleting.
    for (int i = 0; i < 2; ++i)
        summary.fill(project.details(), project.project()->modelDataManager());
    summary.clear();
    EXPECT_TRUE(summary.model().fetchCommand().isEmpty());
}

class BarQuantityWndTest : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    void SetUp() override
    {
        m_project.addEdo(1, kRebarWall);
        m_project.addEdo(2, kRebarBeam);
        m_project.load();
        // The bars are added after load() and still count, because they reach the window through
        // details(), which is read by the call to loadBarDetails below.
        m_project.bar(1, 12, 10.125, 4);            // straight, joint jtBZ
        // The call returns a reference to the stored detail, so a code set on it afterwards is
        // what the window reads.
        m_project.bar(2, 8, 2.5, 1).m_barLb = 1;    // hoop
        m_project.bar(2, 12, 1, 0).m_jointType = 1; // straight, joint jtDMH
        m_window.setProject(m_project.project());
        m_window.loadBarDetails(m_project.details());
    }

    // Counts the rows of the grid's model, which follows the filter, and not the records of the
    // table behind it.
    int shownRows() const { return m_window.model()->rowCount(); }

    // Calls onFilter directly instead of sending key events. The rows returned are selected from
    // the table with the filter the window then holds, so they show what the filter means;
    // shownRows() tells whether the grid applies it too.
    QStringList search(const QString &text)
    {
        m_window.filterEdit()->setText(text);
        m_window.onFilter();
        return barRows(m_window.summary().table(), m_window.currentFilter());
    }

    // Declared before the window, so the window is destroyed first and does not outlive the
    // project it was given.
    FreshProject m_project{11, QStringLiteral("Tower"), GetParam()};
    DLXEDOBarQuantityWnd m_window;
    QTemporaryDir m_folder;
};

// Escape closes the window, as it closes a dialog.
TEST_P(BarQuantityWndTest, EscapeClosesTheWindow)
{
    EXPECT_TRUE(escapeClosesFromSearchAndGrid(m_window));
}

TEST_P(BarQuantityWndTest, SearchMatchesTheTextAsTyped)
{
    struct Case
    {
        QString text;
        QStringList rows;
    };
    const QString straight12 = "bdtPTGJ|blbStraight|3|12|10.125|4|jtBZ";
    const QString hoop8 = "bdtPTGJ|blbHoop|3|8|2.5|1|jtBZ";
    const QString straight12b = "bdtPTGJ|blbStraight|3|12|1|0|jtDMH";
    // The text "1" finds nothing although one row has a joint count of 1 and another a weight of
    // 1: numbers in those columns do not count as matches.
    const Case cases[] = {
        {"HOOP", {hoop8}},                 // a part, without regard to case
        {"12", {straight12, straight12b}}, // the diameter as a whole
        {"1", {}},                         // not a part of a diameter
        {"jtD", {straight12b}},
        {"%", {}}, // wildcards are plain characters
        {"_", {}},
        {"bz' or 'a' = 'a", {}}, // a quote stays inside the text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(search(c.text), c.rows);
        EXPECT_EQ(shownRows(), c.rows.size());
    }
    // This is the filter of the last case, which matches no row. An empty result for the empty
    // search therefore means that the old filter still applies; without a filter all three rows
    // would come back.
    const QString inForce = m_window.currentFilter();
    EXPECT_EQ(search(QString()), QStringList());
    EXPECT_EQ(m_window.currentFilter(), inForce); // an empty search changes nothing
    m_window.onClear();
    EXPECT_TRUE(m_window.currentFilter().isEmpty());
    EXPECT_TRUE(m_window.filterEdit()->text().isEmpty());
    EXPECT_EQ(shownRows(), 3);
}

TEST_P(BarQuantityWndTest, TheFilterStaysInForceForARefill)
{
    search("hoop");
    // Drops the bars of SetUp. If the old hoop were left over, its weight of 2.5 would show up in
    // the expected row or in a second one.
    m_project.clearDetails();
    m_project.bar(1, 8, 7).m_barLb = 1;
    // A bar that is not a hoop: if the refill dropped the filter, two rows would be shown instead
    // of one.
    m_project.bar(1, 25, 3);
    m_window.loadBarDetails(m_project.details());
    EXPECT_EQ(shownRows(), 1);
    EXPECT_EQ(barRows(m_window.summary().table(), m_window.currentFilter()),
              QStringList{"bdtPTGJ|blbHoop|3|8|7|0|jtBZ"});
}

// A view over the table would be told of every row the fill writes and place each one by a walk
// over the rows it shows, which makes a fill grow with the square of its rows: the rows are
// written while the grid's view shows none, and the grid shows them all afterwards.
TEST_P(BarQuantityWndTest, AFillWritesItsRowsWhileItsViewShowsNone)
{
    // Registers with the table's events for its own lifetime and looks, at the moment of each
    // insert, whether the grid's view holds any records. Checking after the fill could not tell,
    // since the rows are shown again by then.
    class ViewsWhileInserting : public TVQBeforeInsertRecordImpl
    {
    public:
        ViewsWhileInserting(const DLXEDOBarQuantityWnd &window, const TVQTable &table)
            : m_window(window)
            , m_table(table)
        {
            m_table.tableSchema().recordEvents().beforeInsertRecord().add(this);
        }
        ~ViewsWhileInserting() override
        {
            // The event list was given a pointer to this object, so it has to be taken out before
            // the object dies, or the next insert would call into a destroyed listener.
            m_table.tableSchema().recordEvents().beforeInsertRecord().remove(this);
        }
        int inserts = 0;
        int insertsWithRowsShown = 0;

    protected:
        void beforeInsertRecord(int, TVQRecord &, bool &) override
        {
            ++inserts;
            // The comparison is a bool and adds 1 or 0.
            insertsWithRowsShown += m_window.dataSource()->viewNodeAt(0)->view().recordCount() > 0;
        }

    private:
        const DLXEDOBarQuantityWnd &m_window;
        // A copy and not a reference, so the destructor can still reach the schema when the
        // constructor's argument was a temporary.
        TVQTable m_table;
    };
    search("jtBZ");
    // The diameters 100 to 149 differ from each other and from those of SetUp, so each bar makes a
    // row: 50 + 3 = 53 inserts. The one jtDMH bar fails the filter, which leaves 52 shown.
    for (int i = 0; i < 50; ++i)
        m_project.bar(1, 100 + i, 1);
    ViewsWhileInserting views(m_window, m_window.summary().table());
    m_window.loadBarDetails(m_project.details());
    EXPECT_EQ(views.inserts, 53);
    EXPECT_EQ(views.insertsWithRowsShown, 0);
    EXPECT_EQ(shownRows(), 52); // the filter stays in force
    m_window.onClear();
    EXPECT_EQ(shownRows(), 53);
}

// Memory running out while the fill writes its rows.
class InsertsRunOutOfMemory : public RefuseInserts
{
public:
    using RefuseInserts::RefuseInserts;

protected:
    // Only the reaction to an insert changes, from a refusal to an exception; the constructors are
    // those of the base class.
    void beforeInsertRecord(int, TVQRecord &, bool &) override { throw std::bad_alloc(); }
};

TEST_P(BarQuantityWndTest, AFailedFillKeepsTheRowsAndTellsTheUser)
{
    struct Case
    {
        const char *name;
        // Returns the object that makes inserts fail, for as long as the caller keeps it. A
        // shared_ptr<void> hides which class it is and still destroys it as that class.
        std::function<std::shared_ptr<void>(const TVQTable &)> fail;
    };
    const Case cases[] = {
        {"the engine refuses a row",
         [](const TVQTable &table) { return std::make_shared<RefuseInserts>(table); }},
        {"memory runs out",
         [](const TVQTable &table) { return std::make_shared<InsertsRunOutOfMemory>(table); }},
    };
    // Makes the new details differ from the three rows that m_window already holds, so a partly
    // written fill would be noticed in the comparison at the end.
    m_project.bar(1, 32, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // This window has not been given any details, so the loop covers a first fill that fails;
        // m_window below covers a failing refill.
        DLXEDOBarQuantityWnd window;
        window.setProject(m_project.project());
        const QStringList before = barRows(window.summary().table());
        XKQMessageBoxRecorder boxes;
        {
            // Inserts fail only within these braces. The same load is repeated after them and has
            // to succeed with the same window.
            const auto failure = c.fail(window.summary().table());
            EXPECT_NO_THROW(window.loadBarDetails(m_project.details()));
        }
        // Stops the test when the count is wrong, since first() must not be called on an empty
        // list.
        ASSERT_EQ(boxes.requests().size(), 1);
        EXPECT_FALSE(boxes.requests().first().text.isEmpty());
        EXPECT_EQ(barRows(window.summary().table()), before);
        EXPECT_TRUE(window.exportAction()->isEnabled());
        window.loadBarDetails(m_project.details());
        // The three bars of SetUp and the one of diameter 32 give four rows.
        EXPECT_EQ(window.model()->rowCount(), 4); // the grid is attached again
    }
    const QStringList before = barRows(m_window.summary().table());
    {
        RefuseInserts refuse(m_window.summary().table());
        XKQMessageBoxRecorder boxes;
        m_window.loadBarDetails(m_project.details());
    }
    EXPECT_EQ(barRows(m_window.summary().table()), before);
    EXPECT_EQ(shownRows(), before.size());
    m_window.reset();
    EXPECT_EQ(shownRows(), 0);
}

TEST_P(BarQuantityWndTest, ExportWritesTheFilteredRowsAsTypedCells)
{
    search("jtBZ");
    const QString chosen = m_folder.filePath("rebar"); // the suffix is added
    const ExportRun run = runExport([this] { m_window.slotExportSelection(); }, chosen);
    EXPECT_EQ(run.pickerFilter, QStringLiteral("Excel file(*.xlsx)"));
    EXPECT_EQ(run.messages, QStringList{"SuccessImport"});
    const XlsxReadBack book = readXlsx(chosen + ".xlsx");
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    EXPECT_EQ(book.sheet(0).value("title").toString(), QStringLiteral("Element Quantity"));
    EXPECT_EQ(book.sheet(0).value("summaryBelow"), QJsonValue(false));
    const QStringList headers{"BarType", "BarClasstion", "BarLevel",  "Diam",
                              "Weight",  "Unit",         "JoinCount", "Joint"};
    // Cells are addressed by sheet from 0 and by row and column from 1, while the list counts from
    // 0, hence the column - 1.
    for (int column = 1; column <= headers.size(); ++column) {
        EXPECT_EQ(book.cell(0, 1, column).value("value").toString(), headers[column - 1]);
        EXPECT_EQ(book.cell(0, 1, column).value("border").toString(), QStringLiteral("thin"));
    }
    ASSERT_EQ(book.rowCount(0), 3); // the two jtBZ rows
    // The diameter is stored as text, the weight as a float and the joint count as an int. The
    // type is checked apart from the value because a conversion such as toString() does not prove
    // how the cell was stored.
    EXPECT_EQ(book.cell(0, 2, 4).value("value").toString(), QStringLiteral("12"));
    EXPECT_EQ(book.cell(0, 2, 4).value("type").toString(), QStringLiteral("str"));
    EXPECT_EQ(book.cell(0, 2, 5).value("value").toDouble(), 10.125);
    EXPECT_EQ(book.cell(0, 2, 5).value("type").toString(), QStringLiteral("float"));
    EXPECT_EQ(book.cell(0, 2, 7).value("value").toInt(), 4);
    EXPECT_EQ(book.cell(0, 2, 7).value("type").toString(), QStringLiteral("int"));
    EXPECT_EQ(book.cell(0, 3, 2).value("value").toString(), QStringLiteral("blbHoop"));
}

TEST_P(BarQuantityWndTest, AnOldExcelSuffixTypedBecomesXlsx)
{
    const ExportRun run =
        runExport([this] { m_window.slotExportSelection(); }, m_folder.filePath("rebar.xls"));
    EXPECT_EQ(run.messages, QStringList{"SuccessImport"});
    // The full listing shows that the suffix was replaced: neither rebar.xls nor rebar.xls.xlsx
    // may exist beside the workbook.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"rebar.xlsx"});
    EXPECT_TRUE(readXlsx(m_folder.filePath("rebar.xlsx")).ok);
}

TEST_P(BarQuantityWndTest, ACancelledExportWritesNothingAndSaysNothing)
{
    const ExportRun run = runExport([this] { m_window.slotExportSelection(); }, QString());
    // Tells a cancelled picker from an export that never asked, which would also leave no message
    // and no file.
    EXPECT_TRUE(run.asked);
    EXPECT_TRUE(run.messages.isEmpty());
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

TEST_P(BarQuantityWndTest, AnExportIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    const QString target = m_folder.filePath("old.xlsx");
    {
        // The old file has to be written before the folder is locked, as a new file could not be
        // created in it afterwards.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older workbook");
    }
    ReadOnlyFolder locked(m_folder.path().toStdString());
    // Where the lock has no effect the export could succeed, and the expectations below would fail
    // for a reason outside the window.
    if (!locked.isReadOnly())
        GTEST_SKIP() << "this file system cannot make a folder read-only";
    const ExportRun run = runExport([this] { m_window.slotExportSelection(); }, target);
    EXPECT_EQ(run.messages, QStringList{"Failed"});
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("older workbook"));
    // The listing also rules out a partial or temporary file left behind by the failed export.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"old.xlsx"});
}

// A TEST_P body runs only for the parameters it is instantiated with; this supplies the lifecycles
// that GetParam() returns.
INSTANTIATE_OVER_LIFECYCLES(BarQuantityWndTest);
