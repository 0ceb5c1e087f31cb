/*
 * Checks the synthesizer by measuring the sample buffers it returns, since the exact samples of
 * most sounds are not fixed in advance. Pitch is judged by counting sign changes or by the
 * strength of single frequencies, loudness by peak and RMS over chosen stretches. Where positions
 * matter, as for envelopes and the sequencer, the rate drops to 1000 so that an index is a time in
 * milliseconds. The later tests follow a tune's path from pattern text to notes, to a mixed
 * buffer, and a last one covers the turn into 16-bit samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Half the rate, 11025 Hz, is the top of the band; a tenth of a second is a whole 2205 samples.
constexpr int kRate = 22050;
using Buffer = Synth::Buffer;

// Counts crossings between neighbours in [from, to), with a `to` of 0 meaning the end of the
// buffer. Zero counts as positive, so a wave that touches zero from above adds nothing.
int SignChanges(const Buffer& b, size_t from = 0, size_t to = 0) {
    if (to == 0) to = b.size();
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((b[i - 1] < 0) != (b[i] < 0)) ++n;
    return n;
}

// Strength of one frequency in a stretch of samples (Goertzel).
double Strength(const Buffer& b, size_t from, size_t to, double hz) {
    // The angle the tested frequency turns through in one sample.
    const double w = 2 * M_PI * hz / kRate;
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < to; ++i) {
        const double s = b[i] + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // This is a squared magnitude that grows with the length of the stretch, so only results over
    // equally long stretches can be compared.
    return s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
}

// The stretch must not be empty, as the sum is divided by its length.
double Rms(const Buffer& b, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += b[i] * b[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(Synth, TheSameSeedGivesTheSameSamplesAndAnotherSeedOthers) {
    // Plain noise, a pluck and held noise all go into one buffer, so a stray random source in one
    // of them would break the equality below.
    auto render = [](uint32_t seed) {
        Synth s(kRate, seed);
        Buffer b = s.Noise(0.1f);
        Synth::Mix(b, s.Pluck(330, 0.2f), 0);
        Synth::Mix(b, s.Noise(0.1f, 1, 800), 0);
        return b;
    };
    EXPECT_EQ(render(7), render(7));
    EXPECT_NE(render(7), render(8));
}

TEST(Synth, OscillatorsHaveTheirLengthRangeAndPitch) {
    struct Case {
        Wave wave;
        const char* name;
    };
    for (Case c : {Case{Wave::Sine, "sine"}, {Wave::Square, "square"}, {Wave::Saw, "saw"}, {Wave::Triangle, "triangle"}}) {
        SCOPED_TRACE(c.name);
        Synth s(kRate);
        Buffer b = s.Tone(c.wave, 441, 0.5f, 0.8f);
        EXPECT_EQ(b.size(), 11025u);
        EXPECT_LE(Synth::Peak(b), 0.8f + 1e-6f);
        EXPECT_GE(Synth::Peak(b), 0.75f);
        EXPECT_NEAR(SignChanges(b), 441, 3);  // two a cycle over half a second
    }
    Synth s(kRate);
    // Harmonics past the top of the band would fold back as false tones: the saw's twelfth lands
    // on 4050 Hz. Smoothed jumps keep it far below the 1/12 a naive saw has there.
    Buffer saw = s.Tone(Wave::Saw, 1500, 0.5f);
    // Strength is a power, so the root turns the ratio into one of amplitudes: 0.02 against about
    // 0.083 for 1/12.
    EXPECT_LT(std::sqrt(Strength(saw, 0, saw.size(), 4050) / Strength(saw, 0, saw.size(), 1500)), 0.02);
    Buffer noise = s.Noise(0.5f, 0.5f);
    EXPECT_EQ(noise.size(), 11025u);
    EXPECT_LE(Synth::Peak(noise), 0.5f);
    // Held noise changes value only `holdHz` times a second.
    Buffer held = s.Noise(1.0f, 1, 100);
    int changes = 0;
    for (size_t i = 1; i < held.size(); ++i) changes += held[i] != held[i - 1];
    EXPECT_NEAR(changes, 100, 2);
}

TEST(Synth, ASweepGlidesFromOneFrequencyToTheOther) {
    Synth s(kRate);
    Buffer b = s.Sweep(Wave::Sine, 200, 1600, 1.0f);
    const size_t tenth = b.size() / 10;
    // A tenth of a second holds a tenth of the changes, and each cycle has two, so the count times
    // 10 / 2 is the frequency.
    const double start = SignChanges(b, 0, tenth) * 5.0;  // per second, two a cycle
    const double end = SignChanges(b, b.size() - tenth, b.size()) * 5.0;
    // The glide is exponential, covering a factor of 8 in one second. Each tenth is compared with
    // the frequency at its middle: about 222 Hz at 0.05 s and 1442 Hz at 0.95 s.
    EXPECT_NEAR(start, 200 * std::pow(8.0, 0.05), 20);
    EXPECT_NEAR(end, 200 * std::pow(8.0, 0.95), 60);
}

TEST(Synth, PlucksAreInTuneEvenHighAtALowSampleRateAndFadeAway) {
    for (float hz : {110.0f, 440.0f, 880.0f, 1318.5f}) {
        SCOPED_TRACE(hz);
        Synth s(kRate, 3);
        Buffer b = s.Pluck(hz, 1.0f, 1.5f, 0.6f);
        ASSERT_EQ(b.size(), static_cast<size_t>(kRate));
        EXPECT_LE(Synth::Peak(b), 1.0f);
        // The strongest frequency near the note is the note itself, within a tenth of a semitone.
        const size_t from = kRate / 10, to = kRate / 10 + kRate / 2;
        double best = 0, bestHz = 0;
        // Scans 5% to either side, a little under a semitone, in steps of 0.1%, fine enough for
        // the 0.6% that a tenth of a semitone makes.
        for (double f = hz * 0.95; f <= hz * 1.05; f += hz * 0.001) {
            const double st = Strength(b, from, to, f);
            if (st > best) best = st, bestHz = f;
        }
        EXPECT_NEAR(bestHz / hz, 1.0, 0.006);
        EXPECT_LT(Rms(b, b.size() * 9 / 10, b.size()), 0.25 * Rms(b, 0, b.size() / 10));
    }
}

TEST(Synth, LowAndHighPassSplitLowFromHighTones) {
    Synth s(kRate);
    auto through = [&](bool low, float toneHz) {
        Buffer b = s.Tone(Wave::Sine, toneHz, 0.5f);
        if (low)
            s.LowPass(b, 500);
        else
            s.HighPass(b, 500);
        // Measures the second half only, once the filter has settled, and divides by the RMS of a
        // full sine, so 1 means the tone passed unchanged.
        return Rms(b, b.size() / 2, b.size()) / std::sqrt(0.5);
    };
    EXPECT_GT(through(true, 60), 0.95);
    EXPECT_LT(through(true, 6000), 0.15);
    EXPECT_GT(through(false, 6000), 0.85);
    EXPECT_LT(through(false, 60), 0.15);
    // A closing filter lets the top through at the start and not at the end.
    Buffer sweep = s.Tone(Wave::Sine, 4000, 1.0f);
    // The cutoff slides from 10000 down to 100 Hz, passing the 4000 Hz tone on the way.
    s.LowPass(sweep, 10000, 100);
    EXPECT_GT(Rms(sweep, 0, sweep.size() / 10), 5 * Rms(sweep, sweep.size() * 9 / 10, sweep.size()));
}

TEST(Synth, TheLimiterHoldsPeaksDownAndRecoversAfterThem) {
    Synth s(kRate);
    Buffer b = s.Tone(Wave::Sine, 200, 1.0f, 0.2f);
    const Buffer before = b;
    b[kRate / 2] = 1.0f;
    s.Limit(b, 0.5f, 0.05f);
    EXPECT_LE(Synth::Peak(b), 0.5f + 1e-6f);
    // Samples ahead of the spike must be untouched bit for bit: without looping, the limiter
    // doesn't turn down in advance.
    EXPECT_TRUE(std::equal(b.begin(), b.begin() + kRate / 2, before.begin()));
    // By 0.4 s after the spike the gain is back, and a sine of amplitude 0.2 has an RMS of 0.2 /
    // sqrt(2) again.
    EXPECT_NEAR(Rms(b, kRate * 9 / 10, kRate), 0.2 / std::sqrt(2), 0.005);

    // Looping, the loud end holds the start down as it does the end.
    Buffer loop = s.Tone(Wave::Sine, 200, 1.0f, 0.2f);
    for (size_t i = loop.size() - 200; i < loop.size(); ++i) loop[i] = 1.0f;
    Buffer open = loop;
    s.Limit(loop, 0.5f, 0.05f, true);
    s.Limit(open, 0.5f, 0.05f, false);
    EXPECT_LT(Rms(loop, 0, 200), 0.8 * Rms(open, 0, 200));
}

TEST(Synth, AdsrRisesHoldsAndEndsAtSilenceEvenWhenTooShort) {
    Synth s(1000);
    Buffer b(1000, 1.0f);
    s.ApplyAdsr(b, {0.1f, 0.1f, 0.5f, 0.2f});
    EXPECT_NEAR(b[99], 1.0f, 0.02f);
    EXPECT_NEAR(b[500], 0.5f, 1e-5f);
    // The release takes the last 200 samples, so at 900 it is halfway down from the sustain level:
    // 0.5 / 2.
    EXPECT_NEAR(b[900], 0.25f, 0.01f);
    EXPECT_NEAR(b.back(), 0.0f, 0.01f);
    EXPECT_LE(Synth::Peak(b), 1.0f);

    Buffer shortOne(50, 1.0f);
    s.ApplyAdsr(shortOne, {0.1f, 0.1f, 0.5f, 0.02f});
    EXPECT_LE(Synth::Peak(shortOne), 1.0f);
    EXPECT_NEAR(shortOne.back(), 0.0f, 0.06f);
    // The attack alone asks for 100 samples and the buffer has 50. A straight rise at the asked
    // speed would stay below 0.5, so the stages must have been squeezed to fit.
    EXPECT_GT(Synth::Peak(shortOne), 0.5f);
}

TEST(Synth, PatternsReadNotesChordsHoldsRestsAndHits) {
    LogCapture log;
    // The bar line takes no step. E4+G4 starts on step 3 and is held over the bar through 4 and 5,
    // which puts x on step 6.
    auto notes = Synth::Pattern("C4 _ . E4+G4 _ | _ x X 72 . _ Zz", 0.5f);
    ASSERT_EQ(notes.size(), 6u);
    auto is = [](const SynthNote& n, int step, int length, float pitch, float velocity) {
        return n.step == step && n.length == length && n.pitch == pitch && n.velocity == velocity;
    };
    EXPECT_TRUE(is(notes[0], 0, 2, 60, 0.5f));
    EXPECT_TRUE(is(notes[1], 3, 3, 64, 0.5f));
    EXPECT_TRUE(is(notes[2], 3, 3, 67, 0.5f));
    // A small x is a softer hit, 0.3 where X has the full 0.5; both get pitch 60.
    EXPECT_TRUE(is(notes[3], 6, 1, 60, 0.3f));
    EXPECT_TRUE(is(notes[4], 7, 1, 60, 0.5f));
    EXPECT_TRUE(is(notes[5], 8, 1, 72, 0.5f));  // the hold after the rest holds nothing
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Zz' is not a note"), 1);
    EXPECT_EQ(Synth::NoteNumber("A4"), 69);
    EXPECT_EQ(Synth::NoteNumber("Bb3"), 58);
    EXPECT_EQ(Synth::NoteNumber("H2"), -1);
    EXPECT_NEAR(Synth::MidiToHz(69), 440.0f, 1e-3f);
}

TEST(Synth, TheSequencerPlacesNotesOnTheGridAndWrapsTailsOfALoop) {
    Synth s(1000);
    // Each note is a block of ones lasting three times the note's length.
    Synth::Voice block = [](Synth& sy, float, float seconds, float velocity) {
        // The pitch is ignored and each sample equals the velocity, so a value in the mix tells
        // how many notes sound there.
        return Buffer(sy.Samples(seconds * 3), velocity);
    };
    // 120 bpm, 2 steps a beat: a step is 0.25 s, 250 samples.
    Synth::Part part{block, Synth::Pattern("C4 . . . . . . E4"), 1};
    // C4 fills samples 0 to 749. E4 starts at step 7, sample 1750, and would end at 2500; the loop
    // is 2000 long, so its last 500 samples land on 0 to 499.
    Buffer loop = s.Sequence({part}, 120, 2, 8);
    ASSERT_EQ(loop.size(), 2000u);
    // The last note's tail wraps round onto the first note.
    EXPECT_EQ(loop[0], 2.0f);
    EXPECT_EQ(loop[499], 2.0f);
    EXPECT_EQ(loop[500], 1.0f);
    EXPECT_EQ(loop[749], 1.0f);
    EXPECT_EQ(loop[750], 0.0f);
    EXPECT_EQ(loop[1749], 0.0f);
    EXPECT_EQ(loop[1750], 1.0f);

    Buffer once = s.Sequence({part}, 120, 2, 8, false);
    // Not looping, the buffer grows past the eight steps to hold the whole tail of the last note.
    EXPECT_EQ(once.size(), 1750u + 750u);
    EXPECT_EQ(once[500], 1.0f);
    EXPECT_EQ(once[2499], 1.0f);
}

TEST(Synth, ClipsClampInsteadOfWrapping) {
    Synth s(kRate);
    AudioClip c = s.ToClip("loud", {2.0f, -3.0f, 0.5f, 0.0f});
    EXPECT_EQ(c.name, "loud");
    EXPECT_EQ(c.sampleRate, kRate);
    // Full scale is 32767 in both directions, so -3 stops at -32767, and 0.5 gives 16383.5,
    // rounded up.
    EXPECT_EQ(c.samples, (std::vector<int16_t>{32767, -32767, 16384, 0}));
    EXPECT_EQ(c.Peak(), 1.0f);
    EXPECT_NEAR(c.length(), 4.0 / kRate, 1e-12);
}

}  // namespace
