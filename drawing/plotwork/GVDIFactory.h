#pragma once

#include "GPlotworkItem.h"

#include <memory>

// Makes the items of one kind. Each kind has one factory in a process-wide registry, which the
// stream reader and clone use to turn a kind into a new item.
class PLOTWORK_EXPORT GVDIFactory
{
public:
    // Registers the factory for its kind unless the kind has one already (the first stays);
    // the highest display level rises to the factory's level.
    GVDIFactory(EnVDIType kind, int displayLevel);
    // A registered factory leaves the registry, so that the kind has none afterwards.
    virtual ~GVDIFactory();
    // Copies register nothing.
    GVDIFactory(const GVDIFactory &other);
    GVDIFactory &operator=(const GVDIFactory &other);

    EnVDIType type() const { return m_type; }
    int displayLevel() const { return m_displayLevel; }
    // A new item of the factory's kind, owned by the caller until it is added to a drawing.
    std::unique_ptr<GPlotworkItem> createItem(GPlotwork *owner, int id, int color) const;

    // The highest display level registered; items paint in rising levels.
    static int maxDisplayLevel();

protected:
    // The factories of the library's own kinds, which the registry makes itself.
    struct BuiltIn
    {};
    GVDIFactory(EnVDIType kind, int displayLevel, BuiltIn);
    // A new item of the factory's class built with these arguments.
    virtual std::unique_ptr<GPlotworkItem> doCreateItem(GPlotwork *owner, int id, int color,
                                                        EnVDIType kind, int displayLevel) const = 0;

private:
    friend PLOTWORK_EXPORT GVDIFactory *GetVDIFacorty(int kind);
    static void registerBuiltIns();

    EnVDIType m_type;
    int m_displayLevel;
};

// The factory registered for the kind, or null when none is.
PLOTWORK_EXPORT GVDIFactory *GetVDIFacorty(int kind);

// The factory of one item class.
template<class Item, EnVDIType Kind, int Level = vdiDisplayLevel(Kind)>
class GVDIItemFactory : public GVDIFactory
{
public:
    GVDIItemFactory()
        : GVDIFactory(Kind, Level)
    {}
    explicit GVDIItemFactory(BuiltIn tag)
        : GVDIFactory(Kind, Level, tag)
    {}

protected:
    std::unique_ptr<GPlotworkItem> doCreateItem(GPlotwork *owner, int id, int color, EnVDIType kind,
                                                int displayLevel) const override
    {
        return std::make_unique<Item>(owner, id, color, kind, displayLevel);
    }
};

class GVectorPoint;
class GVectorText;
class GVectorLine;
class GVectorArc;
class GVectorHatch;
class GVectorCircle;
class GVectorPolyline;

using GVectorPointFactory = GVDIItemFactory<GVectorPoint, vdiPoint>;
using GVectorTextFactory = GVDIItemFactory<GVectorText, vdiText>;
using GVectorLineFactory = GVDIItemFactory<GVectorLine, vdiLine>;
using GVectorArcFactory = GVDIItemFactory<GVectorArc, vdiArc>;
using GVectorHatchFactory = GVDIItemFactory<GVectorHatch, vdiHatch>;
using GVectorCircleFactory = GVDIItemFactory<GVectorCircle, vdiCircle>;
using GVectorPolylineFactory = GVDIItemFactory<GVectorPolyline, vdiPolyline>;
