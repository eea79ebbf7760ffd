// The shipped skin catalogues: the skins other parts of the game name by id exist, and every in-app skin has a
// product id of its own.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Resources.h"
#include "engine/testing/TestWorld.h"
#include "skins/config/SkinConfigsCatalog.h"
#include "skins/store/SkinManager.h"

using namespace game;

namespace {

// Null entries are skipped and repeated ids collapse, so the set is as large as the list only when
// every entry is readable and no id occurs twice.
std::set<std::string> IdsOf(const SkinConfigsCatalog& catalog) {
    std::set<std::string> ids;
    for (const SkinConfig* config : catalog.GetSkins())
        if (config) ids.insert(config->GetId());
    return ids;
}

}  // namespace

TEST(SkinCataloguesContent, HoldTheNamedSkinsWithUniqueInAppProducts) {
    engine::testing::TestWorld world;
    engine::ComponentRegistry::Link<SkinConfigsCatalog, SkinConfig>();
    const auto* bikes = engine::Resources::Load<SkinConfigsCatalog>(SkinManager::BIKE_CATALOG_PATH);
    const auto* riders = engine::Resources::Load<SkinConfigsCatalog>(SkinManager::PLAYER_CATALOG_PATH);
    ASSERT_TRUE(bikes && riders);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();

    const std::set<std::string> bikeIds = IdsOf(*bikes), riderIds = IdsOf(*riders);
    EXPECT_EQ(bikeIds.size(), bikes->GetSkins().size()) << "each entry readable, each id once";
    EXPECT_EQ(riderIds.size(), riders->GetSkins().size());
    // Pack and subscription grants, the pack offer, the rider that has no ragdoll, the bots' rider.
    for (const char* id : {"Bike7", "Bike22", "Bike23", "Bike24", "Bike26", "Bike27", "Bike29", "Bike31", "Bike32",
                           "Bike33", "Bike34", "Bike35", "Bike37", "Bike38", "Bike39"})
        EXPECT_TRUE(bikeIds.contains(id)) << id;
    for (const char* id : {"Player17", "Player18", "Player19", "Player20", "Player21", "Player25", "Player26"})
        EXPECT_TRUE(riderIds.contains(id)) << id;
    // The first entry is the default skin, so its place in the list matters as well as its
    // presence.
    EXPECT_EQ(bikes->GetSkins().front()->GetId(), "Bike1");
    EXPECT_EQ(riders->GetSkins().front()->GetId(), "Player1");

    // One set for both catalogues, so a product shared by a bike and a rider is caught too.
    std::set<std::string> products;
    for (const SkinConfigsCatalog* catalog : {bikes, riders})
        for (const SkinConfig* config : catalog->GetSkins()) {
            const bool inApp =
                config->purchaseType == PurchaseType::InApp || config->purchaseType == PurchaseType::InAppPack;
            if (!inApp) continue;
            EXPECT_FALSE(config->productId.empty()) << config->GetId();
            // insert reports false when the product is already in the set.
            EXPECT_TRUE(products.insert(config->productId).second) << config->productId << " used twice";
        }
    // These ids must not belong to any skin. They are looked up once both catalogues have been
    // collected.
    for (const char* fixed : {"pack_1", "no_ads", "vip_club", "world_pass", "magic_pack", "vehicle_pack"})
        EXPECT_FALSE(products.contains(fixed)) << fixed;
    // The first letter picks the catalogue. An id that is not found would check nothing here, but
    // the lists above already require both.
    for (const char* pack : {"Bike7", "Player19"}) {
        const SkinConfigsCatalog* catalog = pack[0] == 'B' ? bikes : riders;
        for (const SkinConfig* config : catalog->GetSkins())
            if (config->GetId() == pack) {
                EXPECT_EQ(config->purchaseType, PurchaseType::InAppPack) << pack;
            }
    }
}
