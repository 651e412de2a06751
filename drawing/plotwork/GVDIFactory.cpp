#include "GVDIFactory.h"

#include "GVectorArc.h"
#include "GVectorCircle.h"
#include "GVectorHatch.h"
#include "GVectorPoint.h"
#include "GVectorPolyline.h"
#include "GVectorText.h"

std::unique_ptr<GPlotworkItem> GVDIFactory::createItem(int kind, int id, GPlotwork *owner,
                                                       int color)
{
    switch (kind) {
    case vdiPoint:
        return std::make_unique<GVectorPoint>(id, owner, color);
    case vdiText:
        return std::make_unique<GVectorText>(id, owner, color);
    case vdiLine:
        return std::make_unique<GVectorLine>(id, owner, color);
    case vdiArc:
        return std::make_unique<GVectorArc>(id, owner, color);
    case vdiHatch:
        return std::make_unique<GVectorHatch>(id, owner, color);
    case vdiCircle:
        return std::make_unique<GVectorCircle>(id, owner, color);
    case vdiPolyline:
        return std::make_unique<GVectorPolyline>(id, owner, color);
    default:
        return nullptr;
    }
}
