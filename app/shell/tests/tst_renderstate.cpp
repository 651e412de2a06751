/*
 * Tests how project records become the render state that views draw with. The fixture fills a
 * project model and a temporary program folder, then loads that model into two process-wide
 * managers: one makes textures, effects and colour sets, the other picks a state set for an
 * element or element type. Tests edit records directly and then check which results follow at
 * once, which wait for a refresh or cache removal, and which need loadProject again. Many checks
 * compare addresses rather than values, because whether two callers share one object is itself
 * part of the behaviour under test.
 */
#include "ChunkBuilder.h"
#include "DLXAppPaths.h"
#include "DLXDisplayStyleManager.h"
#include "DLXMaterialManager.h"
#include "DataTestEnvironment.h"
#include "IDLXDataProxy.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <CMaterial.h>
#include <CShaderEffect.h>
#include <CTexture.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr quint64 kRenderProjectId = 515;
constexpr int kTypeOffset0 = 90001;
constexpr int kTypeOffset5 = 90002;
// SetUp makes no ElementType row for this id, so tests can check the fallback first and then add
// the row to see the change.
constexpr int kTypeWithoutRecord = 90099;

// A project model with two element types, a few EDOs and textures, and a program folder of its
// own holding the built-in material pictures.
class RenderStateTest : public ::testing::Test
{
protected:
    // Order matters here: the program folder is set before pictureFolder() is asked for, so the
    // pictures land in the temporary folder, and the element types exist before the managers load
    // the model.
    void SetUp() override
    {
        datatest::resetEnvironment();
        ASSERT_TRUE(
            IDLXDataProxy::instance()->createProject(kRenderProjectId, QStringLiteral("P")));
        m_model =
            IDLXDataProxy::instance()->getProjectData(kRenderProjectId, QStringLiteral("P"), true);
        setProgramFolderPath(m_programFolder.path());
        QDir().mkpath(DLXMaterialManager::pictureFolder());
        addElementType(kTypeOffset0, 0, 0x123456, 50, 0.5);
        addElementType(kTypeOffset5, 5, 0x00FF00, 100, 3.0);
        // The version goes in before loadProject; EffectsNeedOpenGL2AndColourSetsLastOneProject
        // keeps the same order, reloading after each change of version.
        m_materials->setOpenGLVersion("3.3 Mesa");
        m_materials->loadProject(m_model);
        m_styles->loadProject(m_model);
    }
    void TearDown() override
    {
        // The managers are singletons and outlive the fixture, so they are given an empty model
        // here; otherwise the next test would start with this project still loaded. The program
        // folder path is cleared because its directory is deleted along with the fixture.
        m_materials->loadProject(TVQModel());
        m_styles->loadProject(TVQModel());
        setProgramFolderPath(QString());
    }

    TVQTable table(const char *name) const
    {
        // The table is looked up again at each call. The helpers take a new record from one result
        // and append it through another, so both results must stand for the same table.
        return m_model.findTable(QLatin1String(name), QStringLiteral("DB"));
    }
    // The wireframe colour is 0xRRGGBB without alpha; the alpha of the lines comes from
    // transparency, where 100 means opaque. Priority is derived from the offset, so offset 5 gives
    // 15. No manager is told of the new row; a test that needs that calls refreshElementType
    // itself.
    void addElementType(int id, int offset, int wireframe, int transparency, double lineWidth)
    {
        TVQRecord type = table("ElementType").newRecord();
        table("ElementType").appendRecord(type);
        type.setAsInteger(QStringLiteral("ElementTypeID"), id);
        type.setAsInteger(QStringLiteral("PolygonOffset"), offset);
        type.setAsInteger(QStringLiteral("WireframeColor"), wireframe);
        type.setAsInteger(QStringLiteral("Transparency"), transparency);
        type.setAsInteger(QStringLiteral("Priority"), offset + 10);
        type.setAsFloat(QStringLiteral("LineWidth"), lineWidth);
    }
    void addEdo(quint64 id, int elementType, quint32 colour, quint64 textureId = 0)
    {
        TVQRecord edo = datatest::ProjectRecords(m_model).addEdo(id, 1, 0, 0, 0);
        edo.setAsInteger(QStringLiteral("ElementTypeID"), elementType);
        // The colour is 0xAARRGGBB and goes beyond the signed range once alpha reaches 0x80; the
        // cast keeps the 32 bits, so the stored number may be negative.
        edo.setAsInteger(QStringLiteral("SolidColor"), int(colour));
        edo.setAsUInt64(QStringLiteral("TextureID"), textureId);
    }
    // Returns the slice's own unique id, which a test can pass to the style manager in place of an
    // element id.
    quint64 addSlicedEdo(quint64 edoId)
    {
        TVQRecord sliced = table("SlicedEDO").newRecord();
        sliced.setAsUInt64(QStringLiteral("EDOID"), edoId);
        table("SlicedEDO").appendRecord(sliced);
        return sliced.uniqueId();
    }
    // A texture of a material; the picture is written when given a folder.
    TVQRecord addTexture(quint64 textureId, quint64 materialId, bool editable,
                         const QString &imageName)
    {
        // Makes three linked rows: TextureMap joins the Texture row to the Material row by their
        // ids. The material's Editable flag decides where the picture is looked for: the project
        // folder when true, the built-in picture folder when false. Only records are made here; a
        // test that needs the file calls writePicture.
        TVQRecord texture = table("Texture").newRecord();
        table("Texture").appendRecord(texture);
        texture.setAsUInt64(QStringLiteral("TextureID"), textureId);
        texture.setAsString(QStringLiteral("ImageName"), imageName);
        TVQRecord map = table("TextureMap").newRecord();
        table("TextureMap").appendRecord(map);
        map.setAsUInt64(QStringLiteral("TextureID"), textureId);
        map.setAsUInt64(QStringLiteral("MaterialID"), materialId);
        TVQRecord material = table("Material").newRecord();
        table("Material").appendRecord(material);
        material.setAsUInt64(QStringLiteral("MaterialID"), materialId);
        material.setAsBoolean(QStringLiteral("Editable"), editable);
        // The record still refers to the row in the table, so a test can edit the texture through
        // it later.
        return texture;
    }
    static void writePicture(const QString &path)
    {
        // Saving does not create folders, so the parent is made first; "wood/oak.png" needs "wood"
        // to exist.
        QDir().mkpath(QFileInfo(path).path());
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(picture.save(path, "PNG"));
    }

    // The directory is removed when the fixture is destroyed, which happens after TearDown.
    QTemporaryDir m_programFolder;
    TVQModel m_model;
    DLXMaterialManager *m_materials = DLXMaterialManager::instance();
    DLXDisplayStyleManager *m_styles = DLXDisplayStyleManager::instance();
};

// The set itself must not be null; a set without a material gives a default colour instead of a
// null dereference.
vmk::CColor diffuseOf(const DLXDisplayStyleManager::StateSet &set)
{
    return set->GetMaterial() ? set->GetMaterial()->Diffuse() : vmk::CColor();
}

} // namespace

TEST_F(RenderStateTest, SolidStateSetsAreSharedByValue)
{
    // Elements 1 and 2 agree in colour and type, so they should share one set; element 3 differs
    // in both, with alpha 250 against 249.
    addEdo(1, kTypeOffset0, 0xF9102030);
    addEdo(2, kTypeOffset0, 0xF9102030);
    addEdo(3, kTypeOffset5, 0xFA102030);
    const quint64 sliced = addSlicedEdo(3);

    const auto first = m_styles->solidStateSet(1, true);
    EXPECT_EQ(first.get(),
              m_styles->solidStateSet(2, true).get()); // same colour, offset, sidedness
    // Same element look, other sidedness: that alone is enough for a separate set.
    EXPECT_NE(first.get(), m_styles->solidStateSet(2, false).get());
    // The blending value changes between alpha 249 and 250: 0xF9 gives 0 here, 0xFA gives 5 below.
    EXPECT_EQ(first->SceneBlending(), 0); // alpha 249
    // Units are the type's offset plus one, so offset 0 gives 1 and offset 5 gives 6; the factor
    // is 0 for offset 0 and 0.05 for offset 5.
    EXPECT_FLOAT_EQ(first->PolygonOffsetUnits(), 1.0f);
    EXPECT_FLOAT_EQ(first->PolygonOffsetFactor(), 0.0f);
    EXPECT_EQ(diffuseOf(first).ToInteger(), vmk::CColor(0x10, 0x20, 0x30, 0xF9).ToInteger());
    EXPECT_TRUE(first->IsTwoSidedLighting());
    EXPECT_NE(first->GetShaderEffect(), nullptr);

    const auto offset = m_styles->solidStateSet(3, false);
    EXPECT_EQ(offset->SceneBlending(), 5); // alpha 250
    EXPECT_FLOAT_EQ(offset->PolygonOffsetUnits(), 6.0f);
    EXPECT_FLOAT_EQ(offset->PolygonOffsetFactor(), 0.05f);
    EXPECT_EQ(m_styles->solidStateSet(sliced, false).get(),
              offset.get()); // a slice looks like its EDO
    // No element or slice has id 777, so the lookup ends at the shared default set rather than
    // null.
    EXPECT_EQ(m_styles->solidStateSet(777, false).get(),
              DLXDisplayStyleManager::defaultSolidStateSet().get());
}

// A type's offset and an element's own colour are read anew each time: an edit of the type
// counts with or without refreshElementType, and a type whose record comes later gets its
// offset then.
TEST_F(RenderStateTest, SolidLooksFollowTypeAndElementEdits)
{
    addEdo(1, kTypeOffset5, 0xFF102030);
    addEdo(2, kTypeWithoutRecord, 0xFF102030);
    EXPECT_FLOAT_EQ(m_styles->solidStateSet(1, false)->PolygonOffsetUnits(), 6.0f);
    // Without a type record the offset counts as 0, hence units 1.
    EXPECT_FLOAT_EQ(m_styles->solidStateSet(2, false)->PolygonOffsetUnits(), 1.0f);

    table("ElementType")
        .locate(QStringLiteral("ElementTypeID"), kTypeOffset5)
        .setAsInteger(QStringLiteral("PolygonOffset"), 7);
    m_styles->refreshElementType(kTypeOffset5);
    // This type is added without a refresh call, yet the check below expects its offset 3 to
    // count, giving units 4.
    addElementType(kTypeWithoutRecord, 3, 0x0000FF, 100, 1.0);
    table("EDO").recordByUniqueId(1).setAsInteger(QStringLiteral("SolidColor"), int(0xFFAA0000u));

    const auto edited = m_styles->solidStateSet(1, false);
    EXPECT_FLOAT_EQ(edited->PolygonOffsetUnits(), 8.0f);
    EXPECT_EQ(diffuseOf(edited).ToInteger(), vmk::CColor(0xAA, 0, 0, 0xFF).ToInteger());
    EXPECT_FLOAT_EQ(m_styles->solidStateSet(2, false)->PolygonOffsetUnits(), 4.0f);

    table("ElementType")
        .locate(QStringLiteral("ElementTypeID"), kTypeOffset5)
        .setAsInteger(QStringLiteral("PolygonOffset"), 9);
    // The second edit, from 7 to 9, is followed by no refresh. Element 1 has no texture, so the
    // textured lookup must give the same new offset through its solid set.
    EXPECT_FLOAT_EQ(m_styles->solidStateSet(1, false)->PolygonOffsetUnits(), 10.0f);
    EXPECT_FLOAT_EQ(m_styles->textureStateSet(1, false)->PolygonOffsetUnits(), 10.0f);
}

// Unlike the other overlay looks, a marker look is made for each caller: one caller's change to
// it never reaches another's markers.
TEST(OverlayLooks, MarkerSetsAreMadeForEachCaller)
{
    // Needs no project or fixture, since the marker looks come from static functions. Both handles
    // in the comparison live until it ends, so the second set cannot reuse the address of the
    // first.
    for (const bool green : {true, false}) {
        EXPECT_NE(DLXDisplayStyleManager::markerStateSet(green).get(),
                  DLXDisplayStyleManager::markerStateSet(green).get());
        const vmk::CColor diffuse = diffuseOf(DLXDisplayStyleManager::markerStateSet(green));
        EXPECT_EQ(
            diffuse.ToInteger(),
            (green ? vmk::CColor(0, 0xFF, 0, 0xFF) : vmk::CColor(0xFF, 0, 0, 0xFF)).ToInteger());
    }
}

// An element without a texture draws with its solid set in textured mode too: an edit of its
// colour gives it the set of the new colour, and the colour back gives the set it had.
TEST_F(RenderStateTest, UntexturedElementsInTexturedModeFollowColourEdits)
{
    addEdo(1, kTypeOffset5, 0xFF102030);
    addEdo(2, kTypeOffset5, 0xFF102030);
    const TVQRecord edo = table("EDO").recordByUniqueId(1);
    // Holding this handle keeps the first set alive, so the address comparisons below cannot be
    // fooled by reused memory.
    const auto before = m_styles->textureStateSet(1, true);
    EXPECT_EQ(before.get(), m_styles->solidStateSet(1, true).get());

    edo.setAsInteger(QStringLiteral("SolidColor"), int(0x80AA0000u));
    const auto edited = m_styles->textureStateSet(1, true);
    EXPECT_NE(edited.get(), before.get());
    EXPECT_EQ(diffuseOf(edited).ToInteger(), vmk::CColor(0xAA, 0, 0, 0x80).ToInteger());
    // Alpha 0x80 is 128, below the 250 at which the blending value becomes 5.
    EXPECT_EQ(edited->SceneBlending(), 0);
    EXPECT_FLOAT_EQ(edited->PolygonOffsetUnits(), 6.0f);
    // Element 2 still has the old colour and must keep the old set: an edit moves an element to
    // another set and does not recolour the one it shared.
    EXPECT_EQ(m_styles->textureStateSet(2, true).get(), before.get());

    edo.setAsInteger(QStringLiteral("SolidColor"), int(0xFF102030u));
    EXPECT_EQ(m_styles->textureStateSet(1, true).get(), before.get());
}

TEST_F(RenderStateTest, LineStateSetsFollowTheElementType)
{
    const auto lines = m_styles->wireframeStateSet(kTypeOffset0);
    // Transparency 50 gives alpha 255 * 50 / 100 = 127.5, cut to 127; the colour 0x123456 splits
    // into 0x12, 0x34 and 0x56.
    EXPECT_EQ(diffuseOf(lines).ToInteger(), vmk::CColor(0x12, 0x34, 0x56, 127).ToInteger());
    EXPECT_FLOAT_EQ(lines->LineWidth(), 1.0f); // 0.5 raised to 1
    EXPECT_FALSE(lines->IsLightingEnabled());
    EXPECT_FLOAT_EQ(m_styles->wireframeStateSet(kTypeOffset5)->LineWidth(), 3.0f);
    EXPECT_EQ(m_styles->priority(kTypeOffset5), 15);
    // -1 marks a type without a record; with one, the stored priority comes back, here 5 + 10.
    EXPECT_EQ(m_styles->priority(kTypeWithoutRecord), -1);

    // A colour edit reaches the type's line set without touching a material shared elsewhere.
    const vmk::CMaterial *before = lines->GetMaterial();
    const vmk::CColor beforeColour = before->Diffuse();
    table("ElementType")
        .locate(QStringLiteral("ElementTypeID"), kTypeOffset0)
        .setAsInteger(QStringLiteral("WireframeColor"), 0xABCDEF);
    // The refresh is expected to give the set another material, so this reference keeps the old
    // one alive to be read afterwards.
    vmk::CRefPtr<vmk::CMaterial> keptAlive(lines->GetMaterial());
    m_styles->refreshElementType(kTypeOffset0);
    // The check goes through the handle fetched before the edit: the line set is changed in place,
    // so whoever holds it sees the new colour. Solid sets differ, as an element gets another set
    // there.
    EXPECT_EQ(diffuseOf(lines).ToInteger(), vmk::CColor(0xAB, 0xCD, 0xEF, 127).ToInteger());
    EXPECT_EQ(keptAlive->Diffuse().ToInteger(), beforeColour.ToInteger());

    // A type whose line set fell back to the shared default never recolours the default.
    const auto fallback = m_styles->wireframeStateSet(kTypeWithoutRecord);
    // The rest only means something if this really is the shared default, so the test stops here
    // otherwise.
    ASSERT_EQ(fallback.get(), DLXDisplayStyleManager::defaultSolidStateSet().get());
    const std::uint32_t defaultColour = diffuseOf(fallback).ToInteger();
    addElementType(kTypeWithoutRecord, 0, 0x0000FF, 100, 1.0);
    m_styles->refreshElementType(kTypeWithoutRecord);
    EXPECT_EQ(diffuseOf(DLXDisplayStyleManager::defaultSolidStateSet()).ToInteger(), defaultColour);
    // Asking again after the record exists gives the type its own line set, so the earlier
    // fallback is not kept. Transparency 100 gives alpha 255.
    EXPECT_EQ(diffuseOf(m_styles->wireframeStateSet(kTypeWithoutRecord)).ToInteger(),
              vmk::CColor(0, 0, 0xFF, 255).ToInteger());
}

TEST_F(RenderStateTest, TexturedStateSetsTakeTheirPictureFromTheMaterialsFolder)
{
    writePicture(DLXMaterialManager::pictureFolder() + QStringLiteral("wood/oak.png"));
    writePicture(projectFolderPath(kRenderProjectId) + QStringLiteral("mine.png"));
    // The record holds a backslash while the file was written with a forward slash; the path
    // expected below shows that the separator is converted.
    addTexture(31, 41, false, QStringLiteral("wood\\oak.png"));
    // Editable is true, so this picture is looked for in the project folder.
    addTexture(32, 42, true, QStringLiteral("mine.png"));
    addEdo(1, kTypeOffset0, 0xFF000000, 31);
    addEdo(2, kTypeOffset0, 0xFF000000, 32);
    addEdo(3, kTypeOffset0, 0xFF112233, 99); // no such texture: its solid set

    const auto builtIn = m_styles->textureStateSet(1, true);
    ASSERT_NE(builtIn->GetTexture(0), nullptr);
    EXPECT_EQ(QString::fromStdString(builtIn->GetTexture(0)->Path()),
              DLXMaterialManager::pictureFolder() + QStringLiteral("wood/oak.png"));
    const auto own = m_styles->textureStateSet(2, true);
    ASSERT_NE(own->GetTexture(0), nullptr);
    EXPECT_EQ(QString::fromStdString(own->GetTexture(0)->Path()),
              projectFolderPath(kRenderProjectId) + QStringLiteral("mine.png"));
    EXPECT_EQ(m_styles->textureStateSet(3, true).get(), m_styles->solidStateSet(3, true).get());
    // A second request gives the same set, so textured sets are kept and shared as solid ones are.
    EXPECT_EQ(m_styles->textureStateSet(1, true).get(), builtIn.get());
}

TEST_F(RenderStateTest, AnEditedMaterialsTextureIsMadeAnewFromItsRecord)
{
    writePicture(projectFolderPath(kRenderProjectId) + QStringLiteral("first.png"));
    writePicture(projectFolderPath(kRenderProjectId) + QStringLiteral("second.png"));
    const TVQRecord texture = addTexture(33, 43, true, QStringLiteral("first.png"));
    const auto before = m_materials->texture(33);
    ASSERT_NE(before.get(), nullptr);
    texture.setAsString(QStringLiteral("ImageName"), QStringLiteral("second.png"));
    // Textures are kept by TextureID; changing ImageName alone does not reach the kept one.
    EXPECT_EQ(m_materials->texture(33).get(), before.get()); // cached until told
    m_materials->forgetMaterial(43); // the material's word changes nothing of its texture
    EXPECT_EQ(m_materials->texture(33).get(), before.get());
    m_materials->removeCachedTexture(99); // another texture: nothing of this one dropped
    EXPECT_EQ(m_materials->texture(33).get(), before.get());
    // Only dropping this very id makes the next request read the record again and load second.png.
    m_materials->removeCachedTexture(33);
    const auto after = m_materials->texture(33);
    ASSERT_NE(after.get(), nullptr);
    EXPECT_EQ(QString::fromStdString(after->Path()),
              projectFolderPath(kRenderProjectId) + QStringLiteral("second.png"));
}

// The views' nodes keep the state sets they were given: a texture's edit reaches every set made
// for it (each polygon offset and side), and no other; a reopened project makes its sets anew.
TEST_F(RenderStateTest, AnEditedTextureReachesTheStateSetsTheNodesHold)
{
    const QString folder = projectFolderPath(kRenderProjectId);
    for (const char *name : {"first.png", "second.png", "other.png"})
        writePicture(folder + QLatin1String(name));
    const TVQRecord edited = addTexture(33, 43, true, QStringLiteral("first.png"));
    addTexture(34, 44, true, QStringLiteral("other.png"));
    addEdo(1, kTypeOffset0, 0xFF000000, 33);
    addEdo(2, kTypeOffset5, 0xFF000000, 33);
    addEdo(3, kTypeOffset0, 0xFF000000, 34);
    // One texture under two looks: offset 0 two-sided and offset 5 one-sided. That makes two
    // separate sets, and the refresh has to find both.
    const DLXDisplayStyleManager::StateSet held[] = {m_styles->textureStateSet(1, true),
                                                     m_styles->textureStateSet(2, false)};
    const auto other = m_styles->textureStateSet(3, true);
    // Gives an empty name for a set without a texture, which the check after the record's deletion
    // relies on.
    const auto pictureOf = [](const DLXDisplayStyleManager::StateSet &set) {
        const vmk::CTexture *texture = set->GetTexture(0);
        return texture ? QFileInfo(QString::fromStdString(texture->Path())).fileName() : QString();
    };

    edited.setAsString(QStringLiteral("ImageName"), QStringLiteral("second.png"));
    // This one call is enough: the test does not drop the cached texture from the material manager
    // itself.
    m_styles->refreshTexture(33);
    for (const auto &set : held)
        EXPECT_EQ(pictureOf(set), QStringLiteral("second.png"));
    EXPECT_EQ(pictureOf(other), QStringLiteral("other.png"));
    // The refreshed set is still the one handed out for this look, so nodes holding it and later
    // callers stay on the same object.
    EXPECT_EQ(m_styles->textureStateSet(1, true).get(), held[0].get());

    table("Texture").deleteRecord(edited); // the material became a colour
    m_styles->refreshTexture(33);
    // With its record gone the texture is taken out of the held set, while the set itself stays
    // valid for its holder.
    EXPECT_EQ(pictureOf(held[0]), QString());

    // Materials are reloaded before styles, as in SetUp. The handle in other keeps the old set
    // alive, so a different address proves a new set.
    m_materials->loadProject(m_model);
    m_styles->loadProject(m_model);
    EXPECT_NE(m_styles->textureStateSet(3, true).get(), other.get());
}

TEST_F(RenderStateTest, AMissingOrUnreadablePictureGivesNoTextureAndOneWarning)
{
    // The file exists but holds plain text, which separates a picture that cannot be read from one
    // that is absent.
    QFile broken(DLXMaterialManager::pictureFolder() + QStringLiteral("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    addTexture(51, 61, false, QStringLiteral("absent.png"));
    addTexture(52, 62, false, QStringLiteral("broken.png"));
    addEdo(1, kTypeOffset0, 0xFF000000, 51);
    addEdo(2, kTypeOffset5, 0xFF000000, 51);
    addEdo(3, kTypeOffset0, 0xFF000000, 52);

    // A message handler is a plain function pointer, so the lambda can capture nothing and needs
    // static storage. Clearing it drops what an earlier run in the same process left behind.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            // Messages of other types are swallowed while this handler is installed.
            if (type == QtWarningMsg)
                warnings << text;
        });
    const auto missing = m_styles->textureStateSet(1, false);
    // Element 2 has another polygon offset, so this asks for a different set and not the one just
    // made, yet the failed picture must not be reported again.
    m_styles->textureStateSet(2, false); // the same picture again: no second warning
    const auto unreadable = m_styles->textureStateSet(3, false);
    // Asking the material manager directly also gives null, and runs before the handler is put
    // back, so a further warning would be counted.
    EXPECT_EQ(m_materials->texture(51).get(), nullptr);
    // Put back before the checks, because a failed ASSERT returns at once and would leave the
    // handler in place for later tests.
    qInstallMessageHandler(previous);

    EXPECT_EQ(missing->GetTexture(0), nullptr);
    EXPECT_EQ(unreadable->GetTexture(0), nullptr);
    // Two pictures and four requests give two warnings, in the order the pictures were first asked
    // for: absent.png, then broken.png.
    ASSERT_EQ(warnings.size(), 2) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("absent.png")));
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("broken.png")));
}

TEST_F(RenderStateTest, TextureSamplingComesFromTheRecordOnlyForBumpType1)
{
    writePicture(DLXMaterialManager::pictureFolder() + QStringLiteral("a.png"));
    // The first three fields are stored in the record, the others are what the texture must
    // report. With bump type 1 and anisotropic 8 the stored filters 1 and 1 are kept, while wrap T
    // 4 becomes repeat. Anisotropic 16 overrides both filters but keeps wrap T 1. With bump type 0
    // the stored filters, wraps and environment mode are all ignored.
    struct Case
    {
        int bumpType, anisotropic, wrapT;
        int minFilter, magFilter, wrapS, wrapTAfter, envMode;
    } cases[] = {
        {1, 8, 4, 1, 1, 3, vmk::CTexture::eRepeat, 2},
        {1, 16, 1, vmk::CTexture::eLinearMipmapLinear, vmk::CTexture::eLinear, 3, 1, 2},
        {0, 8, 1, vmk::CTexture::eLinearMipmapLinear, vmk::CTexture::eLinear,
         vmk::CTexture::eRepeat, vmk::CTexture::eRepeat, vmk::CTexture::eModulate},
    };
    // Ids run 70, 71, 72 with materials 170 to 172, so each case gets fresh records as well as its
    // own picture.
    quint64 id = 70;
    for (const Case &c : cases) {
        // Each case its own picture: the texture manager keeps one texture per path.
        const QString name = QStringLiteral("t%1.png").arg(id);
        writePicture(DLXMaterialManager::pictureFolder() + name);
        TVQRecord texture = addTexture(id, id + 100, false, name);
        texture.setAsInteger(QStringLiteral("BumpType"), c.bumpType);
        texture.setAsInteger(QStringLiteral("Type"), int(id)); // whatever the bump type
        // The stored 3 does not come back as 3: the cases expect 2 with bump type 1 and modulate
        // otherwise.
        texture.setAsInteger(QStringLiteral("EnvironmentMode"), 3);
        texture.setAsInteger(QStringLiteral("AnisotropicFilterType"), c.anisotropic);
        texture.setAsInteger(QStringLiteral("MinFilterType"), 1);
        texture.setAsInteger(QStringLiteral("MagFilterType"), 1);
        texture.setAsInteger(QStringLiteral("WrapModeS"), 3);
        texture.setAsInteger(QStringLiteral("WrapModeT"), c.wrapT);
        texture.setAsInteger(QStringLiteral("WrapModeR"), 3);
        // The texture is first requested after all fields are set; it is cached from then on, so
        // later edits would not show.
        const auto made = m_materials->texture(id);
        ASSERT_NE(made.get(), nullptr) << id;
        EXPECT_EQ(made->MinFilter(), c.minFilter) << id;
        EXPECT_EQ(made->MagFilter(), c.magFilter) << id;
        EXPECT_EQ(made->Wrap(0), c.wrapS) << id;
        EXPECT_EQ(made->Wrap(1), c.wrapTAfter) << id;
        EXPECT_EQ(made->EnvironmentMode(), c.envMode) << id;
        // Type is copied from the record in every case, unlike the sampling fields.
        EXPECT_EQ(made->Type(), int(id));
        ++id;
    }
}

TEST_F(RenderStateTest, EffectsNeedOpenGL2AndColourSetsLastOneProject)
{
    const auto red = m_materials->colourStateSet(vmk::CColor(255, 0, 0));
    EXPECT_EQ(m_materials->colourStateSet(vmk::CColor(255, 0, 0)).get(), red.get());
    // Ambient is a fixed grey of 130 even for a pure red, so it does not follow the colour asked
    // for.
    EXPECT_EQ(red->GetMaterial()->Ambient().ToInteger(), vmk::CColor(130, 130, 130).ToInteger());

    m_materials->setOpenGLVersion("1.4");
    m_materials->loadProject(m_model);
    // Below OpenGL 2 both effects are null, so callers have to cope with a null pointer.
    EXPECT_EQ(m_materials->twoSideLightingEffect(), nullptr);
    EXPECT_EQ(m_materials->texturedEffect(5), nullptr);
    // red is still held here, so a different address shows that loadProject dropped the kept
    // colour sets.
    EXPECT_NE(m_materials->colourStateSet(vmk::CColor(255, 0, 0)).get(), red.get());
    m_materials->setOpenGLVersion("3.3");
    m_materials->loadProject(m_model);
    EXPECT_NE(m_materials->twoSideLightingEffect(), nullptr);

    // One textured effect per texture, all on the one textured program.
    vmk::CShaderEffect *textured = m_materials->texturedEffect(5);
    ASSERT_NE(textured, nullptr);
    EXPECT_EQ(m_materials->texturedEffect(5), textured);
    vmk::CShaderEffect *other = m_materials->texturedEffect(6);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, textured);
    EXPECT_EQ(other->GetShaderProgram(), textured->GetShaderProgram());
    EXPECT_NE(textured->GetShaderProgram(),
              m_materials->twoSideLightingEffect()->GetShaderProgram());

    // Effects released with the last view are made anew when a later view asks.
    m_materials->releaseEffects();
    // Only non-null is checked: a new effect could land at the address of a released one, so
    // comparing addresses would prove nothing.
    EXPECT_NE(m_materials->twoSideLightingEffect(), nullptr);
    EXPECT_NE(m_materials->texturedEffect(5), nullptr);
}

TEST_F(RenderStateTest, AxisSettingsHaveDefaultsAndFollowTheRecord)
{
    // Starts without any axis record, so the values read below are those of the record that
    // loading creates.
    table("AxisSetting").clear();
    m_styles->loadProject(TVQModel());
    m_styles->loadProject(m_model); // makes the missing record
    EXPECT_FLOAT_EQ(m_styles->lableSize(), 15.0f);
    EXPECT_TRUE(m_styles->xRay());
    EXPECT_EQ(m_styles->upperColor(), QColor(255, 0, 0));
    EXPECT_EQ(m_styles->otherColor(), QColor(128, 128, 128));
    // Alpha 4 is part of the value, so the round trip must keep all four channels.
    m_styles->setLowerColor(QColor(1, 2, 3, 4));
    EXPECT_EQ(m_styles->lowerColor(), QColor(1, 2, 3, 4));
    m_styles->setXRay(false);
    EXPECT_FALSE(m_styles->xRay());

    // A closed project's settings are not read on: the defaults without a project come back.
    m_styles->loadProject(TVQModel());
    // The label size is 12 without a project but 15 in a newly made record, so this value tells
    // the two sets of defaults apart. X-ray was just set to false, so reading true shows that the
    // closed project's record is no longer used.
    EXPECT_FLOAT_EQ(m_styles->lableSize(), 12.0f);
    EXPECT_TRUE(m_styles->xRay());
}
