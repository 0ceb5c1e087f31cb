#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::vector<std::string>* g_events = nullptr;

struct Recorder : Component {
    std::string tag = "r";
    static void Note(const std::string& what) {
        if (g_events) g_events->push_back(what);
    }
    void Awake() override { Note(tag + ".Awake"); }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    void Start() override { Note(tag + ".Start"); }
    void FixedUpdate() override { Note(tag + ".FixedUpdate"); }
    void Update() override { Note(tag + ".Update"); }
    void LateUpdate() override { Note(tag + ".LateUpdate"); }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

struct OnlyUpdate : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

struct Nothing : Component {};

struct DerivedUpdate : OnlyUpdate {};
struct Other : Component {};
struct Another : Component {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override {
        e.scenes.DestroyAll();
        g_events = nullptr;
    }
    std::vector<std::string> events;
    Engine e;
};

}  // namespace

TEST_F(LifecycleTest, FirstFrameOrderOnActiveObject) {
    GameObject* go = e.CreateGameObject("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    e.Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndStartRunsOnce) {
    GameObject* go = e.CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    EXPECT_TRUE(events.empty());
    go->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    e.Step(0.001f);
    go->SetActive(false);
    go->SetActive(true);
    e.Step(0.001f);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                                "r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndDisabledComponentsGetNoCalls) {
    GameObject* parent = e.CreateGameObject("p");
    GameObject* child = e.CreateGameObject("c", &parent->transform);
    auto* r = child->AddComponent<Recorder>();
    r->tag = "c";
    e.Step(0.001f);
    events.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    e.Step(0.001f);
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable"}));
    events.clear();
    parent->SetActive(true);
    r->SetEnabled(false);
    e.Step(0.001f);
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnEnable", "c.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesGoEmpty) {
    GameObject* go = e.CreateGameObject("a");
    go->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    e.Step(0.001f);
    events.clear();
    e.Destroy(go);
    EXPECT_TRUE(ref);
    e.Step(0.001f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));

    // What comes after (in the same memory or the same handle slots, as it may) is not what the
    // old handles pointed at; the handles of the ones still there hold.
    Ref<Recorder> kept(e.CreateGameObject("kept")->AddComponent<Recorder>());
    for (int i = 0; i < 50; ++i) {
        Ref<GameObject> passing(e.CreateGameObject("passing"));
        e.Destroy(passing.Get());
        e.Step(0.001f);
        EXPECT_FALSE(passing);
        EXPECT_FALSE(ref);
        Ref<GameObject> fresh(e.CreateGameObject("fresh"));
        EXPECT_TRUE(fresh);
        EXPECT_FALSE(ref);
        EXPECT_FALSE(passing);
    }
    EXPECT_TRUE(kept);
}

// Lookups are remembered per object: the answers stay those of a search through the components
// as they are now, through components added, derived types and components destroyed.
TEST_F(LifecycleTest, RememberedLookupsFollowComponentsThatComeAndGo) {
    GameObject* go = e.CreateGameObject("a");
    EXPECT_EQ(go->GetComponent<OnlyUpdate>(), nullptr);
    auto* derived = go->AddComponent<DerivedUpdate>();
    EXPECT_EQ(go->GetComponent<OnlyUpdate>(), derived);
    auto* plain = go->AddComponent<OnlyUpdate>();
    EXPECT_EQ(go->GetComponent<OnlyUpdate>(), derived);  // still the first that is one
    EXPECT_EQ(go->GetComponent<DerivedUpdate>(), derived);
    // More types asked than the object remembers, then the first ones again.
    EXPECT_EQ(go->GetComponent<Nothing>(), nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
    EXPECT_EQ(go->GetComponent<Another>(), nullptr);
    EXPECT_EQ(go->GetComponent<DerivedUpdate>(), derived);
    auto* other = go->AddComponent<Other>();
    EXPECT_EQ(go->GetComponent<Other>(), other);  // asked before it came
    e.Destroy(derived);
    e.Step(0.02f);
    EXPECT_EQ(go->GetComponent<OnlyUpdate>(), plain);
    EXPECT_EQ(go->GetComponent<DerivedUpdate>(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInScaledTime) {
    GameObject* go = e.CreateGameObject("a");
    Ref<GameObject> ref(go);
    e.Destroy(go, 1.0f);
    e.time.timeScale = 0;
    for (int i = 0; i < 120; ++i) e.Step(1.0f / 60);
    EXPECT_TRUE(ref);
    e.time.timeScale = 1;
    for (int i = 0; i < 59; ++i) e.Step(1.0f / 60);
    EXPECT_TRUE(ref);
    e.Step(1.0f / 60);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, OnlyOverriddenCallbacksAreListed) {
    e.CreateGameObject("a")->AddComponent<Nothing>();
    EXPECT_EQ(e.updateListSize(), 0);
    auto* d = e.CreateGameObject("b")->AddComponent<DerivedUpdate>();
    EXPECT_EQ(e.updateListSize(), 1);
    EXPECT_EQ(d->callbackMask(), static_cast<uint32_t>(kCbUpdate));
    e.Step(0.001f);
    EXPECT_EQ(d->updates, 1);
}

// An idle component is passed by in every per-frame list and wakes in the place it had, also once
// the list has closed up around a component that left; switched off and on it stays idle.
TEST_F(LifecycleTest, AnIdleComponentIsSkippedAndWakesInItsPlace) {
    std::vector<Recorder*> r;
    for (const char* tag : {"a", "b", "c", "d"}) {
        r.push_back(e.CreateGameObject(tag)->AddComponent<Recorder>());
        r.back()->tag = tag;
    }
    e.Step(0.02f);
    // One frame's calls, tags only, each list after the other.
    auto frame = [&] {
        events.clear();
        e.Step(0.02f);
        std::string calls;
        for (const std::string& ev : events)
            if (ev.find("Update") != std::string::npos) calls += ev.substr(0, ev.find('.'));
        return calls;
    };
    r[1]->SetIdle(true);
    EXPECT_EQ(frame(), "acdacdacd");
    r[1]->SetIdle(false);
    EXPECT_EQ(frame(), "abcdabcdabcd");

    r[1]->SetIdle(true);
    e.Destroy(r[0]->gameObject);
    EXPECT_EQ(frame(), "acdacdacd");  // gone at the frame's end
    EXPECT_EQ(frame(), "cdcdcd");
    r[1]->gameObject->SetActive(false);
    r[1]->gameObject->SetActive(true);
    EXPECT_TRUE(r[1]->idle());
    EXPECT_EQ(frame(), "cdcdcd");
    // Switched on again it went to the end of the lists, as any component does.
    r[1]->SetIdle(false);
    r[3]->SetIdle(true);
    EXPECT_EQ(frame(), "cbcbcb");
}

TEST_F(LifecycleTest, TemplateInstantiationAwakensAfterTheWholeTreeIsBuilt) {
    struct NeedsChild : Component {
        bool sawChild = false;
        void Awake() override { sawChild = transform()->Find("child") != nullptr; }
    };
    Template t{"thing", [this](Transform* parent) {
                   GameObject* root = e.CreateGameObject("thing", parent);
                   root->AddComponent<NeedsChild>();
                   e.CreateGameObject("child", &root->transform);
                   return root;
               }};
    GameObject* a = e.Instantiate(t);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->GetComponent<NeedsChild>()->sawChild);
    GameObject* copy = e.Instantiate(*a);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_TRUE(copy->GetComponent<NeedsChild>()->sawChild);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int fixed = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++fixed;
            seenDelta = engine().time.deltaTime;
        }
    };
    auto* c = e.CreateGameObject("a")->AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);
    EXPECT_EQ(c->fixed, 50);
    EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);
    e.time.timeScale = 0;
    for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);
    EXPECT_EQ(c->fixed, 50);
    e.time.timeScale = 2;
    e.Step(1.0f);  // capped at 1/3 s, doubled: 2/3 s of game time
    EXPECT_EQ(c->fixed, 50 + 33);
    EXPECT_NEAR(e.time.deltaTime, 2.0f / 3.0f, 1e-5);
}

TEST_F(LifecycleTest, HierarchyLookupsAndWorldTransforms) {
    GameObject* root = e.CreateGameObject("root");
    GameObject* a = e.CreateGameObject("a", &root->transform);
    GameObject* b = e.CreateGameObject("Root_M", &a->transform);
    b->SetActive(false);
    b->AddComponent<OnlyUpdate>();
    EXPECT_EQ(root->transform.Find("a/Root_M"), &b->transform);
    EXPECT_EQ(root->transform.Find("Root_M"), &b->transform);
    EXPECT_EQ(root->GetComponentInChildren<OnlyUpdate>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<OnlyUpdate>(true), nullptr);
    root->transform.SetPosition({10, 0, 0});
    root->transform.SetEulerAngles({0, 90, 0});
    a->transform.SetLocalPosition({0, 0, 1});
    Vec3 p = a->transform.position();
    EXPECT_NEAR(p.x, 11, 1e-5);  // yaw 90 turns +Z toward +X
    EXPECT_NEAR(p.z, 0, 1e-5);
    Vec3 f = root->transform.forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    // A child's world rotation follows its parent's turn, read once before and once after (the
    // position read in between brings the world matrix up to date without it).
    EXPECT_NEAR(a->transform.forward().x, 1, 1e-5);
    root->transform.SetEulerAngles({0, 180, 0});
    EXPECT_NEAR(a->transform.position().x, 10, 1e-5);
    EXPECT_NEAR(a->transform.forward().z, -1, 1e-5);
    root->transform.SetEulerAngles({0, 90, 0});
    a->transform.SetParent(nullptr);
    EXPECT_NEAR(a->transform.position().x, 11, 1e-5);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    GameObject* go = e.CreateGameObject("a");
    auto* c = go->AddComponent<OnlyUpdate>();
    go->SetActive(false);
    EXPECT_EQ(e.FindObjectOfType<OnlyUpdate>(), nullptr);
    EXPECT_EQ(e.FindObjectOfType<OnlyUpdate>(true), c);
}

TEST(TransformVersion, EveryMoveAfterAReadCountsDownTheWholeSubtree) {
    Engine e;
    GameObject* root = e.CreateGameObject("root");
    GameObject* child = e.CreateGameObject("child", &root->transform);
    (void)child->transform.position();  // read: both are up to date
    uint32_t before = child->transform.version();
    root->transform.SetPosition({1, 0, 0});
    EXPECT_NE(child->transform.version(), before);
    // Further moves before anyone reads need not walk the subtree again, but the pose is right.
    root->transform.SetPosition({2, 0, 0});
    root->transform.SetPosition({3, 0, 0});
    EXPECT_NEAR(child->transform.position().x, 3, 1e-6);
    uint32_t read = child->transform.version();
    root->transform.SetPosition({4, 0, 0});
    EXPECT_NE(child->transform.version(), read);
}
