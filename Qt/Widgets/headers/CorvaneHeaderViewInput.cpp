// Mouse, events and painting of CorvaneHeaderView. Resizing and moving work from the event
// positions alone, so they behave the same where the pointer cannot be warped.
#include "CorvaneHeaderView.h"

#include "CorvaneHeaderView_p.h"
#include "CorvaneTableView.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QToolTip>
#include <QWhatsThis>

namespace {

// Painted by paintHighlightedLabel from top to bottom at the gradient positions 0.3, 0.6 and 1.0.
const QColor highlightStops[] = {{248, 215, 153}, {245, 203, 123}, {242, 196, 103}};

} // namespace

// Press, move and release all measure with this one viewport coordinate, so firstPos, lastPos and
// a new position can be subtracted from each other directly.
int CorvaneHeaderView::pressPosition(const QMouseEvent *event) const
{
    return orientation() == Qt::Horizontal ? event->x() : event->y();
}

// Returns the logical index of the section that a drag from this position would resize, or -1 away
// from the edges. With a grip of 4 and a section placed at 100 with size 80, positions 100 to 103
// belong to the section before it, 177 and up to the section itself, and 104 to 176 to neither.
int CorvaneHeaderView::sectionHandleAt(int position) const
{
    const int visual = visualIndexAt(position);
    if (visual == -1)
        return -1;
    const int logical = logicalIndex(visual);
    const int start = sectionViewportPosition(logical);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int size = sectionSize(logical);
    bool atLeft = position < start + grip;
    bool atRight = position > start + size - grip;
    // In a right-to-left layout a section ends at its left edge, so the two edges trade roles.
    if (orientation() == Qt::Horizontal && isRightToLeft())
        std::swap(atLeft, atRight);
    if (atLeft) {
        // The edge belongs to the nearest visible section before this one. Hidden ones are stepped
        // over, because dragging there would otherwise resize something the user cannot see.
        // Before the first visible section there is nothing to resize.
        for (int v = visual - 1; v >= 0; --v)
            if (!isSectionHidden(logicalIndex(v)))
                return logicalIndex(v);
        return -1;
    }
    return atRight ? logical : -1;
}

// The label's visibility doubles as the mark that a move has really begun: setupSectionIndicator
// prepares it at the press without showing it, and updateSectionIndicator shows it once the
// pointer has gone far enough. The move and release handlers both decide by this.
bool CorvaneHeaderView::isMoveIndicatorShown() const
{
    const QLabel *indicator = headerPrivate()->sectionIndicator;
    return indicator && indicator->isVisible();
}

// Picks the state that the move and release handlers then work from: a press on an interactive
// edge starts a resize, a press elsewhere starts a move if sections are movable, or a click
// selection if they are only clickable.
void CorvaneHeaderView::mousePressEvent(QMouseEvent *event)
{
    auto *d = headerPrivate();
    d->doubleClicked = false;
    // A press with another button, or one that arrives during a running drag, must not replace the
    // recorded start position and section.
    if (d->headerState != CorvaneHeaderViewPrivate::NoState || event->button() != Qt::LeftButton)
        return;
    const int pos = pressPosition(event);
    const int handle = sectionHandleAt(pos);
    d->originalSize = -1;
    if (handle == -1) {
        d->pressed = logicalIndexAt(pos);
        if (d->clickableSections) {
            // While the owning table edits a cell, the press only hands the focus back to the
            // editor.
            const auto *table = qobject_cast<const CorvaneTableView *>(parentWidget());
            if (table && table->editingIndex().isValid()) {
                if (QWidget *editor = table->indexWidget(table->editingIndex()))
                    editor->setFocus(Qt::OtherFocusReason);
            } else {
                emit sectionPressed(d->pressed);
            }
        }
        if (d->movableSections) {
            // Section and target start out equal, so a drag that never leaves its own section asks
            // for no change of place.
            d->section = d->target = d->pressed;
            // A press on a frozen section starts no drag. The state stays NoState while pressed is
            // set, so the release still treats it as a click.
            if (d->pressed == -1 || d->pressed < d->fixedSectionCount)
                return;
            d->headerState = CorvaneHeaderViewPrivate::MoveSection;
            setupSectionIndicator(d->section, pos);
        } else if (d->clickableSections && d->pressed != -1) {
            updateSection(d->pressed);
            d->headerState = CorvaneHeaderViewPrivate::SelectSections;
        }
    } else if (sectionResizeMode(handle) == Interactive && pos < length()) {
        d->resizePosition = event->pos();
        // The signal takes its point by non-const reference, so a local copy is handed out and a
        // slot that changes it does not alter resizePosition.
        QPoint global = event->globalPos();
        emit sectionResizing(global, d->orientation, ResizeStart);
        viewport()->update(QRect(d->resizePosition.x(), 0, 1, viewport()->height()));
        // The size at the press is the base for the whole drag; later sizes are worked out from it
        // and the distance to firstPos.
        d->originalSize = sectionSize(handle);
        d->headerState = CorvaneHeaderViewPrivate::ResizeSection;
        d->section = handle;
    }
    // Both start at the press: firstPos stays put for total distances, lastPos follows the pointer
    // for the step-by-step cascading resize.
    d->firstPos = pos;
    d->lastPos = pos;
    clearCascadingSections();
}

// Continues whatever the press began. With no press in progress it only keeps the cursor shape in
// step with the section edges.
void CorvaneHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    auto *d = headerPrivate();
    const int pos = pressPosition(event);
    // A move without any button held means the drag is over even if no release arrived here, so
    // the state is dropped before the switch can act on it.
    if (event->buttons() == Qt::NoButton) {
        d->headerState = CorvaneHeaderViewPrivate::NoState;
        d->pressed = -1;
    }
    switch (d->headerState) {
    case CorvaneHeaderViewPrivate::NoState: {
        const int handle = sectionHandleAt(pos);
        // WA_SetCursor serves as the flag for a split cursor already being set: setCursor turns it
        // on and unsetCursor turns it off, so the cursor is changed only when the pointer enters
        // or leaves an edge.
        if (handle != -1 && sectionResizeMode(handle) == Interactive && pos < length()) {
            if (!testAttribute(Qt::WA_SetCursor))
                setCursor(d->orientation == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
        } else if (testAttribute(Qt::WA_SetCursor)) {
            unsetCursor();
        }
        return;
    }
    case CorvaneHeaderViewPrivate::ResizeSection: {
        // Taken before resizePosition is replaced, so listeners get the position of the previous
        // event here.
        QPoint previous = d->resizePosition;
        emit sectionResizing(previous, d->orientation, Resizing);
        d->resizePosition = event->pos();
        // The whole viewport is repainted because the guide line has to vanish at its old place as
        // well as appear at the new one.
        viewport()->update();
        // In deferred mode only the guide line follows the pointer; the release applies the size.
        if (!d->deferredSectionResize) {
            // In a right-to-left horizontal header, moving the pointer left makes the section
            // larger, so the distance counts negatively.
            const int sign = d->orientation == Qt::Horizontal && isRightToLeft() ? -1 : 1;
            if (d->cascadingResizing) {
                // The cascading resize adds the step since the last event to the current size,
                // which is why lastPos is advanced after each move.
                const int visual = visualIndex(d->section);
                cascadingResize(visual, headerSectionSize(visual) + sign * (pos - d->lastPos),
                                true);
            } else {
                // The plain resize works from the original size and the total distance, so
                // clamping does not add up errors. With an original size of 100 and a minimum of
                // 20, dragging back by 90 gives 20 and returning to 50 before the start gives 50,
                // in step with the pointer.
                resizeSection(
                    d->section,
                    qMax(d->originalSize + sign * (pos - d->firstPos), minimumSectionSize()), true,
                    true);
            }
        }
        d->lastPos = pos;
        return;
    }
    case CorvaneHeaderViewPrivate::MoveSection:
        // Small movements during a click must not start a move. Once the indicator is visible the
        // distance no longer matters, so the pointer may come back near its start without ending
        // the drag.
        if (!isMoveIndicatorShown() && qAbs(pos - d->firstPos) < QApplication::startDragDistance())
            return;
        // The target has to be known first, since updateSectionIndicator hides the label when
        // there is none.
        updateDropTarget(pos);
        updateSectionIndicator(d->section, pos);
        scrollOwnerWhileMoving(event);
        return;
    case CorvaneHeaderViewPrivate::SelectSections: {
        const int logical = logicalIndexAt(pos);
        // Nothing changes while the pointer stays inside the same section.
        if (logical == d->pressed)
            return;
        if (d->pressed != -1)
            updateSection(d->pressed);
        // The pressed section follows the pointer. Both the old and the new one are repainted,
        // since paintSection draws the pressed one sunken, and the release compares against the
        // section reached last.
        d->pressed = logical;
        if (d->clickableSections && logical != -1) {
            emit sectionEntered(logical);
            updateSection(logical);
        }
        return;
    }
    default:
        return;
    }
}

// Chooses the section whose place the dragged one would take, switching at the middle of the
// section under the pointer. Take one that covers 300 to 400 at visual index 3: dragging section 1
// to 340 targets visual 2, and to 360 targets visual 3; dragging section 5 there targets 3 at 340
// and 4 at 360. The step by one goes towards the dragged section, so it cannot leave the valid
// range.
void CorvaneHeaderView::updateDropTarget(int pos)
{
    auto *d = headerPrivate();
    const int visual = visualIndexAt(pos);
    // Outside the sections the last target is kept, so a drop slightly past the end still counts.
    if (visual == -1)
        return;
    const int moving = visualIndex(d->section);
    // Positions along the header, as the section under the pointer is painted.
    const int middle =
        sectionViewportPosition(logicalIndex(visual)) + headerSectionSize(visual) / 2;
    if (visual < moving)
        d->target = logicalIndex(pos < middle ? visual : visual + 1);
    else if (visual > moving)
        d->target = logicalIndex(pos > middle ? visual : visual - 1);
    else
        d->target = d->section;
}

// Prepares the translucent picture of the section that follows the pointer. It is left unshown,
// because at this point the press may still turn out to be a click.
void CorvaneHeaderView::setupSectionIndicator(int section, int position)
{
    auto *d = headerPrivate();
    // Created on first use as a child of the viewport, which owns it, and reused by later drags.
    if (!d->sectionIndicator)
        d->sectionIndicator = new QLabel(viewport());
    const bool horizontal = d->orientation == Qt::Horizontal;
    const int w = horizontal ? sectionSize(section) : viewport()->width();
    const int h = horizontal ? viewport()->height() : sectionSize(section);
    // A section without any extent gives no pixmap to paint on.
    if (w <= 0 || h <= 0)
        return;
    d->sectionIndicator->resize(w, h);
    QPixmap pixmap(w, h);
    pixmap.fill(QColor(0, 0, 0, 45));
    {
        // The inner block ends the painter before the pixmap is handed to the label; a pixmap
        // should not be copied while it is being painted on.
        QPainter painter(&pixmap);
        painter.setOpacity(0.75);
        paintSection(&painter, QRect(0, 0, w - 1, h - 1), section);
    }
    d->sectionIndicator->setPixmap(pixmap);
    // Remembers where inside the section it was grabbed, so the picture does not jump to the
    // pointer. A section at 120 pressed at 150 gives 30, and with the pointer at 200 the label
    // sits at 170. A section partly scrolled out, say at -40, counts as starting at 0.
    d->sectionIndicatorOffset = position - qMax(sectionViewportPosition(section), 0);
}

// Places the picture along the header only, fixed across it. Showing it here is what turns the
// press into a move.
void CorvaneHeaderView::updateSectionIndicator(int section, int position)
{
    auto *d = headerPrivate();
    if (!d->sectionIndicator)
        return;
    if (section == -1 || d->target == -1) {
        d->sectionIndicator->hide();
        return;
    }
    if (d->orientation == Qt::Horizontal)
        d->sectionIndicator->move(position - d->sectionIndicatorOffset, 0);
    else
        d->sectionIndicator->move(0, position - d->sectionIndicatorOffset);
    d->sectionIndicator->show();
}

// Scrolls the owning view when the pointer comes within one header thickness of either end of its
// viewport. With a header 24 high over a viewport 500 wide, nothing happens from 24 to 476.
void CorvaneHeaderView::scrollOwnerWhileMoving(const QMouseEvent *event)
{
    auto *owner = qobject_cast<CorvaneAbstractItemView *>(parentWidget());
    if (!owner)
        return;
    const bool horizontal = orientation() == Qt::Horizontal;
    const int thickness = horizontal ? height() : width();
    const int along = horizontal ? event->x() : event->y();
    const int visible = horizontal ? owner->viewport()->width() : owner->viewport()->height();
    if (along >= thickness && along + thickness <= visible)
        return;
    // Probes 5 pixels further across than the header is thick, at the pointer's position along it,
    // to find a cell to scroll to.
    const QPoint probe =
        horizontal ? QPoint(event->x(), thickness + 5) : QPoint(thickness + 5, event->y());
    const QModelIndex index = owner->indexAt(probe);
    // The probe can miss every cell, for example in an empty view; then nothing is scrolled.
    if (index.row() >= 0)
        owner->scrollTo(index);
}

// Finishes the resize or move, or else falls through to the click handling at the end. Each path
// that completes leaves the state at NoState and pressed at -1, which the next press relies on.
void CorvaneHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    auto *d = headerPrivate();
    const int pos = pressPosition(event);
    switch (d->headerState) {
    case CorvaneHeaderViewPrivate::ResizeSection: {
        // No size changed during a deferred drag, so the whole distance from firstPos is applied
        // at once, for the cascading resize too. The release that follows a double click applies
        // nothing.
        if (d->deferredSectionResize && !d->doubleClicked) {
            const int sign = d->orientation == Qt::Horizontal && isRightToLeft() ? -1 : 1;
            if (d->cascadingResizing) {
                const int visual = visualIndex(d->section);
                cascadingResize(visual, headerSectionSize(visual) + sign * (pos - d->firstPos),
                                true);
            } else {
                resizeSection(
                    d->section,
                    qMax(d->originalSize + sign * (pos - d->firstPos), minimumSectionSize()), true,
                    true);
            }
        }
        QPoint position = d->resizePosition;
        emit sectionResizing(position, d->orientation, ResizeEnd);
        // Clears the strip under the guide line. The update is only scheduled, so by the time
        // paintEvent runs the state is already NoState and the line is not drawn again.
        if (d->orientation == Qt::Horizontal)
            viewport()->update(QRect(d->resizePosition.x(), 0, 1, viewport()->height()));
        else
            viewport()->update(QRect(0, d->resizePosition.y(), viewport()->width(), 1));
        d->originalSize = -1;
        clearCascadingSections();
        d->headerState = CorvaneHeaderViewPrivate::NoState;
        d->pressed = -1;
        return;
    }
    case CorvaneHeaderViewPrivate::MoveSection:
        // Without a visible indicator the pointer never passed the drag distance, so the release
        // leaves the switch and is handled as a click.
        if (isMoveIndicatorShown()) {
            // A drop onto a frozen section is refused: frozen sections never move.
            if (d->target >= 0 && d->target >= d->fixedSectionCount) {
                // Connected slots can veto the move through the reference; with no slot connected
                // the move goes ahead.
                bool canMove = true;
                emit canSectionMove(d->section, d->target, canMove);
                if (canMove) {
                    // The drag keeps logical indexes, while the places to exchange are visual
                    // ones, so both are translated here.
                    moveSection(visualIndex(d->section), visualIndex(d->target));
                    d->section = d->target = -1;
                }
            }
            // Reached for accepted, vetoed and refused drops alike, so no drop leaves the picture
            // or the state behind.
            d->sectionIndicator->hide();
            d->headerState = CorvaneHeaderViewPrivate::NoState;
            d->pressed = -1;
            return;
        }
        break;
    case CorvaneHeaderViewPrivate::SelectSections:
    case CorvaneHeaderViewPrivate::NoState:
        break;
    default:
        d->headerState = CorvaneHeaderViewPrivate::NoState;
        d->pressed = -1;
        return;
    }
    // Movable but unclickable sections end here: no sort change and no click signal.
    if (!d->clickableSections) {
        if (d->headerState != CorvaneHeaderViewPrivate::NoState)
            updateSection(logicalIndexAt(pos));
        d->headerState = CorvaneHeaderViewPrivate::NoState;
        d->pressed = -1;
        return;
    }
    const int logical = logicalIndexAt(pos);
    // A click needs press and release on the same section. The sort indicator is flipped first, so
    // slots on sectionClicked already see the new order.
    if (logical != -1 && logical == d->pressed) {
        flipSortIndicator(logical);
        emit sectionClicked(logical);
    }
    if (d->pressed != -1)
        updateSection(d->pressed);
    d->headerState = CorvaneHeaderViewPrivate::NoState;
    d->pressed = -1;
}

// Tells a double click on an interactive edge from one on a section. The index sent with
// sectionDoubleClicked may be -1 when the position hits no section.
void CorvaneHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    auto *d = headerPrivate();
    if (!d->doubleClickEnabled)
        return;
    const int pos = pressPosition(event);
    const int handle = sectionHandleAt(pos);
    // Read by the release handler, which then skips the deferred resize; the next press clears it.
    d->doubleClicked = true;
    if (handle < 0 || sectionResizeMode(handle) != Interactive) {
        emit sectionDoubleClicked(logicalIndexAt(pos));
        return;
    }
    emit sectionHandleDoubleClicked(handle);
    const Qt::CursorShape split =
        d->orientation == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor;
    // Slots of the signal may have resized the section, so the edge may no longer be under the
    // pointer. The handle is looked up again and the split cursor dropped if it no longer applies.
    const int after = sectionHandleAt(pos);
    if (cursor().shape() == split && (after < 0 || sectionResizeMode(after) != Interactive))
        setCursor(Qt::ArrowCursor);
}

// Stores the new section and order, then repaints or resizes as little as it can. A negative
// section shows no indicator. The signal goes out every time, even when neither value changed.
void CorvaneHeaderView::setSortIndicator(int logicalIndex, Qt::SortOrder order)
{
    auto *d = headerPrivate();
    const int old = d->sortIndicatorSection;
    d->sortIndicatorSection = logicalIndex;
    d->sortIndicatorOrder = order;
    if (logicalIndex < d->sectionCount()) {
        // Sizes are worked out again only if the indicator moves to or from a section sized to its
        // contents. An old section that no longer exists also takes this path, and is tested first
        // so that its mode is never asked for.
        const bool contentsSized =
            logicalIndex != old &&
            ((logicalIndex >= 0 && sectionResizeMode(logicalIndex) == ResizeToContents) ||
             old >= d->sectionCount() || (old >= 0 && sectionResizeMode(old) == ResizeToContents));
        if (contentsSized) {
            if (hasAutoResizeSections())
                resizeSections();
            viewport()->update();
        } else {
            // Otherwise only the sections that lose and gain the arrow are repainted; when just
            // the order changes, that is a single one.
            if (old >= 0 && old != logicalIndex)
                updateSection(old);
            if (logicalIndex >= 0)
                updateSection(logicalIndex);
        }
    }
    emit sortIndicatorChanged(logicalIndex, order);
}

// A newly chosen section starts ascending, and the same section toggles. With section 2 ascending,
// a click on 2 makes it descending, and a click on 3 then sorts 3 ascending.
void CorvaneHeaderView::flipSortIndicator(int logicalIndex)
{
    auto *d = headerPrivate();
    Qt::SortOrder order = Qt::AscendingOrder;
    if (logicalIndex == d->sortIndicatorSection)
        order =
            d->sortIndicatorOrder == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    setSortIndicator(logicalIndex, order);
}

void CorvaneHeaderView::setSortIndicatorShown(bool show)
{
    auto *d = headerPrivate();
    if (show == d->sortIndicatorShown)
        return;
    d->sortIndicatorShown = show;
    // Showing or hiding the arrow can alter the room a contents-sized section needs, so only that
    // case recomputes sizes.
    if (d->sortIndicatorSection >= 0 && d->sortIndicatorSection < count() &&
        sectionResizeMode(d->sortIndicatorSection) == ResizeToContents)
        resizeSections();
    viewport()->update();
}

bool CorvaneHeaderView::event(QEvent *event)
{
    auto *d = headerPrivate();
    switch (event->type()) {
    case QEvent::Timer:
        // Qt timers repeat until stopped, so the timer is stopped before the one resize it stands
        // for. Timer events of other owners go on to the base class.
        if (static_cast<QTimerEvent *>(event)->timerId() == d->delayedResize.timerId()) {
            d->delayedResize.stop();
            resizeSections();
            return true;
        }
        break;
    case QEvent::HoverEnter: {
        // The hovered section is kept in hover, which paintSection turns into the mouse-over look.
        // The event still reaches the base class.
        d->hover = logicalIndexAt(static_cast<QHoverEvent *>(event)->pos());
        if (d->hover != -1)
            updateSection(d->hover);
        break;
    }
    case QEvent::HoverLeave:
    case QEvent::Leave:
        // The index is needed for the repaint, so it is cleared only afterwards.
        if (d->hover != -1)
            updateSection(d->hover);
        d->hover = -1;
        break;
    case QEvent::HoverMove: {
        const int now = logicalIndexAt(static_cast<QHoverEvent *>(event)->pos());
        // Hover moves come for every pixel; repainting only on a change of section keeps them
        // cheap.
        if (now != d->hover) {
            if (d->hover != -1)
                updateSection(d->hover);
            d->hover = now;
            if (d->hover != -1)
                updateSection(d->hover);
        }
        break;
    }
    default:
        break;
    }
    return CorvaneAbstractItemView::event(event);
}

bool CorvaneHeaderView::viewportEvent(QEvent *event)
{
    auto *d = headerPrivate();
    QAbstractItemModel *m = modelOrEmpty();
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // Font, style and visibility can change what the sections need, so the cached hint is
        // marked invalid before anything asks for it again.
        d->cachedSizeHint = QSize(-1, -1);
        if (hasAutoResizeSections())
            resizeSections();
        emit geometriesChanged();
        break;
    case QEvent::Wheel:
        // The wheel is passed to the viewport of the parent scroll area, so the content scrolls
        // when the pointer is over the header. Its answer is returned in place of the base class's
        // handling.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parentWidget())) {
            event->ignore();
            return QApplication::sendEvent(area->viewport(), event);
        }
        break;
    case QEvent::ContextMenu:
        // A context menu may swallow the release, so any press or drag is abandoned here and its
        // indicator hidden.
        d->headerState = CorvaneHeaderViewPrivate::NoState;
        d->section = d->target = d->pressed = -1;
        if (d->sectionIndicator)
            d->sectionIndicator->hide();
        break;
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const int logical = logicalIndexAt(help->pos());
        const QVariant tip = m->headerData(logical, d->orientation, Qt::ToolTipRole);
        // Without a section or a tip the event goes on to the base class.
        if (logical != -1 && tip.isValid()) {
            QToolTip::showText(help->globalPos(), tip.toString(), this);
            return true;
        }
        break;
    }
    case QEvent::WhatsThis: {
        auto *help = static_cast<QHelpEvent *>(event);
        const int logical = logicalIndexAt(help->pos());
        const QVariant text = m->headerData(logical, d->orientation, Qt::WhatsThisRole);
        if (logical != -1 && text.isValid()) {
            QWhatsThis::showText(help->globalPos(), text.toString(), this);
            return true;
        }
        break;
    }
    case QEvent::QueryWhatsThis: {
        auto *help = static_cast<QHelpEvent *>(event);
        const int logical = logicalIndexAt(help->pos());
        if (logical != -1 && m->headerData(logical, d->orientation, Qt::WhatsThisRole).isValid())
            return true;
        break;
    }
    case QEvent::StatusTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const int logical = logicalIndexAt(help->pos());
        if (logical != -1) {
            const QString tip =
                m->headerData(logical, d->orientation, Qt::StatusTipRole).toString();
            if (!tip.isEmpty())
                setStatusTip(tip);
        }
        return true;
    }
    default:
        break;
    }
    return CorvaneAbstractItemView::viewportEvent(event);
}

// ---- painting ----------------------------------------------------------------------------

void CorvaneHeaderView::prepareSectionSelected() const
{
    // Prepares the per-paint cache that isSectionSelected fills on demand, with two bits per
    // section: whether the answer is known, and the answer. It must run before the sections are
    // painted.
    auto *d = headerPrivate();
    const QItemSelectionModel *selection = selectionModel();
    if (!model() || !selection || !selection->hasSelection()) {
        // With an empty cache every section lies outside it, so isSectionSelected answers false
        // without asking the selection model.
        d->sectionSelected.clear();
        return;
    }
    if (d->sectionSelected.size() != 2 * d->sectionCount())
        d->sectionSelected.resize(2 * d->sectionCount());
    // Marks every answer as unknown, since the selection may have changed since the last paint.
    d->sectionSelected.fill(false);
}

// Painting asks about each section and both its neighbours, so answers are kept: section 3 uses
// bit 6 for known and bit 7 for the result. A section beyond the prepared cache counts as
// unselected, so the result depends on the last paint's preparation.
bool CorvaneHeaderView::isSectionSelected(int section) const
{
    auto *d = headerPrivate();
    const int known = 2 * section;
    if (section < 0 || known >= d->sectionSelected.size())
        return false;
    if (d->sectionSelected.testBit(known))
        return d->sectionSelected.testBit(known + 1);
    const QItemSelectionModel *selection = selectionModel();
    const bool selected = selection && (orientation() == Qt::Horizontal
                                            ? selection->isColumnSelected(section, rootIndex())
                                            : selection->isRowSelected(section, rootIndex()));
    d->sectionSelected.setBit(known);
    d->sectionSelected.setBit(known + 1, selected);
    return selected;
}

// True as soon as one cell of the row or column is selected, where isSectionSelected needs all of
// them. This asks the selection model each time and does not use the cache.
bool CorvaneHeaderView::sectionIntersectsSelection(int section) const
{
    const QItemSelectionModel *selection = selectionModel();
    if (!model() || !selection)
        return false;
    return orientation() == Qt::Horizontal
               ? selection->columnIntersectsSelection(section, rootIndex())
               : selection->rowIntersectsSelection(section, rootIndex());
}

// Paints in three layers: the scrolled sections clipped to the area beyond the frozen ones, then
// the frozen sections in their own clip, and last the guide line of a running resize.
void CorvaneHeaderView::paintEvent(QPaintEvent *event)
{
    auto *d = headerPrivate();
    const int n = count();
    if (n == 0)
        return;
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    const bool horizontal = d->orientation == Qt::Horizontal;
    // A horizontal header with every section hidden goes on: it paints no section, but a resize
    // in progress still shows its guide line.
    if (!horizontal && allSectionsHidden()) {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.state |= QStyle::State_Enabled; // the placeholder is drawn enabled
        option.position = QStyleOptionHeader::OnlyOneSection;
        // QRect built from two points includes both corners, so this placeholder is 22 pixels
        // high.
        option.rect = QRect(QPoint(0, 0), QPoint(viewport()->width() - 1, 21));
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        return;
    }
    int start = visualIndexAt(horizontal ? exposed.left() : exposed.top());
    int end = visualIndexAt(horizontal ? exposed.right() : exposed.bottom());
    // An index of -1 means the exposed edge lies past the sections. In a right-to-left header the
    // left edge falls back to the last section and the right edge to the first; otherwise it is
    // the other way round.
    if (horizontal && isRightToLeft()) {
        start = start == -1 ? n - 1 : start;
        end = end == -1 ? 0 : end;
    } else {
        start = start == -1 ? 0 : start;
        end = end == -1 ? n - 1 : end;
    }
    // Puts the two ends in rising visual order, whatever the layout direction.
    const int first = qMin(start, end);
    const int last = qMax(start, end);
    prepareSectionSelected();
    const int frozen = frozenExtent();
    const int fixed = qMin(d->fixedSectionCount, n);
    // Saving and restoring around each section keeps its font and pen from leaking into the next
    // one.
    const auto paintOne = [&](const QRect &rect, int logical) {
        painter.save();
        const QVariant font = modelOrEmpty()->headerData(logical, d->orientation, Qt::FontRole);
        if (font.canConvert<QFont>())
            painter.setFont(qvariant_cast<QFont>(font));
        paintSection(&painter, rect, logical);
        painter.restore();
    };
    // Scrolled sections can have positions under the frozen area, and this clip keeps them from
    // painting over it.
    painter.setClipRect(horizontal
                            ? QRect(frozen, 0, viewport()->width() - frozen, viewport()->height())
                            : QRect(0, frozen, viewport()->width(), viewport()->height() - frozen));
    // Start at the first exposed scrolled section, not at the frozen edge: an exposed area that
    // begins over the frozen sections starts the scrolled part where they end.
    int scrolledFirst = first;
    if (fixed > 0) {
        const int along = horizontal ? exposed.left() : exposed.top();
        // With a frozen extent of 100 and an exposed area starting at 20, the lookup uses 100. If
        // no section is there, the start is put past last and the loop below does nothing.
        const int v = visualIndexAt(qMax(along, frozen));
        scrolledFirst = v < 0 ? last + 1 : v;
    }
    for (int v = qMax(scrolledFirst, fixed); v <= last; ++v) {
        if (d->hiddenAt(v))
            continue;
        const int logical = logicalIndex(v);
        const int position = sectionViewportPosition(logical);
        // The grid line is part of the painted rectangle: size 80 with a line width of 1 paints 81
        // pixels.
        const int size = sectionSize(logical) + d->gridLineWidth;
        paintOne(horizontal ? QRect(position, 0, size, viewport()->height())
                            : QRect(0, position, viewport()->width(), size),
                 logical);
    }
    // Calls the hook, which is empty in this class, only when the painted range starts at the
    // first section and stops short of the last.
    if (first == 0 && last > 0 && last < n - 1)
        hideSectionsFrom(last + 1);
    painter.setClipRect(horizontal ? QRect(0, 0, frozen, viewport()->height())
                                   : QRect(0, 0, viewport()->width(), frozen));
    // Frozen sections are laid out from 0 by adding up their sizes, independent of the scroll
    // offset. The index serves as both visual and logical index, which relies on frozen sections
    // keeping their place in the order.
    int running = 0;
    for (int i = 0; i < fixed; ++i) {
        // A hidden frozen section takes no room, as hit testing sees it.
        if (d->hiddenAt(i))
            continue;
        const int size = sectionSize(i) + d->gridLineWidth;
        paintOne(horizontal ? QRect(running, 0, size, viewport()->height())
                            : QRect(0, running, viewport()->width(), size),
                 i);
        running += size;
    }
    if (d->headerState == CorvaneHeaderViewPrivate::ResizeSection) {
        // The clip still covers only the frozen area, and the guide line may lie anywhere in the
        // viewport.
        painter.setClipping(false);
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const QPoint p = d->resizePosition;
        if (horizontal)
            painter.drawLine(p.x(), 0, p.x(), viewport()->height());
        else
            painter.drawLine(0, p.y(), viewport()->width(), p.y());
    }
}

// Builds the style option from the header state and the model's header data, lets the style draw
// the section, then adds highlight, colour, frame and grid lines on top. It also paints the drag
// picture in setupSectionIndicator.
void CorvaneHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    auto *d = headerPrivate();
    if (!rect.isValid())
        return;
    QAbstractItemModel *m = modelOrEmpty();
    const Qt::Orientation o = d->orientation;
    QStyleOptionHeader option;
    initStyleOption(&option);
    if (window()->isActiveWindow())
        option.state |= QStyle::State_Active;
    bool highlighted = false;
    // Only clickable sections react to the mouse or the selection. Pressed wins over selected, and
    // a section that is merely touched by the selection gets the highlight instead of the sunken
    // look.
    if (d->clickableSections) {
        if (logicalIndex == d->hover)
            option.state |= QStyle::State_MouseOver;
        if (logicalIndex == d->pressed) {
            option.state |= QStyle::State_Sunken;
        } else if (d->highlightSelected) {
            if (isSectionSelected(logicalIndex)) {
                option.state |= QStyle::State_Sunken;
            } else if (sectionIntersectsSelection(logicalIndex)) {
                highlighted = true;
                if (d->boldHighlight)
                    option.state |= QStyle::State_On;
            }
        }
    }
    // As in QHeaderView, ascending order is drawn with SortDown.
    if (d->sortIndicatorShown && d->sortIndicatorSection == logicalIndex)
        option.sortIndicator = d->sortIndicatorOrder == Qt::AscendingOrder
                                   ? QStyleOptionHeader::SortDown
                                   : QStyleOptionHeader::SortUp;
    option.rect = rect;
    option.section = logicalIndex;
    const QVariant alignment = m->headerData(logicalIndex, o, Qt::TextAlignmentRole);
    // The mask covers Qt's horizontal alignment bits, so a value with only a vertical part, such
    // as AlignTop, falls back to centred.
    option.textAlignment = (alignment.isValid() && (alignment.toInt() & 0x1f))
                               ? Qt::Alignment(alignment.toInt())
                               : Qt::Alignment(Qt::AlignCenter);
    option.textAlignment = Qt::Alignment(int(option.textAlignment) | Qt::TextWordWrap);
    const QVariant iconAlignment = m->headerData(logicalIndex, o, Qt::DecorationPropertyRole);
    option.iconAlignment =
        iconAlignment.isValid() ? Qt::Alignment(iconAlignment.toInt()) : Qt::AlignVCenter;
    // Numbers follow the visual order, so they still read 1, 2, 3 after sections have been moved.
    option.text = d->showSectionNumbers
                      ? QString::number(visualIndex(logicalIndex) + 1)
                      : m->headerData(logicalIndex, o, Qt::DisplayRole).toString();
    if (textElideMode() != Qt::ElideNone)
        option.text = option.fontMetrics.elidedText(option.text, textElideMode(), rect.width() - 4);
    // applySectionData may shift the brush origin, so it is put back at the end.
    const QPointF oldOrigin = painter->brushOrigin();
    applySectionData(&option, painter, logicalIndex);
    const int visual = visualIndex(logicalIndex);
    const int n = count();
    if (n == 1)
        option.position = QStyleOptionHeader::OnlyOneSection;
    else if (visual == 0)
        option.position = QStyleOptionHeader::Beginning;
    else if (visual == n - 1)
        option.position = QStyleOptionHeader::End;
    else
        option.position = QStyleOptionHeader::Middle;
    option.orientation = o;
    // The neighbours are taken in visual order. The parameter hides the method of the same name,
    // hence the explicit this.
    const bool previousSelected = isSectionSelected(this->logicalIndex(visual - 1));
    const bool nextSelected = isSectionSelected(this->logicalIndex(visual + 1));
    option.selectedPosition = previousSelected && nextSelected
                                  ? QStyleOptionHeader::NextAndPreviousAreSelected
                              : previousSelected ? QStyleOptionHeader::PreviousIsSelected
                              : nextSelected     ? QStyleOptionHeader::NextIsSelected
                                                 : QStyleOptionHeader::NotAdjacent;
    if (highlighted) {
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        paintHighlightedLabel(painter, option, logicalIndex);
    } else {
        // Selected and pressed sections, and all of them without the highlight, still show
        // in bold that the selection touches them.
        if (d->boldHighlight && sectionIntersectsSelection(logicalIndex)) {
            option.state |= QStyle::State_On;
            // The bold font stays on the painter after this call; in paintEvent the restore around
            // each section undoes it.
            QFont bold = painter->font();
            bold.setBold(true);
            painter->setFont(bold);
        }
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        // The colour goes over what the style drew. Highlighted sections take the other branch and
        // keep their gradient.
        if (d->useTableGrid)
            paintSectionColor(painter, option, logicalIndex);
    }
    if (d->drawSectionFrame) {
        painter->save();
        painter->setPen(Qt::black);
        painter->drawLine(rect.topLeft(), rect.topRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->drawLine(rect.topRight(), rect.bottomRight());
        // The left line is drawn only at the header's left end; elsewhere the right line of the
        // neighbouring section closes the frame.
        if (rect.left() < 2)
            painter->drawLine(rect.topLeft(), rect.bottomLeft());
        painter->restore();
    }
    const QString styleName = QApplication::style()->objectName();
    // These lines are added only when the application's style is one that QStyleFactory lists.
    // They take the last pixel row and column of the rectangle, in the table's grid colour or the
    // style's own.
    if (QStyleFactory::keys().contains(styleName, Qt::CaseInsensitive)) {
        const QColor line = d->useTableGrid ? d->gridLineColor
                                            : QColor::fromRgba(QRgb(style()->styleHint(
                                                  QStyle::SH_Table_GridLineColor, &option, this)));
        painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), line);
        painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), line);
    }
    painter->setBrushOrigin(oldOrigin);
}

void CorvaneHeaderView::applySectionData(QStyleOptionHeader *option, QPainter *painter,
                                         int logicalIndex) const
{
    QAbstractItemModel *m = modelOrEmpty();
    const Qt::Orientation o = orientation();
    applySectionRoles(option, painter,
                      [&](int role) { return m->headerData(logicalIndex, o, role); });
}

void CorvaneHeaderView::applySectionRoles(QStyleOptionHeader *option, QPainter *painter,
                                          const std::function<QVariant(int)> &data)
{
    const QVariant decoration = data(Qt::DecorationRole);
    option->icon = qvariant_cast<QIcon>(decoration);
    // A model may supply a pixmap instead of an icon; if it gives neither, the icon stays null.
    if (option->icon.isNull())
        option->icon = QIcon(qvariant_cast<QPixmap>(decoration));
    const QVariant foreground = data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        option->palette.setBrush(QPalette::ButtonText, qvariant_cast<QBrush>(foreground));
    const QVariant background = data(Qt::BackgroundRole);
    // Both palette roles are set, since a style may fill a header with either. Moving the origin
    // makes a textured brush start at the section's corner; restoring it is up to the caller.
    if (background.canConvert<QBrush>()) {
        option->palette.setBrush(QPalette::Button, qvariant_cast<QBrush>(background));
        option->palette.setBrush(QPalette::Window, qvariant_cast<QBrush>(background));
        painter->setBrushOrigin(option->rect.topLeft());
    }
}

int CorvaneHeaderView::labelMargin() const
{
    // The cell margin the model gives its headers (role 262, bits 16 to 23 horizontal).
    const QVariant margins = modelOrEmpty()->headerData(0, orientation(), Qt::UserRole + 6);
    // Only section 0 is asked, and its margin serves all labels. A value of 0x00050000 gives 5.
    return margins.isValid() ? (margins.toInt() >> 16) & 0xff : 0;
}

// The gradient covers what the style has drawn, so the icon, text and sort arrow are drawn again
// on top of it.
void CorvaneHeaderView::paintHighlightedLabel(QPainter *painter, const QStyleOptionHeader &option,
                                              int logicalIndex) const
{
    auto *d = headerPrivate();
    painter->save();
    QRect area = option.rect;
    // Leaves the pixels where the section frame will be drawn.
    if (d->drawSectionFrame) {
        area.setTop(area.top() + 1);
        if (area.left() == 0)
            area.setLeft(1);
    }
    // Keeps the right and bottom pixel free for the grid lines.
    area.adjust(0, 0, -1, -1);
    if (area.width() > 0 && area.height() > 0) {
        QLinearGradient gradient(area.center().x(), area.top(), area.center().x(),
                                 area.bottom() - 3);
        gradient.setColorAt(0.3, highlightStops[0]);
        gradient.setColorAt(0.6, highlightStops[1]);
        gradient.setColorAt(1.0, highlightStops[2]);
        painter->fillRect(area, gradient);
    }
    // Works on a copy, so the state changes below do not reach the caller's option.
    QStyleOptionHeader label = option;
    if (label.state & QStyle::State_On) {
        if (d->boldHighlight) {
            QFont bold = painter->font();
            bold.setBold(true);
            painter->setFont(bold);
        } else {
            label.state &= ~QStyle::State_On;
        }
    }
    QRect textRect = style()->subElementRect(QStyle::SE_HeaderLabel, &label, this);
    if (!label.icon.isNull()) {
        const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        const QRect iconRect = QStyle::alignedRect(layoutDirection(), label.iconAlignment,
                                                   QSize(extent, extent), textRect);
        label.icon.paint(painter, iconRect);
        // In a vertical header the text starts 2 pixels after the icon: an icon of 16 moves it by
        // 18.
        if (d->orientation == Qt::Vertical)
            textRect.setLeft(textRect.left() + extent + 2);
    }
    const int margin = labelMargin();
    textRect.adjust(margin, 0, -margin, 0);
    style()->drawItemText(painter, textRect, int(label.textAlignment), label.palette,
                          label.state & QStyle::State_Enabled, label.text, QPalette::ButtonText);
    if (label.sortIndicator != QStyleOptionHeader::None) {
        // Drawing the arrow may change the clip. setClipRegion switches clipping on, so the saved
        // flag has to be set after it.
        const QRegion clip = painter->clipRegion();
        const bool clipping = painter->hasClipping();
        QStyleOptionHeader arrow = label;
        arrow.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &label, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
        painter->setClipRegion(clip);
        painter->setClipping(clipping);
    }
    Q_UNUSED(logicalIndex)
    painter->restore();
}

void CorvaneHeaderView::paintSectionColor(QPainter *painter, const QStyleOptionHeader &option,
                                          int logicalIndex) const
{
    auto *d = headerPrivate();
    const auto it = d->sectionColors.constFind(logicalIndex);
    // The entry must also belong to this orientation, and an invalid colour leaves the style's
    // drawing as it is.
    if (it == d->sectionColors.cend() || it->orientation != d->orientation || !it->color.isValid())
        return;
    const QRect area = option.rect.adjusted(0, 0, -1, -1);
    if (d->gradient) {
        const bool horizontal = d->orientation == Qt::Horizontal;
        // Runs from a lighter shade at the bottom to the full colour at the top for a horizontal
        // header, and from right to left for a vertical one.
        QLinearGradient gradient(horizontal ? area.bottomLeft() : area.topRight(), area.topLeft());
        gradient.setColorAt(0, it->color.lighter(200));
        gradient.setColorAt(1, it->color);
        painter->fillRect(area, gradient);
    } else {
        painter->fillRect(area, it->color);
    }
    // The fill has covered the label, so the text is drawn again.
    style()->drawItemText(painter, option.rect, int(option.textAlignment), option.palette,
                          option.state & QStyle::State_Enabled, option.text, QPalette::ButtonText);
}
