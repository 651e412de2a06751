// The record table view over a grid: clicks, keys and data-source navigation keep the view's
// current cell and the data source's current row in step; layout from the setting; selected
// records; a picture of the fixture grid.
#include "CorvaneHeaderView.h"
#include "GridModelFixture.h"
#include "TVQCellAttributes.h"
#include "TVQGridSetting.h"
#include "TVQTableView.h"
#include "TVQTableView_p.h"

#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace gridsource;

namespace {

struct TableViewTest : GridModelTest
{
    std::unique_ptr<TVQTableView> table;

    void SetUp() override
    {
        GridModelTest::SetUp();
        table = std::make_unique<TVQTableView>();
        table->resize(640, 300);
        table->setModel(model.get());
        table->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        table.reset();
        GridModelTest::TearDown();
    }
    // The view's current cell and the data source's current row and column agree.
    void expectInStep(const char *step) const
    {
        const QModelIndex current = currentDataIndex();
        EXPECT_EQ(model->rowNode(current), grid->currentRowNode()) << step;
        EXPECT_EQ(current.column(), grid->currentColumn()) << step;
    }
    // The view shows the model through its tree proxy and the footer's body model.
    QModelIndex currentDataIndex() const { return table->toDataIndex(table->currentIndex()); }
    QRect cellRect(int row, int column) const
    {
        return table->visualRect(table->viewIndexOf(model->index(row, column)));
    }
    QPoint cellCentre(int row, int column) const { return cellRect(row, column).center(); }
};

TEST_F(TableViewTest, CurrentCellAndDataSourceStayInStep)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    EXPECT_EQ(model->rowNode(currentDataIndex()), grid->rootNode()->childAt(2));
    expectInStep("click");
    QTest::keyClick(table->viewport(), Qt::Key_Down);
    EXPECT_EQ(currentDataIndex().row(), 3);
    expectInStep("key down");
    QTest::keyClick(table->viewport(), Qt::Key_Right);
    expectInStep("key right");
    grid->moveNext();
    EXPECT_EQ(currentDataIndex().row(), 4);
    expectInStep("data source moves on");
    grid->moveFirst();
    expectInStep("data source moves first");
    addItem(QStringLiteral("Inserted"), 1, 1);
    expectInStep("record inserted");
    EXPECT_EQ(model->rowCount(), 8);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(5, 0));
    expectInStep("click after insert");
}

// Grouping shows the rows through a group model, the footer strip hidden: the view still
// follows the data source's current row, with and without group columns.
TEST_F(TableViewTest, TheViewFollowsTheDataSourceWhileGrouping)
{
    grid->gridSetting()->setTotalRowAtFooter(false);
    table = std::make_unique<TVQTableView>();
    table->setModel(model.get());
    ASSERT_FALSE(table->footerVisible());
    table->setGroupMode(true);
    ASSERT_TRUE(table->isGroupMode());
    for (const QVector<int> &groups : {QVector<int>(), QVector<int>{2}}) {
        SCOPED_TRACE(groups.isEmpty() ? "no group columns" : "grouped by a column");
        table->groupChanged(groups);
        grid->setCurrentCell(grid->rootNode()->childAt(2), 1);
        expectInStep("current cell set");
        EXPECT_TRUE(table->currentIndex().isValid());
        grid->moveNext();
        expectInStep("data source moves on");
        grid->moveLast();
        expectInStep("data source moves last");
        grid->moveFirst();
        expectInStep("data source moves first");
    }
}

// A reset clears the view's current cell inside Qt; the data source keeps its row through it and
// the view shows that row again afterwards.
TEST_F(TableViewTest, AResetKeepsTheDataSourcesCurrentRow)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    const TVQRecord chosen = grid->currentRowNode()->record();
    ASSERT_TRUE(chosen);
    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    grid->beginUpdate();
    grid->requestRefresh();
    grid->endUpdate();
    ASSERT_GE(resets.count(), 1);
    ASSERT_NE(grid->currentRowNode(), nullptr);
    EXPECT_EQ(grid->currentRowNode()->record(), chosen);
    EXPECT_EQ(grid->currentColumn(), 1);
    expectInStep("after the reset");
}

// A column the setting shows keeps a width it can be seen at when the setting's width is 0.
TEST_F(TableViewTest, AShownColumnOfNoWidthKeepsItsWidth)
{
    const int before = table->columnWidth(1);
    ASSERT_GT(before, 0);
    grid->setColumnWidth(1, 0);
    grid->setActive(false);
    grid->loadGridSetting(dataFile(QStringLiteral("Items.TVF")));
    grid->setColumnWidth(1, 0);
    grid->setActive(true);
    EXPECT_FALSE(table->isColumnHidden(1));
    EXPECT_EQ(table->columnWidth(1), before);
}

// A subclass brings its own private part; the view's slots are reachable by name.
TEST_F(TableViewTest, SubclassesBringTheirPrivatePart)
{
    struct OwnPrivate : TVQTableViewPrivate
    {
        int own = 7;
    };
    struct OwnView : TVQTableView
    {
        OwnView()
            : TVQTableView(*new OwnPrivate, nullptr)
        {}
    } view;
    view.setModel(model.get());
    EXPECT_EQ(view.dataSourceModel(), model.get());
    for (const char *slot : {"setCurrentIndex(QModelIndex)", "beforeReset()", "doReset()",
                             "afterReset()", "updateRowNode(QModelIndex,int)"})
        EXPECT_GE(view.metaObject()->indexOfSlot(slot), 0) << slot;
}

TEST_F(TableViewTest, AVetoingHandlerKeepsTheCurrentCell)
{
    struct Veto : TVQBeforeCurrentChangeEvent
    {
        void beforeCurrentChange(TVQDataSourceCell, TVQDataSourceCell, int, bool *canMove,
                                 bool &) override
        {
            *canMove = false;
        }
    } veto;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    grid->beforeCurrentChangeHandlers.append(&veto);
    QTest::keyClick(table->viewport(), Qt::Key_Down);
    EXPECT_EQ(currentDataIndex().row(), 2);
    expectInStep("vetoed");
}

TEST_F(TableViewTest, LayoutComesFromTheSetting)
{
    EXPECT_TRUE(table->layoutApplied());
    EXPECT_EQ(table->columnWidth(0), 100);
    EXPECT_EQ(table->columnWidth(5), 130);
    // The header row's two cells with one merge id show as one.
    EXPECT_EQ(cellRect(0, 0).width(), 180);
    // A column resized by hand keeps its width in the setting; one resized by code does not.
    table->setColumnWidth(2, 66);
    EXPECT_EQ(grid->columnWidth(2), 60);
    emit table->horizontalHeader()->sectionResized(2, 60, 77, true);
    EXPECT_EQ(grid->columnWidth(2), 77);
}

// Handlers of the data source may refuse a range fill or do it themselves; the view fills only
// what they leave to it. They see the cells as the data source knows them: row nodes and
// data-model columns, whichever place the user moved a column to.
TEST_F(TableViewTest, RangeFillHandlersDecideFirst)
{
    struct Handlers : TVQCanRangeFillEvent, TVQRangeFillEvent
    {
        bool refuse = false;
        bool takeOver = false;
        TVQDataSourceCellRange asked;
        QVector<TVQDataSourceCellRange> filled;
        void canRangeFill(const TVQDataSourceCellRange &range, bool &answer, bool &) override
        {
            asked = range;
            answer = !refuse;
        }
        void rangeFill(const TVQDataSourceCellRange &source,
                       const TVQDataSourceCellRange &destination, bool &handled) override
        {
            filled = {source, destination};
            handled = takeOver;
        }
    } handlers;
    grid->canRangeFillHandlers.append(&handlers);
    grid->rangeFillHandlers.append(&handlers);
    const int qty = grid->gridColumnOf(3);
    const QModelIndex beam = indexOf(QStringLiteral("Beam"), qty);
    const QModelIndex anchor = indexOf(QStringLiteral("Anchor"), qty);
    const int beamRow = table->viewIndexOf(beam).row();
    const int anchorRow = table->viewIndexOf(anchor).row();
    // The quantity column is moved to the front; the rectangles are in visual places.
    table->horizontalHeader()->moveSection(table->horizontalHeader()->visualIndex(qty), 0);
    const QRect source(0, beamRow, 1, 1);
    const QRect target(0, anchorRow, 1, 1);
    const QRect twoRows(0, beamRow, 2, anchorRow - beamRow + 1);

    EXPECT_FALSE(table->canFillRange(target)); // the view itself fills only with its frame
    table->setShowSelectionFrame(true);
    EXPECT_TRUE(table->canFillRange(twoRows));
    EXPECT_EQ(handlers.asked.topNode, model->rowNode(beam));
    EXPECT_EQ(handlers.asked.bottomNode, model->rowNode(anchor));
    EXPECT_EQ(handlers.asked.columns,
              QList<int>({qty, table->horizontalHeader()->logicalIndex(1)}));
    handlers.refuse = true;
    EXPECT_FALSE(table->canFillRange(target));

    handlers.takeOver = true;
    table->fillRange(source, target);
    ASSERT_EQ(handlers.filled.size(), 2);
    EXPECT_EQ(handlers.filled[0].topNode, model->rowNode(beam));
    EXPECT_EQ(handlers.filled[1].bottomNode, model->rowNode(anchor));
    EXPECT_EQ(handlers.filled[1].columns, QList<int>({qty}));
    EXPECT_EQ(model->data(indexOf(QStringLiteral("Anchor"), qty)).toString(), QStringLiteral("2"));
    handlers.takeOver = false;
    table->fillRange(source, target);
    EXPECT_EQ(model->data(indexOf(QStringLiteral("Anchor"), qty)).toString(), QStringLiteral("10"));
}

// A newly loaded setting lays the view out anew at the next reset (widths from the file); other
// resets keep what the user did.
TEST_F(TableViewTest, ALoadedSettingLaysTheViewOutAgain)
{
    table->horizontalHeader()->resizeSection(0, 140, true, true);
    EXPECT_EQ(grid->columnWidth(0), 140);
    addItem(QStringLiteral("Inserted"), 1, 1);
    EXPECT_EQ(table->columnWidth(0), 140);

    // The same layout with a wider name column, from another file.
    QTemporaryDir folder;
    QFile original(dataFile(QStringLiteral("Items.TVF")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray text = original.readAll();
    text.replace("<o:ColSetting DisplayWidth=\"100\"/>", "<o:ColSetting DisplayWidth=\"150\"/>");
    QFile wider(folder.filePath(QStringLiteral("Wider.TVF")));
    ASSERT_TRUE(wider.open(QIODevice::WriteOnly));
    wider.write(text);
    wider.close();

    grid->setActive(false);
    grid->loadGridSetting(wider.fileName());
    grid->setActive(true);
    EXPECT_EQ(table->columnWidth(0), 150);
    EXPECT_EQ(model->rowCount(), 8);
    expectInStep("after the new layout");
}

// The setting the view was given is laid out once: a sort chosen afterwards survives the next
// reset instead of falling back to the setting's initial sort.
TEST_F(TableViewTest, AChosenSortSurvivesTheNextReset)
{
    const int qty = grid->gridColumnOf(3);
    table->sortByColumn(qty, Qt::AscendingOrder);
    addItem(QStringLiteral("Inserted"), 1, 4);
    bool ascending = false;
    EXPECT_EQ(grid->currentSortColumn(&ascending), qty);
    EXPECT_TRUE(ascending);
    EXPECT_EQ(table->horizontalHeader()->sortIndicatorSection(), qty);
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) {
        const TVQCustomRowNode *node = model->rowNode(model->index(row, 0));
        if (node->record())
            names.append(node->record().asString(QStringLiteral("Name")));
    }
    EXPECT_EQ(names.first(), QStringLiteral("Column"));
    EXPECT_EQ(names.last(), QStringLiteral("Beam"));
}

TEST_F(TableViewTest, TheSettingsLineColoursFillHandleAndHeaderLookReachTheView)
{
    struct Case
    {
        bool on;
        quint32 lineColour; // as stored: 0x00BBGGRR
        quint32 boundColour;
    };
    for (const Case &c :
         {Case{true, 0x00336699, 0x000000FF}, Case{false, 0x00A0B0C0, 0x0000FF00}}) {
        SCOPED_TRACE(c.on);
        TVQGridSetting *setting = grid->gridSetting();
        setting->setOption(goCellFilling, c.on);
        setting->setOption(goFixedCellEvent, c.on);
        setting->setOption(goAllow3DStyle, c.on);
        setting->setGridLineColor(c.lineColour);
        setting->setBoundLineColor(c.boundColour);
        grid->setActive(false);
        grid->setActive(true);
        const QColor line = tvq::storedColour(c.lineColour);
        EXPECT_EQ(line, c.on ? QColor(0x99, 0x66, 0x33) : QColor(0xC0, 0xB0, 0xA0));
        EXPECT_EQ(table->showSelectionFrame(), c.on);
        EXPECT_EQ(table->gridColor(), line);
        EXPECT_EQ(table->borderColor(), tvq::storedColour(c.boundColour));
        for (CorvaneHeaderView *header : {table->horizontalHeader(), table->verticalHeader()}) {
            EXPECT_EQ(header->gridLineColor(), line);
            EXPECT_EQ(header->useTableGrid(), c.on);
            EXPECT_EQ(header->gradient(), c.on);
        }
    }
}

// Each switch of the setting reaches the one view operation that carries it.
TEST_F(TableViewTest, EachDisplayOptionReachesItsViewOperation)
{
    struct Case
    {
        XKQGridOption option;
        const char *name;
        bool (*shown)(const TVQTableView &);
    };
    const Case cases[] = {
        {goColSizing, "ColSizing",
         [](const TVQTableView &v) {
             return v.horizontalHeader()->sectionResizeMode(0) == CorvaneHeaderView::Interactive;
         }},
        {goRowSizing, "RowSizing",
         [](const TVQTableView &v) {
             return v.verticalHeader()->sectionResizeMode(0) == CorvaneHeaderView::Interactive;
         }},
        {goShowAsTree, "ShowAsTree", [](const TVQTableView &v) { return v.treeLineStyle() == 2; }},
        {goRangeSelect, "RangeSelect", [](const TVQTableView &v) { return v.rangeSelect(); }},
        {goAllowCopyPaste, "AllowCopyPaste",
         [](const TVQTableView &v) { return v.allowCopy() && v.allowPaste(); }},
        {goAlwaysShowEditor, "AlwaysShowEditor",
         [](const TVQTableView &v) { return v.alwaysShowEditor(); }},
        {goUseBlendColor, "UseBlendColor", [](const TVQTableView &v) { return v.useBlendColor(); }},
        {goHorzLine, "HorzLine", [](const TVQTableView &v) { return v.showHorizontalLines(); }},
        {goVertLine, "VertLine", [](const TVQTableView &v) { return v.showVerticalLines(); }},
        {goAllowSelectRow, "AllowSelectRow",
         [](const TVQTableView &v) { return v.allowSelectRow(); }},
        {goAllowSelectCol, "AllowSelectCol",
         [](const TVQTableView &v) { return v.allowSelectColumn(); }},
        {goColMoving, "ColMoving",
         [](const TVQTableView &v) { return v.horizontalHeader()->sectionsMovable(); }},
        {goReturnKeyAsTab, "ReturnKeyAsTab",
         [](const TVQTableView &v) { return v.passEnterToView(); }},
        {goHideEditOnExit, "HideEditOnExit",
         [](const TVQTableView &v) { return v.closeEditorOnFocusOut(); }},
        {goMultiSelection, "MultiSelection",
         [](const TVQTableView &v) { return v.multiSelection(); }},
        {goCellFillEditField, "CellFillEditField",
         [](const TVQTableView &v) { return v.fillWithEditData(); }},
        {goAllowSelectAll, "AllowSelectAll",
         [](const TVQTableView &v) { return v.allowSelectAll(); }},
        {goBorderStyle, "BorderStyle", [](const TVQTableView &v) { return v.showFrame(); }},
    };
    TVQGridSetting *setting = grid->gridSetting();
    const auto apply = [&](const Case *only) {
        for (const Case &c : cases)
            setting->setOption(c.option, &c == only);
        grid->setActive(false);
        grid->setActive(true);
    };
    // One switch on at a time: the view shows that one and no other.
    for (const Case &on : cases) {
        apply(&on);
        for (const Case &c : cases)
            EXPECT_EQ(c.shown(*table), &c == &on) << on.name << " on, asked " << c.name;
    }
    setting->setAllowSort(true);
    setting->setGridLineWidth(3);
    apply(nullptr);
    EXPECT_TRUE(table->isSortingEnabled());
    EXPECT_EQ(table->gridLineWidth(), 3);
}

TEST_F(TableViewTest, SelectedRecordsAreRecordRowsOnce)
{
    table->selectAll();
    const TVQRecordList records = table->selectedRecords();
    EXPECT_EQ(records.count(), 5);
}

// The grid hears which rows are in view: the frozen rows and those the viewport shows, as the
// view is resized and scrolled; a change of the data reaches the shown cells as dataChanged.
TEST_F(TableViewTest, ShownRowsFollowTheViewport)
{
    const auto shownRows = [this] {
        QVector<int> rows;
        for (const TVQCustomRowNode *node : grid->shownRows())
            rows.append(node->index());
        return rows;
    };
    EXPECT_EQ(shownRows(), QVector<int>({0, 1, 2, 3, 4, 5, 6}));
    table->resize(640, table->horizontalHeader()->height() + 70);
    QCoreApplication::processEvents();
    const QVector<int> top = shownRows();
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(top.first(), 0);
    EXPECT_LT(top.size(), 7);
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    const QVector<int> bottom = shownRows();
    ASSERT_FALSE(bottom.isEmpty());
    EXPECT_EQ(bottom.last(), 6);
    EXPECT_NE(bottom, top);
    EXPECT_FALSE(bottom.contains(1));

    // The change may move the row (the view keeps its order): the cell is found afterwards.
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    const int amountColumn = grid->gridColumnOf(2);
    model->rowNode(indexOf(QStringLiteral("Beam"), 0))
        ->record()
        .setAsFloat(QStringLiteral("Amount"), 4);
    const QModelIndex amount = indexOf(QStringLiteral("Beam"), amountColumn);
    bool amountAsked = false;
    for (const QList<QVariant> &arguments : qAsConst(changed))
        amountAsked |= arguments.at(0).toModelIndex() == amount;
    EXPECT_TRUE(amountAsked);
    EXPECT_EQ(model->data(amount).toString(), QStringLiteral("4.00"));
}

TEST_F(TableViewTest, FixtureGridPicture)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    EXPECT_TRUE(saveScreenshot(*table, QStringLiteral("gridsource-items")));
}

} // namespace
