// Purchase grants over the real bonus, skip, mode-data and skin services and the shipped catalogues: every fixed
// product's steps in order, restores and repeats, the in-app skins and paid modes dispatched by product id, the
// world pass with and without a selector, and a grant whose skin is missing from its catalogue.
#include "monetization/iap/PurchaseProcessingService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "framework/audio/AudioManager.h"
#include "modes/worlds/WorldSelector.h"
#include "monetization/testing/PurchaseGrantRig.h"

using namespace game;
using game::testing::PurchaseGrantRig;

namespace {

/// What a grant did, in order: "Spring 86400" (a bonus's total), "skips 5" (the count), "ads off", "own Bike7",
/// "select Bike7".
class GrantTrace {
public:
    // Subscribes to everything in the rig that a grant can change, so the order of `steps` is the
    // order in which effects happened. Create it after the set-up whose events should not be
    // recorded, and keep it alive while the rig grants: the lambdas hold `this` and references
    // into the rig.
    explicit GrantTrace(PurchaseGrantRig& rig) {
        for (BonusTag tag : {BonusTag::Spring, BonusTag::Ghost, BonusTag::Rocket}) {
            Bonus& bonus = rig.BonusOf(tag);
            bonus.onActiveTimeChanged.Add(_lifetime, [this, &bonus] {
                steps.push_back(engine::EnumName(bonus.Tag()) + " " + std::to_string(bonus.ActiveTimeInSeconds()));
            });
        }
        rig.skips.onSkipNumberChanged.Add(
            _lifetime, [this, &rig] { steps.push_back("skips " + std::to_string(rig.skips.FreeSkips())); });
        // A plain assignment rather than a subscription, so it replaces any earlier callback and
        // is not tied to `_lifetime`.
        rig.ads.onDisabled = [this] { steps.push_back("ads off"); };
        for (ISkinStore* store : {&rig.Bikes(), &rig.Riders()}) {
            // Ownership is reported by each skin, so every skin in the catalogue needs its own
            // subscription; selection is reported once by the store.
            for (ISkin* skin : store->GetAllSkins())
                skin->onBoughtEvent.Add(_lifetime, [this, skin] { steps.push_back("own " + skin->Id()); });
            store->OnNewSelectedEvent.Add(_lifetime, [this](ISkin* skin) { steps.push_back("select " + skin->Id()); });
        }
    }
    std::vector<std::string> steps;

private:
    // Declared after `steps` and therefore destroyed first: the subscriptions end before the
    // vector they write to.
    engine::Lifetime _lifetime;
};

/// The one-shots playing on the manager's First source.
std::vector<engine::AudioClip*> FirstChannelClips() {
    // A missing source gives an empty list, which the tests read as no sound having played.
    engine::Transform* source = AudioManager::Instance()->GetTransform()->Find("SoundFirst");
    if (!source) return {};
    return source->GetGameObject()->GetComponent<engine::AudioSource>()->GetOneShotClips();
}

/// The analytics events recorded, as "name key=value ...".
std::vector<std::string> RecordedEvents() {
    std::vector<std::string> events;
    // Only text parameters are added to the line; one holding another type is left out, so a
    // comparison cannot notice it.
    for (const auto& [name, params] : sdk::FirebaseAnalytics::Recorded()) {
        std::string line = name;
        for (const auto& p : params)
            if (const auto* text = std::get_if<std::string>(&p.value)) line += " " + p.name + "=" + *text;
        events.push_back(line);
    }
    return events;
}

// The day as text, "86400", ready to be joined to a bonus name in the expected traces.
const std::string kDay = std::to_string(PurchaseProcessingService::BONUS_SECONDS);

}  // namespace

TEST(PurchaseGrants, EveryFixedProductGrantsItsStepsInOrder) {
    // One row per fixed product. A Flag step raises no event that the trace hears, hence its own
    // column; the same goes for world_pass, whose step list is empty. Bike1 and Player1 are the
    // starting selections, so they mark a store where the grant selects nothing.
    const struct {
        const char* productId;
        std::vector<std::string> steps;
        const char* selectedBike;
        const char* selectedRider;
        bool flag;
    } rows[] = {
        {"bonus_rocket_24_hours", {"Rocket " + kDay}, "Bike1", "Player1", false},
        {"bonus_ghost_24_hours", {"Ghost " + kDay}, "Bike1", "Player1", false},
        {"bonus_coil_24_hours", {"Spring " + kDay}, "Bike1", "Player1", false},
        {"skip_5", {"skips 5"}, "Bike1", "Player1", false},
        {"vip_club", {"ads off"}, "Bike1", "Player1", false},
        {"no_ads", {"ads off"}, "Bike1", "Player1", true},
        {"pack_1",
         {"Spring " + kDay, "Ghost " + kDay, "Rocket " + kDay, "skips 10", "ads off", "own Bike7", "select Bike7",
          "own Player19", "select Player19"},
         "Bike7",
         "Player19",
         true},
        {"magic_pack",
         {"Rocket " + kDay, "skips 10", "ads off", "own Bike29", "select Bike29"},
         "Bike29",
         "Player1",
         true},
        {"magic_pack_without_no_ads",
         {"Rocket " + kDay, "skips 10", "own Bike29", "select Bike29"},
         "Bike29",
         "Player1",
         true},
        {"fire_horse_no_ads", {"own Bike39", "select Bike39", "ads off"}, "Bike39", "Player1", true},
        {"brainrot_pack",
         {"own Bike33", "own Bike35", "select Bike35", "own Player21", "own Player20", "select Player20"},
         "Bike35",
         "Player20",
         true},
        {"chicken_rider_pack",
         {"own Bike32", "select Bike32", "own Player18", "select Player18"},
         "Bike32",
         "Player18",
         true},
        {"vehicle_pack",
         {"own Bike31", "own Bike26", "own Bike23", "own Bike27", "own Bike22", "select Bike22"},
         "Bike22",
         "Player1",
         true},
        {"christmas_pack",
         {"own Player25", "own Player26", "own Bike24", "own Bike37", "own Bike38", "select Bike38", "select Player26"},
         "Bike38",
         "Player26",
         true},
        {"world_pass", {}, "Bike1", "Player1", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.productId);
        // A new rig for each row keeps one product's bonuses, skips and selections out of the next
        // row's expectations.
        PurchaseGrantRig rig;
        GrantTrace trace(rig);
        // Read after set-up, so the later comparison measures only what the grant itself saved.
        const int saveId = PurchaseGrantRig::SaveId();

        rig.service->GiveValue(row.productId);

        EXPECT_EQ(trace.steps, row.steps);
        EXPECT_EQ(rig.Bikes().GetSelectedSkin()->Id(), row.selectedBike);
        EXPECT_EQ(rig.Riders().GetSelectedSkin()->Id(), row.selectedRider);
        EXPECT_EQ(PurchaseGrantRig::Flagged(row.productId), row.flag);
        // Only the skip count goes through the save service; flags never move the counter.
        const bool skips = rig.skips.FreeSkips() > 0;
        // For pack_1 the ten skips move the counter by one, although the pack also stores a flag;
        // for no_ads, which has a flag but no skips, it stays where it was.
        EXPECT_EQ(PurchaseGrantRig::SaveId(), saveId + (skips ? 1 : 0));
        EXPECT_TRUE(rig.world.Errors().empty()) << rig.world.Errors().front();
        EXPECT_FALSE(rig.world.LogContains("Unlock skin with id")) << "a pack skin that cannot be unlocked";
        EXPECT_TRUE(RecordedEvents().empty()) << "fixed grants send no analytics of their own";
    }
}

TEST(PurchaseGrants, ConsumablesAddUpAndARestoreRepeatsAPacksWholeGrant) {
    PurchaseGrantRig rig;
    rig.service->GiveValue("skip_5");
    rig.service->GiveValue("skip_5");
    // Two purchases of five skips each make 10, with no flag to mark the product as owned.
    EXPECT_EQ(rig.skips.FreeSkips(), 10);
    EXPECT_FALSE(PurchaseGrantRig::Flagged("skip_5"));

    rig.service->GiveValue("pack_1");
    rig.service->GiveValue("pack_1");  // restored
    // The earlier 10 plus 10 from each of the two pack grants.
    EXPECT_EQ(rig.skips.FreeSkips(), 30);
    // Each grant adds a day to all three bonuses, so a restore leaves them at 2 * 86400 = 172800
    // seconds.
    for (BonusTag tag : {BonusTag::Spring, BonusTag::Ghost, BonusTag::Rocket})
        EXPECT_EQ(rig.BonusOf(tag).ActiveTimeInSeconds(), 2 * PurchaseProcessingService::BONUS_SECONDS)
            << engine::EnumName(tag);
    // The rig's ad manager counts calls, which shows that the ad step was repeated as well and not
    // skipped the second time.
    EXPECT_EQ(rig.ads.disabled, 2);
    EXPECT_TRUE(rig.Bikes().GetSkin("Bike7")->IsBought());
}

TEST(PurchaseGrants, ABonusBoughtWhileItRunsIsExtendedByADay) {
    PurchaseGrantRig rig;
    // A short bonus bought first, so that the day added later meets one that is already running.
    rig.bonuses->AddBonus(BonusTag::Ghost, 100);
    // Lets some of the 100 seconds pass; otherwise the total and the time left would be equal and
    // the two checks at the end could not tell them apart.
    rig.world.StepSeconds(10);
    const float left = rig.BonusOf(BonusTag::Ghost).LeftTimeInSeconds();
    ASSERT_LT(left, 100.0f);

    rig.service->GiveValue("bonus_ghost_24_hours");

    // The total becomes 100 + 86400 = 86500 seconds, the time already used included.
    EXPECT_EQ(rig.BonusOf(BonusTag::Ghost).ActiveTimeInSeconds(), 100 + PurchaseProcessingService::BONUS_SECONDS);
    // The time left grows by the full day from where it stood: buying early neither loses the
    // remainder nor gives back the seconds already spent.
    EXPECT_FLOAT_EQ(rig.BonusOf(BonusTag::Ghost).LeftTimeInSeconds(), left + PurchaseProcessingService::BONUS_SECONDS);
}

TEST(PurchaseGrants, TheMagicPackWithoutAdRemovalDiffersOnlyInAds) {
    std::vector<std::string> steps[2];
    int disabled[2] = {};
    const char* products[2] = {"magic_pack", "magic_pack_without_no_ads"};
    for (int i = 0; i < 2; ++i) {
        // Each pass has its own rig, so the second pack starts from the same state as the first
        // instead of adding to it.
        PurchaseGrantRig rig;
        GrantTrace trace(rig);
        rig.service->GiveValue(products[i]);
        steps[i] = trace.steps;
        disabled[i] = rig.ads.disabled;
        EXPECT_TRUE(PurchaseGrantRig::Flagged(products[i]));
    }
    // With its one ad entry taken out, the first trace must equal the second in content and order.
    // The ad counts below confirm that the entry was there to begin with.
    std::erase(steps[0], "ads off");
    EXPECT_EQ(steps[0], steps[1]);
    EXPECT_EQ(disabled[0], 1);
    EXPECT_EQ(disabled[1], 0);
}

TEST(PurchaseGrants, ThePackSelectsItsSkinsOverEarlierSelections) {
    PurchaseGrantRig rig;
    for (ISkinStore* store : {&rig.Bikes(), &rig.Riders()}) {
        // The second skin of each catalogue, taken by position so that the test does not depend on
        // a particular id.
        ISkin* other = store->GetAllSkins()[1];
        store->GetSkinForFree(other);
        store->Select(other);
        // Makes sure the earlier selection really took hold; without it the test could pass with
        // nothing for the pack to replace.
        ASSERT_EQ(store->GetSelectedSkin(), other);
    }

    rig.service->GiveValue("pack_1");

    EXPECT_EQ(rig.Bikes().GetSelectedSkin()->Id(), "Bike7");
    EXPECT_EQ(rig.Riders().GetSelectedSkin()->Id(), "Player19");
}

TEST(PurchaseGrants, AnInAppSkinIsBoughtSelectedAndReported) {
    // These ids have no row in the grant table, so GiveValue passes them to the registered skin
    // handlers. The event column is the full line built by RecordedEvents, display name included.
    const struct {
        const char* productId;
        const char* skinId;
        const char* event;
    } cases[] = {
        {"bike_skin_12", "Bike12", "skin_unlock skin_type=bike skin_name=Golden Glider unlock_type=inapp"},
        {"player_skin_7", "Player7", "skin_unlock skin_type=player skin_name=Robot unlock_type=inapp"},
        // A pack skin is sold on its own as well.
        {"bike_skin_7", "Bike7", "skin_unlock skin_type=bike skin_name=Inferno Bike unlock_type=inapp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.productId);
        PurchaseGrantRig rig;
        GrantTrace trace(rig);
        const int saveId = PurchaseGrantRig::SaveId();

        rig.service->GiveValue(c.productId);

        const std::string id = c.skinId;
        // Ownership has to be reported before selection, and nothing else may happen: an extra
        // skip, bonus or ad entry would break the equality.
        EXPECT_EQ(trace.steps, (std::vector<std::string>{"own " + id, "select " + id}));
        // The id's prefix picks the store: "Bike12" is looked up among the bikes, "Player7" among
        // the riders.
        ISkinStore& store = id.starts_with("Bike") ? rig.Bikes() : rig.Riders();
        EXPECT_EQ(store.GetSelectedSkin()->Id(), id);
        // Comparing the whole list also rules out a second sound, such as the one paid modes play.
        EXPECT_EQ(FirstChannelClips(),
                  std::vector<engine::AudioClip*>{AudioManager::Instance()->GetClips().skinPurchase});
        EXPECT_EQ(RecordedEvents(), std::vector<std::string>{c.event});
        EXPECT_FALSE(PurchaseGrantRig::Flagged(c.productId)) << "the skin store saves in-app skins itself";
        // Unlike a skip purchase, buying a skin this way leaves the save counter alone.
        EXPECT_EQ(PurchaseGrantRig::SaveId(), saveId);
        EXPECT_TRUE(rig.world.Errors().empty()) << rig.world.Errors().front();
    }
}

TEST(PurchaseGrants, APaidModeStoresItsFlagAndPlaysThePurchaseSoundOnly) {
    // Ids of paid modes, which reach ModePurchaseHandler by dispatch because the table has no row
    // for them.
    for (const char* productId : {"slap_tower_mode", "escape_for_brainrots_mode"}) {
        SCOPED_TRACE(productId);
        PurchaseGrantRig rig;
        GrantTrace trace(rig);
        const int saveId = PurchaseGrantRig::SaveId();

        rig.service->GiveValue(productId);

        EXPECT_TRUE(PurchaseGrantRig::Flagged(productId));
        // The flag goes straight to the preferences, so storing it must not count as a save.
        EXPECT_EQ(PurchaseGrantRig::SaveId(), saveId);
        EXPECT_EQ(FirstChannelClips(),
                  std::vector<engine::AudioClip*>{AudioManager::Instance()->GetClips().inAppPurchase});
        EXPECT_TRUE(RecordedEvents().empty());
        // No bonus, skip, ad or skin effect comes with a mode; the stored flag and the sound are
        // the whole grant.
        EXPECT_TRUE(trace.steps.empty());
    }
}

TEST(PurchaseGrants, AnIdWithNeitherRowNorHandlerChangesNothing) {
    PurchaseGrantRig rig;
    GrantTrace trace(rig);
    const int saveId = PurchaseGrantRig::SaveId();

    // "PACK_1" differs from a real product only in case, so it also checks that the lookup does
    // not fold case.
    for (const char* productId : {"unknown_product", "", "PACK_1"})
        rig.service->GiveValue(productId);

    // The checks that follow cover each visible effect in turn: trace, flags, save counter, sound,
    // analytics and error log.
    EXPECT_TRUE(trace.steps.empty());
    EXPECT_FALSE(PurchaseGrantRig::Flagged("unknown_product"));
    EXPECT_FALSE(PurchaseGrantRig::Flagged("PACK_1"));
    EXPECT_EQ(PurchaseGrantRig::SaveId(), saveId);
    EXPECT_TRUE(FirstChannelClips().empty());
    EXPECT_TRUE(RecordedEvents().empty());
    EXPECT_TRUE(rig.world.Errors().empty()) << rig.world.Errors().front();
}

TEST(PurchaseGrants, TheWorldPassOpensTheLiveSelectorOrOnlyStoresItsFlag) {
    {
        SCOPED_TRACE("no selector");
        PurchaseGrantRig rig;
        // The rig has no selector of its own, so the WorldPass step finds nothing and the Flag
        // step is the only one with an effect. This must not be logged as an error.
        rig.service->GiveValue("world_pass");
        EXPECT_TRUE(PurchaseGrantRig::Flagged("world_pass"));
        EXPECT_TRUE(rig.world.Errors().empty()) << rig.world.Errors().front();
    }
    {
        SCOPED_TRACE("selector in the scene");
        PurchaseGrantRig rig;
        // Created before the grant because the service searches the scene at the moment it applies
        // the step.
        auto* selector = engine::GameObject::Create("World Selector")->AddComponent<WorldSelector>();
        // Counts status updates from here on, so the expected 1 belongs to the purchase and not to
        // the selector's creation.
        int updates = 0;
        selector->onStatusesUpdated.AddListener([&] { ++updates; });

        rig.service->GiveValue("world_pass");

        EXPECT_EQ(updates, 1) << "the statuses are worked out again with every world open";
        EXPECT_TRUE(PurchaseGrantRig::Flagged("world_pass"));
    }
}

TEST(PurchaseGrants, ASkinMissingFromItsCatalogueIsLoggedAndTheRestOfTheGrantGoesOn) {
    // The fixture catalogues have no Bike29.
    PurchaseGrantRig rig(FW_SOURCE_DIR "/skins/fixtures");
    // Guards the premise: if the fixtures gained a Bike29, the grant would succeed and the
    // missing-skin path would no longer be tested.
    ASSERT_EQ(rig.Bikes().GetSkin("Bike29"), nullptr);
    // Drops whatever set-up logged, so the exact comparison of errors below sees only those of the
    // grant.
    rig.world.ClearLog();
    GrantTrace trace(rig);

    rig.service->GiveValue("magic_pack");

    // Of the six steps in magic_pack, three show up here, the two that name Bike29 are logged
    // instead, and the flag is checked on its own at the end.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"Rocket " + kDay, "skips 10", "ads off"}));
    const std::string error = "Purchase magic_pack: there is no skin Bike29; that part of the grant is skipped";
    EXPECT_EQ(rig.world.Errors(), (std::vector<std::string>{error, error})) << "the free grant and the selection";
    // The failed Select leaves the previous selection in place instead of clearing it.
    EXPECT_EQ(rig.Bikes().GetSelectedSkin()->Id(), "Bike1");
    EXPECT_TRUE(PurchaseGrantRig::Flagged("magic_pack"));
}

// Checks the table against the catalogues without granting anything, so a wrong id or an order
// slip in a new row is reported with its product and skin.
TEST(PurchaseGrantsContent, EverySkinTheTableNamesIsInItsCatalogueWithATypeItsStepCanUse) {
    PurchaseGrantRig rig;
    using Kind = PurchaseGrantStep::Kind;
    for (const PurchaseGrant& grant : PurchaseProcessingService::GrantTable()) {
        // Starts empty for every product: a skin granted by another pack does not justify
        // selecting it in this one.
        std::vector<std::string_view> granted;
        for (const PurchaseGrantStep& step : grant.steps) {
            // The remaining kinds carry an empty skin id, which is not meant to be looked up.
            if (step.kind != Kind::FreeSkin && step.kind != Kind::PackUnlockSkin && step.kind != Kind::SelectSkin)
                continue;
            const std::string where = std::string(grant.productId) + " " + std::string(step.skinId);
            ISkin* skin = rig.skins->GetManager(step.skinType)->GetSkin(step.skinId);
            // An assertion rather than an expectation, because the lines after it dereference the
            // skin.
            ASSERT_NE(skin, nullptr) << where;
            EXPECT_EQ(skin->SkinType(), step.skinType) << where;
            if (step.kind == Kind::PackUnlockSkin) {
                // Unlocking from a pack is meant for skins whose purchase type says they are sold
                // in one; Bike7 and Player19 in pack_1 are the skins this applies to.
                EXPECT_EQ(skin->PurchaseType(), PurchaseType::InAppPack) << where;
            }
            if (step.kind == Kind::SelectSkin) {
                // In brainrot_pack, Bike33 and Bike35 are already in the list when Bike35 is
                // selected, so it passes; with the Select moved to the front, the list would be
                // empty and the check would fail.
                EXPECT_TRUE(std::find(granted.begin(), granted.end(), step.skinId) != granted.end())
                    << where << " is selected before it is granted";
            } else {
                // Free and pack unlock steps both count as granting the skin.
                granted.push_back(step.skinId);
            }
        }
    }
    EXPECT_TRUE(rig.world.Errors().empty()) << rig.world.Errors().front();
}
