#include "game/content/SoundBank.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "game/shell/AudioManager.h"

namespace game::content {

namespace {

using engine::Adsr;
using engine::Synth;
using engine::Wave;
using Buffer = Synth::Buffer;

constexpr double kTwoPi = 6.283185307179586;

// ---- building blocks --------------------------------------------------------------------

// Rises to full level at `peakAt` (a fraction of the length) and falls away to the end.
void Swell(Synth& s, Buffer& b, float peakAt) {
    const float len = static_cast<float>(b.size()) / s.sampleRate();
    s.ApplyAdsr(b, {len * peakAt, 0, 1, len * (1 - peakAt)});
}

// Saturates gently, which gives explosions and impacts their weight without hard clipping.
void Saturate(Buffer& b, float drive) {
    const float norm = std::tanh(drive);
    for (float& x : b) x = std::tanh(drive * x) / norm;
}

// Rushing air: noise through a filter that opens or closes, swelling to a peak.
Buffer Whoosh(Synth& s, float seconds, float fromHz, float toHz, float highPassHz, float peakAt) {
    Buffer b = s.Noise(seconds);
    s.LowPass(b, fromHz, toHz);
    s.LowPass(b, fromHz * 1.5f, toHz * 1.5f);
    s.HighPass(b, highPassHz);
    Synth::Normalize(b, 1);
    Swell(s, b, peakAt);
    return b;
}

// A struck metal bar: a few inharmonic partials that die away, upper ones faster.
Buffer Bell(Synth& s, float hz, float seconds, float amplitude = 1) {
    Buffer b = s.Silence(seconds);
    const float partials[][2] = {{1.0f, 1.0f}, {2.76f, 0.5f}, {5.4f, 0.25f}, {8.9f, 0.12f}};
    for (auto [ratio, level] : partials) {
        const float f = hz * ratio;
        if (f > s.sampleRate() * 0.45f) break;  // above that it would fold back as a false tone
        Buffer p = s.Tone(Wave::Sine, f, seconds, level);
        s.Decay(p, seconds / ratio * 1.5f);
        Synth::Mix(b, p, 0);
    }
    s.FadeIn(b, 0.002f);
    s.Decay(b, seconds);
    Synth::Gain(b, amplitude);
    return b;
}

// A low thump: a sine falling in pitch, as a drum or a heavy body hitting the ground.
Buffer Thump(Synth& s, float fromHz, float toHz, float seconds, float amplitude = 1) {
    Buffer b = s.Sweep(Wave::Sine, fromHz, toHz, seconds, amplitude);
    s.FadeIn(b, 0.002f);
    s.Decay(b, seconds);
    return b;
}

// A burst of noise through a closing filter over a low thump, with a sharp crack on top.
Buffer Boom(Synth& s, float seconds, float weight) {
    Buffer body = s.Noise(seconds);
    s.LowPass(body, 5000, 120);
    Synth::Normalize(body, 1);
    s.Decay(body, seconds * 0.8f);
    Buffer rumble = s.Noise(seconds, 1, 160);
    s.LowPass(rumble, 320);
    Synth::Normalize(rumble, 1);
    s.FadeIn(rumble, 0.01f);
    s.Decay(rumble, seconds);
    Buffer crack = s.Noise(0.04f);
    s.HighPass(crack, 1200);
    s.Decay(crack, 0.04f);
    Buffer out = body;
    Synth::Mix(out, rumble, 0, 0.6f * weight);
    Synth::Mix(out, Thump(s, 120, 30, seconds * 0.7f), 0, 1.1f * weight);
    Synth::Mix(out, crack, 0, 0.5f);
    Synth::Normalize(out, 1);
    Saturate(out, 1.8f);
    s.FadeOut(out, 0.05f);
    return out;
}

// A voice: a buzzing source through a mouth-like filter, for grunts, groans and squawks.
Buffer Voice(Synth& s, float fromHz, float toHz, float seconds, float formantHz, float rasp = 0) {
    Buffer b = s.Sweep(Wave::Saw, fromHz, toHz, seconds);
    s.LowPass(b, formantHz);
    s.LowPass(b, formantHz * 1.3f);
    s.HighPass(b, fromHz * 0.8f);
    if (rasp > 0) s.Tremolo(b, 33, rasp);
    Buffer breath = s.Noise(seconds, 0.15f);
    s.LowPass(breath, formantHz * 1.5f);
    Synth::Mix(b, breath, 0);
    Synth::Normalize(b, 1);
    s.ApplyAdsr(b, {0.01f, seconds * 0.3f, 0.7f, seconds * 0.45f});
    return b;
}

// A creaking hinge: stick-slip clicks at a wavering rate through a wooden resonance.
Buffer Creak(Synth& s, float seconds, float rateHz) {
    Buffer b = s.Silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / s.sampleRate();
        const double rate = rateHz * (1 + 0.45 * std::sin(kTwoPi * 1.7 * t) + 0.15 * s.NextRandom());
        phase += rate / s.sampleRate();
        if (phase >= 1) {
            phase -= 1;
            b[i] = 1;
        }
    }
    s.LowPass(b, 1800);
    s.LowPass(b, 1800);
    s.HighPass(b, 350);
    Synth::Normalize(b, 1);
    s.ApplyAdsr(b, {0.05f, 0, 1, seconds * 0.4f});
    return b;
}

// A quick high twinkle, for coins and treasure.
Buffer Ping(Synth& s, float hz, float seconds) {
    Buffer b = s.Tone(Wave::Sine, hz, seconds);
    Buffer edge = s.Tone(Wave::Triangle, hz * 2, seconds, 0.25f);
    Synth::Mix(b, edge, 0);
    s.FadeIn(b, 0.002f);
    s.Decay(b, seconds);
    return b;
}

// A sine with a gentle vibrato that grows in, as a held flute note does.
Buffer Vibrato(Synth& s, float hz, float seconds, float depth, float rateHz) {
    Buffer b = s.Silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / s.sampleRate();
        const double vib = 1 + depth * std::sin(kTwoPi * rateHz * t) * std::min(1.0, t / 0.25);
        phase += hz * vib / s.sampleRate();
        phase -= std::floor(phase);
        b[i] = static_cast<float>(std::sin(kTwoPi * phase) + 0.12 * std::sin(2 * kTwoPi * phase));
    }
    return b;
}

Buffer Lead(Synth& s, Wave wave, float hz, float seconds, float cutoff, const Adsr& env) {
    Buffer b = s.Tone(wave, hz, seconds + env.release);
    s.LowPass(b, cutoff);
    s.ApplyAdsr(b, env);
    return b;
}

// ---- instruments for the tunes ------------------------------------------------------------

Synth::Voice PluckVoice(float sustain, float brightness) {
    return [=](Synth& s, float hz, float seconds, float v) { return s.Pluck(hz, seconds + 0.4f, sustain, brightness, v); };
}

Synth::Voice LeadVoice(Wave wave, float cutoff, Adsr env) {
    return [=](Synth& s, float hz, float seconds, float v) {
        Buffer b = Lead(s, wave, hz, seconds, cutoff, env);
        Synth::Gain(b, v);
        return b;
    };
}

Synth::Voice FluteVoice() {
    return [](Synth& s, float hz, float seconds, float v) {
        Buffer b = Vibrato(s, hz, seconds + 0.15f, 0.006f, 5.0f);
        Buffer breath = s.Noise(seconds + 0.15f, 0.05f);
        s.HighPass(breath, 1800);
        s.LowPass(breath, 6000);
        Synth::Mix(b, breath, 0);
        s.ApplyAdsr(b, {0.07f, 0.1f, 0.85f, 0.15f});
        Synth::Gain(b, v);
        return b;
    };
}

Synth::Voice PadVoice(Wave wave, float cutoff) {
    return [=](Synth& s, float hz, float seconds, float v) {
        Buffer b = s.Tone(wave, hz, seconds + 0.3f, 0.5f);
        Synth::Mix(b, s.Tone(wave, hz * 1.004f, seconds + 0.3f, 0.5f), 0);  // a slight chorus
        s.LowPass(b, cutoff);
        s.ApplyAdsr(b, {0.25f, 0.2f, 0.8f, 0.3f});
        Synth::Gain(b, v);
        return b;
    };
}

Synth::Voice KickVoice() {
    return [](Synth& s, float, float, float v) {
        Buffer b = Thump(s, 160, 45, 0.28f, v);
        Buffer click = s.Noise(0.006f, 0.3f * v);
        Synth::Mix(b, click, 0);
        return b;
    };
}

Synth::Voice SnareVoice() {
    return [](Synth& s, float, float, float v) {
        Buffer b = s.Noise(0.18f, v);
        s.HighPass(b, 1200);
        s.Decay(b, 0.16f);
        Synth::Mix(b, Thump(s, 220, 170, 0.1f, 0.6f * v), 0);
        return b;
    };
}

Synth::Voice HatVoice(float seconds) {
    return [=](Synth& s, float, float, float v) {
        Buffer b = s.Noise(seconds, v);
        s.HighPass(b, 6000);
        s.HighPass(b, 4000);
        s.Decay(b, seconds);
        return b;
    };
}

Synth::Voice TaikoVoice() {
    return [](Synth& s, float, float, float v) {
        Buffer b = Thump(s, 115, 62, 0.7f, v);
        Buffer skin = s.Noise(0.08f, 0.35f * v);
        s.LowPass(skin, 500);
        s.Decay(skin, 0.08f);
        Synth::Mix(b, skin, 0);
        return b;
    };
}

Synth::Voice BellVoice(float seconds) {
    return [=](Synth& s, float hz, float, float v) { return Bell(s, hz, seconds, v); };
}

// A pick striking rock: a short bright ping over a tick of grit.
Synth::Voice PickVoice() {
    return [](Synth& s, float hz, float, float v) {
        Buffer b = Bell(s, hz, 0.25f, 0.6f * v);
        Buffer grit = s.Noise(0.03f, v);
        s.HighPass(grit, 2500);
        s.Decay(grit, 0.03f);
        Synth::Mix(b, grit, 0);
        return b;
    };
}

// Joins bars of a pattern into one string.
std::string Bars(std::initializer_list<const char*> bars) {
    std::string out;
    for (const char* b : bars) {
        out += b;
        out += " | ";
    }
    return out;
}

// A pattern repeated `times` times.
std::string Repeat(const char* bar, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += bar;
        out += " | ";
    }
    return out;
}

// ---- music --------------------------------------------------------------------------------

// Holds the drum hits and plucked attacks down to `ceiling` of the mix's peak, so the tune's
// level is set by its body rather than its loudest click.
Buffer Master(Synth& s, Buffer b, float ceiling) {
    Synth::Normalize(b, 1);
    s.Limit(b, ceiling, 0.15f, true);
    return b;
}

// The menu: an unhurried C major loop, harp arpeggios under a soft flute, 4 bars at 96 bpm.
Buffer MenuMusic(Synth& s) {
    const std::string arp = Bars({"C4 _ E4 _ G4 _ C5 _ G4 _ E4 _ G4 _ E4 _", "A3 _ C4 _ E4 _ A4 _ E4 _ C4 _ E4 _ C4 _",
                                  "F3 _ A3 _ C4 _ F4 _ C4 _ A3 _ C4 _ A3 _", "G3 _ B3 _ D4 _ G4 _ D4 _ B3 _ D4 _ B3 _"});
    const std::string pad = Bars({"C4+E4+G4 _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "A3+C4+E4 _ _ _ _ _ _ _ _ _ _ _ _ _ _ _",
                                  "F3+A3+C4 _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "G3+B3+D4 _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"});
    const std::string bass = Bars({"C2 _ _ _ _ _ _ _ C3 _ _ _ G2 _ _ _", "A2 _ _ _ _ _ _ _ E2 _ _ _ A2 _ _ _",
                                   "F2 _ _ _ _ _ _ _ C3 _ _ _ F2 _ _ _", "G2 _ _ _ _ _ _ _ D3 _ _ _ G2 _ _ _"});
    const std::string tune = Bars({"E5 _ _ _ _ _ D5 _ C5 _ _ _ G4 _ _ _", "A4 _ _ _ C5 _ _ _ E5 _ _ _ _ _ _ _",
                                   "F5 _ _ _ E5 _ _ _ C5 _ _ _ A4 _ _ _", "B4 _ _ _ D5 _ _ _ G5 _ _ _ _ _ . ."});
    return Master(s, s.Sequence({{PluckVoice(1.2f, 0.45f), Synth::Pattern(arp, 0.55f), 0.6f},
                       {PadVoice(Wave::Triangle, 1400), Synth::Pattern(pad, 0.5f), 0.35f},
                       {LeadVoice(Wave::Triangle, 900, {0.01f, 0.2f, 0.7f, 0.2f}), Synth::Pattern(bass, 0.8f), 0.6f},
                       {FluteVoice(), Synth::Pattern(tune, 0.6f), 0.55f}},
                      96, 4, 64), 0.75f);
}

// Map 1, the farm: a cheerful G major hoedown, oom-pah bass and a fiddle-like lead, 8 bars at
// 132 bpm.
Buffer FarmMusic(Synth& s) {
    const std::string tune =
        Bars({"G4 _ B4 _ D5 _ B4 _ G4 _ B4 _ D5 _ G5 _", "F#5 _ E5 _ D5 _ B4 _ D5 _ _ _ . . . .",
              "E5 _ G5 _ E5 _ C5 _ E5 _ G5 _ E5 _ C5 _", "D5 _ F#5 _ A5 _ F#5 _ D5 _ _ _ . . . .",
              "B4 _ D5 _ G5 _ D5 _ B4 _ D5 _ G5 _ B5 _", "A5 _ G5 _ E5 _ C5 _ E5 _ G5 _ _ _ . .",
              "F#5 _ E5 _ D5 _ C5 _ B4 _ A4 _ F#4 _ A4 _", "G4 _ _ _ B4 _ D5 _ G5 _ _ _ . . . ."});
    const char* root[] = {"G2", "G2", "C3", "D3", "G2", "C3", "D3", "G2"};
    const char* fifth[] = {"D3", "D3", "G2", "A2", "D3", "G2", "A2", "D3"};
    const char* chord[] = {"G3+B3+D4", "G3+B3+D4", "C4+E4+G4", "D4+F#4+A4",
                           "G3+B3+D4", "C4+E4+G4", "D4+F#4+A4", "G3+B3+D4"};
    std::string bass, stabs, squeezebox;
    for (int i = 0; i < 8; ++i) {
        bass += std::string(root[i]) + " _ . . . . . . " + fifth[i] + " _ . . . . . . | ";
        stabs += std::string(". . . . ") + chord[i] + " _ . . . . . . " + chord[i] + " _ . . | ";
        squeezebox += std::string(chord[i]) + " _ _ _ _ _ _ _ _ _ _ _ _ _ _ . | ";
    }
    return Master(s, s.Sequence(
        {{LeadVoice(Wave::Saw, 2600, {0.015f, 0.08f, 0.75f, 0.08f}), Synth::Pattern(tune, 0.5f), 0.5f},
         {PadVoice(Wave::Square, 1200), Synth::Pattern(squeezebox, 0.4f), 0.2f},
         {PluckVoice(0.5f, 0.35f), Synth::Pattern(bass, 1.0f), 0.9f},
         {PluckVoice(0.3f, 0.7f), Synth::Pattern(stabs, 0.45f), 0.45f},
         {KickVoice(), Synth::Pattern(Repeat("X . . . . . . . X . . . . . . .", 8), 0.8f), 0.6f},
         {HatVoice(0.06f), Synth::Pattern(Repeat("x . X . x . X . x . X . x . X .", 8), 0.5f), 0.25f}},
        132, 4, 128), 0.45f);
}

// Map 2, the mine: a driving A minor riff over a pounding beat and a pick striking rock, 8 bars
// at 140 bpm.
Buffer MineMusic(Synth& s) {
    const std::string riff =
        Bars({"A4 _ . A4 C5 _ A4 _ E5 _ _ _ D5 _ C5 _", "A4 _ . A4 C5 _ A4 _ G4 _ _ _ E4 _ _ _",
              "F4 _ . F4 A4 _ F4 _ C5 _ _ _ A4 _ F4 _", "G4 _ . G4 B4 _ G4 _ D5 _ _ _ B4 _ G4 _",
              "E5 _ . E5 D5 _ C5 _ A4 _ _ _ C5 _ E5 _", "A5 _ _ _ G5 _ E5 _ C5 _ _ _ . . . .",
              "F5 _ _ _ E5 _ C5 _ A4 _ _ _ C5 _ . .", "B4 _ _ _ G#4 _ _ _ E4 _ _ _ G#4 _ B4 _"});
    const char* root[] = {"A2", "A2", "F2", "G2", "A2", "A2", "F2", "E2"};
    std::string bass;
    for (const char* r : root) {
        for (int i = 0; i < 8; ++i) bass += std::string(r) + " _ ";
        bass += "| ";
    }
    return Master(s, s.Sequence(
        {{LeadVoice(Wave::Square, 1800, {0.005f, 0.1f, 0.6f, 0.06f}), Synth::Pattern(riff, 0.5f), 0.45f},
         {LeadVoice(Wave::Saw, 700, {0.004f, 0.1f, 0.5f, 0.04f}), Synth::Pattern(bass, 0.9f), 0.7f},
         {KickVoice(), Synth::Pattern(Repeat("X . . . X . . . X . . . X . . .", 8), 1.0f), 0.75f},
         {SnareVoice(), Synth::Pattern(Repeat(". . . . X . . . . . . . X . . x", 8), 0.8f), 0.45f},
         {HatVoice(0.04f), Synth::Pattern(Repeat("X x x x X x x x X x x x X x x x", 8), 0.5f), 0.18f},
         {PickVoice(), Synth::Pattern(Repeat(". . . . . . E6 . . . . . . . B5 .", 8), 0.8f), 0.3f}},
        140, 4, 128), 0.6f);
}

// Map 3, the temple: D minor pentatonic, koto-like plucks and a breathy flute over taiko drums
// and a temple bell, 4 bars at 84 bpm.
Buffer TempleMusic(Synth& s) {
    const std::string koto =
        Bars({"D4 . A4 . D5 . C5 . A4 . G4 . F4 . G4 .", "C4 . G4 . C5 . A4 . G4 . F4 . D4 . F4 .",
              "F4 . C5 . F5 . D5 . C5 . A4 . G4 . A4 .", "G4 . D5 . G5 . F5 . D5 . C5 . A4 . C5 ."});
    const std::string flute =
        Bars({"A5 _ _ _ _ _ G5 _ F5 _ D5 _ _ _ _ _", "C5 _ _ _ D5 _ F5 _ G5 _ _ _ _ _ . .",
              "A5 _ _ _ C6 _ _ _ A5 _ G5 _ F5 _ _ _", "G5 _ _ _ F5 _ D5 _ D5 _ _ _ _ _ . ."});
    const std::string drone = Repeat("D2+A2 _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", 4);
    const std::string bell = Bars({"D6 . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . .",
                                   "A5 . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . ."});
    return Master(s, s.Sequence({{PluckVoice(1.0f, 0.85f), Synth::Pattern(koto, 0.6f), 0.55f},
                       {FluteVoice(), Synth::Pattern(flute, 0.6f), 0.5f},
                       {PadVoice(Wave::Saw, 500), Synth::Pattern(drone, 0.5f), 0.3f},
                       {TaikoVoice(), Synth::Pattern(Repeat("X . . . . . . . x . X . . . . .", 4), 1.0f), 0.8f},
                       {BellVoice(2.5f), Synth::Pattern(bell, 0.5f), 0.25f}},
                      84, 4, 64), 0.6f);
}

// ---- effects ------------------------------------------------------------------------------

// A spinning blade cutting the air: whup-whup-whup.
Buffer Boomerang01(Synth& s) {
    Buffer b = Whoosh(s, 0.7f, 900, 2600, 300, 0.5f);
    s.Tremolo(b, 14, 0.85f);
    Buffer hum = s.Sweep(Wave::Triangle, 260, 380, 0.7f, 0.35f);
    s.Tremolo(hum, 14, 0.85f);
    Swell(s, hum, 0.5f);
    Synth::Mix(b, hum, 0);
    return b;
}

// The returning spin, falling away.
Buffer Boomerang02(Synth& s) {
    Buffer b = Whoosh(s, 0.6f, 2600, 700, 250, 0.3f);
    s.Tremolo(b, 10, 0.8f);
    Buffer hum = s.Sweep(Wave::Triangle, 380, 240, 0.6f, 0.35f);
    s.Tremolo(hum, 10, 0.8f);
    Swell(s, hum, 0.3f);
    Synth::Mix(b, hum, 0);
    return b;
}

// A rubber ball: a springy boing over a soft thud.
Buffer Bouncingball(Synth& s) {
    Buffer b = s.Sweep(Wave::Sine, 620, 230, 0.4f);
    s.Tremolo(b, 24, 0.3f);
    s.FadeIn(b, 0.003f);
    s.Decay(b, 0.4f);
    Synth::Mix(b, Thump(s, 150, 60, 0.1f, 0.8f), 0);
    return b;
}

// The till: a drawer's rattle and two bright dings.
Buffer BuyItem(Synth& s) {
    Buffer b = s.Noise(0.06f, 0.5f);
    s.HighPass(b, 2000);
    s.Decay(b, 0.06f);
    s.MixAt(b, Bell(s, 1568, 0.45f), 0.04f);
    s.MixAt(b, Bell(s, 2093, 0.5f), 0.13f);
    return b;
}

// Buk, buk, ba-awk.
Buffer Chicken(Synth& s) {
    Buffer b = s.Silence(0.55f);
    s.MixAt(b, Voice(s, 720, 480, 0.07f, 1900), 0.0f);
    s.MixAt(b, Voice(s, 750, 500, 0.07f, 1900), 0.13f);
    s.MixAt(b, Voice(s, 950, 600, 0.22f, 2300, 0.5f), 0.28f);
    return b;
}

// Picking up experience: the smallest upward blip.
Buffer Exp(Synth& s) {
    Buffer b = s.Sweep(Wave::Sine, 1400, 2100, 0.08f);
    s.ApplyAdsr(b, {0.003f, 0.02f, 0.5f, 0.04f});
    return b;
}

Buffer ExplosionCask(Synth& s) { return Boom(s, 1.4f, 1.0f); }

// A coin: a bright two-note ding, the second note ringing on.
Buffer Gold(Synth& s) {
    Buffer b = Ping(s, 987.8f, 0.08f);
    s.MixAt(b, Ping(s, 1318.5f, 0.4f), 0.07f);
    return b;
}

// Up a major arpeggio with a sparkle at the top.
Buffer LevelUp(Synth& s) {
    auto voice = [](Synth& sy, float hz, float seconds, float v) {
        Buffer b = Lead(sy, Wave::Square, hz, seconds, 3500, {0.005f, 0.05f, 0.6f, 0.12f});
        Synth::Mix(b, sy.Tone(Wave::Sine, hz, seconds + 0.12f, 0.5f), 0);
        sy.ApplyAdsr(b, {0.005f, 0.05f, 0.7f, 0.12f});
        Synth::Gain(b, v);
        return b;
    };
    Buffer b = s.Sequence({{voice, Synth::Pattern("C5 E5 G5 C6 _ _ _ _", 0.8f), 1},
                           {voice, Synth::Pattern(". . . E6 _ _ _ _", 0.5f), 1}},
                          160, 4, 8, false);
    Buffer sparkle = s.Noise(0.5f, 0.25f);
    s.HighPass(sparkle, 6000);
    s.Decay(sparkle, 0.5f);
    s.MixAt(b, sparkle, 0.28f);
    return b;
}

// Falling, sad tones, the last one sagging.
Buffer Lose(Synth& s) {
    auto voice = [](Synth& sy, float hz, float seconds, float v) {
        Buffer b = Vibrato(sy, hz, seconds + 0.25f, 0.008f, 4.5f);
        Synth::Mix(b, Lead(sy, Wave::Saw, hz, seconds, 900, {0.02f, 0.1f, 0.6f, 0.25f}), 0, 0.4f);
        sy.ApplyAdsr(b, {0.02f, 0.1f, 0.7f, 0.25f});
        Synth::Gain(b, v);
        return b;
    };
    Buffer b = s.Sequence({{voice, Synth::Pattern("G4 F#4 F4 E4 _ _", 0.8f), 1}}, 100, 2, 6, false);
    Buffer sag = s.Sweep(Wave::Sine, 329.6f, 300, 0.9f, 0.3f);
    s.ApplyAdsr(sag, {0.2f, 0, 1, 0.5f});
    s.MixAt(b, sag, 0.9f);
    return b;
}

// A rising shimmer ending on a chime: back to life.
Buffer Revive(Synth& s) {
    Buffer b = s.Sweep(Wave::Sine, 330, 1320, 0.9f);
    Synth::Mix(b, s.Sweep(Wave::Sine, 495, 1980, 0.9f, 0.5f), 0);
    s.Tremolo(b, 18, 0.4f);
    s.ApplyAdsr(b, {0.4f, 0.1f, 0.8f, 0.3f});
    s.MixAt(b, Bell(s, 1760, 0.5f, 0.7f), 0.75f);
    return b;
}

// A small star whizzing past with a glint.
Buffer Shuriken(Synth& s) {
    Buffer b = Whoosh(s, 0.3f, 1500, 6000, 1500, 0.6f);
    Synth::Mix(b, Bell(s, 3520, 0.15f, 0.25f), 0);
    return b;
}

// Wind whirling up and dying down over a low rumble.
Buffer Tornado(Synth& s) {
    Buffer b = Whoosh(s, 1.5f, 400, 1400, 150, 0.45f);
    s.Tremolo(b, 3, 0.5f);
    Buffer rumble = s.Noise(1.5f, 1, 150);
    s.LowPass(rumble, 300);
    Synth::Normalize(rumble, 0.6f);
    Swell(s, rumble, 0.4f);
    Synth::Mix(b, rumble, 0);
    return b;
}

// A short, dry click.
Buffer UI_Button(Synth& s) {
    Buffer b = s.Noise(0.004f, 0.8f);
    Buffer tick = s.Sweep(Wave::Sine, 1800, 1200, 0.045f);
    s.Decay(tick, 0.03f);
    Synth::Mix(b, tick, 0);
    s.HighPass(b, 300);
    return b;
}

// A brass fanfare on a major chord.
Buffer Win(Synth& s) {
    Synth::Voice brass = [](Synth& sy, float hz, float seconds, float v) {
        Buffer b = sy.Tone(Wave::Saw, hz, seconds + 0.2f);
        Synth::Mix(b, sy.Tone(Wave::Saw, hz * 1.003f, seconds + 0.2f), 0);
        sy.LowPass(b, 2600);
        sy.ApplyAdsr(b, {0.03f, 0.1f, 0.75f, 0.2f});
        Synth::Gain(b, v * 0.5f);
        return b;
    };
    return s.Sequence({{brass, Synth::Pattern("G4 . G4 . G4 . C5 _ _ _ _ _ E5 _ G5 _ _ _ _ _ _ _", 0.8f), 1},
                       {brass, Synth::Pattern(". . . . . . . . . . . . C4+E4 _ C4+E4+G4 _ _ _ _ _ _ _", 0.5f), 1},
                       {TaikoVoice(), Synth::Pattern("X . . . . . X . . . . . . . X . . . . . . .", 0.6f), 0.5f}},
                      150, 4, 22, false);
}

// A short grunt as a fighter goes down.
Buffer Die(Synth& s) {
    Buffer b = Voice(s, 170, 95, 0.25f, 850);
    s.MixAt(b, Thump(s, 110, 50, 0.15f, 0.6f), 0.08f);
    return b;
}

// A ring of energy bursting outwards.
Buffer Nova(Synth& s) {
    Buffer b = s.Sweep(Wave::Sine, 150, 900, 0.6f);
    s.ApplyAdsr(b, {0.05f, 0.1f, 0.7f, 0.3f});
    Buffer air = Whoosh(s, 0.8f, 2000, 8000, 2000, 0.2f);
    Synth::Mix(b, air, 0, 0.5f);
    Buffer ring = s.Sweep(Wave::Triangle, 600, 1800, 0.8f, 0.3f);
    s.Decay(ring, 0.8f);
    Synth::Mix(b, ring, 0);
    return b;
}

// A boulder landing: crunch and thump.
Buffer Rock(Synth& s) {
    Buffer b = s.Noise(0.45f, 1, 3000);
    s.LowPass(b, 2000, 200);
    s.Decay(b, 0.35f);
    Synth::Mix(b, Thump(s, 100, 45, 0.3f), 0);
    Buffer crunch = s.Noise(0.1f, 0.5f, 5000);
    s.HighPass(crunch, 800);
    s.Decay(crunch, 0.08f);
    Synth::Mix(b, crunch, 0);
    Saturate(b, 1.5f);
    return b;
}

// A deep vortex sucking everything in.
Buffer blackhole(Synth& s) {
    Buffer b = s.Sweep(Wave::Sine, 500, 50, 1.4f);
    s.Tremolo(b, 7, 0.5f);
    Buffer rumble = s.Noise(1.4f, 1, 120);
    s.LowPass(rumble, 250);
    Synth::Normalize(rumble, 0.7f);
    Synth::Mix(b, rumble, 0);
    Synth::Mix(b, Whoosh(s, 1.4f, 2500, 200, 100, 0.3f), 0, 0.5f);
    s.ApplyAdsr(b, {0.3f, 0.2f, 0.8f, 0.6f});
    return b;
}

Buffer bombexplosion(Synth& s) { return Boom(s, 1.0f, 0.9f); }

// A bomb with a crackling tail.
Buffer BombExplosion1(Synth& s) {
    Buffer b = Boom(s, 0.9f, 0.8f);
    for (int i = 0; i < 14; ++i) {
        Buffer pop = s.Noise(0.008f, 0.5f);
        s.HighPass(pop, 1500);
        s.MixAt(b, pop, 0.1f + 0.05f * i + 0.03f * s.NextRandom());
    }
    return b;
}

// Flames: a soft roar with crackles popping in it.
Buffer Boomburning(Synth& s) {
    Buffer b = s.Noise(2.0f, 0.5f);
    s.LowPass(b, 900);
    s.LowPass(b, 900);
    s.Tremolo(b, 4, 0.3f);
    Synth::Normalize(b, 0.6f);
    for (int i = 0; i < 40; ++i) {
        Buffer pop = s.Noise(0.006f, 0.4f + 0.3f * s.NextRandom());
        s.HighPass(pop, 2000);
        s.MixAt(b, pop, 1.95f * (0.5f + 0.5f * s.NextRandom()));
    }
    s.FadeIn(b, 0.1f);
    s.FadeOut(b, 0.3f);
    return b;
}

// A long hiss.
Buffer Snake(Synth& s) {
    Buffer b = s.Noise(0.7f);
    s.HighPass(b, 3500);
    s.HighPass(b, 3500);
    s.Tremolo(b, 25, 0.2f);
    s.ApplyAdsr(b, {0.15f, 0.1f, 0.8f, 0.35f});
    return b;
}

// A hand spinning fast: a steady whirr that is started and stopped by the skill.
Buffer spinhand(Synth& s) {
    Buffer b = s.Noise(1.6f);
    s.LowPass(b, 1800);
    s.HighPass(b, 250);
    Synth::Normalize(b, 1);
    s.Tremolo(b, 16, 0.9f);
    Buffer hum = s.Tone(Wave::Saw, 180, 1.6f, 0.3f);
    s.LowPass(hum, 600);
    s.Tremolo(hum, 16, 0.9f);
    Synth::Mix(b, hum, 0);
    s.FadeIn(b, 0.05f);
    s.FadeOut(b, 0.2f);
    return b;
}

// A thrown knife: a thin, fast whoosh.
Buffer throwknife(Synth& s) {
    Buffer b = Whoosh(s, 0.25f, 2000, 7000, 2000, 0.7f);
    Synth::Mix(b, Bell(s, 2600, 0.1f, 0.15f), 0);
    return b;
}

Buffer ExplosionCaskSmal(Synth& s) { return Boom(s, 0.6f, 0.6f); }

// Electric crackle jumping from target to target over a mains buzz.
Buffer ChainLightning(Synth& s) {
    Buffer b = s.Noise(0.7f, 1, 6000);
    s.HighPass(b, 1500);
    // Random gates: the arc sparks in bursts of 10 to 30 ms.
    const size_t n = b.size();
    size_t i = 0;
    bool on = true;
    while (i < n) {
        const size_t run = s.Samples(0.02f + 0.01f * s.NextRandom());
        for (size_t k = i; k < std::min(n, i + run); ++k) b[k] *= on ? 1.0f : 0.1f;
        i += run;
        on = !on;
    }
    Buffer buzz = s.Tone(Wave::Saw, 110, 0.7f, 0.3f);
    s.LowPass(buzz, 2000);
    s.Tremolo(buzz, 50, 0.5f);
    Synth::Mix(b, buzz, 0);
    s.ApplyAdsr(b, {0.005f, 0.1f, 0.8f, 0.3f});
    return b;
}

// A heavy axe: a slow swing and a metal clang.
Buffer Bossaxe(Synth& s) {
    Buffer b = Whoosh(s, 0.4f, 400, 1500, 120, 0.85f);
    Buffer clang = Bell(s, 520, 0.45f);
    Synth::Mix(clang, Bell(s, 761, 0.4f, 0.6f), 0);
    Buffer hit = s.Noise(0.06f);
    s.LowPass(hit, 3000);
    s.Decay(hit, 0.06f);
    Synth::Mix(clang, hit, 0);
    Synth::Mix(clang, Thump(s, 140, 60, 0.2f, 0.7f), 0);
    s.MixAt(b, clang, 0.35f);
    return b;
}

// The chicken boss shooting: a pop and a squawk.
Buffer BanGa(Synth& s) {
    Buffer b = s.Noise(0.15f);
    s.HighPass(b, 500);
    s.Decay(b, 0.12f);
    Synth::Mix(b, Thump(s, 180, 60, 0.1f), 0);
    s.MixAt(b, Voice(s, 1100, 800, 0.25f, 2500, 0.5f), 0.12f);
    return b;
}

// The boss's jump coming down: a heavy landing that shakes the ground.
Buffer BOssnhay(Synth& s) {
    Buffer b = Thump(s, 90, 28, 0.8f);
    Buffer rumble = s.Noise(1.0f, 1, 200);
    s.LowPass(rumble, 300);
    Synth::Normalize(rumble, 0.6f);
    s.Decay(rumble, 0.9f);
    Synth::Mix(b, rumble, 0);
    Buffer crunch = s.Noise(0.15f, 0.6f);
    s.LowPass(crunch, 1500);
    s.Decay(crunch, 0.15f);
    Synth::Mix(b, crunch, 0);
    Saturate(b, 1.6f);
    return b;
}

// A chest lid: a creak, then the lid falls open with a clunk.
Buffer MoRuong(Synth& s) {
    Buffer b = Creak(s, 0.6f, 45);
    Buffer clunk = Thump(s, 160, 80, 0.15f);
    Buffer knock = s.Noise(0.05f, 0.5f);
    s.LowPass(knock, 1500);
    s.Decay(knock, 0.05f);
    Synth::Mix(clunk, knock, 0);
    s.MixAt(b, clunk, 0.6f);
    return b;
}

// Spear rain: whistles falling from the sky, each ending in a thunk.
Buffer MuaGiao(Synth& s) {
    Buffer b = s.Silence(1.6f);
    const float starts[] = {0.0f, 0.18f, 0.35f, 0.6f, 0.8f};
    for (float t : starts) {
        const float top = 2300 + 300 * s.NextRandom();
        Buffer whistle = s.Sweep(Wave::Sine, top, 700, 0.45f, 0.6f);
        Buffer air = s.Noise(0.45f, 0.2f);
        s.HighPass(air, 2500);
        Synth::Mix(whistle, air, 0);
        Swell(s, whistle, 0.8f);
        s.MixAt(b, whistle, t);
        Buffer thunk = Thump(s, 180, 80, 0.12f, 0.8f);
        s.MixAt(b, thunk, t + 0.45f);
    }
    return b;
}

// The boss hurls a spear: a grunt and a deep whoosh.
Buffer NemGiaoboss(Synth& s) {
    Buffer b = Voice(s, 130, 90, 0.15f, 700);
    s.MixAt(b, Whoosh(s, 0.5f, 600, 3000, 200, 0.3f), 0.08f);
    return b;
}

// The scarecrow: two crow caws over a rustle of straw.
Buffer scarecrow(Synth& s) {
    Buffer b = s.Noise(0.8f, 0.15f);
    s.HighPass(b, 3000);
    s.Tremolo(b, 9, 0.7f);
    s.ApplyAdsr(b, {0.05f, 0, 1, 0.3f});
    s.MixAt(b, Voice(s, 950, 700, 0.22f, 2400, 0.5f), 0.02f);
    s.MixAt(b, Voice(s, 880, 640, 0.25f, 2200, 0.5f), 0.34f);
    return b;
}

// The ninja master's stars: two quick whizzes.
Buffer ShurikenThrowNinja(Synth& s) {
    Buffer b = Whoosh(s, 0.22f, 1800, 7000, 1800, 0.6f);
    s.MixAt(b, Whoosh(s, 0.22f, 1800, 7000, 1800, 0.6f), 0.12f);
    s.MixAt(b, Bell(s, 3200, 0.12f, 0.2f), 0.0f);
    s.MixAt(b, Bell(s, 3600, 0.12f, 0.2f), 0.12f);
    return b;
}

// A spear driven into the ground: thud, crack and a wooden knock.
Buffer Spearimpact(Synth& s) {
    Buffer b = Thump(s, 150, 55, 0.25f);
    Buffer crack = s.Noise(0.05f);
    s.HighPass(crack, 800);
    s.LowPass(crack, 4000);
    s.Decay(crack, 0.05f);
    Synth::Mix(b, crack, 0);
    Buffer knock = s.Tone(Wave::Triangle, 420, 0.12f, 0.5f);
    s.Decay(knock, 0.1f);
    Synth::Mix(b, knock, 0);
    return b;
}

// A sword slash: a sharp hiss of air and a ringing blade.
Buffer SwordSlashboss(Synth& s) {
    Buffer b = Whoosh(s, 0.25f, 2000, 9000, 2500, 0.8f);
    Buffer ring = s.Silence(0.5f);
    for (float hz : {1870.0f, 2890.0f, 4230.0f}) Synth::Mix(ring, s.Tone(Wave::Sine, hz, 0.5f, 0.3f), 0);
    s.FadeIn(ring, 0.003f);
    s.Decay(ring, 0.5f);
    s.MixAt(b, ring, 0.2f);
    return b;
}

// The monk's staff: a swish-swish of a heavy stick swung round.
Buffer Monkvut(Synth& s) {
    Buffer b = Whoosh(s, 0.5f, 500, 1800, 200, 0.5f);
    s.Tremolo(b, 9, 0.6f);
    Buffer body = s.Sweep(Wave::Triangle, 140, 220, 0.5f, 0.3f);
    Swell(s, body, 0.5f);
    Synth::Mix(b, body, 0);
    return b;
}

// A spear stab: a quick thrust and a thunk.
Buffer Speardam(Synth& s) {
    Buffer b = Whoosh(s, 0.12f, 1500, 6000, 1000, 0.8f);
    Buffer thunk = Thump(s, 200, 90, 0.15f);
    Buffer knock = s.Noise(0.08f, 0.5f);
    s.LowPass(knock, 1200);
    s.Decay(knock, 0.08f);
    Synth::Mix(thunk, knock, 0);
    s.MixAt(b, thunk, 0.1f);
    return b;
}

// A full spear strike: whoosh, impact and a ringing shaft.
Buffer tuchuongspear(Synth& s) {
    Buffer b = Whoosh(s, 0.2f, 800, 4000, 400, 0.8f);
    Buffer impact = s.Noise(0.25f);
    s.LowPass(impact, 2500, 300);
    s.Decay(impact, 0.25f);
    Synth::Mix(impact, Thump(s, 130, 45, 0.4f), 0);
    Synth::Mix(impact, Bell(s, 900, 0.4f, 0.3f), 0);
    Saturate(impact, 1.4f);
    s.MixAt(b, impact, 0.18f);
    return b;
}

// An alarm: three two-tone beeps.
Buffer Warning(Synth& s) {
    Buffer b = s.Silence(1.15f);
    for (int i = 0; i < 3; ++i) {
        Buffer hi = Lead(s, Wave::Square, 988, 0.16f, 3500, {0.005f, 0, 1, 0.02f});
        Buffer lo = Lead(s, Wave::Square, 740, 0.16f, 3500, {0.005f, 0, 1, 0.02f});
        s.MixAt(b, hi, 0.38f * i);
        s.MixAt(b, lo, 0.38f * i + 0.18f);
    }
    return b;
}

// A ship's horn, low and long: a boss is on the way.
Buffer BoatHorn(Synth& s) {
    Buffer b = s.Tone(Wave::Saw, 98, 1.8f);
    Synth::Mix(b, s.Tone(Wave::Saw, 98.9f, 1.8f), 0);
    Synth::Mix(b, s.Tone(Wave::Saw, 49, 1.8f, 0.5f), 0);
    s.LowPass(b, 700);
    s.LowPass(b, 900);
    s.Tremolo(b, 5, 0.08f);
    s.ApplyAdsr(b, {0.15f, 0.2f, 0.85f, 0.4f});
    return b;
}

// A body hitting the ground.
Buffer Died1(Synth& s) {
    Buffer b = Thump(s, 95, 40, 0.3f);
    Buffer dust = s.Noise(0.15f, 0.6f);
    s.LowPass(dust, 400);
    s.Decay(dust, 0.15f);
    Synth::Mix(b, dust, 0);
    Saturate(b, 1.5f);
    return b;
}

// An "ugh" and a fall.
Buffer Died2(Synth& s) {
    Buffer b = Voice(s, 240, 130, 0.35f, 1100);
    s.MixAt(b, Thump(s, 90, 40, 0.2f, 0.7f), 0.2f);
    return b;
}

// A chicken that explodes: a squawk cut short by a pop, then feathers fluttering down.
Buffer GaNo(Synth& s) {
    Buffer b = Voice(s, 1000, 1300, 0.18f, 2500, 0.5f);
    s.MixAt(b, Boom(s, 0.5f, 0.5f), 0.15f);
    Buffer feathers = s.Noise(0.45f, 0.4f);
    s.HighPass(feathers, 1500);
    s.Tremolo(feathers, 22, 0.8f);
    s.Decay(feathers, 0.45f);
    s.MixAt(b, feathers, 0.35f);
    return b;
}

// Opening the treasure: a creak, then sparkles of a pentatonic twinkle.
Buffer Openchest(Synth& s) {
    Buffer b = Creak(s, 0.45f, 55);
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f, 1760.0f, 2637.0f};
    for (int i = 0; i < 6; ++i) s.MixAt(b, Ping(s, notes[i], 0.35f), 0.4f + 0.09f * i, 0.6f);
    Buffer shimmer = s.Noise(0.8f, 0.12f);
    s.HighPass(shimmer, 6000);
    Swell(s, shimmer, 0.3f);
    s.MixAt(b, shimmer, 0.4f);
    return b;
}

using Recipe = Buffer (*)(Synth&);

// In soundType order.
constexpr std::array<Recipe, kSoundTypeCount> kRecipes = {
    FarmMusic,      MineMusic,      TempleMusic,        Boomerang01,   Boomerang02,    Bouncingball,
    BuyItem,        Chicken,        Exp,                ExplosionCask, Gold,           LevelUp,
    Lose,           MenuMusic,      Revive,             Shuriken,      Tornado,        UI_Button,
    Win,            Die,            Nova,               Rock,          blackhole,      bombexplosion,
    BombExplosion1, Boomburning,    Snake,              spinhand,      throwknife,     ExplosionCaskSmal,
    ChainLightning, Bossaxe,        BanGa,              BOssnhay,      MoRuong,        MuaGiao,
    NemGiaoboss,    scarecrow,      ShurikenThrowNinja, Spearimpact,   SwordSlashboss, Monkvut,
    Speardam,       tuchuongspear,  Warning,            BoatHorn,      Died1,          Died2,
    GaNo,           Openchest,
};

// Every recipe's length in frames, soundType order; a test holds it to the recipes.
constexpr int kFrames[] = {
    320727, 302400, 252000, 15435, 13230, 8820,  13891, 12128, 1764,  30870, 10364, 19184, 45202,
    220500, 27563,  6615,   33075, 992,   52920, 5513,  17640, 9922,  30870, 22050, 19845, 44100,
    15435,  35280,  5513,   13230, 15435, 17639, 8159,  22050, 16538, 35280, 12789, 17640, 7497,
    5513,   15435,  11025,  5513,  12789, 25357, 39690, 6615,  8820,  17639, 26460,
};
static_assert(std::size(kFrames) == kSoundTypeCount);

}  // namespace

engine::AudioClip SoundBank::Make(soundType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kSoundTypeCount) return {};
    // Each sound has its own seed, so one recipe's change leaves every other sound as it was.
    Synth s(kSampleRate, 1000u + static_cast<uint32_t>(index));
    Buffer b = kRecipes[static_cast<size_t>(index)](s);
    // Loudness between sounds is the audio manager's volume table; here every clip gets the
    // same headroom. Music peaks lower as it plays under the effects.
    Synth::Normalize(b, AudioManager::IsMusic(type) ? 0.8f : 0.9f);
    return s.ToClip(std::string(AudioManager::NameOf(type)), b);
}

const std::vector<std::shared_ptr<const engine::AudioClip>>& SoundBank::Clips() {
    static const std::vector<std::shared_ptr<const engine::AudioClip>> clips = [] {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<const engine::AudioClip>> out;
        out.reserve(kSoundTypeCount);
        double seconds = 0;
        size_t bytes = 0;
        for (int i = 0; i < kSoundTypeCount; ++i) {
            auto clip = std::make_shared<const engine::AudioClip>(Make(static_cast<soundType>(i)));
            seconds += clip->length();
            bytes += clip->bytes();
            out.push_back(std::move(clip));
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        char line[160];
        std::snprintf(line, sizeof line, "Sound bank: %d clips, %.1f s of sound, %.1f MiB, made in %.0f ms",
                      kSoundTypeCount, seconds, bytes / (1024.0 * 1024.0), ms);
        engine::Log::Info(line);
        return out;
    }();
    return clips;
}

const std::vector<std::shared_ptr<const engine::AudioClip>>& SoundBank::SilentClips() {
    static const std::vector<std::shared_ptr<const engine::AudioClip>> clips = [] {
        std::vector<std::shared_ptr<const engine::AudioClip>> out;
        out.reserve(kSoundTypeCount);
        for (int i = 0; i < kSoundTypeCount; ++i) {
            engine::AudioClip clip(std::string(AudioManager::NameOf(static_cast<soundType>(i))), {}, kSampleRate);
            clip.silentFrames = kFrames[i];
            out.push_back(std::make_shared<const engine::AudioClip>(std::move(clip)));
        }
        return out;
    }();
    return clips;
}

}  // namespace game::content
