// Kicking bots: which contacts count, the impulse and its strength, the kicking foot, the key hand-off and the
// screams.
#include "player/contact/BotKicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestAssets.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/Clips.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/testing/TestComponents.h"
#include "meta/keys/BotKeyHolder.h"
#include "meta/keys/BotKeyManager.h"
#include "meta/keys/KeyCollectionService.h"
#include "modes/levels/LevelService.h"
#include "modes/levels/WorldsDataService.h"
#include "modes/testing/ModeSwitchRig.h"
#include "party/bots/BotAI.h"
#include "player/contact/KickAnimator.h"
#include "player/registry/PlayerService.h"
#include "player/testing/BikeTestRig.h"

namespace game {
namespace {

using engine::Vector3;

// Layer 10 is the bit 1 << 10 = 1024, the `_botLayer` value that KickerParts::Make writes; the two
// must change together.
constexpr int kBotLayer = 10;
constexpr int kOtherLayer = 11;
// Must equal the `_kickPower` in KickerParts::Make, since the expected impulses are worked out
// from it.
constexpr float kPower = 20;
/// Where the kicker stands (facing +Z, up +Y, right +X); bots are placed around it.
const Vector3 kKickerAt{0, 1, 0};

/// A bot the test kicks: its root (with the brain unless left out) and the collider that touches the kicker.
struct Bot {
    engine::GameObject* root = nullptr;
    // Sits on the root or on a child, so it is not always on the same object as `body`.
    engine::Collider* collider = nullptr;
    engine::Rigidbody* body = nullptr;

    bool Kicked() const { return root->IsDestroyRequested(); }
    // Velocity times mass gives back the impulse only because the body is at rest before the kick.
    Vector3 Impulse() const { return body->GetVelocity() * body->GetMass(); }
};

/// A kicker with its feet and a clip set of its own, in any test world; the bots it meets are made here too.
class KickerParts {
public:
    // Creates game objects as well as clips, so a test world has to exist before this runs.
    explicit KickerParts(int screamCount = 3) {
        clips = assets.Keep(engine::ScriptableObject::CreateInstance<Clips>());
        clips->kick = Clip("kick");
        clips->keyCollect = Clip("keyCollect");
        for (int i = 0; i < screamCount; ++i)
            clips->screams.push_back(Clip("scream"));
        // The number in the JSON is a key into the map beside it: 1 stands for the clip set.
        TestComponents::Add<AudioManager>(*engine::GameObject::Create("Audio"), R"({"_clips": 1})", {{1, clips}});
    }

    /// The kicker at kKickerAt, reading the speed of `bike` (none: standing still).
    BotKicker* Make(BikeController* bike = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("Kicker");
        object->GetTransform()->SetPosition(kKickerAt);
        leftFoot = engine::GameObject::Create("Left Foot")->GetTransform();
        rightFoot = engine::GameObject::Create("Right Foot")->GetTransform();
        // Both feet rest at local zero under the kicker, the position that the animation test
        // compares with.
        leftFoot->SetParent(object->GetTransform(), false);
        rightFoot->SetParent(object->GetTransform(), false);
        animator = TestComponents::Add<KickAnimator>(*object, R"({"_leftFoot": 1, "_rightFoot": 2})",
                                                     {{1, leftFoot}, {2, rightFoot}});
        // A null bike leaves the reference empty, which the kicker treats as speed 0, so its kicks
        // have 0.3 of the power.
        kicker = TestComponents::Add<BotKicker>(
            *object, R"({"_botLayer": 1024, "_kickPower": 20, "_animator": 1, "_bikeController": 2})",
            {{1, animator}, {2, bike}});
        // Callers step the world once after this, so that Start has run and the remote switch is
        // read before the first contact.
        return kicker;
    }

    /// A bot whose root stands at kKickerAt + `offset`; its collider sits on the root, or on a child when asked.
    static Bot MakeBot(Vector3 offset, int layer = kBotLayer, bool brain = true, bool colliderOnChild = false) {
        Bot bot;
        bot.body = engine::testing::MakeBody("Bot", kKickerAt + offset);
        // A mass other than 1 keeps impulse and velocity apart: an impulse of 13 shows up as a
        // velocity of 6.5.
        bot.body->SetMass(2);
        bot.root = bot.body->GetGameObject();
        bot.root->SetLayer(layer);
        bot.collider = bot.root->GetComponent<engine::Collider>();
        if (colliderOnChild) {
            engine::GameObject* seat = engine::GameObject::Create("Seat");
            seat->GetTransform()->SetParent(bot.root->GetTransform(), false);
            // The kicker checks the layer of the touched object itself, so the child needs the
            // layer as well as the root.
            seat->SetLayer(layer);
            bot.collider = seat->AddComponent<engine::BoxCollider>();
            bot.collider->SetIsTrigger(true);
        }
        // The brain goes on the root even when the collider sits on a child, because the kicker
        // looks for it there.
        if (brain) bot.root->AddComponent<BotAI>();
        return bot;
    }

    // Calls the handler directly, so the colliders need not overlap; only the positions, layers
    // and components of the bot decide the result.
    void Touch(const Bot& bot) { kicker->OnTriggerEnter(*bot.collider); }

    /// The clips still playing on a channel of the audio manager (none before its source was made).
    static std::vector<engine::AudioClip*> Playing(const char* source) {
        // The tests find kick and key sounds under "SoundSecond" and screams under "SoundFirst",
        // although BotKicker passes SoundChanel::First for all three.
        engine::Transform* child = AudioManager::Instance()->GetTransform()->Find(source);
        return child ? child->GetGameObject()->GetComponent<engine::AudioSource>()->GetOneShotClips()
                     : std::vector<engine::AudioClip*>{};
    }

    // Lasting 0.3 s, a clip is still listed a few steps later, which lets a test count the screams
    // of several kicks together.
    engine::AudioClip* Clip(const char* name) { return assets.Keep(engine::AudioClip::CreateSilent(name, 0.3f)); }

    engine::testing::TestAssets assets;
    Clips* clips = nullptr;
    BotKicker* kicker = nullptr;
    KickAnimator* animator = nullptr;
    engine::Transform* leftFoot = nullptr;
    engine::Transform* rightFoot = nullptr;
};

class BotKickerTest : public ::testing::Test {
protected:
    BotKickerTest() {
        // Registered before any kicker starts: BotKicker::Start looks for the service once and
        // does without it from then on if it is absent.
        ServiceLocator::Current()->Register<IRemoteConfig>(rig.remote);
        // Already loaded, so Start reads the switch directly and does not wait for the event.
        rig.remote.loaded = true;
        rig.remote.bools[BotKicker::PLAY_SCREAM_SOUND_KEY] = true;
    }
    /// The kicker on a bike of the rig, after its first frame.
    BotKicker* MakeKicker() {
        bike = rig.MakeBike();
        parts.Make(bike);
        rig.Step();
        return parts.kicker;
    }

    // Declared before `parts`, so the world exists when the kicker's objects are made and is torn
    // down after `parts`.
    testing::BikeRig rig;
    KickerParts parts;
    BikeController* bike = nullptr;
};

TEST_F(BotKickerTest, KicksBotsAheadAndAsideButNotBehindOrAbove) {
    MakeKicker();
    // Completes 0.71 to a unit vector, sqrt(1 - 0.5041) or about 0.704, so the tested dot product
    // is the component itself. The pairs of 0.72 and 0.69 have a length of about 0.997, which
    // still leaves their dot product near 0.692, inside the limit of 0.7.
    const float across = std::sqrt(1 - 0.71f * 0.71f);
    const struct {
        const char* where;
        Vector3 direction;
        bool kicked;
    } cases[] = {
        {"ahead", {0, 0, 1}, true},
        {"beside, right", {1, 0, 0}, true},
        {"beside, left", {-1, 0, 0}, true},
        {"behind: d . forward -0.71", {across, 0, -0.71f}, false},
        {"half behind: d . forward -0.69", {0.72f, 0, -0.69f}, true},
        {"above: d . up 0.71", {across, 0.71f, 0}, false},
        {"a little above: d . up 0.69", {0.72f, 0.69f, 0}, true},
    };
    for (const auto& c : cases) {
        // The distance of 2 has no effect on the result, since the kicker normalizes the
        // direction.
        const Bot bot = KickerParts::MakeBot(c.direction * 2.0f);
        parts.Touch(bot);
        EXPECT_EQ(bot.Kicked(), c.kicked) << c.where;
        // Ends the frame, so a kicked bot is gone before the next case. Those left standing do no
        // harm, because Touch names its bot.
        rig.Step();
    }
}

TEST_F(BotKickerTest, IgnoresWhatIsNoBotAndKicksNothingWhileDisabled) {
    BotKicker* kicker = MakeKicker();
    const Bot otherLayer = KickerParts::MakeBot({0, 0, 2}, kOtherLayer);
    parts.Touch(otherLayer);
    EXPECT_FALSE(otherLayer.Kicked()) << "another layer";

    // The brain on the touching collider's own object is not enough: it must sit at the hierarchy's root.
    const Bot brainless = KickerParts::MakeBot({0, 0, 2}, kBotLayer, false, true);
    // The child has the right layer and a brain, so the contact passes the layer check and is
    // turned down only by the lookup at the root.
    brainless.collider->GetGameObject()->AddComponent<BotAI>();
    parts.Touch(brainless);
    EXPECT_FALSE(brainless.Kicked()) << "no brain at the root";
    EXPECT_FALSE(brainless.collider->GetGameObject()->IsDestroyRequested());

    const Bot seated = KickerParts::MakeBot({0, 0, 2}, kBotLayer, true, true);
    kicker->SetEnabled(false);
    parts.Touch(seated);
    EXPECT_FALSE(seated.Kicked()) << "disabled";
    // Holds for the two ignored contacts above as well, as nothing has been kicked so far in this
    // test.
    EXPECT_TRUE(KickerParts::Playing("SoundSecond").empty()) << "no kick sound either";
    kicker->SetEnabled(true);
    parts.Touch(seated);
    EXPECT_TRUE(seated.Kicked()) << "a bot's child collider counts";
    // The list must match exactly: one kick clip, with no key sound beside it.
    EXPECT_EQ(KickerParts::Playing("SoundSecond"), std::vector<engine::AudioClip*>{parts.clips->kick});
}

TEST_F(BotKickerTest, StrengthGrowsWithSpeedFromThreeTenthsToTheFullPower) {
    BotKicker* kicker = MakeKicker();
    // With a power of 20 the shares stand for 6, 6, 13, 20 and 20. The first and last rows lie
    // outside 0 to 1 and check the clamping.
    const struct { float speedPercentage, share; } cases[] = {{-0.5f, 0.3f}, {0, 0.3f}, {0.5f, 0.65f}, {1, 1}, {2, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(kicker->KickStrength(c.speedPercentage), c.share * kPower) << c.speedPercentage;
}

TEST_F(BotKickerTest, ImpulseGoesForwardUpAndAwayWithTheBikesSpeed) {
    MakeKicker();
    // Uses all three axes, so a term missing from the sum would turn the impulse. Its length is
    // about 1.81, which gives 0.55 forward and 0.11 up, well within both limits.
    const Vector3 offset{-1.5f, 0.2f, 1};
    // Half the top speed gives a share of 0.65, hence an impulse of 13. There is no step before
    // the contact, so the speed is still exactly this.
    rig.body->SetVelocity({0, 0, testing::BikeRig::kMaxSpeed / 2});
    ASSERT_FLOAT_EQ(bike->MaxHorizontalSpeedPercentage(), 0.5f);
    const Bot bot = KickerParts::MakeBot(offset);
    parts.Touch(bot);
    ASSERT_TRUE(bot.Kicked());
    // The collider sits on the root here, so the same offset serves for the direction check and
    // for the push.
    const Vector3 k = (offset.Normalized() + Vector3(0, 0, 1) + Vector3(0, 1, 0)).Normalized();
    const Vector3 impulse = bot.Impulse();
    EXPECT_NEAR(impulse.Magnitude(), 0.65f * kPower, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(impulse.Normalized(), k), 1, 1e-5f) << "along k";
}

TEST_F(BotKickerTest, KicksWithTheFootOnTheBotsSide) {
    MakeKicker();
    const struct {
        const char* where;
        Vector3 offset;
        // Dead ahead the dot product with the right axis is 0, which is not below 0, so the right
        // foot kicks.
        bool left;
    } cases[] = {{"left", {-2, 0, 0.5f}, true}, {"right", {2, 0, 0.5f}, false}, {"dead ahead", {0, 0, 2}, false}};
    for (const auto& c : cases) {
        const Bot bot = KickerParts::MakeBot(c.offset);
        parts.Touch(bot);
        EXPECT_TRUE(parts.animator->Sequence(c.left).IsPlaying()) << c.where;
        // Checking the other foot too catches a kick that moves both.
        EXPECT_FALSE(parts.animator->Sequence(!c.left).IsPlaying()) << c.where;
        rig.StepSeconds(1);  // both kicks over
    }
}

TEST_F(BotKickerTest, AFootKicksOutAndBackAndASecondKickReplacesTheFirst) {
    MakeKicker();
    parts.animator->Play(true);
    // A copy of the handle, taken before the second kick replaces the stored one, so the first
    // sequence can still be asked about its state.
    const engine::Sequence first = parts.animator->Sequence(true);
    // Half the duration is the turning point, where the foot is fully out.
    rig.StepSeconds(KickAnimator::HALF_DURATION);
    EXPECT_LT(Vector3::Distance(parts.leftFoot->GetLocalPosition(), KickAnimator::LEFT_KICK_POSITION), 1e-3f);
    EXPECT_TRUE(engine::Quaternion::Angle(parts.leftFoot->GetLocalRotation(),
                                          engine::Quaternion::Euler(KickAnimator::LEFT_KICK_ANGLES)) < 0.1f);
    EXPECT_EQ(parts.rightFoot->GetLocalPosition(), Vector3::zero()) << "the other foot stays";

    parts.animator->Play(true);
    EXPECT_FALSE(first.IsActive()) << "killed, not queued";
    // Checked without a step in between: the foot goes back to rest inside Play itself, not on the
    // next frame.
    EXPECT_EQ(parts.leftFoot->GetLocalPosition(), Vector3::zero()) << "the new kick starts from rest";
    rig.StepSeconds(KickAnimator::HALF_DURATION);
    EXPECT_LT(Vector3::Distance(parts.leftFoot->GetLocalPosition(), KickAnimator::LEFT_KICK_POSITION), 1e-3f);
    // The second half plus a margin of 0.1 s, so the foot is back and the sequence is over.
    rig.StepSeconds(KickAnimator::HALF_DURATION + 0.1f);
    EXPECT_FALSE(parts.animator->Sequence(true).IsPlaying());
    EXPECT_LT(parts.leftFoot->GetLocalPosition().Magnitude(), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(parts.leftFoot->GetLocalRotation(), engine::Quaternion::identity()), 0.1f);
}

TEST_F(BotKickerTest, ScreamsNeverRepeatTwiceInARow) {
    MakeKicker();
    engine::AudioClip* last = nullptr;
    // One counter for each scream, in the order of the clip set.
    std::vector<int> times(parts.clips->screams.size());
    for (int i = 0; i < 100; ++i) {
        const Bot bot = KickerParts::MakeBot({0, 0, 2});
        // Screams of earlier kicks may still be playing, so the test compares the count before and
        // after the kick and not with 1.
        const size_t before = KickerParts::Playing("SoundFirst").size();
        parts.Touch(bot);
        const std::vector<engine::AudioClip*> playing = KickerParts::Playing("SoundFirst");
        ASSERT_EQ(playing.size(), before + 1) << "one scream per kick";
        // On the first kick `last` is null, so any scream passes.
        EXPECT_NE(playing.back(), last) << "kick " << i;
        last = playing.back();
        // Clips are told apart by pointer, as they all have the same name.
        for (size_t s = 0; s < parts.clips->screams.size(); ++s)
            times[s] += parts.clips->screams[s] == last;
        rig.Step();
    }
    // With three clips each is expected about 33 times in 100 kicks, so a bound of 10 leaves wide
    // room for chance.
    for (int count : times)
        EXPECT_GT(count, 10) << "every scream gets its turn";
}

TEST(BotKickerScreams, OneClipPlaysEveryTimeAndNoneNeverPlays) {
    for (int screamCount : {1, 0}) {
        // A new rig on each pass, so the sounds and objects of the first count do not reach the
        // second.
        testing::BikeRig rig;
        ServiceLocator::Current()->Register<IRemoteConfig>(rig.remote);
        rig.remote.loaded = true;
        rig.remote.bools[BotKicker::PLAY_SCREAM_SOUND_KEY] = true;
        KickerParts parts(screamCount);
        parts.Make();
        rig.Step();
        for (int i = 0; i < 3; ++i) {
            const Bot bot = KickerParts::MakeBot({0, 0, 2});
            parts.Touch(bot);
            // A kick does not depend on the screams: with an empty set the bot is still knocked
            // out.
            EXPECT_TRUE(bot.Kicked());
            rig.Step();
        }
        // Counts all three kicks at once, which works because the clips outlast the three steps.
        const size_t screams = KickerParts::Playing("SoundFirst").size();
        EXPECT_EQ(screams, screamCount == 1 ? 3u : 0u) << screamCount << " clips";
    }
}

TEST(BotKickerScreams, FollowTheRemoteSwitchAndAreOffWithoutIt) {
    const struct {
        const char* what;
        bool loadedAtStart, loadLater, keyPresent, screams;
    } cases[] = {
        {"loaded with the key true", true, false, true, true},
        {"loaded without the key", true, false, false, false},
        {"loaded later with the key true", false, true, true, true},
        {"never loaded", false, false, true, false},
    };
    for (const auto& c : cases) {
        testing::BikeRig rig;
        ServiceLocator::Current()->Register<IRemoteConfig>(rig.remote);
        rig.remote.loaded = c.loadedAtStart;
        // The "never loaded" row sets the key as well, which shows that a value present before
        // loading is not used.
        if (c.keyPresent) rig.remote.bools[BotKicker::PLAY_SCREAM_SOUND_KEY] = true;
        KickerParts parts;
        BotKicker* kicker = parts.Make();
        rig.Step();
        // Start has already run and found nothing loaded, so this reaches the kicker through the
        // Loaded event.
        if (c.loadLater) rig.remote.LoadConfig();
        EXPECT_EQ(kicker->PlayScreamSound(), c.screams) << c.what;
        const Bot bot = KickerParts::MakeBot({0, 0, 2});
        parts.Touch(bot);
        EXPECT_EQ(KickerParts::Playing("SoundFirst").size(), c.screams ? 1u : 0u) << c.what;
    }
}

/// The key manager of the start-up, counting the kicked key carriers it is told about.
class RecordingKeyManager : public BotKeyManager {
public:
    using BotKeyManager::BotKeyManager;
    // Does not call the base version, so the contact is only recorded and no key is collected.
    void OnBotWithKeyKicked(BotAI& bot) override { kicked.push_back(&bot); }
    // The pointers are only compared, never followed, since a kicked bot is destroyed at the end
    // of its frame.
    std::vector<BotAI*> kicked;
};

TEST(BotKickerKeys, AKeyCarrierHandsItsKeyToTheManagerOnceWithTheKeySound) {
    testing::ModeSwitchRig modes;
    ServiceLocator& locator = *ServiceLocator::Current();
    locator.Register<IRemoteConfig>(modes.remote);
    SaveLoadService& save = ServiceLocator::GetService<SaveLoadService>();
    // The order of these registrations matters: the level service fetches the worlds data, and the
    // key manager fetches the key, player and level services, so each must be there first.
    locator.Register<KeyCollectionService>(std::make_unique<KeyCollectionService>(save));
    locator.Register<PlayerService>(std::make_unique<PlayerService>());
    locator.Register<WorldsDataService>(std::make_unique<WorldsDataService>());
    locator.Register<LevelService>(std::make_unique<LevelService>(save, modes.remote, *modes.manager,
                                                                  ServiceLocator::GetService<WorldsDataService>()));
    locator.Register<BotKeyManager>(std::make_unique<RecordingKeyManager>(
        *modes.manager, modes.remote, ServiceLocator::GetService<KeyCollectionService>(),
        ServiceLocator::GetService<PlayerService>(), ServiceLocator::GetService<LevelService>()));
    // The cast holds because the manager registered just above is a RecordingKeyManager.
    auto& keys = static_cast<RecordingKeyManager&>(ServiceLocator::GetService<BotKeyManager>());
    KickerParts parts;
    parts.Make();
    modes.world.Step();

    const Bot plain = KickerParts::MakeBot({0, 0, 2});
    parts.Touch(plain);
    EXPECT_TRUE(keys.kicked.empty()) << "a bot without the key";
    EXPECT_EQ(KickerParts::Playing("SoundSecond"), std::vector<engine::AudioClip*>{parts.clips->kick});
    // Removes the plain bot before the carrier appears in the same place.
    modes.world.Step();

    const Bot carrier = KickerParts::MakeBot({0, 0, 2});
    carrier.root->AddComponent<BotKeyHolder>();
    BotAI* brain = carrier.root->GetComponent<BotAI>();
    parts.Touch(carrier);
    parts.Touch(carrier);  // a second contact of the same bot in its last frame
    // One entry for two contacts: the first requests the bot's destruction, and the second stops
    // at that check before reaching the key.
    EXPECT_EQ(keys.kicked, std::vector<BotAI*>{brain});
    const std::vector<engine::AudioClip*> playing = KickerParts::Playing("SoundSecond");
    // Counted and not compared as a whole list, since kick sounds are on the same source.
    EXPECT_EQ(std::count(playing.begin(), playing.end(), parts.clips->keyCollect), 1);
    EXPECT_TRUE(carrier.Kicked());
}

}  // namespace
}  // namespace game
