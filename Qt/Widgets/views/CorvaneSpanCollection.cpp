#include "CorvaneSpanCollection.h"

#include <QSet>

#include <algorithm>

CorvaneSpanCollection::~CorvaneSpanCollection()
{
    clear();
}

void CorvaneSpanCollection::addSpan(Span *span)
{
    m_spans.push_back(span);
    indexSpan(span);
}

// Puts the span into the entry of its top row (made from the nearest entry above when there is
// none: the spans that still reach the new row) and into every later entry of a row it covers.
void CorvaneSpanCollection::indexSpan(Span *span)
{
    auto entry = m_index.find(-span->top);
    if (entry == m_index.end()) {
        SubIndex covering;
        const auto above = m_index.lowerBound(-span->top);
        if (above != m_index.end()) {
            for (Span *other : *above) {
                if (other->bottom >= span->top)
                    covering.insert(-other->left, other);
            }
        }
        entry = m_index.insert(-span->top, covering);
    }
    entry->insert(-span->left, span);
    // Entries of rows below the top come first in the map (their keys are smaller).
    for (auto it = m_index.lowerBound(-span->bottom); it != entry; ++it)
        it->insert(-span->left, span);
}

// Takes the span out of every entry. An entry where no span starts any more goes: the entry
// above it holds every span that still covers its rows.
void CorvaneSpanCollection::unindexSpan(Span *span)
{
    for (auto it = m_index.begin(); it != m_index.end();) {
        const auto found = it->find(-span->left);
        if (found != it->end() && *found == span)
            it->erase(found);
        const int row = -it.key();
        const bool starts = std::any_of(it->cbegin(), it->cend(),
                                        [row](const Span *other) { return other->top == row; });
        it = starts ? std::next(it) : m_index.erase(it);
    }
}

void CorvaneSpanCollection::rebuildIndex()
{
    m_index.clear();
    for (Span *span : m_spans)
        indexSpan(span);
}

void CorvaneSpanCollection::updateSpan(Span *span, int oldHeight)
{
    Q_UNUSED(oldHeight);
    unindexSpan(span);
    if (span->height() <= 0 && span->width() <= 0) {
        m_spans.remove(span);
        delete span;
        return;
    }
    indexSpan(span);
}

CorvaneSpanCollection::Span *CorvaneSpanCollection::spanAt(int x, int y) const
{
    const auto entry = m_index.lowerBound(-y);
    if (entry == m_index.end())
        return nullptr;
    const auto found = entry->lowerBound(-x);
    if (found == entry->end())
        return nullptr;
    Span *span = *found;
    return span->right >= x && span->bottom >= y ? span : nullptr;
}

QList<CorvaneSpanCollection::Span *> CorvaneSpanCollection::spansInRect(int x, int y, int w,
                                                                        int h) const
{
    QSet<Span *> found;
    // From the entry at or above the rectangle's last row up to the one at or above its first.
    for (auto entry = m_index.lowerBound(-(y + h)); entry != m_index.end(); ++entry) {
        for (auto it = entry->lowerBound(-(x + w)); it != entry->end(); ++it) {
            Span *span = *it;
            if (span->right >= x && span->bottom >= y)
                found.insert(span);
        }
        if (-entry.key() <= y)
            break;
    }
    return found.values();
}

void CorvaneSpanCollection::clear()
{
    m_index.clear();
    for (Span *span : m_spans)
        delete span;
    m_spans.clear();
}

void CorvaneSpanCollection::updateInsertedRows(int start, int end)
{
    updateInserted(start, end, true);
}

void CorvaneSpanCollection::updateInsertedColumns(int start, int end)
{
    updateInserted(start, end, false);
}

void CorvaneSpanCollection::updateRemovedRows(int start, int end)
{
    updateRemoved(start, end, true);
}

void CorvaneSpanCollection::updateRemovedColumns(int start, int end)
{
    updateRemoved(start, end, false);
}

// A span starting at or after the first inserted line moves; one that starts before it and
// reaches it grows.
void CorvaneSpanCollection::updateInserted(int start, int end, bool rows)
{
    if (m_spans.empty())
        return;
    const int delta = end - start + 1;
    for (Span *span : m_spans) {
        int &first = rows ? span->top : span->left;
        int &last = rows ? span->bottom : span->right;
        if (start <= first)
            first += delta;
        if (start <= last)
            last += delta;
    }
    rebuildIndex();
}

// Each line moves up by the number of removed lines before it; a span loses the removed lines
// it covered and goes when none or only one cell is left.
void CorvaneSpanCollection::updateRemoved(int start, int end, bool rows)
{
    if (m_spans.empty())
        return;
    const auto removedBefore = [&](int line) { return qMax(0, qMin(line - 1, end) - start + 1); };
    for (Span *span : m_spans) {
        int &first = rows ? span->top : span->left;
        int &last = rows ? span->bottom : span->right;
        const int newFirst = first - removedBefore(first);
        last -= removedBefore(last + 1);
        first = newFirst;
        span->willBeDeleted = last < first || (span->height() == 1 && span->width() == 1);
    }
    for (auto it = m_spans.begin(); it != m_spans.end();) {
        if ((*it)->willBeDeleted) {
            delete *it;
            it = m_spans.erase(it);
        } else {
            ++it;
        }
    }
    rebuildIndex();
}

bool CorvaneSpanCollection::cleanSpanSubIndex(SubIndex &subIndex, int y, bool update)
{
    SubIndex kept;
    bool startsHere = false;
    for (auto it = subIndex.cbegin(); it != subIndex.cend(); ++it) {
        Span *span = *it;
        if (span->willBeDeleted)
            continue;
        kept.insert(update ? -span->left : it.key(), span);
        startsHere = startsHere || span->top == y;
    }
    subIndex = kept;
    return !startsHere;
}
