// The grid actions over a record table view in tree mode: which action is enabled on which
// row, the selected rows they work on, text or record copies, deletes decided record by record
// by the enabled expression, expanding and collapsing; and a picture of a view with its
// actions in a tool bar and a context menu.
#include "ActionFixture.h"

#include "TVQClipbrdRule.h"
#include "TVQCopyAction.h"
#include "TVQDataSourceModel.h"
#include "TVQGridCopyAction.h"
#include "TVQGridCutAction.h"
#include "TVQGridDeleteAction.h"
#include "TVQGridPasteAction.h"
#include "TVQGridTreeAction.h"
#include "TVQTableView.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

using namespace actiontests;

namespace {

struct GridActionTest : ActionTest
{
    GridActionTest()
    {
        itemModel.setDataSource(source);
        view.setModel(&itemModel);
        view.setTreeMode(true);
        view.resize(360, 220);
        for (TVQGridAction *action : actions())
            action->setGridView(&view);
        TVQClipbrdRule rule;
        actionmodels::addFloorsWithRooms(rule);
        const QString ruleFile = ruleFolder.filePath(QStringLiteral("floors.xml"));
        rule.saveToFile(ruleFile);
        for (TVQGridCopyAction *action : {&copy, static_cast<TVQGridCopyAction *>(&cut)}) {
            action->setRuleIsFile(0);
            action->setRuleSource(ruleFile);
        }
    }
    QVector<TVQGridAction *> actions()
    {
        return {&remove, &copy, &cut, &paste, &expand, &collapse};
    }
    QModelIndex cell(const QString &name, int column) const
    {
        const QModelIndex index = view.viewIndexOf(itemModel.indexOfNode(row(name), column));
        return index;
    }
    // Makes the row current and selects the listed cells (whole rows for a column of -1).
    void select(const QString &current, const QVector<QPair<QString, int>> &cells = {})
    {
        view.setCurrentIndex(cell(current, 0));
        view.selectionModel()->clearSelection();
        for (const auto &c : cells) {
            const auto flags = c.second < 0
                                   ? QItemSelectionModel::Select | QItemSelectionModel::Rows
                                   : QItemSelectionModel::Select;
            view.selectionModel()->select(cell(c.first, qMax(c.second, 0)), flags);
        }
    }
    QStringList names(const TVQCustomRowNodeVector &nodes) const
    {
        QStringList list;
        for (const TVQCustomRowNode *node : nodes)
            list << actionmodels::rowName(node);
        return list;
    }

    QTemporaryDir ruleFolder;
    TVQDataSourceModel itemModel;
    TVQTableView view;
    TVQGridDeleteAction remove{QStringLiteral("Delete")};
    TVQGridCopyAction copy{QStringLiteral("Copy")};
    TVQGridCutAction cut{QStringLiteral("Cut")};
    TVQGridPasteAction paste{QStringLiteral("Paste")};
    TVQGridExpandAction expand{QStringLiteral("Expand")};
    TVQGridCollapseAction collapse{QStringLiteral("Collapse")};
};

} // namespace

// Each row made current with its whole row selected; "" is no current row and no selection.
TEST_F(GridActionTest, EachGridActionIsEnabledOnTheRowsItWorksOn)
{
    const QStringList rows{"A", "A1a", "B", "total", ""};
    const struct
    {
        TVQGridAction *action;
        const char *enabled;
    } cases[] = {
        {&remove, "+++--"}, {&copy, "+++--"},   {&cut, "+++--"},
        {&paste, "+++--"},  {&expand, "+++++"}, {&collapse, "+++--"},
    };
    for (const auto &c : cases) {
        QString marks;
        for (const QString &name : rows) {
            if (name.isEmpty()) {
                view.selectionModel()->clear();
                source->setCurrentNode(nullptr);
            } else {
                select(name, {{name, -1}});
            }
            marks += c.action->calcEnabled() ? QLatin1Char('+') : QLatin1Char('-');
        }
        EXPECT_EQ(marks, QLatin1String(c.enabled)) << c.action->text().toStdString();
    }
}

// An application's copy action makes its own rule: the enable check and the copy ask it.
TEST_F(GridActionTest, ACopyActionsOwnRuleStepsAreTheOnesRun)
{
    struct OwnRuleCopy : TVQGridCopyAction
    {
        using TVQGridCopyAction::TVQGridCopyAction;
        void ensureRule(const TVQRecord &record) override
        {
            ++ensured;
            TVQGridCopyAction::ensureRule(record);
        }
        void prepareRule(const TVQRecord &record) override
        {
            ++prepared;
            TVQGridCopyAction::prepareRule(record);
        }
        int ensured = 0;
        int prepared = 0;
    } own{QStringLiteral("Copy")};
    own.setGridView(&view);
    own.setRuleIsFile(0);
    own.setRuleSource(copy.ruleSource());
    select("A", {{"A", -1}});
    EXPECT_TRUE(own.calcEnabled());
    EXPECT_GE(own.ensured, 1);
    own.trigger();
    EXPECT_EQ(own.prepared, 1);
}

TEST_F(GridActionTest, SelectedRowsAreRecordRowsOnceInSelectionOrder)
{
    select(QStringLiteral("B"), {{"B", 0}, {"A1", 1}, {"total", 0}});
    EXPECT_EQ(names(remove.selectedRowNodes()), (QStringList{"B", "A1"}));
    EXPECT_FALSE(remove.isSingleWholeRowSelected());
    select(QStringLiteral("A2"), {{"A2", -1}});
    EXPECT_TRUE(remove.isSingleWholeRowSelected());
    // No selection: the current row, whatever its kind.
    select(QStringLiteral("total"));
    EXPECT_EQ(names(remove.selectedRowNodes()), QStringList{"<total>"});
}

// Five floors at three levels and the total row; an inactive or missing view counts none.
TEST_F(GridActionTest, TheRowCountCoversEveryLevel)
{
    EXPECT_EQ(expand.descendantCount(), 6);
    TVQGridExpandAction unattached;
    EXPECT_EQ(unattached.descendantCount(), 0);
    source->setActive(false);
    EXPECT_EQ(expand.descendantCount(), 0);
}

TEST_F(GridActionTest, APartOfARowIsCopiedAsTextAndOneWholeRowAsRecords)
{
    int recordCopies = 0;
    QObject::connect(&copy, &TVQGridCopyAction::beforeCopyToClipbrd,
                     [&recordCopies](TVQClipbrdRule *, TVQModel) { ++recordCopies; });
    select(QStringLiteral("A1"));
    copy.trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    select(QStringLiteral("A1"), {{"A1", 0}, {"A1", 1}, {"A2", 0}, {"A2", 1}});
    copy.trigger();
    // The view copies the block: A1a between them gives empty cells.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A1\t2\r\n\t\r\nA2\t4"));
    EXPECT_EQ(recordCopies, 0);

    select(QStringLiteral("A1"), {{"A1", -1}});
    copy.trigger();
    EXPECT_EQ(recordCopies, 1);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    // Text on the clipboard goes into the cells, never into new records.
    select(QStringLiteral("B"), {{"B", 0}});
    QGuiApplication::clipboard()->setText(QStringLiteral("X"));
    EXPECT_TRUE(paste.calcEnabled());
    paste.trigger();
    EXPECT_EQ(tree(), QStringLiteral("A (A1 (A1a), A2), X, <total>"));
    EXPECT_EQ(floors().recordCount(), 5);
}

TEST_F(GridActionTest, CopiedRowsArePastedNextToTheCurrentRow)
{
    select(QStringLiteral("A1"), {{"A1", -1}});
    copy.trigger();
    select(QStringLiteral("B"), {{"B", -1}});
    paste.pasteBefore = false;
    ASSERT_TRUE(paste.calcEnabled());
    paste.trigger();
    EXPECT_EQ(tree(), QStringLiteral("A (A1 (A1a), A2), B, A1, <total>"));
    EXPECT_TRUE(boxTexts().isEmpty());

    // A cut of the two selected rows takes them with their subtrees, once.
    select(QStringLiteral("A2"), {{"A2", -1}, {"B", -1}});
    cut.trigger();
    EXPECT_EQ(tree(), QStringLiteral("A (A1 (A1a)), A1, <total>"));
    EXPECT_TRUE(actionmodels::orphanKeys(FloorTree::model).isEmpty());
}

// The delete action's enabled expression is asked for the current record (the action's state)
// and for every selected record (what the operator may delete).
TEST_F(GridActionTest, TheEnabledExpressionDecidesRecordByRecordWhatIsDeleted)
{
    remove.setEnabledExpression(QStringLiteral("Name <> 'B'"));
    select(QStringLiteral("B"), {{"A2", -1}, {"B", -1}});
    EXPECT_FALSE(remove.isEnabled());
    select(QStringLiteral("A2"), {{"A2", -1}, {"B", -1}});
    EXPECT_TRUE(remove.isEnabled());
    remove.trigger();
    EXPECT_EQ(tree(), QStringLiteral("A (A1 (A1a)), B, <total>"));

    // All must pass the rules; the expression answers row by row: B stays and the others go,
    // and a delete it refuses for every row does nothing and shows nothing.
    remove.allMustPass = true;
    select(QStringLiteral("A1"), {{"A1", -1}, {"B", -1}});
    EXPECT_TRUE(remove.calcEnabled());
    remove.trigger();
    EXPECT_EQ(tree(), QStringLiteral("A, B, <total>"));
    const QByteArray before = bytes();
    select(QStringLiteral("A"), {{"B", -1}});
    remove.trigger();
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_TRUE(bytes() == before);
}

// Every grid operator action binds its own log-command event into its operator; an edit's
// command still stays with its model, whose own log takes it, unless an owner sets a sink.
TEST_F(GridActionTest, AGridEditsCommandStaysWithItsModelUnlessASinkIsSet)
{
    const QVector<TVQGridOperatorAction *> bound = {&remove, &copy, &cut, &paste};
    for (TVQGridOperatorAction *action : bound)
        EXPECT_EQ(action->editOperator()->logCommandEvent(), action)
            << action->metaObject()->className();

    CommandCount log;
    source->setLogCommandHandler(&log);
    model.fetchCommand();
    select(QStringLiteral("B"), {{"B", -1}});
    remove.trigger();
    EXPECT_EQ(log.count, 0);
    EXPECT_FALSE(model.fetchCommand().isEmpty());
    // An owner that makes the action the sink logs through the data source (while a row is
    // current after the edit).
    remove.setLogCommandSink(&remove);
    select(QStringLiteral("A1a"), {{"A1a", -1}});
    remove.trigger();
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(tree(), QStringLiteral("A (A1, A2), <total>"));
    source->setLogCommandHandler(nullptr);
}

TEST_F(GridActionTest, TreeActionsExpandAndCollapseTheCurrentRowOrAll)
{
    const auto shown = [this] {
        int rows = 0;
        for (int r = 0; r < view.model()->rowCount(); ++r)
            rows += view.isRowHidden(r) ? 0 : 1;
        return rows;
    };
    const int all = shown();
    select(QStringLiteral("A"));
    collapse.trigger();
    EXPECT_EQ(shown(), all - 3);
    expand.trigger();
    EXPECT_EQ(shown(), all);
    collapse.mode = TVQGridTreeAction::AllRows;
    collapse.trigger();
    EXPECT_EQ(shown(), 3);
    expand.mode = TVQGridTreeAction::AllRows;
    expand.trigger();
    EXPECT_EQ(shown(), all);
}

TEST_F(GridActionTest, TheViewWithItsActionsInAToolBarAndAContextMenu)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(&window);
    QMenu menu;
    for (TVQGridAction *action : actions()) {
        bar->addAction(action);
        menu.addAction(action);
    }
    layout->addWidget(bar);
    view.setParent(&window);
    layout->addWidget(&view);
    window.resize(560, 300);
    window.show();
    select(QStringLiteral("A2"), {{"A2", -1}});
    for (TVQGridAction *action : actions())
        action->setEnabled(action->calcEnabled());
    QCoreApplication::processEvents();

    QImage image = window.grab().toImage();
    menu.adjustSize();
    const QImage menuImage = menu.grab().toImage();
    QPainter painter(&image);
    // The menu opens at the selected row, right of its cells.
    const QRect rowCell = view.visualRect(cell("A2", 1));
    painter.drawImage(view.viewport()->mapTo(&window, rowCell.topRight() + QPoint(12, -40)),
                      menuImage);
    painter.end();
    const QString folder =
        QDir(QStringLiteral(LOFTWISE_BINARY_DIR)).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("record-actions.png"))));
    view.setParent(nullptr);
}

// A receiver connected by signature names the format name's text type as the framework does.
TEST(CopyActionSignals, TheFormatNameQueryHasTheFrameworksSignature)
{
    for (const QMetaObject *meta :
         {&TVQCopyAction::staticMetaObject, &TVQGridCopyAction::staticMetaObject}) {
        SCOPED_TRACE(meta->className());
        EXPECT_GE(meta->indexOfSignal("queryClipbrdFmtStr(int,GString&)"), 0);
    }
}
