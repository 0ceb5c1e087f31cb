#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as signed 16-bit PCM, channels interleaved. Clips are built once (the
// game synthesizes them at start-up) and then shared read-only between players and the mixer.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels = 1);
    // Converts float samples in -1..1; anything beyond is clamped rather than wrapped, so an
    // over-loud recipe distorts instead of turning into noise.
    static AudioClip FromFloat(std::string name, const std::vector<float>& samples, int sampleRate, int channels = 1);

    std::string name;
    std::vector<int16_t> samples;
    int sampleRate = 44100;
    int channels = 1;
    // A clip kept by its length only, for a run nobody hears: no samples, yet it plays (and ends)
    // exactly as long as the sound it stands for.
    int silentFrames = 0;

    int frames() const {
        if (samples.empty()) return silentFrames;
        return channels > 0 ? static_cast<int>(samples.size()) / channels : 0;
    }
    // Seconds.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
    size_t bytes() const { return samples.size() * sizeof(int16_t); }
    // Largest absolute sample, 0 to 1.
    float Peak() const;
};

}  // namespace engine
