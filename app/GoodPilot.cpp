/*
 * Steers the character through a run and picks its level-up cards. Each frame Steer has Gather
 * refill view_ from the live scene, sets the pressing flag from the time since the last kill,
 * passes the view to Decide and turns the returned Move into a stick reading and perhaps a dash.
 * Decide adds up pushes and pulls as ground vectors and touches no member, so the state kept
 * between frames (heading, wander angle, kill timer, learnt enemy sorts, last shot positions)
 * belongs to Steer and Gather. Cards take a separate path: ChooseCard turns the panel into plain
 * offers, Choose compares them by Worth, and the pick is mapped back to its slot.
 */
#include "app/GoodPilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameController.h"
#include "game/core/InGameData.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/GroundWarning.h"
#include "game/player/CharacterBase.h"
#include "game/player/Item.h"
#include "game/player/JoystickInput.h"
#include "game/rewards/UICardReward.h"
#include "game/skills/SkillData.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WarningMarker.h"
#include "game/waves/WaveController.h"

namespace app {

namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265f;

// Drops the height: the y of the result holds the world z, so all the distances here are measured
// flat on the ground.
Vec2 Ground(const engine::Vec3& p) {
    return {p.x, p.z};
}

}  // namespace

bool GoodPilot::ZoneOf(const engine::MeshRenderer* area, Zone& zone) {
    if (!area) return false;
    const engine::Transform* t = area->transform();
    const engine::Vec3 scale = t->lossyScale();
    zone.centre = Ground(t->position());
    const engine::MeshShape& shape = area->mesh;
    if (shape.kind == engine::MeshKind::Cylinder) {
        zone.disc = true;
        // size.x is used as a radius here, not a diameter. The larger of the two ground scales
        // wins, so a cylinder stretched one way becomes a disc that covers its longer side.
        zone.radius = shape.size.x * std::max(scale.x, scale.z);
        return zone.radius > 0;
    }
    zone.disc = false;
    Vec2 axis = Ground(t->forward());
    const float len = glm::length(axis);
    // A forward pointing straight up or down leaves no direction on the ground; the z axis then
    // stands in, which avoids a division by zero.
    zone.axis = len > 1e-4f ? axis / len : Vec2(0, 1);
    // Here the size is a full extent, hence the halves, unlike the cylinder's.
    zone.halfWidth = 0.5f * shape.size.x * scale.x;
    zone.halfLength = 0.5f * shape.size.z * scale.z;
    return zone.halfWidth > 0 && zone.halfLength > 0;
}

namespace {

// How far `p` would have to go to leave the zone grown by `margin`, and which way; depth <= 0
// when it is outside.
float ZoneExit(const GoodPilot::Zone& z, Vec2 p, float margin, Vec2& exit) {
    const Vec2 d = p - z.centre;
    if (z.disc) {
        const float dist = glm::length(d);
        exit = dist > 1e-3f ? d / dist : Vec2(1, 0);
        // With radius 3 and margin 1.2, a point 2 from the centre has a depth of 2.2.
        return z.radius + margin - dist;
    }
    // The axis turned by a quarter: u is then the signed offset along the strip and w the one
    // across it.
    const Vec2 side(z.axis.y, -z.axis.x);
    const float u = glm::dot(d, z.axis), w = glm::dot(d, side);
    const float acrossDepth = z.halfWidth + margin - std::fabs(w);
    const float alongDepth = z.halfLength + margin - std::fabs(u);
    if (acrossDepth <= 0 || alongDepth <= 0) {
        exit = Vec2(0);
        return std::min(acrossDepth, alongDepth);
    }
    // Leaves by the nearer edge. With halfWidth 1, halfLength 5, margin 1.2 and a point at w 0.5,
    // u 3, the depths are 1.7 across and 3.2 along, so it exits sideways.
    if (acrossDepth <= alongDepth) {
        exit = side * (w >= 0 ? 1.0f : -1.0f);
        return acrossDepth;
    }
    exit = z.axis * (u >= 0 ? 1.0f : -1.0f);
    return alongDepth;
}

// Tests with a margin of 0.5, narrower than the kZoneMargin the character keeps for itself, so a
// pickup just outside a warned area stays attractive.
bool InAnyZone(const std::vector<GoodPilot::Zone>& zones, Vec2 p) {
    Vec2 exit;
    for (const GoodPilot::Zone& z : zones)
        if (ZoneExit(z, p, 0.5f, exit) > 0) return true;
    return false;
}

// Worth divides distance in Decide: a treasure (6) at 18 units costs as much as a coin (1) at 3.
// Meat runs from 0.5 at full health to 5.5 near death, and a bomb with ten enemies near is worth
// 3.5.
float LureWorth(game::ItemType type, float healthShare, int nearEnemies) {
    switch (type) {
        case game::ItemType::Coin:
            return 1;
        case game::ItemType::Magnet:
            return 3;
        case game::ItemType::Meat:
            return 0.5f + 5 * (1 - healthShare);
        case game::ItemType::Nuclearbomb:
            return 1.5f + 0.2f * static_cast<float>(nearEnemies);
        case game::ItemType::Treasure:
            return 6;
    }
    return 1;
}

// Damage per second of one skill level, as the card texts add it up.
float DamageRate(const game::Skill* s) {
    // A missing skill counts as no damage, so a card for a skill not yet owned is credited with
    // its whole rate.
    if (!s || s->cooldownTime <= 0) return 0;
    return s->damage * static_cast<float>(std::max(s->quantity, 1)) / s->cooldownTime;
}

}  // namespace

// Each danger or lure adds its own vector, and Steer normalizes the sum. Only the ratio between
// the weights therefore decides the direction; raising one weakens all the others.
GoodPilot::Move GoodPilot::Decide(const View& v) {
    Move m;
    const Vec2 me = v.me;

    // Enemies push away, steeply as they come near; those close all round may be a ring.
    Vec2 away(0);
    int crowd = 0;
    // Fixed room for 64 bearings, so nothing is allocated per frame; further enemies in ring range
    // still push but are left out of the ring test.
    std::array<float, 64> angles{};
    int ringCount = 0;
    float ringDistance = 0;
    // Starts beyond kLook, so that with no enemies the test for closing in below fails.
    float nearest = 1e9f;
    Vec2 nearestAt(0);
    for (const Vec2& e : v.enemies) {
        Vec2 d = me - e;
        float dist = glm::length(d);
        if (dist < nearest) {
            nearest = dist;
            nearestAt = e;
        }
        if (dist >= std::max(kAvoidRange, kRingRange)) continue;
        if (dist < 1e-3f) {
            d = {1, 0};
            dist = 1e-3f;
        }
        if (dist < kCrowdRange) ++crowd;
        if (dist < kRingRange && ringCount < static_cast<int>(angles.size())) {
            // d points from the enemy to the character; negated, it gives the bearing at which the
            // enemy stands.
            angles[static_cast<size_t>(ringCount++)] = std::atan2(-d.y, -d.x);
            ringDistance += dist;
        }
        if (dist >= kAvoidRange) continue;
        // Cubed nearness: an enemy at 4 units pushes 0.125, one at 2 units about 0.42, before
        // kAvoidWeight.
        const float push = (kAvoidRange - dist) / kAvoidRange;
        away += d / dist * push * push * push;
    }
    // Kinds that hurt beyond their touch are kept further off, each as far as its harm reaches.
    Vec2 keep(0);
    // These enemies are in v.enemies as well, so this push comes on top of the common one. A boss
    // at 3.5 units adds half of kBossWeight, that is 2, or 0.3 while pressing.
    auto keepAway = [&](const std::vector<Vec2>& list, float range, float weight) {
        for (const Vec2& e : list) {
            Vec2 d = me - e;
            const float dist = glm::length(d);
            if (dist >= range || dist < 1e-3f) continue;
            keep += d / dist * ((range - dist) / range) * weight;
        }
    };
    // Blasts keep their full push even while pressing; only bosses and throwers are scaled down.
    keepAway(v.blasts, kBlastRange, kBlastWeight);
    const float press = v.pressing ? kPressShare : 1.0f;
    keepAway(v.bosses, kBossRange, kBossWeight * press);
    keepAway(v.throwers, kThrowerRange, kThrowerWeight * press);

    Vec2 escape(0);
    if (ringCount >= kRingSize) {
        // Sorts just the filled part; the unused zeros would otherwise count as enemies at bearing
        // 0.
        std::sort(angles.begin(), angles.begin() + ringCount);
        float widest = 0, through = 0;
        for (int i = 0; i < ringCount; ++i) {
            const float a = angles[static_cast<size_t>(i)];
            // The last gap runs across the turn, from the largest angle back to the first, so a
            // full circle is added to the first.
            const float b = i + 1 < ringCount ? angles[static_cast<size_t>(i + 1)] : angles[0] + 2 * kPi;
            if (b - a > widest) {
                widest = b - a;
                through = 0.5f * (a + b);
            }
        }
        // Eight enemies evenly spread leave gaps of 0.79 and count as a ring. With a gap of
        // kRingGap or more, the ordinary pushes are left to find the way out.
        if (widest < kRingGap) {
            m.ring = true;
            escape = Vec2(std::cos(through), std::sin(through)) * 4.0f;
            if (ringDistance / static_cast<float>(ringCount) < kRingDash) m.dash = true;
        }
    }

    // Warned areas: out by the shortest way, harder the deeper it stands.
    Vec2 out(0);
    for (const Zone& z : v.zones) {
        Vec2 exit;
        const float depth = ZoneExit(z, me, kZoneMargin, exit);
        if (depth <= 0) continue;
        m.inZone = true;
        out += exit * (3.0f + 2.0f * depth);
        // depth includes the margin, so it is taken off again to get the depth inside the area
        // itself: the dash needs a depth above 2.7, while the walk out starts at 0.
        if (depth - kZoneMargin > kZoneDash) m.dash = true;
    }

    // Shots heading its way push it out of their lane.
    Vec2 dodge(0);
    for (const Shot& s : v.shots) {
        const Vec2 rel = me - s.at;
        const float speed = glm::length(s.velocity);
        // A shot this slow has no usable direction, so it pushes straight away from itself instead
        // of out of a lane.
        if (speed < 0.5f) {
            const float dist = glm::length(rel);
            if (dist < kShotWidth && dist > 1e-3f) dodge += rel / dist * (1 - dist / kShotWidth) * 2.0f;
            continue;
        }
        const Vec2 dir = s.velocity / speed;
        const float along = glm::dot(rel, dir);
        // along is how far the character lies ahead of the shot. One that has passed by more than
        // a unit no longer matters.
        if (along < -1 || along > kShotLook) continue;
        Vec2 lateral = rel - dir * along;
        float off = glm::length(lateral);
        if (off >= kShotWidth) continue;
        if (off < 1e-3f) {
            lateral = Vec2(dir.y, -dir.x);
            off = 1e-3f;
        }
        // One unit off the line of flight gives a push of 1.5, fading to nothing at kShotWidth.
        dodge += lateral / off * (1 - off / kShotWidth) * 3.0f;
    }

    // Toward the pickup with the lowest cost: distance over worth, plus each enemy on it, and
    // never into a warned area. Only the few nearest are weighed against the enemies.
    std::array<std::pair<float, int>, kLureCandidates> best{};
    int found = 0;
    // The worst kept is looked for again only when it is replaced: a field strewn with gems has
    // hundreds to weigh.
    auto worst = best.end();
    for (int i = 0; i < static_cast<int>(v.lures.size()); ++i) {
        const Lure& l = v.lures[static_cast<size_t>(i)];
        const float dist = glm::length(l.at - me);
        // Skipping a pickup underfoot also keeps the normalize further down from getting a zero
        // vector.
        if (dist < 1e-3f || dist > kLook) continue;
        const float cost = dist / std::max(l.worth, 0.1f);
        if (found < kLureCandidates) {
            best[static_cast<size_t>(found++)] = {cost, i};
        } else {
            if (worst == best.end()) worst = std::max_element(best.begin(), best.end());
            if (cost < worst->first) {
                *worst = {cost, i};
                worst = best.end();
            }
        }
    }
    Vec2 toward(0);
    float bestCost = 1e9f;
    for (int k = 0; k < found; ++k) {
        const Lure& l = v.lures[static_cast<size_t>(best[static_cast<size_t>(k)].second)];
        float cost = best[static_cast<size_t>(k)].first;
        // Each guard adds 3 divided by the worth: a coin at 5 units with two guards costs 11 and
        // loses to a free one at 10, while a treasure hardly suffers.
        for (const Vec2& e : v.enemies)
            if (glm::length(e - l.at) < kGuardedRange) cost += kGuardCost / std::max(l.worth, 0.1f);
        // A heavy charge, not a ban: such a pickup can still be chosen when no other costs less.
        if (InAnyZone(v.zones, l.at)) cost += 100;
        if (cost < bestCost) {
            bestCost = cost;
            toward = glm::normalize(l.at - me);
        }
    }
    // With nothing to pick up it closes in on the nearest enemy, to where its skills reach: the
    // kills are its levels, and a player who only runs never grows.
    const float engage = v.pressing ? kPressEngageRange : kEngageRange;
    // A zero toward means no pickup was chosen. Between engage and kLook it walks in; nearer than
    // engage this pull stops and the pushes hold the distance.
    if (glm::length(toward) < 1e-3f && nearest > engage && nearest < kLook)
        toward = glm::normalize(nearestAt - me) * (v.pressing ? kPressEngageWeight : kEngageWeight);
    // In danger the lure keeps a fifth of its pull, enough to tip the choice of way but not to
    // fight the escape.
    if (m.ring || m.inZone) toward *= 0.2f;

    Vec2 inward(0);
    const float edge = kArenaLimit - kEdgeMargin;
    for (int axis = 0; axis < 2; ++axis) {
        const float p = me[axis];
        // Starts at 68 on either axis and points back to the middle: 1.5 at 74, 3 at kArenaLimit,
        // and still growing beyond it.
        if (std::fabs(p) > edge) inward[axis] = -std::copysign((std::fabs(p) - edge) / kEdgeMargin, p) * 3.0f;
    }

    m.want = toward + away * kAvoidWeight + keep + escape + out + dodge + inward;
    if (crowd >= kCrowdSize) m.dash = true;
    return m;
}

// On the same scale as Worth: everything stays below the 100 of a new skill, and SpeedBoost at 30
// just meets kWorthTaking, so it alone does not cause a reroll.
float GoodPilot::PassiveWorth(game::PassiveName passive) {
    using P = game::PassiveName;
    switch (passive) {
        case P::DMGBoost:
            return 75;
        case P::SkillCooldownDecrease:
            return 70;
        case P::CritChanceBoost:
            return 60;
        case P::MaxHealthBoost:
            return 80;
        case P::CritDamageBoost:
            return 50;
        case P::SkillRange:
            return 45;
        case P::Recovery:
            return 60;
        case P::Absorb:
            return 40;
        case P::Dodge:
            return 35;
        case P::EXPBoost:
            return 35;
        case P::SpeedBoost:
            return 30;
        case P::None:
            return 0;
    }
    return 0;
}

float GoodPilot::Worth(const Offer& o, int skillsOwned, float healthShare) {
    using K = game::CardItem::Kind;
    switch (o.kind) {
        case K::Skill:
            if (o.level <= 1) {
                // With every slot taken a new skill is worth nothing, so any other card beats it.
                if (skillsOwned >= game::UICardReward::kMaxOwned) return 0;
                // The rain of casks hurts only an enemy standing where a cask lands, and casks land
                // at random around the character: it fills a slot and deals almost nothing.
                return o.skill == game::SkillName::BoulderCrush ? kWeakSkillWorth : 100;
            }
            // An upgrade ranges from 40 to 90: 25 more damage per second gives 65, and gains past
            // 50 no longer count. It so stays below an ordinary new skill.
            return 40 + std::min(50.0f, std::max(o.addedDamage, 0.0f));
        case K::Passive: {
            float worth = PassiveWorth(o.passive);
            // Rises from 60 at full health towards 100 near death.
            if (o.passive == game::PassiveName::Recovery) worth += 40 * (1 - healthShare);
            return worth;
        }
        case K::Heal:
            // 20 at full health, 70 at half, and capped at 95 from a quarter down.
            return std::min(95.0f, 20 + 100 * (1 - healthShare));
        case K::Gold:
            return 10;
    }
    return 0;
}

int GoodPilot::Choose(const std::vector<Offer>& offers, int skillsOwned, float healthShare, bool canReroll) {
    int pick = -1;
    // Starts below zero so that a card worth 0 can still be picked; the strict comparison keeps
    // the first of equal cards.
    float best = -1;
    for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
        const float w = Worth(offers[static_cast<size_t>(i)], skillsOwned, healthShare);
        if (w > best) {
            best = w;
            pick = i;
        }
    }
    // Gold (10) and a heal at full health (20) both fall short of kWorthTaking, so that offer is
    // rerolled if possible; otherwise the heal is taken.
    if (pick >= 0 && best < kWorthTaking && canReroll) return -1;
    return pick;
}

int GoodPilot::ChooseCard(const game::UICardReward& cards, const game::CharacterBase* character) {
    const game::SkillData* data = game::SkillData::CachedInstance();
    offers_.clear();
    // Hidden cards are skipped, so an index into offers_ can differ from the panel slot; this maps
    // it back.
    std::array<int, game::UICardReward::kCards> position{};
    for (int i = 0; i < game::UICardReward::kCards; ++i) {
        const game::CardItem* card = cards.Card(i);
        if (!card || !card->gameObject->activeSelf()) continue;
        Offer o;
        o.kind = card->kind;
        o.skill = card->skill;
        o.passive = card->passive;
        if (card->kind == game::CardItem::Kind::Skill && card->skillRecord) {
            o.level = card->skillRecord->level;
            const game::Skill* owned = nullptr;
            if (data)
                if (auto it = data->dictSkillAvailable.find(card->skill);
                    it != data->dictSkillAvailable.end())
                    owned = it->second.get();
            // The gain over the level now owned: 3 hits of 20 every 2 seconds against 2 hits makes
            // 30 - 20 = 10, which Worth turns into 50.
            o.addedDamage = DamageRate(card->skillRecord.get()) - DamageRate(owned);
        } else if (card->kind == game::CardItem::Kind::Passive && card->passiveRecord) {
            o.level = card->passiveRecord->level;
        }
        position[offers_.size()] = i;
        offers_.push_back(o);
    }
    // With no card showing it answers slot 0, since -1 would ask for a reroll.
    if (offers_.empty()) return 0;
    const int skills = data ? static_cast<int>(data->dictSkillAvailable.size()) : 0;
    const float health = character && character->currentMaxHealth > 0
                             ? character->currentHealth / character->currentMaxHealth
                             : 1.0f;
    const int pick = Choose(offers_, skills, health, cards.freeTime > 0);
    return pick < 0 ? -1 : position[static_cast<size_t>(pick)];
}

// Rebuilds the whole view except pressing, which Steer sets afterwards. Enemies must come before
// items, because the worth of a bomb uses the count of close enemies.
void GoodPilot::Gather(engine::Engine& e, game::CharacterBase& character, game::WaveController& waves) {
    // A new run builds new bodies, which may reuse the old ones' memory: what was learnt goes.
    if (&waves != sortsOf_) {
        sorts_.clear();
        sortsOf_ = &waves;
        lastSeen_.clear();
    }
    View& v = view_;
    v.me = Ground(character.playerSelf->position());
    v.healthShare = character.currentMaxHealth > 0 ? character.currentHealth / character.currentMaxHealth : 1;
    v.enemies.clear();
    v.blasts.clear();
    v.bosses.clear();
    v.throwers.clear();
    v.shots.clear();
    v.zones.clear();
    v.lures.clear();
    // Compares squares, which saves a square root for each body.
    const float look2 = kLook * kLook;
    auto near = [&](Vec2 p) {
        const Vec2 d = p - v.me;
        return glm::dot(d, d) < look2;
    };
    int close = 0;
    for (const auto& ref : waves.EnemyList) {
        engine::Transform* enemy = ref.Get();
        if (!enemy || !enemy->gameObject->activeInHierarchy()) continue;
        const Vec2 p = Ground(enemy->position());
        if (!near(p)) continue;
        v.enemies.push_back(p);
        // The component lookup runs once per body; later frames read its sort from the map.
        auto sort = sorts_.find(enemy);
        if (sort == sorts_.end()) {
            Sort kind = Sort::Plain;
            if (const auto* base = enemy->gameObject->GetComponent<game::EnemyBase>()) {
                if (base->monsterType == game::MonsterType::Boss) kind = Sort::Boss;
                if (base->monsterType == game::MonsterType::BarrelRoller) kind = Sort::Blast;
                if (base->monsterType == game::MonsterType::Ninja) kind = Sort::Thrower;
            }
            sort = sorts_.emplace(enemy, kind).first;
        }
        if (sort->second == Sort::Blast) v.blasts.push_back(p);
        if (sort->second == Sort::Boss) v.bosses.push_back(p);
        if (sort->second == Sort::Thrower) v.throwers.push_back(p);
        if (glm::length(p - v.me) < kBombReach) ++close;
    }
    seen_.clear();
    for (game::EnemySkillDamage* shot : game::EnemySkillDamage::Live()) {
        // The live list can hold shots of another engine, which must not enter this view.
        if (&shot->engine() != &e) continue;
        const Vec2 p = Ground(shot->transform()->position());
        if (!near(p)) continue;
        Shot s;
        s.at = p;
        if (shot->rb) s.velocity = Ground(shot->rb->velocity());
        // A blade swept along by a tween has no velocity of its own: its way is read off where it
        // was a frame ago.
        if (e.time.deltaTime > 0 && glm::length(s.velocity) < 0.5f)
            for (const auto& [was, at] : lastSeen_)
                if (was == shot) {
                    const Vec2 moved = (p - at) / e.time.deltaTime;
                    // A faster move is taken for a jump rather than flight; the shot then keeps
                    // its slow velocity for this frame.
                    if (glm::length(moved) < 60) s.velocity = moved;
                    break;
                }
        // Recorded before the blast test below, so standing blasts are remembered too.
        seen_.emplace_back(shot, p);
        // A blast that stays where it went off (a barrel's) is ground to keep off, as wide as it
        // reaches; walking or dashing into it costs as much as being caught by a warning.
        if (glm::length(s.velocity) < 0.5f)
            if (const auto* sphere = shot->gameObject->GetComponent<engine::SphereCollider>();
                sphere && sphere->isTrigger() && sphere->radius() > 1) {
                Zone blast;
                blast.centre = p;
                const engine::Vec3 scale = shot->transform()->lossyScale();
                blast.radius = sphere->radius() * std::max(scale.x, scale.z);
                v.zones.push_back(blast);
                // It is now a zone; counting it as a shot as well would push twice.
                continue;
            }
        v.shots.push_back(s);
    }
    // This frame's positions become last frame's, and the old buffer is kept for reuse without a
    // new allocation.
    lastSeen_.swap(seen_);
    Zone z;
    for (game::GroundWarning* w : game::GroundWarning::Live())
        if (&w->engine() == &e && w->isPlaying() && ZoneOf(w->outline, z) && near(z.centre))
            v.zones.push_back(z);
    for (game::WarningMarker* w : game::WarningMarker::Live())
        if (&w->engine() == &e && ZoneOf(w->area, z) &&
            glm::length(z.centre - v.me) < kLook + std::max(z.radius, z.halfLength))
            v.zones.push_back(z);
    for (const auto& ref : waves.ItemList) {
        game::Item* item = ref.Get();
        if (!item || !item->gameObject->activeInHierarchy() || item->IsPulled()) continue;
        const Vec2 p = Ground(item->transform()->position());
        if (!near(p)) continue;
        v.lures.push_back({p, LureWorth(item->itemType, v.healthShare, close)});
    }
}

void GoodPilot::Steer(engine::Engine& e, game::CharacterBase& character, game::UIGamePlay& hud,
                      game::JoystickInput& stick, game::WaveController& waves) {
    // Without a body there is no position to judge from; the stick keeps its last reading.
    if (!character.playerSelf) return;
    Gather(e, character, waves);
    const game::GameController* gc = game::GameController::CachedInstance();
    const int kills = gc && gc->inGameData ? gc->inGameData->totalKilled : 0;
    // Any change restarts the timer, a drop included, as when a new run counts from zero.
    // lastKills_ starts at -1, so the first frame does so too.
    if (kills != lastKills_) {
        lastKills_ = kills;
        sinceKill_ = 0;
    } else {
        sinceKill_ += e.time.deltaTime;
    }
    view_.pressing = sinceKill_ > kStallSeconds;
    const Move m = Decide(view_);
    Vec2 want = m.want;
    if (glm::length(want) < 0.15f) {
        // Nothing to chase or flee: a slow circle through the field finds the next drops.
        wander_ += e.time.deltaTime * 0.25f;
        // Turns a quarter radian per second, about 25 seconds a round; the second term draws the
        // circle towards the middle the further out it stands.
        want = Vec2(std::cos(wander_), std::sin(wander_)) - view_.me / kArenaLimit;
    }
    want = glm::normalize(want);
    // Danger turns it at once; otherwise it eases round, so two pulls do not shake it.
    const float ease = m.ring || m.inZone || m.dash ? 1.0f : 0.3f;
    // For a want exactly opposite, the blend of 0.7 and 0.3 would keep pointing the old way for
    // good; the tiny x term starts the turn when the two lie off the x axis.
    heading_ = glm::normalize(heading_ * (1 - ease) + want * ease + Vec2(1e-4f, 0));
    stick.SetReading(heading_.x, heading_.y);
    if (m.dash && character.CanDash) hud.DashBtn();
}

}  // namespace app
