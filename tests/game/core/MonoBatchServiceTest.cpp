/*
 * Checks the service that holds behaviours in one array for frames and one for physics steps and
 * calls them from there. Some tests let the engine's Step register the behaviours through Start;
 * others add them by hand and call the service directly, so that slots and call counts can be
 * followed exactly. The counters in the small behaviours show who was called, and the slots show
 * how removal rearranges an array.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/MonoBatchService.h"

using namespace game;

namespace {

struct Counts {
    int frames = 0;
    int steps = 0;
};

struct BothBatched : BatchedBehaviour {
    Counts c;
    void BatchedFrame() override { ++c.frames; }
    void BatchedPhysicsStep() override { ++c.steps; }
};

// Has no frame override, so it belongs in the physics array alone. The onStep hook runs inside the
// service's pass, which lets a test change the array while it is being walked.
struct StepOnly : BatchedBehaviour {
    int steps = 0;
    std::function<void()> onStep;
    void BatchedPhysicsStep() override {
        ++steps;
        if (onStep) onStep();
    }
};

// Inherits the parent's override without declaring its own: the service never calls it.
struct StepOnlyChild : StepOnly {};

class MonoBatchServiceTest : public ::testing::Test {
protected:
    // The service comes first, so it exists before a test's behaviours start.
    MonoBatchServiceTest() {
        service = e.CreateGameObject("service")->AddComponent<MonoBatchService>();
    }
    // A destructor's body runs before the members are destroyed, so the objects go while the
    // engine is still whole.
    ~MonoBatchServiceTest() override { e.scenes.DestroyAll(); }
    template <class T>
    T* Make(const char* name = "b") {
        return e.CreateGameObject(name)->AddComponent<T>();
    }
    engine::Engine e;
    MonoBatchService* service = nullptr;
};

}  // namespace

TEST_F(MonoBatchServiceTest, ClassesLandInTheArraysOfWhatTheyThemselvesDeclare) {
    auto* both = Make<BothBatched>();
    auto* step = Make<StepOnly>();
    auto* child = Make<StepOnlyChild>();
    e.Step(0.02f);  // Start registers them; one fixed step and one frame
    EXPECT_EQ(service->frameCount(), 1);
    EXPECT_EQ(service->physicsStepCount(), 2);
    // The child class is looked up and remembered, but as having no physics step, which is why the
    // count above is 2 and not 3.
    EXPECT_TRUE(service->HasMethodMapping(typeid(StepOnlyChild)));
    EXPECT_FALSE(service->GetMethodMapping(typeid(StepOnlyChild)).HasPhysicsStep);
    // Registered at Start, before the frame's physics step, so already called once.
    EXPECT_EQ(both->c.frames, 1);
    EXPECT_EQ(both->c.steps, 1);
    EXPECT_EQ(step->steps, 1);
    EXPECT_EQ(child->steps, 0);
}

// Switching the object off does not unregister it, so the second step raises both counters to 2.
// Destroying it does, and its slot is empty after the next step.
TEST_F(MonoBatchServiceTest, SwitchedOffComponentsStayRegisteredAndKeepTheirCalls) {
    auto* b = Make<BothBatched>();
    e.Step(0.02f);
    b->gameObject->SetActive(false);
    e.Step(0.02f);
    EXPECT_EQ(b->c.steps, 2);
    EXPECT_EQ(b->c.frames, 2);
    e.Destroy(b->gameObject);
    e.Step(0.02f);
    EXPECT_EQ(service->frameCount(), 0);
    EXPECT_EQ(service->frameSlot(0), nullptr);
}

// With 999 entries one of the 1000 slots is free. The 1000th fills it and the array grows at once,
// before another entry needs the room.
TEST_F(MonoBatchServiceTest, ArrayGrowsByHundredWhenTheCountReachesItsLength) {
    std::vector<BothBatched*> all;
    for (int i = 0; i < 999; ++i) {
        all.push_back(Make<BothBatched>());
        service->AddBatchedBehaviour(all.back());
    }
    EXPECT_EQ(service->frameSlots(), 1000u);
    all.push_back(Make<BothBatched>());
    service->AddBatchedBehaviour(all.back());
    EXPECT_EQ(service->frameSlots(), 1100u);
    EXPECT_EQ(service->frameCount(), 1000);
    EXPECT_EQ(service->frameSlot(999), all.back());
}

// Slots a, b, c become c, b, empty when a goes, so removal does not keep the order. Removing c
// then moves b to slot 0, and removing b empties the array.
TEST_F(MonoBatchServiceTest, RemovalMovesTheLastIntoTheGapAndIgnoresStrangers) {
    auto* a = Make<BothBatched>("a");
    auto* b = Make<BothBatched>("b");
    auto* c = Make<BothBatched>("c");
    for (auto* x : {a, b, c}) service->AddBatchedBehaviour(x);
    service->RemoveBatchedBehaviour(a);
    EXPECT_EQ(service->frameCount(), 2);
    EXPECT_EQ(service->frameSlot(0), c);
    EXPECT_EQ(service->frameSlot(1), b);
    EXPECT_EQ(service->frameSlot(2), nullptr);
    auto* stranger = Make<BothBatched>("s");
    // This one was never added, so the call must leave the other entries in place.
    service->RemoveBatchedBehaviour(stranger);
    EXPECT_EQ(service->frameCount(), 2);
    service->RemoveBatchedBehaviour(c);
    service->RemoveBatchedBehaviour(b);
    EXPECT_EQ(service->frameCount(), 0);
    EXPECT_EQ(service->frameSlot(0), nullptr);
}

TEST_F(MonoBatchServiceTest, RemovalDuringAPassReadsTheCountOnce) {
    // Slots: first, a, b. While `first` runs, a is removed: b moves into a's slot, which comes
    // later in this pass, so b is still called; the old last slot is reported empty.
    auto* first = Make<StepOnly>("first");
    auto* a = Make<StepOnly>("a");
    auto* b = Make<StepOnly>("b");
    for (auto* x : {first, a, b}) service->AddBatchedBehaviour(x);
    first->onStep = [&] { service->RemoveBatchedBehaviour(a); };
    engine::LogCapture log;
    service->OnPhysicsStep();
    EXPECT_EQ(a->steps, 0);
    EXPECT_EQ(b->steps, 1);
    // The pass keeps its starting count of 3 and still visits the third slot, now empty, which
    // logs one error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "per-physics-step"), 1);
    // Now the removal happens while the last slot's component is being passed: the moved one
    // is not called again this pass.
    first->onStep = nullptr;
    // The array is now first, b. By the time b removes first and moves to slot 0, that slot has
    // already been passed.
    b->onStep = [&] { service->RemoveBatchedBehaviour(first); };
    service->OnPhysicsStep();
    EXPECT_EQ(first->steps, 2);
    EXPECT_EQ(b->steps, 2);
    EXPECT_EQ(service->physicsStepSlot(0), b);
}

TEST_F(MonoBatchServiceTest, ASecondServiceDestroysItselfAndTheFirstStaysInCharge) {
    e.Step(0.01f);
    EXPECT_EQ(MonoBatchService::instance, service);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> second(e.CreateGameObject("second"));
    second->AddComponent<MonoBatchService>();
    e.Step(0.01f);
    EXPECT_FALSE(second);
    EXPECT_EQ(MonoBatchService::instance, service);
    // The service in charge lives in the scene that is kept when others are loaded.
    EXPECT_EQ(service->gameObject->scene(), e.scenes.dontDestroyOnLoadScene());
}
