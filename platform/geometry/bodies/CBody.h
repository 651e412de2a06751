#pragma once

#include <objects/CGeometry.h>
#include <values/CBox3.h>

namespace vmk {

class CBrepBody;
class CPolyhedronBody;

// A solid. Every kind can answer its box and volume and give a polyhedral and a boundary copy of
// itself.
class CBody : public CGeometry
{
public:
    CBody *Clone() const override = 0;

    virtual CBox3 Box() const = 0;
    virtual double Volume() const = 0;
    virtual bool IsEmpty() const = 0;
    // Whether the body is an open surface rather than a closed solid.
    virtual bool IsShell() const { return false; }
    // A new polyhedron body of the same shape (arcs as chords), or null when there is none.
    virtual CPolyhedronBody *CreatePolyhedronBody() const = 0;
    // A new boundary body of the same shape, or null when there is none. Made from the polyhedral
    // copy unless the kind knows its faces better.
    virtual CBrepBody *CreateBrepBody() const;
};

} // namespace vmk
