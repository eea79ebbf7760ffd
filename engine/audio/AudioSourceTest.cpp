// Audio source state on the engine's clock with no output device: play, pitch, pause, stop, seek, one-shots,
// the listener pause and the mixer path.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// The frame length that the expected counts rest on: the 0.5 s clip lasts 30 frames and the 0.2 s
// clip 12.
constexpr float kFrame = 1.0f / 60.0f;

// Plays its source from inside the frame, as game code does.
struct PlayInUpdate : Component {
    // Must be set before the first step, because Update calls Play through it without a null
    // check.
    AudioSource* source = nullptr;
    bool done = false;
    void Update() override {
        // Play runs once only; a second call on a playing source would restart the clip each frame
        // and it would never end.
        if (done) return;
        done = true;
        source->Play();
    }
};

// Gives each test a stepped world and two silent clips of known length. Sources come from
// NewSource, and durations are checked by counting frames until IsPlaying turns false.
class AudioSourceTest : public ::testing::Test {
protected:
    ~AudioSourceTest() override {
        Object::DestroyImmediate(clip);
        Object::DestroyImmediate(shortClip);
    }
    AudioSource* NewSource(const std::string& name = "Source") {
        // The clip is set after the component is added, so playOnAwake, which is on by default,
        // finds no clip to start. The source stays stopped until the test calls Play or enables it
        // again.
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
    /// Frames stepped until the source stops (capped).
    int FramesUntilStopped(const AudioSource& source, int cap = 1000) {
        int frames = 0;
        // The cap keeps a source that never ends from hanging the run; the count then comes back
        // as 1000 and fails the comparison. A source that is already stopped gives 0.
        while (source.IsPlaying() && frames < cap) {
            world.Step();
            ++frames;
        }
        return frames;
    }

    // Declared before the clips, so it is constructed first and still exists while the destructor
    // body destroys them.
    TestWorld world;
    AudioClip* clip = AudioClip::CreateSilent("half-second", 0.5f);
    AudioClip* shortClip = AudioClip::CreateSilent("fifth", 0.2f);
};
}  // namespace

// Expected frames are 0.5 s divided by the pitch, times 60: pitch 2 gives 15 and pitch 0.5 gives
// 60. The cases with time scale 0 and 3 keep 30, since audio time is unscaled.
TEST_F(AudioSourceTest, PlaybackEndsOnTheFrameTheClipRunsOutAtItsPitchWhateverTheTimeScale) {
    struct Case {
        float pitch, timeScale;
        int frames;
    };
    for (Case c : {Case{1, 1, 30}, Case{2, 1, 15}, Case{0.5f, 1, 60}, Case{1, 0, 30}, Case{1, 3, 30}}) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " time scale " << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        AudioSource* source = NewSource();
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        world.Step(10);
        EXPECT_NEAR(source->GetTime(), 10 * kFrame * c.pitch, 1e-5f);
        // Ten frames were already stepped for the position check, so they are added to the rest.
        EXPECT_EQ(10 + FramesUntilStopped(*source), c.frames);
        EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);  // rewound at the end
    }
}

// Play is called from a component's Update here, not between steps. The frame that contains the
// call adds nothing to the position, so a full 30 frames remain after it.
TEST_F(AudioSourceTest, ASoundStartedInsideAFrameIsFirstHeardOnTheNextFrame) {
    AudioSource* source = NewSource();
    source->GetGameObject()->AddComponent<PlayInUpdate>()->source = source;
    world.Step();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
    EXPECT_EQ(FramesUntilStopped(*source), 30);
}

// Six frames bring the position to 0.1 s, and 120 more at pitch 0 leave it there. Back at pitch 1
// the remaining 0.4 s takes 24 frames.
TEST_F(AudioSourceTest, PitchZeroHoldsThePositionWhileStillPlaying) {
    AudioSource* source = NewSource();
    source->Play();
    world.Step(6);
    source->SetPitch(0);
    world.Step(120);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.1f, 1e-5f);
    source->SetPitch(1);
    EXPECT_EQ(FramesUntilStopped(*source), 24);
}

// 72 frames are 1.2 s, which is two full passes of the 0.5 s clip and 0.2 s into the third. The
// tolerance is wider because the position has wrapped twice.
TEST_F(AudioSourceTest, ALoopingClipWrapsAndKeepsPlaying) {
    AudioSource* source = NewSource();
    source->SetLoop(true);
    source->Play();
    world.Step(72);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayOrUnPauseResumesIt) {
    // Both calls must resume a paused clip in the same way: 12 frames are played before the pause,
    // the 60 paused ones do not count, and 18 remain.
    const std::pair<const char*, std::function<void(AudioSource&)>> resumes[] = {
        {"Play", [](AudioSource& s) { s.Play(); }},
        {"UnPause", [](AudioSource& s) { s.UnPause(); }},
    };
    for (const auto& [name, resume] : resumes) {
        SCOPED_TRACE(name);
        AudioSource* source = NewSource();
        source->Play();
        world.Step(12);
        source->Pause();
        EXPECT_FALSE(source->IsPlaying());
        world.Step(60);
        EXPECT_NEAR(source->GetTime(), 0.2f, 1e-5f);
        resume(*source);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(FramesUntilStopped(*source), 18);
    }
}

// Unlike Play after Pause, Play on a running clip goes back to 0, so the 12 frames already heard
// do not shorten the next 30.
TEST_F(AudioSourceTest, PlayRestartsAPlayingClipAndStopRewindsForGood) {
    AudioSource* source = NewSource();
    source->Play();
    world.Step(12);
    source->Play();
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
    EXPECT_EQ(FramesUntilStopped(*source), 30);

    source->Play();
    world.Step(12);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
    source->UnPause();  // nothing to resume after a stop
    world.Step();
    EXPECT_FALSE(source->IsPlaying());
}

// Covers a seek while stopped, which the next Play starts from, the clamping at both ends, and a
// seek during playback.
TEST_F(AudioSourceTest, SeekingMovesThePlayPositionInSecondsOrSamples) {
    AudioSource* source = NewSource();
    source->SetTime(0.25f);
    // 0.25 s × 44100 Hz is 11025, so this also fixes the sample rate of the silent clip.
    EXPECT_EQ(source->GetTimeSamples(), 11025);
    source->Play();  // from where it was set
    // The clip starts at 0.25 s, which leaves 0.25 s or 15 frames.
    EXPECT_EQ(FramesUntilStopped(*source), 15);

    // 5512 / 44100 is just under 0.125 s. Reading back exactly 5512 shows that the trip through
    // seconds does not lose a sample.
    source->SetTimeSamples(5512);
    EXPECT_NEAR(source->GetTime(), 0.125f, 1e-4f);
    EXPECT_EQ(source->GetTimeSamples(), 5512);
    source->SetTime(9.0f);
    EXPECT_FLOAT_EQ(source->GetTime(), 0.5f);
    source->SetTime(-1.0f);
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);

    source->Play();
    world.Step(6);
    // The jump to 0.4 s replaces the 0.1 s already played and leaves 0.1 s, or 6 frames.
    source->SetTime(0.4f);  // while playing
    EXPECT_EQ(FramesUntilStopped(*source), 6);
}

// The delay of 0.25 s takes 15 frames, in which the position stays 0. Six more frames reach 0.1 s,
// and the whole run is 0.75 s, or 45 frames.
TEST_F(AudioSourceTest, ADelayedPlayCountsAsPlayingAndStartsWhenTheDelayRunsOut) {
    AudioSource* source = NewSource();
    source->PlayDelayed(0.25f);
    EXPECT_TRUE(source->IsPlaying());
    world.Step(15);
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
    world.Step(6);
    EXPECT_NEAR(source->GetTime(), 0.1f, 1e-5f);
    EXPECT_EQ(21 + FramesUntilStopped(*source), 45);
}

// The two one-shots share a clip but start six frames apart, so the list must hold the clip twice
// rather than merge the entries.
TEST_F(AudioSourceTest, OneShotsOverlapEachWithItsOwnEnd) {
    AudioSource* source = NewSource();
    source->Play();
    source->PlayOneShot(shortClip, 0.5f);
    world.Step(6);
    source->PlayOneShot(shortClip);
    EXPECT_EQ(source->GetOneShotClips(), (std::vector<AudioClip*>{shortClip, shortClip}));
    EXPECT_EQ(source->GetClip(), clip);  // one-shots leave the clip alone
    world.Step(6);
    EXPECT_NEAR(source->GetTime(), 0.2f, 1e-5f);  // and the clip's position
    // The second one-shot is only 6 of its 12 frames in and the clip is at 0.2 s, so Stop has both
    // kinds of voice to end.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());  // Stop ends the one-shots too
    EXPECT_TRUE(source->GetOneShotClips().empty());

    // A source without a clip can still play one-shots. The second starts at frame 6 and lasts 12,
    // so IsPlaying turns false at frame 18.
    AudioSource* bare = GameObject::Create("Bare")->AddComponent<AudioSource>();
    bare->PlayOneShot(shortClip);
    world.Step(6);
    bare->PlayOneShot(shortClip);
    EXPECT_EQ(6 + FramesUntilStopped(*bare), 18);  // the later one-shot decides

    bare->PlayOneShot(nullptr);
    EXPECT_TRUE(world.LogContains("PlayOneShot was called with a null AudioClip."));
    EXPECT_FALSE(bare->IsPlaying());
}

// The pause lasts 60 frames, twice the clip's length: the source that ignores it runs to its end,
// while the held one stays at 0 and still counts as playing.
TEST_F(AudioSourceTest, TheListenerPauseHoldsEverySourceThatDoesNotIgnoreIt) {
    AudioSource* held = NewSource("Held");
    AudioSource* menu = NewSource("Menu");
    menu->SetIgnoreListenerPause(true);
    held->Play();
    menu->Play();
    held->PlayOneShot(shortClip);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::GetPause());
    world.Step(60);
    EXPECT_TRUE(held->IsPlaying());
    EXPECT_FLOAT_EQ(held->GetTime(), 0.0f);
    EXPECT_FALSE(menu->IsPlaying());
    AudioListener::SetPause(false);
    world.Step(12);
    EXPECT_NEAR(held->GetTime(), 0.2f, 1e-5f);
    // The held clip has its full 30 frames after the pause, so none of the paused time was charged
    // to it. Its one-shot is shorter and does not decide the end.
    EXPECT_EQ(12 + FramesUntilStopped(*held), 30);
}

TEST_F(AudioSourceTest, ANewClipOrTheClipsDestructionStopsTheSource) {
    AudioSource* source = NewSource();
    source->Play();
    world.Step(6);
    source->SetClip(clip);  // the same clip changes nothing
    EXPECT_TRUE(source->IsPlaying());
    source->SetClip(shortClip);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);

    source->Play();
    world.Step(3);
    Object::DestroyImmediate(shortClip);
    // Cleared so that the fixture's destructor does not destroy the same clip again.
    shortClip = nullptr;
    // The source notices the lost clip when it is next advanced, so one step is needed before the
    // check.
    world.Step();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetClip(), nullptr);
    EXPECT_TRUE(world.Errors().empty());
}

// Enabling with playOnAwake set starts the clip without a call to Play, which is why the later
// restart is expected to last a full 30 frames again.
TEST_F(AudioSourceTest, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
    AudioSource* source = NewSource();
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(world.LogContains("Can not play a disabled audio source"));
    source->SetEnabled(true);  // playOnAwake starts the clip on enable
    EXPECT_TRUE(source->IsPlaying());
    world.Step(12);

    // Disabling stops; enabling again restarts from the top (how a loop gets a new clip and restarts).
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
    EXPECT_EQ(FramesUntilStopped(*source), 30);

    // With playOnAwake off, reactivating the object leaves the source silent; only the explicit
    // Play below starts it, and deactivating the object stops it.
    source->SetPlayOnAwake(false);
    source->GetGameObject()->SetActive(false);
    source->GetGameObject()->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OutputGainIsVolumeTimesTheMixerPathTimesTheListenerVolume) {
    AudioMixer* mixer = AudioMixer::FromJson(ParseJson(R"({
        "master": {"children": [{"name": "Sounds"}]}, "exposed": {"SoundVolume": "Sounds"}})"));
    AudioSource* source = NewSource();
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(source->GetOutputGain(), 0.5f);
    source->SetOutputAudioMixerGroup(mixer->FindGroup("Sounds"));
    // The mixer takes decibels: 20 × log10(0.5) is about -6.02 dB, a linear gain of 0.5. With the
    // source volume of 0.5 the product is 0.25.
    mixer->SetFloat("SoundVolume", 20.0f * std::log10(0.5f));
    EXPECT_NEAR(source->GetOutputGain(), 0.25f, 1e-5f);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 0.5f);
    EXPECT_NEAR(source->GetOutputGain(), 0.125f, 1e-5f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(source->GetOutputGain(), 0.0f);
    source->SetMute(false);
    // Without the mixer the group's factor drops out, leaving source volume 0.5 × listener volume
    // 0.5 = 0.25.
    Object::DestroyImmediate(mixer);  // the source then plays straight to the listener
    EXPECT_EQ(source->GetOutputAudioMixerGroup(), nullptr);
    EXPECT_NEAR(source->GetOutputGain(), 0.25f, 1e-5f);
}

TEST_F(AudioSourceTest, PlayClipAtPointPlaysOnAPlacedObjectThatGoesWhenTheClipEnds) {
    AudioSource::PlayClipAtPoint(clip, Vector3(1, 2, 3), 0.75f);
    GameObject* go = GameObject::Find("One shot audio");
    ASSERT_NE(go, nullptr);
    // A Ref is held because it turns empty when the object is destroyed, whereas the raw pointer
    // would dangle.
    Ref<GameObject> ref(go);
    auto* source = go->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(go->GetTransform()->GetPosition(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(source->GetSpatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.75f);
    EXPECT_TRUE(source->IsPlaying());
    // Frame 29 is the last with the clip still playing; the 30th ends it and the object is gone by
    // the time that step returns.
    world.Step(29);
    EXPECT_TRUE(ref);
    world.Step();
    EXPECT_FALSE(ref);
}

TEST_F(AudioSourceTest, SettersClampToWhatASourceCanDo) {
    AudioSource* s = NewSource();
    struct Case {
        const char* name;
        std::function<void(float)> set;
        std::function<float()> get;
        float in, out;
    };
    // These wrappers give the setters one float signature so that a single table can drive them;
    // the priority is cut to an int on the way.
    auto volume = [&](float v) { s->SetVolume(v); };
    auto pitch = [&](float v) { s->SetPitch(v); };
    auto blend = [&](float v) { s->SetSpatialBlend(v); };
    auto priority = [&](float v) { s->SetPriority(int(v)); };
    auto minDistance = [&](float v) { s->SetMinDistance(v); };
    // The order of rows matters: the NaN row expects 0 because the row before it left the volume
    // at 0.
    const Case cases[] = {
        {"volume", volume, [&] { return s->GetVolume(); }, 1.5f, 1.0f},
        {"volume", volume, [&] { return s->GetVolume(); }, -1.0f, 0.0f},
        {"volume", volume, [&] { return s->GetVolume(); }, NAN, 0.0f},  // keeps the last value
        {"pitch", pitch, [&] { return s->GetPitch(); }, 5.0f, 3.0f},
        {"pitch", pitch, [&] { return s->GetPitch(); }, -1.0f, 0.0f},
        {"spatial blend", blend, [&] { return s->GetSpatialBlend(); }, 2.0f, 1.0f},
        {"priority", priority, [&] { return float(s->GetPriority()); }, 300.0f, 256.0f},
        {"priority", priority, [&] { return float(s->GetPriority()); }, -5.0f, 0.0f},
        {"min distance", minDistance, [&] { return s->GetMinDistance(); }, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << c.in);
        c.set(c.in);
        EXPECT_FLOAT_EQ(c.get(), c.out);
    }
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotThePlayback) {
    AudioSource* source = NewSource();
    source->SetVolume(0.3f);
    source->SetPitch(1.2f);
    source->SetLoop(true);
    // Needed for the check on the copy: with playOnAwake on, the copy would start the clip by
    // itself when enabled.
    source->SetPlayOnAwake(false);
    source->SetRolloffMode(AudioRolloffMode::Linear);
    source->Play();
    source->PlayOneShot(shortClip);
    world.Step(3);
    GameObject* copy = GameObject::Instantiate(*source->GetGameObject());
    auto* twin = copy->GetComponent<AudioSource>();
    ASSERT_NE(twin, nullptr);
    EXPECT_FALSE(twin->IsPlaying());
    EXPECT_FLOAT_EQ(twin->GetTime(), 0.0f);
    EXPECT_EQ(twin->GetClip(), clip);
    EXPECT_FLOAT_EQ(twin->GetVolume(), 0.3f);
    EXPECT_FLOAT_EQ(twin->GetPitch(), 1.2f);
    EXPECT_TRUE(twin->GetLoop());
    EXPECT_EQ(twin->GetRolloffMode(), AudioRolloffMode::Linear);
    // Copying must not disturb the original, which goes on looping.
    world.Step(3);
    EXPECT_TRUE(source->IsPlaying());
}
