/*
 * Simulates mixer channels in a vector whose index is the channel id. Play starts a clip and
 * Advance moves its position until the clip ends or wraps. Commands go through Find, which turns
 * away closed and unknown ids, while IsPlaying and Position read through channel().
 */
#include "engine/audio/NullMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

ChannelId NullMixer::OpenChannel() {
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].open) {
            // The lowest closed slot is reused before the vector grows, with volume, mute and
            // start count back at their defaults.
            channels_[i] = Channel{};
            channels_[i].open = true;
            return static_cast<ChannelId>(i);
        }
    channels_.emplace_back();
    channels_.back().open = true;
    return static_cast<ChannelId>(channels_.size() - 1);
}

NullMixer::Channel* NullMixer::Find(ChannelId id) {
    if (id < 0 || static_cast<size_t>(id) >= channels_.size() || !channels_[static_cast<size_t>(id)].open) return nullptr;
    return &channels_[static_cast<size_t>(id)];
}

void NullMixer::CloseChannel(ChannelId id) {
    // The reset also clears open and drops the clip. The slot stays in the vector, so other ids
    // remain valid.
    if (Channel* c = Find(id)) *c = Channel{};
}

void NullMixer::Play(ChannelId id, const std::shared_ptr<const AudioClip>& clip, bool loop) {
    Channel* c = Find(id);
    if (!c) return;
    c->clip = clip;
    c->loop = loop;
    c->position = 0;
    // A null or empty clip still cuts the old playback and counts as a start, but leaves the
    // channel not playing.
    c->playing = clip && clip->frames() > 0;
    ++c->starts;
}

void NullMixer::Stop(ChannelId id) {
    if (Channel* c = Find(id)) {
        c->playing = false;
        c->position = 0;
    }
}

void NullMixer::SetVolume(ChannelId id, float volume) {
    if (Channel* c = Find(id)) c->volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullMixer::SetMuted(ChannelId id, bool muted) {
    if (Channel* c = Find(id)) c->muted = muted;
}

bool NullMixer::IsPlaying(ChannelId id) const { return channel(id).playing; }

double NullMixer::Position(ChannelId id) const { return channel(id).position; }

void NullMixer::Advance(double seconds) {
    if (seconds <= 0) return;
    for (Channel& c : channels_) {
        if (!c.open || !c.playing) continue;
        const double length = c.clip->length();
        c.position += seconds;
        if (c.position < length) continue;
        if (c.loop) {
            // Keeps the overshoot: a 2 s clip at 1.5 s, advanced by 3 s, reaches 4.5 s and wraps
            // to 0.5 s.
            c.position = std::fmod(c.position, length);
        } else {
            c.playing = false;
            c.position = 0;
        }
    }
}

const NullMixer::Channel& NullMixer::channel(ChannelId id) const {
    // Gives an out-of-range id something to refer to; a closed slot was already reset by
    // CloseChannel.
    static const Channel none{};
    if (id < 0 || static_cast<size_t>(id) >= channels_.size()) return none;
    return channels_[static_cast<size_t>(id)];
}

int NullMixer::openChannelCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.open; }));
}

int NullMixer::playingCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.playing; }));
}

std::vector<std::string> NullMixer::playingClips() const {
    std::vector<std::string> out;
    for (const Channel& c : channels_)
        if (c.playing) out.push_back(c.clip->name);
    return out;
}

}  // namespace engine
