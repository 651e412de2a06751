/*
 * Ties an item view to its model, selection model, delegates and open editors, on top of
 * QAbstractScrollArea. All state sits in the private object behind d_func(), and a shared empty
 * model stands in whenever there is no real one, so code here calls the model without null checks.
 * Model signals are wired in one place; they move the current index, refresh or release editors,
 * and request repaints or a layout. Layout requests are gathered behind a pending flag and a
 * timer, and size queries run a pending layout first. A new model must be stored before its
 * selection model is installed, and the reset comes last.
 */
#include "CorvaneAbstractItemView.h"

#include "CorvaneAbstractItemView_p.h"
#include "GCommentFrame.h"
#include "GHintFrame.h"

#include <QAbstractItemModel>
#include <QMetaMethod>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Stands in for a model while the view has none: no rows, no columns, nothing to change.
class EmptyItemModel : public QAbstractItemModel
{
public:
    QModelIndex index(int, int, const QModelIndex &) const override { return QModelIndex(); }
    QModelIndex parent(const QModelIndex &) const override { return QModelIndex(); }
    int rowCount(const QModelIndex &) const override { return 0; }
    int columnCount(const QModelIndex &) const override { return 0; }
    bool hasChildren(const QModelIndex &) const override { return false; }
    QVariant data(const QModelIndex &, int) const override { return QVariant(); }
};

// One instance serves all views, built on the first call. Comparing a pointer with this address is
// the test for having no model, so a second instance would break every such check. Views neither
// connect to it nor delete it.
QAbstractItemModel *emptyModel()
{
    static EmptyItemModel model;
    return &model;
}

// A delegate of any class may ask the view to commit its editor through a signal of its own
// with this signature; a class without one has nothing to connect.
const char checkCommitDataSignature[] = "checkCommitData(QWidget*,bool&)";

// Searches the delegate's run-time meta-object, so a signal declared in a subclass is found
// without knowing its type. With no match the index is -1 and the returned method is invalid,
// which connectDelegate() tests with isValid().
QMetaMethod checkCommitDataSignal(const QAbstractItemDelegate *delegate)
{
    const QMetaObject *meta = delegate->metaObject();
    return meta->method(meta->indexOfSignal(checkCommitDataSignature));
}

// The receiving side is found by the same text. Renaming the slot or changing its parameters
// therefore compiles without complaint but leaves this lookup with an invalid method.
QMetaMethod checkCommitDataSlot()
{
    const QMetaObject &meta = CorvaneAbstractItemView::staticMetaObject;
    return meta.method(meta.indexOfSlot(checkCommitDataSignature));
}

} // namespace

// ---- construction ------------------------------------------------------------------------

CorvaneAbstractItemView::CorvaneAbstractItemView(QWidget *parent)
    : CorvaneAbstractItemView(*new CorvaneAbstractItemViewPrivate, parent)
{}

// Both constructors end here, so initialize() runs once and after m_d is set, which d_func()
// depends on. Virtual calls made during it resolve to this class, not to a subclass whose
// construction has not begun.
CorvaneAbstractItemView::CorvaneAbstractItemView(CorvaneAbstractItemViewPrivate &d, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_d(&d)
{
    setMouseTracking(true);
    initialize();
}

CorvaneAbstractItemView::~CorvaneAbstractItemView()
{
    auto *d = d_func();
    // The popups are our children; deleting them here first keeps their pointers from dangling
    // while the base destructor runs. The guarded pointers make a second delete impossible.
    delete d->commentFrame.data();
    delete d->hintFrame.data();
    for (QBasicTimer *timer :
         {&d->fetchMoreTimer, &d->delayedReset, &d->autoScrollTimer, &d->updateTimer,
          &d->delayedEditing, &d->delayedLayout, &d->delayedAutoScroll, &d->toolTipTimer})
        timer->stop();
    if (d->model && d->model != emptyModel())
        disconnect(d->model, nullptr, this, nullptr);
    // Editors are our viewport's children and go after this destructor: their destroyed
    // signal must not reach a half-destroyed view.
    for (QWidget *editor : d->editorIndexHash.keys())
        disconnect(editor, nullptr, this, nullptr);
}

void CorvaneAbstractItemView::initialize()
{
    auto *d = d_func();
    d->model = emptyModel();
    setItemDelegate(new QStyledItemDelegate(this));
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    // The two signals of each bar differ in timing: actionTriggered comes from a slider action
    // before the new value has been applied, valueChanged after the value has changed, whatever
    // changed it.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &CorvaneAbstractItemView::verticalScrollbarAction);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            &CorvaneAbstractItemView::horizontalScrollbarAction);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CorvaneAbstractItemView::verticalScrollbarValueChanged);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &CorvaneAbstractItemView::horizontalScrollbarValueChanged);
    viewport()->setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_InputMethodEnabled);
}

// ---- model binding -----------------------------------------------------------------------

QAbstractItemModel *CorvaneAbstractItemView::model() const
{
    auto *m = d_func()->model;
    return m == emptyModel() ? nullptr : m;
}

QAbstractItemModel *CorvaneAbstractItemView::modelOrEmpty() const
{
    return d_func()->model;
}

// Makes or drops the links from the current model to the view. The connections are not unique
// ones, so switching on twice would run each slot twice per signal; setModel() avoids this by
// switching off first and on after the pointer has changed.
void CorvaneAbstractItemView::connectModel(bool on)
{
    auto *d = d_func();
    if (d->model == emptyModel())
        return;
    QAbstractItemModel *m = d->model;
    if (!on) {
        // This drops every connection from the model to this view, including ones made outside
        // this method.
        disconnect(m, nullptr, this, nullptr);
        return;
    }
    connect(m, &QObject::destroyed, this, &CorvaneAbstractItemView::_q_modelDestroyed);
    connect(m, &QAbstractItemModel::dataChanged, this, &CorvaneAbstractItemView::dataChanged);
    connect(m, &QAbstractItemModel::headerDataChanged, this,
            &CorvaneAbstractItemView::_q_headerDataChanged);
    // Slots run in the order they were connected, so rowsInserted() handles new rows before
    // _q_rowsInserted() is called.
    connect(m, &QAbstractItemModel::rowsInserted, this, &CorvaneAbstractItemView::rowsInserted);
    connect(m, &QAbstractItemModel::rowsInserted, this, &CorvaneAbstractItemView::_q_rowsInserted);
    connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &CorvaneAbstractItemView::rowsAboutToBeRemoved);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &CorvaneAbstractItemView::_q_rowsRemoved);
    connect(m, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            &CorvaneAbstractItemView::_q_columnsAboutToBeRemoved);
    connect(m, &QAbstractItemModel::columnsRemoved, this,
            &CorvaneAbstractItemView::_q_columnsRemoved);
    connect(m, &QAbstractItemModel::columnsInserted, this,
            &CorvaneAbstractItemView::_q_columnsInserted);
    connect(m, &QAbstractItemModel::modelReset, this, &CorvaneAbstractItemView::reset);
    connect(m, &QAbstractItemModel::layoutChanged, this,
            &CorvaneAbstractItemView::_q_layoutChanged);
}

// Swaps the model in a fixed order: unhook the old one while d->model still points to it, store
// the new one, hook it up, give it a fresh selection model, then reset. setSelectionModel()
// compares against d->model, so calling it before the pointer changes would have the new selection
// model refused.
void CorvaneAbstractItemView::setModel(QAbstractItemModel *model)
{
    auto *d = d_func();
    // Null is never the current model: it installs the empty model and a new selection model.
    if (model == d->model)
        return;
    connectModel(false);
    d->model = model ? model : emptyModel();
    connectModel(true);
    auto *selection = new QItemSelectionModel(d->model, this);
    if (d->model != emptyModel())
        connect(d->model, &QObject::destroyed, selection, &QObject::deleteLater);
    setSelectionModel(selection);
    reset();
}

QItemSelectionModel *CorvaneAbstractItemView::selectionModel() const
{
    return d_func()->selectionModel;
}

void CorvaneAbstractItemView::setSelectionModel(QItemSelectionModel *selectionModel)
{
    auto *d = d_func();
    if (!selectionModel)
        return;
    if (selectionModel->model() != d->model) {
        QMessageLogger(ViewWarningSource, __LINE__, Q_FUNC_INFO)
            .warning("CorvaneAbstractItemView::setSelectionModel() failed: Trying to set a "
                     "selection model, which works on a different model than the view.");
        return;
    }
    // Just the two links this method creates are removed from the old selection model, which is
    // not deleted here. Leaving them would let a replaced selection model go on driving the view.
    if (d->selectionModel) {
        disconnect(d->selectionModel, &QItemSelectionModel::selectionChanged, this,
                   &CorvaneAbstractItemView::selectionChanged);
        disconnect(d->selectionModel, &QItemSelectionModel::currentChanged, this,
                   &CorvaneAbstractItemView::currentChanged);
    }
    d->selectionModel = selectionModel;
    connect(selectionModel, &QItemSelectionModel::selectionChanged, this,
            &CorvaneAbstractItemView::selectionChanged);
    connect(selectionModel, &QItemSelectionModel::currentChanged, this,
            &CorvaneAbstractItemView::currentChanged);
}

// ---- delegates ---------------------------------------------------------------------------

QAbstractItemDelegate *CorvaneAbstractItemView::itemDelegate() const
{
    return d_func()->itemDelegate;
}

// A row delegate wins over a column delegate, and both win over the general one. With one delegate
// on row 2 and another on column 1, cell (2, 1) gets the row's and cell (3, 1) the column's. A
// missing or null entry falls through to the next choice, so the result is null only if the
// general delegate is null too.
QAbstractItemDelegate *CorvaneAbstractItemView::itemDelegate(const QModelIndex &index) const
{
    auto *d = d_func();
    if (auto *rowDelegate = d->rowDelegates.value(index.row()).data())
        return rowDelegate;
    if (auto *columnDelegate = d->columnDelegates.value(index.column()).data())
        return columnDelegate;
    return d->itemDelegate;
}

QAbstractItemDelegate *CorvaneAbstractItemView::delegateForIndex(const QModelIndex &index) const
{
    return itemDelegate(index);
}

QAbstractItemDelegate *CorvaneAbstractItemView::itemDelegateForRow(int row) const
{
    return d_func()->rowDelegates.value(row);
}

QAbstractItemDelegate *CorvaneAbstractItemView::itemDelegateForColumn(int column) const
{
    return d_func()->columnDelegates.value(column);
}

// Counts the roles a delegate fills in this view: general, per row, per column. Counting stops at
// 2 because the callers only need to tell 0 (not connected yet) and 1 (last use) from more. A
// delegate set on rows 0, 3 and 7 gives 2.
int CorvaneAbstractItemView::delegateRefCount(QAbstractItemDelegate *delegate) const
{
    auto *d = d_func();
    int count = d->itemDelegate == delegate ? 1 : 0;
    for (const auto &maps : {d->rowDelegates, d->columnDelegates})
        for (const auto &entry : maps)
            if (entry == delegate && ++count >= 2)
                return 2;
    return count;
}

// Makes or drops the links from a delegate to the view. One delegate can fill several roles but
// must be connected once, or closeEditor() would run several times per signal. Callers therefore
// switch on when the reference count is 0, before storing the delegate, and off when it is 1,
// before removing it.
void CorvaneAbstractItemView::connectDelegate(QAbstractItemDelegate *delegate, bool on,
                                              bool asItemDelegate)
{
    auto *dd = qobject_cast<CorvaneDefaultItemDelegate *>(delegate);
    const QMetaMethod askToCommit = checkCommitDataSignal(delegate);
    // Switching off does not look at the role: it tries every link that any role could have made,
    // and a disconnect with nothing to remove does no harm.
    if (!on) {
        disconnect(delegate, &QAbstractItemDelegate::closeEditor, this,
                   &CorvaneAbstractItemView::closeEditor);
        disconnect(delegate, &QAbstractItemDelegate::sizeHintChanged, this,
                   &CorvaneAbstractItemView::doItemsLayout);
        if (askToCommit.isValid())
            disconnect(delegate, askToCommit, this, checkCommitDataSlot());
        // Covers the query and commit signals connected at the end of this method, whichever of
        // them were made.
        if (dd)
            disconnect(dd, nullptr, this, nullptr);
        return;
    }
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            &CorvaneAbstractItemView::closeEditor);
    // Queued, so the layout runs from the event loop and not in the middle of the delegate code
    // that emitted the signal.
    if (asItemDelegate)
        connect(delegate, &QAbstractItemDelegate::sizeHintChanged, this,
                &CorvaneAbstractItemView::doItemsLayout, Qt::QueuedConnection);
    // The item delegate asks as the default delegate only; a row or column delegate of any class
    // that has the question asks too.
    if (askToCommit.isValid() && (dd || !asItemDelegate))
        connect(delegate, askToCommit, this, checkCommitDataSlot());
    if (!dd)
        return;
    connect(dd, &CorvaneDefaultItemDelegate::onQueryImageAspectRatioMode, this,
            &CorvaneAbstractItemView::onQueryImageRatioMode);
    connect(dd, &CorvaneDefaultItemDelegate::onQueryFloatOrDoubleViewFormat, this,
            &CorvaneAbstractItemView::onQueryFloatOrDoubleViewFormat);
    connect(dd, &CorvaneDefaultItemDelegate::onQueryIndexDataType, this,
            &CorvaneAbstractItemView::onQueryIndexDataType);
    // Of the default delegate's signals this one depends on the role: it is linked just for the
    // general delegate, while the three queries above serve row and column delegates as well.
    if (asItemDelegate)
        connect(dd, &CorvaneDefaultItemDelegate::onCommitDataAndCloseEditor, this,
                &CorvaneAbstractItemView::commitDataAndCloseEditor);
}

// Brings a newly set delegate in line with the options stored in the view. Other delegate classes
// are left alone, and so is null, since qobject_cast then yields null; setItemDelegate() relies on
// that when it is called with nullptr.
void CorvaneAbstractItemView::copyDelegateOptions(QAbstractItemDelegate *delegate) const
{
    auto *dd = qobject_cast<CorvaneDefaultItemDelegate *>(delegate);
    if (!dd)
        return;
    auto *d = d_func();
    dd->setUseBlendColor(d->useBlendColor);
    dd->setCloseEditorOnFocusOut(d->closeEditorOnFocusOut, d->ignoreWindowDeactivation);
    dd->setPassEnterToView(d->passEnterToView);
    dd->setEditNextOnEnter(d->editNextOnEnter);
    dd->setIncludeLeading(d->includeLeading);
    dd->setComboCompleter(d->comboCompleter);
    // Row and column delegates need their view too: their Up and Down keys go to it.
    dd->setView(const_cast<CorvaneAbstractItemView *>(this));
}

// Replaces the general delegate. Both counts are taken while the old pointer is still stored. If
// delegate A is general and also set on row 3, its count is 2, so replacing it with B leaves A
// connected for row 3. A delegate already in use elsewhere in the view is not connected a second
// time.
void CorvaneAbstractItemView::setItemDelegate(QAbstractItemDelegate *delegate)
{
    auto *d = d_func();
    if (delegate == d->itemDelegate)
        return;
    if (d->itemDelegate && delegateRefCount(d->itemDelegate) == 1)
        connectDelegate(d->itemDelegate, false, true);
    if (delegate && delegateRefCount(delegate) == 0)
        connectDelegate(delegate, true, true);
    copyDelegateOptions(delegate);
    d->itemDelegate = delegate;
    viewport()->update();
}

// Clears the row's old entry first and then adds the new one; nullptr just clears. Setting the
// same delegate again also works: its count is 1, so it is disconnected and removed, then counted
// as 0, connected and stored anew.
void CorvaneAbstractItemView::setItemDelegateForRow(int row, QAbstractItemDelegate *delegate)
{
    auto *d = d_func();
    if (auto old = d->rowDelegates.value(row)) {
        // The count has to be taken before the entry is removed: 1 then means that this row is the
        // last user. After the removal, 1 would mean that another role still needs the
        // connections.
        if (delegateRefCount(old) == 1)
            connectDelegate(old, false, false);
        d->rowDelegates.remove(row);
    }
    if (delegate) {
        if (delegateRefCount(delegate) == 0)
            connectDelegate(delegate, true, false);
        copyDelegateOptions(delegate);
        d->rowDelegates.insert(row, delegate);
    }
    viewport()->update();
}

// Follows the same steps as the row version, on the column map. Where a cell has both kinds, the
// delegate set here gives way to the row's.
void CorvaneAbstractItemView::setItemDelegateForColumn(int column, QAbstractItemDelegate *delegate)
{
    auto *d = d_func();
    if (auto old = d->columnDelegates.value(column)) {
        if (delegateRefCount(old) == 1)
            connectDelegate(old, false, false);
        d->columnDelegates.remove(column);
    }
    if (delegate) {
        if (delegateRefCount(delegate) == 0)
            connectDelegate(delegate, true, false);
        copyDelegateOptions(delegate);
        d->columnDelegates.insert(column, delegate);
    }
    viewport()->update();
}

// Runs a functor on the general delegate if it is a CorvaneDefaultItemDelegate, and otherwise does
// nothing. The option setters use it to pass on a change at once; row and column delegates are not
// visited, having received their options in copyDelegateOptions().
template<typename Apply>
void CorvaneAbstractItemView::forDefaultDelegate(Apply apply) const
{
    if (auto *dd = qobject_cast<CorvaneDefaultItemDelegate *>(d_func()->itemDelegate.data()))
        apply(dd);
}

// ---- plain accessors ---------------------------------------------------------------------

QModelIndex CorvaneAbstractItemView::currentIndex() const
{
    // Without a selection model there is no current index, and callers get an invalid one.
    auto *d = d_func();
    return d->selectionModel ? d->selectionModel->currentIndex() : QModelIndex();
}

QModelIndex CorvaneAbstractItemView::rootIndex() const
{
    return d_func()->root;
}

QModelIndex CorvaneAbstractItemView::editingIndex() const
{
    return d_func()->editingIndex;
}

bool CorvaneAbstractItemView::hasAutoScroll() const
{
    return d_func()->autoScroll;
}
void CorvaneAbstractItemView::setAutoScroll(bool on)
{
    d_func()->autoScroll = on;
}
int CorvaneAbstractItemView::autoScrollMargin() const
{
    return d_func()->autoScrollMargin;
}
void CorvaneAbstractItemView::setAutoScrollMargin(int margin)
{
    d_func()->autoScrollMargin = margin;
}
CorvaneAbstractItemView::EditTriggers CorvaneAbstractItemView::editTriggers() const
{
    return d_func()->editTriggers;
}
void CorvaneAbstractItemView::setEditTriggers(EditTriggers triggers)
{
    d_func()->editTriggers = triggers;
}
bool CorvaneAbstractItemView::tabKeyNavigation() const
{
    return d_func()->tabKeyNavigation;
}
void CorvaneAbstractItemView::setTabKeyNavigation(bool on)
{
    d_func()->tabKeyNavigation = on;
}
bool CorvaneAbstractItemView::showDropIndicator() const
{
    return d_func()->showDropIndicator;
}
void CorvaneAbstractItemView::setDropIndicatorShown(bool on)
{
    d_func()->showDropIndicator = on;
}
bool CorvaneAbstractItemView::dragEnabled() const
{
    return d_func()->dragEnabled;
}
void CorvaneAbstractItemView::setDragEnabled(bool on)
{
    d_func()->dragEnabled = on;
}
bool CorvaneAbstractItemView::dragDropOverwriteMode() const
{
    return d_func()->overwrite;
}
void CorvaneAbstractItemView::setDragDropOverwriteMode(bool on)
{
    d_func()->overwrite = on;
}

// Works the mode out from the live drag flag and acceptDrops(); the stored mode only separates
// InternalMove from DragDrop. After setDragDropMode(InternalMove), setDragEnabled(false) makes
// this return DropOnly, and enabling drag again brings InternalMove back.
CorvaneAbstractItemView::DragDropMode CorvaneAbstractItemView::dragDropMode() const
{
    auto *d = d_func();
    const bool drop = acceptDrops();
    if (d->dragEnabled && drop)
        return d->dragDropMode == InternalMove ? InternalMove : DragDrop;
    if (d->dragEnabled)
        return DragOnly;
    return drop ? DropOnly : NoDragDrop;
}

// Stores the mode and derives both flags from it. DragOnly gives drag on and drops off, DropOnly
// the reverse, and NoDragDrop turns both off. Later calls to setDragEnabled() or setAcceptDrops()
// override the flags without touching the stored mode.
void CorvaneAbstractItemView::setDragDropMode(DragDropMode mode)
{
    auto *d = d_func();
    d->dragDropMode = mode;
    setDragEnabled(mode == DragOnly || mode == DragDrop || mode == InternalMove);
    setAcceptDrops(mode == InternalMove || mode == DropOnly || mode == DragDrop);
}

Qt::DropAction CorvaneAbstractItemView::defaultDropAction() const
{
    return d_func()->defaultDropAction;
}
void CorvaneAbstractItemView::setDefaultDropAction(Qt::DropAction action)
{
    d_func()->defaultDropAction = action;
}
bool CorvaneAbstractItemView::alternatingRowColors() const
{
    return d_func()->alternatingColors;
}
void CorvaneAbstractItemView::setAlternatingRowColors(bool on)
{
    d_func()->alternatingColors = on;
    // A hidden view is painted in full when it is shown, so it needs no update now.
    if (isVisible())
        viewport()->update();
}
CorvaneAbstractItemView::SelectionMode CorvaneAbstractItemView::selectionMode() const
{
    return d_func()->selectionMode;
}
void CorvaneAbstractItemView::setSelectionMode(SelectionMode mode)
{
    d_func()->selectionMode = mode;
}
CorvaneAbstractItemView::SelectionBehavior CorvaneAbstractItemView::selectionBehavior() const
{
    return d_func()->selectionBehavior;
}
void CorvaneAbstractItemView::setSelectionBehavior(SelectionBehavior behavior)
{
    d_func()->selectionBehavior = behavior;
}
QSize CorvaneAbstractItemView::iconSize() const
{
    return d_func()->iconSize;
}
void CorvaneAbstractItemView::setIconSize(const QSize &size)
{
    if (size == d_func()->iconSize)
        return;
    d_func()->iconSize = size;
    // The icon size goes into the options handed to sizeHint(), so cells may need new sizes and
    // not just a repaint.
    doDelayedItemsLayout();
}
Qt::TextElideMode CorvaneAbstractItemView::textElideMode() const
{
    return d_func()->textElideMode;
}
void CorvaneAbstractItemView::setTextElideMode(Qt::TextElideMode mode)
{
    d_func()->textElideMode = mode;
}
CorvaneAbstractItemView::ScrollMode CorvaneAbstractItemView::verticalScrollMode() const
{
    return d_func()->verticalScrollMode;
}
// As Qt's: the scroll bars are laid out anew and the cell at the top left stays on top.
void CorvaneAbstractItemView::setVerticalScrollMode(ScrollMode mode)
{
    if (mode == d_func()->verticalScrollMode)
        return;
    // Must be read before the mode changes, while the scroll offset still has its old meaning.
    const QModelIndex topLeft = indexAt(QPoint(0, 0));
    d_func()->verticalScrollMode = mode;
    updateGeometries();
    scrollTo(topLeft, PositionAtTop);
}
CorvaneAbstractItemView::ScrollMode CorvaneAbstractItemView::horizontalScrollMode() const
{
    return d_func()->horizontalScrollMode;
}
void CorvaneAbstractItemView::setHorizontalScrollMode(ScrollMode mode)
{
    if (mode == d_func()->horizontalScrollMode)
        return;
    // Geometry is recomputed for the new mode, but no cell is scrolled back to its former place
    // here.
    d_func()->horizontalScrollMode = mode;
    updateGeometries();
}

bool CorvaneAbstractItemView::alwaysShowEditor() const
{
    return d_func()->alwaysShowEditor;
}
void CorvaneAbstractItemView::setAlwaysShowEditor(bool on)
{
    d_func()->alwaysShowEditor = on;
}
bool CorvaneAbstractItemView::suppressClickEdit() const
{
    return d_func()->suppressClickEdit;
}
void CorvaneAbstractItemView::setSuppressClickEdit(bool on)
{
    d_func()->suppressClickEdit = on;
}
bool CorvaneAbstractItemView::multiSelection() const
{
    return d_func()->multiSelection;
}
void CorvaneAbstractItemView::setMultiSelection(bool on)
{
    d_func()->multiSelection = on;
}
bool CorvaneAbstractItemView::ctrlMultiSelecting() const
{
    return d_func()->ctrlMultiSelecting;
}
bool CorvaneAbstractItemView::rangeSelect() const
{
    return d_func()->rangeSelect;
}
void CorvaneAbstractItemView::setRangeSelect(bool on)
{
    d_func()->rangeSelect = on;
}
bool CorvaneAbstractItemView::allowSelectAll() const
{
    return d_func()->allowSelectAll;
}
void CorvaneAbstractItemView::setAllowSelectAll(bool on)
{
    d_func()->allowSelectAll = on;
}
bool CorvaneAbstractItemView::showFrame() const
{
    return d_func()->showFrame;
}
void CorvaneAbstractItemView::setShowFrame(bool on)
{
    d_func()->showFrame = on;
}
bool CorvaneAbstractItemView::scrollBarTracking() const
{
    return d_func()->scrollBarTracking;
}
void CorvaneAbstractItemView::setScrollBarTracking(bool on)
{
    if (on == d_func()->scrollBarTracking)
        return;
    d_func()->scrollBarTracking = on;
    // With tracking off, a bar holds back valueChanged while its handle is dragged and emits it on
    // release, so the slots connected in initialize() run once at the end of the drag.
    verticalScrollBar()->setTracking(on);
    horizontalScrollBar()->setTracking(on);
}
bool CorvaneAbstractItemView::keyboardSearchEnabled() const
{
    return d_func()->keyboardSearchEnabled;
}
void CorvaneAbstractItemView::setKeyboardSearchEnabled(bool on)
{
    d_func()->keyboardSearchEnabled = on;
}
bool CorvaneAbstractItemView::rowSelectionMode() const
{
    return d_func()->rowSelectionMode;
}
void CorvaneAbstractItemView::setRowSelectionMode(bool on)
{
    // Switching on is silently refused while the selection frame and range moving are both active.
    // Switching off goes through in every case, so callers that need the outcome should read
    // rowSelectionMode() back.
    if (on && showSelectionFrame() && rangeMoveEnabled())
        return;
    d_func()->rowSelectionMode = on;
}
int CorvaneAbstractItemView::focusScope() const
{
    return d_func()->focusScope;
}
void CorvaneAbstractItemView::setFocusScope(int scope)
{
    if (scope == d_func()->focusScope)
        return;
    d_func()->focusScope = scope;
    viewport()->update();
}
void CorvaneAbstractItemView::setAutoScrollToCurrent(bool on)
{
    d_func()->autoScrollToCurrent = on;
}
bool CorvaneAbstractItemView::passEnterToView() const
{
    return d_func()->passEnterToView;
}
void CorvaneAbstractItemView::setPassEnterToView(bool on)
{
    if (on == d_func()->passEnterToView)
        return;
    // The stored copy serves delegates set later, through copyDelegateOptions(); the call below
    // updates the general delegate already in place. The option setters that follow work the same
    // way.
    d_func()->passEnterToView = on;
    forDefaultDelegate([on](CorvaneDefaultItemDelegate *dd) { dd->setPassEnterToView(on); });
}
bool CorvaneAbstractItemView::editNextOnEnter() const
{
    return d_func()->editNextOnEnter;
}
void CorvaneAbstractItemView::setEditNextOnEnter(bool on)
{
    if (on == d_func()->editNextOnEnter)
        return;
    d_func()->editNextOnEnter = on;
    forDefaultDelegate([on](CorvaneDefaultItemDelegate *dd) { dd->setEditNextOnEnter(on); });
}
bool CorvaneAbstractItemView::useBlendColor() const
{
    return d_func()->useBlendColor;
}
void CorvaneAbstractItemView::setUseBlendColor(bool on)
{
    if (on == d_func()->useBlendColor)
        return;
    d_func()->useBlendColor = on;
    forDefaultDelegate([this, on](CorvaneDefaultItemDelegate *dd) {
        dd->setUseBlendColor(on);
        // The repaint sits inside the functor, so it happens only when a default delegate has
        // taken the new value.
        viewport()->update();
    });
}
bool CorvaneAbstractItemView::closeEditorOnFocusOut() const
{
    return d_func()->closeEditorOnFocusOut;
}
void CorvaneAbstractItemView::setCloseEditorOnFocusOut(bool on, bool ignoreWindowDeactivation)
{
    auto *d = d_func();
    if (on == d->closeEditorOnFocusOut)
        return;
    d->closeEditorOnFocusOut = on;
    d->ignoreWindowDeactivation = ignoreWindowDeactivation;
    forDefaultDelegate([on, ignoreWindowDeactivation](CorvaneDefaultItemDelegate *dd) {
        dd->setCloseEditorOnFocusOut(on, ignoreWindowDeactivation);
    });
}
bool CorvaneAbstractItemView::includeLeading() const
{
    return d_func()->includeLeading;
}
void CorvaneAbstractItemView::setIncludeLeading(bool on)
{
    if (on == d_func()->includeLeading)
        return;
    d_func()->includeLeading = on;
    forDefaultDelegate([on](CorvaneDefaultItemDelegate *dd) { dd->setIncludeLeading(on); });
}
bool CorvaneAbstractItemView::comboCompleter() const
{
    return d_func()->comboCompleter;
}
void CorvaneAbstractItemView::setComboCompleter(bool on)
{
    if (on == d_func()->comboCompleter)
        return;
    d_func()->comboCompleter = on;
    forDefaultDelegate([on](CorvaneDefaultItemDelegate *dd) { dd->setComboCompleter(on); });
}
bool CorvaneAbstractItemView::allEditorsOpen() const
{
    return d_func()->allEditorsOpen;
}
int CorvaneAbstractItemView::enterState() const
{
    return d_func()->enterState;
}
CorvaneAbstractItemView::State CorvaneAbstractItemView::state() const
{
    return d_func()->state;
}
void CorvaneAbstractItemView::setState(State state)
{
    d_func()->state = state;
}
bool CorvaneAbstractItemView::dragSelectingState() const
{
    return d_func()->state == DragSelectingState;
}
GCommentFrame *CorvaneAbstractItemView::commentFrame() const
{
    return d_func()->commentFrame;
}
GHintFrame *CorvaneAbstractItemView::hintFrame() const
{
    return d_func()->hintFrame;
}
QColor CorvaneAbstractItemView::backgroundColor() const
{
    return d_func()->backgroundColor;
}

void CorvaneAbstractItemView::setBackgroundColor(const QColor &color)
{
    auto *d = d_func();
    if (color == QColor(5, 0, 0, 255) || color == d->backgroundColor)
        return;
    d->backgroundColor = color;
    // Written into the palettes the two widgets hold: no palette change reaches their
    // children (headers, editors, scroll bars), which keep their own look.
    for (QWidget *widget : {static_cast<QWidget *>(this), viewport()})
        const_cast<QPalette &>(widget->palette())
            .setBrush(QPalette::All, QPalette::Window, QBrush(color));
    // initialize() gave the viewport the Base role. The colour was written to the Window role, so
    // the viewport has to switch to that role to be filled with it.
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->update();
}

// ---- index tests and helpers -------------------------------------------------------------

bool CorvaneAbstractItemView::isIndexValid(const QModelIndex &index) const
{
    // An index from another model fails even when its row and column look right, and so does a
    // default index, whose row and column are -1. The parent is not compared with the root, so an
    // index outside the shown subtree still passes.
    return index.row() >= 0 && index.column() >= 0 && index.model() == d_func()->model;
}

bool CorvaneAbstractItemView::isIndexEnabled(const QModelIndex &index) const
{
    return d_func()->model->flags(index) & Qt::ItemIsEnabled;
}

bool CorvaneAbstractItemView::isIndexSelectable(const QModelIndex &index) const
{
    return d_func()->model->flags(index) & Qt::ItemIsSelectable;
}

bool CorvaneAbstractItemView::selectionAllowed(const QModelIndex &index) const
{
    // Validity is tested first, so the model is not asked for the flags of an index that belongs
    // to another model.
    return isIndexValid(index) && isIndexSelectable(index);
}

// Gives the shift between viewport and content coordinates. In right-to-left layout the horizontal
// part changes sign: offsets of 30 and 12 give (30, 12) normally and (-30, 12) when mirrored.
QPoint CorvaneAbstractItemView::offsetForMouse() const
{
    const int h = isRightToLeft() ? -horizontalOffset() : horizontalOffset();
    return QPoint(h, verticalOffset());
}

QModelIndexList CorvaneAbstractItemView::selectedIndexes() const
{
    auto *d = d_func();
    QModelIndexList indexes;
    if (!d->selectionModel)
        return indexes;
    // Filters a copy of the list: hidden cells are left out of the result but stay selected in the
    // selection model.
    indexes = d->selectionModel->selectedIndexes();
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [this](const QModelIndex &i) { return isIndexHidden(i); }),
                  indexes.end());
    return indexes;
}

// Builds the options shared by all cells, starting from the widget's own state. Whatever belongs
// to a single cell is cleared, namely hover, focus and the rectangle, because initFrom() fills
// these in for the view as a whole and every cell would otherwise inherit them.
QStyleOptionViewItem CorvaneAbstractItemView::viewOptions() const
{
    auto *d = d_func();
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    option.font = font();
    // Without focus the selection takes its inactive look, except in row selection mode, where
    // State_Active is left as initFrom() set it.
    if (!hasFocus() && !d->rowSelectionMode)
        option.state &= ~QStyle::State_Active;
    option.state &= ~QStyle::State_HasFocus;
    // A default QSize is invalid and means that no icon size was chosen. The style's small icon
    // size is then used for both sides, so a metric of 16 gives 16 by 16.
    if (d->iconSize.isValid()) {
        option.decorationSize = d->iconSize;
    } else {
        const int pm = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        option.decorationSize = QSize(pm, pm);
    }
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = d->textElideMode;
    option.rect = QRect();
    option.showDecorationSelected =
        style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    return option;
}

// Adds what viewOptions() leaves out: wrapping, locale and the widget pointer. Setting
// OmitGroupSeparator replaces the locale's other number options and makes a delegate that formats
// through this locale write 1234567 without separators.
QStyleOptionViewItem CorvaneAbstractItemView::viewOptionsV4() const
{
    QStyleOptionViewItem option = viewOptions();
    if (d_func()->wrapItemText)
        option.features = QStyleOptionViewItem::WrapText;
    option.locale = locale();
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    option.widget = this;
    return option;
}

QSize CorvaneAbstractItemView::sizeHintForIndex(const QModelIndex &index) const
{
    QAbstractItemDelegate *delegate = itemDelegate(index);
    // An invalid size, -1 by -1, tells the caller that there is no hint.
    if (!index.isValid() || !delegate)
        return QSize(-1, -1);
    return delegate->sizeHint(viewOptionsV4(), index);
}

// Returns the largest height wanted by any cell of the row, or -1 for a row outside the root's
// range. Delegate hints of 18 and 24 with an open editor 30 high give 30. Each column is visited,
// so the cost grows with the column count, and a row whose cells supply no height gives 0.
int CorvaneAbstractItemView::sizeHintForRow(int row) const
{
    auto *d = d_func();
    if (row < 0 || row >= d->model->rowCount(d->root))
        return -1;
    // Runs a pending layout first, so that the measurements below are not taken from an outdated
    // arrangement.
    executeDelayedItemsLayout();
    QStyleOptionViewItem option = viewOptionsV4();
    int height = 0;
    const int columns = d->model->columnCount(d->root);
    for (int c = 0; c < columns; ++c) {
        const QModelIndex index = d->model->index(row, c, d->root);
        if (QWidget *editor = registeredEditor(index))
            height = qMax(height, editor->height());
        if (QAbstractItemDelegate *delegate = itemDelegate(index))
            height = qMax(height, delegate->sizeHint(option, index).height());
    }
    return height;
}

// The counterpart for widths, visiting every row under the root, which can be slow for a long
// model. An open editor counts with its preferred width here, whereas the row version takes the
// editor's present height.
int CorvaneAbstractItemView::sizeHintForColumn(int column) const
{
    auto *d = d_func();
    if (column < 0 || column >= d->model->columnCount(d->root))
        return -1;
    executeDelayedItemsLayout();
    QStyleOptionViewItem option = viewOptionsV4();
    int width = 0;
    const int rows = d->model->rowCount(d->root);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = d->model->index(r, column, d->root);
        if (QWidget *editor = registeredEditor(index))
            width = qMax(width, editor->sizeHint().width());
        if (QAbstractItemDelegate *delegate = itemDelegate(index))
            width = qMax(width, delegate->sizeHint(option, index).width());
    }
    return width;
}

// ---- layout ------------------------------------------------------------------------------

void CorvaneAbstractItemView::scheduleDelayedItemsLayout()
{
    doDelayedItemsLayout();
}

// Gathers many requests into one layout. While the timer is running, further calls are dropped and
// the first delay stands: a request with delay 0 made during a wait of 100 ms does not shorten it.
// The flag lets executePostedLayout() run the layout before the timer fires.
void CorvaneAbstractItemView::doDelayedItemsLayout(int delay)
{
    auto *d = d_func();
    if (d->delayedPendingLayout && d->delayedLayout.isActive())
        return;
    d->delayedPendingLayout = true;
    d->delayedLayout.start(delay, this);
}

// Timer and flag are cleared together. A flag left set would make the next size query lay out
// again for nothing.
void CorvaneAbstractItemView::interruptDelayedItemsLayout()
{
    d_func()->delayedLayout.stop();
    d_func()->delayedPendingLayout = false;
}

bool CorvaneAbstractItemView::isDelayedItemsLayoutPending() const
{
    return d_func()->delayedPendingLayout;
}

void CorvaneAbstractItemView::executeDelayedItemsLayout() const
{
    executePostedLayout();
}

// Runs a waiting layout now, for callers about to measure. During CollapsingState the model still
// holds rows or columns that are about to go, so the layout is left pending until the removal
// slots set NoState. The method is const because size queries are, hence the casts.
void CorvaneAbstractItemView::executePostedLayout() const
{
    auto *d = d_func();
    if (d->delayedPendingLayout && d->state != CollapsingState) {
        // The pending flag has to be cleared before the layout starts, or a size query made during
        // the layout would enter this branch again and recurse.
        const_cast<CorvaneAbstractItemView *>(this)->interruptDelayedItemsLayout();
        const_cast<CorvaneAbstractItemView *>(this)->doItemsLayout();
    }
}

// Clears any pending request first, so a direct call also settles a scheduled layout. The final
// update repaints the whole viewport, which is why dataChanged() can skip its own repaint while a
// layout is pending.
void CorvaneAbstractItemView::doItemsLayout()
{
    interruptDelayedItemsLayout();
    updateGeometries();
    viewport()->update();
}

// Collects areas to repaint. The zero timer is started for the first area only; those added before
// it fires join the same region.
void CorvaneAbstractItemView::setDirtyRegion(const QRegion &region)
{
    auto *d = d_func();
    d->updateRegion += region;
    if (!d->updateTimer.isActive())
        d->updateTimer.start(0, this);
}

// Hands the waiting region to the viewport at once, shifted with the scrolled content. An area
// waiting at y 40 with dy -20 is repainted at y 20; unshifted, the wrong strip would be redrawn.
// Stopping the timer and emptying the region keeps the area from being handled twice.
void CorvaneAbstractItemView::scrollDirtyRegion(int dx, int dy)
{
    auto *d = d_func();
    d->updateTimer.stop();
    viewport()->update(d->updateRegion.translated(dx, dy));
    d->updateRegion = QRegion();
}

void CorvaneAbstractItemView::updateGeometries()
{
    updateEditorGeometries();
    // Fetching waits for the event loop, since it may insert rows and would otherwise do so in the
    // middle of a geometry update. Starting the timer again restarts it, so repeated calls lead to
    // one check.
    d_func()->fetchMoreTimer.start(0, this);
}

// Chooses the subtree to show. An invalid index is accepted and means the top level; an index of
// another model logs a warning and changes nothing.
void CorvaneAbstractItemView::setRootIndex(const QModelIndex &index)
{
    auto *d = d_func();
    if (index.isValid() && index.model() != d->model) {
        QMessageLogger(ViewWarningSource, __LINE__, Q_FUNC_INFO)
            .warning("CorvaneAbstractItemView::setRootIndex failed : index must be from the "
                     "currently set model");
        return;
    }
    d->root = index;
    doDelayedItemsLayout();
}

// Splits the reset into three steps so that work can be placed before and after the clearing
// itself. It runs on the model's modelReset signal and at the end of setModel().
void CorvaneAbstractItemView::reset()
{
    beforeReset();
    doReset();
    afterReset();
}

// Lets go of every editor widget and then empties the registrations, so no table keeps an entry
// for a released widget.
void CorvaneAbstractItemView::releaseAllEditors()
{
    auto *d = d_func();
    for (const EditorInfo &info : qAsConst(d->indexEditorHash))
        if (info.widget)
            releaseEditor(info.widget);
    d->editorIndexHash.clear();
    d->indexEditorHash.clear();
    d->persistent.clear();
}

// Returns the view to its state before any interaction. Editors go first, while the root and
// selection they were opened under are still in place; setRootIndex() then schedules the new
// layout.
void CorvaneAbstractItemView::doReset()
{
    auto *d = d_func();
    // A reset queued by _q_modelDestroyed() is covered by this one and need not run again.
    d->delayedReset.stop();
    releaseAllEditors();
    d->currentIndexSet = false;
    d->state = NoState;
    d->editingIndex = QPersistentModelIndex();
    setRootIndex(QModelIndex());
    // QItemSelectionModel::reset() clears without emitting signals, so selectionChanged() and
    // currentChanged() are not called for indexes that no longer mean anything.
    if (d->selectionModel)
        d->selectionModel->reset();
    // The default delegate may still hold an editor that was released above, so its pointer is
    // cleared too.
    forDefaultDelegate([](CorvaneDefaultItemDelegate *dd) { dd->setEditor(nullptr); });
}

// Asks the model for more rows once the last loaded one is in sight. With 256 rows loaded, row 255
// is tested, and the fetch happens if its first cell touches the viewport.
void CorvaneAbstractItemView::fetchMoreIfNeeded()
{
    auto *d = d_func();
    if (d->model == emptyModel() || !d->model->canFetchMore(d->root))
        return;
    const int last = d->model->rowCount(d->root) - 1;
    // With no rows there is no cell to test for visibility, so the first batch is requested
    // directly.
    if (last < 0) {
        d->model->fetchMore(d->root);
        return;
    }
    const QModelIndex index = d->model->index(last, 0, d->root);
    if (viewport()->rect().intersects(visualRect(index)))
        d->model->fetchMore(d->root);
}

// ---- model slots -------------------------------------------------------------------------

void CorvaneAbstractItemView::_q_rowsRemoved(const QModelIndex &, int, int)
{
    if (isVisible())
        updateEditorGeometries();
    // Ends the CollapsingState set before the removal, so that executePostedLayout() may lay out
    // again.
    setState(NoState);
}

void CorvaneAbstractItemView::_q_columnsRemoved(const QModelIndex &, int, int)
{
    if (isVisible())
        updateEditorGeometries();
    // Closes the column removal in the same way; staying in CollapsingState would keep size
    // queries from running a pending layout.
    setState(NoState);
}

// Nothing is left to do here: the model's signal also reaches rowsInserted(), which handles the
// new rows.
void CorvaneAbstractItemView::_q_rowsInserted(const QModelIndex &, int, int) {}

void CorvaneAbstractItemView::_q_columnsInserted(const QModelIndex &, int, int)
{
    // New columns can shift the cells beside them, so open editors have to be moved to where their
    // cells now are.
    if (isVisible())
        updateEditorGeometries();
}

void CorvaneAbstractItemView::_q_modelDestroyed()
{
    auto *d = d_func();
    d->model = emptyModel();
    if (!d->delayedReset.isActive())
        d->delayedReset.start(0, this);
}

void CorvaneAbstractItemView::_q_layoutChanged()
{
    layoutChangedHandler();
}

void CorvaneAbstractItemView::layoutChangedHandler()
{
    doDelayedItemsLayout();
}

void CorvaneAbstractItemView::_q_headerDataChanged()
{
    doDelayedItemsLayout();
}

// Runs before the columns go, while their indexes can still be used. In single selection a current
// cell inside the range moves to the column after it, else to the one before it, else nowhere.
// With 5 columns, removing 1 to 2 picks column 3, removing 3 to 4 picks column 2, and removing all
// of them leaves no current cell.
void CorvaneAbstractItemView::_q_columnsAboutToBeRemoved(const QModelIndex &parent, int start,
                                                         int end)
{
    auto *d = d_func();
    setState(CollapsingState);
    const QModelIndex current = currentIndex();
    if (d->selectionMode == SingleSelection && current.isValid() && current.parent() == parent &&
        current.column() >= start && current.column() <= end) {
        const int columns = d->model->columnCount(parent);
        QModelIndex next;
        if (end + 1 < columns)
            next = d->model->index(current.row(), end + 1, parent);
        else if (start > 0)
            next = d->model->index(current.row(), start - 1, parent);
        setCurrentIndex(next);
    }
    // The loop walks a copy, so entries taken out of the live hash in its body do not upset the
    // iterators.
    const auto entries = d->editorIndexHash;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QModelIndex index = it.value();
        // The parent has to match as well: the same column number under another parent is not
        // being removed.
        if (index.column() >= start && index.column() <= end && index.parent() == parent) {
            unregisterEditor(it.key());
            releaseEditor(it.key());
        }
    }
}

void CorvaneAbstractItemView::rowsInserted(const QModelIndex &, int, int)
{
    // Inserted rows can push open editors down, so a visible view repositions them at once. A
    // hidden one just schedules the check for more rows.
    if (isVisible())
        updateEditorGeometries();
    else
        d_func()->fetchMoreTimer.start(0, this);
}

// Runs before the rows go, and in single selection finds a new home for a current cell inside the
// range. Of 10 rows with 4 to 6 leaving and 5 current, it tries 7 to 9, then 3 down to 0, then the
// ancestors, and stops at the first that qualifies. If none does, the view is left without a
// current cell.
void CorvaneAbstractItemView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    auto *d = d_func();
    // Holds back pending layouts until _q_rowsRemoved() ends this state, as the model still
    // reports the rows that are leaving.
    setState(CollapsingState);
    const QModelIndex current = currentIndex();
    if (d->selectionMode == SingleSelection && current.isValid() && current.row() >= start &&
        current.row() <= end && current.parent() == parent) {
        const int rows = d->model->rowCount(parent);
        QModelIndex next;
        for (int r = end + 1; r < rows && !next.isValid(); ++r) {
            const QModelIndex candidate = d->model->index(r, current.column(), parent);
            // Disabled and hidden rows are passed over, so the search can move several rows away
            // from the removed range.
            if (isIndexEnabled(candidate) && !isIndexHidden(candidate))
                next = candidate;
        }
        for (int r = start - 1; r >= 0 && !next.isValid(); --r) {
            const QModelIndex candidate = d->model->index(r, current.column(), parent);
            if (isIndexEnabled(candidate) && !isIndexHidden(candidate))
                next = candidate;
        }
        // Reached with work to do only if no sibling qualified. For top-level rows the parent is
        // invalid and the loop does not run.
        for (QModelIndex p = parent; p.isValid() && !next.isValid(); p = p.parent())
            if (isIndexEnabled(p))
                next = p;
        setCurrentIndex(next);
    }
    const auto entries = d->editorIndexHash;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QModelIndex index = it.value();
        // An entry whose index has already become invalid belongs to no cell any more, so its
        // editor is released along with those in the removed range.
        if (!index.isValid() ||
            (index.row() >= start && index.row() <= end && index.parent() == parent)) {
            unregisterEditor(it.key());
            releaseEditor(it.key());
        }
    }
}

// Brings open editors and the display up to date with changed data. A single cell takes a short
// path with one hash lookup and a repaint of that cell; a range goes through all open editors and
// repaints the whole viewport. The list of changed roles is not used, so any change counts.
void CorvaneAbstractItemView::dataChanged(const QModelIndex &topLeft,
                                          const QModelIndex &bottomRight, const QVector<int> &)
{
    auto *d = d_func();
    if (topLeft == bottomRight && topLeft.isValid()) {
        const EditorInfo info = d->indexEditorHash.value(topLeft);
        // Editors marked static are not refilled from the model, neither here nor in the range
        // case.
        if (info.widget && !info.isStatic)
            itemDelegate(topLeft)->setEditorData(info.widget, topLeft);
        // A pending layout ends with a repaint of the whole viewport, so a separate one would be
        // wasted.
        if (isVisible() && !d->delayedPendingLayout)
            update(topLeft);
        return;
    }
    for (auto it = d->indexEditorHash.cbegin(); it != d->indexEditorHash.cend(); ++it) {
        const QModelIndex index = it.key();
        if (!it->widget || it->isStatic)
            continue;
        // Both corners are included. For a change from (2, 1) to (4, 3), an editor at (3, 2) is
        // refilled and one at (5, 2) is not. Parents must match because row and column numbers
        // repeat under each parent.
        if (index.parent() == topLeft.parent() && index.row() >= topLeft.row() &&
            index.row() <= bottomRight.row() && index.column() >= topLeft.column() &&
            index.column() <= bottomRight.column())
            itemDelegate(index)->setEditorData(it->widget, index);
    }
    if (isVisible() && !d->delayedPendingLayout)
        viewport()->update();
}

void CorvaneAbstractItemView::update(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QRect rect = visualRect(index);
    // A cell without a valid rectangle has no area to repaint, so the call ends without an update.
    if (rect.isValid())
        viewport()->update(rect);
}
