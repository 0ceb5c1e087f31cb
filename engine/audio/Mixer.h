#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// A mixer channel; every player owns one for its whole life, so one sound never competes with
// another for a voice.
using ChannelId = int;
constexpr ChannelId kNoChannel = -1;

// Where players' sound goes: the audio device (SdlMixer) or nowhere (NullMixer, for headless
// runs and tests). Either way each channel plays at most one clip at a time, and starting a clip
// on a busy channel cuts what was playing there.
class Mixer {
public:
    virtual ~Mixer() = default;

    virtual ChannelId OpenChannel() = 0;
    // Stops the channel and gives it back.
    virtual void CloseChannel(ChannelId channel) = 0;

    // Starts `clip` from its beginning on `channel`, cutting whatever the channel was playing.
    virtual void Play(ChannelId channel, const std::shared_ptr<const AudioClip>& clip, bool loop) = 0;
    virtual void Stop(ChannelId channel) = 0;
    // 0 to 1.
    virtual void SetVolume(ChannelId channel, float volume) = 0;
    // A muted channel goes on playing silently, so unmuting resumes where the sound has got to.
    virtual void SetMuted(ChannelId channel, bool muted) = 0;

    virtual bool IsPlaying(ChannelId channel) const = 0;
    // Seconds into the clip now playing on the channel (within one loop); 0 when stopped.
    virtual double Position(ChannelId channel) const = 0;

    // Called once a frame with the frame's wall-clock seconds. A device keeps its own time.
    virtual void Advance(double /*seconds*/) {}
    // True when the sound reaches a real (or SDL's dummy or disk) audio device.
    virtual bool isDevice() const = 0;
};

}  // namespace engine
