#pragma once

#include <cstddef>
#include <cstdint>

namespace ikat {

struct BuiltInTrade
{
    int32_t id;
    const char16_t *name;
    const char16_t *displayName;
};

struct BuiltInElementType
{
    int32_t id;
    const char16_t *name;
    const char16_t *displayName;
    const char16_t *category;
    int32_t tradeId;
};

// In registration order: trade 100 first, then 1 to 12; types grouped by trade.
extern const BuiltInTrade kBuiltInTrades[];
extern const std::size_t kBuiltInTradeCount;
extern const BuiltInElementType kBuiltInElementTypes[];
extern const std::size_t kBuiltInElementTypeCount;

} // namespace ikat
