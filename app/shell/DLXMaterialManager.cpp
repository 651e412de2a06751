/*
 * Builds the render objects of a project's materials from its database tables and keeps them for
 * reuse. loadProject swaps in the tables of the new project; textures, effects and state sets are
 * then made at their first request and kept in maps by texture id or colour. A texture request
 * goes from its record through picturePath to the loaded picture, and records of one bump type
 * also pass through applySampling. Effects are made only if shadersAvailable accepts the OpenGL
 * version, so a context should be current at the first effect request.
 */
#include "DLXMaterialManager.h"

#include "DLXAppPaths.h"
#include "DLXShellNames.h"
#include "TVQModel.h"
#include "TVQRecord.h"

#include <CShaderProgramManager.h>
#include <CTextureManager.h>

#include <QImageReader>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtDebug>

namespace {

const std::wstring kTwoSideProgram = vmk::CShaderProgramManager::kTwoSideLighting;
const std::wstring kTexturedProgram = vmk::CShaderProgramManager::kTwoSideLightingTextured;

// A wrap field with this value leaves the texture's wrap of that direction alone.
constexpr int kKeepWrap = 4;
// An anisotropic filter field with this value means the two plain filters apply.
constexpr int kPlainFilters = 8;
// Takes the place of eMinFilter or eMagFilter as the first argument of SetFilter.
constexpr int kAnisotropicFilterParameter = 2;

} // namespace

// Passes the channels on as red, green, blue, alpha: 0x80FF4000 becomes 255, 64, 0, 128. The alpha
// shift needs no mask because an unsigned shift fills with zeros.
vmk::CColor colourOfArgb(std::uint32_t argb)
{
    return vmk::CColor(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF),
                       int(argb >> 24));
}

DLXMaterialManager *DLXMaterialManager::instance()
{
    // Made at the first call and destroyed at program exit, so objects still in the maps are held
    // until then.
    static DLXMaterialManager manager;
    return &manager;
}

QString DLXMaterialManager::pictureFolder()
{
    return programFolderPath() + QStringLiteral("/Material/");
}

void DLXMaterialManager::loadProject(const TVQModel &model)
{
    // The maps are keyed by texture id alone, so an entry left from the last project would answer
    // for an equal id in the next.
    if (!m_materials.isEmpty()) {
        releaseEffects();
        m_textureCache.clear();
    }
    // An empty model gives a default-constructed table for each name, so loading one replaces the
    // last project's tables instead of leaving them in use.
    const auto table = [&model](const char *name) {
        return model.isEmpty() ? TVQTable() : model.findTable(QLatin1String(name), kDatabase);
    };
    m_projectInfo = table("ProjectInfo");
    m_elementTypes = table("ElementType");
    m_materials = table("Material");
    m_materialGroups = table("MaterialGroup");
    m_materialPlans = table("MaterialPlan");
    m_materialPlanDetails = table("MaterialPlanDetail");
    m_textures = table("Texture");
    m_textureMaps = table("TextureMap");
    // A colour set receives the two-sided effect when it is made, so clearing the sets lets the
    // next request ask for the effect again.
    m_colourSets.clear();
    m_reportedPictures.clear();
}

// Taking the id out of the reported pictures as well means that a picture still unreadable after
// the edit is reported once more.
void DLXMaterialManager::removeCachedTexture(quint64 textureId)
{
    m_textureCache.erase(textureId);
    m_texturedEffects.erase(textureId);
    m_reportedPictures.remove(textureId);
}

void DLXMaterialManager::forgetMaterial(quint64 materialId)
{
    Q_UNUSED(materialId)
}

// Compares only the first character of the version text: "4.6" passes with '4', "1.4" fails with
// '1'. Without a current context the text stays empty, '3' stands in for it, and the next call
// tries to read it again.
bool DLXMaterialManager::shadersAvailable()
{
    if (m_glVersion.isEmpty()) {
        if (QOpenGLContext *context = QOpenGLContext::currentContext())
            m_glVersion =
                reinterpret_cast<const char *>(context->functions()->glGetString(GL_VERSION));
    }
    const char major = m_glVersion.isEmpty() ? '3' : m_glVersion.at(0);
    return major >= '2';
}

void DLXMaterialManager::releaseEffects()
{
    m_twoSidedEffect = nullptr;
    // Without this reset twoSideLightingEffect would go on returning the null set above.
    m_twoSidedAttempted = false;
    m_texturedEffects.clear();
}

// The flag is set before anything can fail, so a failure is remembered as null and not tried again
// until releaseEffects.
vmk::CShaderEffect *DLXMaterialManager::twoSideLightingEffect()
{
    if (m_twoSidedAttempted)
        return m_twoSidedEffect.get();
    m_twoSidedAttempted = true;
    if (!shadersAvailable())
        return nullptr;
    if (vmk::CShaderProgram *program =
            vmk::CShaderProgramManager::GetInstance().GetOrCreate(kTwoSideProgram)) {
        m_twoSidedEffect = new vmk::CShaderEffect;
        m_twoSidedEffect->SetShaderProgram(program);
    }
    return m_twoSidedEffect.get();
}

// Stores successes only, so a failed request is tried again at the next call. Textures share the
// program name but get an effect object each.
vmk::CShaderEffect *DLXMaterialManager::texturedEffect(quint64 textureId)
{
    const auto cached = m_texturedEffects.find(textureId);
    if (cached != m_texturedEffects.end())
        return cached->second.get();
    if (!shadersAvailable())
        return nullptr;
    vmk::CShaderProgram *program =
        vmk::CShaderProgramManager::GetInstance().GetOrCreate(kTexturedProgram);
    if (!program)
        return nullptr;
    vmk::CRefPtr<vmk::CShaderEffect> effect(new vmk::CShaderEffect);
    effect->SetShaderProgram(program);
    m_texturedEffects[textureId] = effect;
    // The reference in the map keeps the effect alive after the local one goes. The plain pointer
    // is therefore good only until releaseEffects or removeCachedTexture drops that entry.
    return effect.get();
}

// Pictures of project (editable) materials live in the project's folder, those of the built-in
// library in the program's picture folder. A texture without a material counts as built in.
QString DLXMaterialManager::picturePath(const TVQRecord &texture) const
{
    const QString image = texture.asString(QStringLiteral("ImageName"));
    QString folder = pictureFolder();
    // Two lookups lead from the texture to its material: TextureID finds the map, and the map's
    // MaterialID finds the material. If either finds nothing, the built-in folder stays chosen.
    const TVQRecord map = m_textureMaps.isEmpty()
                              ? TVQRecord()
                              : m_textureMaps.locate(QStringLiteral("TextureID"),
                                                     texture.asUInt64(QStringLiteral("TextureID")));
    const TVQRecord material = map.isEmpty() || m_materials.isEmpty()
                                   ? TVQRecord()
                                   : m_materials.locate(QStringLiteral("MaterialID"),
                                                        map.asUInt64(QStringLiteral("MaterialID")));
    if (!material.isEmpty() && material.asBoolean(QStringLiteral("Editable"))) {
        // Without a project record the folder cannot be named; the empty path makes texture()
        // treat the picture as unreadable.
        if (m_projectInfo.isEmpty() || m_projectInfo.recordCount() == 0)
            return QString();
        folder = projectFolderPath(m_projectInfo.record(0).asUInt64(QStringLiteral("ProjectID")));
    }
    // Stored names may hold backslashes, which separate folders only on Windows: "Wood\Oak.png"
    // ends as "Wood/Oak.png".
    return QString(folder + image).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

vmk::CRefPtr<vmk::CTexture> DLXMaterialManager::texture(quint64 textureId)
{
    const auto cached = m_textureCache.find(textureId);
    if (cached != m_textureCache.end())
        return cached->second;
    if (m_textures.isEmpty())
        return nullptr;
    const TVQRecord record = m_textures.locate(QStringLiteral("TextureID"), textureId);
    if (record.isEmpty())
        return nullptr;
    const QString path = picturePath(record);
    // canRead fails for a missing file as well as for an unsupported format, so both end here
    // before the texture manager is asked to load.
    if (path.isEmpty() || !QImageReader(path).canRead()) {
        if (!m_reportedPictures.contains(textureId)) {
            m_reportedPictures.insert(textureId);
            qWarning().noquote() << QStringLiteral("The picture \"%1\" of texture %2 is missing "
                                                   "or cannot be read; drawn without it.")
                                        .arg(path)
                                        .arg(textureId);
        }
        return nullptr;
    }
    vmk::CRefPtr<vmk::CTexture> texture(
        vmk::CTextureManager::GetInstance().LoadFromFile(path.toStdWString()));
    if (!texture)
        return nullptr;
    texture->SetType(record.asInteger(QStringLiteral("Type")));
    // Textures of other bump types keep the sampling they were loaded with.
    if (record.asInteger(QStringLiteral("BumpType")) == 1)
        applySampling(texture.get(), record);
    m_textureCache[textureId] = texture;
    return texture;
}

void DLXMaterialManager::applySampling(vmk::CTexture *texture, const TVQRecord &record)
{
    // The record counts modes from one and the texture from zero, so a stored 1 is passed as 0.
    texture->SetEnvironmentMode(record.asInteger(QStringLiteral("EnvironmentMode")) - 1);
    // The cast keeps the bits of a negative number: -16711936 is 0xFF00FF00, an opaque green.
    texture->SetEnvironmentColor(
        colourOfArgb(std::uint32_t(record.asInteger(QStringLiteral("EnvironmentColor")))));
    // The field either hands over to the two plain filters or is itself the anisotropic value, in
    // which case the plain filter fields are not read.
    const int anisotropic = record.asInteger(QStringLiteral("AnisotropicFilterType"));
    if (anisotropic == kPlainFilters) {
        texture->SetFilter(vmk::CTexture::eMinFilter,
                           record.asInteger(QStringLiteral("MinFilterType")));
        texture->SetFilter(vmk::CTexture::eMagFilter,
                           record.asInteger(QStringLiteral("MagFilterType")));
    } else {
        texture->SetFilter(kAnisotropicFilterParameter, anisotropic);
    }
    const std::pair<int, const char *> wraps[] = {{vmk::CTexture::eWrapS, "WrapModeS"},
                                                  {vmk::CTexture::eWrapT, "WrapModeT"},
                                                  {vmk::CTexture::eWrapR, "WrapModeR"}};
    for (const auto &wrap : wraps) {
        const int mode = record.asInteger(QLatin1String(wrap.second));
        if (mode != kKeepWrap)
            texture->SetWrap(wrap.first, mode);
    }
}

vmk::CRefPtr<vmk::CStateSet> DLXMaterialManager::colourStateSet(const vmk::CColor &colour)
{
    // The reference points into the map, where a new colour starts with a null slot, so filling
    // the slot also stores the set. Equal colours share one set, and a change made to a returned
    // set shows wherever that colour is used.
    vmk::CRefPtr<vmk::CStateSet> &slot = m_colourSets[colour.ToInteger()];
    if (!slot) {
        slot = vmk::CStateSet::CreateStateSet();
        slot->SetLightingEnabled(true);
        vmk::CRefPtr<vmk::CMaterial> material(new vmk::CMaterial(colour));
        // Ambient and specular are the same for every colour; only the colour given to the
        // material varies.
        material->SetAmbient(vmk::CColor(130, 130, 130, 255));
        material->SetSpecular(vmk::CColor(50, 50, 50, 255));
        slot->SetMaterial(material.get());
        slot->SetFaceMode(vmk::CStateSet::eFaceBoth);
        slot->SetTwoSidedLighting(true);
        slot->SetShaderEffect(twoSideLightingEffect());
    }
    return slot;
}
