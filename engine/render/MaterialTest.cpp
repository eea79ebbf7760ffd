/*
 * Exercises materials, property ids and property blocks against the built-in shaders. The material
 * tests share a fixture that finds a shader by name and makes a material from it. Several write
 * through one accessor and read through another, by name or by id, to show that both reach the
 * same value. The last two tests set up no world, as they touch only shader descriptions and a
 * plain value block.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    Material* Make(const char* shader) { return assets_.Keep(Material::Create(Shader::Find(shader))); }
    testing::TestWorld world_;
    // Declared after world_, so it is destroyed first, while the world still exists.
    testing::TestAssets assets_;
};

TEST_F(MaterialTest, ReadsTheShaderDefaultsUntilAValueIsSet) {
    Material* m = Make("Standard");
    EXPECT_EQ(m->GetColor(), Color::white());
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color::black());
    EXPECT_EQ(m->GetMainTextureScale(), Vector2(1, 1));
    m->SetColor(Color::red());
    m->SetColor("_EmissionColor", Color(0.5f, 0, 0));
    EXPECT_EQ(m->GetColor(), Color::red());
    EXPECT_EQ(m->GetColor(Shader::PropertyToID("_EmissionColor")), Color(0.5f, 0, 0));
}

TEST_F(MaterialTest, KeepsValuesForPropertiesTheShaderLacksButSaysItLacksThem) {
    Material* m = Make("Unlit");
    m->SetFloat("_GreyscaleLuminosity", 0.75f);
    EXPECT_FLOAT_EQ(m->GetFloat("_GreyscaleLuminosity"), 0.75f);
    EXPECT_FALSE(m->HasProperty("_GreyscaleLuminosity"));
    EXPECT_TRUE(m->HasProperty("_Color"));
    EXPECT_TRUE(m->HasProperty("_MainTex_ST"));  // every texture has its tiling vector
    // Changing the shader leaves the property table alone, so the stored 0.75 survives and its
    // property is now declared too.
    m->SetShader(Shader::Find("Sprites/Default"));
    EXPECT_TRUE(m->HasProperty("_GreyscaleLuminosity"));
    EXPECT_FLOAT_EQ(m->GetFloat("_GreyscaleLuminosity"), 0.75f);
}

TEST_F(MaterialTest, KeywordsPickTheVariantOnlyWhereTheShaderKnowsThem) {
    Material* m = Make("Sprites/Default");
    const uint32_t outline = m->GetShader()->KeywordBit("OUTBASE_ON");
    // Without this check a zero bit would let the mask comparison below pass with no keyword
    // recognised.
    ASSERT_NE(outline, 0u);
    const uint64_t before = m->GetVersion();
    m->EnableKeyword("OUTBASE_ON");
    m->EnableKeyword("NOT_A_KEYWORD");
    // A repeated enable adds no second entry, so the single disable below is enough to clear the
    // bit.
    m->EnableKeyword("OUTBASE_ON");
    EXPECT_TRUE(m->IsKeywordEnabled("NOT_A_KEYWORD"));
    EXPECT_EQ(m->GetKeywordMask(), outline);
    EXPECT_GT(m->GetVersion(), before);
    m->SetKeyword("OUTBASE_ON", false);
    EXPECT_FALSE(m->IsKeywordEnabled("OUTBASE_ON"));
    EXPECT_EQ(m->GetKeywordMask(), 0u);
}

TEST_F(MaterialTest, ACopyIsIndependentOfItsSource) {
    Material* original = Make("Sprites/Default");
    original->SetColor(Color::blue());
    original->EnableKeyword("SHINE_ON");
    original->SetRenderQueue(3100);
    // The copy holds its own table and keyword list, so the edits below must not reach the
    // original.
    Material* copy = assets_.Keep(Material::Create(*original));
    EXPECT_NE(copy->GetObjectId(), original->GetObjectId());
    EXPECT_EQ(copy->GetShader(), original->GetShader());
    EXPECT_TRUE(copy->IsKeywordEnabled("SHINE_ON"));
    EXPECT_EQ(copy->GetRenderQueue(), 3100);
    copy->SetColor(Color::green());
    copy->DisableKeyword("SHINE_ON");
    EXPECT_EQ(original->GetColor(), Color::blue());
    EXPECT_TRUE(original->IsKeywordEnabled("SHINE_ON"));

    Material* other = Make("Standard");
    // Only the property table is taken: the blue arrives, but the shader stays Standard.
    other->CopyPropertiesFromMaterial(*original);
    EXPECT_EQ(other->GetColor(), Color::blue());
    EXPECT_FALSE(other->IsKeywordEnabled("SHINE_ON"));  // keywords are not properties
}

TEST_F(MaterialTest, TextureTilingAndOffsetShareOneVector) {
    Material* m = Make("Standard");
    m->SetMainTextureScale({2, 3});
    // Writes z and w and carries over the 2 and 3 that the scale call put in x and y.
    m->SetMainTextureOffset({0.5f, 0.25f});
    EXPECT_EQ(m->GetVector("_MainTex_ST"), Vector4(2, 3, 0.5f, 0.25f));
    EXPECT_EQ(m->GetMainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));
}

TEST_F(MaterialTest, ArraysRoundTrip) {
    Material* m = Make("Standard");
    m->SetFloatArray("_BulgeCenters", {0.1f, 0.5f, 0.9f});
    m->SetVectorArray("_SinkData", {{1, 2, 3, 4}, {5, 6, 7, 8}});
    EXPECT_EQ(m->GetFloatArray(Shader::PropertyToID("_BulgeCenters")), (std::vector<float>{0.1f, 0.5f, 0.9f}));
    auto data = m->GetVectorArray(Shader::PropertyToID("_SinkData"));
    ASSERT_EQ(data.size(), 2u);
    // The two vectors are stored as 8 floats in a row; element 1 is rebuilt from floats 4 to 7.
    EXPECT_EQ(data[1], Vector4(5, 6, 7, 8));
    EXPECT_TRUE(m->GetFloatArray(Shader::PropertyToID("_Missing")).empty());
}

// Names go into a set first, since shaders share properties such as _Color; the two sizes then
// match only if no two different names get the same id. The suffixes are added to every property,
// texture or not, so the check covers more names than the textures need.
TEST(ShaderTest, PropertyIdsAreStableAndDistinctForEveryBuiltInProperty) {
    static_assert(Shader::PropertyToID("_Color") == Material::kColorId);
    std::set<std::string> names;
    for (const ShaderDesc& d : BuiltinShaders::All())
        for (const ShaderProperty& p : d.properties)
            for (const char* suffix : {"", "_ST", "_TexelSize"})
                names.insert(p.name + suffix);
    std::set<int> ids;
    for (const std::string& n : names)
        ids.insert(Shader::PropertyToID(n));
    EXPECT_EQ(ids.size(), names.size());
}

TEST(MaterialPropertyBlockTest, HoldsOnlyWhatWasSetAndClears) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    block.SetFloat("_ShineLocation", 0.4f);
    block.SetInt("_SinkCount", 3);
    block.SetVectorArray("_SinkData", {{1, 2, 3, 4}});
    EXPECT_FLOAT_EQ(block.GetFloat("_ShineLocation"), 0.4f);
    EXPECT_EQ(block.GetInt(Shader::PropertyToID("_SinkCount")), 3);
    EXPECT_TRUE(block.HasProperty("_SinkData"));
    EXPECT_FALSE(block.HasProperty("_Color"));
    // An unset colour reads as all zeros, as a block has no shader to take a default from.
    EXPECT_EQ(block.GetColor("_Color"), Color::clear());
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
}

}  // namespace
}  // namespace engine
