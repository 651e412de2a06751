// How an item model holds its data source: one counted reference and one observer entry.
#pragma once

#include "TVQDataSourceObserver.h"

#include <utility>

namespace tvq {

// The held source loses the observer and its reference (which may delete it), the next one
// gains both; either may be null.
template<class Source>
void rebindObservedSource(Source *&held, Source *next, TVQDataSourceObserver *observer)
{
    if (Source *old = std::exchange(held, nullptr)) {
        old->removeObserver(observer);
        old->release();
    }
    held = next;
    if (held) {
        held->retain();
        held->addObserver(observer);
    }
}

} // namespace tvq
