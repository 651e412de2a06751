// The table's headers: presses select rows and columns or, with sorting on, sort; the corner
// button; the table's requests answered through XKQEvent; moves refused across spans; a
// multi-row header repainted with the table; the models a replaced model leaves behind.
#include "CorvaneHeaderView.h"
#include "CorvaneMultiHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"
#include "GTableCornerbutton.h"
#include "XKQEvent.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class HeaderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setRowCount(6);
        model.setColumnCount(3);
        const QStringList names{"pier", "beam", "slab", "wall", "anchor", "column"};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c)
                model.setItem(r, c,
                              new QStandardItem(QStringLiteral("%1 %2").arg(names[r]).arg(c)));
        view.resize(500, 300);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
    }

    void click(CorvaneHeaderView *header, int section)
    {
        const int at = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        const QPoint point = header->orientation() == Qt::Horizontal
                                 ? QPoint(at, header->viewport()->height() / 2)
                                 : QPoint(header->viewport()->width() / 2, at);
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, header->viewport()->mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &event);
        }
    }

    QStringList firstColumn() const
    {
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r)
            texts << model.index(r, 0).data().toString();
        return texts;
    }

    QStandardItemModel model;
    CorvaneTableView view;
};

TEST_F(HeaderFixture, APressOnAColumnHeaderSelectsOrSortsAlsoOnAReplacedHeader)
{
    const QStringList unsorted = firstColumn();
    for (const bool replaced : {false, true}) {
        if (replaced) {
            auto *header = new CorvaneHeaderView(Qt::Horizontal);
            header->setSectionsClickable(true);
            view.setHorizontalHeader(header);
            QApplication::processEvents();
        }
        view.setSortingEnabled(false);
        view.selectionModel()->clear();
        click(view.horizontalHeader(), 1);
        EXPECT_TRUE(view.selectionModel()->isColumnSelected(1, QModelIndex()));
        EXPECT_TRUE(view.sectionSelecting());
        EXPECT_EQ(firstColumn(), unsorted);

        view.setSortingEnabled(true);
        EXPECT_EQ(firstColumn(), unsorted); // switching sorting on sorts nothing yet
        view.selectionModel()->clear();
        view.horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        click(view.horizontalHeader(), 0);
        EXPECT_FALSE(view.selectionModel()->hasSelection());
        EXPECT_NE(firstColumn(), unsorted);
        QStringList sorted = unsorted;
        std::sort(sorted.begin(), sorted.end());
        const QStringList shown = firstColumn();
        EXPECT_TRUE(shown == sorted || shown == QStringList(sorted.rbegin(), sorted.rend()));
        model.sort(0, Qt::AscendingOrder);
        for (int r = 0; r < 6; ++r)
            model.setData(model.index(r, 0), unsorted[r]);
    }
}

TEST_F(HeaderFixture, RowPressesSelectRowsUnlessRefusedOrSwitchedOff)
{
    click(view.verticalHeader(), 2);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(2, QModelIndex()));
    EXPECT_EQ(view.currentIndex().row(), 2);

    view.selectionModel()->clear();
    view.setAllowSelectRow(false);
    click(view.verticalHeader(), 3);
    EXPECT_FALSE(view.selectionModel()->hasSelection());
    view.setAllowSelectRow(true);

    // A refused move of the current cell selects nothing.
    const auto veto = QObject::connect(&view, &CorvaneAbstractItemView::onbeforeMoveCurrent,
                                       [](const QModelIndex &, const QModelIndex &,
                                          QItemSelectionModel::SelectionFlags, int,
                                          bool &canMove) { canMove = false; });
    click(view.verticalHeader(), 4);
    EXPECT_FALSE(view.selectionModel()->isRowSelected(4, QModelIndex()));
    QObject::disconnect(veto);

    view.selectRows(1, 3);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(view.selectionModel()->isRowSelected(r, QModelIndex()), r >= 1 && r <= 3) << r;
}

// Reaches the selection slots of the private data, as code holding only that data does.
class SelectingTable : public CorvaneTableView
{
public:
    CorvaneTableViewPrivate *data() const
    {
        return static_cast<CorvaneTableViewPrivate *>(d_func());
    }
};

// The current cell follows its own column (row) only for one row (column) selected with a new
// anchor; ranges and extensions take the section's first cell, at the left also right to left.
TEST(TableSectionSelection, TheCurrentCellKeepsItsLineOnlyForOneAnchoredSection)
{
    QStandardItemModel model(6, 12);
    SelectingTable view;
    view.resize(500, 300);
    view.setModel(&model);
    view.show();
    QApplication::processEvents();
    const struct
    {
        const char *name;
        std::function<void()> select;
        Qt::Orientation kind;
        int section;   // a row or column selected afterwards
        QPoint target; // (column, row) of the current cell afterwards
    } cases[] = {
        {"selectColumn", [&] { view.selectColumn(2); }, Qt::Horizontal, 2, {2, 4}},
        {"selectColumns of one", [&] { view.selectColumns(2, 2); }, Qt::Horizontal, 2, {2, 0}},
        {"selectColumns", [&] { view.selectColumns(1, 3); }, Qt::Horizontal, 3, {1, 0}},
        {"selectRow", [&] { view.selectRow(3); }, Qt::Vertical, 3, {1, 3}},
        {"selectRows", [&] { view.selectRows(2, 3); }, Qt::Vertical, 3, {0, 2}},
        {"private column", [&] { view.data()->_q_selectColumn(2); }, Qt::Horizontal, 2, {2, 0}},
        {"private row", [&] { view.data()->_q_selectRow(5); }, Qt::Vertical, 5, {0, 5}},
        {"private columns",
         [&] { view.data()->_q_selectColumns(1, 0, 2, 0); },
         Qt::Horizontal,
         2,
         {1, 0}},
        {"private rows", [&] { view.data()->_q_selectRows(0, 2, 0, 4); }, Qt::Vertical, 4, {0, 2}},
    };
    for (const auto &c : cases) {
        view.setCurrentIndex(4, 1);
        view.selectionModel()->clearSelection();
        c.select();
        EXPECT_EQ(view.currentIndex(), model.index(c.target.y(), c.target.x())) << c.name;
        EXPECT_TRUE(c.kind == Qt::Vertical
                        ? view.selectionModel()->isRowSelected(c.section, QModelIndex())
                        : view.selectionModel()->isColumnSelected(c.section, QModelIndex()))
            << c.name;
    }
    // Right to left the leftmost column on screen holds a row range's first cell, while one
    // row keeps the current cell's column.
    view.setLayoutDirection(Qt::RightToLeft);
    QApplication::processEvents();
    const int leftmost = view.horizontalHeader()->logicalIndexAt(0);
    ASSERT_GT(leftmost, 0);
    view.setCurrentIndex(4, 1);
    view.selectRows(2, 3);
    EXPECT_EQ(view.currentIndex(), model.index(2, leftmost));
    view.selectRow(5);
    EXPECT_EQ(view.currentIndex(), model.index(5, leftmost));
}

TEST_F(HeaderFixture, AnInstalledHeaderKeepsItsOwnModelAndItsPredecessorLivesOnElsewhere)
{
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const auto current = [&] {
            return orientation == Qt::Horizontal ? view.horizontalHeader() : view.verticalHeader();
        };
        const auto install = [&](CorvaneHeaderView *header) {
            if (orientation == Qt::Horizontal)
                view.setHorizontalHeader(header);
            else
                view.setVerticalHeader(header);
        };
        // A header without a model shows the table's, with the table's selection.
        auto *plain = new CorvaneHeaderView(orientation);
        install(plain);
        EXPECT_EQ(plain->model(), &model);
        EXPECT_EQ(plain->selectionModel(), view.selectionModel());

        // A header brought with a model of its own keeps it.
        QStandardItemModel captions(6, 3);
        auto *own = new CorvaneHeaderView(orientation);
        own->setModel(&captions);
        install(own);
        EXPECT_EQ(current(), own);
        EXPECT_EQ(own->model(), &captions);

        // A header moved elsewhere before its successor comes is not deleted, and no longer
        // reaches the table.
        QWidget elsewhere;
        QPointer<CorvaneHeaderView> moved = current();
        moved->setParent(&elsewhere);
        install(new CorvaneHeaderView(orientation));
        ASSERT_FALSE(moved.isNull());
        EXPECT_EQ(moved->parent(), &elsewhere);
        EXPECT_FALSE(QObject::disconnect(moved, nullptr, &view, nullptr));
        // One still the table's child goes with the replacement.
        QPointer<CorvaneHeaderView> child = current();
        install(new CorvaneHeaderView(orientation));
        EXPECT_TRUE(child.isNull());
        delete moved;
    }
}

TEST_F(HeaderFixture, TheCurrentRowReportsChildRowsThroughXKQEvent)
{
    model.item(1, 0)->appendRow(new QStandardItem(QStringLiteral("child")));
    const struct
    {
        int row;
        qint64 expected;
    } cases[] = {{1, 1}, {0, 0}};
    for (const auto &c : cases) {
        view.setCurrentIndex(c.row, 0);
        for (const int type : {XKQEvent::HasChildRows, XKQEvent::HasChildRowsAlso}) {
            XKQEvent query(type);
            QApplication::sendEvent(&view, &query);
            EXPECT_EQ(query.result, c.expected) << c.row << " " << type;
        }
    }
}

TEST_F(HeaderFixture, TheCornerButtonShowsTheFirstCellsCornerTextAndSelectsAll)
{
    GTableCornerbutton *corner = view.cornerButton();
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->isVisible());
    EXPECT_EQ(corner->geometry().right() + 1, view.viewport()->geometry().left());
    corner->resize(60, corner->height());
    const QImage blank = corner->grab().toImage();
    model.setData(model.index(0, 0), QStringLiteral("No."), GTableCornerbutton::TextRole);
    model.setData(model.index(0, 0), int(Qt::AlignCenter), GTableCornerbutton::AlignmentRole);
    const QImage labelled = corner->grab().toImage();
    EXPECT_NE(blank, labelled);
    QDir().mkpath(QStringLiteral(LOFTWISE_SCREENSHOT_DIR));
    labelled.save(QStringLiteral(LOFTWISE_SCREENSHOT_DIR "/table_corner_button.png"));
    corner->click();
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(5, 2)));
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(0, 0)));
}

TEST_F(HeaderFixture, AMoveThatTouchesASpanIsRefused)
{
    view.setSpan(1, 1, 2, 2); // rows 1-2, columns 1-2
    const struct
    {
        Qt::Orientation orientation;
        int from;
        int to;
        bool asked; // what earlier receivers answered
        bool allowed;
    } cases[] = {
        {Qt::Vertical, 0, 3, true, true},    {Qt::Vertical, 1, 4, true, false},
        {Qt::Vertical, 4, 2, true, false},   {Qt::Vertical, 0, 3, false, false},
        {Qt::Horizontal, 0, 0, true, true},  {Qt::Horizontal, 0, 1, true, false},
        {Qt::Horizontal, 2, 0, true, false},
    };
    for (const auto &c : cases) {
        CorvaneHeaderView *header =
            c.orientation == Qt::Vertical ? view.verticalHeader() : view.horizontalHeader();
        bool canMove = c.asked;
        emit header->canSectionMove(c.from, c.to, canMove);
        EXPECT_EQ(canMove, c.allowed) << c.orientation << " " << c.from << "->" << c.to;
    }
}

// The record grids change header texts behind the headers' backs and then repaint a row, a
// column or the whole table: a multi-row header takes the new captions then.
TEST_F(HeaderFixture, RepaintingTheTableReadsAMultiRowHeadersCaptionsAgain)
{
    model.setHorizontalHeaderLabels({"Size|Width", "Size|Height", "Name|Text"});
    model.setVerticalHeaderLabels({"G1|a", "G1|b", "G2|c", "G2|d", "G3|e", "G3|f"});
    auto *columns = new CorvaneMultiHeaderView(Qt::Horizontal);
    auto *rows = new CorvaneMultiHeaderView(Qt::Vertical);
    view.setHorizontalHeader(columns);
    view.setVerticalHeader(rows);
    QApplication::processEvents();
    const auto caption = [](const CorvaneMultiHeaderView *header, int level, int section) {
        const int visual = header->visualIndex(section);
        const int span = header->orientation() == Qt::Horizontal ? header->spanAt(visual, level)
                                                                 : header->spanAt(level, visual);
        return span < 0 ? QString() : header->spans()[size_t(span)].caption();
    };
    const auto silently = [&](Qt::Orientation orientation, int section, const QString &text) {
        const QSignalBlocker blocker(model);
        model.setHeaderData(section, orientation, text);
    };
    ASSERT_EQ(caption(columns, 1, 1), QStringLiteral("Height"));

    silently(Qt::Horizontal, 1, QStringLiteral("Size|Depth"));
    EXPECT_EQ(caption(columns, 1, 1), QStringLiteral("Height"));
    view.updateColumn(1);
    EXPECT_EQ(caption(columns, 1, 1), QStringLiteral("Depth"));

    silently(Qt::Vertical, 2, QStringLiteral("G2|z"));
    view.updateRow(2);
    EXPECT_EQ(caption(rows, 1, 2), QStringLiteral("z"));

    // The whole table lays the spans out again: a renamed outer caption no longer merges.
    silently(Qt::Horizontal, 0, QStringLiteral("Dims|Width"));
    silently(Qt::Vertical, 5, QStringLiteral("G4|f"));
    view.updateAll();
    EXPECT_EQ(caption(columns, 0, 0), QStringLiteral("Dims"));
    EXPECT_EQ(caption(columns, 0, 1), QStringLiteral("Size"));
    EXPECT_EQ(caption(rows, 0, 5), QStringLiteral("G4"));
    EXPECT_EQ(caption(rows, 0, 4), QStringLiteral("G3"));
}

// Hiding and showing a column goes through the header alone: the spans are laid out again over
// the sections that slide into view, and a selected span stays selected.
TEST_F(HeaderFixture, HidingAColumnKeepsAMultiRowHeadersSpansAndTheirSelection)
{
    model.setColumnCount(12);
    QStringList captions;
    for (int c = 0; c < 12; ++c)
        captions << QStringLiteral("G%1|c%2").arg(c / 2).arg(c);
    model.setHorizontalHeaderLabels(captions);
    auto *columns = new CorvaneMultiHeaderView(Qt::Horizontal);
    view.setHorizontalHeader(columns);
    QApplication::processEvents();
    const auto spanOf = [&](int level, int section) {
        const int visual = columns->visualIndex(section);
        return columns->spanAt(visual, level);
    };
    const int beyond = columns->visualIndexAt(columns->viewport()->width() - 1) + 2;
    ASSERT_LT(beyond, 12);
    ASSERT_LT(spanOf(1, beyond), 0) << "no span outside the view before";

    ASSERT_GE(spanOf(0, 0), 0);
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, {},
                      columns->spanRect(spanOf(0, 0)).center());
    ASSERT_TRUE(columns->spans()[size_t(spanOf(0, 0))].isSelected());

    view.hideColumn(2);
    view.hideColumn(3);
    ASSERT_TRUE(view.isColumnHidden(3));
    EXPECT_TRUE(columns->spans()[size_t(spanOf(0, 0))].isSelected());
    EXPECT_TRUE(columns->spans()[size_t(spanOf(1, 1))].isSelected());
    ASSERT_GE(spanOf(1, beyond), 0) << "the section that slid into view has its caption";
    EXPECT_EQ(columns->spans()[size_t(spanOf(1, beyond))].caption(),
              QStringLiteral("c%1").arg(beyond));

    view.showColumn(3);
    EXPECT_FALSE(view.isColumnHidden(3));
    EXPECT_TRUE(columns->spans()[size_t(spanOf(0, 0))].isSelected());
}

// While the table drag-selects, a pointer beyond either end of the header keeps to the first or
// last section; the end of the last section itself is no section.
TEST_F(HeaderFixture, ADragSelectionBeyondTheHeaderKeepsToItsEnds)
{
    CorvaneHeaderView *header = view.horizontalHeader();
    const int end = header->length() - header->offset();
    view.setState(CorvaneAbstractItemView::DragSelectingState);
    EXPECT_EQ(header->visualIndexAt(end + 1), 2);
    EXPECT_EQ(header->visualIndexAt(end), -1);
    EXPECT_EQ(header->visualIndexAt(end - 1), 2);
    EXPECT_EQ(header->visualIndexAt(-1), 0);
    view.setState(CorvaneAbstractItemView::NoState);
    EXPECT_EQ(header->visualIndexAt(end + 1), -1);
    EXPECT_EQ(header->visualIndexAt(-1), -1);
}

// A wheel turned over either header scrolls the table as if it were turned over the cells.
TEST_F(HeaderFixture, TheWheelOverAHeaderScrollsTheTable)
{
    model.setRowCount(200);
    QApplication::processEvents();
    QScrollBar *bar = view.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const auto scrolledBy = [&](QWidget *target) {
        bar->setValue(0);
        const QPoint at = target->rect().center();
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        return bar->value();
    };
    const int byCells = scrolledBy(view.viewport());
    ASSERT_GT(byCells, 0);
    EXPECT_EQ(scrolledBy(view.verticalHeader()->viewport()), byCells);
    EXPECT_EQ(scrolledBy(view.horizontalHeader()->viewport()), byCells);
}

// The headers only store the grid option: the table repaints them when it changes.
TEST_F(HeaderFixture, ChangingTheHeadersGridOptionRepaintsBothHeaders)
{
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    };
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"custom grid", [&] { view.setUseCustomGrid(!view.useCustomGrid()); }},
        {"header grid colour", [&] { view.setHeaderUseGridColor(true); }},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.first);
        PaintCounter columns, rows;
        view.horizontalHeader()->viewport()->installEventFilter(&columns);
        view.verticalHeader()->viewport()->installEventFilter(&rows);
        change.second();
        QApplication::processEvents();
        EXPECT_GT(columns.paints, 0);
        EXPECT_GT(rows.paints, 0);
    }
}

// While a cell editor is open, a press on a section gives the editor the focus back and presses
// no section; once it is closed the press reaches the section again.
TEST_F(HeaderFixture, APressWhileACellIsEditedFocusesTheEditor)
{
    QApplication::setActiveWindow(&view);
    view.setCurrentIndex(model.index(1, 1));
    view.edit(model.index(1, 1));
    QWidget *editor = view.indexWidget(model.index(1, 1));
    ASSERT_NE(editor, nullptr);
    view.setFocus(Qt::OtherFocusReason);
    QSignalSpy pressed(view.horizontalHeader(), &CorvaneHeaderView::sectionPressed);
    click(view.horizontalHeader(), 2);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(view.indexWidget(model.index(1, 1)), editor);
    EXPECT_TRUE(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()));

    view.closePersistentEditor(model.index(1, 1));
    click(view.horizontalHeader(), 2);
    EXPECT_EQ(pressed.count(), 1);
}

// Records whether the headers already show the model that the view resets to.
class ResetWatchingTable : public CorvaneTableView
{
public:
    void doReset() override
    {
        headersShowTheModel &=
            verticalHeader()->model() == model() && horizontalHeader()->model() == model();
        CorvaneTableView::doReset();
    }
    bool headersShowTheModel = true;
};

// A model that the view no longer shows may change or be deleted: neither the view nor its
// headers follow it, also when it was deleted before the replacement or in tree mode. The
// headers have the new model before the view's reset lays them out.
TEST(TableModels, AReplacedModelNoLongerReachesTheView)
{
    const struct
    {
        bool treeMode;
        bool deletedFirst;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("tree %1, deleted first %2")
                         .arg(c.treeMode)
                         .arg(c.deletedFirst)
                         .toStdString());
        QStandardItemModel second(5, 3);
        auto *first = new QStandardItemModel(4, 3);
        ResetWatchingTable view;
        view.resize(400, 300);
        view.setTreeMode(c.treeMode);
        view.setModel(first);
        view.show();
        QApplication::processEvents();
        if (c.deletedFirst) {
            delete first;
            first = nullptr;
        }
        view.setModel(&second);
        view.setSpan(1, 1, 2, 2);
        if (first) {
            first->insertRows(0, 3);
            first->removeColumns(0, 2);
            first->setHeaderData(0, Qt::Horizontal, QStringLiteral("gone"));
            delete first;
        }
        QApplication::processEvents();
        EXPECT_EQ(view.rowSpan(1, 1), 2);
        EXPECT_EQ(view.columnSpan(1, 1), 2);
        EXPECT_EQ(view.verticalHeader()->count(), 5);
        EXPECT_EQ(view.horizontalHeader()->count(), 3);
        EXPECT_EQ(view.horizontalHeader()->model(), view.model());
        EXPECT_EQ(view.cornerButton()->model, view.model());
        EXPECT_EQ(view.horizontalHeader()->selectionModel(), view.selectionModel());
        EXPECT_TRUE(view.headersShowTheModel);

        // The shown model still reaches the view and its headers.
        second.insertRows(0, 1);
        EXPECT_EQ(view.rowSpan(2, 1), 2);
        EXPECT_EQ(view.verticalHeader()->count(), 6);
        EXPECT_FALSE(view.grab().isNull());
    }
}

} // namespace
