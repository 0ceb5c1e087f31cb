#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "game/rewards/CardItem.h"
#include "game/skills/SkillName.h"

namespace engine {
class Engine;
class Transform;
class MeshRenderer;
}  // namespace engine

namespace game {
class CharacterBase;
class EnemySkillDamage;
class JoystickInput;
class UICardReward;
class UIGamePlay;
class WaveController;
}  // namespace game

namespace app {

// The autopilot that plays like a good player. Each frame it looks at what is around the
// character on the ground (enemies, enemy shots, warned areas; gems, pickups and chests), weighs
// what pushes it away against what draws it in, and steers there; it dashes out of a closing
// ring, out of a warned area it cannot walk out of in time, and out of a crowd. Level-up cards are
// taken by worth: new skills until six are owned, then the levels that add most damage, passives
// by a table of their worth (docs/balance.md), a heal when hurt; with nothing worth taking it
// spends a free reroll. The judgement (Decide, Choose) reads plain views, so tests can set up a
// situation without a run.
class GoodPilot {
public:
    static constexpr float kLook = 30;  // what lies further away is not looked at
    // Enemies nearer than kAvoidRange push it away, with the cube of their nearness; with nothing
    // to pick up, an enemy further than kEngageRange draws it in. It so keeps the crowd a few
    // units off, inside its skills' reach: kept at 12, it killed a third as many and fell behind
    // on levels (docs/balance.md).
    static constexpr float kAvoidRange = 8;
    static constexpr float kAvoidWeight = 4;
    static constexpr float kEngageRange = 6;
    static constexpr float kEngageWeight = 0.8f;
    // Further pushes, growing straight from the edge of their range: barrels (their blast when
    // broken reaches past their touch), bosses (beyond their close attacks) and throwers (out of
    // the reach that sets off their volleys).
    static constexpr float kBlastRange = 6;
    static constexpr float kBlastWeight = 6;
    static constexpr float kBossRange = 7;
    static constexpr float kBossWeight = 4;
    static constexpr float kThrowerRange = 11;
    static constexpr float kThrowerWeight = 5;
    // A player kept off a thrower or a boss whose skills reach less far never kills it, and the
    // run stalls (a ninja wave or a boss fight of a quarter of an hour). With no kill for
    // kStallSeconds it presses in: those pushes shrink to kPressShare until the next kill.
    static constexpr float kStallSeconds = 12;
    static constexpr float kPressShare = 0.15f;
    static constexpr float kPressEngageRange = 3;  // and it then closes in nearer and harder
    static constexpr float kPressEngageWeight = 2;
    static constexpr float kCrowdRange = 2.5f;
    static constexpr int kCrowdSize = 4;
    static constexpr float kRingRange = 8;      // enemies this near may close a ring around it
    static constexpr int kRingSize = 6;         // so many of them, with no gap wider than kRingGap
    static constexpr float kRingGap = 1.75f;    // radians
    static constexpr float kRingDash = 6.5f;    // the ring's mean distance at which it dashes out
    static constexpr float kZoneMargin = 1.2f;  // it keeps this far outside a warned area
    static constexpr float kZoneDash = 1.5f;    // deeper than this inside one, it dashes out
    static constexpr float kShotLook = 12;      // a shot further along its way than this is ignored
    static constexpr float kShotWidth = 2;      // half the lane a shot sweeps
    static constexpr float kArenaLimit = 80;
    static constexpr float kEdgeMargin = 12;
    static constexpr float kGuardedRange = 2.5f;  // an enemy this near a pickup stands in the way
    static constexpr float kGuardCost = 3;
    static constexpr int kLureCandidates = 6;  // the nearest pickups weighed in full
    static constexpr float kWorthTaking = 30;  // a card below this is not worth taking
    static constexpr float kBombReach = 12;    // a nuclear bomb pickup is worth more for each enemy this near
    static constexpr float kWeakSkillWorth = 45;  // a new skill that seldom hits anything

    // A warned area on the ground: a disc, or a strip along `axis` (a unit vector).
    struct Zone {
        engine::Vec2 centre{0, 0};
        bool disc = true;
        float radius = 0;
        engine::Vec2 axis{0, 1};
        float halfLength = 0, halfWidth = 0;
    };
    struct Shot {
        engine::Vec2 at{0, 0};
        engine::Vec2 velocity{0, 0};
    };
    // Something worth walking to; a gem is worth 1.
    struct Lure {
        engine::Vec2 at{0, 0};
        float worth = 1;
    };
    // What the character sees this frame, on the ground plane (x, z).
    struct View {
        engine::Vec2 me{0, 0};
        float healthShare = 1;
        std::vector<engine::Vec2> enemies;
        // Among the enemies: those that blow up when broken (their blast hurts whoever stands
        // beside them, so the skills must break them at a distance), and the bosses.
        std::vector<engine::Vec2> blasts;
        std::vector<engine::Vec2> bosses;
        std::vector<engine::Vec2> throwers;  // kinds that throw volleys at whoever comes in reach
        bool pressing = false;               // no kill for a while: it closes in on bosses and throwers
        std::vector<Shot> shots;
        std::vector<Zone> zones;
        std::vector<Lure> lures;
    };
    struct Move {
        engine::Vec2 want{0, 0};  // where to go; zero when nothing pulls or pushes
        bool dash = false;
        bool ring = false;    // a ring was closing around it
        bool inZone = false;  // it stood in (or at the edge of) a warned area
    };
    static Move Decide(const View& view);
    // The ground a warning's area part covers: a disc for a cylinder, a strip for a plane or a
    // box; false when it covers nothing.
    static bool ZoneOf(const engine::MeshRenderer* area, Zone& zone);

    // One card of an offer as the judgement sees it.
    struct Offer {
        game::CardItem::Kind kind = game::CardItem::Kind::Gold;
        game::SkillName skill = game::SkillName::None;
        game::PassiveName passive = game::PassiveName::None;
        int level = 1;          // the level the card grants
        float addedDamage = 0;  // per second, for skill cards
    };
    static float Worth(const Offer& offer, int skillsOwned, float healthShare);
    // The card to take, or -1 when none is worth taking and a reroll is left.
    static int Choose(const std::vector<Offer>& offers, int skillsOwned, float healthShare, bool canReroll);
    // The worth of a passive, whatever its level (the table of docs/balance.md).
    static float PassiveWorth(game::PassiveName passive);

    // The live run: looks around, decides and moves the stick; dashes through the HUD.
    void Steer(engine::Engine& e, game::CharacterBase& character, game::UIGamePlay& hud,
               game::JoystickInput& stick, game::WaveController& waves);
    // The offer's card to take (-1: reroll), read off the panel on show.
    int ChooseCard(const game::UICardReward& cards, const game::CharacterBase* character);

    const View& view() const { return view_; }

private:
    void Gather(engine::Engine& e, game::CharacterBase& character, game::WaveController& waves);

    View view_;
    std::vector<Offer> offers_;
    // What each enemy body is, looked up once: a pooled body always comes back as its kind.
    enum class Sort : unsigned char { Plain, Blast, Boss, Thrower };
    std::unordered_map<const engine::Transform*, Sort> sorts_;
    const game::WaveController* sortsOf_ = nullptr;  // the run the sorts were learnt in
    // Where each enemy shot was on the last frame, for those moved without a velocity.
    std::vector<std::pair<const game::EnemySkillDamage*, engine::Vec2>> seen_;
    std::vector<std::pair<const game::EnemySkillDamage*, engine::Vec2>> lastSeen_;
    engine::Vec2 heading_{0, 1};
    float wander_ = 0;
    int lastKills_ = -1;
    float sinceKill_ = 0;
};

}  // namespace app
