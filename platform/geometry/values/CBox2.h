#pragma once

#include <values/CVec2.h>

#include <algorithm>
#include <limits>

namespace vmk {

// An axis-aligned 2D box of a minimum and a maximum corner. An empty box has its minimum at
// +infinity and its maximum at -infinity (the largest values for integers), so that extending
// it by a point gives that point.
template<class T>
struct TBox2
{
    TVec2<T> min{Far(), Far()};
    TVec2<T> max{-Far(), -Far()};

    constexpr TBox2() = default;
    constexpr TBox2(const TVec2<T> &minimum, const TVec2<T> &maximum)
        : min(minimum)
        , max(maximum)
    {}

    static constexpr T Far()
    {
        return std::numeric_limits<T>::has_infinity ? std::numeric_limits<T>::infinity()
                                                    : std::numeric_limits<T>::max();
    }

    bool IsEmpty() const { return max.x < min.x || max.y < min.y; }
    void SetEmpty() { *this = TBox2(); }
    void Extend(const TVec2<T> &p)
    {
        min.x = std::min(min.x, p.x), min.y = std::min(min.y, p.y);
        max.x = std::max(max.x, p.x), max.y = std::max(max.y, p.y);
    }
    void Extend(const TBox2 &b)
    {
        if (!b.IsEmpty())
            Extend(b.min), Extend(b.max);
    }
    TVec2<T> Center() const { return (min + max) / T(2); }
    TVec2<T> Size() const { return IsEmpty() ? TVec2<T>() : max - min; }
    bool Contains(const TVec2<T> &p, T tolerance = T(0)) const
    {
        return p.x >= min.x - tolerance && p.x <= max.x + tolerance && p.y >= min.y - tolerance &&
               p.y <= max.y + tolerance;
    }
    // Touching boxes intersect.
    bool Intersects(const TBox2 &b, T tolerance = T(0)) const
    {
        return !IsEmpty() && !b.IsEmpty() && min.x <= b.max.x + tolerance &&
               b.min.x <= max.x + tolerance && min.y <= b.max.y + tolerance &&
               b.min.y <= max.y + tolerance;
    }
    bool operator==(const TBox2 &o) const { return min == o.min && max == o.max; }
    bool operator!=(const TBox2 &o) const { return !(*this == o); }
};

using CBox2 = TBox2<double>;
using CBox2f = TBox2<float>;
using CBox2i = TBox2<int>;

} // namespace vmk
