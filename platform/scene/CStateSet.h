#pragma once

#include "CMaterial.h"
#include "CShaderEffect.h"
#include "CTexture.h"

#include <CRefPtr.h>

#include <array>
#include <cstdint>
#include <map>

namespace vmk {

// How geometry is drawn. A state set is shared by reference between the nodes that use it; the
// renderer groups draws by the values (Key), so equal sets cost nothing extra.
class CStateSet : public CReferenced
{
public:
    enum EnFaceMode { eFaceFront = 0, eFaceBack = 1, eFaceBoth = 2 };
    // Scene blending as callers number it: 0 blends by the colour's alpha, 1 by the colour
    // itself, 2 adds; any other value (callers pass 5) draws opaque.
    enum EnBlending { eBlendAlpha = 0, eBlendColour = 1, eBlendAdd = 2, eBlendNone = 5 };
    // Depth functions in the order of OpenGL's, from "never" (0) to "always" (7).
    enum EnDepthFunction {
        eDepthNever = 0,
        eDepthLess = 1,
        eDepthEqual = 2,
        eDepthLessEqual = 3,
        eDepthGreater = 4,
        eDepthNotEqual = 5,
        eDepthGreaterEqual = 6,
        eDepthAlways = 7
    };
    enum { kTextureUnits = 4 };
    // Kinds of state attribute as callers number them: AddStateAttribute takes a material as
    // eAttributeMaterial.
    enum EnStateAttribute { eAttributeMaterial = 17 };

    static CRefPtr<CStateSet> CreateStateSet();
    CRefPtr<CStateSet> Clone() const;

    void SetAttributeMode(int mode, bool on) { m_attributeModes[mode] = on; }
    // Unset attribute modes answer the fallback.
    bool GetAttributeMode(int mode, bool fallback = false) const;

    void SetLightingEnabled(bool on) { m_lighting = on; }
    bool IsLightingEnabled() const { return m_lighting; }
    void SetTwoSidedLighting(bool on) { m_twoSided = on; }
    bool IsTwoSidedLighting() const { return m_twoSided; }
    void SetFaceMode(int mode) { m_faceMode = mode; }
    int FaceMode() const { return m_faceMode; }

    // Sets the diffuse and ambient colour of the set's own material.
    void SetMaterial(const CColor &color);
    void SetMaterial(CMaterial *material) { m_material = material; }
    CMaterial *GetMaterial() const { return m_material.get(); }

    void SetPolygonOffset(bool on, float factor = 1.0f, float units = 1.0f);
    bool IsPolygonOffsetEnabled() const { return m_polygonOffset; }
    float PolygonOffsetFactor() const { return m_offsetFactor; }
    float PolygonOffsetUnits() const { return m_offsetUnits; }

    void SetSceneBlending(int blending) { m_blending = blending; }
    int SceneBlending() const { return m_blending; }
    bool IsBlended() const { return m_blending >= eBlendAlpha && m_blending <= eBlendAdd; }

    void SetLineWidth(float width) { m_lineWidth = width; }
    float LineWidth() const { return m_lineWidth; }
    // Pixels across a drawn point.
    void SetPointSize(float size) { m_pointSize = size > 0.0f ? size : 1.0f; }
    float PointSize() const { return m_pointSize; }
    // factor repeats each bit of the 16-bit pattern, bit 0 first; 0xFFFF draws solid.
    void SetLineStipple(int factor, std::uint16_t pattern);
    int LineStippleFactor() const { return m_stippleFactor; }
    std::uint16_t LineStipplePattern() const { return m_stipplePattern; }

    void SetDepthTestEnabled(bool on) { m_depthTest = on; }
    bool IsDepthTestEnabled() const { return m_depthTest; }
    void SetDepthTestFunction(int function) { m_depthFunction = function; }
    int DepthTestFunction() const { return m_depthFunction; }
    void SetDepthWriteEnabled(bool on) { m_depthWrite = on; }
    bool IsDepthWriteEnabled() const { return m_depthWrite; }

    void SetClipPlaneEnabled(bool on) { m_clipPlanes = on; }
    bool IsClipPlaneEnabled() const { return m_clipPlanes; }

    void SetTexture(int unit, CTexture *texture);
    void AddTexture(int unit, CTexture *texture) { SetTexture(unit, texture); }
    // Takes over an attribute of a kind: a CMaterial as eAttributeMaterial; other kinds and
    // attributes are ignored.
    void AddStateAttribute(int kind, CReferenced *attribute);
    CTexture *GetTexture(int unit) const;
    void SetShaderEffect(CShaderEffect *effect) { m_effect = effect; }
    CShaderEffect *GetShaderEffect() const { return m_effect.get(); }
    // The attribute of a kind the set holds, or null (kind 17: the material).
    CReferenced *GetStateAttribute(int kind) const;

    // A digest of every value; equal sets answer equal keys.
    std::uint64_t Key() const;
    bool IsEqual(const CStateSet &other) const;

private:
    bool sameTextures(const CStateSet &other) const;

    std::map<int, bool> m_attributeModes;
    bool m_lighting = true;
    bool m_twoSided = false;
    int m_faceMode = eFaceBoth;
    CRefPtr<CMaterial> m_material;
    bool m_polygonOffset = false;
    float m_offsetFactor = 1.0f;
    float m_offsetUnits = 1.0f;
    int m_blending = eBlendNone;
    float m_lineWidth = 1.0f;
    float m_pointSize = 1.0f;
    int m_stippleFactor = 1;
    std::uint16_t m_stipplePattern = 0xFFFF;
    bool m_depthTest = true;
    int m_depthFunction = eDepthLessEqual;
    bool m_depthWrite = true;
    bool m_clipPlanes = true;
    std::array<CRefPtr<CTexture>, kTextureUnits> m_textures;
    CRefPtr<CShaderEffect> m_effect;
};

} // namespace vmk
