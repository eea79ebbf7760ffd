// Decoding clips from files, silent clips, and their failures.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/fixtures/AudioFixtureFiles.h"
#include "engine/core/Errors.h"

using namespace engine;
using engine::testing::AudioFixtureFiles;

namespace {
// Destroys the clip when the test scope ends, including when an ASSERT leaves the test early.
struct ClipOwner {
    AudioClip* clip;
    ~ClipOwner() { Object::DestroyImmediate(clip); }
};

// Sign changes from negative to positive: one per period of a clean tone.
int RisingZeroCrossings(std::span<const int16_t> data) {
    int n = 0;
    // Starts at 1 because each step compares a sample with the one before it, so empty or
    // one-sample data gives 0. Zero counts as positive: -5, 0, 7 is one crossing, not two.
    for (size_t i = 1; i < data.size(); ++i)
        n += (data[i - 1] < 0 && data[i] >= 0) ? 1 : 0;
    return n;
}
}  // namespace

TEST(AudioClipTest, DecodesWavAndOggIntoTheToneTheyHold) {
    AudioFixtureFiles files;
    struct Case {
        std::filesystem::path path;
        int sampleSlack;   // Vorbis may pad or trim a few frames
        double peakSlack;  // and is lossy
    };
    for (const Case& c : {Case{files.Wav(), 0, 0.001}, Case{files.Ogg(), 64, 0.05}}) {
        SCOPED_TRACE(c.path.filename().string());
        ClipOwner owner{AudioClip::LoadFromFile(c.path)};
        const AudioClip& clip = *owner.clip;
        EXPECT_EQ(clip.GetName(), "tone440");
        EXPECT_EQ(clip.GetChannels(), 1);
        EXPECT_EQ(clip.GetFrequency(), AudioFixtureFiles::kRate);
        // GetSamples counts frames per channel. The WAV case has a slack of 0 and must match
        // exactly; the Ogg case may differ by 64.
        EXPECT_NEAR(clip.GetSamples(), AudioFixtureFiles::kToneSamples, c.sampleSlack);
        EXPECT_NEAR(clip.GetLength(), 0.5f, 0.005f);
        // The clip is mono, so frames and stored values are equal in number.
        ASSERT_EQ(clip.GetData().size(), size_t(clip.GetSamples()));
        EXPECT_FALSE(clip.IsSilent());
        // Samples are widened to int, so the magnitude of -32768 fits as 32768.
        int peak = 0;
        for (int16_t s : clip.GetData())
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_NEAR(peak / 32767.0, AudioFixtureFiles::kToneAmplitude, c.peakSlack);
        // 440 Hz over half a second: 220 periods, give or take the edges.
        EXPECT_NEAR(RisingZeroCrossings(clip.GetData()), 220, 2);
    }
}

TEST(AudioClipTest, FilesThatCannotBeDecodedRaiseAFormatErrorNamingTheFile) {
    AudioFixtureFiles files;
    // One path has no file behind it and the other holds something that is not audio; both must
    // end in the same error type.
    for (const auto& path : {files.Missing(), files.NotAudio()}) {
        SCOPED_TRACE(path.string());
        try {
            AudioClip::LoadFromFile(path);
            // Reached only when loading returned normally. An exception of another type passes the
            // catch below and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClipTest, SilentClipsHaveALengthButKeepNoSamples) {
    ClipOwner owner{AudioClip::CreateSilent("music", 180.0f, 2, 48000)};
    EXPECT_EQ(owner.clip->GetName(), "music");
    // The two channels do not double the count: 180 s at 48000 Hz is 8,640,000 frames.
    EXPECT_EQ(owner.clip->GetSamples(), 180 * 48000);
    EXPECT_EQ(owner.clip->GetChannels(), 2);
    EXPECT_FLOAT_EQ(owner.clip->GetLength(), 180.0f);
    EXPECT_TRUE(owner.clip->IsSilent());
    EXPECT_TRUE(owner.clip->GetData().empty());
}

// Covers a negative length, three channels, a zero rate and data that does not fill whole frames.
// The stereo clip at the end is the valid counterpart: 8820 values over 2 channels are 4410
// frames, which last 0.1 s at 44100 Hz.
TEST(AudioClipTest, CreationRefusesFormatsWeCannotPlay) {
    EXPECT_THROW(AudioClip::CreateSilent("a", -1.0f), ArgumentError);
    EXPECT_THROW(AudioClip::CreateSilent("a", 1.0f, 3), ArgumentError);
    EXPECT_THROW(AudioClip::CreateSilent("a", 1.0f, 1, 0), ArgumentError);
    EXPECT_THROW(AudioClip::Create("a", 2, 44100, std::vector<int16_t>(3)), ArgumentError);  // half a frame
    ClipOwner stereo{AudioClip::Create("s", 2, 44100, std::vector<int16_t>(8820))};
    EXPECT_EQ(stereo.clip->GetSamples(), 4410);
    EXPECT_FLOAT_EQ(stereo.clip->GetLength(), 0.1f);
}
