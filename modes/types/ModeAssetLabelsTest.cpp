// Which modes preload a label, and that the shipped catalogue has something under every one of them.
#include "modes/types/ModeAssetLabels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/TestWorld.h"
#include "framework/assets/AssetProvider.h"

using namespace game;
using Labels = std::vector<std::string>;

// Compares whole lists, so an extra label fails as surely as a missing one; the row with 99 takes
// the switch's default branch.
TEST(ModeAssetLabelsTest, EachLabelledModeHasItsOneLabelAndTheOthersNone) {
    const struct {
        GameModeType mode;
        Labels labels;
    } cases[] = {
        {GameModeType::None, {}},
        {GameModeType::ClassicObby, {}},
        {GameModeType::RedLight, {"mode_red_light"}},
        {GameModeType::Capybara, {}},
        {GameModeType::Avalanche, {"mode_avalanche"}},
        {GameModeType::TungTungSahurEscape, {"mode_tung_sahur_escape"}},
        {GameModeType::OneHundredChairs, {"mode_100_chairs"}},
        {GameModeType::GuessBrainrot, {"mode_guess_brainrot"}},
        {GameModeType::JumpRope, {"mode_jump_rope"}},
        {GameModeType::SlapTower, {}},
        {GameModeType::EscapeForBrainrots, {"mode_escape_for_brainrots"}},
        {GameModeType::Playroom, {}},
        {GameModeType::Gothic, {}},
        {GameModeType::TunnelRiders, {}},
        {static_cast<GameModeType>(99), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModeAssetLabels::GetLabels(c.mode), c.labels) << ToString(c.mode);
}

// Edits the first result both in place and by appending; if calls shared one list, the second call
// would show "changed" and "more".
TEST(ModeAssetLabelsTest, EveryCallGivesAListOfItsOwn) {
    Labels first = ModeAssetLabels::GetLabels(GameModeType::OneHundredChairs);
    first[0] = "changed";
    first.push_back("more");
    EXPECT_EQ(ModeAssetLabels::GetLabels(GameModeType::OneHundredChairs), Labels{"mode_100_chairs"});
}

TEST(ModeAssetLabelsTest, EveryModeLabelPreloadsFromTheShippedCatalogue) {
    // A label with nothing (or a broken file) under it fails its preload, and its mode's scene never opens.
    engine::testing::TestWorld world;
    // Declared after the world, so it is destroyed before it.
    AssetProvider assets;
    std::vector<std::pair<std::string, engine::Task<void>>> preloads;
    // Modes without a label give an empty list and add no preload, so the range can run over all
    // of these values.
    for (int value = 0; value <= 13; ++value)
        for (const std::string& label : ModeAssetLabels::GetLabels(static_cast<GameModeType>(value)))
            preloads.emplace_back(label, assets.PreloadLabel(label));
    // Stops here on a wrong count: with no preloads at all, the all_of below would be true at once
    // and the test would pass without loading anything.
    ASSERT_EQ(preloads.size(), 7u);
    // Preloads finish over frames, so the world is stepped until each has ended; success is
    // checked separately below.
    world.StepUntil([&] {
        return std::all_of(preloads.begin(), preloads.end(), [](const auto& p) { return p.second.IsCompleted(); });
    });
    for (const auto& [label, preload] : preloads)
        EXPECT_TRUE(preload.IsCompletedSuccessfully()) << label;
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}
