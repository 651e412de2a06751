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

private:
    mutable std::optional<T> m_value;
};
