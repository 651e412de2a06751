#pragma once

#include "PlotworkGlobal.h"

#include <GCoordTrans.h>
#include <PlotbaseTypes.h>
#include <values/CBox2.h>

#include <QString>

#include <memory>
#include <vector>

struct GLayer;
class GVDICoordData;
class GPlotwork;
class GVDIVisitor;
class PlotStreamReader;
class PlotStreamWriter;
class QPainter;

// The kind of a drawing item, stored as one byte in the drawing stream.
enum EnVDIType : quint8 {
    vdiPoint = 0,
    vdiText = 1,
    vdiLine = 2,
    vdiArc = 3,
    vdiHatch = 4,
    vdiCircle = 5,
    vdiPolyline = 6
};

// The painting level of each kind's items: lower levels paint first, so fills lie beneath lines
// and points on top.
constexpr int vdiDisplayLevel(EnVDIType kind)
{
    switch (kind) {
    case vdiPoint:
        return 3;
    case vdiText:
        return 2;
    case vdiHatch:
        return 0;
    default:
        return 1;
    }
}

// COLORREF values the items draw with besides their own colour.
constexpr int ElasticColor = 0xFFFFFF;
constexpr int SelectedColor = 0xFF0000;

// What every item of a drawing shares: id, owner, colour, layer, selection, host data, box.
class PLOTWORK_EXPORT GPlotworkItem
{
public:
    GPlotworkItem(GPlotwork *owner, int id, int color, EnVDIType kind, int displayLevel);
    virtual ~GPlotworkItem();
    GPlotworkItem(const GPlotworkItem &) = delete;
    GPlotworkItem &operator=(const GPlotworkItem &) = delete;

    EnVDIType itemType() const { return m_kind; }
    int id() const { return m_id; }
    GPlotwork *owner() const { return m_owner; }
    int color() const { return m_color; }
    // A new colour rebuilds the box and counts a change; the same one does nothing.
    void setColor(int color);
    int displayLevel() const { return m_displayLevel; }
    GLayer *layer() const { return m_layer; }
    const QString &extData() const { return m_extData; }
    // A new host text rebuilds the box and counts a change, like a new colour.
    void setExtData(const QString &extData);
    // Sets only the layer pointer; the layer should be one of the owner's.
    void setLayer(GLayer &layer) { m_layer = &layer; }
    bool selected() const { return m_selected; }
    // Within a drawing through its selection set (which reports the change); an item outside
    // any drawing only takes the flag.
    void setSelected(bool selected);
    // Host data, stored and copied; setting them reports nothing.
    const QString &blockName() const { return m_blockName; }
    void setBlockName(const QString &name) { m_blockName = name; }
    int blockTypeID() const { return m_blockTypeID; }
    void setBlockTypeID(int id) { m_blockTypeID = id; }
    int blockID() const { return m_blockID; }
    void setBlockID(int id) { m_blockID = id; }
    int relationID() const { return m_relationID; }
    void setRelationID(int id) { m_relationID = id; }
    int enableType() const { return m_enableType; }
    void setEnableType(int type) { m_enableType = type; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    double currentScale() const { return m_currentScale; }
    const vmk::CBox2 &outRect() const { return m_outRect; }

    virtual void buildOutRect() = 0;
    void rebuildOutRect() { buildOutRect(); }

    // Removes the item from its drawing, which destroys it: nothing may touch the item
    // afterwards. An item outside any drawing stays.
    virtual void erase();
    // Only texts carry text attributes.
    virtual bool hasTextAttr() const;
    virtual bool pastable() const { return true; }

    // Takes the other item's colour, host data, box and scale, and its layer when both are of
    // one drawing; id, owner, level, selection and block stay. A kind also takes the geometry
    // and style of an item of its own kind.
    virtual void assign(const GPlotworkItem &other);
    // A copy outside any drawing, with this item's id.
    std::unique_ptr<GPlotworkItem> clone() const;
    // A copy added to the target, which owns it: it keeps this item's id when that is free
    // there and takes the target's next free id otherwise (always within this item's drawing).
    GPlotworkItem *clone(GPlotwork &target) const;
    // A snapshot of the geometry, to undo or replay an edit.
    virtual std::unique_ptr<GVDICoordData> createCoordData() const = 0;
    // Takes the geometry of a snapshot of the item's kind; another kind's changes nothing.
    virtual void setCoordData(const GVDICoordData &data) = 0;

    // The properties the item has; values are decimal texts unless a kind says otherwise. A
    // property the item does not have reads as the empty text and ignores being set.
    virtual std::vector<GVDEPropType> propTypes() const;
    virtual QString propValue(GVDEPropType type) const;
    virtual void setPropValue(GVDEPropType type, const QString &value);

    // The point lies on the item within the tolerance (world units). A kind that does not say
    // is never hit.
    virtual bool hitTest(const vmk::CVec2 &p, double tolerance) const;
    // Selection by the rectangle from p1 to p2: a window (dragged left to right) needs the whole
    // item inside, a crossing rectangle (right to left) any part of it. A kind that does not say
    // is never selected.
    virtual bool hitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance) const;
    virtual int gripCount() const = 0;
    virtual vmk::CVec2 grip(int index) const = 0;
    // Hands the item to the visitor's operation for its kind; an edit then rebuilds the box and
    // counts a change.
    virtual void accept(GVDIVisitor &visitor) = 0;

    // Elastically, selected or normally, as the item stands.
    void draw(QPainter *dc, const GCoordTrans &trans, bool elastic) const;
    virtual void doDrawNormal(QPainter *dc, const GCoordTrans &trans) const = 0;
    virtual void doDrawSelected(QPainter *dc, const GCoordTrans &trans) const = 0;
    virtual void doDrawElastic(QPainter *dc, const GCoordTrans &trans) const = 0;

protected:
    // Reads the common header of the record; a kind reads it first, then its payload.
    virtual void doLoadFromStream(PlotStreamReader &reader);
    // Writes the kind byte and the common header, always in the current form; a kind writes
    // them first, then its payload.
    virtual void saveToStream(PlotStreamWriter &writer) const;
    void setOutRect(const vmk::CBox2 &box) { m_outRect = box; }
    // Counts a change of the item's data in its drawing, after rebuilding the box when the
    // change moved the geometry.
    void doDataChanged(bool rebuild);
    // What accept does after the visitor's operation.
    void afterVisit(const GVDIVisitor &visitor);

private:
    friend class GPlotwork;
    friend class GPlotworkSelSet;
    void setOwner(GPlotwork *owner) { m_owner = owner; }
    void setID(int id) { m_id = id; }
    // Reads the record after its kind byte.
    void loadFromStream(PlotStreamReader &reader) { doLoadFromStream(reader); }
    // For a drawing that has no layer left to put an arriving item on.
    void clearLayer() { m_layer = nullptr; }
    std::unique_ptr<GPlotworkItem> makeCopy(GPlotwork *target) const;
    void setSelectedFlag(bool selected) { m_selected = selected; }

    EnVDIType m_kind;
    int m_id;
    GPlotwork *m_owner;
    int m_color;
    int m_displayLevel;
    GLayer *m_layer = nullptr;
    QString m_extData;
    bool m_selected = false;
    QString m_blockName;
    int m_blockTypeID = -1;
    int m_blockID = -1;
    int m_relationID = -1;
    int m_enableType = -1;
    int m_tag = 0;
    double m_currentScale = 1.0;
    vmk::CBox2 m_outRect;
};
