#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/shell/SoundType.h"

namespace game::content {

// The game's 50 sounds, made from short synthesizer recipes instead of sample files: effects of
// a fraction of a second to two seconds and four looping music tracks of 10 to 15 seconds, all
// 16-bit mono at 22050 Hz. Every clip is named after its soundType member, as the audio manager
// looks them up.
class SoundBank {
public:
    static constexpr int kSampleRate = 22050;

    // Every clip in soundType order, made on first use and shared for the rest of the process.
    static const std::vector<std::shared_ptr<const engine::AudioClip>>& Clips();
    // The same clips by name and length only (no samples), for a run nobody hears: players start,
    // loop and end exactly as with the real sounds, without a tenth of a second of synthesis.
    static const std::vector<std::shared_ptr<const engine::AudioClip>>& SilentClips();
    // One clip made afresh from its recipe; the same every time.
    static engine::AudioClip Make(soundType type);
};

}  // namespace game::content
