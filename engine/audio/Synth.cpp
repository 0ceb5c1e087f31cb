/*
 * Renders sounds into mono float buffers. The sources allocate a buffer of Samples(seconds)
 * values, the shaping methods rewrite a buffer in place, and ToClip turns the finished buffer into
 * an AudioClip. For tunes, Pattern parses text into notes, and Sequence has each part's voice
 * callback render them on this same synth and adds the results onto a step grid. The generator's
 * state_ is the only member that changes after construction, so the order of calls decides which
 * random values a sound gets. Even a sine Tone draws one value through Sweep, so adding a call
 * shifts the noise that follows.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// ln(1000): an exponential fall by this many time constants is -60 dB.
constexpr double kSixtyDb = 6.907755278982137;

// Smooths a waveform's jump over the sample on either side of it (polyBLEP), which removes most
// of the aliasing a naive saw or square makes at a low sample rate.
double Blep(double t, double dt) {
    // Just after the wrap the correction climbs from -1 to 0 (t = dt/2 gives -0.25), and just
    // before it climbs from 0 to 1 (t = 1 - dt/2 gives 0.25). Subtracted from an upward jump of 2,
    // it makes both sides meet in the middle.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// `dt` is the phase step per sample.
float Shape(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * phase));
        case Wave::Square: {
            // The square jumps up at phase 0 and down at 0.5. Shifting the phase by half a cycle
            // puts the downward jump at a wrap of `half`, so the same Blep serves both edges with
            // opposite signs.
            double half = phase + 0.5;
            if (half >= 1.0) half -= 1.0;
            return static_cast<float>((phase < 0.5 ? 1.0 : -1.0) + Blep(phase, dt) - Blep(half, dt));
        }
        case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0 - Blep(phase, dt));
        // Runs from -1 at phase 0 to 1 at phase 0.5. It has corners but no jumps, so it takes no
        // Blep.
        case Wave::Triangle: return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
        case Wave::Noise: break;
    }
    return 0;
}

// One-pole smoothing factor for a cutoff frequency.
float PoleFor(float cutoffHz, int rate) {
    // The cutoff stays below half the sample rate, at most 10804.5 Hz at 22050, and the factor
    // stays between 0 and 1. The constructor's minimum rate of 1000 keeps the upper bound above
    // the lower one, as std::clamp requires.
    const double c = std::clamp(static_cast<double>(cutoffHz), 1.0, rate * 0.49);
    return static_cast<float>(1.0 - std::exp(-kTwoPi * c / rate));
}

}  // namespace

Synth::Synth(int sampleRate, uint32_t seed) : rate_(std::max(1000, sampleRate)) {
    // Spreads nearby seeds apart and keeps the xorshift state off zero, where it would stick.
    uint32_t z = seed + 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    state_ = z ? z : 0x6D2B79F5u;
}

size_t Synth::Samples(float seconds) const {
    // Rounds to the nearest sample: 0.1 s at 22050 Hz is 2205. Zero or negative times give 0, so
    // the sources return an empty buffer for them.
    return seconds > 0 ? static_cast<size_t>(std::lround(static_cast<double>(seconds) * rate_)) : 0;
}

float Synth::NextRandom() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly: 0 maps to -1 and 16777215 maps to 1.
    return static_cast<float>(state_ >> 8) / 8388607.5f - 1.0f;
}

// ---- sources ------------------------------------------------------------------------------

Synth::Buffer Synth::Silence(float seconds) const { return Buffer(Samples(seconds), 0.0f); }

Synth::Buffer Synth::Tone(Wave wave, float frequency, float seconds, float amplitude) {
    return Sweep(wave, frequency, frequency, seconds, amplitude);
}

Synth::Buffer Synth::Sweep(Wave wave, float from, float to, float seconds, float amplitude) {
    Buffer b(Samples(seconds));
    if (b.empty()) return b;
    // An exponential glide can neither start at nor reach zero, and the ratio below divides by
    // `from`.
    from = std::max(from, 0.01f);
    to = std::max(to, 0.01f);
    // The frequency grows by the same factor every sample, which is an exponential glide.
    const double factor = std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(b.size()));
    double f = from;
    double phase = 0;
    float held = NextRandom();
    for (size_t i = 0; i < b.size(); ++i) {
        if (wave == Wave::Noise) {
            b[i] = amplitude * held;
        } else {
            b[i] = amplitude * Shape(wave, phase, f / rate_);
        }
        // Adding up the phase, rather than computing it from i times the frequency, keeps the wave
        // continuous while the frequency changes.
        phase += f / rate_;
        f *= factor;
        // A step can span more than one cycle when the frequency exceeds the sample rate, so floor
        // removes all the whole cycles. For noise a wrap is the moment to draw a new value: 2205
        // Hz at a rate of 22050 holds each for about 10 samples.
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            if (wave == Wave::Noise) held = NextRandom();
        }
    }
    return b;
}

Synth::Buffer Synth::Noise(float seconds, float amplitude, float holdHz) {
    // A hold rate at or above the sample rate would change the value on every sample anyway, so it
    // takes the plain path below.
    if (holdHz > 0 && holdHz < rate_) return Sweep(Wave::Noise, holdHz, holdHz, seconds, amplitude);
    Buffer b(Samples(seconds));
    for (float& s : b) s = amplitude * NextRandom();
    return b;
}

Synth::Buffer Synth::Pluck(float frequency, float seconds, float sustain, float brightness, float amplitude) {
    Buffer out(Samples(seconds));
    if (out.empty() || frequency <= 0) return out;
    // The loop delay is the period: the line's whole samples, half a sample from the averaging
    // filter and the fraction from a first-order all-pass, so high notes stay in tune at low
    // sample rates. Keeping the fraction at 0.1 or more keeps the all-pass well away from its pole.
    const double period = std::max(2.7, static_cast<double>(rate_) / frequency);
    // At 22050 Hz, a 440 Hz note has a period of 50.11 samples: 49 whole, 0.5 from the averaging
    // and 0.61 left for the all-pass, giving c of about 0.24. The minimum period of 2.7 caps the
    // pitch at the rate divided by 2.7.
    const int whole = std::max(2, static_cast<int>(std::floor(period - 0.6)));
    const double frac = period - 0.5 - whole;
    const float c = static_cast<float>((1.0 - frac) / (1.0 + frac));
    // The signal goes round the loop about `frequency` times a second, so the 60 dB fall is shared
    // among sustain * frequency passes. One second at 440 Hz gives about 0.984 per pass.
    const float loopGain =
        static_cast<float>(std::exp(-kSixtyDb / (std::max(0.01f, sustain) * static_cast<double>(frequency))));

    Buffer line(static_cast<size_t>(whole));
    const float soften = std::clamp(brightness, 0.05f, 1.0f);
    float smooth = 0;
    for (float& s : line) {
        // At brightness 1 this leaves the noise as drawn; lower values smooth it and take away
        // highs.
        smooth += soften * (NextRandom() - smooth);
        s = smooth;
    }
    // Softened excitation is quieter; bring it back to full scale.
    const float peak = Peak(line);
    if (peak > 0)
        for (float& s : line) s /= peak;

    size_t idx = 0;
    float older = 0, apIn = 0, apOut = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float cur = line[idx];
        // Averaging neighbouring samples weakens high frequencies more than low ones on each pass,
        // so the tone mellows as it rings.
        const float avg = loopGain * 0.5f * (cur + older);
        older = cur;
        const float ap = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = ap;
        // The filtered sample replaces the one just read and comes out again after a full trip
        // round the line.
        line[idx] = ap;
        idx = idx + 1 == line.size() ? 0 : idx + 1;
        out[i] = amplitude * cur;
    }
    // The string may still be ringing at the end of the buffer, and cutting it there would click.
    FadeOut(out, std::min(0.01f, seconds * 0.5f));
    return out;
}

// ---- shaping ------------------------------------------------------------------------------

void Synth::ApplyAdsr(Buffer& b, const Adsr& env) const {
    const double n = static_cast<double>(b.size());
    if (n == 0) return;
    double a = std::max(0.0, static_cast<double>(env.attack) * rate_);
    double d = std::max(0.0, static_cast<double>(env.decay) * rate_);
    double r = std::min(n, std::max(0.0, static_cast<double>(env.release) * rate_));
    const double room = n - r;
    // Attack and decay shrink by the same factor, keeping their proportion. With 600 samples of
    // room and 600 each for attack and decay, k is 0.5 and both become 300.
    if (a + d > room) {
        const double k = room / std::max(1.0, a + d);
        a *= k;
        d *= k;
    }
    const double s = std::clamp(static_cast<double>(env.sustain), 0.0, 1.0);
    auto level = [&](double i) {
        if (i < a) return i / std::max(1.0, a);
        if (i < a + d) return 1.0 - (1.0 - s) * (i - a) / std::max(1.0, d);
        return s;
    };
    // The release starts from the curve's own value where the two meet, so the gain has no step
    // there.
    const double releaseFrom = level(room);
    for (size_t i = 0; i < b.size(); ++i) {
        const double x = static_cast<double>(i);
        const double g = x < room ? level(x) : releaseFrom * (n - x) / std::max(1.0, r);
        b[i] = static_cast<float>(b[i] * g);
    }
}

void Synth::Decay(Buffer& b, float seconds) const {
    // The per-sample factor, which multiplies up to 0.001 after `seconds`. The minimum time keeps
    // the division away from zero.
    const double k = std::exp(-kSixtyDb / (std::max(1e-4, static_cast<double>(seconds)) * rate_));
    double g = 1;
    for (float& s : b) {
        s = static_cast<float>(s * g);
        g *= k;
    }
}

void Synth::FadeIn(Buffer& b, float seconds) const {
    const size_t n = std::min(b.size(), Samples(seconds));
    // The first sample becomes 0 and the gain would reach 1 at sample n, the first one left
    // untouched.
    for (size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Synth::FadeOut(Buffer& b, float seconds) const {
    const size_t n = std::min(b.size(), Samples(seconds));
    // Counts back from the end, so the very last sample is exactly 0.
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Synth::LowPass(Buffer& b, float cutoffHz) const { LowPass(b, cutoffHz, cutoffHz); }

void Synth::LowPass(Buffer& b, float fromHz, float toHz) const {
    if (b.empty()) return;
    fromHz = std::max(fromHz, 1.0f);
    toHz = std::max(toHz, 1.0f);
    // Equal times give equal frequency ratios: from 8000 to 500 Hz, the halfway cutoff is 2000.
    const double ratio = static_cast<double>(toHz) / fromHz;
    const double n = static_cast<double>(b.size());
    float y = 0;
    float a = PoleFor(fromHz, rate_);
    for (size_t i = 0; i < b.size(); ++i) {
        // The coefficient changes slowly; recomputing it every 16 samples is inaudible.
        if (fromHz != toHz && (i & 15) == 0) a = PoleFor(static_cast<float>(fromHz * std::pow(ratio, i / n)), rate_);
        y += a * (b[i] - y);
        b[i] = y;
    }
}

void Synth::HighPass(Buffer& b, float cutoffHz) const {
    const float a = PoleFor(cutoffHz, rate_);
    float low = 0;
    for (float& s : b) {
        // `low` follows the slow part of the signal, including a constant offset; subtracting it
        // leaves the fast part.
        low += a * (s - low);
        s -= low;
    }
}

void Synth::Tremolo(Buffer& b, float rateHz, float depth) const {
    depth = std::clamp(depth, 0.0f, 1.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        // Starts at 0 and peaks at 1 half a cycle later, so the tremolo begins at full level.
        const double wob = 0.5 - 0.5 * std::cos(kTwoPi * rateHz * static_cast<double>(i) / rate_);
        b[i] = static_cast<float>(b[i] * (1.0 - depth * wob));
    }
}

void Synth::Gain(Buffer& b, float gain) {
    for (float& s : b) s *= gain;
}

void Synth::Limit(Buffer& b, float ceiling, float releaseSeconds, bool loop) const {
    if (b.empty() || ceiling <= 0) return;
    const float fall = static_cast<float>(std::exp(-1.0 / (std::max(1e-3f, releaseSeconds) * rate_)));
    float env = 0;
    auto follow = [&](float x) {
        const float a = std::abs(x);
        // The envelope never drops below the current sample's magnitude, so scaling by ceiling /
        // env keeps the output within the ceiling. With a ceiling of 0.5, a 0.8 sample comes out
        // as 0.5, and a 0.4 right after it as about 0.25.
        env = a > env ? a : env * fall + a * (1 - fall);
    };
    // A loop's start follows its end: run the detector over the end first so the gain at the
    // seam matches on both sides.
    if (loop)
        for (size_t i = b.size() - std::min(b.size(), Samples(releaseSeconds * 5)); i < b.size(); ++i) follow(b[i]);
    for (float& x : b) {
        follow(x);
        if (env > ceiling) x *= ceiling / env;
    }
}

// ---- combining ----------------------------------------------------------------------------

void Synth::MixAt(Buffer& into, const Buffer& src, float atSeconds, float gain) const {
    Mix(into, src, Samples(atSeconds), gain);
}

void Synth::Mix(Buffer& into, const Buffer& src, size_t at, float gain) {
    if (into.size() < at + src.size()) into.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) into[at + i] += gain * src[i];
}

float Synth::Peak(const Buffer& b) {
    float p = 0;
    for (float s : b) p = std::max(p, std::abs(s));
    return p;
}

void Synth::Normalize(Buffer& b, float peak) {
    const float p = Peak(b);
    if (p > 0) Gain(b, peak / p);
}

// ---- sequencer ----------------------------------------------------------------------------

Synth::Buffer Synth::Sequence(const std::vector<Part>& parts, float bpm, int stepsPerBeat, int steps, bool loop) {
    // Kept fractional: 120 bpm with 4 steps per beat at 22050 Hz gives 2756.25 samples, so step 3
    // starts at 8269 and step 4 at exactly 11025.
    const double stepSamples = 60.0 / std::max(1.0f, bpm) / std::max(1, stepsPerBeat) * rate_;
    const double stepSeconds = stepSamples / rate_;
    // Every position comes from its step number, so note starts never drift over a long tune.
    auto at = [&](int step) { return static_cast<size_t>(std::lround(std::max(0, step) * stepSamples)); };
    const size_t total = at(steps);
    Buffer out(total, 0.0f);
    for (const Part& part : parts) {
        // Calling an empty std::function would throw.
        if (!part.voice) continue;
        // Repeated notes are rendered once, as a sampler would play the same sample again.
        std::map<std::tuple<float, int, float>, Buffer> rendered;
        for (const SynthNote& note : part.notes) {
            // The cache belongs to one part, since another part's voice would sound different. A
            // voice that uses noise therefore repeats the same samples for equal notes and
            // advances the generator only once.
            auto key = std::make_tuple(note.pitch, note.length, note.velocity);
            auto it = rendered.find(key);
            if (it == rendered.end())
                it = rendered
                         .emplace(key, part.voice(*this, MidiToHz(note.pitch),
                                                  static_cast<float>(note.length * stepSeconds), note.velocity))
                         .first;
            const Buffer& voice = it->second;
            const size_t start = at(note.step);
            if (!loop) {
                Mix(out, voice, start, part.gain);
            } else if (total > 0) {
                // With a total of 1000, a voice of 300 samples starting at 900 puts its last 200
                // at the beginning. A voice longer than the loop wraps more than once and adds
                // onto itself.
                for (size_t i = 0; i < voice.size(); ++i) out[(start + i) % total] += part.gain * voice[i];
            }
        }
    }
    return out;
}

int Synth::NoteNumber(std::string_view name) {
    if (name.size() < 2) return -1;
    // Semitones above C, since octave numbers change at C while the letters start at A.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= name.size()) return -1;
    const std::string octave(name.substr(i));
    char* end = nullptr;
    const long o = std::strtol(octave.c_str(), &end, 10);
    // Rejects text left after the number and octaves outside -1 to 9.
    if (!end || *end != 0 || o < -1 || o > 9) return -1;
    // C4 gives 12 * 5 + 0 = 60, and Bb3 gives 48 + 10 = 58.
    return static_cast<int>(12 * (o + 1)) + semitone;
}

// Twelve semitones double the frequency: 60 gives about 261.6 Hz.
float Synth::MidiToHz(float pitch) { return static_cast<float>(440.0 * std::pow(2.0, (pitch - 69.0) / 12.0)); }

std::vector<SynthNote> Synth::Pattern(std::string_view text, float velocity) {
    std::vector<SynthNote> notes;
    size_t lastStart = 0;  // the notes begun by the latest note token
    int step = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        size_t end = pos;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        if (end == pos) break;
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;
        // Skips the ++step at the bottom of the loop, so a bar mark takes no time.
        if (token == "|") continue;
        if (token == "_" || token == "-") {
            // Lengthens every note of the latest chord. After a rest the range is empty, so a hold
            // only passes a step.
            for (size_t k = lastStart; k < notes.size(); ++k) ++notes[k].length;
        } else if (token == "x" || token == "X") {
            lastStart = notes.size();
            notes.push_back({step, 1, 60.0f, token == "X" ? velocity : 0.6f * velocity});
        } else if (token == ".") {
            lastStart = notes.size();  // nothing to hold after a rest
        } else {
            const size_t first = notes.size();
            size_t from = 0;
            while (from <= token.size()) {
                size_t plus = token.find('+', from);
                if (plus == std::string_view::npos) plus = token.size();
                const std::string_view part = token.substr(from, plus - from);
                int pitch = NoteNumber(part);
                if (pitch < 0 && !part.empty() && std::isdigit(static_cast<unsigned char>(part[0])))
                    pitch = std::atoi(std::string(part).c_str());
                if (pitch >= 0)
                    notes.push_back({step, 1, static_cast<float>(pitch), velocity});
                else
                    Log::Warning("Synth: '" + std::string(part) + "' is not a note; taken as a rest");
                // Moves past the '+'. After the last part this is token.size() + 1, which ends the
                // loop.
                from = plus + 1;
            }
            if (notes.size() > first) lastStart = first;
        }
        ++step;
    }
    return notes;
}

AudioClip Synth::ToClip(std::string name, const Buffer& b) const { return AudioClip::FromFloat(std::move(name), b, rate_, 1); }

}  // namespace engine
