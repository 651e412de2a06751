/*
 * Exercises the two singleton managers, for textures and for shader programs, and the planar
 * mapping that turns vertex positions into texture coordinates. The managers outlive a single
 * test, so each manager test empties its manager first and then follows an entry through lookup,
 * creation and repeated requests, comparing pointers to prove reuse. The mapping tests call one
 * static helper and compare its output with coordinates worked out by hand.
 */
#include "CShaderProgramManager.h"
#include "CTextureHelper.h"
#include "CTextureManager.h"

#include <gtest/gtest.h>

namespace {

TEST(TextureManagerTest, LoadsEachPathOnceAndFindsOnlyLoadedOnes)
{
    vmk::CTextureManager &manager = vmk::CTextureManager::GetInstance();
    manager.Clear();
    EXPECT_EQ(manager.Find(L"/pictures/brick.png"), nullptr);
    vmk::CTexture *brick = manager.LoadFromFile(L"/pictures/brick.png");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->Path(), "/pictures/brick.png");
    // Pointer equality is the point here: a second load of the same path must return the cached
    // object, not an equal copy.
    EXPECT_EQ(manager.LoadFromFile(L"/pictures/brick.png"), brick);
    EXPECT_EQ(manager.Find(L"/pictures/brick.png"), brick);
    EXPECT_EQ(manager.LoadFromFile(L""), nullptr);
    manager.Remove(L"/pictures/brick.png");
    EXPECT_EQ(manager.Find(L"/pictures/brick.png"), nullptr);
}

TEST(ShaderProgramManagerTest, KnowsItsBuiltInProgramsAndNothingElse)
{
    vmk::CShaderProgramManager &manager = vmk::CShaderProgramManager::GetInstance();
    // The singleton may still hold programs from an earlier test, and the null lookup below relies
    // on them being gone.
    manager.ReleasePrograms();
    EXPECT_EQ(manager.Find(L"GPUTwoSideLighting"), nullptr);
    vmk::CShaderProgram *twoSided = manager.GetOrCreate(L"GPUTwoSideLighting");
    ASSERT_NE(twoSided, nullptr);
    EXPECT_EQ(manager.GetOrCreate(L"GPUTwoSideLighting"), twoSided);
    vmk::CShaderProgram *textured = manager.GetOrCreate(L"GPUTwoSideLightingTextured");
    ASSERT_NE(textured, nullptr);
    EXPECT_NE(textured, twoSided);
    EXPECT_EQ(manager.GetOrCreate(L"GPUTwoSideLightingTextured"), textured);
    EXPECT_EQ(manager.GetOrCreate(L"NoSuchProgram"), nullptr);
    manager.Register(new vmk::CShaderProgram(L"Mine", "v", "f"));
    ASSERT_NE(manager.Find(L"Mine"), nullptr);
    EXPECT_EQ(manager.Find(L"Mine")->FragmentSource(), "f");
}

struct MappingCase
{
    const char *name;
    vmk::CVec3f position;
    vmk::CVec3f normal;
    vmk::CVec2f direction;
    vmk::CVec2f expected;
};

class TextureCoordsTest : public ::testing::TestWithParam<MappingCase>
{};

TEST_P(TextureCoordsTest, ProjectsOnThePlaneTheNormalFaces)
{
    const MappingCase &c = GetParam();
    std::vector<vmk::CVec2f> coords;
    // With scale 1000 and offset 0.5, the floor point (2000, 3000) gives u = 2000 / 1000 + 0.5 =
    // 2.5 and v = 3000 / 1000 = 3. Direction (0, 1) makes u run along y, giving 3000 / 1000 + 0.5
    // = 3.5, and v along -x, giving -2.
    vmk::CTextureHelper::GenTextureCoords({c.position}, {c.normal}, coords, {1000, 1000}, {0.5f, 0},
                                          c.direction);
    ASSERT_EQ(coords.size(), 1u);
    EXPECT_NEAR(coords[0].x, c.expected.x, 1e-5) << c.name;
    EXPECT_NEAR(coords[0].y, c.expected.y, 1e-5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Faces, TextureCoordsTest,
    ::testing::Values(
        MappingCase{"floor", {2000, 3000, 7}, {0, 0, 1}, {1, 0}, {2.5f, 3.0f}},
        MappingCase{"ceiling", {2000, 3000, 7}, {0, 0, -1}, {1, 0}, {2.5f, 3.0f}},
        MappingCase{"wall facing x", {7, 2000, 3000}, {1, 0, 0}, {1, 0}, {2.5f, 3.0f}},
        MappingCase{"wall facing y", {2000, 7, 3000}, {0, -1, 0}, {1, 0}, {2.5f, 3.0f}},
        MappingCase{"turned a quarter", {2000, 3000, 7}, {0, 0, 1}, {0, 1}, {3.5f, -2.0f}},
        MappingCase{"no direction", {2000, 3000, 7}, {0, 0, 1}, {0, 0}, {2.5f, 3.0f}}),
    [](const auto &info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in parameter names, so spaces
        // are replaced.
        for (char &ch : name)
            ch = ch == ' ' ? '_' : ch;
        return name;
    });

TEST(TextureCoordsTest, VerticesWithoutNormalsUseTheGroundPlane)
{
    std::vector<vmk::CVec2f> coords;
    vmk::CTextureHelper::GenTextureCoords({{1000, 2000, 3000}, {0, 0, 0}}, {}, coords, {0, 0},
                                          {0, 0}, {1, 0});
    ASSERT_EQ(coords.size(), 2u);
    EXPECT_EQ(coords[0], vmk::CVec2f(1000, 2000)); // a zero scale counts as 1
}

} // namespace
