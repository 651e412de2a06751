/*
 * Pools property labels so that equal name, display name and category share one stored copy:
 * intern looks the three texts up as views and copies them only when they are new.
 */
#include "PropertyLabels.h"

#include <functional>

namespace ikat {

namespace {

// A string_view must not be built from a null pointer, so null becomes an empty view.
std::u16string_view viewOf(const char16_t *text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

} // namespace

bool PropertyLabels::Key::operator==(const Key &other) const
{
    return name == other.name && displayName == other.displayName &&
           displayCategory == other.displayCategory;
}

size_t PropertyLabels::KeyHash::operator()(const Key &key) const
{
    const std::hash<std::u16string_view> hash;
    size_t seed = hash(key.name);
    for (const std::u16string_view part : {key.displayName, key.displayCategory})
        seed ^= hash(part) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    return seed;
}

const PropertyLabel *PropertyLabels::intern(const char16_t *name, const char16_t *displayName,
                                            const char16_t *displayCategory)
{
    const Key wanted{viewOf(name), viewOf(displayName), viewOf(displayCategory)};
    const auto found = m_index.find(wanted);
    if (found != m_index.end())
        return found->second;
    const PropertyLabel &label = m_labels.emplace_back(
        PropertyLabel{std::u16string(wanted.name), std::u16string(wanted.displayName),
                      std::u16string(wanted.displayCategory)});
    // The key must view the pooled strings, not the caller's buffers, which may be gone by the
    // next lookup.
    m_index.emplace(Key{label.name, label.displayName, label.displayCategory}, &label);
    return &label;
}

} // namespace ikat
