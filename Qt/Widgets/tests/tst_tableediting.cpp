// The table's editing: which cells open an editor, the vetoable commit and close of the open
// editor, whole-row selection, the current-row repaint, rows inserted at the selection and the
// tree requests answered through XKQEvent.
#include "CorvaneDefaultItemDelegate.h"
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "XKQEvent.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Column 0 has no editor, column 1 is a check box, column 2 is refused by canEdit; the others
// edit as usual.
class ScriptedDelegate : public CorvaneDefaultItemDelegate
{
public:
    using CorvaneDefaultItemDelegate::CorvaneDefaultItemDelegate;
    bool canEdit(const QModelIndex &dataIndex) const override { return dataIndex.column() != 2; }
    // The unnamed bool reference is an output that this override leaves as the caller set it.
    GDataType dataType(const QModelIndex &dataIndex, bool &) const override
    {
        switch (dataIndex.column()) {
        case 0:
            return gdtNone;
        case 1:
            return gdtCheckBox;
        default:
            return gdtAuto;
        }
    }
};

// Opens the protected selection and close entries to the tests.
class OpenTable : public CorvaneTableView
{
public:
    using CorvaneTableView::closeEditor;
    using CorvaneTableView::setSelection;
};

// A shown table of 6 rows and 5 columns whose texts name their place, such as r2c3, so a test can
// tell whether an edit reached the model or which row moved. The view is shown and its events
// processed before a test starts, because presses and repaints depend on real cell geometry.
class EditingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setRowCount(6);
        model.setColumnCount(5);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 5; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        view.resize(600, 300);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
    }

    QModelIndex cell(int row, int column) const { return model.index(row, column); }

    // Clicks the centre of a cell by sending both events straight to the viewport. sendEvent
    // delivers them before it returns, so the caller can check the outcome on its next line.
    void press(const QModelIndex &index)
    {
        const QPoint point = view.visualRect(index).center();
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt reports the buttons still held after the event, so the release carries the left
            // button as its cause but no button as held.
            QMouseEvent event(type, point, view.viewport()->mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &event);
        }
    }

    // Types a new text into the open editor of index.
    void retype(const QModelIndex &index, const QString &text)
    {
        // The editor may be a line edit, a widget containing one, or a plain text edit. A failed
        // ASSERT_NE or FAIL leaves this helper alone, and the calling test goes on.
        QWidget *editor = view.indexWidget(index);
        ASSERT_NE(editor, nullptr);
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            line = editor->findChild<QLineEdit *>();
        if (line)
            line->setText(text);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
            plain->setPlainText(text);
        else
            FAIL() << "unexpected editor " << editor->metaObject()->className();
    }

    QStandardItemModel model;
    // Declared after the model so that it is destroyed first.
    OpenTable view;
};

TEST_F(EditingFixture, ARefusedCommitKeepsTheEditorAndBlocksPressesUntilOneIsAccepted)
{
    // The handler below captures this by reference, so setting it to true later changes the answer
    // without connecting again.
    bool accept = false;
    QVariantList offered;
    QObject::connect(&view, &CorvaneAbstractItemView::onCommitEditor,
                     [&](const QModelIndex &, const QVariant &value, bool &commit) {
                         offered << value;
                         commit = accept;
                     });
    view.setCurrentIndex(1, 3);
    view.edit(cell(1, 3));
    retype(cell(1, 3), QStringLiteral("beam"));

    // Leaving the cell by a press asks the handler, which refuses: nothing moves or changes.
    press(cell(4, 4));
    ASSERT_NE(view.indexWidget(cell(1, 3)), nullptr);
    // The refusal is remembered after the attempt is over: commitAllowed stays false until a
    // commit is accepted, while committing is already back to false.
    EXPECT_FALSE(view.commitAllowed());
    EXPECT_FALSE(view.committing());
    EXPECT_EQ(view.currentIndex(), cell(1, 3));
    EXPECT_EQ(model.data(cell(1, 3)).toString(), QStringLiteral("r1c3"));
    ASSERT_FALSE(offered.isEmpty());
    // Just the latest offer is compared, so the test does not depend on how many times the handler
    // is asked during one press.
    EXPECT_EQ(offered.last().toString(), QStringLiteral("beam"));
    QDir().mkpath(QStringLiteral(LOFTWISE_SCREENSHOT_DIR));
    view.grab().save(QStringLiteral(LOFTWISE_SCREENSHOT_DIR "/table_refused_commit.png"));
    // A refused close is not forced by the delegate's plain close either.
    view.commitDataAndCloseEditor();
    ASSERT_NE(view.indexWidget(cell(1, 3)), nullptr);
    // The scroll bars are switched off while a drag on them may be in progress and come back.
    EXPECT_FALSE(view.verticalScrollBar()->isEnabled());
    // Enabling the scroll bars again is deferred to the event loop, so they are still off before
    // this call and on after it.
    QApplication::processEvents();
    EXPECT_TRUE(view.verticalScrollBar()->isEnabled());
    EXPECT_TRUE(view.horizontalScrollBar()->isEnabled());

    accept = true;
    // The press that was refused before now does both things: it commits beam to the cell left
    // behind and moves the current cell to (4, 4).
    press(cell(4, 4));
    EXPECT_EQ(view.indexWidget(cell(1, 3)), nullptr);
    EXPECT_TRUE(view.commitAllowed());
    EXPECT_EQ(model.data(cell(1, 3)).toString(), QStringLiteral("beam"));
    EXPECT_EQ(view.currentIndex(), cell(4, 4));
}

// Each case first provokes a refused commit and then tries one way to finish. Both calls of
// closeAndCommitData leave the editor open, whether or not they ask for a commit, while a reset
// takes the editor away and drops its text.
TEST_F(EditingFixture, ARefusedCommitBlocksPlainClosesButNotARevertOrAReset)
{
    QObject::connect(&view, &CorvaneAbstractItemView::onCommitEditor,
                     [](const QModelIndex &, const QVariant &, bool &commit) { commit = false; });
    const struct
    {
        const char *name;
        std::function<void(OpenTable &)> finish;
        // Also decides the expected state: a closed editor means the view has left EditingState,
        // an open one means it is still in it.
        bool editorCloses;
    } cases[] = {
        {"plain close", [](OpenTable &v) { v.closeAndCommitData(v.currentIndex(), false); }, false},
        {"commit and close", [](OpenTable &v) { v.closeAndCommitData(v.currentIndex(), true); },
         false},
        {"reset", [](OpenTable &v) { v.reset(); }, true},
    };
    for (const auto &c : cases) {
        view.setCurrentIndex(2, 3);
        view.edit(cell(2, 3));
        retype(cell(2, 3), QStringLiteral("slab"));
        // Kept for the revert at the end of the round, which uses it when the view still reports
        // an open editor for the cell.
        QWidget *editor = view.indexWidget(cell(2, 3));
        ASSERT_NE(editor, nullptr) << c.name;
        // Asks the handler once and is refused, which puts the view in the blocked state that the
        // case then has to deal with.
        view.commitDataAndCloseEditor();
        ASSERT_FALSE(view.commitAllowed()) << c.name;
        c.finish(view);
        EXPECT_EQ(view.indexWidget(cell(2, 3)) == nullptr, c.editorCloses) << c.name;
        // An editor left open is still being edited.
        EXPECT_EQ(view.state() == CorvaneAbstractItemView::EditingState, !c.editorCloses) << c.name;
        // However the case ends, slab must not reach the model, since no commit was accepted.
        EXPECT_EQ(model.data(cell(2, 3)).toString(), QStringLiteral("r2c3")) << c.name;
        if (view.indexWidget(cell(2, 3))) {
            // Reverting closes even while commits are refused, and lets the next one through.
            view.closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            EXPECT_EQ(view.indexWidget(cell(2, 3)), nullptr) << c.name;
        }
        // Holds on both paths, after a reset as well as after the revert above, so the next case
        // does not inherit the block.
        EXPECT_TRUE(view.commitAllowed()) << c.name;
        QApplication::processEvents();
    }
}

TEST_F(EditingFixture, SettingTheShownModelAgainRevertsTheOpenEditor)
{
    view.setCurrentIndex(2, 3);
    view.edit(cell(2, 3));
    retype(cell(2, 3), QStringLiteral("slab"));
    // Passing the model already in use still counts as a change of model for the open editor: it
    // is closed without a commit and slab is lost.
    view.setModel(&model);
    EXPECT_EQ(view.indexWidget(cell(2, 3)), nullptr);
    EXPECT_EQ(model.data(cell(2, 3)).toString(), QStringLiteral("r2c3"));
    EXPECT_NE(view.state(), CorvaneAbstractItemView::EditingState);
}

TEST_F(EditingFixture, TheCloseHandlerCanKeepTheEditorOpen)
{
    bool close = false;
    QObject::connect(&view, &CorvaneAbstractItemView::onCloseEditor,
                     [&](const QModelIndex &, const QVariant &value, bool &canClose) {
                         // The handler receives the text typed into the editor, not the r0c4 still
                         // stored in the model.
                         EXPECT_EQ(value.toString(), QStringLiteral("wall"));
                         canClose = close;
                     });
    view.setCurrentIndex(0, 4);
    view.edit(cell(0, 4));
    retype(cell(0, 4), QStringLiteral("wall"));
    QWidget *editor = view.indexWidget(cell(0, 4));
    // The revert hint does not bypass this handler: with canClose set to false the very same
    // editor widget stays in place. That differs from a refused commit, which a revert does get
    // past.
    view.closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    EXPECT_EQ(view.indexWidget(cell(0, 4)), editor);
    close = true;
    view.closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    EXPECT_EQ(view.indexWidget(cell(0, 4)), nullptr);
}

TEST_F(EditingFixture, OnlyCellsTheDelegateLetsEditOpenAnEditor)
{
    // The view is the parent, so Qt deletes the delegate together with it.
    view.setItemDelegate(new ScriptedDelegate(&view));
    // Setting the flags without ItemIsEditable makes this one item read-only in the model, though
    // the delegate would allow an edit.
    model.item(5, 3)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    const struct
    {
        int row;
        int column;
        bool opens;
        // Separate from opens, because isCellEditable answers a narrower question: of these cells
        // it denies just the one canEdit refuses. The cells without an editor kind, with a check
        // box or with read-only flags still report true.
        bool editable;
    } cases[] = {
        {0, 0, false, true},  // no editor kind
        {0, 1, false, true},  // check box: toggles instead
        {0, 2, false, false}, // refused by canEdit
        {5, 3, false, true},  // the model's flags say read-only
        {0, 3, true, true},
    };
    for (const auto &c : cases) {
        view.setCurrentIndex(c.row, c.column);
        view.edit(cell(c.row, c.column));
        EXPECT_EQ(view.indexWidget(cell(c.row, c.column)) != nullptr, c.opens)
            << c.row << "," << c.column;
        EXPECT_EQ(view.isCellEditable(c.row, c.column), c.editable) << c.row << "," << c.column;
        // Closes the editor of the one case that opens one, without committing, before the loop
        // ends.
        view.closeAndCommitData(cell(c.row, c.column), false);
    }
    // Row 9 lies outside the six rows, and the answer is false rather than an error.
    EXPECT_FALSE(view.isCellEditable(9, 0));
}

TEST_F(EditingFixture, WholeRowModeSelectsTheFullRowOfTheStartingCorner)
{
    const struct
    {
        bool wholeRows;
        bool rowMoved;
        QVector<QPoint> selected; // (column, row)
    } cases[] = {
        {false, false, {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}},
        {true, false, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        // Moved rows take the cell-by-cell path, which leaves the hidden row 2 out.
        {false, true, {{1, 1}, {2, 1}, {1, 3}, {2, 3}}},
    };
    // The moved and hidden rows are not restored after their case, so that case has to stay last.
    for (const auto &c : cases) {
        if (c.rowMoved) { // rows 4 and 5 trade places, outside the selected block
            view.verticalHeader()->moveSection(5, 4);
            view.setRowHidden(2, true);
        }
        view.setRowSelectionMode(c.wholeRows);
        view.selectionModel()->clear();
        // Measured in each round, after any rows were moved or hidden, because hiding row 2 shifts
        // row 3 up and an earlier rectangle would miss it.
        const QRect from = view.visualRect(cell(1, 1));
        const QRect to = view.visualRect(cell(3, 2));
        view.setSelection(QRect(from.center(), to.center()), QItemSelectionModel::ClearAndSelect);
        QVector<QPoint> selected;
        for (const QModelIndex &index : view.selectionModel()->selectedIndexes())
            selected << QPoint(index.column(), index.row());
        // The order of selectedIndexes is not fixed, so the cells are sorted by row and then by
        // column, the order used in the table above. A point holds the column in x and the row in
        // y.
        std::sort(selected.begin(), selected.end(), [](const QPoint &a, const QPoint &b) {
            return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
        });
        EXPECT_EQ(selected, c.selected) << c.wholeRows << c.rowMoved;
        // The flag must be down again once setSelection returns, whichever path it took.
        EXPECT_FALSE(view.sectionSelecting());
    }
    // A disabled corner selects nothing.
    view.setRowSelectionMode(false);
    view.selectionModel()->clear();
    model.item(1, 1)->setEnabled(false);
    view.setSelection(view.visualRect(cell(1, 1)), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
}

// Records the area of each viewport repaint.
class PaintRecorder : public QObject
{
public:
    // Grows with each paint until the test assigns an empty region.
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the viewport go on to handle the paint as usual.
        return false;
    }
};

TEST_F(EditingFixture, AHighlightedCurrentRowRepaintsTheWholeViewportOnSelectionChanges)
{
    // Destroyed before the fixture's view, at which point Qt removes it from the viewport's event
    // filters.
    PaintRecorder recorder;
    view.viewport()->installEventFilter(&recorder);
    for (const bool highlight : {false, true}) {
        // Each round selects in another row, so the selection really changes both times and causes
        // a repaint.
        const int row = highlight ? 3 : 2;
        view.setHighlightCurrentRow(highlight);
        // Repaints caused by switching the highlight are flushed here, before the record is
        // emptied, so that they are not counted as caused by the selection.
        QApplication::processEvents();
        recorder.painted = QRegion();
        view.selectionModel()->select(cell(row, 2), QItemSelectionModel::ClearAndSelect);
        QApplication::processEvents();
        // For a rectangle, QRegion::contains is true on any overlap. Column 4 is therefore checked
        // rather than column 3, which touches the selected cell and might be brushed by its
        // repaint.
        EXPECT_EQ(recorder.painted.contains(view.visualRect(cell(row, 4))), highlight) << highlight;
        EXPECT_TRUE(recorder.painted.contains(view.visualRect(cell(row, 2)))) << highlight;
    }
}

TEST_F(EditingFixture, RowsAreInsertedBeforeTheLowerEndOfTheSelection)
{
    view.insertRowsAtSelection(2); // nothing selected: nothing inserted
    EXPECT_EQ(model.rowCount(), 6);
    // Rows 1 to 3 are selected, so the two new rows go in before row 3: they become rows 3 and 4,
    // r2c0 stays at row 2 and r3c0 moves down to row 5.
    view.selectionModel()->select(QItemSelection(cell(1, 0), cell(3, 2)),
                                  QItemSelectionModel::ClearAndSelect);
    view.insertRowsAtSelection(2);
    ASSERT_EQ(model.rowCount(), 8);
    EXPECT_EQ(model.data(cell(2, 0)).toString(), QStringLiteral("r2c0"));
    // Inserted rows hold no items yet, so their cells give an invalid variant rather than an empty
    // text.
    EXPECT_FALSE(model.data(cell(3, 0)).isValid());
    EXPECT_FALSE(model.data(cell(4, 0)).isValid());
    EXPECT_EQ(model.data(cell(5, 0)).toString(), QStringLiteral("r3c0"));
}

TEST_F(EditingFixture, TreeRequestsExpandCollapseAndReportTheMode)
{
    auto *parentRow = model.item(1, 0);
    parentRow->appendRow(new QStandardItem(QStringLiteral("child a")));
    parentRow->appendRow(new QStandardItem(QStringLiteral("child b")));
    model.item(3, 0)->appendRow(new QStandardItem(QStringLiteral("child c")));
    // The event can live on the stack because sendEvent is synchronous and does not take
    // ownership; the view has written its answer into result by the time the call returns.
    const auto send = [&](int type) {
        XKQEvent request(type);
        QApplication::sendEvent(&view, &request);
        return request.result;
    };
    // True comes last on purpose, since the steps further down need the table left in tree mode.
    for (const bool tree : {false, true}) {
        view.setTreeMode(tree);
        EXPECT_EQ(send(XKQEvent::IsTreeMode), tree ? 1 : 0);
        EXPECT_EQ(send(XKQEvent::IsTreeModeAlso), tree ? 1 : 0);
    }
    // Rows in tree mode: 0, 1, child a, child b, 2, 3, child c, 4, 5.
    view.setCurrentIndex(1, 0);
    // The steps build on one another and start with everything expanded. Row 5 in the shown
    // numbering is model row 3, the parent of child c. It keeps its number while row 1 is
    // collapsed, so collapsing the current row must leave it expanded, and only the requests for
    // all rows change it.
    const struct
    {
        int type;
        bool row1Expanded;
        bool row5Expanded;
    } steps[] = {
        {XKQEvent::CollapseCurrentRow, false, true},
        {XKQEvent::ExpandCurrentRow, true, true},
        {XKQEvent::CollapseAllRows, false, false},
        {XKQEvent::ExpandAllRows, true, true},
    };
    for (const auto &s : steps) {
        send(s.type);
        EXPECT_EQ(view.isRowExpanded(1), s.row1Expanded) << s.type;
        EXPECT_EQ(view.isRowExpanded(5), s.row5Expanded) << s.type;
    }
}

} // namespace

// A close without an editor still acts on its hint: the model's cache is submitted or reverted.
TEST(EditorClose, WithoutAnEditorTheHintStillReachesTheModel)
{
    // Counts the two calls a view makes to a model with cached changes, so the test can see which
    // hint led to which call.
    class CountingModel : public QStandardItemModel
    {
    public:
        using QStandardItemModel::QStandardItemModel;
        bool submit() override
        {
            ++submits;
            // Reports the submit as successful.
            return true;
        }
        void revert() override { ++reverts; }
        int submits = 0;
        int reverts = 0;
    };
    CountingModel model(2, 2);
    OpenTable view;
    view.setModel(&model);
    view.closeEditor(nullptr, QAbstractItemDelegate::SubmitModelCache);
    view.closeEditor(nullptr, QAbstractItemDelegate::RevertModelCache);
    // One call each shows that a hint reaches its own function and not the other one as well.
    EXPECT_EQ(model.submits, 1);
    EXPECT_EQ(model.reverts, 1);
}
