// Writes the game's sound clips, made by simple synthesis: the music loops as OGG Vorbis, the effects as 16-bit
// WAV (they are short, and every run of the game decodes them all, so plain PCM keeps start-up quick). Sounds are
// oscillators, noise, pitch sweeps and envelopes, with a fixed noise seed so every run writes the same sounds
// (only the Ogg stream serial numbers of the music files differ).
// Each file is named after its field in the clip catalogue (content/resources/Audio/Clips.json), so a clip's
// asset name is its catalogue name.
//
// Run by hand from the repository root when the sounds should change; the output is committed:
//   g++ -std=c++20 -O2 tools/sounds/GenerateSounds.cpp -lsndfile -o /tmp/generate-sounds
//   /tmp/generate-sounds content/sounds
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Half of this, 11025 Hz, is the highest pitch a clip can hold; anything above it folds back as a
// wrong, lower tone. The highest bell note used is Note(96), about 2093 Hz, and its top partial at
// 4.2 times that is about 8790 Hz, so it still fits.
constexpr int kRate = 22050;  // plenty for bleeps and loops, half the decoding
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Triangle, Square, Saw };

// Deterministic noise, the same on every machine.
class Noise {
public:
    // Steps a 64-bit linear congruential generator, whose unsigned overflow wraps by definition,
    // and maps 24 of its upper bits to [-1, 1). A 24-bit integer fits a float exactly, so the
    // conversion does not round.
    float Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return float((state_ >> 33) & 0xFFFFFF) / float(0x800000) - 1.0f;
    }

private:
    uint64_t state_ = 0x5EED;
};

// Shared by every Hiss of the run and never reseeded, so each clip's noise depends on how many
// samples the clips before it drew. Reordering the table in main, or adding or lengthening a Hiss,
// changes the noise in all the later clips that use it.
Noise gNoise;

// A mono clip being written; times in seconds.
struct Clip {
    // The buffer starts at zero because the Add functions sum into it. The sample count is
    // truncated to a whole number, and Length() is worked out from that count, not from the
    // seconds asked for.
    explicit Clip(double seconds) : samples(size_t(seconds * kRate), 0.0f) {}
    std::vector<float> samples;
    double Length() const { return double(samples.size()) / kRate; }
};

// Phase counts cycles, not radians, and only its fractional part matters, so callers can let it
// grow without wrapping it. Results stay within -1 to 1. Sine and square start a cycle at 0, while
// triangle and saw start at -1.
float Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return float(std::sin(2 * kPi * p));
        case Wave::Triangle:
            // Rises from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then falls back the same way.
            return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Square:
            // Softened, so short blips do not buzz.
            return float(std::tanh(4 * std::sin(2 * kPi * p)) / std::tanh(4.0));
        case Wave::Saw:
            return float(2 * p - 1);
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

// Attack, then an exponential decay with time constant `decay` (0: hold until the end), and a short release
// at the end so nothing clicks.
float Envelope(double t, double length, double attack, double decay) {
    // The test for attack > 0 also keeps an attack of 0 from dividing by zero; such a sound starts
    // at full level.
    float level = attack > 0 && t < attack ? float(t / attack) : 1.0f;
    // Decay is timed from the end of the attack, so the two join at level 1. With attack 0.002 and
    // decay 0.1, the level at 0.102 s is about 0.37.
    if (decay > 0 && t >= attack) level *= float(std::exp(-(t - attack) / decay));
    // 10 ms for sounds of 0.05 s or longer, and a fifth of the length below that, so a very short
    // sound is not all release. It applies even when decay is 0.
    const double release = std::min(0.01, length * 0.2);
    if (t > length - release) level *= float(std::max(0.0, (length - t) / release));
    return level;
}

// Callers use designated initializers, which C++20 requires in declaration order, so moving a
// field here breaks them. Fields left out keep these defaults. Both from and to must be above
// zero, since the sweep raises their ratio to a power.
struct Tone {
    double start = 0, length = 0.2;
    double from = 440, to = 440;  // Hz, swept exponentially
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    double attack = 0.005, decay = 0;
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, fraction of the pitch
};

// Mixes the tone into what the clip already holds, so layers can be added in any order. Samples
// past the clip's end are dropped rather than growing it. Envelope times the release from the
// tone's own length, so that fade is heard only if the tone ends inside the clip.
void Add(Clip& clip, const Tone& tone) {
    double phase = 0;
    const size_t first = size_t(tone.start * kRate);
    const size_t count = size_t(tone.length * kRate);
    for (size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
        const double t = double(i) / kRate;
        // Equal times give equal musical intervals, and the sweep reaches its target at the end of
        // the tone. Jump, going from 280 to 900 Hz in 0.2 s, passes about 502 Hz at 0.1 s, the
        // geometric mean and not the average of 590.
        double f = tone.from * std::pow(tone.to / tone.from, t / tone.length);
        if (tone.vibratoDepth > 0) f *= 1 + tone.vibratoDepth * std::sin(2 * kPi * tone.vibratoRate * t);
        // Phase is summed sample by sample because the pitch changes as it goes. Multiplying the
        // current pitch by the elapsed time would jump the phase at each change and give the wrong
        // pitch.
        phase += f / kRate;
        clip.samples[first + i] +=
            tone.amp * Envelope(t, tone.length, tone.attack, tone.decay) * Oscillator(tone.wave, phase);
    }
}

// A note with a few partials, for bells and chimes.
void Bell(Clip& clip, double start, double frequency, float amp, double decay) {
    const double partials[][2] = {{1, 1}, {2.0, 0.5}, {3.01, 0.25}, {4.2, 0.12}};
    for (auto [ratio, level] : partials)
        Add(clip, {.start = start,
                   .length = decay * 5,
                   .from = frequency * ratio,
                   .to = frequency * ratio,
                   .amp = float(amp * level),
                   .attack = 0.002,
                   .decay = decay / ratio});
}

// Call sites spell out Hiss, while a plain braced list becomes a Tone through fields such as from
// that only Tone has. A plain list using only the shared fields (start, length, amp, attack,
// decay) would be ambiguous between the two Add overloads.
struct Hiss {
    double start = 0, length = 0.2;
    float amp = 0.5f;
    double attack = 0.002, decay = 0;
    double cutoffFrom = 4000, cutoffTo = 4000;  // one-pole low-pass, Hz
    bool highPass = false;                      // keep what the low-pass removes
};

// Works like the Tone overload, but draws one value from gNoise for each sample it really writes;
// samples cut off by the clip's end draw none.
void Add(Clip& clip, const Hiss& hiss) {
    float low = 0;
    const size_t first = size_t(hiss.start * kRate);
    const size_t count = size_t(hiss.length * kRate);
    for (size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
        const double t = double(i) / kRate;
        // Swept by ratio like a tone's pitch, so both cutoffs must be above zero.
        const double cutoff = hiss.cutoffFrom * std::pow(hiss.cutoffTo / hiss.cutoffFrom, t / hiss.length);
        // Share of the gap to the new input that the filter closes each sample: about 0.68 at 4000
        // Hz and 0.08 at 300 Hz. A low cutoff therefore also makes the hiss quieter; at 300 Hz
        // about a fifth of the white noise's RMS level is left, so amp values do not compare
        // directly between cutoffs.
        const float k = float(1 - std::exp(-2 * kPi * cutoff / kRate));
        const float white = gNoise.Next();
        low += k * (white - low);
        const float value = hiss.highPass ? white - low : low;
        clip.samples[first + i] += hiss.amp * Envelope(t, hiss.length, hiss.attack, hiss.decay) * value;
    }
}

// MIDI note number to Hz in equal temperament: 69 is 440 Hz and 12 steps double the pitch, so 81
// gives 880 and 57 gives 220.
double Note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Scales the clip so that its largest swing, up or down, equals peak. Amps inside a clip therefore
// set only the balance between its layers: doubling all of them changes nothing, and their sum may
// pass 1 while mixing.
void Normalize(Clip& clip, float peak) {
    float highest = 0;
    for (float s : clip.samples)
        highest = std::max(highest, std::fabs(s));
    // A silent or empty clip has nothing to scale and would divide by zero below.
    if (highest <= 0) return;
    for (float& s : clip.samples)
        s *= peak / highest;
}

// Takes the clip by value, so the scaling works on its own copy. Music gets a lower peak than the
// effects, 0.6 against 0.8.
bool Write(const std::filesystem::path& folder, const std::string& name, Clip clip, bool music) {
    Normalize(clip, music ? 0.6f : 0.8f);
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = music ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const std::string path = (folder / (name + (music ? ".ogg" : ".wav"))).string();
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        // There is no handle after a failed open, so the null argument asks libsndfile for the
        // error of that open.
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    if (music) {
        // Must be set before the first samples are written, because the encoder is configured by
        // then.
        double quality = 0.3;  // Vorbis quality 0..1
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    // Counts single values, which equals frames only because the clip is mono. For the WAV files
    // the library converts the floats, with 1.0 as full scale, to 16 bits.
    sf_write_float(file, clip.samples.data(), sf_count_t(clip.samples.size()));
    // Finishes the file and frees the handle, so nothing may use it afterwards.
    sf_close(file);
    std::printf("%s (%.2f s)\n", path.c_str(), clip.Length());
    return true;
}

///@name Music: loops of whole bars, so they repeat without a seam

Clip BackgroundMusic() {
    const double beat = 60.0 / 120;  // 120 bpm, 8 bars of 4 beats
    // 32 beats of 0.5 s make 16 s.
    Clip clip(beat * 32);
    // C, G, Am, F, twice; the second time with a lead on top.
    const int roots[] = {48, 43, 45, 41};
    // Semitones from root to third for each chord: 4 is major, and the 3 makes the A chord minor.
    const int thirds[] = {4, 4, 3, 4};
    for (int bar = 0; bar < 8; ++bar) {
        const double at = bar * 4 * beat;
        const int root = roots[bar % 4];
        for (int b = 0; b < 4; ++b) {
            // Bass on the beat, kick on 1 and 3, hats on the off-beats.
            Add(clip, {.start = at + b * beat,
                       .length = beat * 0.9,
                       .from = Note(root),
                       .to = Note(root),
                       .wave = Wave::Triangle,
                       .amp = 0.35f,
                       .attack = 0.005,
                       .decay = 0.35});
            if (b % 2 == 0)
                Add(clip, {.start = at + b * beat,
                           .length = 0.18,
                           .from = 150,
                           .to = 45,
                           .amp = 0.5f,
                           .attack = 0.001,
                           .decay = 0.08});
            // Half a beat after each bass note. The high-pass keeps only the bright part of the
            // noise, and the short decay turns it into a tick.
            Add(clip, Hiss{.start = at + (b + 0.5) * beat,
                           .length = 0.05,
                           .amp = 0.12f,
                           .decay = 0.015,
                           .cutoffFrom = 7000,
                           .cutoffTo = 7000,
                           .highPass = true});
        }
        // Plucked arpeggio in eighths: root, third, fifth, octave.
        const int chord[] = {root + 12, root + 12 + thirds[bar % 4], root + 19, root + 24};
        for (int e = 0; e < 8; ++e) {
            const double f = Note(chord[e % 4] + 12);
            Add(clip, {.start = at + e * beat / 2,
                       .length = beat / 2,
                       .from = f,
                       .to = f,
                       .wave = Wave::Square,
                       .amp = 0.12f,
                       .attack = 0.003,
                       .decay = 0.12});
        }
    }
    // A cheerful lead over the second half.
    const int melody[] = {76, 79, 81, 79, 76, 74, 72, 74, 74, 76, 79, 76, 74, 72, 71, 72};
    for (int i = 0; i < 16; ++i) {
        const double f = Note(melody[i]);
        Add(clip, {.start = 16 * beat + i * beat,
                   .length = beat * 0.95,
                   .from = f,
                   .to = f,
                   .wave = Wave::Triangle,
                   .amp = 0.22f,
                   .attack = 0.02,
                   .decay = 0.6,
                   .vibratoRate = 5,
                   .vibratoDepth = 0.004});
    }
    return clip;
}

Clip HorrorMusic() {
    const double beat = 60.0 / 75;  // 75 bpm, 4 bars of 4 beats
    // 16 beats of 0.8 s make 12.8 s.
    Clip clip(beat * 16);
    // A low drone with a tritone above it, slowly wavering.
    for (int note : {38, 44, 50})
        Add(clip, {.start = 0,
                   .length = clip.Length(),
                   .from = Note(note),
                   .to = Note(note),
                   .wave = Wave::Saw,
                   .amp = 0.08f,
                   .attack = 0.02,
                   .vibratoRate = 0.25,
                   .vibratoDepth = 0.006});
    // The thump offsets are in seconds, not beats, so a change of tempo moves the bars but keeps
    // the gap inside a heartbeat at 0.35 s.
    for (int bar = 0; bar < 4; ++bar) {
        const double at = bar * 4 * beat;
        // A heartbeat: two low thumps each bar.
        for (double offset : {0.0, 0.35})
            Add(clip, {.start = at + offset,
                       .length = 0.3,
                       .from = 70,
                       .to = 40,
                       .amp = 0.6f,
                       .attack = 0.002,
                       .decay = 0.1});
        // A high, falling music-box note every other beat.
        const int notes[] = {86, 85, 82, 81};
        // One note a bar, 1.6 s after the bar starts, stepping down through the four notes over
        // the loop.
        Bell(clip, at + 2 * beat, Note(notes[bar % 4]), 0.08f, 0.35);
        // Wind.
        Add(clip, Hiss{.start = at,
                       .length = 4 * beat,
                       .amp = 0.05f,
                       .attack = 1.0,
                       .decay = 0,
                       .cutoffFrom = 300,
                       .cutoffTo = 900});
    }
    return clip;
}

///@name Effects

Clip Jump() {
    Clip clip(0.2);
    Add(clip, {.length = 0.2, .from = 280, .to = 900, .wave = Wave::Square, .amp = 0.5f, .decay = 0.12});
    return clip;
}

// The second bell is 7 semitones, a fifth, above the first and starts while the first still rings.
Clip Checkpoint() {
    Clip clip(0.8);
    Bell(clip, 0, Note(88), 0.5f, 0.25);
    Bell(clip, 0.12, Note(95), 0.5f, 0.3);
    return clip;
}

Clip Death() {
    Clip clip(0.8);
    Add(clip, {.length = 0.8,
               .from = 600,
               .to = 70,
               .wave = Wave::Square,
               .amp = 0.5f,
               .decay = 0.5,
               .vibratoRate = 12,
               .vibratoDepth = 0.05});
    Add(clip, Hiss{.length = 0.3, .amp = 0.3f, .decay = 0.1, .cutoffFrom = 2000, .cutoffTo = 300});
    return clip;
}

// The first three notes are short and overlap slightly, being 0.2 s long but 0.12 s apart. The
// fourth is held with vibrato and ends at 1.36 s, inside the clip; the bell at 0.36 s lands on its
// start, an octave higher.
Clip WinSound() {
    Clip clip(1.4);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Add(clip, {.start = i * 0.12,
                   .length = i == 3 ? 1.0 : 0.2,
                   .from = Note(notes[i]),
                   .to = Note(notes[i]),
                   .wave = Wave::Triangle,
                   .amp = 0.45f,
                   .attack = 0.005,
                   .decay = i == 3 ? 0.5 : 0.15,
                   .vibratoRate = 6,
                   .vibratoDepth = i == 3 ? 0.006 : 0});
    Bell(clip, 0.36, Note(96), 0.2f, 0.4);
    return clip;
}

Clip TrampolineBounce() {
    Clip clip(0.45);
    Add(clip,
        {.length = 0.45, .from = 140, .to = 420, .amp = 0.6f, .decay = 0.25, .vibratoRate = 18, .vibratoDepth = 0.08});
    return clip;
}

Clip SpeedBoost() {
    Clip clip(0.7);
    Add(clip, Hiss{.length = 0.7, .amp = 0.5f, .attack = 0.15, .decay = 0.25, .cutoffFrom = 500, .cutoffTo = 6000});
    Add(clip, {.length = 0.6, .from = 200, .to = 1200, .wave = Wave::Saw, .amp = 0.15f, .attack = 0.05, .decay = 0.3});
    return clip;
}

// The first note has no decay and holds its level until the second, 5 semitones higher, takes over
// at 0.07 s. Changing that length means moving the second start too, and 0.07 + 0.23 fills the
// clip.
Clip CoinCollect() {
    Clip clip(0.3);
    Add(clip, {.length = 0.07, .from = Note(83), .to = Note(83), .wave = Wave::Square, .amp = 0.4f});
    Add(clip, {.start = 0.07,
               .length = 0.23,
               .from = Note(88),
               .to = Note(88),
               .wave = Wave::Square,
               .amp = 0.4f,
               .decay = 0.1});
    return clip;
}

Clip RampSpawn() {
    Clip clip(0.4);
    Add(clip, {.length = 0.25, .from = 120, .to = 50, .amp = 0.7f, .decay = 0.1});
    Add(clip,
        {.start = 0.05, .length = 0.3, .from = 300, .to = 700, .wave = Wave::Triangle, .amp = 0.3f, .decay = 0.12});
    return clip;
}

Clip Kick() {
    Clip clip(0.25);
    Add(clip, {.length = 0.25, .from = 180, .to = 50, .amp = 0.8f, .decay = 0.08});
    Add(clip, Hiss{.length = 0.1, .amp = 0.4f, .decay = 0.03, .cutoffFrom = 3000, .cutoffTo = 800});
    return clip;
}

Clip GreenLight() {
    Clip clip(0.7);
    for (int note : {72, 76, 79})
        Add(clip, {.length = 0.7, .from = Note(note + 12), .to = Note(note + 12), .amp = 0.3f, .decay = 0.3});
    return clip;
}

// The two pitches lie 13 Hz apart, so they beat 13 times a second, which makes the harsh buzz.
// With no decay the level holds until the release.
Clip RedLight() {
    Clip clip(0.6);
    Add(clip, {.length = 0.6, .from = 220, .to = 220, .wave = Wave::Square, .amp = 0.35f, .attack = 0.01});
    Add(clip, {.length = 0.6, .from = 233, .to = 233, .wave = Wave::Square, .amp = 0.35f, .attack = 0.01});
    return clip;
}

Clip TurretShot() {
    Clip clip(0.35);
    Add(clip, Hiss{.length = 0.35, .amp = 0.7f, .decay = 0.08, .cutoffFrom = 6000, .cutoffTo = 400});
    Add(clip, {.length = 0.2, .from = 900, .to = 120, .wave = Wave::Square, .amp = 0.3f, .decay = 0.06});
    return clip;
}

Clip Tick() {
    Clip clip(0.06);
    Add(clip, {.length = 0.06, .from = 1500, .to = 1400, .amp = 0.6f, .attack = 0.001, .decay = 0.012});
    return clip;
}

Clip HeavyHit() {
    Clip clip(0.6);
    Add(clip, {.length = 0.6, .from = 90, .to = 35, .amp = 0.9f, .attack = 0.001, .decay = 0.18});
    Add(clip, Hiss{.length = 0.4, .amp = 0.5f, .decay = 0.08, .cutoffFrom = 1500, .cutoffTo = 200});
    return clip;
}

// Two slightly detuned saws beat against each other, about 10 times a second at the start and
// slowing to 2 as the sweeps close in at 92 and 90 Hz.
Clip Kill() {
    Clip clip(0.45);
    Add(clip, {.length = 0.45, .from = 1400, .to = 90, .wave = Wave::Saw, .amp = 0.4f, .decay = 0.2});
    Add(clip, {.length = 0.45, .from = 1410, .to = 92, .wave = Wave::Saw, .amp = 0.4f, .decay = 0.2});
    return clip;
}

Clip Slap() {
    Clip clip(0.18);
    // The attack of 0.0005 s is about 11 samples, which keeps the hit sharp.
    Add(clip, Hiss{.length = 0.18,
                   .amp = 0.9f,
                   .attack = 0.0005,
                   .decay = 0.03,
                   .cutoffFrom = 2500,
                   .cutoffTo = 2500,
                   .highPass = true});
    return clip;
}

Clip PressButton() {
    Clip clip(0.09);
    Add(clip, {.length = 0.09, .from = 900, .to = 600, .amp = 0.5f, .attack = 0.001, .decay = 0.025});
    return clip;
}

// The rising cutoff brightens the rush, and a blip near the end closes it. TubeOut sweeps the same
// cutoffs the other way and puts its blip at the start, so the two work as a pair.
Clip TubeIn() {
    Clip clip(0.55);
    Add(clip, Hiss{.length = 0.55, .amp = 0.6f, .attack = 0.2, .decay = 0.2, .cutoffFrom = 400, .cutoffTo = 5000});
    Add(clip, {.start = 0.35, .length = 0.15, .from = 500, .to = 900, .amp = 0.3f, .decay = 0.05});
    return clip;
}

Clip TubeOut() {
    Clip clip(0.55);
    Add(clip, Hiss{.length = 0.55, .amp = 0.6f, .attack = 0.02, .decay = 0.2, .cutoffFrom = 5000, .cutoffTo = 400});
    Add(clip, {.length = 0.12, .from = 300, .to = 700, .amp = 0.5f, .decay = 0.04});
    return clip;
}

Clip TubeMovement() {
    // Loops while the rider is in the tube: steady rumble with no fade at either end.
    Clip clip(2.0);
    Add(clip, Hiss{.length = 2.0, .amp = 0.5f, .attack = 0, .cutoffFrom = 600, .cutoffTo = 600});
    // 55 Hz for 2 s is 110 whole cycles, and the 4 Hz vibrato makes 8 whole swings, so pitch and
    // phase end where they began. Keep both products whole when changing the length.
    Add(clip, {.length = 2.0,
               .from = 55,
               .to = 55,
               .wave = Wave::Triangle,
               .amp = 0.2f,
               .attack = 0,
               .vibratoRate = 4,
               .vibratoDepth = 0.05});
    return clip;
}

Clip KeyCollect() {
    Clip clip(0.5);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        Bell(clip, i * 0.06, Note(notes[i]), 0.3f, 0.12);
    return clip;
}

// Vibrato at 23 Hz and 15% is too fast to hear as wavering and roughens the saw into a creak. The
// chimes start at 0.4 s, just before the creak ends at 0.45 s.
Clip OpenChest() {
    Clip clip(1.0);
    Add(clip, {.length = 0.45,
               .from = 110,
               .to = 160,
               .wave = Wave::Saw,
               .amp = 0.25f,
               .attack = 0.05,
               .vibratoRate = 23,
               .vibratoDepth = 0.15});
    const int notes[] = {79, 84, 88, 91, 96};
    for (int i = 0; i < 5; ++i)
        Bell(clip, 0.4 + i * 0.07, Note(notes[i]), 0.25f, 0.15);
    return clip;
}

Clip CashRegister() {
    Clip clip(0.7);
    Bell(clip, 0, Note(93), 0.5f, 0.3);
    // Bursts start every 0.05 s and last 0.06 s, so each one's release runs under the start of the
    // next.
    for (int i = 0; i < 5; ++i)
        Add(clip, Hiss{.start = 0.05 + i * 0.05,
                       .length = 0.06,
                       .amp = 0.3f,
                       .decay = 0.015,
                       .cutoffFrom = 6000,
                       .cutoffTo = 6000,
                       .highPass = true});
    return clip;
}

// A cartoon "aaah": a saw voice with a wide vibrato, falling, through a soft low-pass of its own partials.
Clip Scream(double from, double to, double length) {
    Clip clip(length);
    Add(clip, {.length = length,
               .from = from,
               .to = to,
               .wave = Wave::Saw,
               .amp = 0.3f,
               .attack = 0.03,
               .decay = length,
               .vibratoRate = 7,
               .vibratoDepth = 0.04});
    // A sine an octave up. It repeats the sweep, vibrato and envelope of the saw so that the two
    // stay locked together; change them in both places.
    Add(clip, {.length = length,
               .from = from * 2,
               .to = to * 2,
               .amp = 0.2f,
               .attack = 0.03,
               .decay = length,
               .vibratoRate = 7,
               .vibratoDepth = 0.04});
    return clip;
}

Clip SkinPurchase() {
    Clip clip(0.9);
    // Six bells climb in whole tones from 84 to 94, and the chord below enters at 0.3 s, one step
    // after the last of them. It runs 0.6 s, to the clip's end, so its release closes the sound.
    for (int i = 0; i < 6; ++i)
        Bell(clip, i * 0.05, Note(84 + 2 * i), 0.2f, 0.12);
    for (int note : {72, 76, 79})
        Add(clip, {.start = 0.3,
                   .length = 0.6,
                   .from = Note(note),
                   .to = Note(note),
                   .wave = Wave::Triangle,
                   .amp = 0.25f,
                   .decay = 0.3});
    return clip;
}

Clip InAppPurchase() {
    Clip clip(1.2);
    const int notes[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        Add(clip, {.start = i * 0.1,
                   .length = 0.15,
                   .from = Note(notes[i]),
                   .to = Note(notes[i]),
                   .wave = Wave::Square,
                   .amp = 0.25f,
                   .decay = 0.1});
    // The chord enters at 0.4 s, where a fifth arpeggio note would fall, and ends exactly with the
    // clip at 1.2 s.
    for (int note : {72, 76, 79, 84})
        Add(clip, {.start = 0.4,
                   .length = 0.8,
                   .from = Note(note),
                   .to = Note(note),
                   .wave = Wave::Triangle,
                   .amp = 0.25f,
                   .decay = 0.4,
                   .vibratoRate = 5,
                   .vibratoDepth = 0.005});
    Bell(clip, 0.4, Note(96), 0.2f, 0.3);
    return clip;
}

Clip BonusPurchase() {
    Clip clip(0.8);
    // At 30 Hz the vibrato is heard as a flutter on the rising sweep rather than as separate
    // wobbles.
    Add(clip, {.length = 0.5,
               .from = 300,
               .to = 1500,
               .wave = Wave::Square,
               .amp = 0.25f,
               .decay = 0.4,
               .vibratoRate = 30,
               .vibratoDepth = 0.06});
    Bell(clip, 0.45, Note(91), 0.35f, 0.2);
    return clip;
}

// The last note starts at 0.3 s and lasts 0.6 s, which fills the clip exactly; lengthening it
// means lengthening the clip as well.
Clip QuestComplete() {
    Clip clip(0.9);
    const int notes[] = {76, 79, 84};
    for (int i = 0; i < 3; ++i)
        Add(clip, {.start = i * 0.15,
                   .length = i == 2 ? 0.6 : 0.15,
                   .from = Note(notes[i]),
                   .to = Note(notes[i]),
                   .wave = Wave::Triangle,
                   .amp = 0.4f,
                   .decay = i == 2 ? 0.3 : 0.1});
    return clip;
}

}  // namespace

Clip Pedaling() {
    // Loops while the bike rolls: the chain's whirr with two pushes a turn of the crank. The game raises the pitch
    // with the speed and sets the volume, so the loop itself stays even; each push fades in and out inside its
    // half of the loop, so the seam is silent.
    Clip clip(1.0);
    Add(clip, Hiss{.length = 1.0, .amp = 0.12f, .attack = 0, .cutoffFrom = 2500, .cutoffTo = 2500, .highPass = true});
    // Two equal pushes half a second apart. The longer layer lasts 0.45 s, leaving a 0.05 s gap
    // with only the whirr before the next push.
    for (double start : {0.0, 0.5}) {
        Add(clip, Hiss{.start = start,
                       .length = 0.45,
                       .amp = 0.35f,
                       .attack = 0.04,
                       .decay = 0.12,
                       .cutoffFrom = 900,
                       .cutoffTo = 500});
        Add(clip, {.start = start,
                   .length = 0.4,
                   .from = 140,
                   .to = 110,
                   .wave = Wave::Triangle,
                   .amp = 0.25f,
                   .attack = 0.03,
                   .decay = 0.1});
    }
    return clip;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Creates missing parent folders too, and accepts a folder that already exists.
    std::filesystem::create_directories(folder);
    // The names become file names, and the clips are made in this order, which also fixes the
    // order in which they draw from gNoise. The screams are wrapped in lambdas because Scream
    // takes arguments.
    const std::pair<const char*, std::function<Clip()>> clips[] = {
        {"backgroundMusic", BackgroundMusic},
        {"horrorMusic", HorrorMusic},
        {"jump", Jump},
        {"checkpoint", Checkpoint},
        {"death", Death},
        {"winSound", WinSound},
        {"trampolineBounce", TrampolineBounce},
        {"speedBoost", SpeedBoost},
        {"coinCollect", CoinCollect},
        {"rampSpawn", RampSpawn},
        {"kick", Kick},
        {"greenLight", GreenLight},
        {"redLight", RedLight},
        {"turretShot", TurretShot},
        {"tick", Tick},
        {"heavyHit", HeavyHit},
        {"kill", Kill},
        {"slap", Slap},
        {"pressButton", PressButton},
        {"tubeIn", TubeIn},
        {"tubeOut", TubeOut},
        {"tubeMovement", TubeMovement},
        {"keyCollect", KeyCollect},
        {"openChest", OpenChest},
        {"cashRegister", CashRegister},
        {"scream1", [] { return Scream(700, 350, 0.7); }},
        {"scream2", [] { return Scream(900, 500, 0.6); }},
        {"scream3", [] { return Scream(520, 260, 0.8); }},
        {"skinPurchase", SkinPurchase},
        {"inAppPurchase", InAppPurchase},
        {"bonusPurchase", BonusPurchase},
        {"questComplete", QuestComplete},
        {"pedaling", Pedaling},
    };
    bool ok = true;
    // A name ending in "Music", with that capital, is written as OGG at the music level; the
    // others, including the looping tubeMovement and pedaling, become WAV. Write stands before &&
    // ok so that one failure does not skip the remaining clips, yet the program still exits with
    // 1.
    for (const auto& [name, make] : clips)
        ok = Write(folder, name, make(), std::string_view(name).ends_with("Music")) && ok;
    return ok ? 0 : 1;
}
