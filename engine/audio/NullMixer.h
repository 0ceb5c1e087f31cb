#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

// A mixer without a device. It keeps each channel's state and moves positions on with the
// frame's wall-clock time, as a device would, so headless runs and tests can assert what plays,
// what loops, and where a muted sound has got to.
class NullMixer : public Mixer {
public:
    struct Channel {
        bool open = false;
        std::shared_ptr<const AudioClip> clip;
        bool playing = false;
        bool loop = false;
        float volume = 1;
        bool muted = false;
        double position = 0;  // seconds into the clip
        int starts = 0;       // times a clip was started on this channel
    };

    ChannelId OpenChannel() override;
    void CloseChannel(ChannelId channel) override;
    void Play(ChannelId channel, const std::shared_ptr<const AudioClip>& clip, bool loop) override;
    void Stop(ChannelId channel) override;
    void SetVolume(ChannelId channel, float volume) override;
    void SetMuted(ChannelId channel, bool muted) override;
    bool IsPlaying(ChannelId channel) const override;
    double Position(ChannelId channel) const override;
    void Advance(double seconds) override;
    bool isDevice() const override { return false; }

    // A closed or unknown channel reads as a default, silent one.
    const Channel& channel(ChannelId id) const;
    int openChannelCount() const;
    // Channels playing right now, and the names of their clips in channel order.
    int playingCount() const;
    std::vector<std::string> playingClips() const;

private:
    Channel* Find(ChannelId id);
    std::vector<Channel> channels_;
};

}  // namespace engine
