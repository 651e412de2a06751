#pragma once

#include <bodies/CPolyhedronBody.h>

namespace vmk {

class CBody;

// A body seen as a polyhedron: the body itself when it is one, otherwise a polyhedral copy
// made for the view and freed with it.
class PolyhedronView
{
public:
    explicit PolyhedronView(const CBody *body);
    ~PolyhedronView();
    PolyhedronView(const PolyhedronView &) = delete;
    PolyhedronView &operator=(const PolyhedronView &) = delete;

    // Null when the body has no polyhedral form.
    const CPolyhedronBody *get() const { return m_body; }

private:
    const CPolyhedronBody *m_body = nullptr;
    CPolyhedronBody *m_made = nullptr;
};

} // namespace vmk
