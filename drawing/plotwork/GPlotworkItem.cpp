/*
 * Implements what items of every kind share: change reporting, selection, copying, and the common
 * header of a stored record. The colour and host text setters store the value, rebuild the box
 * through the kind's buildOutRect and then report to the owning drawing, if there is one.
 * Selecting an owned item goes through the drawing's selection set, which calls back to set the
 * flag. Both clone methods rest on makeCopy, where the kind's factory builds the object and the
 * virtual assign fills it.
 */
#include "GPlotworkItem.h"

#include "GLayers.h"
#include "GPlotwork.h"
#include "GVDIFactory.h"
#include "GVDIVisitor.h"
#include "PlotStream.h"

#include <PlotbaseFunctions.h>

GPlotworkItem::GPlotworkItem(GPlotwork *owner, int id, int color, EnVDIType kind, int displayLevel)
    : m_kind(kind)
    , m_id(id)
    , m_owner(owner)
    , m_color(color)
    , m_displayLevel(displayLevel)
    , m_layer(owner ? owner->layers()->curLayer() : nullptr)
{}

GPlotworkItem::~GPlotworkItem() = default;

void GPlotworkItem::setColor(int color)
{
    if (color != m_color) {
        m_color = color;
        doDataChanged(true);
    }
}

void GPlotworkItem::setExtData(const QString &extData)
{
    if (extData != m_extData) {
        m_extData = extData;
        doDataChanged(true);
    }
}

void GPlotworkItem::assign(const GPlotworkItem &other)
{
    // Writes the fields directly, so copying neither rebuilds the box nor counts a change; the box
    // is taken ready-made from the other item.
    m_color = other.m_color;
    m_extData = other.m_extData;
    m_outRect = other.m_outRect;
    m_tag = other.m_tag;
    m_relationID = other.m_relationID;
    m_enableType = other.m_enableType;
    m_currentScale = other.m_currentScale;
    // A layer is one drawing's: an item of another drawing keeps its own.
    if (m_owner == other.m_owner)
        m_layer = other.m_layer;
}

std::unique_ptr<GPlotworkItem> GPlotworkItem::makeCopy(GPlotwork *target) const
{
    std::unique_ptr<GPlotworkItem> copy = GetVDIFacorty(m_kind)->createItem(target, -1, -1);
    copy->assign(*this);
    return copy;
}

void GPlotworkItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    // For an owned item the set alters list and flag together; raising the flag here first would
    // make the set's add refuse the item.
    if (!m_owner)
        m_selected = selected;
    else if (selected)
        m_owner->selSet()->add(this);
    else
        m_owner->selSet()->remove(this);
}

void GPlotworkItem::erase()
{
    if (m_owner)
        m_owner->remove(this);
}

bool GPlotworkItem::hitTest(const vmk::CVec2 &, double) const
{
    return false;
}

bool GPlotworkItem::hitSelect(const vmk::CVec2 &, const vmk::CVec2 &, double) const
{
    return false;
}

bool GPlotworkItem::hasTextAttr() const
{
    return m_kind == vdiText;
}

void GPlotworkItem::draw(QPainter *dc, const GCoordTrans &trans, bool elastic) const
{
    if (elastic)
        doDrawElastic(dc, trans);
    else if (m_selected)
        doDrawSelected(dc, trans);
    else
        doDrawNormal(dc, trans);
}

std::unique_ptr<GPlotworkItem> GPlotworkItem::clone() const
{
    std::unique_ptr<GPlotworkItem> copy = makeCopy(nullptr);
    copy->m_id = m_id;
    return copy;
}

GPlotworkItem *GPlotworkItem::clone(GPlotwork &target) const
{
    std::unique_ptr<GPlotworkItem> copy = makeCopy(&target);
    // Settled before the add, while the target does not yet hold the copy: item 7 stays 7 in
    // another drawing without a 7, and otherwise gets maxID.
    const bool idTaken = &target == m_owner || target.indexOfID(m_id) >= 0;
    copy->m_id = idTaken ? target.maxID() : m_id;
    return target.item(target.add(std::move(copy)));
}

std::vector<GVDEPropType> GPlotworkItem::propTypes() const
{
    return {vdpExtData, vdpColor};
}

QString GPlotworkItem::propValue(GVDEPropType type) const
{
    if (type == vdpExtData)
        return m_extData;
    if (type == vdpColor)
        return plotbase::intToStr(m_color);
    return {};
}

void GPlotworkItem::setPropValue(GVDEPropType type, const QString &value)
{
    if (type == vdpExtData)
        setExtData(value);
    else if (type == vdpColor)
        setColor(plotbase::strToInt(value));
}

void GPlotworkItem::doDataChanged(bool rebuild)
{
    // The box comes first, so that a listener told by the owner already finds the new one.
    if (rebuild)
        buildOutRect();
    if (m_owner)
        m_owner->doDataChanged();
}

void GPlotworkItem::afterVisit(const GVDIVisitor &visitor)
{
    // A query leaves the item as it was: nothing to rebuild or report.
    if (!visitor.editsItems())
        return;
    doDataChanged(true);
}

void GPlotworkItem::doLoadFromStream(PlotStreamReader &reader)
{
    // The reads must follow the order of writing, since one read too many or too few shifts
    // everything after it. At version 1.5 the block ids are read, the relation id becomes -1
    // without a read, and enable type and scale keep their values.
    const PlotStreamVersion &version = reader.version();
    m_id = reader.i32();
    if (version.number > 1.45) {
        m_blockTypeID = reader.i32();
        m_blockID = reader.i32();
    }
    const int layerId = reader.i32();
    m_color = reader.i32();
    m_extData = version.isOnePointZero() ? QString() : reader.streamString(4);
    m_layer = m_owner ? m_owner->layers()->itemByID(layerId) : nullptr;
    m_relationID = version.number < 1.6 ? -1 : reader.i32();
    if (version.number > 1.7)
        m_enableType = reader.i32();
    if (version.number > 1.9)
        m_currentScale = reader.f64();
}

void GPlotworkItem::saveToStream(PlotStreamWriter &writer) const
{
    // doLoadFromStream does not read this byte back; it starts at the id.
    writer.u8(m_kind);
    writer.i32(m_id);
    writer.i32(m_blockTypeID);
    writer.i32(m_blockID);
    // An item whose layer the stream it came from did not name is stored on layer 0.
    writer.i32(m_layer ? m_layer->id : 0);
    writer.i32(m_color);
    writer.streamString(m_extData, 4);
    writer.i32(m_relationID);
    writer.i32(m_enableType);
    writer.f64(m_currentScale);
}
