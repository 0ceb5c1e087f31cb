/*
 * Names the three phases of the game, with fixed integer values.
 */
#pragma once
#include <cstdint>

namespace game {

enum class GameState : int32_t { Menu = 0, Playing = 1, GameOver = 2 };

}  // namespace game
