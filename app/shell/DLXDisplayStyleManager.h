// Turns project data into render state: the state set of each element (its solid colour or its
// texture), the line state set of each element type, the axis-grid display settings and shared
// overlay state sets. Equal requests share one state set: the caches are keyed by value. One
// per process; the project window loads it after the material library.
#pragma once

#include "TVQTable.h"

#include <CRefPtr.h>
#include <CStateSet.h>

#include <QColor>

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

class DLXEdoData;
class TVQModel;

class DLXDisplayStyleManager
{
public:
    using StateSet = vmk::CRefPtr<vmk::CStateSet>;

    static DLXDisplayStyleManager *instance();

    void loadProject(const TVQModel &model);
    // Takes the element type's edited line colour and transparency into its line state set.
    void refreshElementType(int elementTypeId);
    // Takes the texture's edited record and picture (none when the record is gone) into the
    // state sets made for it, which the views' nodes hold: their next frame shows the edit.
    void refreshTexture(quint64 textureId);

    int priority(int elementTypeId) const; // -1 without a record
    StateSet wireframeStateSet(int elementTypeId);
    // An EDO or sliced-EDO id; the default set for an id neither table knows.
    StateSet solidStateSet(quint64 objectId, bool twoSided)
    {
        return createSolidStateSet(objectId, twoSided);
    }
    StateSet createSolidStateSet(quint64 objectId, bool twoSided);
    // The element's solid set when it has no texture record.
    StateSet textureStateSet(quint64 objectId, bool twoSided);
    // The same for an EDO of the loaded model data, whose element type (and so polygon offset)
    // is known there: its record is read for the colour and texture alone.
    StateSet solidStateSet(const DLXEdoData &edo, bool twoSided);
    StateSet textureStateSet(const DLXEdoData &edo, bool twoSided);

    bool xRay() const;
    void setXRay(bool on);
    QColor upperColor() const { return axisColour("upperColor"); }
    void setUpperColor(const QColor &colour) { setAxisColour("upperColor", colour); }
    QColor lowerColor() const { return axisColour("lowerColor"); }
    void setLowerColor(const QColor &colour) { setAxisColour("lowerColor", colour); }
    QColor otherColor() const { return axisColour("otherColor"); }
    void setOtherColor(const QColor &colour) { setAxisColour("otherColor", colour); }
    float lableSize() const;
    void setLableSize(float size);

    static StateSet defaultSolidStateSet();
    static StateSet selectionStateSet();
    // Red: what the walker runs into.
    static StateSet highlightStateSet();
    static StateSet walkPathStateSet();
    static StateSet overlayLineStateSet();
    static StateSet redLineStateSet();
    static StateSet overlayStateSet();
    static StateSet markerStateSet(bool green);

private:
    // {colour or texture id, polygon offset, two-sided}
    using ValueKey = std::tuple<quint64, int, bool>;
    // Where the fields every element's look reads sit in their records (-1: no such field).
    struct FieldIndexes
    {
        int edoTypeId = -1;
        int solidColor = -1;
        int textureId = -1;
        int slicedEdoId = -1;
        int typeId = -1;
        int polygonOffset = -1;
    };

    DLXDisplayStyleManager() = default;
    TVQRecord edoRecord(quint64 objectId) const;
    int polygonOffsetOf(quint64 elementTypeId) const;
    using LookOfRecord = StateSet (DLXDisplayStyleManager::*)(const TVQRecord &edo,
                                                              int polygonOffset, bool twoSided);
    // The look of the EDO record found by id (its element type read from it) or of a loaded
    // EDO; the default set without a record.
    StateSet lookOf(quint64 objectId, bool twoSided, LookOfRecord look);
    StateSet lookOf(const DLXEdoData &edo, bool twoSided, LookOfRecord look);
    StateSet solidStateSetOf(const TVQRecord &edo, int polygonOffset, bool twoSided);
    StateSet textureStateSetOf(const TVQRecord &edo, int polygonOffset, bool twoSided);
    TVQRecord axisSetting() const;
    QColor axisColour(const char *field) const;
    void setAxisColour(const char *field, const QColor &colour);
    StateSet newLineStateSet(const TVQRecord &elementType) const;
    static StateSet newOffsetStateSet(int polygonOffset, bool twoSided);
    static void finishSolid(vmk::CStateSet *set, std::uint32_t colour, bool twoSided);
    static void applyTexture(vmk::CStateSet *set, quint64 textureId);

    TVQTable m_elementTypes;
    TVQTable m_edos;
    TVQTable m_slicedEdos;
    TVQTable m_axisSettings;
    TVQTable m_textures;
    std::map<int, StateSet> m_wireframeSets;
    std::map<ValueKey, StateSet> m_solidSets;
    std::map<ValueKey, StateSet> m_textureSets;
    FieldIndexes m_fields;
    // The element types' records by id, found once per type (see polygonOffsetOf).
    mutable std::unordered_map<quint64, TVQRecord> m_typeRecords;
};
