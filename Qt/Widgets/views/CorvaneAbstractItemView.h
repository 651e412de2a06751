/*
 * Declares an item view whose state sits in a private object and whose cell geometry and cursor
 * movement are left to derived views as pure virtuals. Editing runs from a trigger to an editor
 * made by the cell's delegate, then through a commit to a close, whose hint can move the current
 * index on to another cell. The steps share the view state, the editing index, the Enter state and
 * the table of open editors, all held in the private object. Decisions travel as reference
 * parameters of hooks and signals, which a handler overwrites before the call returns.
 */
#pragma once

#include "CorvaneDefaultItemDelegate.h"

#include <QAbstractItemDelegate>
#include <QAbstractScrollArea>
#include <QItemSelectionModel>
#include <QStyleOptionViewItem>

#include <memory>

class CorvaneAbstractItemViewPrivate;
class QAbstractItemModel;
class QMimeData;

// Why the current index moves; handed to the move hooks and their signals.
enum MoveReason { KeyMove = 0, MouseMove = 1, ProgrammaticMove = 3 };

// Base of every grid and header: the model/view logic of an item view on a scroll area, with a
// vetoable move of the current index, a commit protocol in which the delegate or a handler can
// refuse a value (the editor stays open), an Enter-key state for continuous data entry, a
// toggling select-all, clipboard actions forwarded to the open editor, comment and hint popups
// and the options handed on to CorvaneDefaultItemDelegate.
class CorvaneAbstractItemView : public QAbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(bool autoScroll READ hasAutoScroll WRITE setAutoScroll)
    Q_PROPERTY(int autoScrollMargin READ autoScrollMargin WRITE setAutoScrollMargin)
    Q_PROPERTY(EditTriggers editTriggers READ editTriggers WRITE setEditTriggers)
    Q_PROPERTY(bool tabKeyNavigation READ tabKeyNavigation WRITE setTabKeyNavigation)
    Q_PROPERTY(bool showDropIndicator READ showDropIndicator WRITE setDropIndicatorShown)
    Q_PROPERTY(bool dragEnabled READ dragEnabled WRITE setDragEnabled)
    Q_PROPERTY(bool dragDropOverwriteMode READ dragDropOverwriteMode WRITE setDragDropOverwriteMode)
    Q_PROPERTY(DragDropMode dragDropMode READ dragDropMode WRITE setDragDropMode)
    Q_PROPERTY(Qt::DropAction defaultDropAction READ defaultDropAction WRITE setDefaultDropAction)
    Q_PROPERTY(bool alternatingRowColors READ alternatingRowColors WRITE setAlternatingRowColors)
    Q_PROPERTY(SelectionMode selectionMode READ selectionMode WRITE setSelectionMode)
    Q_PROPERTY(
        SelectionBehavior selectionBehavior READ selectionBehavior WRITE setSelectionBehavior)
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)
    Q_PROPERTY(Qt::TextElideMode textElideMode READ textElideMode WRITE setTextElideMode)
    Q_PROPERTY(ScrollMode verticalScrollMode READ verticalScrollMode WRITE setVerticalScrollMode)
    Q_PROPERTY(
        ScrollMode horizontalScrollMode READ horizontalScrollMode WRITE setHorizontalScrollMode)

public:
    // The enumerators run from 0 to 4 in this order; inserting one in the middle would shift the
    // values of those after it, which matters wherever a mode is stored or passed as a number.
    enum SelectionMode {
        NoSelection,
        SingleSelection,
        MultiSelection,
        ExtendedSelection,
        ContiguousSelection
    };
    // Registers the enum with Qt's meta-object system, so that the property of this type can be
    // set by enumerator name and not just by number.
    Q_ENUM(SelectionMode)
    enum SelectionBehavior { SelectItems, SelectRows, SelectColumns };
    Q_ENUM(SelectionBehavior)
    enum ScrollHint { EnsureVisible, PositionAtTop, PositionAtBottom, PositionAtCenter };
    Q_ENUM(ScrollHint)
    enum EditTrigger {
        // The triggers are single bits, so that several can be joined in one EditTriggers value: 1
        // + 2 + 4 + 8 + 16 = 31 is AllEditTriggers. DoubleClicked with EditKeyPressed, for
        // example, is 2 + 8 = 10.
        NoEditTriggers = 0,
        // With this trigger set, closeEditor does not report that editing goes on after a move to
        // the next cell, because an arriving current index is itself a reason to edit.
        CurrentChanged = 1,
        DoubleClicked = 2,
        // A click on a selected cell does not open the editor at once: edit() starts a timer for
        // the double-click interval first, so that a double click can still take precedence.
        SelectedClicked = 4,
        EditKeyPressed = 8,
        // The one trigger whose event is handed on to the new editor, so that the key that opened
        // it is also its first input.
        AnyKeyPressed = 16,
        // Also passed by edit(index) as the trigger of a request from code; shouldEdit then skips
        // the comparison with the configured triggers but still checks flags, state and open
        // editors.
        AllEditTriggers = 31
    };
    Q_DECLARE_FLAGS(EditTriggers, EditTrigger)
    Q_FLAG(EditTriggers)
    enum ScrollMode { ScrollPerItem, ScrollPerPixel };
    Q_ENUM(ScrollMode)
    enum DragDropMode { NoDragDrop, DragOnly, DropOnly, DragDrop, InternalMove };
    Q_ENUM(DragDropMode)
    enum CursorAction {
        MoveUp,
        MoveDown,
        MoveLeft,
        MoveRight,
        MoveHome,
        MoveEnd,
        MovePageUp,
        MovePageDown,
        // The direction continueAfterClose proposes when Enter closed an editor; a handler of
        // onPressEnter can replace it with another action of this enum.
        MoveNext,
        MovePrevious
    };
    // A fixed underlying type: derived views add states of their own beyond these.
    enum State : int {
        NoState,
        DraggingState,
        DragSelectingState,
        // While this state is set, shouldEdit refuses a second editor unless all editors are kept
        // open. A path that ends an edit therefore has to leave this state, or no further cell
        // could be edited.
        EditingState,
        ExpandingState,
        CollapsingState,
        AnimatingState
    };
    enum DropIndicatorPosition { OnItem, AboveItem, BelowItem, OnViewport };

    explicit CorvaneAbstractItemView(QWidget *parent = nullptr);
    ~CorvaneAbstractItemView() override;

    // The model, or null while only the empty model is set.
    QAbstractItemModel *model() const;
    virtual void setModel(QAbstractItemModel *model);
    QItemSelectionModel *selectionModel() const;
    virtual void setSelectionModel(QItemSelectionModel *selectionModel);

    // Needed even where cells have delegates of their own: committableIndex gives an invalid index
    // while the private object's itemDelegate is null, and then no editor is committed.
    QAbstractItemDelegate *itemDelegate() const;
    // The editing code asks for the delegate by cell through this overload, so creating, filling,
    // placing and committing an editor go through the delegate that is in force for that cell.
    QAbstractItemDelegate *itemDelegate(const QModelIndex &index) const;
    void setItemDelegate(QAbstractItemDelegate *delegate);
    QAbstractItemDelegate *itemDelegateForRow(int row) const;
    void setItemDelegateForRow(int row, QAbstractItemDelegate *delegate);
    QAbstractItemDelegate *itemDelegateForColumn(int column) const;
    void setItemDelegateForColumn(int column, QAbstractItemDelegate *delegate);

    QModelIndex currentIndex() const;
    QModelIndex rootIndex() const;
    // Set to the buddy of the requested cell when an editor is opened. It becomes invalid when no
    // editor could be made, when the default delegate accepts a checked commit and when a
    // non-persistent editor is closed.
    QModelIndex editingIndex() const;

    // Must be in viewport coordinates, as editors are children of the viewport and are placed by
    // this rectangle. Return an invalid rectangle for a cell that has no place on screen:
    // updateEditorGeometries then hides its editor instead of moving it.
    virtual QRect visualRect(const QModelIndex &index) const = 0;
    virtual void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) = 0;
    virtual QModelIndex indexAt(const QPoint &point) const = 0;
    virtual void keyboardSearch(const QString &search);
    virtual int sizeHintForRow(int row) const;
    virtual int sizeHintForColumn(int column) const;
    QSize sizeHintForIndex(const QModelIndex &index) const;

    // These setters do nothing here and their getters return a constant, so code holding a base
    // pointer can call them on a view without the feature. A view that has the feature must
    // override both halves of a pair, or a value set would not be read back.
    virtual void setShowSelectionFrame(bool) {}
    virtual bool showSelectionFrame() const { return false; }
    virtual void setRangeMoveEnabled(bool) {}
    virtual bool rangeMoveEnabled() const { return false; }
    virtual void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;
    virtual int fixedColCount() const { return 0; }
    virtual int fixedRowCount() const { return 0; }
    // Allows a drag of the given cells by default; a derived view overrides it to refuse one.
    virtual bool canStartDrag(const QModelIndexList &) const { return true; }
    // checkCommitData reports its verdict through setCommitAllowed: false after an exception or a
    // refused value, true otherwise. The base drops that verdict and answers false, so a view that
    // wants to know the outcome has to store it in overrides of both methods.
    virtual bool commitAllowed() const { return false; }
    virtual void setCommitAllowed(bool) {}

    // The view's state is put back after the editor is made, so a persistent editor does not count
    // as an edit and does not block editing of other cells.
    void openPersistentEditor(const QModelIndex &index);
    void closePersistentEditor(const QModelIndex &index);
    bool isPersistentEditorOpen(const QModelIndex &index) const;
    // The widget is reparented to the viewport, which then owns it. An editor or widget already
    // registered for the cell is released first, and null just removes it.
    void setIndexWidget(const QModelIndex &index, QWidget *widget);
    // Returns whatever is registered for the cell, which includes an editor the delegate made, and
    // null when there is none or the index is invalid.
    QWidget *indexWidget(const QModelIndex &index) const;

    // Qt's properties.
    bool hasAutoScroll() const;
    void setAutoScroll(bool on);
    int autoScrollMargin() const;
    void setAutoScrollMargin(int margin);
    EditTriggers editTriggers() const;
    void setEditTriggers(EditTriggers triggers);
    bool tabKeyNavigation() const;
    void setTabKeyNavigation(bool on);
    bool showDropIndicator() const;
    void setDropIndicatorShown(bool on);
    bool dragEnabled() const;
    void setDragEnabled(bool on);
    bool dragDropOverwriteMode() const;
    void setDragDropOverwriteMode(bool on);
    DragDropMode dragDropMode() const;
    void setDragDropMode(DragDropMode mode);
    Qt::DropAction defaultDropAction() const;
    void setDefaultDropAction(Qt::DropAction action);
    bool alternatingRowColors() const;
    void setAlternatingRowColors(bool on);
    SelectionMode selectionMode() const;
    void setSelectionMode(SelectionMode mode);
    SelectionBehavior selectionBehavior() const;
    void setSelectionBehavior(SelectionBehavior behavior);
    QSize iconSize() const;
    void setIconSize(const QSize &size);
    Qt::TextElideMode textElideMode() const;
    void setTextElideMode(Qt::TextElideMode mode);
    ScrollMode verticalScrollMode() const;
    void setVerticalScrollMode(ScrollMode mode);
    ScrollMode horizontalScrollMode() const;
    void setHorizontalScrollMode(ScrollMode mode);

    // Own settings.
    bool alwaysShowEditor() const;
    void setAlwaysShowEditor(bool on);
    bool suppressClickEdit() const;
    void setSuppressClickEdit(bool on);
    bool multiSelection() const;
    void setMultiSelection(bool on);
    bool ctrlMultiSelecting() const;
    bool rangeSelect() const;
    void setRangeSelect(bool on);
    bool allowSelectAll() const;
    void setAllowSelectAll(bool on);
    bool showFrame() const;
    void setShowFrame(bool on);
    bool scrollBarTracking() const;
    void setScrollBarTracking(bool on);
    bool keyboardSearchEnabled() const;
    void setKeyboardSearchEnabled(bool on);
    bool rowSelectionMode() const;
    void setRowSelectionMode(bool on);
    int focusScope() const;
    void setFocusScope(int scope);
    void setAutoScrollToCurrent(bool on);
    bool passEnterToView() const;
    // Switches the Enter state on: it becomes 1 when an edit opens, and closing an editor then
    // moves it on. While this is off, the editing code leaves the Enter state as it was, apart
    // from resetEnterState.
    void setPassEnterToView(bool on);
    bool editNextOnEnter() const;
    // When off, closing an editor just sets the Enter state to 2 and the current index stays. When
    // on, a close caused by Return or Enter also moves the current index in the direction the
    // onPressEnter handlers settle on.
    void setEditNextOnEnter(bool on);
    bool useBlendColor() const;
    void setUseBlendColor(bool on);
    bool closeEditorOnFocusOut() const;
    void setCloseEditorOnFocusOut(bool on, bool ignoreWindowDeactivation);
    bool includeLeading() const;
    void setIncludeLeading(bool on);
    bool comboCompleter() const;
    void setComboCompleter(bool on);
    bool allEditorsOpen() const;
    // Switching on walks the rows and columns under the root and opens an editor in the cells that
    // allow it, so the cost grows with the whole table and not with the visible part: 100 rows of
    // 8 columns make 800 attempts.
    void setAllEditorsOpen(bool on);
    void setShowToolTip(bool on, bool useDisplayText);
    // 0 is the reset value, 1 means that an editor was opened, and 2 that it was closed without
    // editing going on in a next cell.
    int enterState() const;
    State state() const;
    void setState(State state);
    // False while just persistent editors or index widgets are open, since those do not keep the
    // view in EditingState.
    bool isEditing() const { return state() == EditingState; }
    bool isEditorButtonVisible(const QModelIndex &index) const;

    // The popups, once created (null before).
    class GCommentFrame *commentFrame() const;
    class GHintFrame *hintFrame() const;

public slots:
    virtual void reset();
    virtual void beforeReset() {}
    virtual void doReset();
    virtual void afterReset() {}
    virtual void setRootIndex(const QModelIndex &index);
    virtual void doItemsLayout();
    virtual void selectAll();
    // Opens an editor from code whatever the configured triggers are. Failure is reported as a
    // logged warning and not to the caller, so a caller that needs the result has to look at the
    // state afterwards.
    virtual void edit(const QModelIndex &index);
    // Closes without asking whether the value was accepted; with commit false the editor's value
    // is dropped. Use checkCommitDataAndCloseEditor where a refused value has to keep the editor
    // open.
    void closeAndCommitData(const QModelIndex &index, bool commit = true);
    // Pass canCloseEditor in as true. It is overwritten after an exception and by the verdict of
    // the default delegate; with another delegate, or when nothing is being edited, the caller's
    // value comes back unchanged.
    void checkCommitDataAndCloseEditor(const QModelIndex &index, bool &canCloseEditor);
    void clearSelection();
    virtual void setCurrentIndex(const QModelIndex &index);
    void scrollToTop();
    void scrollToBottom();
    void update(const QModelIndex &index);
    void commitDataAndCloseEditor();
    bool indexIsFocus(const QModelIndex &index) const;
    void resetEnterState();
    bool dragSelectingState() const;
    void showToolTip(const QModelIndex &index);
    void editorCopy();
    void editorCut();
    void editorPaste();
    void editorDelete();

signals:
    void pressed(const QModelIndex &index);
    void clicked(const QModelIndex &index);
    void doubleClicked(const QModelIndex &index);
    void activated(const QModelIndex &index);
    void entered(const QModelIndex &index);
    void viewportEntered();
    // The reference parameters carry the handler's answer back to the emitter, so handlers must be
    // connected directly: a queued call would run too late to answer.
    void onQueryImageRatioMode(const QModelIndex &index,
                               CorvaneDefaultItemDelegate::GAspectRatioMode &ratioMode);
    void onQueryFloatOrDoubleViewFormat(const QModelIndex &index, QString &text);
    void onQueryIndexDataType(const QModelIndex &index,
                              CorvaneDefaultItemDelegate::GDataType &dataType);
    void onCommitEditor(const QModelIndex &index, const QVariant &data, bool &commit);
    void onCloseEditor(const QModelIndex &index, const QVariant &data, bool &close);
    void onPressEnter(CorvaneAbstractItemView::CursorAction &direction);
    // command and canMove are references, so a handler can change how the selection follows the
    // move as well as refuse the move itself.
    void onbeforeMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                             QItemSelectionModel::SelectionFlags &command, MoveReason moveReason,
                             bool &canMove);
    void onAfterMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                            QItemSelectionModel::SelectionFlags &command, MoveReason moveReason);
    void canShowComment(const QModelIndex &index, bool &canShow);
    // These four drive the enabled state of clipboard actions. closeEditor sends false on all of
    // them before anything else, so the actions go off even if the close then stops early.
    void onEditorCanCopy(bool yes);
    void onEditorCanCut(bool yes);
    void onEditorCanPaste(bool yes);
    void onEditorCanDelete(bool yes);
    // Sent with true after an edit has opened its editor, and with false when a registered editor
    // is closed, even a persistent one that stays visible.
    void isInEditing(bool yes);
    // These four are connected by name to slots of the open editor, so emitting one performs the
    // action there. With no editor wired the emission has no effect on the cells.
    void onEditorCopy();
    void onEditorCut();
    void onEditorPaste();
    void onEditorDelete();

protected slots:
    virtual void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                             const QVector<int> &roles = QVector<int>());
    virtual void rowsInserted(const QModelIndex &parent, int start, int end);
    virtual void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end);
    virtual void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    virtual void currentChanged(const QModelIndex &current, const QModelIndex &previous);
    // Rereads the model into the delegate-made editors; widgets set through setIndexWidget keep
    // their content, as the view does not know what they show.
    virtual void updateEditorData();
    virtual void updateEditorGeometries();
    virtual void updateGeometries();
    virtual void verticalScrollbarAction(int) {}
    virtual void horizontalScrollbarAction(int) {}
    virtual void verticalScrollbarValueChanged(int value);
    virtual void horizontalScrollbarValueChanged(int value);
    // editor may be null: the hint is still carried out, which lets a caller submit or revert the
    // model's cache without an open editor.
    virtual void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    virtual void commitData(QWidget *editor);
    virtual void checkCommitData(QWidget *editor, bool &canCloseEditor);
    // Takes a QObject because the widget part is already destroyed when the signal arrives; the
    // pointer serves as a lookup key and must not be used as a widget.
    virtual void editorDestroyed(QObject *editor);
    virtual void doSelectionChanged();
    // This slot and the three around it that follow the editor's selection and cursor are found by
    // their text signature at run time. Renaming one or changing its parameters compiles, but
    // silently cuts the clipboard signals off.
    virtual void doEditorCopyAvailable(bool yes);
    virtual void doCursorPositionChanged();
    virtual void doCursorPositionChanged(int, int);

private slots:
    void _q_columnsAboutToBeRemoved(const QModelIndex &parent, int start, int end);
    void _q_columnsRemoved(const QModelIndex &parent, int start, int end);
    void _q_columnsInserted(const QModelIndex &parent, int start, int end);
    void _q_rowsInserted(const QModelIndex &parent, int start, int end);
    void _q_rowsRemoved(const QModelIndex &parent, int start, int end);
    void _q_modelDestroyed();
    void _q_layoutChanged();
    void _q_headerDataChanged();

protected:
    // For subclasses that bring a derived private; the view owns it.
    CorvaneAbstractItemView(CorvaneAbstractItemViewPrivate &d, QWidget *parent);
    // Gives const methods access to the mutable state as well, so constness of the view does not
    // protect the private object. The view keeps ownership, and the pointer must not outlive it.
    CorvaneAbstractItemViewPrivate *d_func() const { return m_d.get(); }

    // True means that an editor has the input or that the delegate consumed the event. False can
    // also mean that opening was put off until the double-click interval has passed.
    virtual bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event);
    virtual bool moveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                             QItemSelectionModel::SelectionFlags command, MoveReason reason);
    virtual void beforeMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                                   QItemSelectionModel::SelectionFlags command, MoveReason reason,
                                   bool &canMove);
    virtual void selectIndex(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                             QItemSelectionModel::SelectionFlags command);
    virtual void afterMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                                  QItemSelectionModel::SelectionFlags command, MoveReason reason);
    // Closing an editor asks this for the cell to go to. Return an invalid index where there is
    // none, for instance at the end of the table, and the current index stays.
    virtual QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) = 0;
    virtual int horizontalOffset() const = 0;
    virtual int verticalOffset() const = 0;
    virtual bool isIndexHidden(const QModelIndex &index) const = 0;
    virtual void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) = 0;
    virtual QRegion visualRegionForSelection(const QItemSelection &selection) const = 0;
    virtual QRegion currentRegion(const QModelIndex &) const { return QRegion(); }
    virtual QModelIndexList selectedIndexes() const;
    virtual QItemSelectionModel::SelectionFlags
    selectionCommand(const QModelIndex &index, const QEvent *event = nullptr) const;
    virtual void startDrag(Qt::DropActions supportedActions);
    virtual QStyleOptionViewItem viewOptions() const;
    // The layout-changed handler; the header keeps its hidden sections across a sort here.
    virtual void layoutChangedHandler();

    // Clears a cell through its delegate's rules (the Delete key; paste reuses it).
    void clearCell(const QModelIndex &index, const QVariant &value);

    void scheduleDelayedItemsLayout();
    void executeDelayedItemsLayout() const;
    // Runs a pending layout at once, unless rows or columns are being removed.
    void executePostedLayout() const;
    void doDelayedItemsLayout(int delay = 0);
    void interruptDelayedItemsLayout();
    bool isDelayedItemsLayoutPending() const;
    void setDirtyRegion(const QRegion &region);
    // Repaints the collected dirty region at once, moved by the distance the contents scrolled.
    void scrollDirtyRegion(int dx, int dy);
    void startAutoScroll();
    void stopAutoScroll();
    bool isAutoScrolling() const;
    // Whether the viewport point lies within the auto-scroll margin of an edge (or outside).
    bool isInAutoScrollMargin(const QPoint &pos) const;
    // After an auto-scroll step moved the view, with the cursor's viewport position: a drag
    // that follows the mouse follows it here too, as the cells under the cursor changed.
    virtual void autoScrolled(const QPoint &) {}
    QStyleOptionViewItem viewOptionsV4() const;
    QAbstractItemDelegate *delegateForIndex(const QModelIndex &index) const;
    bool isIndexValid(const QModelIndex &index) const;
    bool isIndexEnabled(const QModelIndex &index) const;
    bool isIndexSelectable(const QModelIndex &index) const;
    bool selectionAllowed(const QModelIndex &index) const;
    // Delivers events posted to the editors and the view before a check.
    QAbstractItemModel *modelOrEmpty() const;

    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    // Watches the kept editors for incoming focus; keepEditor installs it and releaseEditor
    // removes it.
    bool eventFilter(QObject *object, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Refusing here makes QWidget deliver Tab and Backtab to keyPressEvent as ordinary keys
    // instead of moving the focus to another widget.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void initialize();
    void connectModel(bool on);
    bool handleRequest(QEvent *event);
    bool handleEnterKey(QKeyEvent *event, QModelIndex &newCurrent);
    // False when the key is to be handled as one that did not move.
    bool applyKeyMove(QKeyEvent *event, const QModelIndex &newCurrent);
    void handleUnmovedKey(QKeyEvent *event);
    bool openEditor(const QModelIndex &index, QEvent *event);
    QWidget *editorFor(const QModelIndex &index, const QStyleOptionViewItem &options);
    bool shouldEdit(EditTrigger trigger, const QModelIndex &index) const;
    bool sendDelegateEvent(const QModelIndex &index, QEvent *event);
    QWidget *registeredEditor(const QModelIndex &index) const;
    // The index of an editor that may be committed now, else an invalid index.
    QModelIndex committableIndex(QWidget *editor) const;
    // isStatic marks a widget supplied for the cell, whose content the view does not refresh from
    // the model.
    void registerEditor(const QModelIndex &index, QWidget *editor, bool isStatic);
    // Drops just the bookkeeping; hiding and deleting is the task of releaseEditor. Unregister
    // first, so that nothing finds the editor while it waits for deletion.
    void unregisterEditor(QWidget *editor);
    // Keeps the editor open as a persistent one or a cell's own widget.
    void keepEditor(QWidget *editor);
    void releaseEditor(QWidget *editor);
    void releaseAllEditors();
    void wireEditorClipboard(const QModelIndex &index);
    void announceEditorState(QObject *editor);
    void releaseClosedEditor(QWidget *editor);
    void continueAfterClose(QAbstractItemDelegate::EndEditHint hint, bool goOn);
    // A persistent editor that has the focus makes its cell current.
    void checkPersistentEditorFocus();
    void makeEditorCellCurrent(QWidget *focus);
    void showCommentFor(const QModelIndex &index);
    void hideComment();
    void onToolTipTimer();
    void checkMouseMove(const QPoint &pos);
    void sendStatusTip(const QString &tip);
    void clearStatusTip();
    void fetchMoreIfNeeded();
    void copyDelegateOptions(QAbstractItemDelegate *delegate) const;
    void connectDelegate(QAbstractItemDelegate *delegate, bool on, bool asItemDelegate);
    int delegateRefCount(QAbstractItemDelegate *delegate) const;
    template<typename Apply>
    void forDefaultDelegate(Apply apply) const;
    QPoint offsetForMouse() const;
    bool dropOn(QDropEvent *event, int *row, int *column, QModelIndex *index);
    bool refusedByInternalMove(const QDropEvent *event) const;
    void scrollbarValueChanged(const QScrollBar *bar, int value);
    // The action a drop is made with: a move in InternalMove mode.
    Qt::DropAction dropActionOf(const QDropEvent *event) const;
    bool canDrop(QDropEvent *event);
    QModelIndexList selectedDraggableIndexes() const;
    // A move of the view's own selection onto one of the moved cells or into one of them.
    bool droppingOnItself(const QDropEvent *event, const QModelIndex &index) const;
    bool modelCanDecode(const QMimeData *data) const;
    // After a drag moved the cells away: empties them in overwrite mode, else removes the
    // selected whole rows.
    void clearOrRemoveMoved(const QModelIndexList &moved);
    // The drag's picture of the dragged cells; bounds receives the viewport area it shows.
    QPixmap dragPixmap(const QModelIndexList &indexes, QRect *bounds) const;
    // Places the drop indicator for the cell under a drag and accepts where the target takes drops.
    void showDropTarget(QDragMoveEvent *event, const QModelIndex &index);
    DropIndicatorPosition dropPosition(const QPoint &pos, const QRect &rect,
                                       const QModelIndex &index) const;
    void doAutoScroll();

    // The private type is incomplete in this header, so the destructor has to be defined where the
    // type is complete; a default in the class body would not compile.
    std::unique_ptr<CorvaneAbstractItemViewPrivate> m_d;
};

// Without these operators, joining two triggers with | would give an int, which does not convert
// to EditTriggers by itself.
Q_DECLARE_OPERATORS_FOR_FLAGS(CorvaneAbstractItemView::EditTriggers)
