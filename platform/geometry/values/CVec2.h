#pragma once

#include <cmath>

namespace vmk {

// A 2D point or vector. CVec2 is the double form the geometry works in; float and int forms
// serve display and pixel code.
template<class T>
struct TVec2
{
    T x = T(0);
    T y = T(0);

    constexpr TVec2() = default;
    constexpr TVec2(T xValue, T yValue)
        : x(xValue)
        , y(yValue)
    {}
    template<class U>
    constexpr explicit TVec2(const TVec2<U> &other)
        : x(T(other.x))
        , y(T(other.y))
    {}

    T &operator[](int i) { return i == 0 ? x : y; }
    T operator[](int i) const { return i == 0 ? x : y; }

    TVec2 operator+(const TVec2 &o) const { return {x + o.x, y + o.y}; }
    TVec2 operator-(const TVec2 &o) const { return {x - o.x, y - o.y}; }
    TVec2 operator-() const { return {-x, -y}; }
    TVec2 operator*(T s) const { return {x * s, y * s}; }
    TVec2 operator/(T s) const { return {x / s, y / s}; }
    TVec2 &operator+=(const TVec2 &o) { return *this = *this + o; }
    TVec2 &operator-=(const TVec2 &o) { return *this = *this - o; }
    TVec2 &operator*=(T s) { return *this = *this * s; }
    bool operator==(const TVec2 &o) const { return x == o.x && y == o.y; }
    bool operator!=(const TVec2 &o) const { return !(*this == o); }

    T Dot(const TVec2 &o) const { return x * o.x + y * o.y; }
    // The z of the 3D cross product: positive when o turns anticlockwise from this.
    T Cross(const TVec2 &o) const { return x * o.y - y * o.x; }
    T LengthSq() const { return Dot(*this); }
    double Length() const { return std::sqrt(double(LengthSq())); }
    double DistanceTo(const TVec2 &o) const { return (*this - o).Length(); }
    // Anticlockwise perpendicular.
    TVec2 Perp() const { return {-y, x}; }
    bool IsEqual(const TVec2 &o, double tolerance) const
    {
        return (*this - o).LengthSq() <= tolerance * tolerance;
    }
    // Scales to unit length; a zero vector stays as it is and answers false.
    bool Normalize()
    {
        const double length = Length();
        if (length == 0.0)
            return false;
        x = T(x / length), y = T(y / length);
        return true;
    }
    TVec2 Normalized() const
    {
        TVec2 v = *this;
        v.Normalize();
        return v;
    }
};

template<class T>
TVec2<T> operator*(T s, const TVec2<T> &v)
{
    return v * s;
}

using CVec2 = TVec2<double>;
using CVec2f = TVec2<float>;
using CVec2i = TVec2<int>;

} // namespace vmk
