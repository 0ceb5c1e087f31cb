#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Mixer.h"

struct Mix_Chunk;

namespace engine {

// The audio device through SDL_mixer: one SDL_mixer channel per player and one Mix_Chunk per
// clip. The device is opened in the clips' own format (SDL converts for the hardware), so a chunk
// plays straight from the clip's samples without a copy. SDL_mixer is process-wide: one SdlMixer
// can be open at a time.
class SdlMixer : public Mixer {
public:
    SdlMixer() = default;
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // Opens the device. When no device can be opened, it says so in the log and goes on with
    // SDL's dummy driver, so the game runs (silently) on a machine without sound. False only if
    // even that fails.
    bool Open(int sampleRate = 22050, int channels = 1);
    void Close();
    bool isOpen() const { return open_; }
    // SDL's name for the driver in use ("pulseaudio", "alsa", "dummy", "disk"...).
    std::string driver() const;
    int sampleRate() const { return rate_; }
    int channelsPerFrame() const { return frameChannels_; }

    ChannelId OpenChannel() override;
    void CloseChannel(ChannelId channel) override;
    void Play(ChannelId channel, const std::shared_ptr<const AudioClip>& clip, bool loop) override;
    void Stop(ChannelId channel) override;
    void SetVolume(ChannelId channel, float volume) override;
    void SetMuted(ChannelId channel, bool muted) override;
    bool IsPlaying(ChannelId channel) const override;
    double Position(ChannelId channel) const override;
    bool isDevice() const override { return open_; }

private:
    struct Slot {
        bool open = false;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1;
        bool muted = false;
        // Bytes the device has taken from this channel since the last start; written by the
        // audio thread.
        std::atomic<long long> bytesMixed{0};
    };
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the samples a chunk points at alive
        Mix_Chunk* chunk = nullptr;
    };

    static bool TryOpen(int sampleRate, int channels);
    static void CountMixed(int channel, void* stream, int len, void* slot);
    Slot* Find(ChannelId id) const;
    void ApplyVolume(ChannelId id, const Slot& slot);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

    bool open_ = false;
    int rate_ = 0;
    int frameChannels_ = 0;
    int bytesPerFrame_ = 0;
    int allocated_ = 0;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    static inline bool s_deviceInUse = false;
};

}  // namespace engine
