#pragma once
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

namespace engine {

class NullMixer;

// The engine's sound output, shared by every AudioPlayer: a NullMixer for headless runs (the
// default, so tests and simulations never touch a device) or the SDL_mixer device when the game
// has a window. Positions advance with wall-clock time, so sound runs on while the game is
// paused, as players expect of music.
class AudioSystem : public EngineSystem {
public:
    // Set by a windowed program before the engine's audio system is first used.
    static inline bool useDevice = false;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    static AudioSystem& Get(Engine& e) { return e.System<AudioSystem>(); }

    Mixer& mixer() { return *mixer_; }
    // The null mixer when there is no device (headless), otherwise null.
    NullMixer* nullMixer() const;

    // End of frame: the null mixer's clock moves on by the frame's wall-clock time.
    void Render(Engine& engine) override;

private:
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace engine
