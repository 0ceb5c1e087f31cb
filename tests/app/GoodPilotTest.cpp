// The good autopilot's judgement in small situations: out of a closing ring, out of a warned
// strip read off a real warning, and the cards a strong set is built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "app/GoodPilot.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/WarningMarkers.h"
#include "game/enemies/GroundWarning.h"
#include "game/waves/WarningMarker.h"

namespace {

using app::GoodPilot;
using engine::Vec2;
using Kind = game::CardItem::Kind;

constexpr float kPi = 3.14159265f;

GoodPilot::View Ring(int count, float radius, float arc = 2 * kPi) {
    GoodPilot::View v;
    for (int i = 0; i < count; ++i) {
        const float a = arc * static_cast<float>(i) / static_cast<float>(arc < 2 * kPi ? count - 1 : count);
        v.enemies.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return v;
}

// The angle between the way it goes and the nearest enemy.
float ClearanceToNearest(const GoodPilot::View& v, Vec2 want) {
    const Vec2 dir = glm::normalize(want);
    float best = kPi;
    for (const Vec2& e : v.enemies)
        best = std::min(best, std::acos(std::clamp(glm::dot(dir, glm::normalize(e)), -1.f, 1.f)));
    return best;
}

}  // namespace

TEST(GoodPilot, LeavesAClosingRingThroughAGapAndDashesOnceItIsClose) {
    // Twelve all round: their pushes cancel out, yet it must go somewhere, between two of them.
    struct Case {
        float radius;
        bool dash;
    };
    for (const Case& c : {Case{3.5f, true}, Case{7.5f, false}}) {
        const GoodPilot::View v = Ring(12, c.radius);
        const GoodPilot::Move m = GoodPilot::Decide(v);
        EXPECT_TRUE(m.ring) << c.radius;
        EXPECT_EQ(m.dash, c.dash) << c.radius;
        ASSERT_GT(glm::length(m.want), 1) << c.radius;
        EXPECT_GT(ClearanceToNearest(v, m.want), 0.2f) << "it runs into the ring at " << c.radius;
    }
    // A half circle is no ring: it walks away from it, to the open side.
    const GoodPilot::View half = Ring(8, 4, kPi);
    const GoodPilot::Move m = GoodPilot::Decide(half);
    EXPECT_FALSE(m.ring);
    EXPECT_LT(glm::normalize(m.want).y, -0.8f);
}

TEST(GoodPilot, StepsOutOfAWarnedStripSidewaysAndWillNotFetchAGemInIt) {
    engine::Engine e(1);
    engine::GameObject* attacker = e.CreateGameObject("Attacker");
    attacker->transform.SetPosition({10, 0, 4});
    attacker->transform.SetLocalEulerAngles({0, 90, 0});  // facing +x
    game::GroundWarning* line = game::content::AddLineWarning(&attacker->transform, 12, 3, 1.5f);
    e.Step(1.0f / 60);
    line->Play();
    EXPECT_NE(std::find(game::GroundWarning::Live().begin(), game::GroundWarning::Live().end(), line),
              game::GroundWarning::Live().end());

    GoodPilot::Zone zone;
    ASSERT_TRUE(GoodPilot::ZoneOf(line->outline, zone));
    EXPECT_FALSE(zone.disc);
    EXPECT_NEAR(zone.centre.x, 16, 1e-3f);
    EXPECT_NEAR(zone.centre.y, 4, 1e-3f);
    EXPECT_NEAR(std::fabs(zone.axis.x), 1, 1e-3f);
    EXPECT_NEAR(zone.halfLength, 6, 1e-3f);
    EXPECT_NEAR(zone.halfWidth, 1.5f, 1e-3f);

    // Standing a little off the strip's middle line, with a gem ahead along it.
    GoodPilot::View v;
    v.me = {15, 4.5f};
    v.zones.push_back(zone);
    v.lures.push_back({{20, 4}, 1});
    GoodPilot::Move m = GoodPilot::Decide(v);
    EXPECT_TRUE(m.inZone);
    const Vec2 dir = glm::normalize(m.want);
    EXPECT_GT(dir.y, 0.9f) << "it should leave across the strip, toward its nearer side";

    // Outside it, the gem in the strip loses to one a little further away outside it.
    v.me = {16, 9};
    v.lures = {{{16, 4}, 1}, {{16, 16}, 1}};
    m = GoodPilot::Decide(v);
    EXPECT_FALSE(m.inZone);
    EXPECT_GT(glm::normalize(m.want).y, 0.9f);

    attacker->SetActive(false);
    EXPECT_EQ(std::find(game::GroundWarning::Live().begin(), game::GroundWarning::Live().end(), line),
              game::GroundWarning::Live().end());
    e.scenes.DestroyAll();
}

TEST(GoodPilot, TakesNewSkillsUntilSixThenTheLevelThatAddsMostAndRerollsWhatIsNotWorthIt) {
    auto skill = [](game::SkillName s, int level, float added) {
        GoodPilot::Offer o;
        o.kind = Kind::Skill;
        o.skill = s;
        o.level = level;
        o.addedDamage = added;
        return o;
    };
    auto passive = [](game::PassiveName p) {
        GoodPilot::Offer o;
        o.kind = Kind::Passive;
        o.passive = p;
        return o;
    };
    auto plain = [](Kind k) {
        GoodPilot::Offer o;
        o.kind = k;
        return o;
    };
    using S = game::SkillName;
    using P = game::PassiveName;
    struct Case {
        const char* what;
        std::vector<GoodPilot::Offer> offers;
        int owned;
        float health;
        bool canReroll;
        int pick;
    };
    const std::vector<Case> cases = {
        {"a new skill beats a big level-up and the best passive",
         {skill(S::Nova, 4, 45), skill(S::Blade, 1, 20), passive(P::DMGBoost)},
         3,
         1,
         true,
         1},
        {"with six owned, the level that adds most",
         {skill(S::Nova, 3, 5), skill(S::Blade, 4, 30), passive(P::Dodge)},
         6,
         1,
         true,
         1},
        {"passives by the table",
         {passive(P::SpeedBoost), passive(P::DMGBoost), passive(P::Dodge)},
         6,
         1,
         true,
         1},
        {"a heal when badly hurt",
         {passive(P::Dodge), plain(Kind::Heal), plain(Kind::Gold)},
         6,
         0.2f,
         true,
         1},
        {"the cask rain is a new skill that seldom hits: a damage passive beats it",
         {skill(S::BoulderCrush, 1, 0), passive(P::DMGBoost), plain(Kind::Gold)},
         3,
         1,
         true,
         1},
        {"the cask rain still beats gold",
         {plain(Kind::Gold), skill(S::BoulderCrush, 1, 0), plain(Kind::Gold)},
         3,
         1,
         true,
         1},
        {"nothing worth it: reroll",
         {plain(Kind::Gold), plain(Kind::Heal), plain(Kind::Gold)},
         6,
         1,
         true,
         -1},
        {"nothing worth it and no reroll left: the best there is",
         {plain(Kind::Gold), plain(Kind::Heal), plain(Kind::Gold)},
         6,
         1,
         false,
         1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoodPilot::Choose(c.offers, c.owned, c.health, c.canReroll), c.pick) << c.what;
}

// A hazard's marker reads as the ground its widest part covers, from switch-on until it blinks out.
TEST(GoodPilot, AHazardMarkerIsSeenWhileItShowsAsItsWidestPart) {
    engine::Engine e(1);
    engine::GameObject* hazard = e.CreateGameObject("Hazard");
    hazard->SetActive(false);
    auto part = [&](const char* name, float width) {
        engine::GameObject* go = e.CreateGameObject(name, &hazard->transform);
        go->transform.SetLocalPosition({0, 0, 5});
        go->AddComponent<engine::MeshRenderer>()->mesh = engine::MeshShape::Box({width, 0.02f, 10});
    };
    part("Edge", 0.2f);
    part("Strip", 4);
    auto* marker = hazard->AddComponent<game::WarningMarker>();
    marker->seconds = 1;
    const auto& live = game::WarningMarker::Live();
    EXPECT_EQ(std::find(live.begin(), live.end(), marker), live.end());
    hazard->SetActive(true);
    e.Step(1.0f / 60);
    EXPECT_NE(std::find(live.begin(), live.end(), marker), live.end());
    GoodPilot::Zone zone;
    ASSERT_TRUE(GoodPilot::ZoneOf(marker->area, zone));
    EXPECT_NEAR(zone.halfWidth, 2, 1e-3f);
    EXPECT_NEAR(zone.halfLength, 5, 1e-3f);
    for (int i = 0; i < 90; ++i) e.Step(1.0f / 60);
    EXPECT_FALSE(hazard->activeSelf());
    EXPECT_EQ(std::find(live.begin(), live.end(), marker), live.end());
    e.scenes.DestroyAll();
}

// A shot flying at it pushes it out of the shot's lane; one flying past, or away, does not.
TEST(GoodPilot, SidestepsAShotComingAtIt) {
    GoodPilot::View v;
    v.shots.push_back({{-8, 0.3f}, {10, 0}});
    GoodPilot::Move m = GoodPilot::Decide(v);
    ASSERT_GT(glm::length(m.want), 0.5f);
    EXPECT_LT(glm::normalize(m.want).y, -0.9f) << "it should step off the lane, on its own side";
    for (const GoodPilot::Shot& s : {GoodPilot::Shot{{-8, 4}, {10, 0}}, GoodPilot::Shot{{-3, 0}, {-10, 0}}}) {
        v.shots = {s};
        EXPECT_LT(glm::length(GoodPilot::Decide(v).want), 1e-3f);
    }
}

// It keeps the crowd a few units off rather than far away: a lone enemy in the distance draws it
// in, one close by pushes it off; a barrel, a boss and a thrower are kept further than a plain
// enemy at the same spot, even with a gem beyond them.
TEST(GoodPilot, ClosesOnAFarEnemyAndKeepsBarrelsBossesAndThrowersFurtherOff) {
    GoodPilot::View v;
    v.enemies = {{0, 15}};
    EXPECT_GT(glm::normalize(GoodPilot::Decide(v).want).y, 0.9f) << "a far enemy draws it in";
    v.enemies = {{0, 3}};
    EXPECT_LT(glm::normalize(GoodPilot::Decide(v).want).y, -0.9f) << "a near one pushes it off";

    struct Case {
        const char* what;
        std::vector<Vec2> GoodPilot::View::*list;
        float at;
    };
    for (const Case& c :
         {Case{"barrel", &GoodPilot::View::blasts, 4.5f}, Case{"boss", &GoodPilot::View::bosses, 5},
          Case{"thrower", &GoodPilot::View::throwers, 6}}) {
        GoodPilot::View plain;
        plain.enemies = {{0, c.at}};
        plain.lures = {{{0, c.at + 3}, 1}};
        EXPECT_GT(GoodPilot::Decide(plain).want.y, 0)
            << c.what << ": a plain enemy there lets it fetch the gem";
        GoodPilot::View special = plain;
        (special.*c.list).push_back({0, c.at});
        EXPECT_LT(GoodPilot::Decide(special).want.y, 0) << c.what << " at " << c.at << " should push it back";
    }
}

// A lone thrower or boss out of its skills' reach keeps it off at first; once no kill has come for
// a while the player presses in and closes on it, or the wave never ends.
TEST(GoodPilot, PressesInOnABossOrThrowerWhenNoKillComes) {
    for (std::vector<Vec2> GoodPilot::View::*list : {&GoodPilot::View::bosses, &GoodPilot::View::throwers}) {
        GoodPilot::View v;
        v.enemies = {{0, 5}};
        (v.*list).push_back({0, 5});
        EXPECT_LT(GoodPilot::Decide(v).want.y, 0) << "kept off while kills come";
        v.pressing = true;
        EXPECT_GT(GoodPilot::Decide(v).want.y, 0) << "drawn in once the kills stall";
    }
}
