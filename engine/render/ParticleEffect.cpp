/*
 * Emits and moves small particles for one effect. Update passes the frame time to Simulate, which
 * starts a pending play, ages and moves the living particles, and then emits new ones. Burst, ring
 * and spark effects emit everything at once in Play, while trails and smoke only start a clock
 * there and emit frame by frame. When the engine skips unseen work, no particles are stored and
 * only the longest remaining life is tracked, so the effect still ends.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

bool IsContinuous(ParticleEffect::Kind k) {
    return k == ParticleEffect::Kind::Trail || k == ParticleEffect::Kind::Smoke;
}

}  // namespace

float ParticleEffect::Rand() {
    // Effects keep their own generator: how many sparks fly must not move the game's dice.
    if (rng_ == 0) rng_ = static_cast<uint32_t>(InstanceId() * 2654435761u) | 1u;
    // The shifts would keep a zero state at zero, so the seed is made odd.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

Vec3 ParticleEffect::RandomDirection() {
    // An even height plus an even angle spreads directions evenly over the sphere.
    float z = Rand() * 2 - 1;
    float a = Rand() * 2 * math::kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vec3(r * std::cos(a), z, r * std::sin(a));
}

// Particles still alive are kept, so playing again adds to them up to the limit.
void ParticleEffect::Play() {
    SetIdle(false);
    playPending_ = false;
    played_ = true;
    Transform* t = transform();
    const Vec3 origin = t->position();
    const Quat rotation = t->rotation();
    if (IsContinuous(kind)) {
        emitting_ = true;
        emitClock_ = 0;
        emitCarry_ = 0;
        // Starting the path here keeps a restarted trail from drawing a streak from the place it
        // last emitted.
        lastEmitPosition_ = origin;
        hasLastPosition_ = true;
        return;
    }
    const int n = std::clamp(count, 0, kMaxParticles);
    for (int i = 0; i < n; ++i) EmitOne(origin, rotation, i, n);
}

// Without clear, living particles finish their lives. A play that was still pending is dropped
// either way.
void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    playPending_ = false;
    if (clear) {
        particles_.clear();
        unseenLeft_ = 0;
    }
}

void ParticleEffect::EmitOne(const Vec3& origin, const Quat& rotation, int index, int of, float age) {
    if (static_cast<int>(particles_.size()) >= kMaxParticles) return;
    Particle p;
    p.age = age;
    // A lifetime of 1 second varies from 0.75 to 1.25. The lower limit keeps the later division of
    // age by lifetime away from zero.
    p.lifetime = std::max(0.01f, lifetime) * (0.75f + 0.5f * Rand());
    if (engine().skipUnseenWork) {
        unseenLeft_ = std::max(unseenLeft_, p.lifetime - age);
        return;
    }
    p.size = size * (0.7f + 0.6f * Rand());
    Vec3 dir;
    float v = speed;
    switch (kind) {
        case Kind::Burst:
            dir = RandomDirection();
            // Straight up stays 1, while straight down becomes 0.8 - 0.2 = 0.6.
            dir.y = std::abs(dir.y) * 0.8f + 0.2f * dir.y;  // more up than down: it reads as a pop
            dir = glm::normalize(dir);
            v *= 0.5f + 0.5f * Rand();
            break;
        case Kind::Ring: {
            // Each particle has its own slice of the circle and strays over at most half of it:
            // with 8 particles, slices of 45 degrees and up to 22.5 of drift.
            float a = (static_cast<float>(index) + Rand() * 0.5f) / static_cast<float>(std::max(1, of)) * 2 * math::kPi;
            dir = rotation * Vec3(std::cos(a), 0, std::sin(a));
            v *= 0.9f + 0.2f * Rand();
            // Replaces the lifetime with a narrower spread, so the ring fades nearly as one.
            p.lifetime = std::max(0.01f, lifetime) * (0.9f + 0.2f * Rand());
            break;
        }
        case Kind::Sparks:
            dir = RandomDirection();
            dir.y = std::abs(dir.y) + 0.3f;
            dir = glm::normalize(dir);
            v *= 0.6f + 0.8f * Rand();
            break;
        case Kind::Trail:
            dir = RandomDirection();
            v *= 0.1f * Rand();
            break;
        case Kind::Smoke:
            // The random part is shorter than the upward one, so the sum cannot be zero and leans
            // at most about 20 degrees.
            dir = glm::normalize(RandomDirection() * 0.35f + Vec3(0, 1, 0));
            v *= 0.5f + 0.5f * Rand();
            break;
    }
    Vec3 start = origin;
    if (radius > 0) {
        // A ring starts on the circle itself, each particle moving straight outward. Other kinds
        // start anywhere within the radius.
        Vec3 offset = kind == Kind::Ring ? dir : RandomDirection();
        start += offset * radius * (kind == Kind::Ring ? 1.0f : Rand());
    }
    p.position = start;
    p.velocity = dir * v;
    particles_.push_back(p);
}

void ParticleEffect::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // A play requested by OnEnable starts only here, so it uses the transform as it is now.
    if (playPending_) Play();
    // Spent: nothing alive, nothing to come (most pooled effects, most of the time).
    if (!emitting_ && particles_.empty() && unseenLeft_ <= 0) {
        if (destroyWhenDone && played_)
            engine().Destroy(gameObject);
        else
            SetIdle(true);  // until Play, or switching on to play
        return;
    }

    // Age and move what is alive.
    float gravity = 0, drag = 0;
    switch (kind) {
        case Kind::Burst: gravity = 6; drag = 2.5f; break;
        case Kind::Ring: gravity = 0; drag = 1.5f; break;
        case Kind::Sparks: gravity = 14; drag = 0.8f; break;
        case Kind::Trail: gravity = 0; drag = 3; break;
        case Kind::Smoke: gravity = -0.6f; drag = 1.2f; break;
    }
    // Exponential decay slows particles equally per second at any frame rate: a drag of 2.5 leaves
    // about 8% of the speed after one second.
    const float keep = particles_.empty() ? 1.0f : std::exp(-drag * dt);
    // Survivors are moved down over the dead in one pass, keeping their order, and the tail is cut
    // off afterwards.
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        if (w != i) particles_[w] = p;
        ++w;
    }
    particles_.resize(w);
    // Runs before the emission below, whose newcomers already have their age within the frame
    // counted.
    unseenLeft_ = std::max(0.0f, unseenLeft_ - dt);

    // Continuous emission, spread along the path moved this frame so a fast trail has no gaps.
    if (emitting_) {
        // Unwatched, where particles are born does not matter, only how many and when.
        const bool seen = !engine().skipUnseenWork;
        Transform* t = transform();
        const Vec3 now = seen ? t->position() : Vec3(0.0f);
        const Quat rotation = seen ? t->rotation() : Quat(1, 0, 0, 0);
        float span = dt;
        if (duration > 0 && emitClock_ + dt >= duration) {
            // The last frame emits only for the time left: with 0.05 s to go and a 0.1 s step, the
            // span is 0.05.
            span = std::max(0.0f, duration - emitClock_);
            emitting_ = false;
        }
        emitClock_ += dt;
        // For continuous kinds count is a rate per second, and the fraction is carried over. At 30
        // per second and 0.016 s frames, 0.48 and 0.96 emit nothing, then 1.44 emits one and
        // carries 0.44.
        float owed = emitCarry_ + std::max(0, count) * span;
        int n = static_cast<int>(owed);
        emitCarry_ = owed - static_cast<float>(n);
        const Vec3 from = hasLastPosition_ ? lastEmitPosition_ : now;
        for (int i = 0; i < n; ++i) {
            // With four particles k is 0.25, 0.5, 0.75 and 1, so the last is born at the current
            // position with age 0.
            float k = (static_cast<float>(i) + 1) / static_cast<float>(n);
            // Younger the later they were born within the frame.
            EmitOne(glm::mix(from, now, k), rotation, i, n, dt * (1 - k));
        }
        lastEmitPosition_ = now;
        hasLastPosition_ = true;
    }

    if (destroyWhenDone && played_ && !isPlaying() && !playPending_) engine().Destroy(gameObject);
}

Color ParticleEffect::ParticleColor(const Particle& p) const {
    // Smoke fades in over the first 15% of its life while already thinning out. Other kinds stay
    // full until halfway and then fall evenly, to half at 0.75.
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float alpha;
    if (kind == Kind::Smoke)
        alpha = std::min(t / 0.15f, 1.0f) * (1 - t);
    else
        alpha = t < 0.5f ? 1.0f : 1 - (t - 0.5f) / 0.5f;
    Color c = color;
    c.a *= alpha;
    return c;
}

float ParticleEffect::ParticleSize(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    switch (kind) {
        // Smoke swells to 2.5 times its size, a ring shrinks to half, and the rest shrink to
        // nothing, slowly at first.
        case Kind::Smoke: return p.size * (1 + 1.5f * t);
        case Kind::Ring: return p.size * (1 - 0.5f * t);
        default: return p.size * (1 - t * t);
    }
}

void ParticleEffect::OnEnable() {
    RenderRegistry::Get(engine()).particleEffects.Add(this);
    if (playOnEnable) {
        playPending_ = true;
        SetIdle(false);
    }
}

void ParticleEffect::OnDisable() {
    RenderRegistry::Get(engine()).particleEffects.Remove(this);
    // A pooled effect comes back clean.
    Stop(true);
}

void ParticleEffect::Update() {
    const Time& t = engine().time;
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace engine
