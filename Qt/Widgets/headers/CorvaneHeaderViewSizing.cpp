// Sizing of CorvaneHeaderView: resizing sections by code and by their resize modes, cascading
// resizes, hiding, moving and swapping sections, zoom, and the saved state.
#include "CorvaneHeaderView.h"

#include "CorvaneHeaderView_p.h"

#include <QDataStream>
#include <QIODevice>
#include <QScrollBar>

#include <algorithm>

// Keeps sizes, resize modes, zoom bases and hidden marks in arrays indexed by visual position,
// while the remembered sizes of hidden sections are keyed by logical index. Empty index maps stand
// for the natural order. A change either goes through setSize for one section or writes the arrays
// directly and then calls rebuildPositions. When a section is stretched or sized to its contents,
// a resize, a hide or a move also starts a zero timer, and resizeSectionsWith later shares out the
// viewport. Saving and restoring carry this state except the zoom bases, and restoring checks the
// bytes before it changes anything.
bool CorvaneHeaderView::hasAutoResizeSections() const
{
    auto *d = headerPrivate();
    return d->stretchLastSection || d->stretchSections || d->contentsSections;
}

// Many changes in one turn of the event loop share a single pass, because a timer that is already
// running is left alone.
void CorvaneHeaderView::doDelayedResizeSections()
{
    auto *d = headerPrivate();
    if (!d->delayedResize.isActive())
        d->delayedResize.start(0, this);
}

// Runs a waiting pass at once, for const callers that need final sizes. While the header is in
// another state than NoState the pass stays pending, and the timer keeps running.
void CorvaneHeaderView::executePendingResize() const
{
    auto *d = headerPrivate();
    if (d->delayedResize.isActive() && d->headerState == CorvaneHeaderViewPrivate::NoState)
        const_cast<CorvaneHeaderView *>(this)->resizeSections();
}

// Expects the new size to be stored already where there is one to store, since it only repaints,
// signals and schedules. With notify false the repaint and the signal are skipped, but the
// automatic pass is still scheduled.
void CorvaneHeaderView::emitResizedRange(int logicalIndex, int oldSize, int size, bool notify,
                                         bool isManual)
{
    auto *d = headerPrivate();
    QRect area;
    const int position = sectionViewportPosition(logicalIndex);
    if (d->orientation == Qt::Horizontal) {
        // A resized section shifts everything after it, so the area runs from the section to the
        // far edge. Right to left, the sections after it lie on its left, and the area therefore
        // starts at 0 and ends at the section's right edge.
        area = isRightToLeft()
                   ? QRect(QPoint(0, 0), QPoint(position + size - 1, viewport()->height()))
                   : QRect(QPoint(position, 0), QPoint(viewport()->width(), viewport()->height()));
    } else {
        area = QRect(QPoint(0, position), QPoint(viewport()->width(), viewport()->height()));
    }
    if (hasAutoResizeSections()) {
        doDelayedResizeSections();
        // The coming pass may change sections before this one too, so the whole viewport is
        // repainted.
        area = viewport()->rect();
    }
    if (!notify)
        return;
    viewport()->update(area);
    emit sectionResized(logicalIndex, oldSize, size, isManual);
}

// Shared preparation for a size change; false means there is nothing to change and the caller
// should stop. It stores no section size itself, which lets setSectionHidden report a size of 0
// while the section keeps its room.
bool CorvaneHeaderView::beginResize(int visual, int oldSize, int size)
{
    auto *d = headerPrivate();
    if (oldSize == size)
        return false;
    executeDelayedItemsLayout();
    d->cachedSizeHint = QSize(-1, -1);
    // The size given to the stretching last section is kept as a floor: resizeSectionsWith never
    // makes that section smaller than this when it stretches it.
    if (d->stretchLastSection && visual == lastVisibleVisualIndex())
        d->lastSectionSize = size;
    return true;
}

void CorvaneHeaderView::resizeSection(int logicalIndex, int size, bool notify, bool isManual)
{
    auto *d = headerPrivate();
    if (logicalIndex < 0 || logicalIndex >= count() || size < 0)
        return;
    if (isSectionHidden(logicalIndex)) {
        // A hidden section only has its remembered size replaced, without a signal.
        // setSectionHidden applies it when the section is shown again.
        d->hiddenSectionSize.insert(logicalIndex, size);
        return;
    }
    const int visual = visualIndex(logicalIndex);
    if (visual < 0)
        return;
    const int oldSize = headerSectionSize(visual);
    if (!beginResize(visual, oldSize, size))
        return;
    d->setSize(visual, size);
    // A size set here is the section's own: a zoom scales it from now on.
    d->baseSizes[size_t(visual)] = -1;
    emitResizedRange(logicalIndex, oldSize, size, notify, isManual);
}

// The bare step used by cascadingResize. Unlike resizeSection it neither flushes the layout nor
// repaints nor schedules a pass, as the cascade touches several sections and does the last two
// once at its end.
void CorvaneHeaderView::resizeVisual(int visual, int size, bool isManual)
{
    auto *d = headerPrivate();
    const int oldSize = headerSectionSize(visual);
    d->setSize(visual, size);
    d->baseSizes[size_t(visual)] = -1;
    emit sectionResized(logicalIndex(visual), oldSize, size, isManual);
}

// Overwrites sizes and modes of the visual range first to last, both included, and emits no
// signal. The range is clamped to the existing sections, and an empty one changes nothing.
void CorvaneHeaderView::setSectionRangeSize(int first, int last, int totalSize)
{
    auto *d = headerPrivate();
    first = qMax(first, 0);
    last = qMin(last, d->sectionCount() - 1);
    if (first > last)
        return;
    // Integer division leaves a rest that goes to the last section below. A total of 103 over 4
    // sections gives 25, 25, 25 and 28.
    const int each = totalSize / (last - first + 1);
    for (int v = first; v <= last; ++v) {
        d->sizes[size_t(v)] = each;
        d->modes[size_t(v)] = d->globalResizeMode;
        d->baseSizes[size_t(v)] = -1;
    }
    // The range takes exactly the total: sections after it start where the caller asked.
    d->sizes[size_t(last)] += totalSize % (last - first + 1);
    d->rebuildPositions();
}

void CorvaneHeaderView::resizeSections()
{
    // Only stretched and content-sized sections are sized automatically.
    if (!hasAutoResizeSections()) {
        // A timer started while some section was still automatic may be left over, and without
        // this stop it would keep firing.
        headerPrivate()->delayedResize.stop();
        return;
    }
    // The mode passed here is not used, because the false flag makes each section follow its own
    // mode.
    resizeSectionsWith(Interactive, false);
}

// Applies one mode to all visible sections for a single pass. The stored modes stay as they are,
// and the stretching of the last section is ignored.
void CorvaneHeaderView::resizeSections(ResizeMode mode)
{
    resizeSectionsWith(mode, true);
}

// Works in two rounds: the first collects the wanted sizes and subtracts the sections that do not
// stretch from the viewport length, the second shares out what is left and stores the sizes. The
// stretch share can't be known before the first round has seen every section.
void CorvaneHeaderView::resizeSectionsWith(ResizeMode globalMode, bool useGlobalMode)
{
    auto *d = headerPrivate();
    d->delayedResize.stop();
    executeDelayedItemsLayout();
    const int n = d->sectionCount();
    // The block matters because sectionResized is emitted inside the second round: a slot that
    // asks for another pass would otherwise start one over half-updated sizes.
    if (n == 0 || d->resizeRecursionBlock)
        return;
    d->resizeRecursionBlock = true;
    d->cachedSizeHint = QSize(-1, -1);
    const int lastVisible = lastVisibleVisualIndex();
    const int stretchSection = d->stretchLastSection && !useGlobalMode ? lastVisible : -1;
    int space = d->orientation == Qt::Horizontal ? viewport()->width() : viewport()->height();
    int stretched = 0;
    std::vector<int> wanted(size_t(n), 0);
    const auto modeOf = [&](int v) {
        if (v == stretchSection)
            return Stretch;
        return useGlobalMode ? globalMode : d->modes[size_t(v)];
    };
    for (int v = 0; v < n; ++v) {
        if (d->hiddenAt(v))
            continue;
        const ResizeMode mode = modeOf(v);
        if (mode == Stretch) {
            ++stretched;
            // The current size is the fallback: it stays when the other sections leave no space to
            // share.
            wanted[size_t(v)] = d->sizes[size_t(v)];
        } else if (mode == ResizeToContents) {
            const int logical = logicalIndex(v);
            const auto *owner = qobject_cast<const CorvaneAbstractItemView *>(parentWidget());
            int hint = sectionSizeHint(logical);
            // Inside one of the library's item views the cells count as well as the header text,
            // and the larger hint wins.
            if (owner)
                hint =
                    qMax(hint, d->orientation == Qt::Horizontal ? owner->sizeHintForColumn(logical)
                                                                : owner->sizeHintForRow(logical));
            wanted[size_t(v)] = hint;
            space -= hint;
        } else {
            wanted[size_t(v)] = d->sizes[size_t(v)];
            space -= d->sizes[size_t(v)];
        }
    }
    int stretchLength = -1;
    int remainder = 0;
    if (stretched > 0 && space > 0) {
        // With a viewport of 300 and one fixed size of 100, three stretched sections share 200:
        // each gets 66 and the remainder is 2, so the final sizes are 67, 67 and 66. If the
        // minimum section size is above the share it wins, and the sections may then run past the
        // viewport.
        stretchLength = qMax(space / stretched, minimumSectionSize());
        remainder = space % stretched;
    }
    for (int v = 0; v < n; ++v) {
        int size = wanted[size_t(v)];
        if (d->hiddenAt(v)) {
            // This is where a section hidden while automatic sizing is on loses its room, as
            // setSectionHidden leaves its size alone in that case.
            size = 0;
        } else if (modeOf(v) == Stretch && stretchLength != -1) {
            size = stretchLength;
            if (v == lastVisible)
                size = qMax(size, d->lastSectionSize);
            if (remainder > 0) {
                // The leftover pixels go one each to the first stretched sections, so that
                // rounding leaves no gap at the end.
                ++size;
                --remainder;
            }
        }
        const int oldSize = d->sizes[size_t(v)];
        if (size != oldSize) {
            d->setSize(v, size);
            emit sectionResized(logicalIndex(v), oldSize, size, false);
        } else if (d->reportAllResizes) {
            // Listeners that want a report for every section get an old size of 0 for those that
            // did not change.
            emit sectionResized(logicalIndex(v), 0, size, false);
        }
    }
    d->resizeRecursionBlock = false;
    viewport()->update();
}

// Forgets the sizes remembered by earlier cascades. The bounds are set crossed, first at the
// section count and last at 0, so that both restore loops in cascadingResize find nothing and the
// first remembered section sets both.
void CorvaneHeaderView::clearCascadingSections()
{
    auto *d = headerPrivate();
    d->cascadingSectionSize.clear();
    d->firstCascadingSection = d->sectionCount();
    d->lastCascadingSection = 0;
}

// Resizes one section and lets its neighbours give or take the difference. Sections squeezed by an
// earlier step are grown back first, using the sizes kept in cascadingSectionSize by visual index;
// only Interactive sections are newly drawn in, and none is squeezed below the minimum.
void CorvaneHeaderView::cascadingResize(int visual, int newSize, bool isManual)
{
    auto *d = headerPrivate();
    const int minimum = minimumSectionSize();
    const int oldSize = headerSectionSize(visual);
    int delta = newSize - oldSize;
    const int n = d->sectionCount();
    const auto cascadable = [&](int v) { return d->modes[size_t(v)] == Interactive; };
    // Only the first size is kept, so later steps that shrink the section further do not overwrite
    // the size it had before the cascade.
    const auto remember = [&](int v) {
        if (!d->cascadingSectionSize.contains(v)) {
            d->cascadingSectionSize.insert(v, headerSectionSize(v));
            d->firstCascadingSection = qMin(d->firstCascadingSection, v);
            d->lastCascadingSection = qMax(d->lastCascadingSection, v);
        }
    };
    if (delta > 0) {
        bool restored = false;
        // Growing first gives room back to a section before this one that was squeezed earlier.
        // That section takes the whole difference, and the dragged section then keeps its size.
        for (int v = d->firstCascadingSection; v < visual && !restored; ++v) {
            const auto it = d->cascadingSectionSize.constFind(v);
            if (it != d->cascadingSectionSize.cend() && headerSectionSize(v) < it.value()) {
                resizeVisual(v, headerSectionSize(v) + delta, isManual);
                restored = true;
            }
        }
        if (!restored && qMax(newSize, minimum) != oldSize)
            resizeVisual(visual, qMax(newSize, minimum), isManual);
        // Sections after this one pay for the growth in order, each down to the minimum. With a
        // difference of 30, a minimum of 20 and followers of 40 and 50, the first shrinks to 20
        // and leaves 10, and the second shrinks to 40.
        for (int v = visual + 1; v < n && delta > 0; ++v) {
            const int size = headerSectionSize(v);
            if (!cascadable(v) || size <= minimum)
                continue;
            remember(v);
            const int shrunk = qMax(size - delta, minimum);
            resizeVisual(v, shrunk, isManual);
            delta -= size - shrunk;
        }
    } else {
        bool restored = false;
        // The difference is zero or negative here, so subtracting it grows the section. The search
        // runs backwards from the last remembered section, so the farthest squeezed one recovers
        // first.
        for (int v = d->lastCascadingSection; v > visual && !restored; --v) {
            const auto it = d->cascadingSectionSize.constFind(v);
            if (it != d->cascadingSectionSize.cend() && headerSectionSize(v) < it.value()) {
                resizeVisual(v, headerSectionSize(v) - delta, isManual);
                restored = true;
            }
        }
        resizeVisual(visual, qMax(newSize, minimum), isManual);
        // The section itself stops at the minimum. A request below that is passed on to the
        // nearest Interactive section before it that can still shrink.
        if (delta < 0 && newSize < minimum) {
            for (int v = visual - 1; v >= 0; --v) {
                const int size = headerSectionSize(v);
                if (cascadable(v) && size > minimum) {
                    remember(v);
                    resizeVisual(v, qMax(size + delta, minimum), isManual);
                    break;
                }
            }
        }
        // With nothing to grow back, the next Interactive section takes the freed room: shrinking
        // from 100 to 90 makes a follower of 50 grow to 60.
        if (!restored) {
            for (int v = visual + 1; v < n; ++v) {
                if (cascadable(v)) {
                    resizeVisual(v, qMax(headerSectionSize(v) - delta, minimum), isManual);
                    break;
                }
            }
        }
    }
    if (hasAutoResizeSections())
        doDelayedResizeSections();
    viewport()->update(frozenScrollArea());
}

void CorvaneHeaderView::setSectionResizeMode(ResizeMode mode)
{
    auto *d = headerPrivate();
    // The sections must exist before the counters and the modes are filled, as both depend on
    // their number.
    initializeSections();
    d->stretchSections = mode == Stretch ? count() : 0;
    d->contentsSections = mode == ResizeToContents ? count() : 0;
    d->globalResizeMode = mode;
    std::fill(d->modes.begin(), d->modes.end(), mode);
    if (hasAutoResizeSections())
        doDelayedResizeSections();
}

void CorvaneHeaderView::setSectionResizeMode(int logicalIndex, ResizeMode mode)
{
    setVisualSectionResizeMode(visualIndex(logicalIndex), mode);
}

// Keeps stretchSections and contentsSections equal to the number of sections in those modes, which
// hasAutoResizeSections relies on. An index out of range is ignored, so the logical overload needs
// no check of its own.
void CorvaneHeaderView::setVisualSectionResizeMode(int visual, ResizeMode mode)
{
    auto *d = headerPrivate();
    if (visual < 0 || visual >= d->sectionCount())
        return;
    const ResizeMode old = d->modes[size_t(visual)];
    d->modes[size_t(visual)] = mode;
    // The new mode is counted before the old one is taken off, and setting the same mode again
    // therefore leaves the counters unchanged.
    if (mode == Stretch)
        ++d->stretchSections;
    else if (mode == ResizeToContents)
        ++d->contentsSections;
    if (old == Stretch)
        --d->stretchSections;
    else if (old == ResizeToContents)
        --d->contentsSections;
    if (hasAutoResizeSections() && d->headerState == CorvaneHeaderViewPrivate::NoState)
        doDelayedResizeSections();
}

void CorvaneHeaderView::setDefaultSectionSize(int size)
{
    auto *d = headerPrivate();
    d->defaultSectionSize = size;
    for (int v = 0; v < d->sectionCount(); ++v) {
        const int old = d->sizes[size_t(v)];
        // A size of 0 is skipped so that sections collapsed by hiding do not get room again.
        if (old == 0 || old == size)
            continue;
        d->setSize(v, size);
        emit sectionResized(logicalIndex(v), old, size, true);
    }
}

void CorvaneHeaderView::setStretchLastSection(bool stretch)
{
    auto *d = headerPrivate();
    d->stretchLastSection = stretch;
    // In any other state only the flag changes, and no section is resized under a running
    // interaction.
    if (d->headerState != CorvaneHeaderViewPrivate::NoState)
        return;
    if (stretch && hasAutoResizeSections())
        resizeSections();
    else if (!stretch && count() >= 1)
        resizeSection(count() - 1, d->defaultSectionSize, true, false);
}

// The bit array is either empty, meaning nothing is hidden, or has one bit per section. Showing
// the last hidden section drops the array, which works only if the caller has already taken its
// entry out of hiddenSectionSize.
void CorvaneHeaderView::setHiddenBit(int visual, bool hidden)
{
    auto *d = headerPrivate();
    if (hidden) {
        if (d->sectionHidden.size() < d->sectionCount())
            d->sectionHidden.resize(d->sectionCount());
        d->sectionHidden.setBit(visual);
    } else if (d->hiddenSectionSize.isEmpty()) {
        d->sectionHidden.clear();
    } else if (visual < d->sectionHidden.size()) {
        d->sectionHidden.clearBit(visual);
    }
}

// Hiding remembers the size by logical index and showing brings it back. With automatic sizing on,
// hiding does not zero the size here but leaves that to the scheduled pass.
void CorvaneHeaderView::setSectionHidden(int logicalIndex, bool hide, bool keepSize)
{
    auto *d = headerPrivate();
    if (logicalIndex < 0 || logicalIndex >= count())
        return;
    executeDelayedItemsLayout();
    const int visual = visualIndex(logicalIndex);
    if (d->hiddenAt(visual) == hide)
        return;
    if (hide) {
        // Read before the section is collapsed, since this is the size to remember.
        const int size = headerSectionSize(visual);
        if (!hasAutoResizeSections()) {
            if (keepSize) {
                // The section keeps its room; the caller zeroes a whole range afterwards.
                if (beginResize(visual, size, 0))
                    emitResizedRange(logicalIndex, size, 0, true, false);
            } else {
                // Must come before the hidden mark is set: resizeSection only remembers the size
                // of a section that is already hidden.
                resizeSection(logicalIndex, 0, true, false);
            }
        }
        // A remembered 0 would bring the section back invisible, so the default size stands in for
        // it.
        d->hiddenSectionSize.insert(logicalIndex, size == 0 ? d->defaultSectionSize : size);
        setHiddenBit(visual, true);
        if (hasAutoResizeSections())
            doDelayedResizeSections();
        return;
    }
    int size = d->hiddenSectionSize.take(logicalIndex);
    // The mark has to go before resizeSection below, which would otherwise store the size as a
    // remembered one and leave the section collapsed.
    setHiddenBit(visual, false);
    if (size == 0)
        size = d->defaultSectionSize;
    resizeSection(logicalIndex, size, true, false);
}

void CorvaneHeaderView::resetSectionOrder()
{
    auto *d = headerPrivate();
    if (d->visualIndices.empty())
        return;
    // Sizes, modes and hidden marks stay at their visual positions; the remembered sizes of
    // hidden sections, kept by logical index, follow their marks.
    QHash<int, int> hiddenSizes;
    // Once the maps are gone, the section at visual position 2 is logical 2. If logical 0 was
    // hidden there with a size of 80, its entry moves from key 0 to key 2.
    for (auto it = d->hiddenSectionSize.cbegin(); it != d->hiddenSectionSize.cend(); ++it)
        hiddenSizes.insert(d->visualIndices[size_t(it.key())], it.value());
    d->hiddenSectionSize = hiddenSizes;
    d->visualIndices.clear();
    d->logicalIndices.clear();
}

// Takes the section out, shifts those between the two positions by one and puts it in at the
// target. The remembered hidden sizes need no change, being keyed by logical index.
void CorvaneHeaderView::moveSection(int from, int to)
{
    auto *d = headerPrivate();
    executeDelayedItemsLayout();
    const int n = d->sectionCount();
    if (from < 0 || from >= n || to < 0 || to >= n)
        return;
    if (from == to) {
        updateSection(logicalIndex(from));
        return;
    }
    // The moved section becomes the stretching last one, so its present size becomes the new
    // floor.
    if (d->stretchLastSection && to == lastVisibleVisualIndex())
        d->lastSectionSize = sectionSize(logicalIndex(from));
    // Empty maps mean the natural order; they must be filled in before single entries can be
    // changed.
    d->makeMapsExplicit();
    const int logical = d->logicalIndices[size_t(from)];
    const int size = d->sizes[size_t(from)];
    const int baseSize = d->baseSizes[size_t(from)];
    const ResizeMode mode = d->modes[size_t(from)];
    const bool hidden = d->hiddenAt(from);
    const int step = from < to ? 1 : -1;
    // Each step copies the neighbour on the target side, overwriting the slot at from first, which
    // is why its values were saved above. Moving 1 to 3 in A B C D gives A C D B.
    for (int v = from; v != to; v += step) {
        const size_t a = size_t(v);
        const size_t b = size_t(v + step);
        d->logicalIndices[a] = d->logicalIndices[b];
        d->visualIndices[size_t(d->logicalIndices[a])] = v;
        d->sizes[a] = d->sizes[b];
        d->baseSizes[a] = d->baseSizes[b];
        d->modes[a] = d->modes[b];
        if (!d->sectionHidden.isEmpty())
            d->sectionHidden.setBit(v, d->sectionHidden.testBit(v + step));
    }
    d->logicalIndices[size_t(to)] = logical;
    d->visualIndices[size_t(logical)] = to;
    d->sizes[size_t(to)] = size;
    d->baseSizes[size_t(to)] = baseSize;
    d->modes[size_t(to)] = mode;
    if (!d->sectionHidden.isEmpty())
        d->sectionHidden.setBit(to, hidden);
    d->rebuildPositions();
    if (hasAutoResizeSections())
        doDelayedResizeSections();
    viewport()->update();
    emit sectionMoved(logical, from, to);
}

// Exchanges two visual positions and leaves those between them in place, unlike moveSection.
// Listeners get two sectionMoved signals, sent once both moves are complete.
void CorvaneHeaderView::swapSections(int first, int second)
{
    auto *d = headerPrivate();
    if (first == second)
        return;
    executeDelayedItemsLayout();
    const int n = d->sectionCount();
    if (first < 0 || first >= n || second < 0 || second >= n)
        return;
    d->makeMapsExplicit();
    const int firstLogical = d->logicalIndices[size_t(first)];
    const int secondLogical = d->logicalIndices[size_t(second)];
    std::swap(d->sizes[size_t(first)], d->sizes[size_t(second)]);
    std::swap(d->baseSizes[size_t(first)], d->baseSizes[size_t(second)]);
    std::swap(d->modes[size_t(first)], d->modes[size_t(second)]);
    std::swap(d->logicalIndices[size_t(first)], d->logicalIndices[size_t(second)]);
    d->visualIndices[size_t(firstLogical)] = second;
    d->visualIndices[size_t(secondLogical)] = first;
    if (!d->sectionHidden.isEmpty()) {
        const bool a = d->sectionHidden.testBit(first);
        d->sectionHidden.setBit(first, d->sectionHidden.testBit(second));
        d->sectionHidden.setBit(second, a);
    }
    d->rebuildPositions();
    viewport()->update();
    emit sectionMoved(firstLogical, first, second);
    emit sectionMoved(secondLogical, second, first);
}

void CorvaneHeaderView::setZooming(bool on)
{
    headerPrivate()->zooming = on;
}

// The factor applies to the base sizes and the base font, not to the current zoom, so calling it
// twice with 1.5 gives the same result as once. No sectionResized is emitted.
void CorvaneHeaderView::zoom(double factor)
{
    auto *d = headerPrivate();
    if (d->sizes.empty())
        return;
    QFont font = this->font();
    if (d->zoomBaseFontSize == -1)
        d->zoomBaseFontSize = font.pointSize();
    // A font set in pixels reports a point size of -1 and is left as it is.
    if (d->zoomBaseFontSize > 0) {
        font.setPointSize(qMax(1, int(d->zoomBaseFontSize * factor)));
        setFont(font);
    }
    // Cumulative rounding keeps every zoomed position within a pixel of the exact one, and a
    // zoom back to 1.0 restores the base sizes exactly.
    double base = 0;
    int done = 0;
    for (size_t v = 0; v < d->sizes.size(); ++v) {
        // No base is known for this section, so its current size becomes the base for this and
        // later zooms.
        if (d->baseSizes[v] == -1)
            d->baseSizes[v] = d->sizes[v];
        base += d->baseSizes[v];
        // Each size is the truncated running total minus the pixels already given out. Three bases
        // of 25 at factor 1.5 give 37, 38 and 37, together 112 of the exact 112.5.
        const int size = int(base * factor - done);
        d->sizes[v] = size;
        done += size;
    }
    d->rebuildPositions();
    d->cachedSizeHint = QSize(-1, -1);
    viewport()->update();
}

// ---- saved state -------------------------------------------------------------------------

namespace {
constexpr qint32 stateMarker = 0xff;
// Compared for equality in restoreState, so a change to the order or type of the saved fields
// needs a new number here.
constexpr qint32 stateVersion = 0;
} // namespace

// The fields must be written in the order and with the types restoreState reads. Empty index maps
// are saved empty and come back as the natural order.
QByteArray CorvaneHeaderView::saveState() const
{
    auto *d = headerPrivate();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << stateMarker << stateVersion;
    out << qint32(d->orientation) << qint32(d->sortIndicatorOrder)
        << qint32(d->sortIndicatorSection) << d->sortIndicatorShown;
    out << QVector<int>(d->visualIndices.begin(), d->visualIndices.end());
    out << QVector<int>(d->logicalIndices.begin(), d->logicalIndices.end());
    out << d->sectionHidden;
    QHash<int, int> hidden = d->hiddenSectionSize;
    out << hidden;
    out << qint32(length()) << qint32(d->sectionCount()) << d->movableSections
        << d->clickableSections << d->highlightSelected << d->stretchLastSection
        << d->cascadingResizing << qint32(d->stretchSections) << qint32(d->contentsSections)
        << qint32(d->defaultSectionSize) << qint32(d->minimumSectionSize)
        << qint32(d->defaultAlignment) << qint32(d->globalResizeMode);
    // Runs of equal size and mode, each as total size, count and mode; a header that keeps one
    // span per section writes each section as its own run.
    QVector<qint32> runs;
    for (size_t v = 0; v < d->sizes.size();) {
        size_t end = v + 1;
        while (!d->oneSpanPerSection && end < d->sizes.size() && d->sizes[end] == d->sizes[v] &&
               d->modes[end] == d->modes[v])
            ++end;
        // Three sections of 100 in one mode are written as 300, 3 and the mode. Reading divides
        // the total by the count, which is exact because all sizes in a run are equal.
        runs << qint32(d->sizes[v] * int(end - v)) << qint32(end - v) << qint32(d->modes[v]);
        v = end;
    }
    out << qint32(runs.size() / 3);
    for (qint32 value : qAsConst(runs))
        out << value;
    return bytes;
}

// Returns false and leaves the header untouched if any check fails; assignments to it start only
// after the last one.
bool CorvaneHeaderView::restoreState(const QByteArray &state)
{
    auto *d = headerPrivate();
    if (state.isEmpty())
        return false;
    QDataStream in(state);
    qint32 marker = 0, version = -1;
    in >> marker >> version;
    if (in.status() != QDataStream::Ok || marker != stateMarker || version != stateVersion)
        return false;
    // Everything is read into temporaries and checked before the header changes.
    qint32 orientation = 0, order = 0, sortSection = 0, length = 0, count = 0, stretch = 0,
           contents = 0, defaultSize = 0, minimumSize = 0, alignment = 0, globalMode = 0,
           runCount = 0;
    bool sortShown = false, movable = false, clickable = false, highlight = false,
         stretchLast = false, cascading = false;
    QVector<int> visual, logical;
    QBitArray hidden;
    QHash<int, int> hiddenSizes;
    in >> orientation >> order >> sortSection >> sortShown >> visual >> logical >> hidden >>
        hiddenSizes >> length >> count >> movable >> clickable >> highlight >> stretchLast >>
        cascading >> stretch >> contents >> defaultSize >> minimumSize >> alignment >> globalMode >>
        runCount;
    // The state must come from a header of the same orientation. Each run covers at least one
    // section, so there can't be more runs than sections, and the mode has to be in range before
    // it is cast to the enum.
    if (in.status() != QDataStream::Ok || orientation != qint32(d->orientation) || count < 0 ||
        runCount < 0 || runCount > count || (order != 0 && order != 1) || globalMode < 0 ||
        globalMode > ResizeToContents)
        return false;
    if (!visual.isEmpty() && (visual.size() != count || logical.size() != count))
        return false;
    if (visual.isEmpty() != logical.isEmpty() || (!hidden.isEmpty() && hidden.size() != count))
        return false;
    // The two maps must be inverses of each other. A duplicate fails too: if logical 0 and 1 both
    // claim visual 1, logical[1] can match only one of them.
    for (int i = 0; i < visual.size(); ++i) {
        const int v = visual[i];
        if (v < 0 || v >= count || logical[v] != i)
            return false;
    }
    for (auto it = hiddenSizes.cbegin(); it != hiddenSizes.cend(); ++it)
        if (it.key() < 0 || it.key() >= count || it.value() < 0)
            return false;
    std::vector<int> sizes;
    std::vector<ResizeMode> modes;
    for (qint32 r = 0; r < runCount; ++r) {
        qint32 size = 0, n = 0, mode = 0;
        in >> size >> n >> mode;
        // A run is checked against the section count before it is expanded, and the sum is taken
        // in 64 bits so that a huge count can't overflow it. Rejecting counts below 1 also keeps
        // the division that follows from dividing by zero.
        if (in.status() != QDataStream::Ok || n < 1 || size < 0 ||
            qint64(sizes.size()) + n > count || mode < 0 || mode > ResizeToContents)
            return false;
        sizes.insert(sizes.end(), size_t(n), size / n);
        modes.insert(modes.end(), size_t(n), ResizeMode(mode));
    }
    // The sort indicator may name any section, as setSortIndicator lets it. A layout of
    // another section count than the model's would leave sections without columns (or
    // columns without sections) and drift further with every insert: it is refused.
    if (int(sizes.size()) != count || sortSection < -1 || defaultSize < 0 || minimumSize < -1 ||
        (model() && count != modelSectionCount()))
        return false;
    // Hidden marks (by visual index) and remembered sizes (by logical index) go together.
    if (hidden.count(true) != hiddenSizes.size())
        return false;
    // With equal numbers of marks and sizes, finding a mark for each size proves they match one to
    // one. An empty bit array has no marks, so the sizes are empty as well and no bit is tested.
    for (auto it = hiddenSizes.cbegin(); it != hiddenSizes.cend(); ++it)
        if (!hidden.testBit(visual.isEmpty() ? it.key() : visual[it.key()]))
            return false;

    d->sortIndicatorOrder = Qt::SortOrder(order);
    d->sortIndicatorSection = sortSection;
    d->sortIndicatorShown = sortShown;
    d->visualIndices.assign(visual.begin(), visual.end());
    d->logicalIndices.assign(logical.begin(), logical.end());
    d->sectionHidden = hidden;
    d->hiddenSectionSize = hiddenSizes;
    d->movableSections = movable;
    d->clickableSections = clickable;
    d->highlightSelected = highlight;
    d->stretchLastSection = stretchLast;
    d->cascadingResizing = cascading;
    // The counters follow the restored modes, whatever the bytes said.
    Q_UNUSED(stretch)
    Q_UNUSED(contents)
    d->stretchSections = int(std::count(modes.begin(), modes.end(), Stretch));
    d->contentsSections = int(std::count(modes.begin(), modes.end(), ResizeToContents));
    d->defaultSectionSize = defaultSize;
    d->minimumSectionSize = minimumSize;
    d->defaultAlignment = Qt::Alignment(alignment);
    d->globalResizeMode = ResizeMode(globalMode);
    // Sizes come back as saved: a section hidden with its room kept (setSectionHidden with
    // keepSize) keeps that room.
    d->sizes = std::move(sizes);
    d->modes = std::move(modes);
    // The restored sizes have no zoom base yet, so the next zoom takes them as its base.
    d->baseSizes.assign(d->sizes.size(), -1);
    d->rebuildPositions();
    d->cachedSizeHint = QSize(-1, -1);
    // Sent after the whole layout is in place, so slots see the restored header.
    emit sortIndicatorChanged(d->sortIndicatorSection, d->sortIndicatorOrder);
    viewport()->update();
    return true;
}
