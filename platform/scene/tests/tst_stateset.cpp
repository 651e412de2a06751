/*
 * Pins down how render state is stored, compared, copied and shared. State sets, materials,
 * textures and uniforms are reference counted, and several tests read the counts directly to prove
 * who holds what. Others feed out-of-range factors, units and kinds to the setters and check that
 * stored values stay within bounds or unchanged. Keys and equality are tested together, because
 * two sets filled with the same values must agree on both.
 */
#include "CStateSet.h"
#include "CVisualNode.h"

#include <gtest/gtest.h>

namespace {

TEST(StateSetTest, OneSetSharedByTwoNodesShowsChangesOnBoth)
{
    vmk::CRefPtr<vmk::CStateSet> shared = vmk::CStateSet::CreateStateSet();
    vmk::CRefPtr<vmk::CVisualNode> a(new vmk::CVisualNode), b(new vmk::CVisualNode);
    a->SetNodeStateSet(shared.get());
    b->SetNodeStateSet(shared.get());
    // One reference belongs to the local pointer and one to each of the two nodes.
    EXPECT_EQ(shared->RefCount(), 3);

    shared->SetLineStipple(1, 0xE007);
    EXPECT_EQ(a->GetNodeStateSet()->LineStipplePattern(), 0xE007);
    EXPECT_EQ(b->GetNodeStateSet(), a->GetNodeStateSet());

    // The smart pointer gives up the node without deleting it, and Unref then drops the last
    // reference. Destroying the node must release its hold on the set, taking the count from 3 to
    // 2.
    a.release_nodelete()->Unref();
    EXPECT_EQ(shared->RefCount(), 2);
}

TEST(StateSetTest, EqualValuesGiveEqualKeysAndAnyChangeAltersTheKey)
{
    vmk::CRefPtr<vmk::CStateSet> a = vmk::CStateSet::CreateStateSet();
    vmk::CRefPtr<vmk::CStateSet> b = vmk::CStateSet::CreateStateSet();
    // Both sets receive identical calls, so a difference in key could not come from their values.
    for (vmk::CStateSet *s : {a.get(), b.get()}) {
        s->SetLightingEnabled(false);
        s->SetMaterial(vmk::CColor(255, 0, 0));
        s->SetDepthTestFunction(vmk::CStateSet::eDepthAlways);
    }
    EXPECT_TRUE(a->IsEqual(*b));
    EXPECT_EQ(a->Key(), b->Key());

    b->SetLineWidth(3.0f);
    EXPECT_FALSE(a->IsEqual(*b));
    EXPECT_NE(a->Key(), b->Key());
}

TEST(StateSetTest, CloneIsIndependentOfItsSource)
{
    vmk::CRefPtr<vmk::CStateSet> a = vmk::CStateSet::CreateStateSet();
    a->SetMaterial(vmk::CColor(0, 0, 255));
    vmk::CRefPtr<vmk::CStateSet> copy = a->Clone();
    EXPECT_TRUE(copy->IsEqual(*a));
    // Recolouring the copy would also change the source if the two shared one material object, so
    // cloning has to duplicate the material.
    copy->SetMaterial(vmk::CColor(0, 255, 0));
    EXPECT_EQ(a->GetMaterial()->Diffuse(), vmk::CColor(0, 0, 255));
    EXPECT_EQ(copy->RefCount(), 1);
}

TEST(StateSetTest, StippleFactorIsBoundedAndTextureUnitsAreChecked)
{
    vmk::CRefPtr<vmk::CStateSet> s = vmk::CStateSet::CreateStateSet();
    // The factor is kept within 1 to 256, the range OpenGL accepts for line stipple: 0 becomes 1
    // and 100000 becomes 256.
    s->SetLineStipple(0, 0x00FF);
    EXPECT_EQ(s->LineStippleFactor(), 1);
    s->SetLineStipple(100000, 0x00FF);
    EXPECT_EQ(s->LineStippleFactor(), 256);

    vmk::CRefPtr<vmk::CTexture> texture(new vmk::CTexture("wood.png"));
    // Units outside the supported range are ignored, on both sides, without disturbing the set.
    s->SetTexture(9, texture.get());
    s->SetTexture(-1, texture.get());
    EXPECT_EQ(s->GetTexture(9), nullptr);
    s->SetTexture(1, texture.get());
    EXPECT_EQ(s->GetTexture(1), texture.get());
    // The second argument is the answer for a mode that was never set. Once false is stored for
    // 42, it wins over the default of true.
    EXPECT_TRUE(s->GetAttributeMode(42, true));
    s->SetAttributeMode(42, false);
    EXPECT_FALSE(s->GetAttributeMode(42, true));
}

TEST(StateSetTest, AttributesAndTexturesByKindAndUnit)
{
    vmk::CRefPtr<vmk::CStateSet> s = vmk::CStateSet::CreateStateSet();
    vmk::CRefPtr<vmk::CMaterial> material(vmk::CMaterial::CreateMaterial());
    material->SetShininess(42.0f);
    // A material filed under another kind is not found by GetMaterial, because the lookup goes by
    // kind and not by the object's type.
    s->AddStateAttribute(3, material.get());
    EXPECT_EQ(s->GetMaterial(), nullptr);
    s->AddStateAttribute(vmk::CStateSet::eAttributeMaterial, material.get());
    EXPECT_EQ(s->GetMaterial(), material.get());

    vmk::CRefPtr<vmk::CTexture> texture(new vmk::CTexture("bump.png"));
    s->AddTexture(1, texture.get());
    EXPECT_EQ(s->GetTexture(1), texture.get());
    texture->SetFilter(vmk::CTexture::eMinFilter, vmk::CTexture::eNearest);
    texture->SetFilter(vmk::CTexture::eMagFilter, vmk::CTexture::eNearest);
    // An unknown filter selector changes neither filter, so both stay at nearest.
    texture->SetFilter(7, vmk::CTexture::eLinear);
    EXPECT_EQ(texture->MinFilter(), vmk::CTexture::eNearest);
    EXPECT_EQ(texture->MagFilter(), vmk::CTexture::eNearest);
    texture->SetWrap(vmk::CTexture::eWrapT, vmk::CTexture::eClamp);
    // The setter expects the named wrap constants, while the getter takes an index. Passing 0 here
    // therefore leaves the first direction at its default, repeat, and eWrapT shows up at index 1.
    texture->SetWrap(0, vmk::CTexture::eMirror);
    EXPECT_EQ(texture->Wrap(0), vmk::CTexture::eRepeat);
    EXPECT_EQ(texture->Wrap(1), vmk::CTexture::eClamp);
}

} // namespace

TEST(StateSetTest, MaterialIsTheStateAttributeOfKind17AndEffectsShareUniforms)
{
    vmk::CRefPtr<vmk::CStateSet> state = vmk::CStateSet::CreateStateSet();
    EXPECT_EQ(state->GetStateAttribute(vmk::CStateSet::eAttributeMaterial), nullptr);
    state->SetMaterial(vmk::CColor(1, 2, 3));
    // The lookup returns the general attribute type, so the cast confirms that kind 17 really
    // holds a material.
    auto *material = dynamic_cast<vmk::CMaterial *>(state->GetStateAttribute(17));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Diffuse(), vmk::CColor(1, 2, 3));
    EXPECT_EQ(state->GetStateAttribute(16), nullptr);

    vmk::CRefPtr<vmk::TUniform> first(new vmk::TUniform({1.0f}));
    vmk::CRefPtr<vmk::TUniform> second(new vmk::TUniform({2.0f}));
    vmk::CRefPtr<vmk::CShaderEffect> effect(new vmk::CShaderEffect);
    effect->SetUniform("u", first.get());
    // The effect keeps its own reference beside the local pointer, so a caller may let go of a
    // uniform after setting it.
    EXPECT_EQ(first->RefCount(), 2);
    effect->SetUniform("u", second.get());
    EXPECT_EQ(first->RefCount(), 1); // released when replaced
    EXPECT_EQ(effect->GetUniform("u"), second.get());
    EXPECT_EQ(effect->GetShaderProgram(), nullptr);
}

TEST(StateSetTest, UniformsHoldWholeNumbersOrFloatsNeverBoth)
{
    vmk::CRefPtr<vmk::TUniform> unit(vmk::TUniform::CreateInteger({1}));
    // A uniform holds a single representation at a time: the list for the other kind is empty,
    // which lets calling code tell the two apart.
    EXPECT_TRUE(unit->IsInteger());
    EXPECT_EQ(unit->IntegerValues(), std::vector<int>{1});
    EXPECT_TRUE(unit->Values().empty());

    // Floats set later replace the whole numbers: they are what the program gets.
    unit->SetValues({0.5f});
    EXPECT_FALSE(unit->IsInteger());
    EXPECT_TRUE(unit->IntegerValues().empty());
    EXPECT_EQ(unit->Values(), std::vector<float>{0.5f});
}
