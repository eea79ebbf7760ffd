/*
 * Checks loading by resource path against the scene fixtures: object identity, selection by type,
 * folder order, error reports and template copies. Most checks compare pointers, because shared
 * assets must be the same object and not merely equal. Expected names, values and log messages
 * come from the fixture files, so a change there has to be matched here.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/fixtures/FixtureTypes.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

using fixtures::Probe;
using fixtures::ProbeConfig;
using fixtures::ProbeMode;

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() { ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/scene/fixtures"); }
    testing::TestWorld world;
};

TEST_F(ResourcesTest, EveryLoadOfAnAssetGivesTheSameObject) {
    auto* alpha = Resources::Load<ProbeConfig>("Configs/Alpha");
    auto* beta = Resources::Load<ProbeConfig>("Configs/Beta");
    ASSERT_TRUE(alpha && beta);
    // Extra slashes at the ends and in the middle do not matter: the path still leads to the same
    // object.
    EXPECT_EQ(Resources::Load<ProbeConfig>("/Configs//Alpha/"), alpha);
    EXPECT_EQ(Resources::Load("Configs/Alpha"), alpha);  // the file's main asset
    EXPECT_EQ(alpha->GetName(), "Alpha");
    EXPECT_EQ(alpha->_value, 1);
    // References by path, also in a circle, meet the same objects.
    EXPECT_EQ(alpha->_next, beta);
    // Alpha refers to Beta and Beta back to Alpha; both ends must be the objects that Load
    // returned, not second copies.
    EXPECT_EQ(beta->_next, alpha);
    ASSERT_EQ(alpha->_list.size(), 2u);
    EXPECT_EQ(alpha->_list[0], beta);
    ASSERT_NE(alpha->_list[1], nullptr);
    // This list item is an asset written inside Alpha's own file, with its own name and fields,
    // unlike the item before it, which refers to Beta.
    EXPECT_EQ(alpha->_list[1]->GetName(), "inline gamma");
    EXPECT_EQ(alpha->_list[1]->_value, 3);
    EXPECT_EQ(alpha->_costs.Keys(), (std::vector<ProbeMode>{ProbeMode::Run, ProbeMode::Jump}));
    // The keys of this map are assets, so a lookup by pointer succeeds only if the reference in
    // the file gave the very object Load returns.
    EXPECT_EQ(beta->_names.At(alpha), "first");
    EXPECT_EQ(beta->_names.At(beta), "itself");
    // Alpha was loaded three times above and also reached through Beta, yet Awake ran once:
    // callbacks belong to the asset, not to the call.
    EXPECT_EQ(alpha->awakeCount, 1);
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(ResourcesTest, OneFileGivesItsAssetAndItsText) {
    auto* text = Resources::Load<TextAsset>("Configs/Beta");
    ASSERT_NE(text, nullptr);
    // The quotes are part of the search, which shows that the text is the raw JSON source and not
    // a parsed value.
    EXPECT_NE(text->GetText().find("\"beta\""), std::string::npos);
    EXPECT_EQ(Resources::Load<TextAsset>("Notes")->GetText(), "line one\nline two\n");
    // The file exists but holds no GameObject, so the type asked for decides and the result is
    // null.
    EXPECT_EQ(Resources::Load<GameObject>("Configs/Alpha"), nullptr);
}

TEST_F(ResourcesTest, LoadAllGivesEveryAssetOfTheTypeInPathOrder) {
    std::vector<std::string> names;
    for (auto* config : Resources::LoadAll<ProbeConfig>("Configs"))
        names.push_back(config->GetName());
    // An inline asset counts as well and follows the asset that contains it. "Broken" is listed
    // too, since a bad field does not remove its asset.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "inline gamma", "Beta", "Broken"}));
    EXPECT_TRUE(Resources::LoadAll<ProbeConfig>("Prefabs").empty());
    // Only template roots count: the crate that is a child of Shelf adds nothing.
    EXPECT_EQ(Resources::LoadAll<GameObject>("").size(), 2u);  // Lamp and Shelf
}

TEST_F(ResourcesTest, AMissingAssetIsNullWithoutALogAndABrokenOneIsLoggedOnce) {
    EXPECT_EQ(Resources::Load<ProbeConfig>("Configs/Missing"), nullptr);
    EXPECT_TRUE(world.Log().empty());
    auto* broken = Resources::Load<ProbeConfig>("Configs/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(Resources::Load<ProbeConfig>("Configs/Broken"), broken);
    // The good field is read although others in the file are bad; `_value` stays 0 because the
    // text "one" is no number.
    EXPECT_EQ(broken->_title, "broken");
    EXPECT_EQ(broken->_value, 0);
    const std::string at = "Content error in 'resources/Configs/Broken.json', asset 'Broken' (ProbeConfig): ";
    EXPECT_EQ(world.LogCount(at + "field '_value': expected a whole number, found the text \"one\""), 1);
    EXPECT_EQ(world.LogCount(at + "ProbeConfig has no field '_colour'"), 1);
    // One error for each of the two bad fields; the second Load of the same path added none.
    EXPECT_EQ(world.Errors().size(), 2u);
}

TEST_F(ResourcesTest, TemplatesLoadByPathAndCopiesShareTheirConfigurationAssets) {
    auto* shelf = Resources::Load<GameObject>("Prefabs/Shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->GetName(), "Shelf");
    EXPECT_FALSE(shelf->IsActiveInHierarchy());
    EXPECT_EQ(Resources::Load<Probe>("Prefabs/Shelf"), shelf->GetComponent<Probe>());
    EXPECT_FALSE(world.LogContains("Awake"));  // a template never runs

    GameObject* copy = GameObject::Instantiate(*shelf);
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_TRUE(world.LogContains("Awake shelf"));
    EXPECT_TRUE(world.LogContains("Awake crate on shelf"));
    auto* crate = copy->ChildObject(0)->GetComponent<Probe>();
    auto* alpha = Resources::Load<ProbeConfig>("Configs/Alpha");
    // Copying a template duplicates its objects but not its configuration assets, so the copied
    // crate points at the shared Alpha.
    EXPECT_EQ(crate->_config, alpha);
    // A reference to an object inside the template is redirected: it must name the copy's own
    // child, not the child in the template.
    EXPECT_EQ(copy->GetComponent<Probe>()->_other.Get(), copy->ChildObject(0));
    EXPECT_EQ(alpha->_prefab.Get(), Resources::Load<GameObject>("Prefabs/Lamp"));
}

}  // namespace
}  // namespace engine
