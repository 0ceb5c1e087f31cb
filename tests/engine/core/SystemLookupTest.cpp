#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Counter : EngineSystem {
    explicit Counter(Engine&) {}
    int n = 0;
};
struct Derived : EngineSystem {
    explicit Derived(Engine&) {}
};
// A system that looks another one up while it goes, as a world tearing down its parts does.
struct LooksUpOnTheWayOut : EngineSystem {
    explicit LooksUpOnTheWayOut(Engine& e) : engine(e) {}
    ~LooksUpOnTheWayOut() override { sawCounterAtTheEnd = engine.FindSystem<Counter>() != nullptr; }
    Engine& engine;
    static inline bool sawCounterAtTheEnd = false;
};

}  // namespace

// Systems are remembered after the first look-up; each engine must still get its own, and a
// system created after a failed look-up must be found.
TEST(SystemLookup, EachEngineFindsItsOwnSystemsAndLateOnesAreFound) {
    Engine a(1);
    Engine b(2);
    EXPECT_EQ(a.FindSystem<Counter>(), nullptr);
    a.System<Counter>().n = 3;
    EXPECT_EQ(a.FindSystem<Counter>()->n, 3);
    EXPECT_EQ(a.FindSystem<Counter>(), &a.System<Counter>());
    EXPECT_EQ(b.FindSystem<Counter>(), nullptr);
    b.System<Counter>().n = 5;
    EXPECT_NE(&a.System<Counter>(), &b.System<Counter>());
    EXPECT_EQ(a.System<Counter>().n, 3);
    EXPECT_EQ(b.System<Counter>().n, 5);
    a.System<Derived>();
    EXPECT_EQ(a.FindSystem<Counter>()->n, 3);
}

// Systems go last-made first: one looking up an older system while it is destroyed finds it.
TEST(SystemLookup, ASystemGoingAwayStillFindsTheOlderOnes) {
    LooksUpOnTheWayOut::sawCounterAtTheEnd = false;
    {
        Engine e(1);
        e.System<Counter>();
        EXPECT_NE(e.FindSystem<Counter>(), nullptr);
        e.System<LooksUpOnTheWayOut>();
    }
    EXPECT_TRUE(LooksUpOnTheWayOut::sawCounterAtTheEnd);
}
