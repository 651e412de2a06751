// The grid window base and its table view: data source and model made or borrowed, the grid
// emptied without a project, the row actions on the tool bar, and a picture of the window.
#include "DLXCustomTableView.h"
#include "DLXCustomTableWidget.h"
#include "ShellTestSupport.h"
#include "TVQDataSourceOperatorAction.h"
#include "TVQEnums.h"
#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "TVQView.h"
#include "TestModel.h"

#include <QDir>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace tvq;

namespace {

QString dataFile(const QString &name)
{
    return QDir(QStringLiteral(SHELL_TEST_DATA_DIR)).filePath(name);
}

// The tool bar's entries by text, "-" for a separator.
QStringList toolBarTexts(const QToolBar *toolBar)
{
    QStringList texts;
    for (const QAction *action : toolBar->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Floor(ID, Name, Elevation, Height) with three floors, laid out by Floors.TVF.
struct CustomTableTest : ::testing::Test
{
    // The table is defined in design mode and the rows are written in operating mode, so the mode
    // changes between the two steps.
    CustomTableTest()
    {
        model.setMode(mmDesign);
        TVQTable floors = testmodel::addTable(model, QStringLiteral("Floor"),
                                              {{"ID", fkPrimaryKey, dtLongInt},
                                               {"Name", fkNormalData, dtString},
                                               {"Elevation", fkNormalData, dtDouble},
                                               {"Height", fkNormalData, dtDouble}});
        model.setMode(mmOperating);
        const struct
        {
            const char *name;
            double elevation;
            // Each elevation is the one below plus its height: 0 + 3.3 = 3.3, then 3.3 + 3 = 6.3.
            double height;
        } rows[] = {{"Floor 1", 0, 3.3}, {"Floor 2", 3.3, 3}, {"Roof", 6.3, 1.2}};
        for (const auto &row : rows) {
            // The ID is not set here; the record joins the table only with appendRecord, after its
            // fields are filled.
            TVQRecord floor = floors.newRecord();
            floor.setAsString(QStringLiteral("Name"), QString::fromUtf8(row.name));
            floor.setAsFloat(QStringLiteral("Elevation"), row.elevation);
            floor.setAsFloat(QStringLiteral("Height"), row.height);
            floors.appendRecord(floor);
        }
        view = floors.createView(QString());
    }

    // Declared before the view, so the view is destroyed first and does not outlive its model.
    TVQModel model = testmodel::engine().createModel(false);
    TVQView view;

    // A window over the floors, laid out by Floors.TVF and showing their rows.
    std::unique_ptr<DLXCustomTableWidget> openWindow(QWidget *parent = nullptr) const
    {
        // With a parent given, both the parent and this pointer would delete the window. The
        // caller must let the window go before the parent, which declaring it after the parent
        // ensures.
        auto window =
            std::make_unique<DLXCustomTableWidget>(dataFile(QStringLiteral("Floors.TVF")), parent);
        // The views come first: a source made active without views shows no rows.
        window->dataSource()->setViews({view});
        window->dataSource()->setActive(true);
        return window;
    }
};

TEST_F(CustomTableTest, AViewWithoutAGridNameLoadsNoLayoutButBindsItsOwnModelAndSource)
{
    // The braces matter: with round brackets this would declare a function.
    DLXCustomTableView table{QString()};
    ASSERT_NE(table.dataSource(), nullptr);
    EXPECT_EQ(table.dataSource()->gridSetting(), nullptr);
    ASSERT_NE(table.gridModel(), nullptr);
    // Qualified because an item model's own parent(index) hides the parent of QObject.
    EXPECT_EQ(table.gridModel()->QObject::parent(), &table);
    EXPECT_EQ(table.gridModel()->dataSource(), table.dataSource());
    EXPECT_EQ(table.dataSourceModel(), table.gridModel()) << "the view shows it";
    EXPECT_EQ(table.gridDataSource(), table.dataSource());
}

TEST_F(CustomTableTest, ABorrowedSourceAndModelAreUsedAndOutliveTheView)
{
    TVQGridDataSourceModel model;
    auto *grid = new TVQGridDataSource;
    // Our own reference, so that the grid can still be examined after the view has gone.
    grid->retain();
    {
        DLXCustomTableView table(dataFile(QStringLiteral("Floors.TVF")), nullptr, grid, &model);
        EXPECT_EQ(table.dataSource(), grid);
        EXPECT_EQ(table.gridModel(), &model);
        EXPECT_EQ(model.dataSource(), grid);
        EXPECT_EQ(grid->settingFileName(), dataFile(QStringLiteral("Floors.TVF")));
        // A parent would make the view delete this model, which lives on the stack.
        EXPECT_EQ(model.QObject::parent(), nullptr);
    }
    // The borrowed model and our own reference keep the data source alive.
    EXPECT_EQ(model.gridDataSource(), grid);
    // Two references are left, the model's and ours. Giving ours up returns the count that
    // remains, 2 - 1 = 1, which shows that the view gave back what it took.
    EXPECT_EQ(grid->release(), 1);
}

TEST_F(CustomTableTest, EverySelectionChangeIsSignalled)
{
    auto window = openWindow();
    DLXCustomTableView *table = window->view();
    // Set up after the window is filled, so changes made while opening are not counted.
    QSignalSpy changes(table, &DLXCustomTableView::sigSelectionChanged);
    // Select adds to the selection and does not replace it. Two rows added and one clearing of a
    // selection that is not empty make the three signals.
    table->selectionModel()->select(table->model()->index(1, 0), QItemSelectionModel::Select);
    table->selectionModel()->select(table->model()->index(2, 0), QItemSelectionModel::Select);
    table->selectionModel()->clearSelection();
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(CustomTableTest, WithoutAProjectTheGridIsEmpty)
{
    auto window = openWindow();
    // Rows must be there first, or the zero below would prove nothing.
    ASSERT_GT(window->model()->rowCount(), 0);
    window->setProject(nullptr);
    EXPECT_EQ(window->project(), nullptr);
    EXPECT_FALSE(window->dataSource()->isActive());
    EXPECT_EQ(window->model()->rowCount(), 0);
    // Switching the source on again tells a source that lost its views from one that was merely
    // switched off.
    window->dataSource()->setActive(true);
    EXPECT_EQ(window->model()->rowCount(), 0) << "no views are left to show";
}

TEST_F(CustomTableTest, TheWindowIsAPageWithAFixedToolBarAroundTheView)
{
    QWidget host;
    auto window = openWindow(&host);
    EXPECT_FALSE(window->isWindow()) << "a main window would be a window of its own";
    EXPECT_EQ(window->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(window->centralWidget(), window->view());
    EXPECT_FALSE(window->toolBar()->isMovable());
    EXPECT_EQ(window->toolBarArea(window->toolBar()), Qt::TopToolBarArea);
    EXPECT_EQ(window->dataSource(), window->view()->dataSource());
    EXPECT_EQ(window->model(), window->view()->gridModel());
    // The two separators are the places the row actions are later put in front of.
    EXPECT_EQ(toolBarTexts(window->toolBar()), QStringList({"-", "-"}));
}

TEST_F(CustomTableTest, RowActionsGoBeforeTheirSeparatorOnceEach)
{
    // Insert (4) and Delete (5) go before the first separator, the moves and levels (0 to 3)
    // before the second, each group in the order listed. For {5, 0, 9, -1, 4, 0} that gives Delete
    // and Insert, then MoveUp; 9 and -1 make nothing, and the second 0 adds nothing.
    const struct
    {
        const char *name;
        QVector<qint32> kinds;
        QStringList toolBar;
    } cases[] = {
        {"none listed", {}, {"-", "MoveUp", "MoveDown", "LevelUp", "LevelDown", "-"}},
        {"4 5", {4, 5}, {"Insert", "Delete", "-", "-"}},
        {"unknown and repeated", {5, 0, 9, -1, 4, 0}, {"Delete", "Insert", "-", "MoveUp", "-"}},
    };
    for (const auto &c : cases) {
        auto window = openWindow();
        window->actionKinds() = c.kinds;
        // The count returned is of list entries gone through, not of actions made: the last case
        // returns 6 for three actions. An empty list stands for the four moves and levels.
        const int processed = c.kinds.isEmpty() ? 4 : c.kinds.size();
        EXPECT_EQ(window->createRowActions(), processed) << c.name;
        // A second call returns the same count and leaves the tool bar as it was.
        EXPECT_EQ(window->createRowActions(), processed) << c.name;
        EXPECT_EQ(toolBarTexts(window->toolBar()), c.toolBar) << c.name;
        for (int kind = 0; kind < DLXCustomTableWidget::RowActionKindCount; ++kind) {
            TVQDataSourceOperatorAction *action =
                window->rowAction(DLXCustomTableWidget::RowActionKind(kind));
            // A kind without an action looks up a null text, which no expected bar contains, so
            // both sides are false.
            EXPECT_EQ(action != nullptr, c.toolBar.contains(action ? action->text() : QString()))
                << c.name << kind;
            if (!action)
                continue;
            EXPECT_EQ(action->dataSource(), window->dataSource()) << kind;
            EXPECT_FALSE(action->icon().isNull()) << kind;
        }
    }
}

TEST_F(CustomTableTest, SubclassEntriesGoBeforeTheFirstSeparatorOrAtTheEnd)
{
    auto window = openWindow();
    QAction first(QStringLiteral("First"));
    QAction last(QStringLiteral("Last"));
    // The bar grows from "- -" to "- - Last", then "First - - Last", then "First - - - Last", then
    // "First - - - Last -". Insert and MoveUp still go before the window's own two separators, not
    // before the one the subclass inserted.
    window->addAction(&last);
    window->insertAction(&first);
    window->insertSeparator();
    window->addSeparator();
    // The kinds have to be set before createRowActions(), which reads them.
    window->actionKinds() = {4, 0};
    window->createRowActions();
    EXPECT_EQ(toolBarTexts(window->toolBar()),
              QStringList({"First", "-", "Insert", "-", "MoveUp", "-", "Last", "-"}));
}

// A window that makes its own tool bar.
struct PlainToolBarWindow : DLXCustomTableWidget
{
    // EmptyToolBar leaves out the two separators, so there is no fixed place to insert before.
    explicit PlainToolBarWindow(const QString &gridName)
        : DLXCustomTableWidget(gridName, EmptyToolBar, nullptr)
    {
    }
};

TEST_F(CustomTableTest, AnEmptyToolBarHoldsOnlyTheSubclassEntriesInOrder)
{
    PlainToolBarWindow window(dataFile(QStringLiteral("Floors.TVF")));
    EXPECT_TRUE(window.toolBar()->actions().isEmpty());
    EXPECT_EQ(window.centralWidget(), window.view());
    QAction first(QStringLiteral("First"));
    QAction last(QStringLiteral("Last"));
    window.addAction(&first);
    window.addSeparator();
    // Goes to the end: a separator the subclass adds does not become the place for insertions. The
    // Insert action below lands at the end for the same reason.
    window.insertAction(&last);
    window.actionKinds() = {4};
    window.createRowActions();
    EXPECT_EQ(toolBarTexts(window.toolBar()), QStringList({"First", "-", "Last", "Insert"}));
}

// Shown as a window of its own, the grid closes on a plain Escape from its grid, as a dialog
// ends; embedded in another window it leaves the key to that window.
TEST_F(CustomTableTest, AGridWindowOfItsOwnClosesOnEscape)
{
    // Counts the Escapes that the embedded grid leaves to the window around it.
    struct Host : QWidget
    {
        int escapes = 0;
        void keyPressEvent(QKeyEvent *event) override { escapes += event->key() == Qt::Key_Escape; }
    };
    const struct
    {
        const char *what;
        bool embedded;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } cases[] = {
        {"its own window", false, Qt::NoModifier, true},
        {"with Shift", false, Qt::ShiftModifier, false},
        {"embedded", true, Qt::NoModifier, false},
    };
    for (const auto &c : cases) {
        Host host;
        auto window = openWindow(c.embedded ? &host : nullptr);
        // The flags are set before show(), since changing them hides a widget.
        if (c.embedded)
            window->setWindowFlags(Qt::Widget);
        // The host is shown first: a child counts as visible only while its parent is.
        host.show();
        window->show();
        // Sent to the grid, not to the window, so the key has to travel up from where the user
        // would press it.
        QTest::keyClick(window->view(), Qt::Key_Escape, c.modifiers);
        EXPECT_EQ(window->isVisible(), !c.closes) << c.what;
        EXPECT_EQ(host.escapes, c.embedded ? 1 : 0) << c.what;
    }
}

TEST_F(CustomTableTest, Screenshot)
{
    auto window = openWindow();
    window->actionKinds() = {4, 5, 0, 1, 2, 3};
    window->createRowActions();
    window->resize(640, 300);
    window->show();
    // Lets the pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    shelltest::saveScreenshot(window.get(), QStringLiteral("custom_table_widget"));
}

} // namespace
