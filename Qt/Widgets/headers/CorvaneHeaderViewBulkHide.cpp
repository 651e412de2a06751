/*
 * Flips hidden marks in bulk by editing the private arrays directly: sizes and hidden bits go by
 * visual index, remembered sizes by logical index. Indexes out of range or already in the wanted
 * state are skipped, and if none is left, nothing is rebuilt or signalled.
 */
#include "CorvaneHeaderView.h"
#include "CorvaneHeaderView_p.h"

void CorvaneHeaderView::setSectionsHidden(const QVector<int> &logicalIndexes, bool hide)
{
    auto *d = headerPrivate();
    executeDelayedItemsLayout();
    const int count = d->sectionCount();
    bool changed = false;
    for (int logical : logicalIndexes) {
        if (logical < 0 || logical >= count)
            continue;
        const int visual = d->visualOf(logical);
        if (d->hiddenAt(visual) == hide)
            continue;
        changed = true;
        if (hide) {
            const int size = d->sizes[size_t(visual)];
            // A zero size is remembered as the default, so showing the section later gives it some
            // width.
            d->hiddenSectionSize.insert(logical, size == 0 ? d->defaultSectionSize : size);
            d->sizes[size_t(visual)] = 0;
            if (d->sectionHidden.size() < count)
                d->sectionHidden.resize(count);
            d->sectionHidden.setBit(visual);
        } else {
            const int size = d->hiddenSectionSize.take(logical);
            d->sizes[size_t(visual)] = size == 0 ? d->defaultSectionSize : size;
            d->sectionHidden.clearBit(visual);
        }
    }
    if (!changed)
        return;
    // No remembered size means no hidden section, so the bits can go.
    if (d->hiddenSectionSize.isEmpty())
        d->sectionHidden.clear();
    d->cachedSizeHint = QSize(-1, -1);
    d->rebuildPositions();
    if (hasAutoResizeSections())
        doDelayedResizeSections();
    viewport()->update();
    emit geometriesChanged();
}
