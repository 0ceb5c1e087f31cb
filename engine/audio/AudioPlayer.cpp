/*
 * Drives one mixer channel for a component. Awake opens the channel, and Play tries again if there
 * is none yet; OnDestroy or the destructor gives it back. Volume and mute are also kept here, so
 * values set before a channel exists reach the mixer when it opens.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

AudioPlayer::~AudioPlayer() { ReleaseChannel(); }

Mixer* AudioPlayer::EnsureChannel() {
    if (channel_ == kNoChannel) {
        system_ = &AudioSystem::Get(engine());
        channel_ = system_->mixer().OpenChannel();
        if (channel_ == kNoChannel) return nullptr;
        system_->mixer().SetVolume(channel_, volume_);
        system_->mixer().SetMuted(channel_, mute_);
    }
    return &system_->mixer();
}

void AudioPlayer::ReleaseChannel() {
    // Players die before the engine's systems, so the mixer is still there.
    if (system_ && channel_ != kNoChannel) system_->mixer().CloseChannel(channel_);
    // Clearing the id makes a second call do nothing, as when the destructor follows OnDestroy.
    channel_ = kNoChannel;
    system_ = nullptr;
}

void AudioPlayer::Play() {
    // A request on an inactive object is dropped, not kept for later.
    if (!clip || !gameObject->activeInHierarchy()) return;
    if (Mixer* m = EnsureChannel()) m->Play(channel_, clip, loop);
}

void AudioPlayer::Stop() {
    // Whenever channel_ is set, system_ is too, so testing the id is enough.
    if (channel_ != kNoChannel) system_->mixer().Stop(channel_);
}

bool AudioPlayer::isPlaying() const { return channel_ != kNoChannel && system_->mixer().IsPlaying(channel_); }

double AudioPlayer::time() const { return channel_ != kNoChannel ? system_->mixer().Position(channel_) : 0.0; }

void AudioPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (channel_ != kNoChannel) system_->mixer().SetVolume(channel_, volume_);
}

void AudioPlayer::SetMute(bool mute) {
    mute_ = mute;
    if (channel_ != kNoChannel) system_->mixer().SetMuted(channel_, mute_);
}

void AudioPlayer::Awake() { EnsureChannel(); }

void AudioPlayer::OnDisable() { Stop(); }

void AudioPlayer::OnDestroy() { ReleaseChannel(); }

}  // namespace engine
