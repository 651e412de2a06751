#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ikat {

// What a property is called and where it is shown. Every EDO of a kind carries the same few
// dozen of them, so a model keeps each once.
struct PropertyLabel
{
    std::u16string name;
    std::u16string displayName;
    std::u16string displayCategory;
};

// The model's pool of labels; a label's address stays valid for the pool's life.
class PropertyLabels
{
public:
    PropertyLabels() = default;
    PropertyLabels(const PropertyLabels &) = delete;
    PropertyLabels &operator=(const PropertyLabels &) = delete;

    // The pooled label of these texts (null texts read as empty), added on first use.
    const PropertyLabel *intern(const char16_t *name, const char16_t *displayName,
                                const char16_t *displayCategory);

private:
    struct Key
    {
        std::u16string_view name;
        std::u16string_view displayName;
        std::u16string_view displayCategory;
        bool operator==(const Key &other) const;
    };
    struct KeyHash
    {
        size_t operator()(const Key &key) const;
    };

    // A deque, so that the keys' views into the labels never move.
    std::deque<PropertyLabel> m_labels;
    std::unordered_map<Key, const PropertyLabel *, KeyHash> m_index;
};

} // namespace ikat
