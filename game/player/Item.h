#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenHandle.h"
#include "game/player/ItemType.h"

namespace game {

// A pickup lying in the arena. The character's pickup sphere touching it, or a magnet, starts a
// pull toward the character; once it is close enough its Effect runs and it leaves the field.
// The kinds of pickup differ only in Effect (and gems in how they come and go).
class Item : public engine::Component {
public:
    static constexpr int kPickupSphereLayer = 9;
    static constexpr float kCollectDistance = 1.5f;
    // Until the pull has got this far a sphere pull aims ahead of a running character, so the
    // pickup swings in behind it instead of trailing.
    static constexpr float kSwingUntil = 0.3f;
    static constexpr float kAheadDistance = 2;
    static constexpr float kPullRate = 0.5f;
    static constexpr float kMagnetPullRate = 0.1f;
    static constexpr float kSpinDegrees = 90;
    static constexpr float kSpinSeconds = 0.5f;

    ItemType itemType = ItemType::Coin;  // a magnet pulls the kind Coin
    float timeMove = 0;  // progress of the pull
    engine::Collider* itemCollider = nullptr;
    // What the spin turns: the "Model" child when there is one, so the trigger itself stays put
    // and the physics need not follow every lying pickup's turn.
    engine::Transform* spinner = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // The pull, after the frame's other updates so it reads where the character ended up.
    void LateUpdate() override;

    // What collecting does; nothing for a bare item.
    virtual void Effect() {}

    // Turns to a random heading and spins a quarter turn every half second for ever.
    void RotateFx();

    // Pulled by a magnet; pulled because the pickup sphere touched it.
    bool IsMagnet() const { return isMagnet_; }
    bool Moving() const { return moving_; }
    // Both start (or end) a pull: a lying item sleeps through the frames (Component::SetIdle)
    // until one of them wakes it.
    void SetMagnet(bool on);
    void SetMoving(bool on);
    bool IsPulled() const { return moving_ || isMagnet_; }

protected:
    // Leaves the field once collected: pooled pickups go back to their pool switched off.
    virtual void Vanish();
    // Effect, then gone and off the wave controller's list.
    void Collect();

    engine::TweenHandle spin_;

private:
    bool isMagnet_ = false;
    bool moving_ = false;
};

}  // namespace game
