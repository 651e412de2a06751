// An assembly of elements; lies as low as its lowest part.
#pragma once

#include "objects/GIfcElement.h"

class GIfcElementAssembly : public GIfcElement
{
    GIFC_DECLARE_NODE
public:
    using GIfcElement::GIfcElement;

    // The least bottom elevation of the element children; the largest real without any.
    double bottomElevation() const override;
};
