/*
 * Checks catalogue parsing and key look-up against a fixture document holding both good and faulty
 * entries. The fixture class parses it anew for each test, while a test world collects the logged
 * errors. The tests then compare entries, messages and locations with the fixture's contents, so
 * an edit to that JSON file can require new expectations here.
 */
#include "engine/assets/ContentCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SourcePaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/fixtures/FixtureTypes.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

Json FixtureCatalog() {
    std::ifstream in(FW_SOURCE_DIR "/engine/assets/fixtures/catalog.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

class ContentCatalogTest : public ::testing::Test {
protected:
    ContentCatalogTest() : catalog(ContentCatalog::Parse(FixtureCatalog(), "catalog.json")) {}
    // Reduces the found locations to their addresses, keeping their order, so a test can compare
    // both content and sequence. An empty list stands for a failed look-up.
    std::vector<std::string> Addresses(const std::string& key, const AssetType* type) {
        std::vector<ResourceLocationPtr> locations;
        catalog->Locate(key, type, locations);
        std::vector<std::string> out;
        for (auto& l : locations)
            out.push_back(l->PrimaryKey());
        return out;
    }
    // Must stay declared before `catalog`: members are built in declaration order, and the world
    // has to exist when Parse logs its errors.
    testing::TestWorld world;
    std::unique_ptr<ContentCatalog> catalog;
};

TEST_F(ContentCatalogTest, EntriesTakeTypesAndGuidsByDefault) {
    EXPECT_EQ(catalog->Name(), "Test catalogue");
    // The document has eleven entries; the three rejected ones, numbered 8 to 10, are checked in
    // the next test.
    ASSERT_EQ(catalog->Entries().size(), 8u);
    const auto* dot = catalog->FindByAddress("Icons/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->type, &AssetTypeOf<Sprite>());  // by the extension
    EXPECT_EQ(dot->guid, ContentCatalog::DefaultGuid("Icons/Dot"));
    EXPECT_EQ(dot->guid.size(), 32u);
    EXPECT_NE(dot->guid, ContentCatalog::DefaultGuid("Icons/Atlas"));
    EXPECT_EQ(catalog->FindByGuid(dot->guid), dot);
    EXPECT_EQ(dot->location->InternalId(), "sprites/dot.png");
    EXPECT_EQ(dot->location->ResourceType()->fullName, "engine::Sprite");
    // This GUID is written in the document, so the default must not replace it.
    EXPECT_EQ(catalog->FindByAddress("Enemy")->guid, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(catalog->FindByAddress("Enemy")->type, &AssetTypeOf<GameObject>());
    EXPECT_EQ(catalog->FindByAddress("Configs/Speed")->type, &AssetTypeOf<fixtures::ProbeConfig>());
    EXPECT_EQ(catalog->FindByAddress("Sounds/Beep")->type, &AssetTypeOf<AudioClip>());
}

TEST_F(ContentCatalogTest, BadEntriesAreLoggedAndLeftOut) {
    // The whole list is compared, so an additional message, such as one about an unknown member,
    // fails the test too. Entry numbers count from zero and include rejected entries.
    const std::vector<std::string> expected = {
        "Content error in 'catalog.json', entry 8: 'NoFile' has no \"file\"; the entry is left out.",
        "Content error in 'catalog.json', entry 9: 'Hologram' has the unknown type 'Hologram'; the entry is left out.",
        "Content error in 'catalog.json', entry 10: the address 'Icons/Dot' is already taken; the entry is left out.",
    };
    EXPECT_EQ(world.Errors(), expected);
    // The earlier entry survives the clash at entry 10 with its own file.
    EXPECT_EQ(catalog->FindByAddress("Icons/Dot")->file, "sprites/dot.png");
    EXPECT_THROW(ContentCatalog::Parse(Json::parse(R"({"assets": []})"), "x.json"), InvalidOperationError);
}

TEST_F(ContentCatalogTest, KeysReachTheirLocationsOfTheAskedType) {
    const auto& keys = catalog->Keys();
    for (const char* key : {"Icons/Dot", "mode_red_light", "icons", "0123456789abcdef0123456789abcdef"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    // Several entries may carry the label, yet it is listed as a key once.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "icons"), 1);
    EXPECT_EQ(Addresses("mode_red_light", nullptr), (std::vector<std::string>{"Icons/Dot", "Enemy"}));
    // Asking for Object behaves like passing no type, while Sprite below narrows the same label to
    // one of its two entries.
    EXPECT_EQ(Addresses("mode_red_light", &AssetTypeOf<Object>()), (std::vector<std::string>{"Icons/Dot", "Enemy"}));
    EXPECT_EQ(Addresses("mode_red_light", &AssetTypeOf<Sprite>()), (std::vector<std::string>{"Icons/Dot"}));
    // The entry's own type is ProbeConfig, so this passes only through the rule that
    // ScriptableObject takes registered configuration types.
    EXPECT_EQ(Addresses("mode_avalanche", &AssetTypeOf<ScriptableObject>()),
              (std::vector<std::string>{"Configs/Speed"}));
    // A generated GUID works as a key just as a written one does.
    EXPECT_EQ(Addresses(catalog->FindByAddress("Icons/Atlas")->guid, nullptr),
              (std::vector<std::string>{"Icons/Atlas"}));
    EXPECT_TRUE(Addresses("Nope", nullptr).empty());
    // One location object per entry, whichever key reaches it.
    std::vector<ResourceLocationPtr> a, b;
    catalog->Locate("Icons/Dot", nullptr, a);
    catalog->Locate("icons", nullptr, b);
    // Compares pointers, since equal contents would not be enough for FindByLocation. It also
    // relies on Icons/Dot being the first entry labelled "icons".
    EXPECT_EQ(a[0].get(), b[0].get());
}

}  // namespace
}  // namespace engine
