/*
 * Maps a cell's text, font, box and layout settings to a shared layout. Each key field takes part
 * in the comparison, so a change in one of them misses.
 */
#include "CorvaneTextLayoutCache.h"

#include <QTextLayout>

namespace {
// A few screens of cells; past it the cache starts over.
constexpr int maximumLayouts = 4096;
} // namespace

bool CorvaneTextLayoutCache::Key::operator==(const Key &other) const
{
    return box == other.box && wrapMode == other.wrapMode && direction == other.direction &&
           alignment == other.alignment && includeLeading == other.includeLeading &&
           elision == other.elision && text == other.text && font == other.font;
}

uint qHash(const CorvaneTextLayoutCache::Key &key, uint seed)
{
    // The factor 31 tells swapped sizes apart: 20 x 30 gives 650, 30 x 20 gives 950.
    return qHash(key.text, seed) ^ qHash(key.font, seed) ^
           uint(key.box.width() * 31 + key.box.height()) ^ uint(key.wrapMode << 8) ^
           uint(key.alignment << 12) ^ uint(key.direction) ^ uint(key.includeLeading) ^
           uint(key.elision << 16);
}

CorvaneTextLayoutCache::Entry CorvaneTextLayoutCache::find(const Key &key) const
{
    return m_entries.value(key);
}

void CorvaneTextLayoutCache::insert(const Key &key, const Entry &entry)
{
    // Clearing drops the cache's references only; a layout held elsewhere through its shared
    // pointer lives on.
    if (m_entries.size() >= maximumLayouts)
        m_entries.clear();
    m_entries.insert(key, entry);
}
