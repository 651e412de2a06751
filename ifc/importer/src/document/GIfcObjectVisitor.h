// Visitor of the document's spatial tree (the converters' base).
#pragma once

class GIfcObject;

class GIfcObjectVisitor
{
public:
    virtual ~GIfcObjectVisitor() = default;
    // True to go into the object's children.
    virtual bool enter(GIfcObject &object) = 0;
    // True to go on with the next sibling.
    virtual bool leave(GIfcObject &object) = 0;
};
