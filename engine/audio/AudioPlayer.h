#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays one clip on a mixer channel of its own. Playing again restarts the clip and cuts the
// previous playback, so a sound never overlaps with itself. Muting silences the player without
// stopping it: it keeps its place and unmuting resumes there. Switching the object off stops it.
class AudioPlayer : public Component {
public:
    ~AudioPlayer() override;

    std::shared_ptr<const AudioClip> clip;
    // Read when playback starts.
    bool loop = false;

    // From the start of the clip, cutting any playback in progress. Nothing without a clip.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip (within the current loop); 0 when stopped.
    double time() const;

    // 0 to 1; values outside are clamped.
    void SetVolume(float volume);
    float volume() const { return volume_; }
    void SetMute(bool mute);
    bool mute() const { return mute_; }

    ChannelId channel() const { return channel_; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Mixer* EnsureChannel();
    void ReleaseChannel();

    AudioSystem* system_ = nullptr;
    ChannelId channel_ = kNoChannel;
    float volume_ = 1;
    bool mute_ = false;
};

}  // namespace engine
