#include "CorvaneTextHeightCache.h"

namespace {
// Enough for every cell of a few full-screen grids; past it the cache starts over.
constexpr int maximumHeights = 8192;
} // namespace

uint qHash(const CorvaneTextHeightCache::Key &key, uint seed)
{
    return qHash(key.text, seed) ^ qHash(key.font, seed) ^ uint(key.width);
}

int CorvaneTextHeightCache::find(const QString &text, const QFont &font, int width) const
{
    return m_heights.value(Key{text, font, width}, -1);
}

void CorvaneTextHeightCache::insert(const QString &text, const QFont &font, int width, int height)
{
    if (m_heights.size() >= maximumHeights)
        m_heights.clear();
    m_heights.insert(Key{text, font, width}, height);
}
