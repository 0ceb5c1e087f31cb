/*
 * Chooses the mixer once, at construction: the SDL device if one is wanted and opens, otherwise a
 * NullMixer. Render then hands it each frame's unscaled time.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullMixer.h"
#include "engine/audio/SdlMixer.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(Engine&) {
    if (useDevice) {
        auto device = std::make_unique<SdlMixer>();
        if (device->Open()) {
            mixer_ = std::move(device);
            return;
        }
        Log::Error("Audio: no sound output at all; the game goes on silent");
    }
    // Both paths leave mixer_ set, so mixer() and Render dereference it unchecked.
    mixer_ = std::make_unique<NullMixer>();
}

AudioSystem::~AudioSystem() = default;

NullMixer* AudioSystem::nullMixer() const { return dynamic_cast<NullMixer*>(mixer_.get()); }

void AudioSystem::Render(Engine& e) { mixer_->Advance(e.time.unscaledDeltaTime); }

}  // namespace engine
