#include <algorithm>
#include <functional>
#include <vector>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

class PhysicsContactsTest : public PhysicsFixture {
protected:
    // Steps of the log entries of one kind.
    static std::vector<int64_t> StepsOf(const Listener& l, const std::string& what) {
        std::vector<int64_t> out;
        for (auto& h : l.heard)
            if (h.what == what) out.push_back(h.step);
        return out;
    }
};

}  // namespace

TEST_F(PhysicsContactsTest, TriggerHearsEnterOnceStayEveryStepAndExitOnce) {
    BoxCollider* zone = TriggerBox({0, 0, 0}, {2, 2, 2});
    auto* zoneEar = zone->gameObject->AddComponent<Listener>();
    Rigidbody* mover = Ball({-3, 0, 0}, 0.25f, 1, true, "mover");
    auto* moverEar = mover->gameObject->AddComponent<Listener>();
    Collider* moverCollider = mover->GetComponent<Collider>();
    for (int i = 1; i <= 60; ++i) {
        mover->MovePosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    for (Listener* ear : {zoneEar, moverEar}) {
        auto enters = StepsOf(*ear, "TriggerEnter");
        auto stays = StepsOf(*ear, "TriggerStay");
        auto exits = StepsOf(*ear, "TriggerExit");
        ASSERT_EQ(enters.size(), 1u);
        ASSERT_EQ(exits.size(), 1u);
        // Inside from x = -1.25 to 1.25: 25 steps of 0.1 m, every one between Enter and Exit a Stay.
        EXPECT_NEAR(static_cast<double>(exits[0] - enters[0]), 25.0, 1.0);
        ASSERT_EQ(stays.size(), static_cast<size_t>(exits[0] - enters[0] - 1));
        for (size_t k = 0; k < stays.size(); ++k) EXPECT_EQ(stays[k], enters[0] + 1 + static_cast<int64_t>(k));
    }
    EXPECT_EQ(zoneEar->heard[0].other, moverCollider);
    EXPECT_EQ(moverEar->heard[0].other, zone);
    EXPECT_EQ(zoneEar->Count("CollisionEnter"), 0);
}

namespace {
struct Pusher : Component {
    Vec3 force{0, 0, 0};
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force); }
};
}  // namespace

TEST_F(PhysicsContactsTest, DynamicBodiesHearCollisionEnterAndExitWithContactsSeenFromEachSide) {
    world.SetGravity({0, 0, 0});
    Rigidbody* a = Ball({-1, 0, 0}, 0.5f, 1, false, "a");
    Rigidbody* b = Ball({1, 0, 0}, 0.5f, 1, false, "b");
    auto* earA = a->gameObject->AddComponent<Listener>();
    auto* earB = b->gameObject->AddComponent<Listener>();
    // Driven into each other and kept pressed together.
    auto* pushA = a->gameObject->AddComponent<Pusher>();
    auto* pushB = b->gameObject->AddComponent<Pusher>();
    pushA->force = {2, 0, 0};
    pushB->force = {-2, 0, 0};
    a->SetVelocity({2, 0, 0});
    b->SetVelocity({-2, 0, 0});
    Steps(40);
    ASSERT_EQ(earA->Count("CollisionEnter"), 1);
    ASSERT_EQ(earB->Count("CollisionEnter"), 1);
    EXPECT_EQ(earA->Count("CollisionExit"), 0);
    const Collision& seenByA = earA->lastEnter;
    EXPECT_EQ(seenByA.collider, b->GetComponent<Collider>());
    EXPECT_EQ(seenByA.rigidbody, b);
    EXPECT_EQ(seenByA.gameObject, b->gameObject);
    ASSERT_GE(seenByA.contactCount, 1);
    EXPECT_NEAR(seenByA.contacts[0].normal.x, -1.0f, 1e-3f);  // a is pushed back toward -X
    EXPECT_NEAR(seenByA.contacts[0].point.x, 0.0f, 0.05f);
    EXPECT_EQ(seenByA.contacts[0].thisCollider, a->GetComponent<Collider>());
    EXPECT_LT(seenByA.relativeVelocity.x, -4.0f);  // b came at a at the closing speed
    EXPECT_LT(seenByA.impulse.x, 0.0f);
    const Collision& seenByB = earB->lastEnter;
    EXPECT_NEAR(seenByB.contacts[0].normal.x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(seenByB.relativeVelocity.x, -seenByA.relativeVelocity.x);
    EXPECT_FLOAT_EQ(seenByB.impulse.x, -seenByA.impulse.x);

    pushA->force = pushB->force = {0, 0, 0};
    a->SetVelocity({-3, 0, 0});
    b->SetVelocity({3, 0, 0});
    Steps(5);
    EXPECT_EQ(earA->Count("CollisionExit"), 1);
    EXPECT_EQ(earB->Count("CollisionExit"), 1);
    EXPECT_EQ(earA->heard.back().other, b->GetComponent<Collider>());
}

TEST_F(PhysicsContactsTest, ChildCollidersAreOneBodyAndReportToTheChildAndTheBodyObject) {
    BoxCollider* ground = Ground();
    auto* groundEar = ground->gameObject->AddComponent<Listener>();
    GameObject* root = e.CreateGameObject("root");
    root->transform.SetPosition({0, 2, 0});
    GameObject* arm = e.CreateGameObject("arm", &root->transform);
    arm->transform.SetLocalPosition({1, 0, 0});
    // The collider is in the world before the body that adopts it.
    auto* armBox = arm->AddComponent<BoxCollider>();
    armBox->SetSize({0.5f, 0.5f, 0.5f});
    auto* rb = root->AddComponent<Rigidbody>();
    auto* torso = root->AddComponent<SphereCollider>();
    auto* rootEar = root->AddComponent<Listener>();
    auto* armEar = arm->AddComponent<Listener>();
    EXPECT_EQ(armBox->attachedRigidbody(), rb);
    EXPECT_EQ(torso->attachedRigidbody(), rb);
    Steps(100);

    // One rigid body: the arm stays where it was relative to the root while both rest on the ground.
    EXPECT_NEAR(glm::distance(arm->transform.position(), root->transform.position()), 1.0f, 1e-3f);
    EXPECT_LT(root->transform.position().y, 0.6f);
    ASSERT_EQ(armEar->Count("CollisionEnter"), 1);
    EXPECT_EQ(armEar->heard[0].other, ground);
    EXPECT_EQ(armEar->lastEnter.contacts[0].thisCollider, armBox);
    // The body's object hears its own collider's pair and the arm's.
    EXPECT_EQ(rootEar->Count("CollisionEnter"), 2);
    int groundPairs = 0;
    for (auto& h : groundEar->heard) groundPairs += h.what == "CollisionEnter";
    EXPECT_EQ(groundPairs, 2);
    EXPECT_EQ(groundEar->lastEnter.gameObject, root);
    EXPECT_EQ(groundEar->lastEnter.rigidbody, rb);
    bool armSeen = false;
    for (auto& h : groundEar->heard) armSeen = armSeen || h.other == armBox;
    EXPECT_TRUE(armSeen);
}

// Only the body's object listens: its child collider's contacts reach it all the same, although
// neither the child nor what it touches has an ear.
TEST_F(PhysicsContactsTest, TheBodysObjectAloneHearsItsChildCollidersContacts) {
    Ground();
    GameObject* root = e.CreateGameObject("root");
    root->transform.SetPosition({0, 2, 0});
    GameObject* foot = e.CreateGameObject("foot", &root->transform);
    foot->transform.SetLocalPosition({0, -0.5f, 0});
    auto* footBox = foot->AddComponent<BoxCollider>();
    footBox->SetSize({0.5f, 0.5f, 0.5f});
    root->AddComponent<Rigidbody>();
    auto* rootEar = root->AddComponent<Listener>();
    Steps(100);
    ASSERT_EQ(rootEar->Count("CollisionEnter"), 1);
    EXPECT_EQ(rootEar->lastEnter.contacts[0].thisCollider, footBox);
}

// A collider with an object of its own is brought up to date only when its transform or layer
// changed; each row changes one thing (directly, through a parent, on an object with two such
// colliders, or just before one of them leaves) and the very next step must show it.
TEST_F(PhysicsContactsTest, ACollidersOwnObjectFollowsEveryChangeByTheNextStep) {
    GameObject* holder = e.CreateGameObject("holder");
    BoxCollider* zone = TriggerBox({20, 0, 0}, {1, 1, 1});
    zone->transform()->SetParent(&holder->transform);
    auto* second = zone->gameObject->AddComponent<SphereCollider>();
    second->SetRadius(0.4f);
    second->SetTrigger(true);
    Rigidbody* visitor = Ball({0, 0, 0}, 0.25f, 1, true, "visitor");
    visitor->SetUseGravity(false);
    auto* ear = visitor->gameObject->AddComponent<Listener>();
    world.IgnoreLayerCollision(3, 0);
    // Which of the zone's colliders the visitor is inside of, as of the last step.
    auto inside = [&] {
        std::vector<Collider*> in;
        for (const auto& h : ear->heard)
            if (h.step == e.time.fixedStepCount && (h.what == "TriggerEnter" || h.what == "TriggerStay"))
                in.push_back(h.other);
        std::sort(in.begin(), in.end());
        return in;
    };
    std::vector<Collider*> both = {zone, second};
    std::sort(both.begin(), both.end());
    struct Row {
        const char* change;
        std::function<void()> apply;
        std::vector<Collider*> in;
    };
    const std::vector<Row> rows = {
        {"moved onto the visitor", [&] { zone->transform()->SetPosition({0, 0, 0}); }, both},
        {"its holder moves off", [&] { holder->transform.SetPosition({20, 0, 0}); }, {}},
        {"and back", [&] { holder->transform.SetPosition({0, 0, 0}); }, both},
        {"on a layer the visitor's ignores", [&] { zone->gameObject->SetLayer(3); }, {}},
        {"back on its own", [&] { zone->gameObject->SetLayer(0); }, both},
        {"moved off as the sphere leaves",
         [&] {
             zone->transform()->SetPosition({20, 0, 0});
             second->SetEnabled(false);
         },
         {}},
        {"the box comes back alone", [&] { zone->transform()->SetPosition({0, 0, 0}); }, {zone}},
    };
    Steps(1);
    ASSERT_TRUE(inside().empty());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        row.apply();
        Steps(1);
        EXPECT_EQ(inside(), row.in);
    }
}

TEST_F(PhysicsContactsTest, IgnoredLayerPairsNeverMeet) {
    BoxCollider* ground = Ground();
    auto* groundEar = ground->gameObject->AddComponent<Listener>();
    world.IgnoreLayerCollision(8, kGroundLayer);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(kGroundLayer, 8));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(kGroundLayer, 9));
    Rigidbody* ghost = Ball({0, 1, 0});
    ghost->gameObject->SetLayer(8);
    Rigidbody* solid = Ball({3, 1, 0});
    solid->gameObject->SetLayer(9);
    Steps(60);
    EXPECT_LT(ghost->transform()->position().y, -2.0f);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
    ASSERT_EQ(groundEar->Count("CollisionEnter"), 1);
    EXPECT_EQ(groundEar->heard[0].other, solid->GetComponent<Collider>());

    // A change to the matrix applies from the next step, to bodies already resting too.
    world.IgnoreLayerCollision(9, kGroundLayer);
    Steps(5);
    EXPECT_EQ(groundEar->Count("CollisionExit"), 1);
    EXPECT_LT(solid->transform()->position().y, 0.45f);
}

TEST_F(PhysicsContactsTest, LeavingTheWorldSendsExitAndComingBackUsesTheCurrentTransform) {
    enum class Leave { DisableCollider, DeactivateObject };
    for (Leave how : {Leave::DisableCollider, Leave::DeactivateObject}) {
        SCOPED_TRACE(how == Leave::DisableCollider ? "disable collider" : "deactivate object");
        world.SetGravity({0, 0, 0});
        BoxCollider* zone = TriggerBox({0, 0, 0}, {2, 2, 2});
        auto* zoneEar = zone->gameObject->AddComponent<Listener>();
        Rigidbody* ball = Ball({0, 0, 0}, 0.25f);
        auto* ballEar = ball->gameObject->AddComponent<Listener>();
        Collider* ballCollider = ball->GetComponent<Collider>();
        Steps(2);
        ASSERT_EQ(zoneEar->Count("TriggerEnter"), 1);

        if (how == Leave::DisableCollider)
            ballCollider->SetEnabled(false);
        else
            ball->gameObject->SetActive(false);
        // Heard at once, before any step.
        EXPECT_EQ(zoneEar->Count("TriggerExit"), 1);
        EXPECT_EQ(zoneEar->heard.back().other, ballCollider);
        // The ball's own object hears it only while active.
        EXPECT_EQ(ballEar->Count("TriggerExit"), how == Leave::DisableCollider ? 1 : 0);
        int stays = zoneEar->Count("TriggerStay");
        Steps(3);
        EXPECT_EQ(zoneEar->Count("TriggerStay"), stays);
        EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 0.5f).size() == 1);  // only the zone

        ball->transform()->SetPosition({10, 0, 0});
        if (how == Leave::DisableCollider)
            ballCollider->SetEnabled(true);
        else
            ball->gameObject->SetActive(true);
        Steps(2);
        EXPECT_EQ(zoneEar->Count("TriggerEnter"), 1);
        EXPECT_FLOAT_EQ(ball->position().x, 10.0f);
        auto near = world.OverlapSphere({10, 0, 0}, 0.1f);
        ASSERT_EQ(near.size(), 1u);
        EXPECT_EQ(near[0], ballCollider);

        ball->transform()->SetPosition({0.5f, 0, 0});
        Steps(1);
        EXPECT_EQ(zoneEar->Count("TriggerEnter"), 2);
        e.DestroyImmediate(zone->gameObject);
        EXPECT_EQ(ballEar->Count("TriggerExit"), how == Leave::DisableCollider ? 2 : 1);
        e.DestroyImmediate(ball->gameObject);
    }
}

namespace {
// Destroys whatever enters, spawns a replacement far away, and switches itself off on the third.
struct Killer : Component {
    int kills = 0;
    void OnTriggerEnter(Collider* other) override {
        ++kills;
        engine().DestroyImmediate(other->attachedRigidbody()->gameObject);
        GameObject* spawned = engine().CreateGameObject("spawned");
        spawned->transform.SetPosition({50.0f + 3.0f * static_cast<float>(kills), 0, 0});
        spawned->AddComponent<Rigidbody>();
        spawned->AddComponent<SphereCollider>();
        if (kills == 3) gameObject->SetActive(false);
    }
};
}  // namespace

TEST_F(PhysicsContactsTest, CallbacksMayDestroyDeactivateAndSpawnMidDispatch) {
    world.SetGravity({0, 0, 0});
    // Two overlapping zones: the killer and a witness that hears the same victims in the same step.
    BoxCollider* killerZone = TriggerBox({0, 0, 0}, {4, 4, 4});
    auto* killer = killerZone->gameObject->AddComponent<Killer>();
    BoxCollider* witnessZone = TriggerBox({0, 0, 0}, {4, 4, 4});
    witnessZone->gameObject->AddComponent<Listener>();
    std::vector<Listener*> victimEars;
    for (int i = 0; i < 4; ++i) {
        Rigidbody* v = Ball({-4.0f + 0.5f * static_cast<float>(i), 0, 0}, 0.2f, 1, false, "victim");
        v->SetVelocity({10, 0, 0});
        victimEars.push_back(v->gameObject->AddComponent<Listener>());
    }
    // A victim whose own callback destroys the witness zone while the witness is due to hear it.
    victimEars[0]->onTriggerEnter = [&](Collider* other) {
        if (other == witnessZone) e.DestroyImmediate(other->gameObject);
    };
    Steps(30);
    EXPECT_EQ(killer->kills, 3);
    EXPECT_FALSE(killerZone->gameObject->activeSelf());
    EXPECT_EQ(world.bodyCount(), 4);  // one victim outlived the killer, three spawned
    EXPECT_EQ(world.colliderCount(), 4);
    Steps(5);
}

TEST_F(PhysicsContactsTest, QueriesSeeExactShapesLayersAndTriggers) {
    world.SetGravity({0, 0, 0});
    GameObject* s = e.CreateGameObject("sphere");
    auto* sphere = s->AddComponent<SphereCollider>();
    GameObject* c = e.CreateGameObject("capsule");
    c->transform.SetPosition({4, 0, 0});
    auto* capsule = c->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);  // along X: from x = 3 to x = 5
    GameObject* b = e.CreateGameObject("box");
    b->SetLayer(9);
    b->transform.SetPosition({0, 0, 4});
    b->transform.SetEulerAngles({0, 45, 0});
    auto* box = b->AddComponent<BoxCollider>();
    TriggerBox({0, 4, 0}, {1, 1, 1});
    Rigidbody* mover = Ball({-4, 0, 0}, 0.5f);

    EXPECT_EQ(world.OverlapSphere({1.1f, 0, 0}, 0.65f), std::vector<Collider*>{sphere});
    EXPECT_EQ(world.OverlapSphere({2.6f, 0, 0}, 0.5f), std::vector<Collider*>{capsule});
    // The box's corner points along +X after the turn: 0.707 from its centre.
    EXPECT_EQ(world.OverlapSphere({1.0f, 0, 4}, 0.3f), std::vector<Collider*>{box});
    EXPECT_TRUE(world.OverlapSphere({1.0f, 0, 4}, 0.3f, ~(1u << 9)).empty());
    EXPECT_EQ(world.OverlapSphere({0, 4, 0}, 0.1f).size(), 1u);
    EXPECT_TRUE(world.OverlapSphere({0, 4, 0}, 0.1f, PhysicsWorld::kAllLayers, false).empty());
    // A body moved by game code since the last step is found where it is now.
    Steps(1);
    mover->transform()->SetPosition({-8, 0, 0});
    EXPECT_EQ(world.OverlapSphere({-8, 0, 0}, 0.1f), std::vector<Collider*>{mover->GetComponent<Collider>()});

    EXPECT_NEAR(box->ClosestPoint({5, 0, 4}).x, 0.7071f, 1e-3f);
    Vec3 onCapsule = capsule->ClosestPoint({4.5f, 3, 0});
    EXPECT_NEAR(onCapsule.x, 4.5f, 1e-4f);
    EXPECT_NEAR(onCapsule.y, 0.5f, 1e-4f);
    EXPECT_EQ(sphere->ClosestPoint({0.1f, 0, 0}), Vec3(0.1f, 0, 0));  // inside
    Bounds cb = capsule->bounds();
    EXPECT_NEAR(cb.extents.x, 1.0f, 1e-4f);
    EXPECT_NEAR(cb.extents.y, 0.5f, 1e-4f);
    EXPECT_NEAR(box->bounds().extents.x, 0.7071f, 1e-3f);

    // Static geometry follows its transform.
    c->transform.SetPosition({4, 0, -6});
    EXPECT_TRUE(world.OverlapSphere({4, 0, 0}, 0.5f).empty());
    EXPECT_EQ(world.OverlapSphere({4, 0, -6}, 0.1f), std::vector<Collider*>{capsule});
    c->transform.SetPosition({4, 0, 0});

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({10, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, PhysicsWorld::kAllLayers, false));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, 1, 0}, hit));
}

namespace {
// A pile of balls dropped onto each other, with every contact callback written down.
std::vector<std::string> RunPile(std::vector<Vec3>& finalPositions) {
    Engine e;
    std::vector<std::string> log;
    struct Logger : Component {
        std::vector<std::string>* log = nullptr;
        int index = 0;
        void OnCollisionEnter(const Collision& c) override { log->push_back(std::to_string(index) + "+" + c.gameObject->name); }
        void OnCollisionExit(const Collision& c) override { log->push_back(std::to_string(index) + "-" + c.gameObject->name); }
    };
    GameObject* ground = e.CreateGameObject("ground");
    ground->transform.SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = e.CreateGameObject("ball" + std::to_string(i));
        go->transform.SetPosition({0.13f * static_cast<float>(i % 5), 1.0f + 0.9f * static_cast<float>(i), 0.07f * static_cast<float>(i % 3)});
        balls.push_back(go->AddComponent<Rigidbody>());
        go->AddComponent<SphereCollider>()->SetRadius(0.4f);
        auto* logger = go->AddComponent<Logger>();
        logger->log = &log;
        logger->index = i;
    }
    for (int i = 0; i < 200; ++i) e.Step(0.02f);
    for (Rigidbody* b : balls) finalPositions.push_back(b->position());
    return log;
}
}  // namespace

TEST_F(PhysicsContactsTest, TheSameSceneRunsTheSameWayTwice) {
    std::vector<Vec3> first, second;
    std::vector<std::string> firstLog = RunPile(first);
    std::vector<std::string> secondLog = RunPile(second);
    EXPECT_GT(firstLog.size(), 20u);
    EXPECT_EQ(firstLog, secondLog);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "ball " << i;
}

TEST_F(PhysicsContactsTest, ATriggerSweptOverABodyAtRestIsHeardByBothAndLeavesItAtRest) {
    Ground();
    Rigidbody* ball = Ball({0, 0.5f, 0});
    auto* ballEar = ball->gameObject->AddComponent<Listener>();
    Steps(200);
    ASSERT_TRUE(ball->IsSleeping());
    // A trigger with no body of its own, moved by its transform, as a thrown knife is.
    BoxCollider* zone = TriggerBox({-4, 0.5f, 0}, {1, 1, 1});
    auto* zoneEar = zone->gameObject->AddComponent<Listener>();
    for (int i = 1; i <= 80; ++i) {
        zone->transform()->SetPosition({-4 + 0.1f * static_cast<float>(i), 0.5f, 0});
        Steps(1);
    }
    for (Listener* ear : {zoneEar, ballEar}) {
        auto enters = StepsOf(*ear, "TriggerEnter");
        auto exits = StepsOf(*ear, "TriggerExit");
        ASSERT_EQ(enters.size(), 1u);
        ASSERT_EQ(exits.size(), 1u);
        // Overlapping from x = -1 to 1: 20 steps of 0.1 m, a Stay on each between Enter and Exit.
        EXPECT_NEAR(static_cast<double>(exits[0] - enters[0]), 20.0, 1.0);
        EXPECT_EQ(StepsOf(*ear, "TriggerStay").size(), static_cast<size_t>(exits[0] - enters[0] - 1));
    }
    EXPECT_TRUE(ball->IsSleeping());
}
