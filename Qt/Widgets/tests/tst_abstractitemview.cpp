// The abstract item view: vetoed moves, the commit protocol, the Enter state, the requests
// other grids send, and the popups' lifetime.
#include "CorvaneDefaultItemDelegate.h"
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "GCommentFrame.h"
#include "GHintFrame.h"
#include "TestCells.h"
#include "TestGridView.h"
#include "WarningLog.h"
#include "XKQEvent.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStatusTipEvent>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Refuses every value that reads "bad".
class PickyModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // The refusal is a false return with the stored value untouched, which the commit tests look
    // for. Only the edit role is checked; other roles go straight to the base. The override gives
    // role no default, so a call through a PickyModel has to name it.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role == Qt::EditRole && value.toString() == QLatin1String("bad"))
            return false;
        return QStandardItemModel::setData(index, value, role);
    }
};

// Shows a 6 by 4 grid whose texts give each cell's place, such as r2c1, so a test can tell from a
// text alone which cell it is looking at, even after rows or columns have moved.
class AbstractItemViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setRowCount(6);
        model.setColumnCount(4);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        view.setModel(&model);
        delegate = new CorvaneDefaultItemDelegate(&view);
        view.setItemDelegate(delegate);
        // The view is shown, activated and focused, and the events are processed, before a test
        // begins: the tests that follow the focus between editors need an active window for
        // setFocus to take effect.
        view.show();
        QApplication::setActiveWindow(&view);
        view.setFocus();
        QApplication::processEvents();
    }

    QModelIndex cell(int row, int column) const { return model.index(row, column); }
    // The editor is found as the index widget of the current cell. Once the current cell has moved
    // to one without a widget this answers null, so a null result speaks of the current cell only
    // and not of the cell edited before.
    QWidget *openEditor() const { return view.indexWidget(view.currentIndex()); }
    // Qt keeps the modifiers of the last key event, and a selection command asked without an
    // event reads them: start from none.
    void releaseModifiers() { QTest::keyRelease(&view, Qt::Key_Shift); }
    // The key goes to the view itself even while an editor is open; editorKey is the one for the
    // editor.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&view, Qt::Key(key), modifiers);
    }
    // The editor's own key handling, through the delegate's filter.
    void editorKey(QWidget *editor, int key)
    {
        // Sending the press straight to the editor still runs the event filters installed on it
        // first, so the delegate can take the key before the editor does. No release follows.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
    }

    // Declared before the view, so it is destroyed after it and the view does not outlive the
    // model it shows.
    PickyModel model;
    TestGridView view;
    CorvaneDefaultItemDelegate *delegate = nullptr;
};

// A key move that scrolls the view keeps the range anchored at the cell it started from.
TEST_F(AbstractItemViewTest, ARangeGrownByKeysKeepsItsAnchorWhenTheMoveScrolls)
{
    releaseModifiers();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellCentre(1, 1));
    ASSERT_EQ(view.currentIndex(), cell(1, 1));
    // A scroll bar holds its value within its range, and the range here starts out empty: without
    // this line the setValue in the handler would stay at 0 and nothing would scroll.
    view.verticalScrollBar()->setRange(0, 4 * TestGridView::CellHeight);
    // The move to row 4 scrolls the contents up by a row, as a view keeping it in sight does.
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentChanged,
                     [this](const QModelIndex &current) {
                         if (current.row() == 4)
                             view.verticalScrollBar()->setValue(TestGridView::CellHeight);
                     });
    // Three steps lead from row 1 to row 4, and the last one scrolls by 24 pixels. An anchor kept
    // as a viewport point would then go wrong: the click was at y = 36, and after the scroll (36 +
    // 24) / 24 gives row 2, so cell (1, 1) would drop out of the range.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(view.currentIndex(), cell(4, 1));
    // The selection model promises no order for its indexes, so they are sorted before the
    // comparison with a list written in row order.
    QModelIndexList selected = view.selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QModelIndexList{cell(1, 1), cell(2, 1), cell(3, 1), cell(4, 1)}));
}

TEST_F(AbstractItemViewTest, RefusedMoveLeavesCurrentAndSelectionForKeysClicksAndCode)
{
    view.setCurrentIndex(cell(1, 1));
    const QModelIndexList selectedBefore = view.selectionModel()->selectedIndexes();
    ASSERT_EQ(selectedBefore, QModelIndexList{cell(1, 1)});
    // Connected only once the starting cell is current and selected, since the handler refuses
    // whatever move comes after it.
    QObject::connect(&view, &CorvaneAbstractItemView::onbeforeMoveCurrent,
                     [](const QModelIndex &, const QModelIndex &,
                        QItemSelectionModel::SelectionFlags &, MoveReason,
                        bool &canMove) { canMove = false; });
    int after = 0;
    QObject::connect(&view, &CorvaneAbstractItemView::onAfterMoveCurrent,
                     [&](const QModelIndex &, const QModelIndex &,
                         QItemSelectionModel::SelectionFlags &, MoveReason) { ++after; });

    // Each entry aims at a cell other than (1, 1), so a move that slipped through would show in
    // the current cell, the selection or both. They cover keys, a plain and a Ctrl click, a drag
    // and a call from code.
    const std::vector<std::pair<const char *, std::function<void()>>> moves{
        {"down", [&] { key(Qt::Key_Down); }},
        {"right", [&] { key(Qt::Key_Right); }},
        {"shift+down", [&] { key(Qt::Key_Down, Qt::ShiftModifier); }},
        {"click",
         [&] { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellCentre(3, 2)); }},
        {"ctrl+click",
         [&] {
             QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier,
                               view.cellCentre(4, 0));
         }},
        {"drag",
         [&] {
             QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.cellCentre(2, 2));
             // A mouse move has no button as its cause; the left button is given as held, which is
             // what tells a drag from plain hovering.
             QMouseEvent move(QEvent::MouseMove, view.cellCentre(4, 3), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(view.viewport(), &move);
             QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.cellCentre(4, 3));
         }},
        {"setCurrentIndex", [&] { view.setCurrentIndex(cell(5, 3)); }},
    };
    // The moves run in turn on one view without a reset between them, so anything a refused move
    // left behind, such as an unfinished drag, would also show in the ones after it.
    for (const auto &[name, move] : moves) {
        move();
        EXPECT_EQ(view.currentIndex(), cell(1, 1)) << name;
        EXPECT_EQ(view.selectionModel()->selectedIndexes(), selectedBefore) << name;
    }
    // The after-move signal must stay silent as well: a refused move reports nothing, whichever
    // way it was asked for.
    EXPECT_EQ(after, 0);
}

TEST_F(AbstractItemViewTest, HandlerChangingTheCommandDoesNotChangeTheSelection)
{
    // The handler receives the command by reference and writes NoUpdate into it. Had the view used
    // the changed command, cell (2, 1) would become current with nothing selected.
    QObject::connect(&view, &CorvaneAbstractItemView::onbeforeMoveCurrent,
                     [](const QModelIndex &, const QModelIndex &,
                        QItemSelectionModel::SelectionFlags &command, MoveReason,
                        bool &) { command = QItemSelectionModel::NoUpdate; });
    view.setCurrentIndex(cell(2, 1));
    EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList{cell(2, 1)});
}

TEST_F(AbstractItemViewTest, MovesCarryTheirReason)
{
    QList<MoveReason> reasons;
    QObject::connect(&view, &CorvaneAbstractItemView::onAfterMoveCurrent,
                     [&](const QModelIndex &, const QModelIndex &,
                         QItemSelectionModel::SelectionFlags &,
                         MoveReason reason) { reasons << reason; });
    view.setCurrentIndex(cell(0, 0));
    key(Qt::Key_Down);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellCentre(3, 3));
    // Three moves give three reports: the call from code, the Down key to (1, 0) and the click on
    // (3, 3). The click is a press and a release but still counts as one move.
    EXPECT_EQ(reasons, (QList<MoveReason>{ProgrammaticMove, KeyMove, MouseMove}));
    EXPECT_EQ(view.currentIndex(), cell(3, 3));
}

TEST_F(AbstractItemViewTest, RejectedCommitKeepsTheEditorAndASecondCommitClosesIt)
{
    view.setCurrentIndex(cell(0, 0));
    view.edit(cell(0, 0));
    auto *editor = qobject_cast<QPlainTextEdit *>(openEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view.editingIndex(), cell(0, 0));

    editor->setPlainText(QStringLiteral("bad"));
    // The model refuses this text, so the commit must leave the whole edit standing: the same
    // editor, the editing state and the editing index. lastCommitAccepted is how the delegate
    // tells the refusal afterwards.
    view.commitDataAndCloseEditor();
    EXPECT_EQ(openEditor(), editor);
    EXPECT_EQ(view.state(), CorvaneAbstractItemView::EditingState);
    EXPECT_EQ(view.editingIndex(), cell(0, 0));
    EXPECT_FALSE(delegate->lastCommitAccepted());
    EXPECT_EQ(model.data(cell(0, 0)).toString(), QStringLiteral("r0c0"));

    // The same editor is used again, which shows that it still works after the refusal. This time
    // the commit goes through, and the editor, the state and the editing index are all given up
    // together.
    editor->setPlainText(QStringLiteral("good"));
    view.commitDataAndCloseEditor();
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(view.state(), CorvaneAbstractItemView::NoState);
    EXPECT_FALSE(view.editingIndex().isValid());
    EXPECT_EQ(model.data(cell(0, 0)).toString(), QStringLiteral("good"));
}

// Only a table's open cell editor takes a header press over; on any other grid the press reaches
// the section.
TEST_F(AbstractItemViewTest, AHeaderOnAGridThatIsNoTablePressesItsSectionsWhileEditing)
{
    // The header is a child of a TestGridView, which is no CorvaneTableView, so the open editor
    // below must not hold the press back.
    CorvaneHeaderView header(Qt::Horizontal, &view);
    header.setModel(&model);
    header.setSectionsClickable(true);
    header.resize(400, 24);
    view.setCurrentIndex(cell(0, 0));
    view.edit(cell(0, 0));
    ASSERT_NE(openEditor(), nullptr);
    QSignalSpy pressed(&header, &CorvaneHeaderView::sectionPressed);
    // The middle of section 1, well away from its edges, so that the press is meant for the
    // section and not for a border between two sections.
    const QPoint point(header.sectionViewportPosition(1) + header.sectionSize(1) / 2, 5);
    QMouseEvent press(QEvent::MouseButtonPress, point, header.viewport()->mapToGlobal(point),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The press alone is enough, as sectionPressed is expected before any release. Its first
    // argument is the section, here 1.
    QApplication::sendEvent(header.viewport(), &press);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 1);
}

TEST_F(AbstractItemViewTest, RefusedKeyCommitKeepsTheEditorOpen)
{
    view.setCurrentIndex(cell(1, 0));
    view.edit(cell(1, 0));
    auto *editor = qobject_cast<QPlainTextEdit *>(openEditor());
    ASSERT_NE(editor, nullptr);
    editor->setPlainText(QStringLiteral("bad"));
    // Each of these keys would commit and leave the cell if the text were accepted. The same
    // editor takes all three in turn, so a refused commit has to leave it fit for the next key.
    for (int k : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down}) {
        editorKey(editor, k);
        EXPECT_EQ(openEditor(), editor) << k;
        EXPECT_EQ(view.currentIndex(), cell(1, 0)) << k;
    }
}

// One pairing of the two Enter settings with the cell's editability. The outcome is whether the
// current cell has an editor after a single Return, and which row is current by then.
struct EnterCase
{
    const char *name;
    bool passEnterToView;
    bool editNextOnEnter;
    bool editable;
    bool expectEditor;
    int expectRow;
};

class EnterStateTest : public AbstractItemViewTest, public ::testing::WithParamInterface<EnterCase>
{};

TEST_P(EnterStateTest, EnterOnTheCurrentCell)
{
    const EnterCase c = GetParam();
    view.setPassEnterToView(c.passEnterToView);
    view.setEditNextOnEnter(c.editNextOnEnter);
    // Only the starting cell turns read-only. The cell below it stays editable, which is what lets
    // the Enter that moves on open an editor there in the fourth case.
    if (!c.editable)
        model.item(2, 1)->setEditable(false);
    view.setCurrentIndex(cell(2, 1));
    key(Qt::Key_Return);
    // openEditor looks at the cell that is current after the key, so where the Enter moved on this
    // asks about row 3 and not about row 2.
    EXPECT_EQ(openEditor() != nullptr, c.expectEditor) << c.name;
    EXPECT_EQ(view.currentIndex().row(), c.expectRow) << c.name;
}

// The start is row 2, so an expected 2 means the Enter stayed and 3 that it went down one row. The
// three editable cases open the editor in place whatever the settings; the settings only decide
// what a read-only cell does.
INSTANTIATE_TEST_SUITE_P(
    Matrix, EnterStateTest,
    ::testing::Values(
        EnterCase{"pass, editable: opens the editor", true, false, true, true, 2},
        EnterCase{"pass, read-only: moves on", true, false, false, false, 3},
        EnterCase{"pass and next, editable: opens", true, true, true, true, 2},
        EnterCase{"pass and next, read-only: moves and opens the next", true, true, false, true, 3},
        EnterCase{"no pass, editable: opens through edit", false, false, true, true, 2},
        EnterCase{"no pass, read-only: stays", false, false, false, false, 2}));

TEST_F(AbstractItemViewTest, EnterInTheEditorCommitsThenTheNextEnterMoves)
{
    view.setCurrentIndex(cell(0, 2));
    key(Qt::Key_Return);
    auto *editor = qobject_cast<QPlainTextEdit *>(openEditor());
    ASSERT_NE(editor, nullptr);
    // The Enter state is 1 while the editor that Enter opened is up, and must be back at 0 once
    // the second Enter has committed and moved on.
    EXPECT_EQ(view.enterState(), 1);
    editor->setPlainText(QStringLiteral("typed"));
    QList<int> directions;
    // Connected after the first Return, so the list holds only what the Enter typed in the editor
    // asks for.
    QObject::connect(
        &view, &CorvaneAbstractItemView::onPressEnter,
        [&](CorvaneAbstractItemView::CursorAction &direction) { directions << direction; });
    editorKey(editor, Qt::Key_Return);
    EXPECT_EQ(model.data(cell(0, 2)).toString(), QStringLiteral("typed"));
    EXPECT_EQ(openEditor(), nullptr);
    // The delegate passed the Enter on: the view moved down once.
    EXPECT_EQ(view.currentIndex(), cell(1, 2));
    // A single MoveNext, which TestGridView's moveCursor turns into the row below: row 0 + 1,
    // still in column 2. A second entry would mean that the one key press was handled twice.
    EXPECT_EQ(directions, QList<int>{CorvaneAbstractItemView::MoveNext});
    EXPECT_EQ(view.enterState(), 0);
}

TEST_F(AbstractItemViewTest, CtrlEnterDoesNothing)
{
    view.setCurrentIndex(cell(2, 2));
    // The cell is editable and a plain Return would open its editor, so both expectations rest on
    // the Ctrl modifier alone.
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(view.currentIndex(), cell(2, 2));
}

// Answers the hint that lets a key move the current cell without touching the selection.
class MovementStyle : public QProxyStyle
{
public:
    explicit MovementStyle(bool moveWithoutSelection)
        : moveWithoutSelection(moveWithoutSelection)
    {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only this hint is answered here; the others go on to the proxied style, so the view is
        // otherwise drawn and measured as usual.
        if (hint == SH_ItemView_MovementWithoutUpdatingSelection)
            return moveWithoutSelection;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    const bool moveWithoutSelection;
};

TEST_F(AbstractItemViewTest, MoveKeysWithoutSelectionMoveOnlyWhenTheStyleAllowsIt)
{
    view.setSelectionMode(CorvaneAbstractItemView::NoSelection);
    for (bool allowed : {true, false}) {
        // The view does not take ownership of a style, and this one lives for a single round. The
        // setStyle(nullptr) at the end of the round takes it off the view before it is destroyed.
        MovementStyle style(allowed);
        view.setStyle(&style);
        // From (1, 1) the grid's moveCursor gives (1, 2) for Right, (2, 1) for Down and (1, 3) for
        // End. None is the starting cell, so an allowed move always shows.
        for (int moveKey : {Qt::Key_Right, Qt::Key_Down, Qt::Key_End}) {
            view.setCurrentIndex(cell(1, 1));
            // The press is built by hand because its accepted flag is read afterwards: where the
            // style forbids the move, the key must be left unaccepted as well as the cell unmoved.
            QKeyEvent press(QEvent::KeyPress, moveKey, Qt::NoModifier);
            QApplication::sendEvent(&view, &press);
            EXPECT_EQ(press.isAccepted(), allowed) << allowed << " key " << moveKey;
            EXPECT_EQ(view.currentIndex() != cell(1, 1), allowed) << allowed << " key " << moveKey;
        }
        view.setStyle(nullptr);
    }
}

TEST_F(AbstractItemViewTest, EscapeRevertsAndResetsTheEnterState)
{
    view.setCurrentIndex(cell(0, 0));
    key(Qt::Key_Return);
    QWidget *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // The Return above opened this editor through the Enter handling, so the state had left 0;
    // Escape has to bring it back as well as close the editor, and must write nothing to the
    // model.
    editorKey(editor, Qt::Key_Escape);
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(view.enterState(), 0);
    EXPECT_EQ(model.data(cell(0, 0)).toString(), QStringLiteral("r0c0"));
}

TEST_F(AbstractItemViewTest, RequestsAnswerWhenSentAndActWhenPosted)
{
    view.setCurrentIndex(cell(0, 0));
    struct Query
    {
        int type;
        QModelIndex current;
        qint64 expected;
    };
    // With six rows, row 0 has no previous row and row 5 no next one, so these two answer 0; the
    // rows between them answer 1.
    for (const Query &q :
         {Query{XKQEvent::CanMovePrevious, cell(0, 0), 0},
          Query{XKQEvent::CanMovePrevious, cell(3, 0), 1},
          Query{XKQEvent::CanMoveFirst, cell(3, 0), 1}, Query{XKQEvent::CanMoveNext, cell(5, 0), 0},
          Query{XKQEvent::CanMoveLast, cell(2, 0), 1},
          Query{XKQEvent::CanSelectAll, cell(2, 0), 1}}) {
        view.setCurrentIndex(q.current);
        // The request lives on the stack, since sendEvent takes no ownership, and its result can
        // be read as soon as the send returns.
        XKQEvent request(q.type);
        QApplication::sendEvent(&view, &request);
        EXPECT_EQ(request.result, q.expected) << q.type << " at row " << q.current.row();
    }

    // The last query left row 2 current. Each move request is sent once, which must change
    // nothing, and then posted once, which queues it; the queue owns the posted events, hence the
    // new.
    for (int type :
         {XKQEvent::MoveUp, XKQEvent::MoveDown, XKQEvent::MoveFirst, XKQEvent::MoveLast}) {
        XKQEvent request(type);
        QApplication::sendEvent(&view, &request);
        QApplication::postEvent(&view, new XKQEvent(type));
    }
    QApplication::postEvent(&view, new XKQEvent(XKQEvent::SetCurrent, 4, 3));
    // The posted requests are still waiting at this point, so a changed cell could only come from
    // the sent ones.
    EXPECT_EQ(view.currentIndex(), cell(2, 0));
    // Posted events of equal priority arrive in the order they were posted. The four moves
    // therefore run first, and SetCurrent, posted last, decides where the current cell ends up.
    QApplication::processEvents();
    EXPECT_EQ(view.currentIndex(), cell(4, 3));

    QApplication::postEvent(&view, new XKQEvent(XKQEvent::SelectAll));
    QApplication::processEvents();
    // Six rows of four columns make 24 cells.
    EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 24);

    // Unlike the moves, this request acts when it is sent as well as when it is posted. With 1 and
    // 0 it disables the vertical bar and leaves the horizontal one enabled; with 0 and 1 below it
    // enables the vertical bar again.
    XKQEvent onlyVertical(XKQEvent::EnableScrollBars, 1, 0);
    QApplication::sendEvent(&view, &onlyVertical);
    EXPECT_FALSE(view.verticalScrollBar()->isEnabled());
    EXPECT_TRUE(view.horizontalScrollBar()->isEnabled());
    QApplication::postEvent(&view, new XKQEvent(XKQEvent::EnableScrollBars, 0, 1));
    QApplication::processEvents();
    EXPECT_TRUE(view.verticalScrollBar()->isEnabled());
}

TEST_F(AbstractItemViewTest, SelectAllTogglesAndCanBeSwitchedOff)
{
    view.selectAll();
    EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 24);
    // The second call finds everything selected and clears it. The selection is thus empty when
    // select-all is switched off, and a third call that still worked would show as 24 cells.
    view.selectAll();
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
    view.setAllowSelectAll(false);
    view.selectAll();
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(AbstractItemViewTest, DeleteHandsTheValueBeingWrittenToTheVeto)
{
    view.setCurrentIndex(cell(3, 1));
    QVariantList offered;
    bool allow = false;
    // The handler takes allow by reference, so the same connection refuses the first write and
    // lets the second one through once the flag is turned.
    QObject::connect(&view, &CorvaneAbstractItemView::onCommitEditor,
                     [&](const QModelIndex &, const QVariant &value, bool &commit) {
                         offered << value;
                         commit = allow;
                     });
    key(Qt::Key_Delete);
    EXPECT_EQ(model.data(cell(3, 1)).toString(), QStringLiteral("r3c1"));
    allow = true;
    // clearCell writes the value it is given, and that value passes through the same signal as the
    // Delete key's, so one handler can refuse either.
    view.clearCell(cell(3, 1), QStringLiteral("pasted"));
    EXPECT_EQ(model.data(cell(3, 1)).toString(), QStringLiteral("pasted"));
    // One offer for each attempt, the refused one included. Delete offers an invalid QVariant,
    // while clearCell offers its own text, so a handler can tell emptying a cell from filling it.
    ASSERT_EQ(offered.size(), 2);
    EXPECT_FALSE(offered[0].isValid());
    EXPECT_EQ(offered[1].toString(), QStringLiteral("pasted"));
}

TEST_F(AbstractItemViewTest, RowAndColumnDelegatesKnowTheirView)
{
    auto *rowDelegate = new CorvaneDefaultItemDelegate(&view);
    auto *columnDelegate = new CorvaneDefaultItemDelegate(&view);
    // The cell edited below, (2, 0), takes its editor from the row delegate; column 3 is there for
    // the check of view() only.
    view.setItemDelegateForRow(2, rowDelegate);
    view.setItemDelegateForColumn(3, columnDelegate);
    EXPECT_EQ(rowDelegate->view(), &view);
    EXPECT_EQ(columnDelegate->view(), &view);

    view.setCurrentIndex(cell(2, 0));
    view.edit(cell(2, 0));
    QWidget *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // The key is typed into an editor that the row delegate made. It must end as it does with the
    // view's own delegate: the editor closed and the current cell one row down, at (3, 0).
    editorKey(editor, Qt::Key_Down);
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(view.currentIndex(), cell(3, 0));
}

// A delegate of its own class that asks the view to commit, as the default delegate does.
class AskingDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Over a direct connection the slot has run by the time the emit returns, so canClose then
    // holds the view's answer. With nobody connected it stays true, which is why the answer is not
    // checked once the delegate has been replaced.
    bool askToCommit(QWidget *editor)
    {
        bool canClose = true;
        emit checkCommitData(editor, canClose);
        return canClose;
    }

signals:
    void checkCommitData(QWidget *editor, bool &canClose);
};

// Row and column delegates of any class with the question are answered by the view, until they
// are replaced; one without it is taken without a warning.
TEST_F(AbstractItemViewTest, RowAndColumnDelegatesOfAnyClassAskTheViewToCommit)
{
    // The log is in place before the delegates are set, because a string-based connect to a signal
    // the delegate lacks would print a warning. The plain QStyledItemDelegate below has no
    // checkCommitData.
    WarningLog warnings;
    view.setItemDelegateForRow(5, new QStyledItemDelegate(&view));
    auto *asking = new AskingDelegate(&view);
    view.setItemDelegateForColumn(2, asking);
    EXPECT_EQ(warnings.messages(), QStringList());

    view.setCurrentIndex(cell(0, 2));
    view.edit(cell(0, 2));
    // AskingDelegate keeps the standard editor of QStyledItemDelegate, which for a text is a
    // QLineEdit and not the QPlainTextEdit of the default delegate.
    auto *editor = qobject_cast<QLineEdit *>(openEditor());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("asked"));
    EXPECT_TRUE(asking->askToCommit(editor));
    EXPECT_EQ(model.data(cell(0, 2)).toString(), QStringLiteral("asked"));

    // Taking the delegate away must also end its connection to the view. The second question then
    // reaches nobody, and the model keeps "asked" although the editor reads "after".
    view.setItemDelegateForColumn(2, nullptr);
    editor->setText(QStringLiteral("after"));
    asking->askToCommit(editor);
    EXPECT_EQ(model.data(cell(0, 2)).toString(), QStringLiteral("asked"));
}

TEST_F(AbstractItemViewTest, PopupsAreDeletedOnceWithTheView)
{
    auto *own = new TestGridView;
    own->setModel(&model);
    // The comment frame's text comes from this role, as the commentText check below shows. The
    // three-argument call goes through PickyModel, which passes roles other than the edit role on.
    model.setData(cell(1, 1), QStringLiteral("a comment"), Qt::UserRole + 5);
    own->show();
    QMouseEvent move(QEvent::MouseMove, own->cellCentre(1, 1), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(own->viewport(), &move);
    own->setShowToolTip(true, true);
    // Guarded pointers turn null when their widget is destroyed, so after the delete they tell
    // whether the frames went along with the view.
    QPointer<GCommentFrame> comment = own->commentFrame();
    QPointer<GHintFrame> hint = own->hintFrame();
    ASSERT_TRUE(comment);
    ASSERT_TRUE(hint);
    EXPECT_TRUE(comment->isVisible());
    EXPECT_EQ(comment->commentText(), QStringLiteral("a comment"));
    delete own;
    EXPECT_TRUE(comment.isNull());
    EXPECT_TRUE(hint.isNull());

    // A popup deleted by someone else first is not deleted again.
    auto *second = new TestGridView;
    second->setShowToolTip(true, false);
    // With the popup deleted from outside, the view must answer null for it instead of a dangling
    // pointer, and its own destruction must then leave the popup alone.
    delete second->hintFrame();
    EXPECT_EQ(second->hintFrame(), nullptr);
    delete second;
}

TEST_F(AbstractItemViewTest, DragSelectionKeepsThePressedCellCurrentUnlessRangeSelectIsOff)
{
    // Both rounds press on (1, 1) and drag to (4, 3). With range selection on, the block is rows 1
    // to 4 by columns 1 to 3, 4 * 3 = 12 cells, and the pressed cell stays current; with it off
    // the current cell follows the mouse and is alone selected.
    for (bool range : {true, false}) {
        view.setRangeSelect(range);
        view.clearSelection();
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.cellCentre(1, 1));
        QMouseEvent move(QEvent::MouseMove, view.cellCentre(4, 3), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.cellCentre(4, 3));
        const int selected = view.selectionModel()->selectedIndexes().size();
        if (range) {
            EXPECT_EQ(view.currentIndex(), cell(1, 1));
            EXPECT_EQ(selected, 12);
        } else {
            EXPECT_EQ(view.currentIndex(), cell(4, 3));
            EXPECT_EQ(selected, 1);
        }
    }
}

TEST_F(AbstractItemViewTest, CtrlClicksAddUpOnlyInMultiSelection)
{
    for (bool multi : {true, false}) {
        view.setMultiSelection(multi);
        view.clearSelection();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view.cellCentre(0, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view.cellCentre(2, 2));
        // With multi-selection both clicked cells stay selected; without it the second Ctrl+click
        // replaces the first. Either way the cell clicked last is selected.
        EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), multi ? 2 : 1) << multi;
        EXPECT_TRUE(view.selectionModel()->isSelected(cell(2, 2)));
    }
}

// wholeRows is handed to setRowSelectionMode; the selection mode and behaviour are the same in
// every case. expectRows has to be in ascending order, because the test sorts the rows it finds.
struct ButtonCase
{
    const char *name;
    bool wholeRows;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    int row;
    QList<int> expectRows;
};

class ButtonSelectionTest : public AbstractItemViewTest,
                            public ::testing::WithParamInterface<ButtonCase>
{};

// Rows 1 to 3 are selected; one click of any button on a row, in extended selection.
TEST_P(ButtonSelectionTest, AClickOnRowsOneToThree)
{
    const ButtonCase c = GetParam();
    view.setSelectionMode(CorvaneAbstractItemView::ExtendedSelection);
    view.setSelectionBehavior(CorvaneAbstractItemView::SelectRows);
    view.setRowSelectionMode(c.wholeRows);
    // The rows are selected through the selection model and not by clicks, so no earlier press or
    // current cell has a part in what the one click does.
    view.selectionModel()->select(QItemSelection(cell(1, 0), cell(3, 3)),
                                  QItemSelectionModel::ClearAndSelect);
    QTest::mouseClick(view.viewport(), c.button, c.modifiers, view.cellCentre(c.row, 1));
    QList<int> rows;
    // selectedRows names a row once, and only if its cells are selected in every column, so a
    // click that left part of a row selected would make that row drop out of the list.
    for (const QModelIndex &index : view.selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, c.expectRows) << c.name;
}

// The name says the button, the row clicked and the rows selected after the click.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonSelectionTest,
    ::testing::Values(
        ButtonCase{"whole rows, right on 2: 2", true, Qt::RightButton, {}, 2, {2}},
        ButtonCase{"whole rows, middle on 2: 2", true, Qt::MiddleButton, {}, 2, {2}},
        ButtonCase{"right on 2: kept", false, Qt::RightButton, {}, 2, {1, 2, 3}},
        ButtonCase{"right on 5: 5", false, Qt::RightButton, {}, 5, {5}},
        ButtonCase{
            "Ctrl+right on 5: kept", false, Qt::RightButton, Qt::ControlModifier, 5, {1, 2, 3}},
        ButtonCase{
            "Shift+right on 5: kept", false, Qt::RightButton, Qt::ShiftModifier, 5, {1, 2, 3}},
        ButtonCase{"middle on 2: 2 on release", false, Qt::MiddleButton, {}, 2, {2}}));

TEST_F(AbstractItemViewTest, TypingOnAReadOnlyCellSearchesOnlyWhenEnabled)
{
    // No cell can be edited, so a typed letter has no editor to open and the keys are left to the
    // search, or to nothing while it is off.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            model.item(r, c)->setEditable(false);
    view.setCurrentIndex(cell(0, 0));
    QTest::keyClicks(&view, QStringLiteral("r4"));
    EXPECT_EQ(view.currentIndex(), cell(0, 0));
    view.setKeyboardSearchEnabled(true);
    // The two keys come one after the other and add up to one search text: "r" alone fits every
    // cell, and only "r4" leads to row 4.
    QTest::keyClicks(&view, QStringLiteral("r4"));
    EXPECT_EQ(view.currentIndex(), cell(4, 0));
}

// The switch belongs to typed keys: text an input method commits searches whenever it opens no
// editor.
TEST_F(AbstractItemViewTest, CommittedInputMethodTextSearchesWhenItOpensNoEditor)
{
    view.setEditTriggers(CorvaneAbstractItemView::NoEditTriggers);
    view.setCurrentIndex(cell(0, 0));
    // The switch for typed keys must be off here, or the search below would not show that
    // committed input-method text is independent of it.
    ASSERT_FALSE(view.keyboardSearchEnabled());
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("r4"));
    QApplication::sendEvent(&view, &committed);
    EXPECT_EQ(view.currentIndex(), cell(4, 0));
    EXPECT_EQ(openEditor(), nullptr);
}

// Input methods are on only while the current cell can be edited.
TEST_F(AbstractItemViewTest, InputMethodsFollowTheCurrentCellsEditability)
{
    model.item(2, 1)->setEditable(false);
    view.setCurrentIndex(cell(2, 1));
    EXPECT_FALSE(view.testAttribute(Qt::WA_InputMethodEnabled));
    view.setCurrentIndex(cell(1, 1));
    EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled));
    // Having no current cell counts as having nothing to edit, so the attribute goes off here too.
    // The step before turned it on, which makes the change visible.
    view.selectionModel()->clearCurrentIndex();
    EXPECT_FALSE(view.testAttribute(Qt::WA_InputMethodEnabled));

    // A cell that turns read-only while current is noticed when the view gets the focus.
    view.setCurrentIndex(cell(3, 1));
    model.item(3, 1)->setEditable(false);
    // The focus event is sent by hand: the fixture already gave the view the focus, so calling
    // setFocus again would bring no new event.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&view, &in);
    EXPECT_FALSE(view.testAttribute(Qt::WA_InputMethodEnabled));
}

// One question to selectionCommand: the mode, the event it is asked with, the state of the view
// and of the cell, and the flags it should answer.
struct CommandCase
{
    const char *name;
    CorvaneAbstractItemView::SelectionMode mode;
    QEvent::Type type; // QEvent::None: no event
    int key;           // for key presses
    Qt::KeyboardModifiers modifiers;
    bool dragging;
    bool selected; // the cell asked about is selected
    QItemSelectionModel::SelectionFlags expect;
};

class SelectionCommandTest : public AbstractItemViewTest,
                             public ::testing::WithParamInterface<CommandCase>
{};

TEST_P(SelectionCommandTest, ExtendedAndContiguousCommands)
{
    const CommandCase c = GetParam();
    view.setSelectionMode(c.mode);
    if (c.selected)
        view.selectionModel()->select(cell(1, 1), QItemSelectionModel::Select);
    // The state is set directly, so no real drag has to run before the question is asked.
    if (c.dragging)
        view.setState(CorvaneAbstractItemView::DragSelectingState);
    releaseModifiers();
    const QPoint pos = view.cellCentre(1, 1);
    // Stays null for QEvent::None, which stands for a selection asked for from code. A drag is a
    // move with the left button held and no button as its cause, while a press names the left
    // button as both.
    std::unique_ptr<QEvent> event;
    if (c.type == QEvent::KeyPress)
        event.reset(new QKeyEvent(c.type, c.key, c.modifiers));
    else if (c.type == QEvent::MouseMove)
        event.reset(new QMouseEvent(c.type, pos, Qt::NoButton, Qt::LeftButton, c.modifiers));
    else if (c.type != QEvent::None)
        event.reset(new QMouseEvent(c.type, pos, Qt::LeftButton, Qt::LeftButton, c.modifiers));
    // Only the answer is compared. Nothing is applied to the selection model, so the selection
    // made above is still in place and the cases do not depend on what a command would do.
    EXPECT_EQ(view.selectionCommand(cell(1, 1), event.get()), c.expect) << c.name;
}

using Sel = QItemSelectionModel;
constexpr auto Extended = CorvaneAbstractItemView::ExtendedSelection;
constexpr auto Contiguous = CorvaneAbstractItemView::ContiguousSelection;
constexpr Qt::KeyboardModifiers NoMod = Qt::NoModifier;

// SelectCurrent and ToggleCurrent contain the Current flag, which makes the range in progress be
// replaced as it grows. Ctrl toggles in extended mode, while in contiguous mode a Ctrl press or
// drag extends, as toggling could leave holes. NoUpdate for a plain press on a selected cell keeps
// the selection as it is.
INSTANTIATE_TEST_SUITE_P(
    Modes, SelectionCommandTest,
    ::testing::Values(
        CommandCase{"extended: Space adds", Extended, QEvent::KeyPress, Qt::Key_Space, NoMod, false,
                    false, Sel::Select},
        CommandCase{"extended: Ctrl+Space toggles", Extended, QEvent::KeyPress, Qt::Key_Space,
                    Qt::ControlModifier, false, false, Sel::Toggle},
        CommandCase{"extended: Ctrl+Right only moves", Extended, QEvent::KeyPress, Qt::Key_Right,
                    Qt::ControlModifier, false, false, Sel::NoUpdate},
        CommandCase{"extended: a plain drag replaces", Extended, QEvent::MouseMove, 0, NoMod, true,
                    false, Sel::Clear | Sel::SelectCurrent},
        CommandCase{"extended: a Ctrl drag toggles", Extended, QEvent::MouseMove, 0,
                    Qt::ControlModifier, true, false, Sel::ToggleCurrent},
        CommandCase{"contiguous: Ctrl+Right selects the cell alone", Contiguous, QEvent::KeyPress,
                    Qt::Key_Right, Qt::ControlModifier, false, false, Sel::ClearAndSelect},
        CommandCase{"contiguous: Select extends", Contiguous, QEvent::KeyPress, Qt::Key_Select,
                    NoMod, false, false, Sel::SelectCurrent},
        CommandCase{"contiguous: Space extends", Contiguous, QEvent::KeyPress, Qt::Key_Space, NoMod,
                    false, false, Sel::SelectCurrent},
        CommandCase{"contiguous: Ctrl+Space extends", Contiguous, QEvent::KeyPress, Qt::Key_Space,
                    Qt::ControlModifier, false, false, Sel::SelectCurrent},
        CommandCase{"contiguous: a Ctrl drag extends", Contiguous, QEvent::MouseMove, 0,
                    Qt::ControlModifier, true, false, Sel::SelectCurrent},
        CommandCase{"contiguous: a plain drag extends", Contiguous, QEvent::MouseMove, 0, NoMod,
                    true, false, Sel::SelectCurrent},
        CommandCase{"contiguous: Ctrl+press extends", Contiguous, QEvent::MouseButtonPress, 0,
                    Qt::ControlModifier, false, false, Sel::SelectCurrent},
        CommandCase{"contiguous: a plain press on a selected cell waits", Contiguous,
                    QEvent::MouseButtonPress, 0, NoMod, false, true, Sel::NoUpdate},
        CommandCase{"contiguous: Shift+press extends", Contiguous, QEvent::MouseButtonPress, 0,
                    Qt::ShiftModifier, false, false, Sel::SelectCurrent},
        CommandCase{"contiguous: from code, the cell alone", Contiguous, QEvent::None, 0, NoMod,
                    false, false, Sel::ClearAndSelect}));

// Extended selection: Space on a read-only cell adds it to the selection.
TEST_F(AbstractItemViewTest, SpaceAddsTheCurrentCellToTheSelection)
{
    view.setSelectionMode(CorvaneAbstractItemView::ExtendedSelection);
    // Space on an editable cell could be taken as the start of an edit; on a read-only one it is
    // left to the selection.
    model.item(0, 1)->setEditable(false);
    view.setCurrentIndex(cell(0, 0));
    // NoUpdate makes (0, 1) current without selecting it, so before the Space only (0, 0) is
    // selected and the key has something to add.
    view.selectionModel()->setCurrentIndex(cell(0, 1), QItemSelectionModel::NoUpdate);
    key(Qt::Key_Space);
    QModelIndexList selected = view.selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QModelIndexList{cell(0, 0), cell(0, 1)}));
}

// A drag that began on a selected cell (the press kept the selection) replaces the selection
// with the dragged rectangle.
TEST_F(AbstractItemViewTest, ADragFromASelectedCellReplacesTheSelection)
{
    view.setSelectionMode(CorvaneAbstractItemView::ExtendedSelection);
    // Without multi-selection the second Ctrl+click would replace the first, and the drag would
    // not start from a selection with a cell outside its rectangle.
    view.setMultiSelection(true);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, view.cellCentre(0, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, view.cellCentre(2, 2));
    // The press lands on a cell that is already selected. Only the move after it may drop (2, 2),
    // leaving the two by two block between the press and the mouse.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.cellCentre(0, 0));
    QMouseEvent move(QEvent::MouseMove, view.cellCentre(1, 1), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.cellCentre(1, 1));
    QModelIndexList selected = view.selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QModelIndexList{cell(0, 0), cell(0, 1), cell(1, 0), cell(1, 1)}));
}

// Shift+Right after setCurrentIndex extends from the cell made current, in either direction of
// a horizontally scrolled view.
TEST_F(AbstractItemViewTest, ShiftMoveAfterSetCurrentIndexExtendsFromThatCell)
{
    view.setSelectionMode(CorvaneAbstractItemView::ExtendedSelection);
    view.horizontalScrollBar()->setRange(0, 200);
    // One column's width, 80, which the range of 0 to 200 set above allows; with the empty range
    // the view would not be scrolled at all.
    view.horizontalScrollBar()->setValue(TestGridView::CellWidth);
    // The scroll shift changes its sign with the direction: the centre of column 1 lies at 120 -
    // 80 = 40 left to right and at 120 + 80 = 200 right to left. An anchor found with the wrong
    // sign would turn 200 into (200 + 80) / 80, column 3.
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        view.setLayoutDirection(direction);
        releaseModifiers();
        view.setCurrentIndex(cell(1, 1));
        // Right leads to column 2 in both rounds, as the expected cells show: the grid's columns
        // are not mirrored, only the scrolling is.
        key(Qt::Key_Right, Qt::ShiftModifier);
        QModelIndexList selected = view.selectionModel()->selectedIndexes();
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, (QModelIndexList{cell(1, 1), cell(1, 2)})) << direction;
    }
}

TEST_F(AbstractItemViewTest, AllEditorsOpenInstallsAndRemovesIndexWidgets)
{
    QStandardItemModel small(3, 2);
    TestGridView grid;
    grid.setModel(&small);
    grid.setItemDelegate(new CorvaneDefaultItemDelegate(&grid));
    // The other cells have no item at all, and a QStandardItemModel counts those as editable. Only
    // this one is refused, so 3 * 2 - 1 = 5 editors are expected.
    small.setItem(2, 1, new QStandardItem);
    small.item(2, 1)->setEditable(false);
    {
        WarningLog log;
        grid.setAllEditorsOpen(true);
        // The read-only cell gets no editor and says so, as an edit of it would.
        EXPECT_EQ(log.messages(), QStringList{"edit: editing failed"});
    }
    EXPECT_EQ(grid.indexWidget(small.index(2, 1)), nullptr);
    int widgets = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            widgets += grid.indexWidget(small.index(r, c)) != nullptr;
    EXPECT_EQ(widgets, 5);
    EXPECT_EQ(grid.state(), CorvaneAbstractItemView::EditingState);
    QPointer<QWidget> one = grid.indexWidget(small.index(1, 1));
    grid.setAllEditorsOpen(false);
    // Widgets released with deleteLater are destroyed only when their DeferredDelete event is
    // delivered. It is delivered here by hand, so that the guarded pointer can be checked at once.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(one.isNull());
    EXPECT_EQ(grid.indexWidget(small.index(1, 1)), nullptr);
    // Leaving the mode ends its editing: a cell opens an editor again.
    EXPECT_EQ(grid.state(), CorvaneAbstractItemView::NoState);
    grid.edit(small.index(0, 0));
    EXPECT_NE(grid.indexWidget(small.index(0, 0)), nullptr);
}

TEST_F(AbstractItemViewTest, PersistentEditorsAndIndexWidgetsLeaveTheEditInProgressAlone)
{
    // A persistent editor is not an edit in progress, so the state stays NoState and the edit of
    // (0, 0) can start.
    view.openPersistentEditor(cell(2, 2));
    EXPECT_EQ(view.state(), CorvaneAbstractItemView::NoState);
    view.setCurrentIndex(cell(0, 0));
    view.edit(cell(0, 0));
    ASSERT_EQ(view.state(), CorvaneAbstractItemView::EditingState);
    view.openPersistentEditor(cell(3, 1));
    EXPECT_EQ(view.state(), CorvaneAbstractItemView::EditingState);
    // The edit of (0, 0) is still open, so this one must be turned away without putting an editor
    // on (1, 0).
    view.edit(cell(1, 0));
    EXPECT_EQ(view.indexWidget(cell(1, 0)), nullptr) << "one edit at a time";

    // Setting a cell's own widget again keeps it.
    QPointer<QWidget> widget = view.indexWidget(cell(3, 1));
    // The widget passed is the one the cell already has. If the view treated it as replaced and
    // released it, the deferred deletes delivered on the next line would destroy it.
    view.setIndexWidget(cell(3, 1), widget);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(widget.isNull());
    EXPECT_EQ(view.indexWidget(cell(3, 1)), widget);
    EXPECT_TRUE(widget->isVisible());
}

// next is the text of the cell that should take over. name becomes part of the test's own name.
struct RemovalCase
{
    const char *name;
    CorvaneAbstractItemView::SelectionBehavior behavior;
    bool removeRow; // else the column
    const char *next;
};

class CurrentRemovalTest : public AbstractItemViewTest,
                           public ::testing::WithParamInterface<RemovalCase>
{};

// The current cell (2, 1) loses its row or column: the next one becomes current through the
// view's own move, selected whole as the selection behaviour asks.
TEST_P(CurrentRemovalTest, TheNextCellBecomesCurrentWithItsWholeRowOrColumn)
{
    const RemovalCase c = GetParam();
    view.setSelectionMode(CorvaneAbstractItemView::SingleSelection);
    view.setSelectionBehavior(c.behavior);
    view.setCurrentIndex(cell(2, 1));
    QStringList moves;
    QObject::connect(&view, &CorvaneAbstractItemView::onAfterMoveCurrent,
                     [&](const QModelIndex &, const QModelIndex &to,
                         QItemSelectionModel::SelectionFlags &, MoveReason reason) {
                         // The text and not the position is kept, because the position changes
                         // with the removal: r3c1 is at row 3 before it and at row 2 after it.
                         moves << QStringLiteral("%1 %2").arg(to.data().toString()).arg(reason);
                     });
    if (c.removeRow)
        model.removeRow(2);
    else
        model.removeColumn(1);
    // Exactly one move is reported, with the reason of a move from code, as no key or mouse took
    // part.
    EXPECT_EQ(moves, QStringList{QStringLiteral("%1 %2").arg(c.next).arg(ProgrammaticMove)});
    // The position is the same as before, but another cell now holds it: r3c1 has come up into row
    // 2, or r2c2 has come over into column 1.
    ASSERT_EQ(view.currentIndex(), cell(2, 1));
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    // With the row gone a whole row is the 4 remaining cells across; with the column gone a whole
    // column is the 6 cells down.
    EXPECT_EQ(selected.size(), c.removeRow ? model.columnCount() : model.rowCount());
    for (const QModelIndex &index : selected)
        EXPECT_TRUE(c.removeRow ? index.row() == 2 : index.column() == 1)
            << index.row() << "," << index.column();
}

// The last argument names each test after its case, and googletest allows only letters, digits and
// underscores there, so a new case needs a plain, unique name.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, CurrentRemovalTest,
    ::testing::Values(RemovalCase{"row", CorvaneAbstractItemView::SelectRows, true, "r3c1"},
                      RemovalCase{"column", CorvaneAbstractItemView::SelectColumns, false, "r2c2"}),
    [](const ::testing::TestParamInfo<RemovalCase> &info) { return info.param.name; });

TEST_F(AbstractItemViewTest, AnIndexWidgetIsPlacedOnItsCellAtOnce)
{
    auto *widget = new QLineEdit;
    view.setIndexWidget(cell(3, 2), widget);
    // No events are processed between the two calls, so the geometry must have been set by
    // setIndexWidget itself and not by a later layout.
    EXPECT_EQ(widget->geometry(), view.visualRect(cell(3, 2)));
}

// Stores every text it is given in capitals, as a model that normalises what it stores.
class CapitalisingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // The value is turned into text whatever its role, so this model only suits tests that store
    // texts.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        return QStandardItemModel::setData(index, value.toString().toUpper(), role);
    }
};

// Opens commitData to the test, which commits an editor without the closing that goes with the
// view's other commit calls.
class CommittingGrid : public TestGridView
{
public:
    using TestGridView::commitData;
};

// A persistent editor stays open after its commit and shows what the model made of its value.
TEST(AbstractItemViewEditorData, AnEditorLeftOpenShowsWhatItsCommitStored)
{
    CapitalisingModel model(2, 2);
    CommittingGrid grid;
    grid.setModel(&model);
    grid.setItemDelegate(new QStyledItemDelegate(&grid));
    // The item goes in without passing through setData, so its text keeps its small letters until
    // the commit.
    model.setItem(0, 1, new QStandardItem(QStringLiteral("column")));
    grid.show();
    QApplication::processEvents();
    grid.openPersistentEditor(model.index(0, 1));
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(model.index(0, 1)));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("steel beam"));
    grid.commitData(editor);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("STEEL BEAM"));
    // Nobody touched the editor after the commit, so the capitals in it can only come from the
    // view filling it again from the model.
    EXPECT_EQ(editor->text(), QStringLiteral("STEEL BEAM"));
}

TEST_F(AbstractItemViewTest, SelectionModelOfAnotherModelIsRefused)
{
    QStandardItemModel other(2, 2);
    // This selection model belongs to a model the view does not show, so its indexes would mean
    // nothing there. The view has to keep the one it had.
    QItemSelectionModel foreign(&other);
    QItemSelectionModel *before = view.selectionModel();
    view.setSelectionModel(&foreign);
    EXPECT_EQ(view.selectionModel(), before);
}

// Null is never the current model: each setModel(nullptr) installs the empty model with a new
// selection model and resets the view, also on a view that has no model yet.
TEST(AbstractItemViewModel, NullInstallsTheEmptyModelAndANewSelectionModel)
{
    // The same steps run on the bare grid and on the table. Each round makes a new view, so the
    // first setModel(nullptr) meets one that was never given a model.
    const std::function<std::unique_ptr<CorvaneAbstractItemView>()> makers[] = {
        [] { return std::make_unique<TestGridView>(); },
        [] { return std::make_unique<CorvaneTableView>(); },
    };
    for (const auto &make : makers) {
        // Declared before the view, so the view is destroyed first.
        QStandardItemModel model(2, 2);
        const std::unique_ptr<CorvaneAbstractItemView> view = make();
        const char *name = view->metaObject()->className();
        view->setModel(nullptr);
        QItemSelectionModel *first = view->selectionModel();
        ASSERT_NE(first, nullptr) << name;
        EXPECT_NE(first->model(), nullptr) << name;
        // The view answers null for its model although one is installed; the empty model can only
        // be seen through the selection model.
        EXPECT_EQ(view->model(), nullptr) << name;

        view->setModel(nullptr);
        // The new selection model has another address, while the empty model behind it is the same
        // as before. The old one is still read here, so the test counts on the view not deleting
        // it.
        EXPECT_NE(view->selectionModel(), first) << name;
        EXPECT_EQ(view->selectionModel()->model(), first->model()) << name;

        // Now the same from a real model with a current cell: afterwards the view is back on the
        // same empty model and the current index is gone.
        view->setModel(&model);
        view->setCurrentIndex(model.index(1, 1));
        view->setModel(nullptr);
        EXPECT_EQ(view->model(), nullptr) << name;
        EXPECT_EQ(view->selectionModel()->model(), first->model()) << name;
        EXPECT_FALSE(view->currentIndex().isValid()) << name;
    }
}

TEST_F(AbstractItemViewTest, RefusedArgumentsWarnWithTheViewsSourceAndTheFunction)
{
    QStandardItemModel other(2, 2);
    QItemSelectionModel foreign(&other);
    bool canClose = true;
    // Each function name ends with its opening parenthesis, so it fits only that function: "edit("
    // does not match a longer name that begins with edit.
    const struct
    {
        std::function<void()> call;
        QString function;
    } cases[] = {
        {[&] { view.setSelectionModel(&foreign); }, "CorvaneAbstractItemView::setSelectionModel("},
        {[&] { view.setRootIndex(other.index(0, 0)); }, "CorvaneAbstractItemView::setRootIndex("},
        {[&] { view.edit(QModelIndex()); }, "CorvaneAbstractItemView::edit("},
        {[&] { view.closeAndCommitData(QModelIndex()); },
         "CorvaneAbstractItemView::closeAndCommitData("},
        {[&] { view.checkCommitDataAndCloseEditor(QModelIndex(), canClose); },
         "CorvaneAbstractItemView::checkCommitDataAndCloseEditor("},
    };
    for (const auto &c : cases) {
        // A new log for each call, so that a warning from one case cannot satisfy the next.
        WarningLog log;
        c.call();
        ASSERT_FALSE(log.warnings().isEmpty()) << c.function.toStdString();
        // Every warning of the call is checked and not only the first, and the recorded function
        // may hold more than the name, such as its return type, hence contains.
        for (const WarningLog::Warning &warning : log.warnings()) {
            EXPECT_EQ(warning.file.toStdString(), "Qt\\Widgets\\XKQAbstractItemView")
                << warning.text.toStdString();
            EXPECT_TRUE(warning.function.contains(c.function)) << warning.function.toStdString();
        }
    }
}

// Remembers where the view was asked to scroll.
class ScrollRecordingGrid : public TestGridView
{
public:
    // Only the request is noted; the contents do not move. The index is a plain one, good for as
    // long as the model's structure stays the same.
    void scrollTo(const QModelIndex &index, ScrollHint) override { scrolledTo << index; }
    QList<QModelIndex> scrolledTo;
};

TEST_F(AbstractItemViewTest, AScrollAskedForWhileHiddenIsSpentOnTheNextShow)
{
    ScrollRecordingGrid grid;
    grid.setModel(&model);
    grid.setAutoScroll(true);
    grid.setCurrentIndex(cell(4, 1));
    // Auto-scroll switched off before the view is shown: the first show does not scroll, and
    // the request is gone, so a later show with auto-scroll on again does not scroll either.
    grid.setAutoScroll(false);
    grid.show();
    EXPECT_TRUE(grid.scrolledTo.isEmpty());
    grid.hide();
    grid.setAutoScroll(true);
    grid.show();
    EXPECT_TRUE(grid.scrolledTo.isEmpty());

    grid.hide();
    // This request is made while hidden and with auto-scroll still on at the show, so it is
    // carried out once. The last hide and show find it used up, and the list keeps its one entry.
    grid.setCurrentIndex(cell(5, 2));
    grid.show();
    EXPECT_EQ(grid.scrolledTo, QList<QModelIndex>{cell(5, 2)});
    grid.hide();
    grid.show();
    EXPECT_EQ(grid.scrolledTo.size(), 1);
}

// A view tabbed into without a current cell takes its first cell without scrolling to it, so
// it stays where the user scrolled it.
TEST_F(AbstractItemViewTest, FocusByTabSetsTheFirstCurrentCellWithoutScrolling)
{
    ScrollRecordingGrid grid;
    grid.setModel(&model);
    grid.show();
    // Auto-scroll is checked before the focus and again at the end: a view that turns it off to
    // set the cell quietly has to turn it on again.
    ASSERT_TRUE(grid.hasAutoScroll());
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&grid, &in);
    EXPECT_TRUE(grid.currentIndex().isValid());
    EXPECT_TRUE(grid.scrolledTo.isEmpty());
    EXPECT_TRUE(grid.hasAutoScroll());
}

// A typed search passes over disabled matches; when every match is disabled nothing moves.
TEST_F(AbstractItemViewTest, KeyboardSearchSkipsDisabledMatches)
{
    // The first match, "apple", is disabled in both rounds. In the first, "avocado" in row 2 is
    // enabled and taken; in the second it is disabled too, and the current cell stays at (0, 0).
    const struct
    {
        bool secondEnabled;
        QModelIndex expect;
    } cases[] = {{true, cell(2, 0)}, {false, cell(0, 0)}};
    for (const auto &c : cases) {
        ScrollRecordingGrid grid;
        grid.setModel(&model);
        grid.setKeyboardSearchEnabled(true);
        grid.setAutoScroll(false);
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 4; ++col)
                model.item(r, col)->setEditable(false);
        // The other texts in the column begin with "r", so these two are the only matches for "a".
        model.item(1, 0)->setText(QStringLiteral("apple"));
        model.item(1, 0)->setEnabled(false);
        model.item(2, 0)->setText(QStringLiteral("avocado"));
        model.item(2, 0)->setEnabled(c.secondEnabled);
        grid.setCurrentIndex(cell(0, 0));
        grid.keyboardSearch(QStringLiteral("a"));
        EXPECT_EQ(grid.currentIndex(), c.expect) << c.secondEnabled;
        EXPECT_TRUE(grid.scrolledTo.isEmpty()) << "auto-scroll is off";
    }
}

// A view's own reset is the one a model reset runs.
TEST(AbstractItemViewReset, AModelResetRunsTheViewsOwnReset)
{
    class CountingView : public TestGridView
    {
    public:
        // The count comes on top of the base's reset, which still has to run for the view to drop
        // what it knew of the old contents.
        void reset() override
        {
            ++resets;
            TestGridView::reset();
        }
        int resets = 0;
    };
    QStandardItemModel model(3, 3);
    CountingView view;
    view.setModel(&model);
    // Setting the model may have run a reset of its own, so the count starts from here. clear()
    // resets the model once, and reset must then run exactly once.
    view.resets = 0;
    model.clear();
    EXPECT_EQ(view.resets, 1);
}

// Has more to fetch under the root, and records where it was asked to fetch.
class FetchingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // The root goes on having more to fetch, since fetchMore only notes the request and adds no
    // rows. Each time the view asks is therefore seen.
    bool canFetchMore(const QModelIndex &parent) const override { return !parent.isValid(); }
    void fetchMore(const QModelIndex &parent) override { fetched << parent; }
    QList<QModelIndex> fetched;
};

TEST(AbstractItemViewFetch, EitherScrollBarAtItsMaximumFetchesMoreBelowTheRoot)
{
    // With 60 rows the last row lies out of sight: the bar's maximum still fetches.
    struct Case
    {
        Qt::Orientation bar;
        int value;
        int rows;
        bool fetches;
    };
    // The range set below ends at 50, so 49 is the last value that must not fetch. The view is 8 *
    // 24 = 192 pixels high: six rows take 144 of them, sixty would take 1440.
    const Case cases[] = {
        {Qt::Horizontal, 49, 6, false}, {Qt::Horizontal, 50, 6, true}, {Qt::Vertical, 49, 6, false},
        {Qt::Vertical, 50, 6, true},    {Qt::Vertical, 50, 60, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "bar " << c.bar << " at " << c.value << " over " << c.rows << " rows");
        FetchingModel model;
        fillCells(model, c.rows, 4);
        TestGridView view;
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
        // Showing the view may have fetched already; only what the scroll bar causes is to be
        // counted.
        model.fetched.clear();
        QScrollBar *bar =
            c.bar == Qt::Horizontal ? view.horizontalScrollBar() : view.verticalScrollBar();
        bar->setRange(0, 50);
        bar->setValue(c.value);
        // One request exactly, and for the invalid index, which is the root.
        EXPECT_EQ(model.fetched,
                  c.fetches ? QList<QModelIndex>{QModelIndex()} : QList<QModelIndex>{});
    }
}

// Counts the palette changes a widget is told of.
class PaletteChanges : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 or 0. The filter answers false, so the widget still receives each
        // event it counts.
        count += event->type() == QEvent::PaletteChange;
        return false;
    }
    int count = 0;
};

TEST_F(AbstractItemViewTest, BackgroundColourFiveZeroZeroIsIgnored)
{
    // This one colour is taken as no colour at all, so the view goes on answering an invalid
    // background.
    view.setBackgroundColor(QColor(5, 0, 0));
    EXPECT_FALSE(view.backgroundColor().isValid());
    // The colour goes into the view's and the viewport's palettes only: the view is told of no
    // palette change, and its children keep their own.
    QWidget child(&view);
    const QColor childWindow = child.palette().color(QPalette::Window);
    PaletteChanges changes;
    view.installEventFilter(&changes);
    view.setBackgroundColor(Qt::yellow);
    EXPECT_EQ(view.viewport()->palette().color(QPalette::Window), QColor(Qt::yellow));
    // The inactive group is asked for by name, because the plain query answers for the widget's
    // current group only and would miss a colour set in that group alone.
    EXPECT_EQ(view.palette().color(QPalette::Inactive, QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(view.viewport()->backgroundRole(), QPalette::Window);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(child.palette().color(QPalette::Window), childWindow);
}

// Remembers the status tips the view sends its parent.
class StatusTips : public QWidget
{
public:
    bool event(QEvent *event) override
    {
        // The tip is taken in event() before QWidget deals with it, so it is recorded whatever
        // becomes of the event later.
        if (event->type() == QEvent::StatusTip)
            tips << static_cast<QStatusTipEvent *>(event)->tip();
        return QWidget::event(event);
    }
    QStringList tips;
};

TEST(AbstractItemViewStatusTips, ATipShownForACellIsClearedWhenTheMouseLeavesIt)
{
    QStandardItemModel model(2, 2);
    model.setData(model.index(0, 0), QStringLiteral("the beam's grade"), Qt::StatusTipRole);
    StatusTips window;
    // Status tips go to the view's parent, so the view is put inside the recording widget, which
    // also deletes it.
    auto *view = new TestGridView(&window);
    view->setModel(&model);
    window.resize(600, 400);
    window.show();
    const auto move = [&](const QPoint &at) {
        QMouseEvent event(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    };
    move(view->cellCentre(0, 0));
    move(view->cellCentre(0, 1)); // a cell without a tip clears it
    move(view->cellCentre(0, 0));
    // The model has two rows, but the view's default size has room for eight. Row 4's centre is at
    // y = 108, inside the viewport and on no cell.
    move(view->cellCentre(4, 0)); // no cell there
    move(view->cellCentre(1, 1)); // nothing shown, nothing to clear
    move(view->cellCentre(0, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->viewport(), &leave);
    // The tip is shown three times and each time followed by one empty tip: for a cell without a
    // tip, for the empty space and for the leave. The move to (1, 1) adds nothing, which leaves
    // six entries.
    EXPECT_EQ(window.tips, (QStringList{"the beam's grade", "", "the beam's grade", "",
                                        "the beam's grade", ""}));
}

// Exposes the dirty region operations and records what is painted.
class PaintRecordingGrid : public TestGridView
{
public:
    using TestGridView::scrollDirtyRegion;
    using TestGridView::setDirtyRegion;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The regions add up over several paint events, so the test clears them once the first
        // show has been painted. The event's region is recorded, not what the grid draws in it.
        painted += event->region();
        TestGridView::paintEvent(event);
    }
};

TEST(AbstractItemViewDirtyRegion, AScrolledDirtyRegionIsRepaintedWhereItsContentsWent)
{
    QStandardItemModel model(6, 4);
    PaintRecordingGrid grid;
    grid.setModel(&model);
    grid.show();
    QApplication::processEvents();
    grid.painted = QRegion();
    // The square at (10, 10) moved by (5, 30) is at (15, 40). It covers y 10 to 29 before and 40
    // to 59 after, so the two places do not overlap and can be told apart.
    grid.setDirtyRegion(QRect(10, 10, 20, 20));
    grid.scrollDirtyRegion(5, 30);
    QApplication::processEvents();
    // QRegion::contains on a rectangle is true as soon as they overlap. The first check therefore
    // says that the new place was reached, and the second that not a single pixel of the old one
    // was repainted.
    EXPECT_TRUE(grid.painted.contains(QRect(15, 40, 20, 20)));
    EXPECT_FALSE(grid.painted.contains(QRect(10, 10, 20, 20)));
}

TEST_F(AbstractItemViewTest, AFocusedPersistentEditorMakesItsCellCurrent)
{
    view.setCurrentIndex(cell(0, 0));
    view.openPersistentEditor(cell(3, 1));
    QWidget *editor = view.indexWidget(cell(3, 1));
    ASSERT_NE(editor, nullptr);
    // Nothing but the focus changes here: no click on a cell, no key and no call that sets the
    // current cell.
    editor->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(view.currentIndex(), cell(3, 1));
    // Closing another editor that did not have the focus does the same.
    view.setCurrentIndex(cell(1, 0));
    view.edit(cell(1, 0));
    QWidget *other = openEditor();
    ASSERT_NE(other, nullptr);
    editor->setFocus(Qt::MouseFocusReason);
    view.closeAndCommitData(cell(1, 0), false);
    EXPECT_EQ(view.currentIndex(), cell(3, 1));
}

TEST_F(AbstractItemViewTest, FocusPassedBetweenKeptEditorsMakesTheFocusedCellCurrent)
{
    view.openPersistentEditor(cell(3, 1));
    QWidget *editor = view.indexWidget(cell(3, 1));
    ASSERT_NE(editor, nullptr);
    // A plain widget set on a cell and a persistent editor made by the delegate must behave alike
    // when the focus reaches them.
    auto *widget = new QLineEdit;
    view.setIndexWidget(cell(1, 2), widget);
    editor->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(view.currentIndex(), cell(3, 1));

    // The view never has the focus in between: each widget's own focus-in moves the cell.
    QSignalSpy current(view.selectionModel(), &QItemSelectionModel::currentChanged);
    // No events are processed after the focus calls, so the current cell has to be right by the
    // time setFocus returns.
    widget->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(view.currentIndex(), cell(1, 2));
    editor->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(view.currentIndex(), cell(3, 1));
    // Two focus changes, two cell changes: a detour over a third cell or over no cell would raise
    // the count.
    EXPECT_EQ(current.count(), 2);

    // A widget that hands its focus to an inner one.
    auto *outer = new QWidget;
    auto *inner = new QLineEdit(outer);
    // With the proxy the focus-in event arrives at the inner line edit and not at the widget the
    // view was given, so watching the outer widget alone would miss it.
    outer->setFocusProxy(inner);
    view.setIndexWidget(cell(4, 0), outer);
    outer->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(inner->hasFocus());
    EXPECT_EQ(view.currentIndex(), cell(4, 0));
    // Makes (3, 1) current again, away from the cell of the widget about to be released, so that a
    // move caused by it would show.
    editor->setFocus(Qt::MouseFocusReason);

    // A widget the view lets go of no longer moves the current cell.
    QPointer<QLineEdit> released = widget;
    view.setIndexWidget(cell(1, 2), nullptr);
    // The widget has to be alive still, or the event below could not be sent to it. Deferred
    // deletes have not been delivered since it was released.
    ASSERT_FALSE(released.isNull());
    // The event is made by hand and sent to the widget, so it arrives even if the widget could no
    // longer take the focus by itself.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(released, &focusIn);
    EXPECT_EQ(view.currentIndex(), cell(3, 1));
}

} // namespace

#include "tst_abstractitemview.moc"
