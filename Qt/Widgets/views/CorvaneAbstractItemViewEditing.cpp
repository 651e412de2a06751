// Editing of CorvaneAbstractItemView: edit triggers, editors from the delegate, persistent
// editors and index widgets, the commit protocol with its veto, the close hints and the Enter
// state, and the clipboard actions forwarded to the open editor.
#include "CorvaneAbstractItemView.h"

#include "CorvaneAbstractItemView_p.h"
#include "XKQCustomComboBox.h"
#include "XKQPlainTextEdit.h"
#include "XKQWindowComboBox.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>

namespace {

// Joins a signal and a slot that may not exist on this editor class: a missing name gives false
// and no warning. False also comes back when the pair is already connected, since a unique
// connection is not made twice.
bool connectByName(const QObject *sender, const char *signal, const QObject *receiver,
                   const char *slot)
{
    const QMetaObject *sm = sender->metaObject();
    const QMetaObject *rm = receiver->metaObject();
    // Normalizing removes spaces and other spelling differences, so the text matches what the
    // meta-object stores. The names are passed plain, without the SIGNAL and SLOT macros, whose
    // prefix would make the lookup fail.
    const int s = sm->indexOfSignal(QMetaObject::normalizedSignature(signal));
    const int r = rm->indexOfSlot(QMetaObject::normalizedSignature(slot));
    if (s < 0 || r < 0)
        return false;
    return QObject::connect(sender, sm->method(s), receiver, rm->method(r), Qt::UniqueConnection);
}

bool clipboardHasText()
{
    // A clipboard holding just an image or other non-text data counts as empty here, so paste is
    // not offered for it.
    const QClipboard *clipboard = QApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

// The inner widgets that must see the delegate's filter as well as the editor itself.
QList<QWidget *> filteredWidgets(QWidget *editor)
{
    // The editor itself comes first. The inner widgets follow because a filter on the editor does
    // not see events that Qt sends straight to a child.
    QList<QWidget *> widgets{editor};
    // Mouse events of a scroll area arrive at its viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(editor))
        widgets << area->viewport();
    if (auto *window = qobject_cast<XKQWindowComboBox *>(editor))
        if (window->editor())
            widgets << window->editor();
    if (auto *combo = qobject_cast<XKQCustomComboBox *>(editor))
        if (combo->lineEdit())
            widgets << combo->lineEdit();
    return widgets;
}

// Installs or removes the filter on the same set of widgets; a null filter, such as a delegate
// that is gone, is ignored. The set is computed anew at each call, so an editor should keep its
// inner widgets between installing and removing.
void setFilter(QWidget *editor, QObject *filter, bool on)
{
    if (!filter)
        return;
    for (QWidget *widget : filteredWidgets(editor)) {
        if (on)
            widget->installEventFilter(filter);
        else
            widget->removeEventFilter(filter);
    }
}

// The view watches where a kept editor takes the focus: its inner input widgets and the widget
// it hands the focus on to.
void setFocusFilter(QWidget *editor, QObject *view, bool on)
{
    // The focus proxy can be a widget that filteredWidgets does not list. If it is listed, the
    // second call is harmless, because Qt keeps a filter object once per watched object.
    setFilter(editor, view, on);
    if (QWidget *proxy = editor->focusProxy()) {
        if (on)
            proxy->installEventFilter(view);
        else
            proxy->removeEventFilter(view);
    }
}

} // namespace

QWidget *CorvaneAbstractItemView::registeredEditor(const QModelIndex &index) const
{
    // An unknown cell gives a default entry, and callers take its null widget to mean that no
    // editor is open.
    return d_func()->indexEditorHash.value(index).widget;
}

void CorvaneAbstractItemView::registerEditor(const QModelIndex &index, QWidget *editor,
                                             bool isStatic)
{
    auto *d = d_func();
    // The two tables mirror each other, one from editor to cell and one from cell to editor, and
    // must change together: commit and close start from the editor, opening and placing from the
    // cell.
    d->editorIndexHash.insert(editor, index);
    d->indexEditorHash.insert(index, EditorInfo{editor, isStatic});
}

void CorvaneAbstractItemView::unregisterEditor(QWidget *editor)
{
    auto *d = d_func();
    // Taking the entry out yields the key for the other table. The editor also leaves the
    // persistent set, so a new widget at the same address cannot be mistaken for a kept one.
    const QPersistentModelIndex index = d->editorIndexHash.take(editor);
    d->indexEditorHash.remove(index);
    d->persistent.remove(editor);
}

void CorvaneAbstractItemView::keepEditor(QWidget *editor)
{
    d_func()->persistent.insert(editor);
    // Focus given to a kept editor (a click, a tab) makes its cell current.
    setFocusFilter(editor, this, true);
}

void CorvaneAbstractItemView::releaseEditor(QWidget *editor)
{
    if (!editor)
        return;
    // The editor is leaving on purpose; without this its later destruction would still call
    // editorDestroyed.
    disconnect(editor, &QObject::destroyed, this, &CorvaneAbstractItemView::editorDestroyed);
    // Removes the filter of the view-wide delegate. releaseClosedEditor has taken off the one of
    // the cell's own delegate before it calls here.
    setFilter(editor, d_func()->itemDelegate, false);
    setFocusFilter(editor, this, false);
    editor->hide();
    // Deletion is deferred because this can run inside a signal or event handler of the editor
    // itself; hiding it first takes it off the screen at once.
    editor->deleteLater();
}

bool CorvaneAbstractItemView::shouldEdit(EditTrigger trigger, const QModelIndex &index) const
{
    auto *d = d_func();
    if (!index.isValid())
        return false;
    // The model has the last word for every trigger, a request from code included: the cell must
    // be both editable and enabled.
    const Qt::ItemFlags flags = d->model->flags(index);
    if (!(flags & Qt::ItemIsEditable) || !(flags & Qt::ItemIsEnabled))
        return false;
    // One edit at a time, except in the mode that opens all editors, where the state stays
    // EditingState from the first cell on.
    if (d->state == EditingState && !d->allEditorsOpen)
        return false;
    if (registeredEditor(index))
        return false;
    if (trigger == AllEditTriggers)
        return true;
    if (trigger == SelectedClicked && !(d->selectionModel && d->selectionModel->isSelected(index)))
        return false;
    // A trigger counts if its bit is among the configured ones. With DoubleClicked and
    // EditKeyPressed set (10), trigger 2 gives 2 and is accepted, while AnyKeyPressed (16) gives 0
    // and is refused.
    return (trigger & d->editTriggers) != 0;
}

bool CorvaneAbstractItemView::sendDelegateEvent(const QModelIndex &index, QEvent *event)
{
    auto *d = d_func();
    // Geometry and event go to the buddy, the cell that is edited in place of this one, while the
    // delegate is chosen by the original index.
    const QModelIndex buddy = d->model->buddy(index);
    QStyleOptionViewItem options = viewOptionsV4();
    options.rect = visualRect(buddy);
    if (buddy == currentIndex())
        options.state |= QStyle::State_HasFocus;
    QAbstractItemDelegate *delegate = itemDelegate(index);
    // A request from code has no event, so the delegate is not asked and the result is false,
    // which lets edit() go on to open an editor.
    return event && delegate && delegate->editorEvent(event, d->model, options, buddy);
}

void CorvaneAbstractItemView::edit(const QModelIndex &index)
{
    // This just logs. The call below then fails for the invalid index too, so two warnings appear.
    if (!isIndexValid(index))
        QMessageLogger(ViewWarningSource, __LINE__, Q_FUNC_INFO).warning("edit: index was invalid");
    if (!edit(index, AllEditTriggers, nullptr))
        QMessageLogger(ViewWarningSource, __LINE__, Q_FUNC_INFO).warning("edit: editing failed");
}

bool CorvaneAbstractItemView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    auto *d = d_func();
    if (!isIndexValid(index))
        return false;
    // A kept editor is already open, so editing its cell means giving it the focus. One that takes
    // no focus cannot be edited this way, and no second editor is opened over it.
    if (!d->persistent.isEmpty()) {
        if (QWidget *editor = registeredEditor(d->model->buddy(index))) {
            if (editor->focusPolicy() == Qt::NoFocus)
                return false;
            editor->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    // The first click of a double click may have started the delayed edit; it is cancelled here so
    // that the double click is handled at once and not refused as pending below.
    if (trigger == DoubleClicked) {
        d->delayedEditing.stop();
        d->delayedAutoScroll.stop();
    } else if (trigger == CurrentChanged) {
        d->delayedEditing.stop();
    }
    // The delegate sees the event before an editor is considered and can use it up by acting on
    // the cell directly. The cell is then repainted to show the result.
    if (sendDelegateEvent(index, event)) {
        update(index);
        return true;
    }
    // Kept before it is overwritten, for the check that tells a click following a double click
    // from a click of its own.
    const EditTrigger previous = d->lastTrigger;
    d->lastTrigger = trigger;
    const QModelIndex buddy = d->model->buddy(index);
    // While a delayed edit is pending other triggers are refused, so the timer cannot meet an
    // editor that was opened in the meantime.
    if (!shouldEdit(trigger, buddy) || d->delayedEditing.isActive())
        return false;
    // The tail of a double click can look like another click on a selected cell; without this test
    // it would start the delayed edit.
    if (previous == DoubleClicked && trigger == SelectedClicked)
        return false;
    if (trigger == SelectedClicked) {
        // The timer belongs to this view and ends in its timerEvent. The false result tells the
        // caller that no editor is open yet.
        d->delayedEditing.start(QApplication::doubleClickInterval(), this);
        return false;
    }
    QEvent *forwarded = nullptr;
    // True when the trigger is a key press and that trigger is enabled: with triggers 18,
    // AnyKeyPressed gives 18 & 16 = 16, but DoubleClicked gives 2. Other triggers open the editor
    // without passing their event on.
    if ((trigger & d->editTriggers) == AnyKeyPressed && event) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            forwarded = event;
            break;
        default:
            break;
        }
    }
    if (!openEditor(index, forwarded))
        return false;
    emit isInEditing(true);
    // Done after the editor exists and has been handed to the default delegate, from which the
    // wiring fetches it.
    wireEditorClipboard(index);
    if (d->passEnterToView)
        d->enterState = 1;
    return true;
}

bool CorvaneAbstractItemView::openEditor(const QModelIndex &index, QEvent *event)
{
    auto *d = d_func();
    const QModelIndex buddy = d->model->buddy(index);
    // Set before the delegate is asked, so the edited cell is known while the editor is being
    // made; it is cleared again if no editor results.
    d->editingIndex = buddy;
    QStyleOptionViewItem options = viewOptionsV4();
    options.rect = visualRect(buddy);
    if (buddy == currentIndex())
        options.state |= QStyle::State_HasFocus;
    QWidget *editor = editorFor(buddy, options);
    if (!editor) {
        d->editingIndex = QPersistentModelIndex();
        return false;
    }
    // editorFor sets this for a new editor, but not when it returns one that was already open.
    setState(EditingState);
    editor->show();
    // With all editors open, a focus change per cell would make the focus run through the whole
    // table.
    if (!d->allEditorsOpen)
        editor->setFocus(Qt::OtherFocusReason);
    if (event && event->type() == QEvent::KeyPress) {
        // The key goes to the widget that really takes the input, for instance the text field
        // inside a compound editor; otherwise the first typed character could be lost. Just key
        // presses are replayed here.
        QWidget *target = editor->focusProxy() ? editor->focusProxy() : editor;
        QApplication::sendEvent(target, event);
    }
    return true;
}

QWidget *CorvaneAbstractItemView::editorFor(const QModelIndex &index,
                                            const QStyleOptionViewItem &options)
{
    auto *d = d_func();
    // Returning the open editor keeps the rule of one editor per cell.
    if (QWidget *existing = registeredEditor(index))
        return existing;
    QAbstractItemDelegate *delegate = itemDelegate(index);
    if (!delegate)
        return nullptr;
    QWidget *editor = delegate->createEditor(viewport(), options, index);
    if (!editor)
        return nullptr;
    // The default delegate remembers the editor, and wireEditorClipboard and editorCopy later read
    // it back from there.
    if (auto *dd = qobject_cast<CorvaneDefaultItemDelegate *>(delegate))
        dd->setEditor(editor);
    setState(EditingState);
    setFilter(editor, delegate, true);
    connect(editor, &QObject::destroyed, this, &CorvaneAbstractItemView::editorDestroyed);
    // The editor is placed and filled before a caller shows it, so it does not appear empty or in
    // the wrong spot.
    delegate->updateEditorGeometry(editor, options, index);
    delegate->setEditorData(editor, index);
    // In the mode with all editors open the callers register instead. If it were registered here,
    // setIndexWidget would find the same widget already in place and return before marking it
    // static and keeping it.
    if (!d->allEditorsOpen)
        registerEditor(index, editor, false);
    // A delegate may have given the editor another parent, such as a separate window; a tab order
    // makes sense just within one window.
    if (editor->parent() == viewport())
        QWidget::setTabOrder(this, editor);
    d->lastOpenedEditor = editor;
    return editor;
}

void CorvaneAbstractItemView::openPersistentEditor(const QModelIndex &index)
{
    auto *d = d_func();
    QStyleOptionViewItem options = viewOptionsV4();
    options.rect = visualRect(index);
    if (index == currentIndex())
        options.state |= QStyle::State_HasFocus;
    // A persistent editor is no edit: an edit already open stays the view's state.
    const State before = state();
    QWidget *editor = editorFor(index, options);
    setState(before);
    if (!editor)
        return;
    // editorFor leaves registration out in this mode, so it is made up for here; otherwise the
    // editor could not be found again by its cell.
    if (d->allEditorsOpen && !registeredEditor(index))
        registerEditor(index, editor, false);
    editor->show();
    keepEditor(editor);
}

void CorvaneAbstractItemView::closePersistentEditor(const QModelIndex &index)
{
    auto *d = d_func();
    if (QWidget *editor = registeredEditor(index)) {
        // For the current cell the close protocol runs first: the focus returns to the view and
        // the model's cache is reverted. A persistent editor survives that call, so it is removed
        // separately below.
        if (index == selectionModel()->currentIndex())
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        d->persistent.remove(editor);
        unregisterEditor(editor);
        releaseEditor(editor);
    }
}

bool CorvaneAbstractItemView::isPersistentEditorOpen(const QModelIndex &index) const
{
    QWidget *editor = registeredEditor(index);
    // True for index widgets as well, since keepEditor puts both kinds in the same set.
    return editor && d_func()->persistent.contains(editor);
}

void CorvaneAbstractItemView::setIndexWidget(const QModelIndex &index, QWidget *widget)
{
    auto *d = d_func();
    // Setting the same widget again does nothing, and so does null for a cell without a widget.
    if (!isIndexValid(index) || registeredEditor(index) == widget)
        return;
    if (QWidget *old = registeredEditor(index)) {
        unregisterEditor(old);
        releaseEditor(old);
    }
    if (!widget)
        return;
    // Gives the viewport ownership and clips the widget to it. Qt hides a widget when its parent
    // changes, hence the show below.
    widget->setParent(viewport());
    registerEditor(index, widget, true);
    keepEditor(widget);
    // An editor that came from editorFor is already connected to this slot; the unique connection
    // keeps it from being called twice.
    connect(widget, &QObject::destroyed, this, &CorvaneAbstractItemView::editorDestroyed,
            Qt::UniqueConnection);
    if (widget->isHidden())
        widget->show();
    // Placed at once when the layout is current; a pending layout places it when it runs.
    if (!d->delayedPendingLayout)
        widget->setGeometry(visualRect(index));
    doDelayedItemsLayout();
}

QWidget *CorvaneAbstractItemView::indexWidget(const QModelIndex &index) const
{
    return isIndexValid(index) ? registeredEditor(index) : nullptr;
}

void CorvaneAbstractItemView::setAllEditorsOpen(bool on)
{
    auto *d = d_func();
    if (on == d->allEditorsOpen)
        return;
    // Changed before the loop, because shouldEdit, openEditor and editorFor read it to allow many
    // editors at once, leave the focus alone and skip registration.
    d->allEditorsOpen = on;
    if (on) {
        const int rows = d->model->rowCount(d->root);
        const int columns = d->model->columnCount(d->root);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const QModelIndex index = d->model->index(r, c, d->root);
                // Cleared before each attempt; a cell that cannot be edited would otherwise be
                // given the editor of the cell before it.
                d->lastOpenedEditor = nullptr;
                edit(index);
                if (QWidget *editor = d->lastOpenedEditor) {
                    // Turns the delegate's editor into a kept, static widget of the cell, so
                    // updateEditorData no longer refreshes it from the model.
                    setIndexWidget(index, editor);
                    d->lastOpenedEditor = nullptr;
                }
            }
        }
        return;
    }
    releaseAllEditors();
    // The mode's editors were all in EditingState; left there, no cell could be edited again.
    setState(NoState);
}

QModelIndex CorvaneAbstractItemView::committableIndex(QWidget *editor) const
{
    auto *d = d_func();
    // Refuses a commit while another one runs: writing to the model can move the focus or open a
    // dialog, and the editor's reaction would otherwise start a second commit inside the first.
    if (!editor || !d->itemDelegate || d->currentlyCommittingEditor)
        return QModelIndex();
    return d->editorIndexHash.value(editor);
}

void CorvaneAbstractItemView::commitData(QWidget *editor)
{
    auto *d = d_func();
    const QModelIndex index = committableIndex(editor);
    if (!index.isValid())
        return;
    QAbstractItemDelegate *delegate = itemDelegate(index);
    d->currentlyCommittingEditor = editor;
    // The delegate does not filter the editor's events while it writes, so a focus loss caused by
    // the write does not make it commit or close again.
    setFilter(editor, delegate, false);
    delegate->setModelData(editor, d->model, index);
    setFilter(editor, delegate, true);
    d->currentlyCommittingEditor = nullptr;
}

// Works like commitData but brings back a verdict. The default delegate says whether it accepted
// the value; other delegates give no verdict and count as having accepted it.
void CorvaneAbstractItemView::checkCommitData(QWidget *editor, bool &canCloseEditor)
{
    auto *d = d_func();
    const QModelIndex index = committableIndex(editor);
    if (!index.isValid())
        return;
    QAbstractItemDelegate *delegate = itemDelegate(index);
    auto *dd = qobject_cast<CorvaneDefaultItemDelegate *>(delegate);
    d->currentlyCommittingEditor = editor;
    setFilter(editor, delegate, false);
    try {
        delegate->setModelData(editor, d->model, index);
    } catch (...) {
        // The marker must be cleared before the exception leaves, or committableIndex would refuse
        // all later commits. The filter and the focus are restored for the same reason: the editor
        // stays in use.
        d->currentlyCommittingEditor = nullptr;
        setCommitAllowed(false);
        canCloseEditor = false;
        setFilter(editor, delegate, true);
        editor->setFocus(Qt::OtherFocusReason);
        if (dd && dd->closeEditorOnFocusOut())
            dd->setSkipNextFocusOut(true);
        throw;
    }
    if (dd) {
        canCloseEditor = dd->lastCommitAccepted();
        setCommitAllowed(canCloseEditor);
        // With the value accepted, the cell no longer counts as being edited, even before the
        // editor is closed.
        if (canCloseEditor)
            d->editingIndex = QPersistentModelIndex();
    } else {
        setCommitAllowed(true);
    }
    setFilter(editor, delegate, true);
    d->currentlyCommittingEditor = nullptr;
}

void CorvaneAbstractItemView::checkCommitDataAndCloseEditor(const QModelIndex &index,
                                                            bool &canCloseEditor)
{
    auto *d = d_func();
    if (!isIndexValid(index))
        QMessageLogger(ViewWarningSource, __LINE__, Q_FUNC_INFO).warning("edit: index was invalid");
    if (d->state != EditingState && !d->allEditorsOpen)
        return;
    QWidget *editor = registeredEditor(index);
    if (!editor)
        return;
    auto *dd = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index));
    try {
        checkCommitData(editor, canCloseEditor);
    } catch (...) {
        // Selects the rejected text so the user can type over it, then lets the exception reach
        // the caller.
        if (dd)
            dd->selectEditorText(editor);
        throw;
    }
    if (canCloseEditor) {
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        // Closing a persistent editor leaves the state untouched, so it is reset here for that
        // case too.
        setState(NoState);
    } else if (dd) {
        dd->selectEditorText(editor);
    }
}

void CorvaneAbstractItemView::commitDataAndCloseEditor()
{
    // Starts as true because a delegate other than the default one does not write it; with false,
    // its editors would stay open after a successful commit.
    bool canClose = true;
    checkCommitDataAndCloseEditor(currentIndex(), canClose);
}

void CorvaneAbstractItemView::closeAndCommitData(const QModelIndex &index, bool commit)
{
    if (!isIndexValid(index))
        QMessageLogger(ViewWarningSource, __LINE__, Q_FUNC_INFO).warning("edit: index was invalid");
    if (state() != EditingState)
        return;
    QWidget *editor = registeredEditor(index);
    if (!editor)
        return;
    // Read before the close. A persistent editor stays registered afterwards, so its presence then
    // would not tell a refused close from a completed one.
    const bool persistent = d_func()->persistent.contains(editor);
    if (commit)
        commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    // A close the view refused leaves the editor open, and the view still editing it.
    if (persistent || !registeredEditor(index))
        setState(NoState);
}

void CorvaneAbstractItemView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    auto *d = d_func();
    emit onEditorCanCopy(false);
    emit onEditorCanDelete(false);
    emit onEditorCanCut(false);
    emit onEditorCanPaste(false);
    // Without an editor only the hint is acted on (a model cache to submit or revert).
    if (editor) {
        // An unknown editor has already been closed, as when a key closes it and the loss of focus
        // asks again; the second request stops before its hint moves the current index.
        if (!d->editorIndexHash.contains(editor))
            return;
        releaseClosedEditor(editor);
    }

    bool goOn = false;
    // Selects the new cell alone, widened to its whole row or column when the selection behavior
    // asks for that.
    const QItemSelectionModel::SelectionFlags command =
        QItemSelectionModel::ClearAndSelect |
        (d->selectionBehavior == SelectRows      ? QItemSelectionModel::Rows
         : d->selectionBehavior == SelectColumns ? QItemSelectionModel::Columns
                                                 : QItemSelectionModel::NoUpdate);
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
    case QAbstractItemDelegate::EditPreviousItem: {
        const QModelIndex next = moveCursor(
            hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
        if (next.isValid()) {
            moveCurrent(currentIndex(), next, command, ProgrammaticMove);
            // Reports that editing can continue in the next cell. It opens nothing here;
            // continueAfterClose uses it to reset the Enter state to 0.
            goOn =
                (d->model->flags(next) & Qt::ItemIsEditable) && !(d->editTriggers & CurrentChanged);
        }
        break;
    }
    case QAbstractItemDelegate::SubmitModelCache:
        d->model->submit();
        break;
    case QAbstractItemDelegate::RevertModelCache:
        // A cancelled edit returns to the reset state, so it is not taken for one finished with
        // Enter.
        if (d->passEnterToView)
            d->enterState = 0;
        d->model->revert();
        break;
    default:
        break;
    }
    continueAfterClose(hint, goOn);
}

// The editor part of a close: the editor leaves the view (a persistent one stays), the focus
// goes back to the view.
void CorvaneAbstractItemView::releaseClosedEditor(QWidget *editor)
{
    auto *d = d_func();
    // These values are read first, because unregistering the editor removes the entries they come
    // from and moving the focus changes the rest.
    const bool isPersistent = d->persistent.contains(editor);
    const bool hadFocus = editor->hasFocus();
    const QModelIndex index = d->editorIndexHash.value(editor);
    bool released = false;
    if (!isPersistent) {
        setState(NoState);
        // Taken off before the focus moves, since the delegate would otherwise see the focus loss
        // and could ask for the close again.
        setFilter(editor, itemDelegate(index), false);
        unregisterEditor(editor);
        d->editingIndex = QPersistentModelIndex();
    }
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    else
        checkPersistentEditorFocus();
    // The editor's posted events may delete it.
    const QPointer<QWidget> guard = editor;
    // Delivers what is still queued for the editor before it is released; the guard turns null if
    // one of those events deletes it, and the release is then skipped.
    QApplication::sendPostedEvents(editor);
    if (!isPersistent && guard) {
        releaseEditor(guard);
        released = true;
    }
    if (released && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    // Sent last, when the focus and the tables of editors have settled, so handlers see the
    // finished close.
    emit isInEditing(false);
}

void CorvaneAbstractItemView::continueAfterClose(QAbstractItemDelegate::EndEditHint hint, bool goOn)
{
    auto *d = d_func();
    if (!d->passEnterToView)
        return;
    if (!d->editNextOnEnter) {
        d->enterState = 2;
        return;
    }
    // The move was made by closeEditor already, so the Enter state starts over and no second move
    // follows.
    if (goOn) {
        d->enterState = 0;
        return;
    }
    if (hint == QAbstractItemDelegate::RevertModelCache)
        return;
    auto *dd = qobject_cast<CorvaneDefaultItemDelegate *>(d->itemDelegate.data());
    QKeyEvent *key = dd ? dd->currentKeyEvent() : nullptr;
    // Goes on just when the view-wide default delegate is handling a Return or Enter press. A
    // close through a mouse click, a focus change or another key leaves the current index where it
    // is.
    if (!key || key->type() != QEvent::KeyPress ||
        (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
        return;
    CursorAction direction = MoveNext;
    emit onPressEnter(direction);
    // Set before the move, so whatever reacts to the new current index already sees the edit as
    // finished.
    d->enterState = 2;
    const QModelIndex next = moveCursor(direction, Qt::NoModifier);
    // The class name in the call bypasses an override in a derived view and runs the base version.
    if (next.isValid())
        CorvaneAbstractItemView::setCurrentIndex(next);
}

void CorvaneAbstractItemView::checkPersistentEditorFocus()
{
    // The application may have no focus widget; the null pointer then ends the search at once.
    makeEditorCellCurrent(QApplication::focusWidget());
}

void CorvaneAbstractItemView::makeEditorCellCurrent(QWidget *focus)
{
    auto *d = d_func();
    // The focus may be in an editor's inner input widget.
    QWidget *editor = focus;
    // Climbs from the focused widget to a kept editor: from a line edit to its combo box, for
    // example, where the search stops. Reaching the viewport or the top means that the focus is
    // not in a kept editor.
    while (editor && editor != viewport() && !d->persistent.contains(editor))
        editor = editor->parentWidget();
    if (!editor || !d->persistent.contains(editor))
        return;
    const QModelIndex index = d->editorIndexHash.value(editor);
    // Nothing is done if the cell is current already, so focus moving about inside one editor does
    // not cause further moves.
    if (d->selectionModel && index.isValid() && d->selectionModel->currentIndex() != index)
        setCurrentIndex(index);
}

bool CorvaneAbstractItemView::eventFilter(QObject *object, QEvent *event)
{
    // The view and its viewport are left out, because focus on them does not belong to an editor's
    // cell. The event is just observed and goes on to the base class.
    if (event->type() == QEvent::FocusIn && object != this && object != viewport() &&
        object->isWidgetType())
        makeEditorCellCurrent(static_cast<QWidget *>(object));
    return QAbstractScrollArea::eventFilter(object, event);
}

void CorvaneAbstractItemView::editorDestroyed(QObject *editor)
{
    auto *d = d_func();
    // A plain cast, as qobject_cast cannot recognize a widget during its destruction. The pointer
    // is compared and not dereferenced.
    auto *widget = static_cast<QWidget *>(editor);
    if (!d->editorIndexHash.contains(widget))
        return;
    unregisterEditor(widget);
    // The editor vanished without a close; left in EditingState, the view would refuse further
    // edits.
    if (d->state == EditingState)
        setState(NoState);
}

void CorvaneAbstractItemView::updateEditorData()
{
    auto *d = d_func();
    // Walks the live table, so a delegate must not open or close editors of this view from
    // setEditorData.
    for (auto it = d->indexEditorHash.cbegin(); it != d->indexEditorHash.cend(); ++it)
        if (it->widget && !it->isStatic && it.key().isValid())
            itemDelegate(it.key())->setEditorData(it->widget, it.key());
    // A pending layout brings its own repaint, so none is requested before it.
    if (isVisible() && !d->delayedPendingLayout)
        viewport()->update();
}

void CorvaneAbstractItemView::updateEditorGeometries()
{
    auto *d = d_func();
    if (d->editorIndexHash.isEmpty())
        return;
    QStyleOptionViewItem options = viewOptionsV4();
    QList<QWidget *> toHide;
    QList<QWidget *> toRelease;
    // A copy, since entries of removed cells are taken out of the real table during the loop.
    const auto entries = d->indexEditorHash;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QModelIndex index = it.key();
        QWidget *editor = it->widget;
        if (index.isValid() && editor) {
            options.rect = visualRect(index);
            // An invalid rectangle means that the cell has no place in the view. Its editor is
            // hidden but stays registered, and it is shown again once the cell has a place.
            if (options.rect.isValid()) {
                editor->show();
                if (QAbstractItemDelegate *delegate = itemDelegate(index))
                    delegate->updateEditorGeometry(editor, options, index);
            } else {
                toHide << editor;
            }
        } else {
            // The cell is gone from the model or the widget is gone. The other table is searched
            // by value, as there may be no widget left to look it up with.
            for (auto e = d->editorIndexHash.begin(); e != d->editorIndexHash.end();)
                e = e.value() == it.key() ? d->editorIndexHash.erase(e) : std::next(e);
            d->indexEditorHash.remove(it.key());
            if (editor) {
                d->persistent.remove(editor);
                toRelease << editor;
            }
        }
    }
    // Hiding and releasing wait until the loop is done, because both can move the focus and so
    // call back into the view.
    for (QWidget *editor : qAsConst(toHide))
        editor->hide();
    for (QWidget *editor : qAsConst(toRelease))
        releaseEditor(editor);
}

// ---- clipboard forwarding ----------------------------------------------------------------

void CorvaneAbstractItemView::wireEditorClipboard(const QModelIndex &index)
{
    auto *dd = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index));
    if (!dd || !dd->editor())
        return;
    QWidget *editor = dd->editor();
    bool readOnly = false;
    const int type = dd->dataType(CorvaneDefaultItemDelegate::dataIndex(index), readOnly);
    // Cells of data types 0, 7 and 9 to 13 get no clipboard wiring: type 8 is wired, type 9 is
    // not.
    if (type == 0 || type == 7 || (type >= 9 && type <= 13))
        return;
    // A signal that reports copy availability is preferred. Without it, cursor and selection
    // changes are followed instead, and the cursor signal is tried first without and then with its
    // two int parameters, the form QLineEdit has.
    if (!connectByName(editor, "copyAvailable(bool)", this, "doEditorCopyAvailable(bool)")) {
        if (!connectByName(editor, "cursorPositionChanged()", this, "doCursorPositionChanged()"))
            connectByName(editor, "cursorPositionChanged(int,int)", this,
                          "doCursorPositionChanged(int,int)");
        connectByName(editor, "selectionChanged()", this, "doSelectionChanged()");
    }
    // An editor that lacks one of these slots is left without that action.
    connectByName(this, "onEditorCopy()", editor, "copy()");
    connectByName(this, "onEditorCut()", editor, "cut()");
    connectByName(this, "onEditorPaste()", editor, "paste()");
    connectByName(this, "onEditorDelete()", editor, "deleteSelectedText()");
    // Announces the starting state, since the editor's signals come just with later changes.
    announceEditorState(editor);
}

void CorvaneAbstractItemView::announceEditorState(QObject *editor)
{
    if (!editor)
        return;
    // Read by property name, so any editor class will do; a missing property counts as false. With
    // text selected in a read-only editor, copy is announced as true and delete, cut and paste as
    // false.
    const bool hasSelection = editor->property("hasSelectedText").toBool();
    const bool readOnly = editor->property("readOnly").toBool();
    emit onEditorCanCopy(hasSelection);
    emit onEditorCanDelete(!readOnly);
    emit onEditorCanCut(hasSelection && !readOnly);
    emit onEditorCanPaste(!readOnly && clipboardHasText());
}

void CorvaneAbstractItemView::doSelectionChanged()
{
    // sender() is the editor while its signal is being delivered. In a direct call it is null, and
    // nothing is announced.
    announceEditorState(sender());
}

void CorvaneAbstractItemView::doCursorPositionChanged()
{
    announceEditorState(sender());
}

void CorvaneAbstractItemView::doCursorPositionChanged(int, int)
{
    announceEditorState(sender());
}

void CorvaneAbstractItemView::doEditorCopyAvailable(bool yes)
{
    const QObject *editor = sender();
    // Takes the selection from the signal's argument and asks the editor just for its read-only
    // flag; without a sender the text counts as writable.
    const bool readOnly = editor && editor->property("readOnly").toBool();
    emit onEditorCanCopy(yes);
    emit onEditorCanCut(yes && !readOnly);
    emit onEditorCanDelete(yes && !readOnly);
    emit onEditorCanPaste(!readOnly && clipboardHasText());
}

void CorvaneAbstractItemView::editorCopy()
{
    emit onEditorCopy();
    // Copying leaves selection and cursor as they were, so the editor sends no signal; the state
    // is announced here because paste may have become possible with the new clipboard text.
    if (auto *dd = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(currentIndex())))
        announceEditorState(dd->editor());
}

void CorvaneAbstractItemView::editorCut()
{
    emit onEditorCut();
}

void CorvaneAbstractItemView::editorPaste()
{
    emit onEditorPaste();
}

void CorvaneAbstractItemView::editorDelete()
{
    emit onEditorDelete();
}

void CorvaneAbstractItemView::resetEnterState()
{
    // Works whether or not passEnterToView is on, unlike the changes made when an editor opens or
    // closes.
    d_func()->enterState = 0;
}
