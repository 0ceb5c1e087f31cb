#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
}

namespace game {
class CharacterBase;
class JoystickInput;
class UIGamePlay;
}  // namespace game

namespace app {

// Plays a run on its own, for soak runs, tests and benchmarks: each frame it steers the stick away
// from the enemies close by and toward the nearest gem or pickup, keeps inside the arena, dashes
// out of a crowd, takes the first card of every offer (after one new deal, free or paid with a
// ready video, when that card is no skill) and resumes the run the offer left paused.
// Pauses it did not cause (settings, revive) are left alone.
class Autopilot {
public:
    static constexpr float kAvoidRange = 10;      // enemies nearer than this push it away
    static constexpr float kArenaLimit = 80;      // it keeps inside this square
    static constexpr float kEdgeMargin = 12;      // the walls start pushing this far inside the limit
    static constexpr float kPickupRange = 45;     // pickups further away are not worth the walk
    static constexpr float kGuardedRange = 2.5f;  // an enemy this near a pickup stands in the way
    static constexpr float kGuardCost = 3;
    static constexpr float kCrowdRange = 2.5f;
    static constexpr int kCrowdSize = 4;

    explicit Autopilot(engine::Engine& e) : engine_(e) {}

    // Once per frame, after the engine's step.
    void Tick();

    int cardsPicked() const { return cardsPicked_; }
    int resumes() const { return resumes_; }
    int paidRerolls() const { return paidRerolls_; }

private:
    void HandlePanels(game::UIGamePlay& hud);
    void Steer(game::CharacterBase& character, game::UIGamePlay& hud);

    engine::Engine& engine_;
    engine::Ref<game::JoystickInput> stick_;  // the run's stick, found once per run
    bool resumeOwed_ = false;                 // it closed the panel that paused the run
    int cardsPicked_ = 0;
    int resumes_ = 0;
    bool rerolledThisOffer_ = false;  // a new deal was asked for on the offer now open
    int paidRerolls_ = 0;
    std::vector<engine::Vec2> enemies_;  // this frame's enemy positions on the ground
    engine::Vec2 heading_{0, 1};
    float wander_ = 0;
};

}  // namespace app
