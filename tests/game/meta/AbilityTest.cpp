#include "game/meta/Ability.h"

#include <gtest/gtest.h>

#include <array>

namespace game {
namespace {

TEST(AbilityTest, NewAbilityCarriesTheBonusOfLevelOne) {
    Ability ability(AbilityName::Haste, 200, 0.02f, "Increase movement speed", 0);
    EXPECT_EQ(ability.level, 0);
    EXPECT_EQ(ability.value, 0.02f);
    EXPECT_EQ(ability.valueBase, 0.02f);
    EXPECT_EQ(Ability::LevelValue(0.02f, 0), Ability::LevelValue(0.02f, 1));
}

// valueBase * L in single precision lands next to, not on, the two-decimal value (0.05f * 3 is
// 0.15000000596...); the rounding must give exactly the float the literal names.
TEST(AbilityTest, LevelValuesAreRoundedToTwoDecimals) {
    struct Row {
        float valueBase;
        std::array<float, 10> values;  // levels 1 to 10
    };
    const Row rows[] = {
        {0.05f, {0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f}},
        {0.02f, {0.02f, 0.04f, 0.06f, 0.08f, 0.1f, 0.12f, 0.14f, 0.16f, 0.18f, 0.2f}},
        {0.03f, {0.03f, 0.06f, 0.09f, 0.12f, 0.15f, 0.18f, 0.21f, 0.24f, 0.27f, 0.3f}},
        {0.1f, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
        {1.0f, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f}},
    };
    for (const Row& row : rows) {
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE(testing::Message() << "valueBase " << row.valueBase << " level " << level);
            EXPECT_EQ(Ability::LevelValue(row.valueBase, level), row.values[level - 1]);
        }
    }
}

TEST(AbilityTest, ExactHalvesRoundToEven) {
    // 0.125 and 0.375 are exact in binary, so these are true halves at the second decimal.
    EXPECT_EQ(Ability::LevelValue(0.125f, 1), 0.12f);
    EXPECT_EQ(Ability::LevelValue(0.375f, 1), 0.38f);
    EXPECT_EQ(Ability::LevelValue(0.125f, 3), 0.38f);  // 0.375
}

}  // namespace
}  // namespace game
