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
    ~GLayers();
    GLayers(const GLayers &) = delete;
    GLayers &operator=(const GLayers &) = delete;

    int count() const { return int(m_layers.size()); }
    // Null for an index out of range.
    GLayer *layer(int index) const;
    GLayer *findById(int id) const;
    bool contains(const GLayer *layer) const;
    GLayer *curLayer() const { return m_current; }
    // The layer of that name, made when missing with the next free id.
    GLayer *add(const QString &name);
    // Nothing happens for an index out of range or a layer that still holds items.
    void erase(int index);
    void clear();

    void saveToStream(PlotStreamWriter &writer) const;
    void loadFromStream(PlotStreamReader &reader);

private:
    GLayer *addLayer(int id, const QString &name);
    void ensureLayerZeroFirst();

    GLayer *m_current = nullptr;
    std::vector<std::unique_ptr<GLayer>> m_layers;
    GPlotwork *m_owner;
};
