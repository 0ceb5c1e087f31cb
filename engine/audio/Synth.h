#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain is a level from 0 to 1.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.1f;
};

// One note of a tune: start and length in sequencer steps, pitch as a MIDI number (60 is middle
// C, 69 is A 440 Hz), velocity from 0 to 1.
struct SynthNote {
    int step = 0;
    int length = 1;
    float pitch = 60;
    float velocity = 1;
};

// A small toolkit for making sounds from recipes: oscillators, sweeps, noise, plucked strings,
// envelopes, one-pole filters, mixing and a step sequencer for looping tunes. Buffers are mono
// floats at the synth's sample rate. The only randomness is the synth's own generator, so the
// same seed and the same calls give the same samples on every machine.
class Synth {
public:
    using Buffer = std::vector<float>;
    // Renders one note. `seconds` is how long the note is held; the buffer may run on past it
    // with a release tail.
    using Voice = std::function<Buffer(Synth&, float frequency, float seconds, float velocity)>;
    struct Part {
        Voice voice;
        std::vector<SynthNote> notes;
        float gain = 1;
    };

    explicit Synth(int sampleRate = 22050, uint32_t seed = 1);

    int sampleRate() const { return rate_; }
    size_t Samples(float seconds) const;
    // -1 to 1 from the synth's generator.
    float NextRandom();

    // ---- sources ----
    Buffer Silence(float seconds) const;
    Buffer Tone(Wave wave, float frequency, float seconds, float amplitude = 1);
    // Glides exponentially from one frequency to the other, as the ear hears an even sweep.
    Buffer Sweep(Wave wave, float from, float to, float seconds, float amplitude = 1);
    // White noise; with `holdHz` above 0, a new random value only that often, which turns hiss
    // into rumble (low) or crackle (high).
    Buffer Noise(float seconds, float amplitude = 1, float holdHz = 0);
    // A plucked string (Karplus-Strong). `sustain` is the time to fall by 60 dB; `brightness`
    // from 0 (soft, muted pluck) to 1 (bright, metallic).
    Buffer Pluck(float frequency, float seconds, float sustain = 1.0f, float brightness = 0.5f, float amplitude = 1);

    // ---- shaping, in place ----
    // The release ends with the buffer; attack and decay are shortened to fit a short buffer.
    void ApplyAdsr(Buffer& b, const Adsr& adsr) const;
    // Exponential fall reaching -60 dB after `seconds`.
    void Decay(Buffer& b, float seconds) const;
    void FadeIn(Buffer& b, float seconds) const;
    void FadeOut(Buffer& b, float seconds) const;
    void LowPass(Buffer& b, float cutoffHz) const;
    // The cutoff glides exponentially over the buffer (a closing or opening filter).
    void LowPass(Buffer& b, float fromHz, float toHz) const;
    void HighPass(Buffer& b, float cutoffHz) const;
    // Amplitude wobble: `depth` 0 (none) to 1 (down to silence at each dip).
    void Tremolo(Buffer& b, float rateHz, float depth) const;
    static void Gain(Buffer& b, float gain);
    // Holds peaks down to `ceiling`: the gain drops at once on a louder sample and recovers over
    // `releaseSeconds`. Evens out a mix whose drum hits would otherwise set its level. With
    // `loop`, the end of the buffer primes the start, so a looping tune keeps its level across
    // the seam.
    void Limit(Buffer& b, float ceiling, float releaseSeconds = 0.1f, bool loop = false) const;

    // ---- combining ----
    // Adds `src` into `into` starting at `atSeconds`, growing `into` as needed.
    void MixAt(Buffer& into, const Buffer& src, float atSeconds, float gain = 1) const;
    static void Mix(Buffer& into, const Buffer& src, size_t atSample, float gain = 1);
    static float Peak(const Buffer& b);
    // Scales so the loudest sample is `peak`; a silent buffer stays silent.
    static void Normalize(Buffer& b, float peak = 0.9f);

    // ---- sequencer ----
    // Renders the parts' notes on a grid of `steps` steps, `stepsPerBeat` to a beat. Looping,
    // the result is exactly the grid's length and tails running past the end wrap to the start,
    // so the tune joins itself without a click; otherwise the result grows to hold the tails.
    Buffer Sequence(const std::vector<Part>& parts, float bpm, int stepsPerBeat, int steps, bool loop = true);
    // A compact note list, one whitespace-separated token per step: a note name ("C4", "F#3",
    // "Bb5") or MIDI number starts a note, "A3+C4+E4" a chord, "x" a hit (pitch 60, at 0.6 of
    // `velocity`) and "X" an accented hit, "_" (or "-") holds the previous note one more step,
    // "." rests.
    // "|" marks bars for the reader and takes no step.
    static std::vector<SynthNote> Pattern(std::string_view text, float velocity = 1);
    static float MidiToHz(float pitch);
    // MIDI number of a note name such as "A4" (69); -1 when it is not one.
    static int NoteNumber(std::string_view name);

    AudioClip ToClip(std::string name, const Buffer& b) const;

private:
    int rate_;
    uint32_t state_;
};

}  // namespace engine
