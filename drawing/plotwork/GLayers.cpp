/*
 * Owns the layers of a drawing, tracks the current one and reads and writes their records. Edits
 * report to the owning drawing through doDataChanged, while construction and reading stay silent
 * by using addLayer and the list directly. Reading ends by putting layer 0 in front and making it
 * current.
 */
#include "GLayers.h"

#include "GPlotwork.h"
#include "GPlotworkItem.h"
#include "PlotStream.h"

#include <algorithm>

namespace {

// id, name length, colour and visible flag.
constexpr int MinLayerRecordSize = 4 + 1 + 4 + 1;

} // namespace

GLayers::GLayers(GPlotwork *owner)
    : m_owner(owner)
{
    // addLayer rather than add: the owner is still being constructed and must not be notified yet.
    m_current = addLayer(0, QStringLiteral("0"));
}

GLayers::~GLayers()
{
    clear();
}

GLayer *GLayers::item(int index) const
{
    return index >= 0 && index < count() ? m_layers[size_t(index)].get() : nullptr;
}

int GLayers::indexOf(const GLayer *layer) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_layers[size_t(i)].get() == layer)
            return i;
    }
    return -1;
}

GLayer *GLayers::itemByID(int id) const
{
    for (const auto &layer : m_layers) {
        if (layer->id == id)
            return layer.get();
    }
    return nullptr;
}

GLayer *GLayers::itemByName(const QString &name) const
{
    for (const auto &layer : m_layers) {
        if (layer->name == name)
            return layer.get();
    }
    return nullptr;
}

// Appends without looking for duplicates or telling the owner. The pointer stays valid when the
// vector grows, because only the unique_ptrs move.
GLayer *GLayers::addLayer(int id, const QString &name)
{
    auto layer = std::make_unique<GLayer>();
    layer->owner = this;
    layer->id = id;
    layer->name = name;
    m_layers.push_back(std::move(layer));
    return m_layers.back().get();
}

GLayer *GLayers::add(const QString &name)
{
    int maxId = 0;
    for (const auto &layer : m_layers) {
        if (layer->name == name)
            return layer.get();
        // The new id is one above the largest: ids 0 and 5 give 6, and gaps are not filled.
        maxId = std::max(maxId, layer->id);
    }
    GLayer *layer = addLayer(maxId + 1, name);
    m_owner->doDataChanged();
    return layer;
}

bool GLayers::layerUsed(const GLayer *layer) const
{
    for (int i = 0; i < m_owner->count(); ++i) {
        if (m_owner->item(i)->layer() == layer)
            return true;
    }
    return false;
}

void GLayers::erase(int index)
{
    GLayer *target = item(index);
    if (!target || layerUsed(target))
        return;
    m_layers.erase(m_layers.begin() + index);
    // When the last layer goes, item(0) is null and no layer is current.
    if (m_current == target)
        m_current = item(0);
    m_owner->doDataChanged();
}

int GLayers::remove(GLayer *layer)
{
    const int index = indexOf(layer);
    // The first layer is kept here, though erase(0) would take it when no item uses it.
    if (index > 0)
        erase(index);
    return index;
}

void GLayers::clear()
{
    // Reset before the first notice, so that a listener never finds a freed layer as the current
    // one.
    m_current = nullptr;
    while (!m_layers.empty()) {
        m_layers.pop_back();
        m_owner->doDataChanged();
    }
}

void GLayers::saveToStream(PlotStreamWriter &writer) const
{
    // loadFromStream reads these fields in the same order and widths; change both together.
    writer.i32(count());
    for (const auto &layer : m_layers) {
        writer.i32(layer->id);
        writer.ansiText(layer->name);
        writer.i32(layer->color);
        writer.u8(layer->visible);
    }
}

void GLayers::loadFromStream(PlotStreamReader &reader)
{
    // Replacing the layers while reading is no change of the drawing.
    m_layers.clear();
    m_current = nullptr;
    const int n = reader.count(reader.i32(), MinLayerRecordSize);
    for (int i = 0; i < n; ++i) {
        // Read in a statement of its own: C++ does not fix the order in which arguments are
        // evaluated, and the id must leave the stream before the name.
        const int id = reader.i32();
        GLayer *layer = addLayer(id, reader.ansiText());
        layer->color = reader.i32();
        layer->visible = reader.u8();
    }
    ensureLayerZeroFirst();
}

void GLayers::ensureLayerZeroFirst()
{
    auto zero = std::find_if(m_layers.begin(), m_layers.end(),
                             [](const auto &layer) { return layer->id == 0; });
    if (zero == m_layers.end()) {
        addLayer(0, QStringLiteral("0"));
        // addLayer may have reallocated the vector, so the iterator is taken anew.
        zero = m_layers.end() - 1;
    }
    // The other layers keep their order: ids 3, 1, 0, 2 become 0, 3, 1, 2.
    std::rotate(m_layers.begin(), zero, zero + 1);
    m_current = m_layers.front().get();
}
