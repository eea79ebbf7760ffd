// What reaches OpenAL: rendered through a loopback device, so levels, pitch, distance and panning are measured on
// real output. Headless runs never open a device.
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/fixtures/AudioFixtureFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::AudioFixtureFiles;
using engine::testing::TestWorld;

// The system has to work without a device: Get adds it on first use, and RenderLoopback must still
// fill the whole buffer.
TEST(AudioSystemTest, HeadlessRunsKeepStateWithoutADevice) {
    TestWorld world;
    AudioSystem& audio = AudioSystem::Get();
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(&audio, AudioSystem::Find());
    // Filled with ones, so the check below passes only if RenderLoopback really overwrites the
    // samples with zeros.
    std::vector<float> out(64, 1.0f);
    audio.RenderLoopback(out);  // nothing to render from: silence
    for (float s : out)
        ASSERT_EQ(s, 0.0f);
}

namespace {
struct Levels {
    double left = 0, right = 0;
    int crossings = 0;  // rising zero crossings in the left channel
    // Averages power, not amplitude: 0.3 on both sides gives 0.3, while 0.3 on one side alone
    // gives about 0.21.
    double Both() const { return std::sqrt((left * left + right * right) / 2); }
};

// Tests change source, mixer or listener state through the components and measure the result with
// Render. Ratios to a first reading keep the checks independent of the fixture's loudness.
class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &AudioSystem::Get();
        // Skipping leaves SetUp here, so the test body does not run, but TearDown still does, with
        // tone null.
        if (!audio->OpenLoopbackDevice(kRate)) GTEST_SKIP() << "this OpenAL has no loopback device";
        tone = AudioClip::LoadFromFile(files.Wav());
        auto* ear = GameObject::Create("Ear");
        ear->AddComponent<AudioListener>();
    }
    void TearDown() override { Object::DestroyImmediate(tone); }

    AudioSource* NewTone(const Vector3& position = Vector3::zero()) {
        auto* go = GameObject::Create("Tone");
        go->GetTransform()->SetPosition(position);
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(tone);
        source->SetLoop(true);
        source->Play();
        return source;
    }
    /// Runs a frame (state pushed to OpenAL), lets gain ramps settle, then measures a tenth of a second.
    Levels Render() {
        // The step has to come first: LateUpdate is what hands the changed state to OpenAL.
        world.Step();
        // These 2048 stereo frames, about 46 ms at 44100 Hz, are thrown away so that a ramp from
        // the old gain does not count.
        std::vector<float> out(2 * 2048);
        audio->RenderLoopback(out);
        out.assign(2 * 4410, 0.0f);
        audio->RenderLoopback(out);
        Levels l;
        for (size_t i = 0; i < out.size(); i += 2) {
            l.left += out[i] * out[i];
            l.right += out[i + 1] * out[i + 1];
            // Samples are interleaved, so i - 2 is the previous left sample; the first frame has
            // none. A sine rises through zero once a period, so the count gives the frequency.
            if (i >= 2 && out[i - 2] < 0 && out[i] >= 0) ++l.crossings;
        }
        // 4410 is the number of frames, half of out.size(), and so the sample count of one
        // channel.
        l.left = std::sqrt(l.left / 4410);
        l.right = std::sqrt(l.right / 4410);
        return l;
    }

    static constexpr int kRate = 44100;
    TestWorld world;
    AudioFixtureFiles files;
    AudioSystem* audio = nullptr;
    AudioClip* tone = nullptr;
};
}  // namespace

// The changes add up: each halving stays in force for the later checks, so the expected ratio goes
// 0.5, 0.25, 0.125.
TEST_F(AudioOutputTest, TheRenderedLevelIsVolumeTimesMixerPathTimesListenerVolume) {
    AudioMixer* mixer = AudioMixer::FromJson(ParseJson(R"({
        "master": {"children": [{"name": "Sounds"}]}, "exposed": {"SoundVolume": "Sounds"}})"));
    AudioSource* source = NewTone();
    source->SetOutputAudioMixerGroup(mixer->FindGroup("Sounds"));
    const double full = Render().Both();
    ASSERT_GT(full, 0.05);
    source->SetVolume(0.5f);
    EXPECT_NEAR(Render().Both() / full, 0.5, 0.02);
    // The exposed value is in decibels: 20 × log10(0.5) is about -6.02 dB, a gain of one half.
    mixer->SetFloat("SoundVolume", 20.0f * std::log10(0.5f));
    EXPECT_NEAR(Render().Both() / full, 0.25, 0.02);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Render().Both() / full, 0.125, 0.02);
    source->SetMute(true);
    EXPECT_LT(Render().Both(), 1e-4);
    source->SetMute(false);
    source->Pause();
    EXPECT_LT(Render().Both(), 1e-4);
    source->UnPause();
    EXPECT_NEAR(Render().Both() / full, 0.125, 0.02);
    source->Stop();
    EXPECT_LT(Render().Both(), 1e-4);
    source->PlayOneShot(tone, 0.5f);  // one-shots share the source's level and add their own scale
    // Volume, mixer, listener and one-shot scale are 0.5 each, and 0.5 to the fourth power is
    // 0.0625.
    EXPECT_NEAR(Render().Both() / full, 0.0625, 0.02);
    Object::DestroyImmediate(mixer);
}

TEST_F(AudioOutputTest, PitchChangesTheRenderedFrequency) {
    AudioSource* source = NewTone();
    const int normal = Render().crossings;
    EXPECT_NEAR(normal, 44, 2);  // 440 Hz over a tenth of a second
    source->SetPitch(2.0f);
    EXPECT_NEAR(Render().crossings, 2 * normal, 3);
    source->SetPitch(0.0f);  // held, not sent as an illegal pitch
    EXPECT_LT(Render().Both(), 1e-4);
}

TEST_F(AudioOutputTest, ThreeDSoundsFadeWithDistanceAsTheRolloffModeSays) {
    // Moving the source along z changes its distance but not the left-right balance; distance 1
    // equals the min distance and gives the full level.
    AudioSource* source = NewTone(Vector3(0, 0, 1));
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(10.0f);
    const double atMin = Render().Both();
    ASSERT_GT(atMin, 0.05);
    struct Case {
        AudioRolloffMode mode;
        float z;
        double ratio;
    };
    // With min 1 and max 10, logarithmic gives 1 / distance: 4 yields 0.25, and 20 is clamped to
    // 10 and yields 0.1. Linear gives 1 - (distance - 1) / 9: 5.5 yields 0.5, and the clamped 10
    // yields 0.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 0.5f, 1.0},  // inside min distance: full
        {AudioRolloffMode::Logarithmic, 4.0f, 0.25},
        {AudioRolloffMode::Logarithmic, 20.0f, 0.1},  // no further fading past max distance
        {AudioRolloffMode::Linear, 5.5f, 0.5},
        {AudioRolloffMode::Linear, 20.0f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.mode) << " at " << c.z);
        source->SetRolloffMode(c.mode);
        source->GetTransform()->SetPosition(Vector3(0, 0, c.z));
        EXPECT_NEAR(Render().Both() / atMin, c.ratio, 0.02);
    }
    source->SetSpatialBlend(0.0f);  // 2D: distance no longer matters
    const double flat = Render().Both();
    source->GetTransform()->SetPosition(Vector3(0, 0, 500));
    EXPECT_NEAR(Render().Both() / flat, 1.0, 0.02);
}

TEST_F(AudioOutputTest, ThreeDSoundsAreHeardOnTheSideTheyAreOn) {
    AudioSource* source = NewTone(Vector3(3, 0, 0));  // +x is the listener's right
    source->SetSpatialBlend(1.0f);
    Levels right = Render();
    EXPECT_GT(right.right, 2 * right.left);
    source->GetTransform()->SetPosition(Vector3(-3, 0, 0));
    Levels left = Render();
    EXPECT_GT(left.left, 2 * left.right);
    // Turning the listener round swaps the sides.
    AudioSystem::Get().GetActiveListener()->GetTransform()->SetEulerAngles(Vector3(0, 180, 0));
    Levels turned = Render();
    EXPECT_GT(turned.right, 2 * turned.left);
}

TEST_F(AudioOutputTest, AClipDestroyedWhilePlayingFallsSilent) {
    AudioSource* source = NewTone();
    ASSERT_GT(Render().Both(), 0.05);
    Object::DestroyImmediate(tone);
    // Keeps TearDown from destroying the clip a second time.
    tone = nullptr;
    EXPECT_LT(Render().Both(), 1e-4);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(AudioOutputTest, AnImportantSoundIsHeardWhenEveryVoiceIsTaken) {
    // More sources than OpenAL Soft gives out by default, all silent and unimportant.
    for (int i = 0; i < 300; ++i) {
        AudioSource* filler = NewTone();
        // Muted fillers add no level of their own, so what is measured below can come only from
        // the important source.
        filler->SetMute(true);
        filler->SetPriority(200);
    }
    AudioSource* important = NewTone();
    important->SetPriority(0);
    EXPECT_GT(Render().Both(), 0.05);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(AudioOutputTest, ClosingTheDeviceKeepsEverySourcesState) {
    AudioSource* source = NewTone();
    Render();
    const float time = source->GetTime();
    audio->Shutdown();
    EXPECT_FALSE(audio->HasDevice());
    // Six steps make 0.1 s, a sixtieth each, and the position moves on by as much with no device
    // open.
    world.Step(6);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), time + 0.1f, 1e-4f);
}

TEST(AudioSystemTest, AWindowedRunWithoutAUsableDeviceKeepsTheSameState) {
    std::vector<std::string> log;
    // The sink writes into log, so it is removed only after the application in the inner block is
    // gone, and before log itself goes.
    int sink = Debug::AddSink([&](const LogEntry& e) { log.push_back(e.message); });
    {
        ApplicationSettings settings;
        settings.headless = false;  // asks for the default device, which CI machines may not have
        Application app(settings);
        AudioSystem& audio = AudioSystem::Get();
        const bool reported = std::find(log.begin(), log.end(),
                                        "No audio output device could be opened; sounds play silently.") != log.end();
        EXPECT_NE(audio.HasDevice(), reported);
        AudioClip* clip = AudioClip::CreateSilent("quiet", 0.5f);
        auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->Play();
        // At a sixtieth of a second a tick, 29 ticks reach about 0.483 s of the 0.5 s clip and the
        // thirtieth reaches its end.
        for (int i = 0; i < 29; ++i)
            app.Tick();
        EXPECT_TRUE(source->IsPlaying());
        app.Tick();
        EXPECT_FALSE(source->IsPlaying());
        Object::DestroyImmediate(clip);
    }
    Debug::RemoveSink(sink);
}
