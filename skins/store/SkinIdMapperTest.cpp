/*
 * Registers the skins of both fixture stores in one mapper, then looks up in-app, pack and
 * unmapped ids.
 */
#include "skins/store/SkinIdMapper.h"

#include <gtest/gtest.h>

#include "skins/store/SkinTestRig.h"

using namespace game;

TEST(SkinIdMapper, FindsInAppAndPackSkinsOfBothStoresByProductId) {
    game::testing::SkinRig rig;
    rig.Start();
    SkinIdMapper mapper;
    mapper.RegisterSkins(rig.Bikes().GetAllSkins());
    // Adds to the same map, so the bike products must still be found after the rider skins go in.
    mapper.RegisterSkins(rig.Riders().GetAllSkins());
    EXPECT_EQ(mapper.GetSkinId("bike_gold"), rig.Bikes().GetSkin("Bike8"));
    EXPECT_EQ(mapper.GetSkinId("bike_pack"), rig.Bikes().GetSkin("Bike7"));
    EXPECT_EQ(mapper.GetSkinId("rider_pack"), rig.Riders().GetSkin("Player19"));
    EXPECT_EQ(mapper.GetSkinId(""), nullptr) << "coin skins have no product and are not mapped";
    EXPECT_EQ(mapper.GetSkinId("no_ads"), nullptr);
    EXPECT_EQ(rig.world.LogCount("There is no inapp skin with id no_ads"), 1);
}
