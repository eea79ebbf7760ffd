// The shipped clip catalogue: every sound is there, named after its field, and the name table holds the common
// ones only.
#include "framework/audio/Clips.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/testing/TestWorld.h"

using game::Clips;

// Covers all 30 registered fields: 29 single clips through the table below, and the list of
// screams separately because its clips have no field name each.
TEST(ClipsTest, TheShippedCatalogueHasEveryClipNamedAfterItsField) {
    engine::testing::TestWorld world;
    Clips* clips = engine::Resources::Load<Clips>("Audio/Clips");
    ASSERT_NE(clips, nullptr);
    // The names are those of the clip assets, so the four clips behind accessors appear without
    // the underscore of their fields.
    const std::pair<const char*, engine::AudioClip*> fields[] = {
        {"backgroundMusic", clips->backgroundMusic},
        {"horrorMusic", clips->horrorMusic},
        {"jump", clips->jump},
        {"checkpoint", clips->checkpoint},
        {"death", clips->death},
        {"winSound", clips->winSound},
        {"trampolineBounce", clips->trampolineBounce},
        {"speedBoost", clips->speedBoost},
        {"coinCollect", clips->coinCollect},
        {"rampSpawn", clips->rampSpawn},
        {"kick", clips->kick},
        {"greenLight", clips->greenLight},
        {"redLight", clips->redLight},
        {"turretShot", clips->turretShot},
        {"tick", clips->tick},
        {"heavyHit", clips->heavyHit},
        {"kill", clips->kill},
        {"slap", clips->slap},
        {"pressButton", clips->pressButton()},
        {"tubeIn", clips->tubeIn()},
        {"tubeOut", clips->tubeOut()},
        {"tubeMovement", clips->tubeMovement()},
        {"keyCollect", clips->keyCollect},
        {"openChest", clips->openChest},
        {"cashRegister", clips->cashRegister},
        {"skinPurchase", clips->skinPurchase},
        {"inAppPurchase", clips->inAppPurchase},
        {"bonusPurchase", clips->bonusPurchase},
        {"questComplete", clips->questComplete},
    };
    for (auto [name, clip] : fields) {
        // A null clip ends the test here, because the next checks dereference it.
        ASSERT_NE(clip, nullptr) << name;
        // "Music already playing" compares a clip's asset name with the name a music was started by.
        EXPECT_EQ(clip->GetName(), name);
        EXPECT_GT(clip->GetLength(), 0.0f) << name;
    }
    // The count is checked first, since the loop below would pass on an empty list without testing
    // anything.
    ASSERT_EQ(clips->screams.size(), 3u);
    for (engine::AudioClip* scream : clips->screams)
        EXPECT_NE(scream, nullptr);
    // The music loops are whole bars, long enough not to tire.
    EXPECT_GE(clips->backgroundMusic->GetLength(), 15.0f);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST(ClipsTest, TheNameTableHoldsTheNineteenCommonClipsAndIsBuiltAfreshOnEachRead) {
    engine::testing::TestWorld world;
    Clips* clips = engine::Resources::Load<Clips>("Audio/Clips");
    ASSERT_NE(clips, nullptr);
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips->AllClips()) {
        names.push_back(name);
        EXPECT_NE(clip, nullptr) << name;
    }
    // The map iterates in key order, so the expected list is alphabetical and not in the order
    // AllClips writes it. Comparing whole lists catches a missing name as well as an extra one,
    // such as a rarer clip added to the table.
    EXPECT_EQ(names, (std::vector<std::string>{"backgroundMusic", "bonusPurchase", "checkpoint", "coinCollect", "death",
                                               "greenLight", "horrorMusic", "inAppPurchase", "jump", "kick",
                                               "questComplete", "rampSpawn", "redLight", "skinPurchase", "speedBoost",
                                               "tick", "trampolineBounce", "turretShot", "winSound"}));
    engine::AudioClip* jump = clips->jump;
    // With the field pointed at another clip, a table kept from the loop above would still give
    // the old jump clip under "jump"; only a rebuilt one gives kick.
    clips->jump = clips->kick;
    EXPECT_EQ(clips->AllClips().at("jump"), clips->kick);
    // Restores the field so that the swap does not reach other users of the same catalogue object.
    clips->jump = jump;
}
