// An ordered list of Geometry library bodies that the list owns: whatever is still in it when
// it goes away is freed, so a failure half-way through a conversion leaks nothing.
#pragma once

#include <bodies/CBody.h>

#include <vector>

namespace Stepweave {

class BodyList
{
public:
    BodyList() = default;
    BodyList(const BodyList &) = delete;
    BodyList &operator=(const BodyList &) = delete;
    ~BodyList() { clear(); }

    // Takes ownership; null is ignored.
    void append(vmk::CBody *body)
    {
        if (body)
            m_bodies.push_back(body);
    }
    // Moves every body of `other` to the end of this list.
    void takeAll(BodyList &other)
    {
        m_bodies.insert(m_bodies.end(), other.m_bodies.begin(), other.m_bodies.end());
        other.m_bodies.clear();
    }
    // Frees every body and empties the list.
    void clear()
    {
        for (vmk::CBody *body : m_bodies)
            body->Free();
        m_bodies.clear();
    }
    // Hands the bodies over to the caller; the list is empty afterwards.
    std::vector<vmk::CBody *> release()
    {
        std::vector<vmk::CBody *> bodies;
        bodies.swap(m_bodies);
        return bodies;
    }
    // Frees the bodies the predicate refuses, keeping the order of the others.
    template<typename Predicate>
    void keepIf(Predicate keep)
    {
        size_t kept = 0;
        for (vmk::CBody *body : m_bodies) {
            if (keep(*body))
                m_bodies[kept++] = body;
            else
                body->Free();
        }
        m_bodies.resize(kept);
    }

    bool empty() const { return m_bodies.empty(); }
    size_t size() const { return m_bodies.size(); }
    vmk::CBody *operator[](size_t i) const { return m_bodies[i]; }
    std::vector<vmk::CBody *>::const_iterator begin() const { return m_bodies.begin(); }
    std::vector<vmk::CBody *>::const_iterator end() const { return m_bodies.end(); }

private:
    std::vector<vmk::CBody *> m_bodies;
};

} // namespace Stepweave
