// The audio manager: saved volumes and mutes in decibels on the game mixer, channel choice, the 3D pool, music
// cross-fades and the sound fade-out, with the shipped clips and settings.
#include "framework/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/assets/ContentSystem.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneEvent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

// Length of one world.Step() in seconds, as the fade checks below count it.
constexpr double kFrame = 1.0 / 60.0;

// Gives each test its own TestWorld. The helpers that reach the manager are static, so the lambdas
// in the case tables can use them without a capture.
class AudioManagerTest : public ::testing::Test {
protected:
    // The first call in a test may create the manager, which then loads its settings at once;
    // preferences or content a test wants it to see must be in place before that.
    static AudioManager& Audio() { return *AudioManager::Instance(); }
    static AudioManagerSettings& Tuning() {
        // Tests change fields through this reference and expect the manager to follow, so it has
        // to be the same settings object the manager uses, not a copy.
        return *engine::Resources::Load<AudioManagerSettings>("Audio/AudioManagerSettings");
    }
    static const Clips& Catalogue() { return Audio().GetClips(); }
    /// A source of the manager by object name, or null when it was not made.
    static engine::AudioSource* Source(const std::string& name) {
        // The 2D, UI and music sources are made on first use, so a missing child is a normal
        // result here.
        engine::Transform* child = Audio().GetTransform()->Find(name);
        return child ? child->GetGameObject()->GetComponent<engine::AudioSource>() : nullptr;
    }
    static float Mixer(const char* parameter) {
        // If the parameter is not read, NaN stays in place and the comparisons made with it fail,
        // where a 0 could pass for 0 dB.
        float value = NAN;
        Tuning().masterMixerGroup->GetAudioMixer()->GetFloat(parameter, value);
        return value;
    }
    /// Frames stepped until `condition` holds (at most `limit`).
    int FramesUntil(const std::function<bool()>& condition, int limit = 1000) {
        // The condition is tested before the first step, so the result is 0 when it already holds;
        // a result equal to `limit` can mean that it never did.
        int frames = 0;
        while (!condition() && frames < limit) {
            world.Step();
            ++frames;
        }
        return frames;
    }

    engine::testing::TestWorld world;
};

// The clamp works on the mixer value only. 0.00005 is raised to 0.0001, giving 20 × log10(0.0001)
// = -80 dB, and 1.5 is lowered to 1, giving 0 dB, yet both are stored and returned unchanged.
TEST_F(AudioManagerTest, VolumesAreStoredAsGivenAndSentToTheMixerInDecibels) {
    const struct {
        float volume, decibels;
    } cases[] = {{0.0f, -80.0f}, {0.00005f, -80.0f}, {0.0001f, -80.0f}, {0.5f, -6.0206f}, {1.0f, 0.0f}, {1.5f, 0.0f}};
    for (const auto& c : cases) {
        Audio().SetMusicVolume(c.volume);
        Audio().SetSoundVolume(c.volume);
        EXPECT_FLOAT_EQ(Audio().GetMusicVolume(), c.volume);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SM_MusicVolume"), c.volume);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SM_SoundVolume"), c.volume);
        EXPECT_NEAR(Mixer("MusicVolume"), c.decibels, 1e-3) << c.volume;
        EXPECT_NEAR(Mixer("SoundVolume"), c.decibels, 1e-3) << c.volume;
    }
}

// A mute has its own mixer parameter, apart from the volume's, so unmuting needs no remembered
// volume. Muting one side must leave the other side's parameter alone.
TEST_F(AudioManagerTest, MutesSetTheirParameterToMinus80OrZeroAndSaveAllFourKeys) {
    Audio().SetMusicMuted(true);
    EXPECT_EQ(Mixer("VolumeMusic"), -80.0f);
    EXPECT_EQ(Mixer("VolumeSounds"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("SM_MusicMute", -1), 1);
    // Only the music mute was set, but a setter saves the whole group of values.
    for (const char* key : {"SM_SoundMute", "SM_MusicVolume", "SM_SoundVolume"})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    Audio().SetSoundMuted(true);
    Audio().SetMusicMuted(false);
    EXPECT_EQ(Mixer("VolumeMusic"), 0.0f);
    EXPECT_EQ(Mixer("VolumeSounds"), -80.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("SM_MusicMute", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SM_SoundMute", -1), 1);
    EXPECT_TRUE(Audio().GetSoundMuted());
    EXPECT_FALSE(Audio().GetMusicMuted());
}

// Creating the manager loads the settings without saving them; the keys appear when Start runs in
// the first frame. Half volume is 20 × log10(0.5) = -6.0206 dB.
TEST_F(AudioManagerTest, AFreshInstallReadsHalfVolumesAndItsFirstFrameSavesAllFourKeys) {
    EXPECT_FLOAT_EQ(Audio().GetMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Audio().GetSoundVolume(), 0.5f);
    EXPECT_FALSE(Audio().GetMusicMuted());
    EXPECT_FALSE(Audio().GetSoundMuted());
    // The getters above have already created the manager, so this shows that loading the defaults
    // writes nothing.
    EXPECT_FALSE(PlayerPrefs::HasKey("SM_MusicMute"));
    world.Step();
    for (const char* key : {"SM_MusicMute", "SM_SoundMute", "SM_MusicVolume", "SM_SoundVolume"})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_NEAR(Mixer("MusicVolume"), -6.0206f, 1e-3);
    EXPECT_NEAR(Mixer("SoundVolume"), -6.0206f, 1e-3);
}

// Two worlds, one after the other, share a data directory and so stand for two runs of the game.
// The inner scopes end the first world before the second one opens the directory.
TEST(AudioManagerRestartTest, SavedVolumesAndMutesComeBackAfterARestart) {
    const auto dir = std::filesystem::temp_directory_path() / "freewheel-audio-restart-test";
    // Clears what an interrupted earlier run may have left, which would otherwise be read as saved
    // settings.
    std::filesystem::remove_all(dir);
    engine::testing::TestWorld::Options options;
    options.dataDir = dir;
    {
        engine::testing::TestWorld first(options);
        AudioManager& audio = *AudioManager::Instance();
        audio.SetMusicVolume(0.2f);
        audio.SetSoundVolume(0.7f);
        audio.SetMusicMuted(true);
        first.Step();
    }
    {
        engine::testing::TestWorld second(options);
        AudioManager& audio = *AudioManager::Instance();
        // Read before any step: the saved values are loaded at creation, while the mixer gets them
        // only in the first frame.
        EXPECT_FLOAT_EQ(audio.GetMusicVolume(), 0.2f);
        EXPECT_FLOAT_EQ(audio.GetSoundVolume(), 0.7f);
        EXPECT_TRUE(audio.GetMusicMuted());
        EXPECT_FALSE(audio.GetSoundMuted());
        second.Step();
        engine::AudioMixer& mixer = *engine::Resources::Load<AudioManagerSettings>("Audio/AudioManagerSettings")
                                         ->masterMixerGroup->GetAudioMixer();
        float decibels = 0;
        // The muted music stays muted: the saved mute reaches the fresh mixer on the first frame.
        ASSERT_TRUE(mixer.GetFloat("VolumeMusic", decibels));
        EXPECT_EQ(decibels, -80.0f);
        ASSERT_TRUE(mixer.GetFloat("MusicVolume", decibels));
        // 20 × log10(0.2) is about -13.98 dB. The music volume reaches the mixer even while the
        // music is muted, since the mute is a separate parameter.
        EXPECT_NEAR(decibels, 20 * std::log10(0.2f), 1e-3);
        ASSERT_TRUE(mixer.GetFloat("VolumeSounds", decibels));
        EXPECT_EQ(decibels, 0.0f);
    }
    std::filesystem::remove_all(dir);
}

// A stored 2 is read as not muted, and the first frame then saves it back as 0, so an odd value
// does not outlive one start.
TEST(AudioManagerSettingsLoadTest, AMuteIsSavedAsOneAndReadOnlyFromExactlyOne) {
    const struct {
        int stored;  // -1: no key
        bool muted;
    } cases[] = {{-1, false}, {0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        engine::testing::TestWorld world;
        // Must come before Instance(), which loads the settings as it creates the manager. The -1
        // case leaves the key absent.
        if (c.stored >= 0) PlayerPrefs::SetInt("SM_SoundMute", c.stored);
        EXPECT_EQ(AudioManager::Instance()->GetSoundMuted(), c.muted) << c.stored;
        world.Step();
        EXPECT_EQ(PlayerPrefs::GetInt("SM_SoundMute", -1), c.muted ? 1 : 0) << c.stored;
    }
}

// The two PlaySound overloads differ. Given a clip, a pitch of 1.05 goes to Second even when Third
// was asked for; given a name, a pitch of 0.95 stays on the First that was asked for.
TEST(AudioManagerChannelTest, APitchOtherThanOneMovesAClipToTheSecondChannel) {
    const struct {
        bool byName;
        float pitch;
        SoundChanel asked;
        const char* plays;
    } cases[] = {
        {false, 1.0f, SoundChanel::First, "SoundFirst"},   {false, 0.95f, SoundChanel::First, "SoundSecond"},
        {false, 1.05f, SoundChanel::Third, "SoundSecond"}, {false, 1.0f, SoundChanel::Third, "SoundThird"},
        {true, 0.95f, SoundChanel::First, "SoundFirst"},   {true, 1.0f, SoundChanel::Second, "SoundSecond"},
    };
    for (const auto& c : cases) {
        // A new world for each case, so that no source is still playing from the case before.
        engine::testing::TestWorld world;
        AudioManager& audio = *AudioManager::Instance();
        if (c.byName)
            audio.PlaySound("jump", c.pitch, c.asked);
        else
            audio.PlaySound(audio.GetClips().jump, c.pitch, c.asked);
        for (const char* name : {"SoundFirst", "SoundSecond", "SoundThird"}) {
            engine::Transform* child = audio.GetTransform()->Find(name);
            // A channel that was not used may have no source yet, which counts as not playing.
            auto* source = child ? child->GetGameObject()->GetComponent<engine::AudioSource>() : nullptr;
            const bool expected = std::string(name) == c.plays;
            EXPECT_EQ(source && source->IsPlaying(), expected) << name << " for pitch " << c.pitch;
            if (expected && source) {
                EXPECT_FLOAT_EQ(source->GetPitch(), c.pitch);
                EXPECT_EQ(source->GetPriority(), 0);
                EXPECT_EQ(source->GetOutputAudioMixerGroup(),
                          engine::Resources::Load<AudioManagerSettings>("Audio/AudioManagerSettings")
                              ->SoundAudioMixerGroup.Get());
            }
        }
    }
}

// The win sound starts at 0 s and the jump at 1.0 s. At 1.3 s the source can be busy only because
// of the win sound, so the jump must have been added to it and not have replaced it.
TEST_F(AudioManagerTest, OneShotsOnOneChannelOverlap) {
    Audio().PlaySound(Catalogue().winSound);
    world.StepSeconds(1.0);
    Audio().PlaySound(Catalogue().jump);
    world.StepSeconds(0.3);
    // The jump ended; the win sound (1.4 s) still plays on the same source.
    EXPECT_TRUE(Source("SoundFirst")->IsPlaying());
    // Now 1.0 + 0.3 + 0.2 = 1.5 s, past the end of the 1.4 s win sound.
    world.StepSeconds(0.2);
    EXPECT_FALSE(Source("SoundFirst")->IsPlaying());
}

// The messages are compared whole, so the table also fixes their small differences: the 3D call
// has a colon before the name, and the music call leaves the name out.
TEST_F(AudioManagerTest, MissingClipsAndNamesAreLoggedAndIgnored) {
    const struct {
        std::function<void()> call;
        const char* log;
    } cases[] = {
        {[] { Audio().PlaySound(nullptr); }, "Sound null or empty"},
        {[] { Audio().PlaySound(""); }, "Sound null or empty"},
        // Rarer clips are reached through their fields only.
        {[] { Audio().PlaySound("heavyHit"); }, "This clip doesn't exist heavyHit"},
        {[] { Audio().PlayUISound(nullptr); }, "Sound null or empty"},
        {[] { Audio().PlayUISound("nope"); }, "This clip doesn't exist nope"},
        {[] { EXPECT_EQ(Audio().Play3DSound(nullptr, {}), nullptr); }, "Sound null or empty"},
        {[] { EXPECT_EQ(Audio().Play3DSound("", {}), nullptr); }, "Sound null or empty"},
        {[] { EXPECT_EQ(Audio().Play3DSound("nope", {}), nullptr); }, "This clip doesn't exist: nope"},
        {[] { Audio().PlayMusic(nullptr, 0); }, "Music empty or null"},
        {[] { Audio().PlayMusic(""); }, "Music empty or null"},
        {[] { Audio().PlayMusic("nope"); }, "This clip doesn't exist"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, since exactly one message is expected. The first case also
        // creates the manager after this line, so its creation must log nothing.
        world.ClearLog();
        c.call();
        ASSERT_EQ(world.Log().size(), 1u) << c.log;
        EXPECT_EQ(world.Log()[0].message, c.log);
        EXPECT_EQ(world.Log()[0].type, engine::LogType::Log);
    }
    // A music name not in the table still made the music source, but nothing plays.
    ASSERT_NE(Source("Music"), nullptr);
    EXPECT_FALSE(Source("Music")->IsPlaying());
    // This source and the UI one are used without a null check: the test counts on the refused
    // calls having made them.
    EXPECT_FALSE(Source("SoundFirst")->IsPlaying());
    EXPECT_EQ(Source("UISound")->GetOutputAudioMixerGroup(), Tuning().UISoundAudioMixerGroup.Get());
}

TEST_F(AudioManagerTest, TheThreeDPoolIsFixedAndTheSixthSoundTakesTheFirstSource) {
    std::vector<engine::AudioSource*> pool;
    for (int i = 0; i < 5; ++i) {
        engine::AudioSource* source = Source("3D_Sound_" + std::to_string(i));
        ASSERT_NE(source, nullptr) << i;
        EXPECT_FLOAT_EQ(source->GetSpatialBlend(), 1.0f);
        EXPECT_EQ(source->GetRolloffMode(), engine::AudioRolloffMode::Logarithmic);
        EXPECT_FLOAT_EQ(source->GetMinDistance(), 1.0f);
        EXPECT_FLOAT_EQ(source->GetMaxDistance(), 50.0f);
        EXPECT_FALSE(source->IsPlaying());
        pool.push_back(source);
    }
    // The pool ends at index 4.
    EXPECT_EQ(Source("3D_Sound_5"), nullptr);

    engine::AudioClip* clips[] = {Catalogue().kick,       Catalogue().heavyHit, Catalogue().slap,
                                  Catalogue().turretShot, Catalogue().kill,     Catalogue().death};
    // No time passes between these calls, so the earlier sources are still busy and each sound
    // takes the next one in pool order.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Audio().Play3DSound(clips[i], {float(i), 0, 0}), pool[size_t(i)]);
    // With all five busy, the first source is stopped and reused; clip, position and pitch must
    // all be those of the new sound.
    engine::AudioSource* sixth = Audio().Play3DSound(clips[5], {0, 0, 9}, 1.1f);
    EXPECT_EQ(sixth, pool[0]);
    EXPECT_EQ(sixth->GetClip(), clips[5]);
    EXPECT_TRUE(sixth->IsPlaying());
    EXPECT_EQ(sixth->GetTransform()->GetPosition(), engine::Vector3(0, 0, 9));
    EXPECT_FLOAT_EQ(sixth->GetPitch(), 1.1f);
    // Still five children: the sixth sound added no source, and 3D sounds do not create the 2D
    // ones.
    EXPECT_EQ(Audio().GetTransform()->GetChildCount(), 5);

    // Once they end, the first idle source in pool order is used: here the second, the first being busy.
    world.StepSeconds(1.0);
    // Keeps pool[0] busy with a long clip, so the jump has to pass over it to pool[1].
    Audio().Play3DSound(Catalogue().backgroundMusic, {});
    EXPECT_EQ(Audio().Play3DSound("jump", {}), pool[1]);
}

TEST_F(AudioManagerTest, TheFirstMusicStartsAtOnceAndRisesFromItsFirstFadeStep) {
    // A frame runs first; the check right after PlayMusic counts on its immediate fade step being
    // one frame long.
    world.Step();
    const float fade = Tuning().MusicFadeTime;
    const float target = Tuning().musicAudioSourceVolume;
    ASSERT_GT(fade, 0.0f);
    // A volume of 0 asks for the settings' music source volume, which is `target`.
    Audio().PlayMusic(Catalogue().backgroundMusic, 0);
    engine::AudioSource* music = Source("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetClip(), Catalogue().backgroundMusic);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->GetLoop());
    EXPECT_EQ(music->GetPriority(), 128);
    EXPECT_EQ(music->GetOutputAudioMixerGroup(), Tuning().MusicAudioMixerGroup.Get());
    // PlayMusic takes the first fade step itself, before any further frame. With a 2 s fade to 0.5
    // that is (1/60) / 2 × 0.5, about 0.004.
    EXPECT_NEAR(music->GetVolume(), float(kFrame / fade) * target, 1e-4);
    // 29 frames and the step inside PlayMusic make 30 fade steps, or 0.5 s: a quarter of a 2 s
    // fade.
    world.Step(29);
    EXPECT_NEAR(music->GetVolume(), float(30 * kFrame / fade) * target, 1e-3);
    world.StepSeconds(fade);
    EXPECT_FLOAT_EQ(music->GetVolume(), target);
}

// A change of music takes two fade times: one for the old clip to sink to silence, then one for
// the new clip to rise on the same source. The clip is swapped between the two.
TEST_F(AudioManagerTest, ACrossFadeFadesTheOldMusicOutThenTheNewOneIn) {
    world.Step();
    const float fade = Tuning().MusicFadeTime;
    const float first = Tuning().musicAudioSourceVolume;
    Audio().PlayMusic("backgroundMusic");
    // The extra 0.1 s lets the first fade-in finish, so the fade-out below starts from the full
    // level `first`.
    world.StepSeconds(fade + 0.1);
    engine::AudioSource* music = Source("Music");

    Audio().PlayMusic(Catalogue().horrorMusic, 0.9f);
    world.StepSeconds(fade / 2);
    EXPECT_EQ(music->GetClip(), Catalogue().backgroundMusic);
    EXPECT_NEAR(music->GetVolume(), first / 2, 0.02f);
    const int switchFrames = FramesUntil([&] { return music->GetClip() == Catalogue().horrorMusic; });
    // Half a fade has already passed, so the swap is due half a fade later. The added 1 counts the
    // fade step taken inside PlayMusic, and the tolerance allows for rounding to whole frames.
    EXPECT_NEAR((switchFrames + 1) * kFrame + fade / 2, fade, 2.5 * kFrame);
    EXPECT_TRUE(music->IsPlaying());
    // Less than two fade steps of the new music, so it starts from silence and not from the old
    // music's level. With a 2 s fade the limit is 0.9 × 2 / 60 / 2 = 0.015.
    EXPECT_LT(music->GetVolume(), 0.9f * 2 * kFrame / fade);
    world.StepSeconds(fade / 2);
    // Halfway through the fade-in: 0.9 / 2 = 0.45.
    EXPECT_NEAR(music->GetVolume(), 0.45f, 0.02f);
    world.StepSeconds(fade / 2 + 0.1);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.9f);
}

TEST_F(AudioManagerTest, TheCurrentMusicIsNotRestartedButAPausedOneResumes) {
    Audio().PlayMusic("backgroundMusic");
    world.StepSeconds(3);
    engine::AudioSource* music = Source("Music");
    // The play position tells a resume from a restart, which would put it back to 0.
    const float position = music->GetTime();
    Audio().PauseMusic();
    EXPECT_FALSE(music->IsPlaying());
    world.ClearLog();
    // Started by name, compared by the clip's asset name.
    Audio().PlayMusic(Catalogue().backgroundMusic, 0);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->GetTime(), position);
    EXPECT_TRUE(world.LogContains("Music already playing: backgroundMusic"));
    world.ClearLog();
    // The music is running this time, not paused, and the call is answered with the same message.
    Audio().PlayMusic("backgroundMusic");
    EXPECT_TRUE(world.LogContains("Music already playing: backgroundMusic"));
    EXPECT_EQ(music->GetClip(), Catalogue().backgroundMusic);
}

// With no fade there are no fade steps to move the volume, so the source stays at 0.08 through the
// first start and the change of clip.
TEST_F(AudioManagerTest, AFadeTimeOfZeroChangesTheClipAtOnceAndKeepsTheVolume) {
    Tuning().MusicFadeTime = 0;
    Audio().PlayMusic("backgroundMusic");
    engine::AudioSource* music = Source("Music");
    EXPECT_EQ(music->GetClip(), Catalogue().backgroundMusic);
    world.Step(3);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.08f);
    Audio().PlayMusic("horrorMusic");
    // Checked without a step in between, so the swap has to happen inside the PlayMusic call.
    EXPECT_EQ(music->GetClip(), Catalogue().horrorMusic);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.08f);
}

TEST_F(AudioManagerTest, TheMusicSourceVolumeAppliesToLaterStartsWithoutAVolume) {
    Tuning().MusicFadeTime = 0.5f;
    const float shipped = Tuning().musicAudioSourceVolume;
    // 1.7 is clamped to 1. This call also creates the manager, which notes the shipped volume as
    // its default before the change is made.
    Audio().SetMusicAudioSourceVolume(1.7f);
    EXPECT_FLOAT_EQ(Tuning().musicAudioSourceVolume, 1.0f);
    Audio().PlayMusic("backgroundMusic");
    // A first music only fades in, so 0.6 s covers the 0.5 s fade. The change to the second music
    // below needs a fade-out too, 2 × 0.5 s, and so waits 1.1 s.
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Source("Music")->GetVolume(), 1.0f);
    Audio().SetMusicAudioSourceVolumeToDefault();
    EXPECT_FLOAT_EQ(Tuning().musicAudioSourceVolume, shipped);
    Audio().PlayMusic("horrorMusic");
    world.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(Source("Music")->GetVolume(), shipped);
}

// The fade is linear in volume, not in decibels. From volume 1 the halfway point is 0.5, or -6 dB,
// where a straight line in decibels would be at -40. Starting from volume 0, the mixer must stay
// at -80 dB throughout.
TEST_F(AudioManagerTest, TheSoundFadeOutGoesFromTheCurrentVolumeDownToSilence) {
    const float fade = Tuning().MusicFadeTime;
    const struct { float volume; } cases[] = {{0.5f}, {1.0f}, {0.0f}};
    for (const auto& c : cases) {
        Audio().SetSoundVolume(c.volume);
        const float start = Mixer("SoundVolume");
        Audio().FadeOutSoundVolume();
        float previous = start;
        for (double t = 0; t < fade + 0.1; t += kFrame) {
            world.Step();
            const float now = Mixer("SoundVolume");
            EXPECT_LE(now, previous) << c.volume << " at " << t;  // never louder, never back to 0 dB
            previous = now;
            // Picks the one frame nearest the middle of the fade. The loop steps before it
            // compares, so the fade is slightly ahead of t; at half volume one frame of a 2 s fade
            // is about 0.15 dB, within the 0.3 allowed.
            if (std::fabs(t - fade / 2) < kFrame / 2) {
                EXPECT_NEAR(now, 20 * std::log10(std::max(c.volume / 2, 0.0001f)), 0.3f) << c.volume;
            }
        }
        EXPECT_EQ(Mixer("SoundVolume"), -80.0f) << c.volume;
        // The fade moved only the mixer value, so the saved volume is still there to restore from.
        // The next case sets its own volume after this.
        Audio().RestoreSoundVolume();
        EXPECT_FLOAT_EQ(Mixer("SoundVolume"), start);
    }
}

// A fade left running would pull the volume down again after the restore, so the level is checked
// a second later. The first check makes sure that the fade had really begun.
TEST_F(AudioManagerTest, RestoringEndsARunningFadeOut) {
    Audio().SetSoundVolume(0.8f);
    const float full = Mixer("SoundVolume");
    Audio().FadeOutSoundVolume();
    world.StepSeconds(0.5);
    EXPECT_LT(Mixer("SoundVolume"), full);
    Audio().RestoreSoundVolume();
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(Mixer("SoundVolume"), full);
}

// No code calls these four: scene controls are wired to them by name.
TEST_F(AudioManagerTest, SceneControlsReachTheFadeAndMusicSourceOperationsByName) {
    Audio().SetSoundVolume(0.8f);
    const float full = Mixer("SoundVolume");
    engine::SceneEvent<> fade, restore;
    engine::SceneEvent<float> sourceVolume;
    engine::SceneEvent<> sourceDefault;
    std::string error;
    // The method is given as text, so the compiler does not notice a rename; this assertion does,
    // and prints the reason from `error`.
    ASSERT_TRUE(fade.AddPersistentCall(&Audio(), "FadeOutSoundVolume", engine::CallArgument::None(), error)) << error;
    ASSERT_TRUE(restore.AddPersistentCall(&Audio(), "RestoreSoundVolume", engine::CallArgument::None(), error))
        << error;
    // No fixed argument is stored with the call: the 0.25 given to Invoke below is what reaches
    // the method.
    ASSERT_TRUE(
        sourceVolume.AddPersistentCall(&Audio(), "SetMusicAudioSourceVolume", engine::CallArgument::None(), error))
        << error;
    ASSERT_TRUE(sourceDefault.AddPersistentCall(&Audio(), "SetMusicAudioSourceVolumeToDefault",
                                                engine::CallArgument::None(), error))
        << error;
    fade.Invoke();
    world.StepSeconds(Tuning().MusicFadeTime + 0.1);
    EXPECT_EQ(Mixer("SoundVolume"), -80.0f);
    restore.Invoke();
    EXPECT_FLOAT_EQ(Mixer("SoundVolume"), full);
    const float shipped = Tuning().musicAudioSourceVolume;
    sourceVolume.Invoke(0.25f);
    EXPECT_FLOAT_EQ(Tuning().musicAudioSourceVolume, 0.25f);
    sourceDefault.Invoke();
    EXPECT_FLOAT_EQ(Tuning().musicAudioSourceVolume, shipped);
}

TEST(AudioManagerCreationTest, AManagerMadeOnTheFlyTakesItsClipsAndSettingsFromContent) {
    engine::testing::TestWorld world;
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetGameObject()->GetName(), "AudioManager");
    // Both sides must be the same clip object, and the next check rules out a match between two
    // nulls.
    EXPECT_EQ(audio->GetClips().backgroundMusic, engine::Resources::Load<Clips>("Audio/Clips")->backgroundMusic);
    EXPECT_NE(audio->GetClips().backgroundMusic, nullptr);
    audio->PlayMusic(audio->GetClips().backgroundMusic, 0);
    world.Step();
    EXPECT_TRUE(
        audio->GetTransform()->Find("Music")->GetGameObject()->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

// With nothing to load, the manager makes an empty catalogue and empty settings of its own, so
// later calls need no special case: names are unknown, and mutes are still stored.
TEST(AudioManagerCreationTest, WithoutContentItRunsOnEmptyAssets) {
    engine::testing::TestWorld world;
    // Has to come before Instance(), since the manager looks for its assets when it is created.
    // The test's data directory has neither of them.
    engine::ContentSystem::Get().SetRoot(world.DataDir());
    AudioManager* audio = AudioManager::Instance();
    EXPECT_TRUE(world.LogContains("AudioManager: no Clips at 'Audio/Clips', using an empty one"));
    EXPECT_TRUE(world.LogContains("AudioManager: no AudioManagerSettings at 'Audio/AudioManagerSettings'"));
    EXPECT_EQ(audio->GetClips().jump, nullptr);
    world.ClearLog();
    audio->PlaySound("jump");
    EXPECT_TRUE(world.LogContains("This clip doesn't exist jump"));
    audio->SetMusicMuted(true);  // no mixer to write to
    audio->PlayMusic("backgroundMusic");
    world.Step();
    EXPECT_TRUE(audio->GetMusicMuted());
    // Neither the missing assets nor the calls made on the empty ones may be logged as errors.
    // front() is evaluated only when the check fails, so an empty list is no problem.
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

}  // namespace
