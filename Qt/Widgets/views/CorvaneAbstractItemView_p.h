#pragma once

#include "CorvaneAbstractItemView.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>

class GCommentFrame;
class GHintFrame;

// The source name the view's warnings carry as their context, with the function's signature,
// so that a message handler sees the same context in every build.
inline constexpr char ViewWarningSource[] = "Qt\\Widgets\\XKQAbstractItemView";

// What the view keeps per open editor.
struct EditorInfo
{
    QPointer<QWidget> widget;
    // Index widgets set with setIndexWidget: the view never refreshes their data.
    bool isStatic = false;
};

// The view's private data. Subclass privates (the table's, the header's) derive from it.
class CorvaneAbstractItemViewPrivate
{
public:
    virtual ~CorvaneAbstractItemViewPrivate() = default;

    bool isAnimating() const { return state == CorvaneAbstractItemView::AnimatingState; }

    QAbstractItemModel *model = nullptr;
    QPointer<QAbstractItemDelegate> itemDelegate;
    QMap<int, QPointer<QAbstractItemDelegate>> rowDelegates;
    QMap<int, QPointer<QAbstractItemDelegate>> columnDelegates;
    QPointer<QItemSelectionModel> selectionModel;
    QItemSelectionModel::SelectionFlag ctrlDragSelectionFlag = QItemSelectionModel::NoUpdate;
    bool noSelectionOnMousePress = false;
    CorvaneAbstractItemView::SelectionMode selectionMode =
        CorvaneAbstractItemView::ExtendedSelection;
    CorvaneAbstractItemView::SelectionBehavior selectionBehavior =
        CorvaneAbstractItemView::SelectItems;
    QHash<QWidget *, QPersistentModelIndex> editorIndexHash;
    QHash<QPersistentModelIndex, EditorInfo> indexEditorHash;
    QSet<QWidget *> persistent;
    QWidget *currentlyCommittingEditor = nullptr;
    QPersistentModelIndex enteredIndex;
    QPersistentModelIndex pressedIndex;
    Qt::KeyboardModifiers pressedModifiers;
    QPoint pressedPosition{-1, -1};
    bool pressedAlreadySelected = false;
    bool viewportEnteredNeeded = false;
    // A status tip of a cell was shown and must be cleared when the mouse leaves it.
    bool shouldClearStatusTip = false;
    CorvaneAbstractItemView::State state = CorvaneAbstractItemView::NoState;
    CorvaneAbstractItemView::EditTriggers editTriggers =
        CorvaneAbstractItemView::DoubleClicked | CorvaneAbstractItemView::EditKeyPressed;
    CorvaneAbstractItemView::EditTrigger lastTrigger = CorvaneAbstractItemView::NoEditTriggers;
    QPersistentModelIndex root;
    QPersistentModelIndex hover;
    bool tabKeyNavigation = false;
    bool showDropIndicator = true;
    QRect dropIndicatorRect;
    bool dragEnabled = false;
    CorvaneAbstractItemView::DragDropMode dragDropMode = CorvaneAbstractItemView::NoDragDrop;
    bool overwrite = false;
    CorvaneAbstractItemView::DropIndicatorPosition dropIndicatorPosition =
        CorvaneAbstractItemView::OnItem;
    Qt::DropAction defaultDropAction = Qt::IgnoreAction;
    QString keyboardInput;
    QElapsedTimer keyboardInputTime;
    bool autoScroll = true;
    int autoScrollMargin = 16;
    int autoScrollCount = 0;
    bool shouldScrollToCurrentOnShow = false;
    bool alternatingColors = true;
    QSize iconSize{-1, -1};
    Qt::TextElideMode textElideMode = Qt::ElideRight;
    CorvaneAbstractItemView::ScrollMode verticalScrollMode = CorvaneAbstractItemView::ScrollPerItem;
    CorvaneAbstractItemView::ScrollMode horizontalScrollMode =
        CorvaneAbstractItemView::ScrollPerItem;
    bool currentIndexSet = false;
    bool wrapItemText = false;
    bool delayedPendingLayout = true;
    bool moveCursorUpdatedView = false;

    bool selectAllToggled = false;
    bool alwaysShowEditor = false;
    bool suppressClickEdit = false;
    bool multiSelection = false;
    bool ctrlMultiSelecting = false;
    bool passEnterToView = true;
    bool editNextOnEnter = false;
    bool useBlendColor = false;
    bool closeEditorOnFocusOut = false;
    bool includeLeading = true;
    bool scrollBarTracking = true;
    bool allowSelectAll = true;
    bool showFrame = true;
    bool keyboardSearchEnabled = false;
    bool rowSelectionMode = false;
    bool rangeSelect = true;
    QPersistentModelIndex editingIndex;
    int focusScope = 0;
    QColor backgroundColor;
    bool autoScrollToCurrent = true;
    // Created without a parent and made the view's children when placed: the view deletes
    // them itself, and the guarded pointers make sure that happens once.
    QPointer<GCommentFrame> commentFrame;
    QPointer<GHintFrame> hintFrame;
    int enterState = 0;
    bool toolTipUsesDisplayText = false;
    bool ignoreWindowDeactivation = false;
    bool comboCompleter = true;
    bool allEditorsOpen = false;
    QPointer<QWidget> lastOpenedEditor;

    QBasicTimer fetchMoreTimer;
    QBasicTimer delayedReset;
    QBasicTimer autoScrollTimer;
    QBasicTimer updateTimer;
    QBasicTimer delayedEditing;
    QBasicTimer delayedLayout;
    QBasicTimer delayedAutoScroll;
    QBasicTimer toolTipTimer;
    QRegion updateRegion;
};
