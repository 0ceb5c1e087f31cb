#pragma once

namespace game {

// What the enemy pools need from a pooled enemy when they hand it out for a new life: its stats
// reset and its ragdoll switched off. EnemyBase implements it; the pools see only this.
class PooledEnemy {
public:
    virtual ~PooledEnemy() = default;
    // A fresh life: stats back to their start values (Init) and the body animated again
    // (EnemyBodyCollider.EnableRagdollMode(false)).
    virtual void ResetForPool() = 0;
};

}  // namespace game
