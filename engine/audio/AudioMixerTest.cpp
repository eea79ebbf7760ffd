// Mixer groups, exposed dB parameters and the JSON description.
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Errors.h"

using namespace engine;

namespace {
// -6.0206 dB halves the amplitude.
const float kHalf = 20.0f * std::log10(0.5f);

// Destroys the mixer at the end of the test, also after a failed ASSERT. The arrow operator lets
// tests use the owner like the mixer pointer.
struct MixerOwner {
    AudioMixer* mixer;
    ~MixerOwner() { Object::DestroyImmediate(mixer); }
    AudioMixer* operator->() const { return mixer; }
};

// The tree most tests share. Music alone starts away from 0 dB, UI sits two levels below Master,
// and the exposed parameters name their groups both by path and by bare name.
Json Description() {
    return ParseJson(R"({
        "name": "Main",
        "master": {"name": "Master", "children": [
            {"name": "Music", "volume": -3},
            {"name": "Sounds", "children": [{"name": "UI"}]}
        ]},
        "exposed": {"MasterVolume": "Master", "MusicVolume": "Master/Music", "SoundVolume": "Sounds",
                    "UIVolume": "Master/Sounds/UI"}
    })");
}
}  // namespace

TEST(AudioMixerTest, DescriptionBuildsTheGroupTreeAndItsParameters) {
    MixerOwner mixer{AudioMixer::FromJson(Description())};
    EXPECT_EQ(mixer->GetName(), "Main");
    std::vector<std::string> paths;
    for (AudioMixerGroup* g : mixer->GetGroups())
        paths.push_back(g->GetPath());
    EXPECT_EQ(paths, (std::vector<std::string>{"Master", "Master/Music", "Master/Sounds", "Master/Sounds/UI"}));
    // The expected names are in document order and in alphabetical order alike, so the check does
    // not depend on which of the two the JSON object iterates in.
    EXPECT_EQ(mixer->GetExposedParameters(),
              (std::vector<std::string>{"MasterVolume", "MusicVolume", "SoundVolume", "UIVolume"}));
    // A bare name finds a nested group too, and must give the same object as its full path.
    AudioMixerGroup* ui = mixer->FindGroup("UI");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui, mixer->FindGroup("Master/Sounds/UI"));
    EXPECT_EQ(ui->GetParent(), mixer->FindGroup("Sounds"));
    EXPECT_EQ(ui->GetAudioMixer(), mixer.mixer);
    EXPECT_EQ(mixer->FindGroup("Voices"), nullptr);
    float music = 0;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", music));
    EXPECT_FLOAT_EQ(music, -3.0f);
}

TEST(AudioMixerTest, LinearGainIsTheProductOfEveryGroupOnThePathToMaster) {
    MixerOwner mixer{AudioMixer::FromJson(Description())};
    AudioMixerGroup& music = *mixer->FindGroup("Music");
    AudioMixerGroup& ui = *mixer->FindGroup("UI");
    // Replaces the -3 dB from the description, so Music alone halves the signal while Master is
    // still at 0 dB.
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", kHalf));
    ASSERT_TRUE(mixer->SetFloat("SoundVolume", kHalf));
    EXPECT_NEAR(music.GetLinearGain(), 0.5f, 1e-4f);
    EXPECT_NEAR(ui.GetLinearGain(), 0.5f, 1e-4f);  // through Sounds
    // Halving Master reaches both branches: 0.5 * 0.5 = 0.25.
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", kHalf));
    EXPECT_NEAR(music.GetLinearGain(), 0.25f, 1e-4f);
    EXPECT_NEAR(ui.GetLinearGain(), 0.25f, 1e-4f);
    // 20 dB is a gain of 10, so UI ends at 10 * 0.5 * 0.5 = 2.5.
    ASSERT_TRUE(mixer->SetFloat("UIVolume", 20.0f));
    EXPECT_NEAR(ui.GetLinearGain(), 2.5f, 1e-3f);
}

TEST(AudioMixerTest, ParametersClampToTheMixerRangeAndClearToTheirStartValue) {
    MixerOwner mixer{AudioMixer::FromJson(Description())};
    struct Case {
        float set, read;
    };
    // The order matters: NaN is ignored, so the last case must still read the 20 dB left by the
    // case before it.
    for (Case c : {Case{-6.0f, -6.0f}, Case{-100.0f, -80.0f}, Case{35.0f, 20.0f}, Case{NAN, 20.0f}}) {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(mixer->SetFloat("MusicVolume", c.set));
        // Starts at a value no case expects, so a read that wrote nothing would show.
        float value = 1;
        ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
        EXPECT_FLOAT_EQ(value, c.read);
    }
    // Goes back to the -3 dB of the description, not to 0 and not to the last value set.
    EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->GetVolume(), -3.0f);
}

TEST(AudioMixerTest, UnknownParametersAreReportedAndTouchNothing) {
    MixerOwner mixer{AudioMixer::FromJson(Description())};
    // A marker that must survive the failed read below.
    float value = 7.0f;
    EXPECT_FALSE(mixer->SetFloat("VolumeMusic", -80.0f));
    EXPECT_FALSE(mixer->GetFloat("VolumeMusic", value));
    EXPECT_FALSE(mixer->ClearFloat("VolumeMusic"));
    EXPECT_FLOAT_EQ(value, 7.0f);
    for (AudioMixerGroup* g : mixer->GetGroups()) {
        // Music starts at -3 dB, so it is left out of the check that the other groups are still at
        // 0.
        if (g->GetName() == "Music") continue;
        EXPECT_FLOAT_EQ(g->GetVolume(), 0.0f) << g->GetPath();
    }
}

TEST(AudioMixerTest, BadDescriptionsSayWhatIsWrong) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is a fragment to be found in the error text. The "loud" case can expect the
    // full path because a group is added before its volume is read. The last case exposes one
    // group twice, and the error must name the parameter that came first.
    const Case cases[] = {
        {R"([1])", "must be a JSON object"},
        {R"({"master": {"children": {"name": "Music"}}})", "\"children\" must be an array"},
        {R"({"master": {"children": [{"volume": 0}]}})", "needs a \"name\""},
        {R"({"master": {"children": [{"name": "Music", "volume": "loud"}]}})", "Master/Music"},
        {R"({"master": {"children": [{"name": "A"}, {"name": "A"}]}})", "already has a child named 'A'"},
        {R"({"master": {"children": [{"name": "A/B"}]}})", "hold no '/'"},
        {R"({"exposed": {"MusicVolume": "Music"}})", "names no group: 'Music'"},
        {R"({"master": {"children": [{"name": "Music"}]}, "exposed": {"A": "Music", "B": "Music"}})",
         "already exposed as 'A'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // Should a bad description be accepted, the mixer is destroyed at once and does not
            // linger in the store.
            Object::DestroyImmediate(AudioMixer::FromJson(ParseJson(c.json)));
            ADD_FAILURE() << "no error";
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Both mixers are valid, so the refusals come from ownership alone.
TEST(AudioMixerTest, CodeBuiltMixersRefuseGroupsOfAnotherMixer) {
    MixerOwner a{AudioMixer::Create("A")};
    MixerOwner b{AudioMixer::Create("B")};
    AudioMixerGroup& music = a->AddGroup("Music", a->GetMaster());
    EXPECT_THROW(b->AddGroup("Music", music), ArgumentError);
    EXPECT_THROW(b->ExposeVolume("MusicVolume", music), ArgumentError);
    a->ExposeVolume("MusicVolume", music);
    // Master is not exposed yet, so this fails for the parameter name being taken.
    EXPECT_THROW(a->ExposeVolume("MusicVolume", a->GetMaster()), ArgumentError);
    EXPECT_TRUE(a->SetFloat("MusicVolume", -80.0f));
    // Master is at 0 dB and adds a factor of 1, leaving 10^(-80/20) = 0.0001.
    EXPECT_NEAR(music.GetLinearGain(), 1e-4f, 1e-7f);
}

// Uses no MixerOwner, since the test destroys the mixer itself. The Ref is checked as set
// beforehand, so its later emptiness can only come from the destruction.
TEST(AudioMixerTest, DestroyingTheMixerDropsItsGroups) {
    AudioMixer* mixer = AudioMixer::FromJson(Description());
    Ref<AudioMixerGroup> music(mixer->FindGroup("Music"));
    ASSERT_TRUE(music);
    Object::DestroyImmediate(mixer);
    EXPECT_FALSE(music);
}
