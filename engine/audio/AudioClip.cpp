/*
 * Builds 16-bit PCM clips, from float samples where needed, and measures their loudest sample.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

AudioClip::AudioClip(std::string n, std::vector<int16_t> s, int rate, int ch)
    : name(std::move(n)), samples(std::move(s)), sampleRate(rate), channels(ch) {}

AudioClip AudioClip::FromFloat(std::string n, const std::vector<float>& in, int rate, int ch) {
    std::vector<int16_t> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        float v = std::clamp(in[i], -1.0f, 1.0f);
        // 1.0 becomes 32767 and -1.0 becomes -32767, so both ends fit.
        out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    return AudioClip(std::move(n), std::move(out), rate, ch);
}

float AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // A sample of -32768 would come out slightly above 1, hence the cap.
    return std::min(1.0f, static_cast<float>(peak) / 32767.0f);
}

}  // namespace engine
