/*
 * Checks how quantities are summed into a tree of specialties, categories and element types, and
 * how a window searches, refills and exports it. addProjectEdos and addQuantities supply the same
 * project to the tree's own tests and to the window's fixture, and fullTree is the result expected
 * from it. Trees are compared as indented lines; a search yields node ids, which idFilter turns
 * into a table filter for treeLines.
 */
#include "DLXEDOElementQuantityWnd.h"
#include "DLXElementQuantityTree.h"
#include "DLXQuantityFilters.h"
#include "OverLifecycles.h"
#include "QuantityTestSupport.h"
#include "TVQGridDataSourceModel.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "XKQMessageBoxRecorder.h"
#include "XlsxReadBack.h"

#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantitytest;

namespace {

// The nodes that pass the filter, in table order, indented by depth; leaves with their sums.
QStringList treeLines(const TVQTable &table, const QString &filter = QString())
{
    // Parents are collected from the whole table, because a filtered selection may lack a node's
    // ancestors and its depth would then come out too small.
    QHash<int, int> parentOf;
    for (int i = 0; i < table.recordCount(); ++i) {
        const TVQRecord r = table.record(i);
        parentOf.insert(r.id(), r.isNull("PID") ? -1 : r.asInteger("PID"));
    }
    QStringList lines;
    const TVQRecordList records = table.selectRecords(filter);
    for (int i = 0; i < records.count(); ++i) {
        const TVQRecord r = records.record(i);
        int depth = 0;
        // Climbs until the -1 stored for a node with a null PID. A quantity under an element type,
        // a category and a specialty takes three steps and gets six spaces.
        for (int p = parentOf.value(r.id()); p >= 0; p = parentOf.value(p))
            ++depth;
        QString line = QString(depth * 2, ' ') + r.asString("Name");
        if (r.asInteger("NodeType") == DLXElementQuantityTree::Quantity)
            line +=
                "=" + QString::number(r.asFloat("Quantity"), 'g', 12) + " " + r.asString("Unit");
        lines.append(line);
    }
    return lines;
}

// Civil wall and beam types under their categories, a civil type without a category, a water
// pipe and a rebar wall that the tree leaves out.
void addProjectEdos(TestProject &p)
{
    p.addEdo(1, kWall);
    p.addEdo(2, kBeam);
    p.addEdo(3, kAxisGrid);
    p.addEdo(4, kPipe);
    p.addEdo(5, kRebarWall);
    p.addEdo(6, 1001); // 保温墙, under 墙 as well
    p.load();
}

void addQuantities(TestProject &p)
{
    // This and the other 体积 of EDO 1 are not adjacent, and have to meet in one leaf: 1.5 + 2.25 =
    // 3.75.
    p.quantity(1, "体积", 1.5);
    p.quantity(1, "面积", 4, "m2");
    p.quantity(1, "体积", 2.25);
    p.quantity(1, "模板", 9, "m2", false); // not of quantity type 0
    p.quantity(2, "体积", 0.00025);        // rounds to 0.0002
    p.quantity(2, "长度", 0.00005, "m");   // the exact half goes to the even 0
    p.quantity(2, "=1+2", 1);
    p.quantity(3, "数量", 100000.1234, "个");
    p.quantity(4, "长度", 2, "m");
    p.quantity(5, "体积", 8);
    // The only quantity of EDO 6 is not of type 0, so 保温墙 is expected in the tree with nothing
    // below it.
    p.quantity(6, "模板", 3, "m2", false);
}

// 墙 and 梁 appear twice, as a category and as an element type below it. 轴网 and 管道(水) stand directly
// under their specialty, so their quantities are one level higher.
const QStringList fullTree{
    "土建",
    "  墙",
    "    墙",
    "      体积=3.75 m3",
    "      面积=4 m2",
    "    保温墙",
    "  梁",
    "    梁",
    "      体积=0.0002 m3",
    "      长度=0 m",
    "      =1+2=1 m3",
    "  轴网",
    "    数量=100000.1234 个",
    "给排水",
    "  管道(水)",
    "    长度=2 m",
};

} // namespace

TEST(ElementQuantityTree, FillPlacesElementTypesAndSumsRoundedQuantities)
{
    FreshProject project;
    addProjectEdos(project);
    addQuantities(project);
    DLXElementQuantityTree tree;
    tree.fill(project.details(), project.project());
    EXPECT_EQ(treeLines(tree.table()), fullTree);

    // A project record that is gone, or whose PID names no category: under the specialty.
    const TVQTable types = project.project()->table("ElementType");
    // Both types lose their category level, so their quantities move from six spaces of indent to
    // four. The name 梁 is still expected although its project record is deleted.
    types.deleteRecord(types.locate("ElementTypeID", kBeam));
    types.locate("ElementTypeID", kWall).setAsUInt64("PID", 999999);
    project.clearDetails();
    project.quantity(1, "体积", 1);
    project.quantity(2, "体积", 2);
    // Fills the same tree again, so the expected lines also show that no node of the first fill
    // remains.
    tree.fill(project.details(), project.project());
    EXPECT_EQ(treeLines(tree.table()),
              (QStringList{"土建", "  墙", "    体积=1 m3", "  梁", "    体积=2 m3"}));

    // Without a quantity of type 0 nothing is shown, not even the specialties.
    project.clearDetails();
    project.quantity(1, "模板", 1, "m2", false);
    tree.fill(project.details(), project.project());
    EXPECT_EQ(tree.table().recordCount(), 0);
}

TEST(ElementQuantityTree, SearchKeepsMatchesWithTheirAncestorsAndDescendants)
{
    FreshProject project;
    addProjectEdos(project);
    addQuantities(project);
    DLXElementQuantityTree tree;
    tree.fill(project.details(), project.project());
    struct Case
    {
        QString text;
        QStringList shown;
    };
    // 体积 is found in two branches that share the ancestor 土建, which must still be listed once. The
    // leaf 面积 beside the first match is neither above nor below it and stays out.
    const Case cases[] = {
        {"体积",
         {"土建", "  墙", "    墙", "      体积=3.75 m3", "  梁", "    梁",
          "      体积=0.0002 m3"}},
        {"给排水", {"给排水", "  管道(水)", "    长度=2 m"}},
        {"保温", {"土建", "  墙", "    保温墙"}},
        {"墙", // the category and its element types, with everything under them
         {"土建", "  墙", "    墙", "      体积=3.75 m3", "      面积=4 m2", "    保温墙"}},
        {"M2", {}}, // units are not searched
        {"%", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QList<int> ids = tree.search(c.text);
        // The lines come in table order, so the order in which the search lists its ids is not
        // tested here.
        EXPECT_EQ(treeLines(tree.table(), idFilter(ids)), c.shown);
    }
    // An empty text finds no nodes, rather than every node.
    EXPECT_TRUE(tree.search(QString()).isEmpty());
}

class ElementQuantityWndTest : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    void SetUp() override
    {
        addProjectEdos(m_project);
        addQuantities(m_project);
        m_window.setProject(m_project.project());
        m_window.loadQuantities(m_project.details());
    }

    QStringList shown() const
    {
        return treeLines(m_window.tree().table(), m_window.currentFilter());
    }

    void search(const QString &text)
    {
        m_window.filterEdit()->setText(text);
        m_window.onFilter();
    }

    FreshProject m_project{11, QStringLiteral("Tower"), GetParam()};
    DLXEDOElementQuantityWnd m_window;
    QTemporaryDir m_folder;
};

// Escape closes the window, as it closes a dialog.
TEST_P(ElementQuantityWndTest, EscapeClosesTheWindow)
{
    EXPECT_TRUE(escapeClosesFromSearchAndGrid(m_window));
}

TEST_P(ElementQuantityWndTest, ASearchWithoutMatchesLeavesTheFilterAndARefillSearchesAgain)
{
    search("给排水");
    const QString filter = m_window.currentFilter();
    search("no such name");
    // After a search without matches the filter and matches() no longer agree: the filter is still
    // that of 给排水, while the list of matches is empty.
    EXPECT_EQ(m_window.currentFilter(), filter);
    EXPECT_TRUE(m_window.matches().isEmpty());
    search(QString());
    EXPECT_EQ(m_window.currentFilter(), filter);

    // The new tree's nodes have new ids: the search runs again on them.
    m_project.clearDetails();
    // Puts a 土建 branch into the new tree that the filter must hide. Only 给排水 is expected, so the
    // text searched again is the last one that matched, not the failed or the empty one.
    m_project.quantity(1, "体积", 7);
    m_project.quantity(4, "长度", 5, "m");
    m_window.loadQuantities(m_project.details());
    EXPECT_EQ(shown(), (QStringList{"给排水", "  管道(水)", "    长度=5 m"}));
    // Without a parent index the model counts top-level rows, so this is 给排水 alone and not its
    // three nodes.
    EXPECT_EQ(m_window.model()->rowCount(), 1);

    // Now the tree has no 给排水 at all. The kept search matches nothing, and the window shows
    // nothing instead of everything until onClear.
    m_project.clearDetails();
    m_project.quantity(1, "体积", 7);
    m_window.loadQuantities(m_project.details());
    EXPECT_TRUE(shown().isEmpty());
    m_window.onClear();
    EXPECT_EQ(shown(), (QStringList{"土建", "  墙", "    墙", "      体积=7 m3"}));
}

TEST_P(ElementQuantityWndTest, TheSearchHelpersAddDescendantsAndAncestorsOnce)
{
    const TVQTable table = m_window.tree().table();
    // The names looked up with this occur once in the tree; 墙 or 梁 would be ambiguous, as a
    // category and an element type share each of them.
    auto idOf = [&table](const QString &name) { return table.locate("Name", name).id(); };
    auto names = [&table](const QList<int> &ids) {
        QStringList listed;
        for (const int id : ids)
            listed.append(table.recordById(id).asString("Name"));
        return listed;
    };
    // Ancestors: the parents up to the specialty, not the node itself.
    m_window.addAncestors(idOf("=1+2"));
    // The nearest parent comes first: the element type 梁, then the category 梁, then the specialty.
    EXPECT_EQ(names(m_window.matches()), (QStringList{"梁", "梁", "土建"}));
    // Descendants: the whole subtree below the node, depth first.
    m_window.addDescendants(idOf("给排水"));
    EXPECT_EQ(names(m_window.matches()), (QStringList{"梁", "梁", "土建", "管道(水)", "长度"}));
    // Nodes already listed are not listed again, and the walk up stops at them.
    m_window.addAncestors(idOf("=1+2"));
    m_window.addDescendants(idOf("给排水"));
    EXPECT_EQ(m_window.matches().size(), 5);
    // The two starting nodes were never listed, so =1+2 and 给排水 are missing here. 管道(水) keeps its
    // indent because the depth is counted over the whole table.
    EXPECT_EQ(treeLines(table, idFilter(m_window.matches())),
              (QStringList{"土建", "  梁", "    梁", "  管道(水)", "    长度=2 m"}));
}

TEST_P(ElementQuantityWndTest, AFailedFillKeepsTheTreeAndTellsTheUser)
{
    XKQMessageBoxRecorder boxes;
    {
        RefuseInserts refuse(m_window.tree().table());
        m_window.loadQuantities(m_project.details());
    }
    EXPECT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(shown(), fullTree);
}

TEST_P(ElementQuantityWndTest, ExportWritesOneRowPerLeafOfTheTreeShown)
{
    const QString path = m_folder.filePath("tree.xlsx");
    ExportRun run = runExport([this] { m_window.slotExportSelection(); }, path);
    EXPECT_EQ(run.messages, QStringList{"SuccessImport"});
    XlsxReadBack book = readXlsx(path);
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    EXPECT_EQ(book.sheet(0).value("title").toString(), QStringLiteral("Element Quantity"));
    // Holds the workbook by reference, so after book is assigned again below it reads the second
    // export.
    auto row = [&book](int r) { return book.rowText(0, r, 1, 6); };
    const QStringList expected{
        "Specialty|ElementTypeGroup|ElementType|QuantityType|Quantity|Unit",
        "土建|墙|墙|体积|3.75|m3",
        "土建|墙|墙|面积|4|m2",
        "土建||墙|保温墙||", // an element type without quantities
        "土建|梁|梁|体积|0.0002|m3",
        "土建|梁|梁|长度|0|m",
        "土建|梁|梁|=1+2|1|m3",
        "土建||轴网|数量|100000.1234|个", // an element type without a category
        "给排水||管道(水)|长度|2|m",
    };
    ASSERT_EQ(book.rowCount(0), expected.size());
    for (int r = 1; r <= expected.size(); ++r)
        EXPECT_EQ(row(r), expected[r - 1]) << r;
    EXPECT_EQ(book.cell(0, 1, 1).value("border").toString(), QStringLiteral("thin"));
    // Row 7 is the quantity named =1+2, which must be stored as text and not as a formula.
    EXPECT_EQ(book.cell(0, 7, 4).value("type").toString(), QStringLiteral("str"));
    EXPECT_EQ(book.cell(0, 2, 5).value("type").toString(), QStringLiteral("float"));
    EXPECT_EQ(book.cell(0, 8, 5).value("value").toDouble(), 100000.1234);

    search("管道");
    // Exports to the same path, so the new workbook has to replace the nine rows of the first one
    // with a header and one leaf.
    run = runExport([this] { m_window.slotExportSelection(); }, path);
    book = readXlsx(path);
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    ASSERT_EQ(book.rowCount(0), 2);
    EXPECT_EQ(row(2), QStringLiteral("给排水||管道(水)|长度|2|m"));
}

INSTANTIATE_OVER_LIFECYCLES(ElementQuantityWndTest);
