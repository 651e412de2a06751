// The render materials of the open project: textures loaded from the pictures of its Texture
// records, the shared two-sided lighting effect, one textured effect per texture and shared
// state sets of plain colours. One per process; the project window loads it whenever the
// current project changes.
#pragma once

#include "TVQTable.h"

#include <CColor.h>
#include <CRefPtr.h>
#include <CShaderEffect.h>
#include <CStateSet.h>
#include <CTexture.h>

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstdint>
#include <map>

class TVQModel;

// A colour stored as 0xAARRGGBB (the layout of QRgb).
vmk::CColor colourOfArgb(std::uint32_t argb);

class DLXMaterialManager
{
public:
    static DLXMaterialManager *instance();

    // Holds the material tables of the model (none for an empty model) and drops the render
    // objects made for the previous project.
    void loadProject(const TVQModel &model);

    // Null below OpenGL 2 or when the program cannot be made; kept by the manager.
    vmk::CShaderEffect *twoSideLightingEffect();
    vmk::CShaderEffect *texturedEffect(quint64 textureId);
    // Drops the effects made so far (the last 3D view going takes their programs with it);
    // later requests make them anew.
    void releaseEffects();
    // Null when the texture has no record or its picture is missing or unreadable; such a
    // picture is reported once per project and tried again on every request.
    vmk::CRefPtr<vmk::CTexture> texture(quint64 textureId);
    vmk::CRefPtr<vmk::CStateSet> colourStateSet(const vmk::CColor &colour);
    // Forgets what was made for the texture, so that the next request reads its edited record
    // and picture.
    void removeCachedTexture(quint64 textureId);
    // Told by the material dialogs after a material was saved. Render objects are kept per
    // texture, and the dialogs refresh the edited texture themselves: nothing to forget here.
    void forgetMaterial(quint64 materialId);

    // The OpenGL version text, read once from the first context current at an effect request;
    // until then the renderer's own minimum (3.3) holds. Setting it replaces the reading.
    QByteArray openGLVersion() const { return m_glVersion; }
    void setOpenGLVersion(const QByteArray &version) { m_glVersion = version; }
    // The built-in library's pictures: the program folder's "Material/".
    static QString pictureFolder();

private:
    DLXMaterialManager() = default;
    bool shadersAvailable();
    QString picturePath(const TVQRecord &texture) const;
    static void applySampling(vmk::CTexture *texture, const TVQRecord &record);

    QByteArray m_glVersion;
    TVQTable m_projectInfo;
    TVQTable m_elementTypes;
    TVQTable m_materials;
    TVQTable m_materialGroups;
    TVQTable m_materialPlans;
    TVQTable m_materialPlanDetails;
    TVQTable m_textures;
    TVQTable m_textureMaps;
    std::map<std::uint32_t, vmk::CRefPtr<vmk::CStateSet>> m_colourSets;
    std::map<quint64, vmk::CRefPtr<vmk::CTexture>> m_textureCache;
    std::map<quint64, vmk::CRefPtr<vmk::CShaderEffect>> m_texturedEffects;
    vmk::CRefPtr<vmk::CShaderEffect> m_twoSidedEffect;
    bool m_twoSidedAttempted = false;
    QSet<quint64> m_reportedPictures;
};
