#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// Simulated on the CPU in Update (headless too) in world space, so trails stay where they were
// left; the renderer draws the particles as camera-facing soft discs (sparks as streaks).
//
// Burst, Ring and Sparks throw `count` particles at each Play. Trail and Smoke emit `count`
// particles per second while playing, for `duration` seconds or until Stop.
class ParticleEffect : public Component {
public:
    enum class Kind : uint8_t {
        Burst,   // a ball of particles flying out and falling a little
        Ring,    // a flat ring spreading out around the object's up axis (shockwaves, landings)
        Trail,   // left behind the moving object
        Sparks,  // fast streaks thrown upward that fall under gravity
        Smoke,   // slow puffs that rise, grow and fade
    };
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;  // at birth
    };

    Kind kind = Kind::Burst;
    Color color = Color::White();
    float size = 0.3f;       // world diameter at birth
    int count = 20;
    float lifetime = 0.6f;   // seconds each particle lives (varies a little per particle)
    float speed = 4;         // world units per second at birth
    float radius = 0;        // particles start this far from the object
    float duration = 0;      // Trail and Smoke: seconds of emission; 0 until Stop
    bool playOnEnable = true;
    bool useUnscaledTime = false;  // keeps playing while the game is paused
    bool destroyWhenDone = false;  // destroys the object when the last particle is gone

    void Play();
    // Ends the emission; the particles alive finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty() || unseenLeft_ > 0; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // The colour of a particle now (fades out, smoke also fades in).
    Color ParticleColor(const Particle& p) const;
    float ParticleSize(const Particle& p) const;
    // Sparks are drawn stretched along their velocity.
    bool stretched() const { return kind == Kind::Sparks; }

    // Advances the simulation by dt seconds; Update calls it with the frame's time.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static constexpr int kMaxParticles = 2000;

private:
    template <class>
    friend struct RenderRegistry::List;
    // `age`: how long ago within the frame the particle was born.
    void EmitOne(const Vec3& origin, const Quat& rotation, int index, int of, float age = 0);
    float Rand();  // 0 to 1
    Vec3 RandomDirection();

    int registrySlot_ = -1;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool playPending_ = false;
    bool played_ = false;
    float emitClock_ = 0;     // seconds since the emission started
    float emitCarry_ = 0;     // fraction of a particle owed to the next frame
    Vec3 lastEmitPosition_{0, 0, 0};
    bool hasLastPosition_ = false;
    uint32_t rng_ = 0;
    // Unwatched (Engine::skipUnseenWork) an effect keeps no particles, only how long the last
    // one born has to live: whether it still plays is all anyone reads.
    float unseenLeft_ = 0;
};

}  // namespace engine
