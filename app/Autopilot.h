#pragma once
#include <vector>

#include "app/GoodPilot.h"
#include "app/Options.h"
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

// Plays a run on its own, for soak runs, tests, benchmarks and the balance report. The good player
// (GoodPilot) steers and picks cards by judgement; the simple baseline steers the stick away from
// the enemies close by and toward the nearest gem or pickup, keeps inside the arena, dashes out of
// a crowd and takes the first card of every offer; the idle baseline stands still and takes the
// first card. The simple and good players take one new deal per offer (free, then paid with a
// ready video) when the first card is no skill or nothing is worth taking. All of them claim chests and resume the run an offer left paused. Pauses they did
// not cause (settings, revive) are left alone.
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

    explicit Autopilot(engine::Engine& e, PilotKind kind = PilotKind::Good) : engine_(e), kind_(kind) {}

    // Once per frame, after the engine's step.
    void Tick();

    int cardsPicked() const { return cardsPicked_; }
    int resumes() const { return resumes_; }
    int paidRerolls() const { return paidRerolls_; }
    int rerolls() const { return rerolls_; }
    PilotKind kind() const { return kind_; }

private:
    void HandlePanels(game::UIGamePlay& hud);
    void Steer(game::CharacterBase& character, game::UIGamePlay& hud);

    engine::Engine& engine_;
    PilotKind kind_;
    GoodPilot good_;
    int rerolls_ = 0;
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
