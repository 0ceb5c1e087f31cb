/*
 * Draws from fixed-seed generators in long loops, checking that sequences repeat, that values stay
 * within bounds and that they spread evenly.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using namespace engine;

TEST(Random, SameSeedSameSequence) {
    Random a(5), b(5), c(6);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.Range(0.0f, 10.0f);
        EXPECT_EQ(x, b.Range(0.0f, 10.0f));
        // c must draw on every pass to stay level with a and b; one differing value is enough.
        differs |= x != c.Range(0.0f, 10.0f);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesItsTopAndRealRangeReachesBothEnds) {
    Random r(1);
    bool sawLow = false, sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawTop |= v == 5;
    }
    EXPECT_TRUE(sawLow && sawTop);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 2), 4);
    // Both ends of a real range are reachable: with 2^24+1 equal steps, force the ends.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Of 200000 uniform draws about 20 fall below 1e-4, so missing them all is very unlikely.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
}

TEST(Random, SpherePointsAreOnAndInsideAndUniformInDirection) {
    Random r(9);
    Vec3 sum(0);
    for (int i = 0; i < 20000; ++i) {
        Vec3 on = r.onUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-4f);
        // Evenly spread unit vectors cancel: the mean of 20000 has a length near 1/sqrt(20000),
        // about 0.007.
        sum += on;
        ASSERT_LE(glm::length(r.insideUnitSphere()), 1.0f + 1e-5f);
        ASSERT_LE(glm::length(r.insideUnitCircle()), 1.0f + 1e-5f);
    }
    // No direction is favoured.
    EXPECT_LT(glm::length(sum / 20000.0f), 0.03f);
}
