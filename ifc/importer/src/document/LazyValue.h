// A value worked out on its first use and kept: the importer's objects are shared by many
// conversions, so what they read from the engine is read once.
#pragma once

#include <optional>
#include <utility>

template<class T>
class LazyValue
{
public:
    template<class Make>
    const T &get(Make &&make) const
    {
        if (!m_value)
            m_value.emplace(std::forward<Make>(make)());
        return *m_value;
    }
    // The value for its owner's own changes, worked out first when it is not yet.
    template<class Make>
    T &edit(Make &&make)
    {
        get(std::forward<Make>(make));
        return *m_value;
    }
    // Forgets the value: the next get works it out again.
    void reset() { m_value.reset(); }

private:
    mutable std::optional<T> m_value;
};
