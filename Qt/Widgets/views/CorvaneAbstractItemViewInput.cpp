// Input of CorvaneAbstractItemView: the vetoable move of the current index, selection
// commands, keys, mouse, hover, comment and hint popups, drag and drop, auto-scroll, the
// requests other grids send and the timers.
#include "CorvaneAbstractItemView.h"

#include "CorvaneAbstractItemView_p.h"
#include "GCommentFrame.h"
#include "GHintFrame.h"
#include "XKQEvent.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDebug>
#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QStyle>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Model role that holds a cell's comment text. showCommentFor shows a popup for a cell whose text
// here is not empty, and onToolTipTimer then gives no hint for that cell, so the two popups do not
// compete.
constexpr int commentRole = Qt::UserRole + 5;
// Milliseconds. showToolTip restarts the timer for each cell the mouse enters, so the wait counts
// from the last cell entered.
constexpr int toolTipDelay = 1000;

// The part of a widget its ancestors let show, in its own coordinates: a view cut off by a
// smaller ancestor scrolls by itself near the edge the user sees, not near its hidden one.
QRect clipRect(const QWidget *widget)
{
    QRect rect = widget->rect();
    QPoint offset;
    // The offset is the parent's origin in the widget's coordinates, so each ancestor's area can
    // be cut out directly. A 400x300 viewport at (10, 20) in a 200x100 parent gives offset (-10,
    // -20) and leaves x 0 to 189, y 0 to 79. The walk ends at the window, whose position is
    // relative to the screen and would spoil the offset.
    for (const QWidget *w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset -= w->pos();
        rect &= QRect(offset, w->parentWidget()->size());
    }
    return rect;
}

// Removes the rows the selection covers whole, each parent's from the bottom up in runs. The
// rows are read before any goes: ranges may overlap and come in any order, and a range read
// after others were removed would name rows that have gone.
void removeWholeRows(QAbstractItemModel *model, const QItemSelection &selection)
{
    struct ParentRows
    {
        // Persistent, because removing rows under one parent can shift or remove the parent of a
        // later entry.
        QPersistentModelIndex parent;
        // An invalid index stands for the root but is also what a removed parent turns into.
        // Noting the difference while the rows are read lets the removal loop skip only parents
        // that have gone.
        bool isRoot;
        // Sorted and free of duplicates, so a row that lies in two overlapping ranges is removed
        // once and runs can be read off in order.
        std::set<int> rows;
    };
    std::vector<ParentRows> byParent;
    for (const QItemSelectionRange &range : selection) {
        const QModelIndex parent = range.parent();
        // A range counts only if it runs from column 0 to the parent's last column. Moving a few
        // cells out of a row therefore never deletes the row.
        if (range.left() != 0 || range.right() != model->columnCount(parent) - 1)
            continue;
        auto entry = std::find_if(byParent.begin(), byParent.end(),
                                  [&parent](const ParentRows &e) { return e.parent == parent; });
        if (entry == byParent.end())
            entry = byParent.insert(byParent.end(), {parent, !parent.isValid(), {}});
        for (int row = range.top(); row <= range.bottom(); ++row)
            entry->rows.insert(row);
    }
    for (const ParentRows &entry : byParent) {
        // A parent that went with an ancestor's rows took its own rows along.
        if (!entry.isRoot && !entry.parent.isValid())
            continue;
        // Going from the bottom up keeps the numbers of the rows still to be removed valid. Rows
        // 2, 3, 4 and 7 give removeRows(7, 1) first; then 4, 3 and 2 join into one run and give
        // removeRows(2, 3). The inner loop already moves the iterator on to the next run, so the
        // for has no step of its own.
        for (auto row = entry.rows.crbegin(); row != entry.rows.crend();) {
            const int last = *row;
            int first = last;
            while (++row != entry.rows.crend() && *row == first - 1)
                --first;
            model->removeRows(first, last - first + 1, entry.parent);
        }
    }
}

// Turns the selection behavior into the bits that widen a command to whole rows or columns.
// NoUpdate is zero, so for single cells adding the result to a command changes nothing.
QItemSelectionModel::SelectionFlags behaviorFlag(CorvaneAbstractItemView::SelectionBehavior b)
{
    switch (b) {
    case CorvaneAbstractItemView::SelectRows:
        return QItemSelectionModel::Rows;
    case CorvaneAbstractItemView::SelectColumns:
        return QItemSelectionModel::Columns;
    default:
        return QItemSelectionModel::NoUpdate;
    }
}

using Flags = QItemSelectionModel::SelectionFlags;

// Extended selection: Shift extends from the anchor, Ctrl toggles, Space adds the current cell,
// a plain key or press selects the cell alone and a plain drag replaces the selection.
Flags extendedCommand(const CorvaneAbstractItemViewPrivate *d, const QModelIndex &index,
                      const QEvent *event, Flags flag)
{
    // Without an event the keys held down at this moment decide. A setCurrentIndex call made while
    // Shift is down thus extends the selection instead of replacing it.
    Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    if (event) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto *me = static_cast<const QMouseEvent *>(event);
            modifiers = me->modifiers();
            // Holds once mouseMoveEvent has set DragSelectingState, which it does before it asks
            // for the command. The Current bit makes each further move redo the range being
            // dragged rather than toggle the cells once more.
            if (d->state == CorvaneAbstractItemView::DragSelectingState &&
                (modifiers & Qt::ControlModifier))
                return QItemSelectionModel::ToggleCurrent | flag;
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto *me = static_cast<const QMouseEvent *>(event);
            modifiers = me->modifiers();
            const bool shift = modifiers & Qt::ShiftModifier;
            const bool control = modifiers & Qt::ControlModifier;
            const bool right = me->button() == Qt::RightButton;
            const bool selected = d->selectionModel && d->selectionModel->isSelected(index);
            // A right press with Shift or Ctrl leaves the selection to a context menu; a plain
            // press on a selected cell keeps it for a drag, except in whole-row mode, where
            // the pressed row becomes the selection.
            if ((shift || control) && right)
                return QItemSelectionModel::NoUpdate;
            if (!shift && !control && selected && !d->rowSelectionMode)
                return QItemSelectionModel::NoUpdate;
            if (!index.isValid())
                return right || shift || control ? QItemSelectionModel::NoUpdate
                                                 : QItemSelectionModel::Clear;
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto *me = static_cast<const QMouseEvent *>(event);
            modifiers = me->modifiers();
            // A click that kept the selection on press (a selected cell, or outside the
            // cells) selects the clicked cell alone, unless it was a drag, the right button
            // on a cell, or had Shift or Ctrl.
            const bool right = me->button() == Qt::RightButton;
            const bool selected = d->selectionModel && d->selectionModel->isSelected(index);
            const bool keptOnPress = (index == d->pressedIndex && selected) || !index.isValid();
            // mouseReleaseEvent resets the state only after asking for this command, so a finished
            // drag can still be told from a click here.
            if (keptOnPress && d->state != CorvaneAbstractItemView::DragSelectingState &&
                !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) &&
                (!right || !index.isValid()))
                return QItemSelectionModel::ClearAndSelect | flag;
            return QItemSelectionModel::NoUpdate;
        }
        case QEvent::KeyPress: {
            const auto *ke = static_cast<const QKeyEvent *>(event);
            modifiers = ke->modifiers();
            switch (ke->key()) {
            case Qt::Key_Backtab:
                // Shift+Tab arrives as Backtab with Shift set. Dropping Shift keeps stepping
                // backwards from extending the selection.
                modifiers &= ~Qt::ShiftModifier;
                Q_FALLTHROUGH();
            case Qt::Key_Down:
            case Qt::Key_Up:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Tab:
                // Ctrl with a movement key gives NoUpdate; applyKeyMove then asks the style
                // whether the current cell may move without a selection.
                if (modifiers & Qt::ControlModifier)
                    return QItemSelectionModel::NoUpdate;
                break;
            case Qt::Key_Select:
                return QItemSelectionModel::Toggle | flag;
            case Qt::Key_Space:
                if (modifiers & Qt::ControlModifier)
                    return QItemSelectionModel::Toggle | flag;
                return QItemSelectionModel::Select | flag;
            default:
                break;
            }
            break;
        }
        default:
            break;
        }
    }
    // Shift is tested before Ctrl, so a left press with both held extends from the anchor instead
    // of toggling.
    if (modifiers & Qt::ShiftModifier)
        return QItemSelectionModel::SelectCurrent | flag;
    if (modifiers & Qt::ControlModifier)
        return QItemSelectionModel::Toggle | flag;
    // Clear together with SelectCurrent drops what was selected elsewhere and replaces the range
    // under the drag on each move, so the range can shrink as well as grow.
    if (d->state == CorvaneAbstractItemView::DragSelectingState)
        return QItemSelectionModel::Clear | QItemSelectionModel::SelectCurrent | flag;
    return QItemSelectionModel::ClearAndSelect | flag;
}

// Contiguous selection never toggles or adds a second range: clearing and replacing commands
// stand, a key that would only move selects the new cell alone, everything else extends the
// current range.
Flags contiguousCommand(Flags extended, const QEvent *event, Flags flag)
{
    const Flags mask = QItemSelectionModel::Clear | QItemSelectionModel::Select |
                       QItemSelectionModel::Deselect | QItemSelectionModel::Toggle |
                       QItemSelectionModel::Current;
    // The mask drops the Rows and Columns bits, so that ClearAndSelect with Rows still compares
    // equal to the plain ClearAndSelect below.
    const Flags kind = extended & mask;
    if (kind == QItemSelectionModel::Clear || kind == QItemSelectionModel::ClearAndSelect ||
        kind == QItemSelectionModel::SelectCurrent)
        return extended;
    if (kind == QItemSelectionModel::NoUpdate) {
        // A button that left the selection alone, such as a press on a selected cell, keeps doing
        // so, and the release can still decide. For a key the same NoUpdate means a bare move,
        // which this mode turns into selecting the new cell.
        const bool button = event && (event->type() == QEvent::MouseButtonPress ||
                                      event->type() == QEvent::MouseButtonRelease);
        return button ? extended : QItemSelectionModel::ClearAndSelect | flag;
    }
    // Toggle ends up here, and so does the plain drag's Clear with SelectCurrent, which has one
    // bit more than any of the commands let through above.
    return QItemSelectionModel::SelectCurrent | flag;
}

// Input methods serve the cell editors: they are on only while the current cell is editable.
void enableInputMethodsFor(QWidget *view, const QModelIndex &current)
{
    view->setAttribute(Qt::WA_InputMethodEnabled,
                       current.isValid() && (current.flags() & Qt::ItemIsEditable));
}

} // namespace

// ---- moving the current index ------------------------------------------------------------

bool CorvaneAbstractItemView::moveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                                          QItemSelectionModel::SelectionFlags command,
                                          MoveReason reason)
{
    // The flag starts true and travels by reference through beforeMoveCurrent to the signal's
    // handlers. Once it comes back false, neither the selection nor the current cell changes and
    // onAfterMoveCurrent is not sent. Callers that go on to call setSelection must check the
    // result first, or a refused move would still change the selection.
    bool canMove = true;
    beforeMoveCurrent(oldIndex, newIndex, command, reason, canMove);
    if (!canMove)
        return false;
    selectIndex(oldIndex, newIndex, command);
    afterMoveCurrent(oldIndex, newIndex, command, reason);
    return true;
}

void CorvaneAbstractItemView::beforeMoveCurrent(const QModelIndex &oldIndex,
                                                const QModelIndex &newIndex,
                                                QItemSelectionModel::SelectionFlags command,
                                                MoveReason reason, bool &canMove)
{
    // Handlers get a copy: changing it does not change the selection.
    emit onbeforeMoveCurrent(oldIndex, newIndex, command, reason, canMove);
}

// The selection model applies the command and makes the index current in one call. With NoUpdate
// only the current cell moves, which mouseMoveEvent relies on. Without a selection model nothing
// happens.
void CorvaneAbstractItemView::selectIndex(const QModelIndex &, const QModelIndex &newIndex,
                                          QItemSelectionModel::SelectionFlags command)
{
    if (auto *selection = selectionModel())
        selection->setCurrentIndex(newIndex, command);
}

// Reached only after a move that was allowed and carried out, so handlers see the new current cell
// and selection.
void CorvaneAbstractItemView::afterMoveCurrent(const QModelIndex &oldIndex,
                                               const QModelIndex &newIndex,
                                               QItemSelectionModel::SelectionFlags command,
                                               MoveReason reason)
{
    emit onAfterMoveCurrent(oldIndex, newIndex, command, reason);
}

// Moves the current cell from code, still subject to the handlers' veto. A disabled cell is
// refused, while an invalid index passes and leaves the view without a current cell. The selection
// follows the mode's command for no event, so keys held down can matter.
void CorvaneAbstractItemView::setCurrentIndex(const QModelIndex &index)
{
    auto *d = d_func();
    if (!d->selectionModel || (index.isValid() && !isIndexEnabled(index)))
        return;
    const QItemSelectionModel::SelectionFlags command = selectionCommand(index, nullptr);
    moveCurrent(currentIndex(), index, command, ProgrammaticMove);
    // Tells focusInEvent that a current cell has been chosen, or deliberately cleared, so it no
    // longer picks a first one by itself. It is set whatever the handlers answered.
    d->currentIndexSet = true;
    // This is the anchor a later Shift extension starts from, so a command that is itself an
    // extension leaves it alone. It is stored with the scroll offset added and read with it
    // subtracted, which keeps it on the same cell when the view scrolls in between.
    if (!(command & QItemSelectionModel::Current))
        d->pressedPosition = visualRect(currentIndex()).center() + offsetForMouse();
}

// Works out what a press, move, release, key or plain call does to the selection, from the mode,
// the event and the view's state. It changes nothing itself. The behavior bits are added so that
// row or column selection needs no handling at the callers.
QItemSelectionModel::SelectionFlags
CorvaneAbstractItemView::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    auto *d = d_func();
    const QItemSelectionModel::SelectionFlags flag = behaviorFlag(d->selectionBehavior);
    switch (d->selectionMode) {
    case NoSelection:
        return QItemSelectionModel::NoUpdate;
    case SingleSelection:
        // The press has already selected the cell, so the release adds nothing.
        if (event && event->type() == QEvent::MouseButtonRelease)
            return QItemSelectionModel::NoUpdate;
        return QItemSelectionModel::ClearAndSelect | flag;
    case MultiSelection: {
        if (!event)
            return QItemSelectionModel::Toggle | flag;
        if (event->type() == QEvent::MouseButtonPress) {
            if (static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton)
                return QItemSelectionModel::Toggle | flag;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Just the behavior bits, with no select, deselect or toggle: the toggle made on press
            // stands.
            if (static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton)
                return flag;
        } else if (event->type() == QEvent::MouseMove) {
            // A move event reports no single button, so the held ones are read from buttons().
            if (static_cast<const QMouseEvent *>(event)->buttons() & Qt::LeftButton)
                return QItemSelectionModel::ToggleCurrent | flag;
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<const QKeyEvent *>(event)->key();
            // Other keys move the current cell and leave the marked cells as they are; Space and
            // Select toggle the current one.
            if (key == Qt::Key_Space || key == Qt::Key_Select)
                return QItemSelectionModel::Toggle | flag;
        }
        return QItemSelectionModel::NoUpdate;
    }
    case ExtendedSelection:
        return extendedCommand(d, index, event, flag);
    case ContiguousSelection:
        return contiguousCommand(extendedCommand(d, index, event, flag), event, flag);
    }
    return QItemSelectionModel::NoUpdate;
}

// Selects the root's whole grid, and clears it again when called a second time while the grid is
// still selected whole. Does nothing when select-all is switched off.
void CorvaneAbstractItemView::selectAll()
{
    auto *d = d_func();
    if (!d->allowSelectAll || !d->selectionModel)
        return;
    const int rows = d->model->rowCount(d->root);
    const int columns = d->model->columnCount(d->root);
    const QItemSelection selection = d->selectionModel->selection();
    // The toggle flag may be stale: the user can have changed the selection since the last call.
    // It counts only if a single range still spans from the first to the last cell of the root. In
    // a 10 by 4 grid that means (0, 0) to (9, 3).
    const bool whole =
        selection.size() == 1 && rows > 0 && columns > 0 &&
        selection.first().topLeft() == d->model->index(0, 0, d->root) &&
        selection.first().bottomRight() == d->model->index(rows - 1, columns - 1, d->root);
    if (!whole)
        d->selectAllToggled = false;
    if (d->selectAllToggled) {
        // clear() also drops the current index, unlike clearSelection().
        d->selectionModel->clear();
    } else if (rows > 0 && columns > 0) {
        const QItemSelection all(d->model->index(0, 0, d->root),
                                 d->model->index(rows - 1, columns - 1, d->root));
        switch (d->selectionMode) {
        case SingleSelection:
            break;
        case MultiSelection:
        case ExtendedSelection:
            d->selectionModel->select(all, QItemSelectionModel::ClearAndSelect |
                                               behaviorFlag(d->selectionBehavior));
            break;
        default:
            // Contiguous mode has no event here, so the held keys decide: from Ctrl+A the Toggle
            // becomes SelectCurrent. With NoSelection the command is NoUpdate and nothing gets
            // selected.
            d->selectionModel->select(all, selectionCommand(d->model->index(0, 0, d->root)));
            break;
        }
    }
    d->selectAllToggled = !d->selectAllToggled;
}

// Empties the selection and keeps the current cell.
void CorvaneAbstractItemView::clearSelection()
{
    if (auto *selection = selectionModel())
        selection->clearSelection();
}

// True when the cell is the only selected one; keyboard focus plays no part. mousePressEvent uses
// it to open the editor on a second click. With whole rows selected it is false as soon as a row
// has more than one selected cell.
bool CorvaneAbstractItemView::indexIsFocus(const QModelIndex &index) const
{
    auto *d = d_func();
    if (!isIndexValid(index) || !d->selectionModel)
        return false;
    const QModelIndexList selected = d->selectionModel->selectedIndexes();
    return selected.size() == 1 && selected.first() == index;
}

// Decides by focusScope which cells show their editor button: 0 none, 1 the reference cell, 2 its
// row, 3 its column, 4 each valid cell. The reference is the current cell or, without one, the
// pressed cell. Rows and columns are compared by number, so currentChanged has to repaint when
// that number changes.
bool CorvaneAbstractItemView::isEditorButtonVisible(const QModelIndex &index) const
{
    auto *d = d_func();
    if (!index.isValid() || d->focusScope == 0)
        return false;
    if (d->focusScope == 4)
        return true;
    QModelIndex reference = currentIndex();
    if (!reference.isValid())
        reference = d->pressedIndex;
    if (!reference.isValid())
        return false;
    switch (d->focusScope) {
    case 1:
        return index == reference;
    case 2:
        return index.row() == reference.row();
    case 3:
        return index.column() == reference.column();
    default:
        return false;
    }
}

void CorvaneAbstractItemView::currentChanged(const QModelIndex &current,
                                             const QModelIndex &previous)
{
    auto *d = d_func();
    if (previous.isValid()) {
        // Editors are looked up under the cell's buddy, the index the model names as the one to
        // edit in its place.
        QWidget *editor = registeredEditor(d->model->buddy(previous));
        if (editor && !d->persistent.contains(editor)) {
            commitData(editor);
            // Leaving the row asks a model that caches edits to submit them; moving within the row
            // keeps them in the cache. Persistent editors are skipped above and stay open.
            closeEditor(editor, current.row() != previous.row()
                                    ? QAbstractItemDelegate::SubmitModelCache
                                    : QAbstractItemDelegate::NoHint);
        }
        if (isVisible())
            update(previous);
    }
    // While the auto-scroll timer runs it alone moves the view; scrolling to the new cell or
    // opening an editor would interfere with the drag.
    if (current.isValid() && !d->autoScrollTimer.isActive()) {
        if (isVisible()) {
            if (d->autoScroll && d->autoScrollToCurrent)
                scrollTo(current);
            update(current);
            edit(current, CurrentChanged, nullptr);
            // Reaching the last row loaded so far is the cue to load more, so arrow keys can walk
            // on through a model that loads in steps.
            if (current.row() == d->model->rowCount(d->root) - 1)
                fetchMoreIfNeeded();
        } else {
            // A hidden view cannot usefully scroll yet; the Show event makes up for it.
            d->shouldScrollToCurrentOnShow = d->autoScroll;
        }
    }
    // With row or column scope the editor buttons move only when that row or column changes. Going
    // from (4, 1) to (4, 3) with row scope needs no extra repaint, going to (5, 1) repaints both
    // regions.
    bool scopeMoved = false;
    if (d->focusScope == 2)
        scopeMoved = !current.isValid() || !previous.isValid() || current.row() != previous.row();
    else if (d->focusScope == 3)
        scopeMoved =
            !current.isValid() || !previous.isValid() || current.column() != previous.column();
    if (scopeMoved) {
        const QModelIndex reference = current.isValid() ? current : QModelIndex(d->pressedIndex);
        if (reference.isValid())
            viewport()->update(currentRegion(reference) + currentRegion(previous));
    }
    enableInputMethodsFor(this, current);
}

void CorvaneAbstractItemView::selectionChanged(const QItemSelection &selected,
                                               const QItemSelection &deselected)
{
    // Cells that lost the selection need repainting as much as those that gained it. A hidden view
    // is painted afresh when shown, so it is skipped.
    if (isVisible())
        viewport()->update(visualRegionForSelection(deselected) |
                           visualRegionForSelection(selected));
}

// ---- keys --------------------------------------------------------------------------------

void CorvaneAbstractItemView::clearCell(const QModelIndex &index, const QVariant &value)
{
    auto *d = d_func();
    // Only the default delegate can say whether a cell is editable and of what type, so cells with
    // another delegate are left untouched.
    auto *dd = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index));
    if (!dd)
        return;
    // The delegate's checks and the signal use the data index, while the write at the end goes
    // through the index the caller gave.
    const QModelIndex dataIndex = CorvaneDefaultItemDelegate::dataIndex(index);
    if (!dd->canEdit(dataIndex))
        return;
    bool readOnly = false;
    const int type = dd->dataType(dataIndex, readOnly);
    // Clearing counts as editing: where the view has no edit triggers, the cell is read-only or
    // its type is 0, the value stays.
    if (d->editTriggers == NoEditTriggers || readOnly || type == 0)
        return;
    bool commit = true;
    // Handlers can refuse the change by setting commit to false, the same signal-with-flag pattern
    // as in beforeMoveCurrent.
    emit onCommitEditor(dataIndex, value, commit);
    if (commit)
        d->model->setData(index, value, Qt::EditRole);
}

// Handles Enter and returns true when nothing is left to do for the key. On false the caller goes
// on: with newCurrent set it moves there, otherwise handleUnmovedKey gets the key. enterState
// steers it: at 0 the cell is offered for editing, at 2 the view moves on and the state returns to
// 0, at 1 nothing happens here.
bool CorvaneAbstractItemView::handleEnterKey(QKeyEvent *event, QModelIndex &newCurrent)
{
    auto *d = d_func();
    const QModelIndex current = currentIndex();
    CursorAction direction = MoveNext;
    // Without passEnterToView, Enter does no more than open the editor of the current cell, and
    // the key is used up even if there is none.
    if (!d->passEnterToView) {
        if (current.isValid() && d->state != EditingState)
            edit(current);
        return true;
    }
    if (!d->editNextOnEnter) {
        if (d->enterState == 0 && current.isValid()) {
            if (!edit(current, AllEditTriggers, event)) {
                emit onPressEnter(direction);
                // Only the target is set here; keyPressEvent makes the move through applyKeyMove,
                // so handlers can still refuse it.
                newCurrent = moveCursor(direction, event->modifiers());
            }
        } else if (d->enterState == 2) {
            emit onPressEnter(direction);
            newCurrent = moveCursor(direction, event->modifiers());
            d->enterState = 0;
        }
        return false;
    }
    // Remembers that the state was 2 before it is reset. If the cell then does not open again,
    // this Enter is used up without a move, and the next one goes on to the following cell.
    bool followsClose = false;
    if (d->enterState == 2) {
        d->enterState = 0;
        followsClose = true;
    }
    if (d->enterState == 1 || !current.isValid())
        return false;
    if (edit(current, AllEditTriggers, event))
        return true;
    if (followsClose) {
        event->accept();
        return true;
    }
    emit onPressEnter(direction);
    newCurrent = moveCursor(direction, event->modifiers());
    // The qualified name runs this class's version even where a subclass overrides it.
    CorvaneAbstractItemView::setCurrentIndex(newCurrent);
    // The current cell is read again instead of using newCurrent: after a refused move it is still
    // the old cell, and that one is offered for editing.
    edit(currentIndex(), AllEditTriggers, event);
    return true;
}

// Turns a key into a target cell, tries to move there with applyKeyMove, and hands the key to
// handleUnmovedKey if no move came of it. Keys that edit, clear or scroll act inside the switch
// and leave the target invalid.
void CorvaneAbstractItemView::keyPressEvent(QKeyEvent *event)
{
    auto *d = d_func();
    // A scroll to the pressed cell may still be pending from a mouse press; it must not pull the
    // view back after the key has moved it.
    d->delayedAutoScroll.stop();
    QModelIndex newCurrent;
    // Reset before moveCursor can run and read at the end: if it was set in between, the key
    // counts as used even though handleUnmovedKey ignored it.
    d->moveCursorUpdatedView = false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (d->tabKeyNavigation)
            newCurrent =
                moveCursor(event->key() == Qt::Key_Tab ? MoveNext : MovePrevious, modifiers);
        break;
    case Qt::Key_Backspace:
        if (current.isValid() && d->state != EditingState && d->editTriggers != NoEditTriggers) {
            // The editor gets a Backspace without modifiers or text, whatever was held with the
            // real key. The real event goes on to handleUnmovedKey, which ignores it.
            QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString());
            edit(current, AnyKeyPressed, &backspace);
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter is swallowed: no move, no editor and no activated signal.
        if (modifiers & Qt::ControlModifier) {
            event->accept();
            return;
        }
        if (handleEnterKey(event, newCurrent))
            return;
        break;
    case Qt::Key_Delete:
        if (current.isValid() && d->state != EditingState)
            clearCell(current, QVariant());
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        newCurrent = moveCursor(event->key() == Qt::Key_Home ? MoveHome : MoveEnd, modifiers);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        newCurrent = moveCursor(event->key() == Qt::Key_Left ? MoveLeft : MoveRight, modifiers);
        if (d->passEnterToView)
            d->enterState = 0;
        break;
    case Qt::Key_Escape:
        if (d->passEnterToView)
            d->enterState = 0;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (d->passEnterToView)
            d->enterState = 0;
        if (modifiers & Qt::ControlModifier) {
            QScrollBar *bar = verticalScrollBar();
            // Ctrl with Up or Down scrolls one step and leaves the current cell where it is.
            bar->setValue(bar->value() + (event->key() == Qt::Key_Up ? -1 : 1));
            event->accept();
            return;
        }
        newCurrent = moveCursor(event->key() == Qt::Key_Up ? MoveUp : MoveDown, modifiers);
        break;
    case Qt::Key_PageUp:
        newCurrent = moveCursor(MovePageUp, modifiers);
        scrollTo(newCurrent, (modifiers & Qt::ControlModifier) ? EnsureVisible : PositionAtBottom);
        break;
    case Qt::Key_PageDown:
        newCurrent = moveCursor(MovePageDown, modifiers);
        scrollTo(newCurrent, (modifiers & Qt::ControlModifier) ? EnsureVisible : PositionAtTop);
        break;
    default:
        break;
    }
    // Read afresh, because opening an editor or a handler called above may have changed the
    // current cell since the key arrived.
    const QModelIndex oldCurrent = currentIndex();
    if (newCurrent.isValid() && newCurrent != oldCurrent && isIndexEnabled(newCurrent) &&
        applyKeyMove(event, newCurrent))
        return;
    handleUnmovedKey(event);
    if (d->moveCursorUpdatedView)
        event->accept();
}

// Makes a key's move and returns true when the key is used up, which includes a move refused by a
// handler. False means the style does not allow it, and the key is then treated as unmoved.
bool CorvaneAbstractItemView::applyKeyMove(QKeyEvent *event, const QModelIndex &newCurrent)
{
    auto *d = d_func();
    const QModelIndex oldCurrent = currentIndex();
    // The focus may be in a cell editor. Its value is committed first, and if that commit is not
    // allowed the current cell must not leave, so the key ends here with nothing moved.
    if (!hasFocus()) {
        commitData(indexWidget(oldCurrent));
        if (!commitAllowed())
            return true;
        setFocus(Qt::OtherFocusReason);
    }
    QItemSelectionModel::SelectionFlags command = selectionCommand(newCurrent, event);
    // A style that does not move the current cell without a selection leaves the key unmoved.
    if (command == QItemSelectionModel::NoUpdate &&
        !style()->styleHint(QStyle::SH_ItemView_MovementWithoutUpdatingSelection, nullptr, this))
        return false;
    // The offset is read after the move: moving the current cell may scroll the view.
    QRect rect;
    // An extending command keeps the anchor and selects from there to the target. With the anchor
    // at (50, 10) and the target's center at (50, 70), the rectangle touches each cell between
    // them. Without rangeSelect it is a single pixel in the target, which selects that cell alone.
    if (command & QItemSelectionModel::Current) {
        const bool allowed = moveCurrent(currentIndex(), newCurrent, command, KeyMove);
        const QPoint offset = offsetForMouse();
        // An anchor that no longer lies on a cell cannot start a range, so the center of the cell
        // the move started from takes its place.
        if (!indexAt(d->pressedPosition - offset).isValid())
            d->pressedPosition = visualRect(oldCurrent).center() + offset;
        // After a veto the key is still accepted; otherwise it would go on to a parent widget
        // although the view has dealt with it.
        if (!allowed) {
            event->accept();
            return true;
        }
        const QPoint target = visualRect(newCurrent).center();
        rect = d->rangeSelect ? QRect(d->pressedPosition - offset, target).normalized()
                              : QRect(target, QSize(1, 1));
    } else {
        // Ctrl with a movement key comes in as NoUpdate in extended mode. Adding ClearAndSelect
        // lets the selection follow to the new cell once the style permits the move.
        if (event->modifiers() & Qt::ControlModifier)
            command |= QItemSelectionModel::ClearAndSelect;
        const bool allowed = moveCurrent(currentIndex(), newCurrent, command, KeyMove);
        const QPoint offset = offsetForMouse();
        // A move that does not extend sets the anchor anew, so a following Shift+arrow starts from
        // this cell.
        d->pressedPosition = visualRect(newCurrent).center() + offset;
        if (!newCurrent.isValid() || !allowed) {
            event->accept();
            return true;
        }
        rect = QRect(d->pressedPosition - offset, QSize(1, 1));
    }
    setSelection(rect, command);
    event->accept();
    return true;
}

// Gives a key that moved nothing its second meaning: editing, selecting, activating or searching.
// Keys without one are ignored, which lets the parent widget have them.
void CorvaneAbstractItemView::handleUnmovedKey(QKeyEvent *event)
{
    auto *d = d_func();
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
        // Space and Select go to the editor first and change the selection only if no editor took
        // them.
        if (!edit(current, AnyKeyPressed, event) && d->selectionModel)
            d->selectionModel->select(current, selectionCommand(current, event));
        return;
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
        // Returning here keeps these keys away from the typing code below, where their text could
        // open an editor.
        event->ignore();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While an editor is open, activated is sent only if the view itself holds the focus, so
        // Enter typed into the editor does not activate the cell. The event is ignored in either
        // case, so a dialog can still act on it.
        if ((d->state != EditingState || hasFocus()) && current.isValid())
            emit activated(current);
        event->ignore();
        return;
    case Qt::Key_F2:
        if (edit(current, EditKeyPressed, event)) {
            QWidget *editor = registeredEditor(current);
            // The editor just opened gets the key as well, provided the focus really went to it.
            if (editor && editor->hasFocus())
                QApplication::sendEvent(editor, event);
        } else {
            event->ignore();
        }
        return;
    case Qt::Key_A:
        // The comparison is exact: Ctrl+Shift+A does not select all and ends up ignored.
        if (event->modifiers() == Qt::ControlModifier) {
            selectAll();
            return;
        }
        break;
    default:
        break;
    }
    // Typed text opens the editor or, failing that, searches. Shift is left out of the test
    // because it is part of typing capitals.
    if (!event->text().isEmpty() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (!edit(current, AnyKeyPressed, event) && d->keyboardSearchEnabled) {
            keyboardSearch(event->text());
            event->accept();
            return;
        }
    }
    event->ignore();
}

// Looks for the next cell in the current column whose text starts with what was typed, wrapping at
// the end, and makes it current. Keys that follow each other within the system's input interval
// build one search text; a pause starts a new one.
void CorvaneAbstractItemView::keyboardSearch(const QString &search)
{
    auto *d = d_func();
    if (!d->model->rowCount(d->root) || !d->model->columnCount(d->root))
        return;
    QModelIndex start = currentIndex().isValid() ? currentIndex() : d->model->index(0, 0, d->root);
    bool skipRow = false;
    const bool keyboardTimeWasValid = d->keyboardInputTime.isValid();
    const qint64 elapsed = keyboardTimeWasValid ? d->keyboardInputTime.restart() : 0;
    if (!keyboardTimeWasValid)
        d->keyboardInputTime.start();
    // A new search starts below the current cell, so it does not find that cell again. A continued
    // one starts at the current cell: after "a" has led to a match, a quick "b" searches "ab" from
    // there and stays if the cell still fits.
    if (search.isEmpty() || !keyboardTimeWasValid ||
        elapsed > QApplication::keyboardInputInterval()) {
        d->keyboardInput = search;
        skipRow = currentIndex().isValid();
    } else {
        d->keyboardInput += search;
    }
    // One key pressed repeatedly steps through the matches. "aaa" holds three times its first
    // character, equal to its length, so the search is for "a" and begins one row further down.
    const bool sameKey =
        d->keyboardInput.length() > 1 &&
        d->keyboardInput.count(d->keyboardInput.at(0)) == d->keyboardInput.length();
    const QString searchString = sameKey ? QString(d->keyboardInput.at(0)) : d->keyboardInput;
    if (sameKey)
        skipRow = true;
    if (skipRow) {
        const QModelIndex parent = start.parent();
        // From the last row the search goes on at row 0.
        const int row = (start.row() < d->model->rowCount(parent) - 1) ? start.row() + 1 : 0;
        start = d->model->index(row, start.column(), parent);
    }
    // A disabled match cannot become current: go on to the next one until the matches
    // come round again.
    QModelIndex from = start;
    QModelIndex firstDisabled;
    for (;;) {
        const QModelIndexList match = d->model->match(from, Qt::DisplayRole, searchString, 1,
                                                      Qt::MatchStartsWith | Qt::MatchWrap);
        const QModelIndex found = match.value(0);
        // Ends the loop when nothing matches or the first disabled match comes up again. If rows 2
        // and 5 of 10 match and both are disabled, it finds 2, then 5, wraps, meets 2 again and
        // stops.
        if (!found.isValid() || found == firstDisabled)
            return;
        if (isIndexEnabled(found)) {
            setCurrentIndex(found);
            return;
        }
        if (!firstDisabled.isValid())
            firstDisabled = found;
        const int row = found.row() + 1 < d->model->rowCount(found.parent()) ? found.row() + 1 : 0;
        from = found.sibling(row, found.column());
    }
}

// ---- mouse -------------------------------------------------------------------------------

void CorvaneAbstractItemView::mousePressEvent(QMouseEvent *event)
{
    auto *d = d_func();
    // A new press makes the scroll still pending from the previous one pointless.
    d->delayedAutoScroll.stop();
    const QPoint pos = event->pos();
    const QModelIndex index = indexAt(pos);
    // A press outside the cells leaves selection, anchor and current cell alone.
    if (!index.isValid() || !d->selectionModel)
        return;
    // A cell whose editor is open keeps its state; moving to it again would disturb the editing.
    if (d->state == EditingState && registeredEditor(index))
        return;
    // An editor opens only under the plain arrow cursor. The same test further down keeps a press
    // under any other cursor shape from moving the current cell.
    const bool arrow = viewport()->cursor().shape() == Qt::ArrowCursor;
    if (d->alwaysShowEditor) {
        if (event->button() == Qt::LeftButton && arrow)
            edit(index, DoubleClicked, event);
    } else {
        if (d->passEnterToView)
            d->enterState = 0;
        // indexIsFocus must be asked before the move below changes the selection; afterwards even
        // a first click would look like a click on the selected cell.
        if (!d->suppressClickEdit && event->button() == Qt::LeftButton && indexIsFocus(index) &&
            arrow)
            edit(index, DoubleClicked, event);
    }
    // Also read before the selection changes. mouseReleaseEvent uses it to tell a click on a cell
    // that was already selected, which may open the editor, from one that just selected it.
    d->pressedAlreadySelected = d->selectionModel->isSelected(index);
    d->pressedIndex = index;
    d->pressedModifiers = event->modifiers();
    QItemSelectionModel::SelectionFlags command = selectionCommand(index, event);
    // If the press leaves the selection alone, the release gets to decide it, once it is known
    // whether a drag followed.
    d->noSelectionOnMousePress = command == QItemSelectionModel::NoUpdate;
    const QPoint offset = offsetForMouse();
    // An extending press keeps its anchor, or takes the center of the current cell if the anchor
    // is on no cell. Any other press puts the anchor where the mouse is.
    if ((command & QItemSelectionModel::Current) && !indexAt(d->pressedPosition - offset).isValid())
        d->pressedPosition = visualRect(currentIndex()).center() + offset;
    else if (!(command & QItemSelectionModel::Current))
        d->pressedPosition = pos + offset;

    if (!isIndexEnabled(index) || viewport()->cursor().shape() != Qt::ArrowCursor) {
        // An empty selection without the Current bit closes the range still being built, so a
        // later extension starts a new one and does not replace it.
        d->selectionModel->select(QModelIndex(), QItemSelectionModel::Select);
        return;
    }
    const bool autoScroll = d->autoScroll;
    // Scrolling now would slide another cell under the mouse, and the second click of a double
    // click would miss. The delayedAutoScroll timer started at the end scrolls after the
    // double-click interval plus 100 ms instead.
    d->autoScroll = false;
    const bool allowed = moveCurrent(currentIndex(), index, command, MouseMove);
    d->autoScroll = autoScroll;
    const QRect rect = QRect(d->pressedPosition - offset, pos).normalized();
    if (command & QItemSelectionModel::Toggle) {
        // moveCurrent has already applied the toggle, and a second one in setSelection would undo
        // it for a newly selected cell. A fixed command takes its place, and mouseMoveEvent uses
        // the same one for the rest of the drag.
        command &= ~QItemSelectionModel::Toggle;
        if (d->multiSelection) {
            if (!d->ctrlMultiSelecting)
                viewport()->update();
            d->ctrlMultiSelecting = true;
            d->ctrlDragSelectionFlag = QItemSelectionModel::Select;
        } else {
            d->ctrlDragSelectionFlag = QItemSelectionModel::ClearAndSelect;
        }
        command |= d->ctrlDragSelectionFlag;
    } else {
        d->ctrlMultiSelecting = false;
    }
    if (allowed)
        setSelection(rect, command);
    emit pressed(index);
    // Fixed rows and columns are left out: a press on them starts no delayed scroll.
    if (d->autoScroll && index.column() >= fixedColCount() && index.row() >= fixedRowCount())
        d->delayedAutoScroll.start(QApplication::doubleClickInterval() + 100, this);
}

// Continues what the press began. Depending on the state it starts a drag, stretches the selection
// or just follows the mouse for hover and comments. A drag takes two steps: one move sets
// DraggingState, and a later one that has gone far enough calls startDrag.
void CorvaneAbstractItemView::mouseMoveEvent(QMouseEvent *event)
{
    auto *d = d_func();
    if (d->state == ExpandingState || d->state == CollapsingState)
        return;
    const QPoint pos = event->pos();
    const QPoint offset = offsetForMouse();
    if (d->state == DraggingState) {
        if (canStartDrag(selectedDraggableIndexes())) {
            const QPoint start = d->pressedPosition - offset;
            // Measured from the pressed point, so a slight tremble of the hand during a click does
            // not begin a drag.
            if ((start - pos).manhattanLength() > QApplication::startDragDistance()) {
                d->pressedIndex = QModelIndex();
                startDrag(d->model->supportedDragActions());
                // startDrag returns only when the drag is over, so state and scrolling can be
                // reset right behind it.
                setState(NoState);
                stopAutoScroll();
            }
            return;
        }
    }
    const QModelIndex index = indexAt(pos);
    if ((d->state == EditingState && registeredEditor(d->model->buddy(d->pressedIndex))) ||
        d->editingIndex.isValid())
        return;
    // A single selection has no range, so its rectangle shrinks to the point under the mouse.
    QPoint topLeft = d->selectionMode == SingleSelection ? pos : d->pressedPosition - offset;
    checkMouseMove(pos);
    if (d->pressedIndex.isValid() && d->dragEnabled && d->state != DragSelectingState &&
        event->buttons() != Qt::NoButton && !selectedDraggableIndexes().isEmpty()) {
        setState(DraggingState);
        return;
    }
    if ((event->buttons() & Qt::LeftButton) && selectionAllowed(index) && d->selectionModel) {
        // With rangeSelect the pressed cell stays current while the range grows toward the mouse;
        // without it the current cell follows the mouse.
        QModelIndex target = d->pressedIndex;
        if (!d->rangeSelect) {
            topLeft = pos;
            target = index;
        }
        const bool allowed =
            moveCurrent(currentIndex(), target, QItemSelectionModel::NoUpdate, MouseMove);
        // Must come before selectionCommand, which picks the drag commands only in this state.
        setState(DragSelectingState);
        QItemSelectionModel::SelectionFlags command = selectionCommand(index, event);
        // The command fixed on press replaces the toggle, so the whole drag does one thing.
        // ToggleCurrent loses its Toggle bit, keeps Current and gains Select, for example.
        if (d->ctrlDragSelectionFlag != QItemSelectionModel::NoUpdate &&
            (command & QItemSelectionModel::Toggle)) {
            command &= ~QItemSelectionModel::Toggle;
            command |= d->ctrlDragSelectionFlag;
        }
        if (allowed)
            setSelection(QRect(topLeft, pos).normalized(), command);
        if (d->selectionMode == SingleSelection)
            CorvaneAbstractItemView::setCurrentIndex(index);
        // The current cell may stay at the pressed one, so currentChanged does not see the cell
        // under the mouse. Its scrolling, repaint and loading of more rows are done here instead.
        if (index.isValid() && index != d->selectionModel->currentIndex() &&
            isIndexEnabled(index) && !d->autoScrollTimer.isActive()) {
            if (isVisible()) {
                const int lastRow = d->model->rowCount(d->root) - 1;
                const int lastColumn = d->model->columnCount(d->root) - 1;
                if (d->autoScroll && index.row() >= fixedRowCount() &&
                    index.column() >= fixedColCount() && index.row() != lastRow &&
                    index.column() != lastColumn)
                    scrollTo(index);
                update(index);
                if (index.row() == lastRow)
                    fetchMoreIfNeeded();
            } else {
                d->shouldScrollToCurrentOnShow = d->autoScroll;
            }
        }
    }
    bool canShow = true;
    emit canShowComment(index, canShow);
    if (canShow)
        showCommentFor(index);
}

void CorvaneAbstractItemView::mouseReleaseEvent(QMouseEvent *event)
{
    auto *d = d_func();
    const QPoint pos = event->pos();
    const QModelIndex index = indexAt(pos);
    if (d->state == EditingState) {
        // During editing the event is offered to the delegate, and the cell is repainted if it
        // used it. Selection and click signals are skipped.
        if (isIndexValid(index) && isIndexEnabled(index) && sendDelegateEvent(index, event))
            update(index);
        return;
    }
    const bool click = index == d->pressedIndex && index.isValid();
    const bool selectedClicked =
        click && event->button() == Qt::LeftButton && d->pressedAlreadySelected;
    const bool edited = edit(index, selectedClicked ? SelectedClicked : NoEditTriggers, event);
    // The command fixed on press is valid for one drag only.
    d->ctrlDragSelectionFlag = QItemSelectionModel::NoUpdate;
    // Applies the selection the press put off. This has to happen before the state is reset, since
    // the command depends on whether a drag selection has just ended.
    if (d->selectionModel && d->noSelectionOnMousePress) {
        d->noSelectionOnMousePress = false;
        setSelection(QRect(d->pressedPosition - offsetForMouse(), pos).normalized(),
                     selectionCommand(index, event));
    }
    setState(NoState);
    if (click) {
        emit clicked(index);
        // A click that opened an editor does not activate the cell as well.
        if (edited)
            return;
        QStyleOptionViewItem option = viewOptionsV4();
        if (d->pressedAlreadySelected)
            option.state |= QStyle::State_Selected;
        if (style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, &option, this))
            emit activated(index);
    }
    hideComment();
}

void CorvaneAbstractItemView::mouseDoubleClickEvent(QMouseEvent *event)
{
    auto *d = d_func();
    const QModelIndex index = indexAt(event->pos());
    // The second of two quick clicks arrives as a double click instead of a press. If it lands on
    // another cell than the first, it is replayed as a press so that it still selects.
    if (!index.isValid() || !isIndexEnabled(index) || d->pressedIndex != index) {
        QMouseEvent press(QEvent::MouseButtonPress, event->localPos(), event->windowPos(),
                          event->screenPos(), event->button(), event->buttons(), event->modifiers(),
                          event->source());
        mousePressEvent(&press);
        return;
    }
    emit doubleClicked(index);
    // activated is sent only if no editor opened, and not for styles that activate on a single
    // click, where the release already sent it.
    if (event->button() == Qt::LeftButton && viewport()->cursor().shape() == Qt::ArrowCursor &&
        !edit(index, DoubleClicked, event) &&
        !style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this))
        emit activated(index);
}

void CorvaneAbstractItemView::wheelEvent(QWheelEvent *event)
{
    auto *d = d_func();
    // showCommentFor returns at once during a drag selection and would leave an old comment
    // standing, so the popup is hidden directly.
    if (d->commentFrame && d->state == DragSelectingState)
        d->commentFrame->hide();
    else
        showCommentFor(indexAt(event->position().toPoint()));
    QAbstractScrollArea::wheelEvent(event);
}

void CorvaneAbstractItemView::focusInEvent(QFocusEvent *event)
{
    auto *d = d_func();
    QAbstractScrollArea::focusInEvent(event);
    const QItemSelectionModel *selection = selectionModel();
    const bool currentIndexValid = currentIndex().isValid();
    // A mouse click will choose its own cell, so a first one is picked only for focus that came
    // another way. It becomes current without being selected, and goes straight to the selection
    // model, so the move handlers are not asked.
    if (selection && !d->currentIndexSet && !currentIndexValid &&
        event->reason() != Qt::MouseFocusReason) {
        // The first current cell is taken where the view stands: scrolling to it would undo
        // the user's scrolling.
        const bool autoScroll = d->autoScroll;
        d->autoScroll = false;
        QModelIndex index = moveCursor(MoveNext, Qt::NoModifier);
        if (index.isValid() && isIndexEnabled(index))
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        d->autoScroll = autoScroll;
    } else if (currentIndexValid && !d->autoScrollTimer.isActive()) {
        update(currentIndex());
    }
    enableInputMethodsFor(this, currentIndex());
    viewport()->update();
}

void CorvaneAbstractItemView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    viewport()->update();
    hideComment();
}

void CorvaneAbstractItemView::inputMethodEvent(QInputMethodEvent *event)
{
    // An event with neither committed nor pending text holds nothing to edit or search with.
    if (event->commitString().isEmpty() && event->preeditString().isEmpty()) {
        event->ignore();
        return;
    }
    if (!edit(currentIndex(), AnyKeyPressed, event)) {
        // Text from an input method is treated like typed text: what no editor takes becomes a
        // search, but only once it is committed.
        if (!event->commitString().isEmpty())
            keyboardSearch(event->commitString());
        event->ignore();
    }
}

QVariant CorvaneAbstractItemView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Lets the input method place its window next to the current cell.
    if (query == Qt::ImCursorRectangle)
        return visualRect(currentIndex());
    return QAbstractScrollArea::inputMethodQuery(query);
}

void CorvaneAbstractItemView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateGeometries();
}

// ---- hover, comments, hints --------------------------------------------------------------

void CorvaneAbstractItemView::checkMouseMove(const QPoint &pos)
{
    auto *d = d_func();
    const QModelIndex index = indexAt(pos);
    d->hover = index;
    // Reports a cell once, not on each move within it. After the mouse enters the viewport one
    // report is forced, so that viewportEntered is also sent when the mouse comes in beside the
    // cells and the index is as invalid as before.
    if (!d->viewportEnteredNeeded && index == d->enteredIndex)
        return;
    d->viewportEnteredNeeded = false;
    if (index.isValid()) {
        emit entered(index);
        const QString statusTip = d->model->data(index, Qt::StatusTipRole).toString();
        // An empty tip is sent only if it has to wipe an earlier one.
        if (!statusTip.isEmpty() || d->shouldClearStatusTip)
            sendStatusTip(statusTip);
    } else {
        clearStatusTip();
        emit viewportEntered();
    }
    d->enteredIndex = index;
}

// Sends the tip to the parent, where a main window can show it, and remembers whether something is
// now on display. The event lives on the stack, which is fine since sendEvent returns after it was
// handled.
void CorvaneAbstractItemView::sendStatusTip(const QString &tip)
{
    auto *d = d_func();
    if (!parent())
        return;
    QStatusTipEvent event(tip);
    QApplication::sendEvent(parent(), &event);
    d->shouldClearStatusTip = !tip.isEmpty();
}

// A status tip shown for a cell goes when the mouse leaves the cells.
void CorvaneAbstractItemView::clearStatusTip()
{
    if (d_func()->shouldClearStatusTip)
        sendStatusTip(QString());
}

void CorvaneAbstractItemView::showCommentFor(const QModelIndex &index)
{
    auto *d = d_func();
    // Comments would cover the cells being selected; any popup already open stays as it is.
    if (d->state == DragSelectingState)
        return;
    // Made on first use, then moved and refilled for each cell.
    if (!d->commentFrame)
        d->commentFrame = new GCommentFrame(this, QPoint(0, 0));
    if (!index.isValid()) {
        d->commentFrame->hide();
        return;
    }
    const QString text = d->model->data(index, commentRole).toString();
    if (text.isEmpty()) {
        d->commentFrame->hide();
        return;
    }
    const QRect rect = visualRect(index);
    d->commentFrame->setCommentText(text);
    // The cell's rectangle is in viewport coordinates and the popup's place in those of the view,
    // so the viewport's position is added. A cell with right edge 119 and top 40 in a viewport at
    // (30, 20) puts the popup at (149, 60).
    d->commentFrame->move(QPoint(rect.right() + viewport()->x(), rect.top() + viewport()->y()));
    d->commentFrame->show();
}

void CorvaneAbstractItemView::hideComment()
{
    if (auto *frame = d_func()->commentFrame.data())
        frame->hide();
}

// Switches the hints by connecting or disconnecting the entered signal. The unique connection lets
// it be called repeatedly without running showToolTip twice per cell. useDisplayText has an effect
// only when switching on.
void CorvaneAbstractItemView::setShowToolTip(bool on, bool useDisplayText)
{
    auto *d = d_func();
    if (!on) {
        disconnect(this, &CorvaneAbstractItemView::entered, this,
                   &CorvaneAbstractItemView::showToolTip);
        return;
    }
    if (!d->hintFrame)
        d->hintFrame = new GHintFrame(this, QPoint(0, 0), QString());
    connect(this, &CorvaneAbstractItemView::entered, this, &CorvaneAbstractItemView::showToolTip,
            Qt::UniqueConnection);
    d->toolTipUsesDisplayText = useDisplayText;
}

void CorvaneAbstractItemView::showToolTip(const QModelIndex &index)
{
    auto *d = d_func();
    // The old hint belongs to the cell just left, so it goes before the wait for the new one
    // starts.
    if (d->hintFrame)
        d->hintFrame->hide();
    if (!index.isValid()) {
        qDebug("Invalid index");
        return;
    }
    if (d->hintFrame)
        d->toolTipTimer.start(toolTipDelay, this);
}

void CorvaneAbstractItemView::onToolTipTimer()
{
    auto *d = d_func();
    // The timer would otherwise fire again each second.
    d->toolTipTimer.stop();
    // The position is taken when the timer fires, since the mouse may have moved on within the
    // cell during the wait.
    QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    const QModelIndex index = indexAt(pos);
    if (!d->hintFrame || !d->model->data(index, commentRole).toString().isEmpty())
        return;
    // Shifts a hint left that would come too close to the right edge. With a viewport 400 wide, a
    // hint 120 wide and the mouse at 300, 455 exceeds 400, so the hint moves to 243 and ends 37
    // short of the edge.
    if (viewport()->width() < pos.x() + d->hintFrame->width() + 35)
        pos.setX(viewport()->width() - d->hintFrame->width() - 37);
    d->hintFrame->move(pos);
    QVariant text = d->model->data(index, Qt::ToolTipRole);
    // The display text stands in only where the model gives no tool tip at all; an empty string
    // from the model is kept.
    if (text.isNull() && d->toolTipUsesDisplayText)
        text = d->model->data(index, Qt::DisplayRole);
    d->hintFrame->setHintText(text.toString());
}

bool CorvaneAbstractItemView::viewportEvent(QEvent *event)
{
    auto *d = d_func();
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        d->hover = indexAt(static_cast<QHoverEvent *>(event)->pos());
        break;
    case QEvent::HoverLeave:
        d->hover = QModelIndex();
        break;
    case QEvent::Enter:
        // Makes the next checkMouseMove report even if the index has not changed.
        d->viewportEnteredNeeded = true;
        break;
    case QEvent::Leave:
        clearStatusTip();
        // Forgetting the cell lets entered be sent again when the mouse returns to it.
        d->enteredIndex = QModelIndex();
        hideComment();
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        viewport()->update();
        break;
    case QEvent::FontChange:
        doDelayedItemsLayout();
        break;
    case QEvent::ToolTip:
    case QEvent::QueryWhatsThis:
    case QEvent::WhatsThis: {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        QStyleOptionViewItem option = viewOptionsV4();
        option.rect = visualRect(index);
        if (index == currentIndex())
            option.state |= QStyle::State_HasFocus;
        bool result = false;
        QAbstractItemDelegate *delegate = itemDelegate(index);
        if (!delegate)
            return false;
        // The method is looked up by its signature at run time, so a delegate without it simply
        // leaves the event unhandled. The string has to match the delegate's declaration exactly.
        // The direct call is needed for the returned result and because the option lives on this
        // stack.
        const int method = delegate->metaObject()->indexOfMethod(
            "helpEvent(QHelpEvent*,CorvaneAbstractItemView*,QStyleOptionViewItem,QModelIndex)");
        if (method >= 0)
            delegate->metaObject()->method(method).invoke(
                delegate, Qt::DirectConnection, Q_RETURN_ARG(bool, result),
                Q_ARG(QHelpEvent *, help), Q_ARG(CorvaneAbstractItemView *, this),
                Q_ARG(QStyleOptionViewItem, option), Q_ARG(QModelIndex, index));
        return result;
    }
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- events and timers -------------------------------------------------------------------

bool CorvaneAbstractItemView::handleRequest(QEvent *event)
{
    // Other events fail the cast and take the normal path. Requests bring arguments in value1 and
    // value2, and the sender reads the answer from result after the event returns.
    auto *request = dynamic_cast<XKQEvent *>(event);
    if (!request)
        return false;
    auto *d = d_func();
    const QModelIndex current = currentIndex();
    switch (static_cast<int>(event->type())) {
    case XKQEvent::MoveUp:
        moveCursor(MoveUp, Qt::NoModifier);
        break;
    case XKQEvent::MoveDown:
        moveCursor(MoveDown, Qt::NoModifier);
        break;
    case XKQEvent::MoveFirst:
        moveCursor(MoveHome, Qt::ControlModifier);
        break;
    case XKQEvent::MoveLast:
        moveCursor(MoveEnd, Qt::ControlModifier);
        break;
    case XKQEvent::SetCurrent:
        // value1 is the row and value2 the column, both under the view's root.
        setCurrentIndex(d->model->index(int(request->value1), int(request->value2), d->root));
        break;
    case XKQEvent::SelectAll:
        selectAll();
        break;
    case XKQEvent::CanMovePrevious:
    case XKQEvent::CanMoveFirst:
        // Without a current row the answer is 1, so going back stays possible; otherwise it is
        // possible from any row but the first.
        request->result = (!d->selectionModel || !current.isValid()) ? 1 : current.row() != 0;
        break;
    case XKQEvent::CanMoveNext:
    case XKQEvent::CanMoveLast:
        // An invalid current index has row -1, so the row count is compared with 0: going forward
        // is possible as soon as the root has a row.
        request->result = d->model->rowCount(d->root) != current.row() + 1;
        break;
    case XKQEvent::CanSelectAll:
        request->result = d->allowSelectAll;
        break;
    case XKQEvent::EnableScrollBars: {
        const bool enabled = request->value2 != 0;
        // value1 picks the bars: 0 both, 1 the vertical, 2 the horizontal one. This is the only
        // request that ends event handling here; the others go on to the base class after their
        // work.
        if (request->value1 == 0 || request->value1 == 1)
            verticalScrollBar()->setEnabled(enabled);
        if (request->value1 == 0 || request->value1 == 2)
            horizontalScrollBar()->setEnabled(enabled);
        return true;
    }
    default:
        break;
    }
    return false;
}

bool CorvaneAbstractItemView::event(QEvent *event)
{
    auto *d = d_func();
    if (handleRequest(event))
        return true;
    switch (event->type()) {
    case QEvent::FocusOut:
        checkPersistentEditorFocus();
        break;
    case QEvent::Paint:
        // A layout still pending must be finished first, or the cells would be painted at outdated
        // places.
        executeDelayedItemsLayout();
        if (!d->showFrame)
            setFrameStyle(QFrame::NoFrame);
        break;
    case QEvent::Show:
        executeDelayedItemsLayout();
        // The scroll asked for while hidden is spent on the first show, whether it scrolls or
        // not (auto-scroll may have been switched off since).
        if (d->shouldScrollToCurrentOnShow) {
            d->shouldScrollToCurrentOnShow = false;
            const QModelIndex current = currentIndex();
            // An open editor is scrolled to even with auto-scroll off, so that the user sees where
            // the typing goes.
            if (current.isValid() && (d->state == EditingState || d->autoScroll))
                scrollTo(current);
        }
        break;
    case QEvent::LayoutDirectionChange:
    case QEvent::ApplicationLayoutDirectionChange:
        updateGeometries();
        break;
    case QEvent::LocaleChange:
        viewport()->update();
        break;
    case QEvent::FontChange:
        doDelayedItemsLayout();
        break;
    case QEvent::StyleChange:
        doItemsLayout();
        break;
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

// Finds the timer by its id and does the work that was put off. These timers repeat until stopped,
// so the one-shot ones are stopped first; the auto-scroll timer keeps running until doAutoScroll
// finds nothing left to scroll.
void CorvaneAbstractItemView::timerEvent(QTimerEvent *event)
{
    auto *d = d_func();
    const int id = event->timerId();
    if (id == d->fetchMoreTimer.timerId()) {
        d->fetchMoreTimer.stop();
        fetchMoreIfNeeded();
    } else if (id == d->delayedReset.timerId()) {
        reset();
    } else if (id == d->autoScrollTimer.timerId()) {
        doAutoScroll();
    } else if (id == d->updateTimer.timerId()) {
        d->updateTimer.stop();
        // Repaints the region gathered so far in one go, then empties it for the next round.
        viewport()->update(d->updateRegion);
        d->updateRegion = QRegion();
    } else if (id == d->delayedEditing.timerId()) {
        d->delayedEditing.stop();
        edit(currentIndex());
    } else if (id == d->delayedLayout.timerId()) {
        d->delayedLayout.stop();
        if (isVisible()) {
            interruptDelayedItemsLayout();
            doItemsLayout();
            const QModelIndex current = currentIndex();
            // A new layout can push the edited cell out of view.
            if (current.isValid() && d->state == EditingState)
                scrollTo(current);
        }
    } else if (id == d->delayedAutoScroll.timerId()) {
        d->delayedAutoScroll.stop();
        // This is the scroll mousePressEvent held back. It is dropped if the current cell has
        // moved away from the pressed one in the meantime.
        if (d->autoScrollToCurrent && d->pressedIndex.isValid() &&
            d->pressedIndex == currentIndex())
            scrollTo(d->pressedIndex);
    } else if (id == d->toolTipTimer.timerId()) {
        onToolTipTimer();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// ---- scrolling ---------------------------------------------------------------------------

void CorvaneAbstractItemView::verticalScrollbarValueChanged(int value)
{
    scrollbarValueChanged(verticalScrollBar(), value);
}

void CorvaneAbstractItemView::horizontalScrollbarValueChanged(int value)
{
    scrollbarValueChanged(horizontalScrollBar(), value);
}

// A bar at its maximum fetches more below the root, whatever part of the last row shows.
void CorvaneAbstractItemView::scrollbarValueChanged(const QScrollBar *bar, int value)
{
    auto *d = d_func();
    if (bar->maximum() == value && d->model->canFetchMore(d->root))
        d->model->fetchMore(d->root);
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    // Scrolling moves the cells under a resting mouse, and no move event tells of it, so hover and
    // entered are brought up to date here.
    if (viewport()->rect().contains(pos))
        checkMouseMove(pos);
}

void CorvaneAbstractItemView::scrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void CorvaneAbstractItemView::scrollToBottom()
{
    // The bar's maximum depends on the layout, so pending changes are applied before it is read.
    executeDelayedItemsLayout();
    updateGeometries();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void CorvaneAbstractItemView::startAutoScroll()
{
    auto *d = d_func();
    // Milliseconds between steps. Scrolling by pixels takes much smaller steps and so needs the
    // shorter interval.
    const int interval = d->verticalScrollMode == ScrollPerPixel ? 50 : 150;
    d->autoScrollTimer.start(interval, this);
    d->autoScrollCount = 0;
}

void CorvaneAbstractItemView::stopAutoScroll()
{
    d_func()->autoScrollTimer.stop();
    d_func()->autoScrollCount = 0;
}

bool CorvaneAbstractItemView::isAutoScrolling() const
{
    return d_func()->autoScrollTimer.isActive();
}

// Scrolls one step toward each edge the mouse is near and stops once neither bar moves any more.
void CorvaneAbstractItemView::doAutoScroll()
{
    auto *d = d_func();
    QScrollBar *vertical = verticalScrollBar();
    QScrollBar *horizontal = horizontalScrollBar();
    const int largest = qMax(vertical->pageStep(), horizontal->pageStep());
    // The step grows by one per tick up to the larger page step, so scrolling starts gently and
    // speeds up: with page steps 10 and 6 it goes 1, 2, 3 and so on to 10.
    if (d->autoScrollCount < largest)
        ++d->autoScrollCount;
    const int step = d->autoScrollCount;
    const int verticalValue = vertical->value();
    const int horizontalValue = horizontal->value();
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    const QRect area = clipRect(viewport());
    const int margin = d->autoScrollMargin;
    if (pos.y() - area.top() < margin)
        vertical->setValue(verticalValue - step);
    else if (area.bottom() - pos.y() < margin)
        vertical->setValue(verticalValue + step);
    if (pos.x() - area.left() < margin)
        horizontal->setValue(horizontalValue - step);
    else if (area.right() - pos.x() < margin)
        horizontal->setValue(horizontalValue + step);
    // The bars clamp their values, so at the end of the range they stay unchanged even near an
    // edge. The same holds when the mouse has left the margin.
    if (verticalValue == vertical->value() && horizontalValue == horizontal->value()) {
        stopAutoScroll();
        return;
    }
    // The cells have moved, so an indicator drawn for the old position would be wrong until the
    // next drag move.
    d->dropIndicatorRect = QRect();
    d->dropIndicatorPosition = OnViewport;
    viewport()->update();
    autoScrolled(pos);
}

// Uses the same distances as doAutoScroll, so a timer started on this answer finds an edge to
// scroll toward. With a visible area from 0 to 299 and a margin of 16, y 15 and 284 are inside and
// 16 and 283 are not. Points beyond an edge give negative distances and count as inside.
bool CorvaneAbstractItemView::isInAutoScrollMargin(const QPoint &pos) const
{
    const QRect area = clipRect(viewport());
    const int margin = d_func()->autoScrollMargin;
    return pos.y() - area.top() < margin || area.bottom() - pos.y() < margin ||
           pos.x() - area.left() < margin || area.right() - pos.x() < margin;
}

// ---- drag and drop -----------------------------------------------------------------------

QModelIndexList CorvaneAbstractItemView::selectedDraggableIndexes() const
{
    QModelIndexList indexes;
    for (const QModelIndex &index : selectedIndexes())
        if (d_func()->model->flags(index) & Qt::ItemIsDragEnabled)
            indexes << index;
    return indexes;
}

// Applies to moves within this view only; a copy onto a selected cell is allowed. The walk up the
// parents also catches a drop into a child of a dragged cell, which would move a branch into
// itself. For an invalid index or the root the loop does not run.
bool CorvaneAbstractItemView::droppingOnItself(const QDropEvent *event,
                                               const QModelIndex &index) const
{
    const Qt::DropAction action = dropActionOf(event);
    if (event->source() != this || !(event->possibleActions() & Qt::MoveAction) ||
        action != Qt::MoveAction)
        return false;
    const QModelIndexList selected = selectedIndexes();
    for (QModelIndex cell = index; cell.isValid() && cell != d_func()->root; cell = cell.parent())
        if (selected.contains(cell))
            return true;
    return false;
}

// One format in common is enough; whether the data can go to a certain place is asked separately
// with canDropMimeData.
bool CorvaneAbstractItemView::modelCanDecode(const QMimeData *data) const
{
    const QStringList types = d_func()->model->mimeTypes();
    return std::any_of(types.cbegin(), types.cend(),
                       [data](const QString &type) { return data->hasFormat(type); });
}

// Runs the whole drag and returns when it has ended. A drag object takes over the mime data and Qt
// deletes it afterwards, so nothing is freed here.
void CorvaneAbstractItemView::startDrag(Qt::DropActions supportedActions)
{
    auto *d = d_func();
    const QModelIndexList indexes = selectedDraggableIndexes();
    if (indexes.isEmpty())
        return;
    QMimeData *data = d->model->mimeData(indexes);
    if (!data)
        return;
    QRect bounds;
    const QPixmap pixmap = dragPixmap(indexes, &bounds);
    auto *drag = new QDrag(this);
    drag->setPixmap(pixmap);
    drag->setMimeData(data);
    // Puts the pointer at the same spot of the picture where the press was on the cells. A press
    // at (130, 45) with the picture's corner at (100, 40) gives (30, 5).
    drag->setHotSpot(d->pressedPosition - offsetForMouse() - bounds.topLeft());
    Qt::DropAction action = Qt::IgnoreAction;
    // The view's own default wins if the model supports it, then copy, except in InternalMove
    // mode. Otherwise no preference is passed.
    if (d->defaultDropAction != Qt::IgnoreAction && (supportedActions & d->defaultDropAction))
        action = d->defaultDropAction;
    else if ((supportedActions & Qt::CopyAction) && dragDropMode() != InternalMove)
        action = Qt::CopyAction;
    // After a move the source must give up its cells; after a copy they stay.
    if (drag->exec(supportedActions, action) == Qt::MoveAction)
        clearOrRemoveMoved(indexes);
}

// Only the dragged cells in view are drawn: a picture of the whole selection could be far
// larger than the screen. It spans the viewport's width at most and its rows' whole height.
QPixmap CorvaneAbstractItemView::dragPixmap(const QModelIndexList &indexes, QRect *bounds) const
{
    const QRect shownArea = viewport()->rect();
    QVector<QPair<QRect, QModelIndex>> shown;
    QRect area;
    for (const QModelIndex &index : indexes) {
        const QRect rect = visualRect(index);
        if (rect.intersects(shownArea)) {
            shown.append({rect, index});
            area |= rect;
        }
    }
    // Only left and right are cut to the viewport. A row half scrolled out at the top keeps its
    // full height in the picture.
    const QRect clipped = area & shownArea;
    area.setLeft(clipped.left());
    area.setRight(clipped.right());
    *bounds = area;
    if (shown.isEmpty())
        return QPixmap();
    const qreal scale = devicePixelRatioF();
    // Drawn in device pixels: an area of 200x50 at a ratio of 2 needs 400x100 pixels. Setting the
    // ratio afterwards lets the painting below keep using the view's units.
    QPixmap pixmap(area.size() * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionViewItem option = viewOptionsV4();
    option.state |= QStyle::State_Selected;
    for (const auto &[rect, index] : shown) {
        // Moves the cell from viewport to picture coordinates; whatever sticks out at the sides is
        // cut off by the pixmap.
        option.rect = rect.translated(-area.topLeft());
        itemDelegate(index)->paint(&painter, option, index);
    }
    return pixmap;
}

// Gives up the source cells after a move. In overwrite mode the moved cells are emptied in place;
// otherwise the rows selected whole are removed, and the list passed in is not used.
void CorvaneAbstractItemView::clearOrRemoveMoved(const QModelIndexList &moved)
{
    auto *d = d_func();
    if (d->overwrite) {
        // Rows stay where they are: the moved cells are emptied role by role.
        for (const QModelIndex &index : moved) {
            // itemData names the roles the cell has; writing back null values under those roles
            // empties them all in one call.
            QMap<int, QVariant> roles = d->model->itemData(index);
            for (QVariant &value : roles)
                value = QVariant();
            d->model->setItemData(index, roles);
        }
        return;
    }
    removeWholeRows(d->model, d->selectionModel->selection());
}

// Tells whether a point over a cell means above, below, on it or none of these. dropOn turns the
// answer into a place in the model and showDropTarget into the indicator, so both agree.
CorvaneAbstractItemView::DropIndicatorPosition
CorvaneAbstractItemView::dropPosition(const QPoint &pos, const QRect &rect,
                                      const QModelIndex &index) const
{
    // Overwriting has no place between rows: a point on the cell, with one pixel of slack around
    // it, means the cell.
    if (d_func()->overwrite)
        return rect.adjusted(-1, -1, 1, 1).contains(pos) ? OnItem : OnViewport;
    constexpr int margin = 2;
    // The outer two pixel rows mean between cells. For a cell from y 100 to 119, 100 and 101 mean
    // above, 118 and 119 below.
    if (pos.y() - rect.top() < margin)
        return AboveItem;
    if (rect.bottom() - pos.y() < margin)
        return BelowItem;
    // The cell's own edge pixels are over the viewport; a cell that takes no drops sends the
    // drop above or below it.
    if (!rect.contains(pos, true))
        return OnViewport;
    if (d_func()->model->flags(index) & Qt::ItemIsDropEnabled)
        return OnItem;
    return pos.y() < rect.center().y() ? AboveItem : BelowItem;
}

// Finds where a drop would go and returns false if it must not happen. Row and column -1 mean on
// the index itself, as dropMimeData expects. It also records dropIndicatorPosition on the way.
bool CorvaneAbstractItemView::dropOn(QDropEvent *event, int *row, int *column, QModelIndex *index)
{
    auto *d = d_func();
    // Somebody has already accepted the event with the decision to do nothing.
    if (event->isAccepted() && event->dropAction() == Qt::IgnoreAction)
        return false;
    if (!d->selectionModel || !(d->model->supportedDropActions() & event->dropAction()))
        return false;
    QModelIndex target = indexAt(event->pos());
    // indexAt can name a cell for a point outside its rectangle; such a drop counts as beside the
    // cells and goes to the root.
    if (target.isValid() && !visualRect(target).contains(event->pos()))
        target = QModelIndex();
    *row = -1;
    *column = -1;
    QModelIndex parent = d->root;
    if (target.isValid()) {
        d->dropIndicatorPosition = dropPosition(event->pos(), visualRect(target), target);
        switch (d->dropIndicatorPosition) {
        case AboveItem:
            *row = target.row();
            *column = target.column();
            parent = target.parent();
            break;
        // The new rows go in before the given row, so below row 3 means row 4, while above row 3
        // is row 3 itself.
        case BelowItem:
            *row = target.row() + 1;
            *column = target.column();
            parent = target.parent();
            break;
        case OnItem:
        case OnViewport:
            // Also on the cell's edge pixels the cell takes the drop, at no row of its own.
            parent = target;
            break;
        }
    } else {
        d->dropIndicatorPosition = OnViewport;
    }
    *index = parent;
    return !droppingOnItself(event, parent);
}

// In InternalMove mode only a move of the view's own cells is taken.
bool CorvaneAbstractItemView::refusedByInternalMove(const QDropEvent *event) const
{
    return dragDropMode() == InternalMove &&
           (event->source() != this || !(event->possibleActions() & Qt::MoveAction));
}

Qt::DropAction CorvaneAbstractItemView::dropActionOf(const QDropEvent *event) const
{
    // In InternalMove mode the drop is a move whatever the event proposes, for instance a copy
    // because Ctrl is held.
    return dragDropMode() == InternalMove ? Qt::MoveAction : event->dropAction();
}

// A drag enters with a type the model reads and an action it takes; otherwise the model is
// asked about the drop where the pointer is.
bool CorvaneAbstractItemView::canDrop(QDropEvent *event)
{
    const QAbstractItemModel *model = d_func()->model;
    // Only the first event takes this short way. A drag refused on entry sends no moves, so a
    // pointer that happens to come in over an unsuitable cell must not end it.
    if (event->type() == QEvent::DragEnter &&
        (event->dropAction() & model->supportedDropActions()) && modelCanDecode(event->mimeData()))
        return true;
    int row = -1;
    int column = -1;
    QModelIndex parent;
    return dropOn(event, &row, &column, &parent) &&
           model->canDropMimeData(event->mimeData(), dropActionOf(event), row, column, parent);
}

void CorvaneAbstractItemView::dragEnterEvent(QDragEnterEvent *event)
{
    if (refusedByInternalMove(event))
        return;
    if (canDrop(event)) {
        event->accept();
        setState(DraggingState);
    } else {
        event->ignore();
    }
}

void CorvaneAbstractItemView::dragMoveEvent(QDragMoveEvent *event)
{
    auto *d = d_func();
    if (refusedByInternalMove(event))
        return;
    // Starts as refused; showDropTarget accepts it again if the place takes the drop.
    event->ignore();
    int row = -1;
    int column = -1;
    QModelIndex parent;
    if (dropOn(event, &row, &column, &parent) &&
        !d->model->canDropMimeData(event->mimeData(), dropActionOf(event), row, column, parent))
        return;
    const QModelIndex index = indexAt(event->pos());
    d->hover = index;
    if (!droppingOnItself(event, index) && modelCanDecode(event->mimeData()))
        showDropTarget(event, index);
    if (d->autoScroll && isInAutoScrollMargin(event->pos()))
        startAutoScroll();
}

void CorvaneAbstractItemView::showDropTarget(QDragMoveEvent *event, const QModelIndex &index)
{
    auto *d = d_func();
    if (index.isValid() && d->showDropIndicator) {
        const QRect rect = visualRect(index);
        d->dropIndicatorPosition = dropPosition(event->pos(), rect, index);
        QRect indicator;
        // A drop above or below a cell inserts into the cell's parent, so that one is asked
        // whether it takes drops. On the cell it is the cell itself, on the viewport the root.
        QModelIndex target = index.parent();
        switch (d->dropIndicatorPosition) {
        case AboveItem:
            // Height 0 marks a line between rows, in contrast to the full rectangle for a drop on
            // the cell.
            indicator = QRect(rect.left(), rect.top(), rect.width(), 0);
            break;
        case BelowItem:
            indicator = QRect(rect.left(), rect.bottom(), rect.width(), 0);
            break;
        case OnItem:
            indicator = rect;
            target = index;
            break;
        case OnViewport:
            target = d->root;
            break;
        }
        // A target that takes no drops gets no indicator.
        const bool accepts = d->model->flags(target) & Qt::ItemIsDropEnabled;
        d->dropIndicatorRect = accepts ? indicator : QRect();
        if (accepts)
            event->acceptProposedAction();
    } else {
        d->dropIndicatorRect = QRect();
        d->dropIndicatorPosition = OnViewport;
        // Beside the cells, or with the indicator switched off, the root has to take the drop.
        if (d->model->flags(d->root) & Qt::ItemIsDropEnabled)
            event->acceptProposedAction();
    }
    viewport()->update();
}

void CorvaneAbstractItemView::dragLeaveEvent(QDragLeaveEvent *)
{
    auto *d = d_func();
    stopAutoScroll();
    // Undoes the DraggingState set on entry; otherwise later mouse moves would be taken for the
    // start of a drag.
    setState(NoState);
    d->hover = QModelIndex();
    d->dropIndicatorRect = QRect();
    viewport()->update();
}

// Hands the data to the model at the place dropOn found. The event is accepted only if the model
// took it, and scrolling, state and display are reset whether it did or not.
void CorvaneAbstractItemView::dropEvent(QDropEvent *event)
{
    auto *d = d_func();
    if (refusedByInternalMove(event))
        return;
    int row = -1;
    int column = -1;
    QModelIndex parent;
    if (dropOn(event, &row, &column, &parent)) {
        const Qt::DropAction action = dropActionOf(event);
        if (d->model->dropMimeData(event->mimeData(), action, row, column, parent)) {
            // In InternalMove mode the action carried out can differ from the one proposed. It is
            // set explicitly so the source learns of the move and gives up its cells;
            // acceptProposedAction would put the proposed one back.
            if (action != event->dropAction()) {
                event->setDropAction(action);
                event->accept();
            } else {
                event->acceptProposedAction();
            }
        }
    }
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}
