/*
 * Looks up project records and turns them into render state sets, which it caches and shares.
 * loadProject fetches the tables and the field positions that later reads depend on, so it has to
 * run before the look-ups. An element's request goes through lookOf, which finds the EDO record
 * and its type's polygon offset and passes both to the solid or the textured builder; without a
 * record the default set is returned. The refresh methods work on the cached sets, so nodes
 * holding one see the edit. Axis settings live in the first record of their table.
 */
#include "DLXDisplayStyleManager.h"

#include "DLXEdoData.h"
#include "DLXMaterialManager.h"
#include "DLXShellNames.h"
#include "TVQField.h"
#include "TVQFieldSchemas.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQTableSchema.h"

#include <CMaterial.h>

#include <climits>

namespace {

// Values handed to the scene library as the state sets' settings.
constexpr int kTranslucentBlending = 0;
constexpr int kOpaqueBlending = 5;
constexpr std::uint32_t kOpaqueFrom = 250; // alpha from which a colour is drawn opaque
constexpr int kAttributeModeLines = 1;
// The width for a type table without a LineWidth field, and the lower limit with one: 0.5 becomes
// 1, 3 stays 3.
constexpr float kLineStateSetWidth = 1.0f;

using StateSet = DLXDisplayStyleManager::StateSet;

vmk::CRefPtr<vmk::CMaterial> material(std::uint32_t diffuse, std::uint32_t ambient,
                                      std::uint32_t specular)
{
    vmk::CRefPtr<vmk::CMaterial> made(new vmk::CMaterial(colourOfArgb(diffuse)));
    made->SetAmbient(colourOfArgb(ambient));
    made->SetSpecular(colourOfArgb(specular));
    return made;
}

// Lit, both faces, with the two-sided lighting effect.
StateSet litStateSet(std::uint32_t diffuse, std::uint32_t ambient, std::uint32_t specular)
{
    StateSet set = vmk::CStateSet::CreateStateSet();
    set->SetLightingEnabled(true);
    set->SetMaterial(material(diffuse, ambient, specular).get());
    set->SetLineWidth(1.0f);
    set->SetFaceMode(vmk::CStateSet::eFaceBoth);
    set->SetTwoSidedLighting(true);
    set->SetShaderEffect(DLXMaterialManager::instance()->twoSideLightingEffect());
    return set;
}

// Drawn over everything, unlit and never clipped.
StateSet overlay(float lineWidth)
{
    StateSet set = vmk::CStateSet::CreateStateSet();
    set->SetDepthTestEnabled(false);
    set->SetDepthTestFunction(vmk::CStateSet::eDepthAlways);
    set->SetLightingEnabled(false);
    set->SetClipPlaneEnabled(false);
    // A width of 0, as overlayStateSet passes, leaves the width of a new state set as it is.
    if (lineWidth > 0)
        set->SetLineWidth(lineWidth);
    return set;
}

// The line colour of an element type: its alpha comes from the transparency percentage.
std::uint32_t lineColour(const TVQRecord &elementType)
{
    // Integer arithmetic: a value of 40 gives 40 * 255 / 100 = 102 (0x66), and 100 gives 255, so a
    // higher percentage means a higher alpha.
    const std::uint32_t alpha =
        std::uint32_t(elementType.asInteger(QStringLiteral("Transparency"))) * 255 / 100;
    return (alpha << 24) | std::uint32_t(elementType.asInteger(QStringLiteral("WireframeColor")));
}

// -1 for a table without the field.
int fieldIndexIn(const TVQTable &table, const char *field)
{
    // The position holds for this table's schema alone, so loadProject works it out again for
    // every project.
    return table.isEmpty() ? -1 : table.tableSchema().fieldSchemas().indexOf(QLatin1String(field));
}

// Read by place: every element's look reads these, and a look-up by name costs more than the
// rest of it. A missing field reads as 0.
quint64 uint64FieldAt(const TVQRecord &record, int index)
{
    return index < 0 ? 0 : record.asUInt64At(index);
}

// Kept for the whole run; made on first request.
template<typename Make>
StateSet shared(StateSet &slot, Make make)
{
    // Later calls skip make and return the same object, so a change made through one caller's
    // pointer shows wherever the set is used.
    if (!slot)
        slot = make();
    return slot;
}

} // namespace

DLXDisplayStyleManager *DLXDisplayStyleManager::instance()
{
    // Built on the first call and destroyed at exit, after main has returned; what the members
    // still hold then is released that late.
    static DLXDisplayStyleManager manager;
    return &manager;
}

void DLXDisplayStyleManager::loadProject(const TVQModel &model)
{
    // The solid sets are kept: their key is colour, offset and sidedness, which mean the same in
    // every project. Line sets are keyed by type id, which another project may use for a different
    // type.
    m_wireframeSets.clear();
    // Their pictures are the closed project's: the material manager let go of them.
    m_textureSets.clear();
    // These records and positions belong to the tables of the previous project. With the positions
    // back at -1, reads by place give 0 until they are resolved again.
    m_typeRecords.clear();
    m_fields = FieldIndexes();
    if (model.isEmpty()) {
        // A closed project's tables go with it: held on, they outlived their model (at the
        // latest when this manager is destroyed at exit).
        m_elementTypes = TVQTable();
        m_edos = TVQTable();
        m_slicedEdos = TVQTable();
        m_textures = TVQTable();
        m_axisSettings = TVQTable();
        return;
    }
    m_elementTypes = model.findTable(QStringLiteral("ElementType"), kDatabase);
    m_edos = model.findTable(QStringLiteral("EDO"), kDatabase);
    m_slicedEdos = model.findTable(QStringLiteral("SlicedEDO"), kDatabase);
    m_textures = model.findTable(QStringLiteral("Texture"), kDatabase);
    m_axisSettings = model.findTable(QStringLiteral("AxisSetting"), kDatabase);
    // Has to follow the table look-ups above, since the positions come from the schemas of the
    // tables just fetched.
    m_fields.edoTypeId = fieldIndexIn(m_edos, "ElementTypeID");
    m_fields.solidColor = fieldIndexIn(m_edos, "SolidColor");
    m_fields.textureId = fieldIndexIn(m_edos, "TextureID");
    m_fields.slicedEdoId = fieldIndexIn(m_slicedEdos, "EDOID");
    m_fields.typeId = fieldIndexIn(m_elementTypes, "ElementTypeID");
    m_fields.polygonOffset = fieldIndexIn(m_elementTypes, "PolygonOffset");
    // Defaults are written only into an axis table that exists but has no record; settings already
    // stored in the project stay as they are.
    if (m_axisSettings.isEmpty() || m_axisSettings.recordCount() > 0)
        return;
    const TVQRecord record = m_axisSettings.newRecord();
    m_axisSettings.appendRecord(record);
    record.setAsFloat(QStringLiteral("lableSize"), 15);
    record.setAsBoolean(QStringLiteral("xRay"), true);
    // The ARGB value is stored as a signed integer: opaque red, 0xFFFF0000, becomes -65536.
    // axisColour casts it back to the same bits.
    record.setAsInteger(QStringLiteral("upperColor"), int(QColor(255, 0, 0, 255).rgba()));
    record.setAsInteger(QStringLiteral("lowerColor"), int(QColor(0, 255, 0, 255).rgba()));
    record.setAsInteger(QStringLiteral("otherColor"), int(QColor(128, 128, 128, 255).rgba()));
}

void DLXDisplayStyleManager::refreshElementType(int elementTypeId)
{
    // A type whose line set was not requested yet needs no refresh: wireframeStateSet will build
    // the set from the record as it is then.
    const auto cached = m_wireframeSets.find(elementTypeId);
    if (cached == m_wireframeSets.end() || m_elementTypes.isEmpty())
        return;
    const TVQRecord record = m_elementTypes.locate(QStringLiteral("ElementTypeID"), elementTypeId);
    if (record.isEmpty())
        return;
    // A type that had no record uses the shared default set: it gets a line set of its own
    // rather than recolouring every element that uses the default.
    if (cached->second.get() == defaultSolidStateSet().get()) {
        cached->second = newLineStateSet(record);
        return;
    }
    // The material may be shared with other sets, so the set gets a copy.
    vmk::CStateSet *set = cached->second.get();
    vmk::CRefPtr<vmk::CMaterial> recoloured(
        set->GetMaterial() ? new vmk::CMaterial(*set->GetMaterial()) : new vmk::CMaterial);
    recoloured->SetDiffuse(colourOfArgb(lineColour(record)));
    // The state set object stays the same and only its material is exchanged, so whoever holds the
    // set gets the new colour.
    set->SetMaterial(recoloured.get());
}

int DLXDisplayStyleManager::priority(int elementTypeId) const
{
    const TVQRecord record =
        m_elementTypes.isEmpty()
            ? TVQRecord()
            : m_elementTypes.locate(QStringLiteral("ElementTypeID"), elementTypeId);
    return record.isEmpty() ? -1 : record.asInteger(QStringLiteral("Priority"));
}

StateSet DLXDisplayStyleManager::wireframeStateSet(int elementTypeId)
{
    // The index operator adds an empty slot for a new id, which is filled just below, so the
    // record is read once per type. An id without a record stores the shared default set, which
    // refreshElementType recognises by its address.
    StateSet &slot = m_wireframeSets[elementTypeId];
    if (!slot) {
        const TVQRecord record =
            m_elementTypes.isEmpty()
                ? TVQRecord()
                : m_elementTypes.locate(QStringLiteral("ElementTypeID"), elementTypeId);
        slot = record.isEmpty() ? defaultSolidStateSet() : newLineStateSet(record);
    }
    return slot;
}

StateSet DLXDisplayStyleManager::newLineStateSet(const TVQRecord &elementType) const
{
    StateSet set = vmk::CStateSet::CreateStateSet();
    const std::uint32_t colour = lineColour(elementType);
    // Diffuse and ambient get the same colour and the specular part is 0; lighting is off for
    // these sets.
    set->SetMaterial(material(colour, colour, 0).get());
    set->SetLightingEnabled(false);
    set->SetAttributeMode(kAttributeModeLines, false);
    float width = kLineStateSetWidth;
    // Asked for first because an element type table may come without this field.
    if (!elementType.findField(QStringLiteral("LineWidth")).isEmpty())
        width =
            std::max(kLineStateSetWidth, float(elementType.asFloat(QStringLiteral("LineWidth"))));
    set->SetLineWidth(width);
    return set;
}

// The EDO record of an EDO id, or of the EDO a sliced EDO was cut from.
TVQRecord DLXDisplayStyleManager::edoRecord(quint64 objectId) const
{
    if (m_edos.isEmpty())
        return TVQRecord();
    // The EDO table is asked first, so an id found there is not looked up among the slices. A
    // slice has no look of its own: its EDOID leads to the EDO whose colour, texture and type are
    // used.
    const TVQRecord edo = m_edos.recordByUniqueId(objectId);
    if (!edo.isEmpty() || m_slicedEdos.isEmpty())
        return edo;
    const TVQRecord sliced = m_slicedEdos.recordByUniqueId(objectId);
    return sliced.isEmpty() ? TVQRecord()
                            : m_edos.recordByUniqueId(uint64FieldAt(sliced, m_fields.slicedEdoId));
}

// Read on every ask, so an edited offset counts at once; a type without a record has none.
// Every element of a type asks: the type's record is found once and read by place.
int DLXDisplayStyleManager::polygonOffsetOf(quint64 typeId) const
{
    if (m_fields.polygonOffset < 0)
        return 0;
    // A new id gets an empty record here, which the test below then fills. A kept record is used
    // only while it is not deleted and still carries this type id; otherwise it is located again.
    // A type without a record is searched for on every ask, so one added later is found.
    TVQRecord &type = m_typeRecords[typeId];
    if (type.isEmpty() || type.isDeleted() || uint64FieldAt(type, m_fields.typeId) != typeId)
        type = m_elementTypes.locate(QStringLiteral("ElementTypeID"), typeId);
    return type.isEmpty() ? 0 : type.asIntegerAt(m_fields.polygonOffset);
}

StateSet DLXDisplayStyleManager::newOffsetStateSet(int polygonOffset, bool twoSided)
{
    StateSet set = vmk::CStateSet::CreateStateSet();
    if (twoSided) {
        set->SetFaceMode(vmk::CStateSet::eFaceBoth);
        set->SetTwoSidedLighting(true);
    }
    // An offset of 50 gives the factor 0.5 and the units 51. Offset 0 still switches the polygon
    // offset on, with 0 and 1.
    set->SetPolygonOffset(true, float(polygonOffset) / 100.0f, float(polygonOffset + 1));
    return set;
}

void DLXDisplayStyleManager::finishSolid(vmk::CStateSet *set, std::uint32_t colour, bool twoSided)
{
    if (twoSided)
        set->SetShaderEffect(DLXMaterialManager::instance()->twoSideLightingEffect());
    // The top byte is the alpha: 0xFA (250) and above count as opaque, 0xF9 (249) is blended as
    // translucent.
    set->SetSceneBlending((colour >> 24) >= kOpaqueFrom ? kOpaqueBlending : kTranslucentBlending);
    set->SetMaterial(colourOfArgb(colour));
}

// Takes the builder as a member pointer, so the solid and the textured look share one record
// search and one fallback. Here the element type comes from the EDO record, which for a slice is
// the record of the EDO it was cut from.
StateSet DLXDisplayStyleManager::lookOf(quint64 objectId, bool twoSided, LookOfRecord look)
{
    const TVQRecord edo = edoRecord(objectId);
    if (edo.isEmpty())
        return defaultSolidStateSet();
    return (this->*look)(edo, polygonOffsetOf(uint64FieldAt(edo, m_fields.edoTypeId)), twoSided);
}

StateSet DLXDisplayStyleManager::lookOf(const DLXEdoData &edo, bool twoSided, LookOfRecord look)
{
    const TVQRecord record = edoRecord(edo.edoId());
    if (record.isEmpty())
        return defaultSolidStateSet();
    // The type id comes from the loaded data, so the record's own ElementTypeID is not read on
    // this path.
    return (this->*look)(record, polygonOffsetOf(edo.elementTypeId()), twoSided);
}

StateSet DLXDisplayStyleManager::createSolidStateSet(quint64 objectId, bool twoSided)
{
    return lookOf(objectId, twoSided, &DLXDisplayStyleManager::solidStateSetOf);
}

StateSet DLXDisplayStyleManager::solidStateSet(const DLXEdoData &edo, bool twoSided)
{
    return lookOf(edo, twoSided, &DLXDisplayStyleManager::solidStateSetOf);
}

StateSet DLXDisplayStyleManager::solidStateSetOf(const TVQRecord &edo, int offset, bool twoSided)
{
    // Stored as a signed integer: its bits are the ARGB colour.
    const auto colour =
        std::uint32_t(m_fields.solidColor < 0 ? 0 : edo.asIntegerAt(m_fields.solidColor));
    // Elements with equal colour, offset and sidedness get the same object. An element whose
    // colour was edited asks with another key and gets another set, so the set its neighbours
    // share is not recoloured. Without a SolidColor field the colour is 0, which has alpha 0 and
    // so takes the translucent blending.
    StateSet &slot = m_solidSets[ValueKey(colour, offset, twoSided)];
    if (!slot) {
        slot = newOffsetStateSet(offset, twoSided);
        finishSolid(slot.get(), colour, twoSided);
    }
    return slot;
}

StateSet DLXDisplayStyleManager::textureStateSet(quint64 objectId, bool twoSided)
{
    return lookOf(objectId, twoSided, &DLXDisplayStyleManager::textureStateSetOf);
}

StateSet DLXDisplayStyleManager::textureStateSet(const DLXEdoData &edo, bool twoSided)
{
    return lookOf(edo, twoSided, &DLXDisplayStyleManager::textureStateSetOf);
}

StateSet DLXDisplayStyleManager::textureStateSetOf(const TVQRecord &edo, int offset, bool twoSided)
{
    const quint64 textureId = uint64FieldAt(edo, m_fields.textureId);
    // Most elements have no texture: they skip the texture sets.
    if (textureId == 0)
        return solidStateSetOf(edo, offset, twoSided);
    const ValueKey textureKey(textureId, offset, twoSided);
    // Looked up before the texture table is searched, so that search is done only until a set
    // exists for the key.
    const auto cached = m_textureSets.find(textureKey);
    if (cached != m_textureSets.end())
        return cached->second;
    const bool hasTexture = !m_textures.isEmpty() &&
                            !m_textures.locate(QStringLiteral("TextureID"), textureId).isEmpty();
    // A texture id without a record falls back to the solid set and is not cached here, so a
    // record added later takes effect on the next request.
    if (!hasTexture)
        return solidStateSetOf(edo, offset, twoSided);
    // The element's colour plays no part in a textured set, which is why it can be missing from
    // the key.
    StateSet set = newOffsetStateSet(offset, twoSided);
    applyTexture(set.get(), textureId);
    m_textureSets[textureKey] = set;
    return set;
}

void DLXDisplayStyleManager::applyTexture(vmk::CStateSet *set, quint64 textureId)
{
    // Used for new sets and again by refreshTexture on existing ones, so picture and effect are
    // always set together.
    DLXMaterialManager *materials = DLXMaterialManager::instance();
    // A picture that cannot be loaded leaves unit 0 empty; the element keeps its look otherwise.
    set->AddTexture(0, materials->texture(textureId).get());
    set->SetShaderEffect(materials->texturedEffect(textureId));
}

void DLXDisplayStyleManager::refreshTexture(quint64 textureId)
{
    // Has to come before the loop: applyTexture asks the material manager for the texture again,
    // and the old picture must be gone by then.
    DLXMaterialManager::instance()->removeCachedTexture(textureId);
    // The sets of one texture lie together: the texture id leads their key.
    const auto first = m_textureSets.lower_bound(ValueKey(textureId, INT_MIN, false));
    // Tuples compare from left to right, so INT_MIN with false is the lowest possible key of this
    // id. For texture 7 the search starts behind all keys of texture 6, covers {7, 0, false} and
    // {7, 0, true}, and the loop ends at the first key with another id.
    for (auto it = first; it != m_textureSets.end() && std::get<0>(it->first) == textureId; ++it)
        applyTexture(it->second.get(), textureId);
}

TVQRecord DLXDisplayStyleManager::axisSetting() const
{
    // An empty record tells the callers that there are no settings: the getters then return a
    // fallback and the setters drop the value.
    return m_axisSettings.isEmpty() || m_axisSettings.recordCount() == 0 ? TVQRecord()
                                                                         : m_axisSettings.record(0);
}

bool DLXDisplayStyleManager::xRay() const
{
    const TVQRecord record = axisSetting();
    // X-ray counts as on without a record, which matches the default that loadProject writes.
    return record.isEmpty() || record.asBoolean(QStringLiteral("xRay"));
}

void DLXDisplayStyleManager::setXRay(bool on)
{
    // The record is a handle to the stored row, so writing through this local constant changes the
    // table.
    const TVQRecord record = axisSetting();
    if (!record.isEmpty())
        record.setAsBoolean(QStringLiteral("xRay"), on);
}

QColor DLXDisplayStyleManager::axisColour(const char *field) const
{
    const TVQRecord record = axisSetting();
    // Without a record the colour is an invalid QColor, which callers can tell from black with
    // isValid(). fromRgba keeps the stored alpha, where fromRgb would make the colour opaque.
    return record.isEmpty() ? QColor()
                            : QColor::fromRgba(QRgb(record.asInteger(QLatin1String(field))));
}

void DLXDisplayStyleManager::setAxisColour(const char *field, const QColor &colour)
{
    const TVQRecord record = axisSetting();
    if (!record.isEmpty())
        record.setAsInteger(QLatin1String(field), int(colour.rgba()));
}

float DLXDisplayStyleManager::lableSize() const
{
    const TVQRecord record = axisSetting();
    // The 12 applies only without a record; a record that loadProject creates starts at 15.
    return record.isEmpty() ? 12.0f : float(record.asFloat(QStringLiteral("lableSize")));
}

void DLXDisplayStyleManager::setLableSize(float size)
{
    const TVQRecord record = axisSetting();
    if (!record.isEmpty())
        record.setAsFloat(QStringLiteral("lableSize"), size);
}

StateSet DLXDisplayStyleManager::defaultSolidStateSet()
{
    // There must be one such object for the whole run: refreshElementType compares addresses with
    // it to tell a type that had no record.
    static StateSet set;
    return shared(set, [] { return litStateSet(0xFFFF0000, 0xFF000000, 0x000000FF); });
}

StateSet DLXDisplayStyleManager::selectionStateSet()
{
    static StateSet set;
    // The static slot above belongs to this function alone. Each shared look needs its own, or the
    // first one made would be returned for the others too.
    return shared(set, [] {
        StateSet made = litStateSet(0xFF4040FF, 0xFF4040FF, 0xFF000000);
        made->SetPolygonOffset(true, 0.02f, 20.0f);
        return made;
    });
}

StateSet DLXDisplayStyleManager::highlightStateSet()
{
    static StateSet set;
    return shared(set, [] {
        StateSet made = litStateSet(0xFFFF2020, 0xFFFF2020, 0xFF000000);
        made->SetPolygonOffset(true, 0.02f, 20.0f);
        return made;
    });
}

StateSet DLXDisplayStyleManager::walkPathStateSet()
{
    static StateSet set;
    return shared(set, [] {
        StateSet made = litStateSet(0x5FEE82EE, 0xFF000000, 0x000000FF);
        // Drawn as lines, with the attribute mode that the element types' line sets use.
        made->SetAttributeMode(kAttributeModeLines, false);
        made->SetPolygonOffset(true, 0.0f, 0.0f);
        return made;
    });
}

StateSet DLXDisplayStyleManager::overlayLineStateSet()
{
    static StateSet set;
    return shared(set, [] { return overlay(2.0f); });
}

StateSet DLXDisplayStyleManager::redLineStateSet()
{
    static StateSet set;
    return shared(set, [] {
        // Starts from a fresh overlay, not from overlayLineStateSet(), whose shared set would
        // otherwise turn red for all its users.
        StateSet made = overlay(2.0f);
        made->SetMaterial(colourOfArgb(0xFFFF0000));
        return made;
    });
}

StateSet DLXDisplayStyleManager::overlayStateSet()
{
    static StateSet set;
    return shared(set, [] { return overlay(0.0f); });
}

// Each caller gets a set of its own, free to change it.
StateSet DLXDisplayStyleManager::markerStateSet(bool green)
{
    // Built without shared(), so every call makes a new set with a new material.
    return green ? litStateSet(0xFF00FF00, 0xFF000000, 0x0000FF00)
                 : litStateSet(0xFFFF0000, 0xFF000000, 0x00FF0000);
}
