#pragma once

#include "PlotworkGlobal.h"

#include <QString>

#include <memory>
#include <vector>

class GLayers;
class GPlotwork;
class PlotStreamReader;
class PlotStreamWriter;

// One layer: an id stored in item records, a name, a colour and a visible flag for the host.
struct PLOTWORK_EXPORT GLayer
{
    GLayers *owner = nullptr;
    int id = 0;
    QString name;
    int color = 0xFFFFFF;
    quint8 visible = 1;
};

// The layers of a drawing; the layer with id 0 always exists and comes first after reading.
class PLOTWORK_EXPORT GLayers
{
public:
    explicit GLayers(GPlotwork *owner);
    // Frees the layers as clear does: each is a change of the drawing.
    ~GLayers();
    GLayers(const GLayers &) = delete;
    GLayers &operator=(const GLayers &) = delete;

    int count() const { return int(m_layers.size()); }
    // Null for an index out of range.
    GLayer *item(int index) const;
    // -1 for a layer that is not in the list.
    int indexOf(const GLayer *layer) const;
    // The first layer with the id, or with exactly the name; null when none has it.
    GLayer *itemByID(int id) const;
    GLayer *itemByName(const QString &name) const;
    GLayer *curLayer() const { return m_current; }
    // The layer of that name, made when missing with the next free id (a change of the
    // drawing).
    GLayer *add(const QString &name);
    // Nothing happens for an index out of range or a layer that still holds items. Erasing the
    // current layer makes the first remaining one current.
    void erase(int index);
    // Answers the layer's index (-1 when it is not in the list) and erases it, unless it is the
    // first layer.
    int remove(GLayer *layer);
    // Frees every layer, each a change of the drawing; no layer is current afterwards.
    void clear();

    void saveToStream(PlotStreamWriter &writer) const;
    void loadFromStream(PlotStreamReader &reader);

private:
    GLayer *addLayer(int id, const QString &name);
    void ensureLayerZeroFirst();
    bool layerUsed(const GLayer *layer) const;

    GLayer *m_current = nullptr;
    std::vector<std::unique_ptr<GLayer>> m_layers;
    GPlotwork *m_owner;
};
