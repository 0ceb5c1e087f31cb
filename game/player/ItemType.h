/*
 * Tells pickups apart; Magnet::Effect picks its targets by Coin.
 */
#pragma once
#include <cstdint>

namespace game {

enum class ItemType : int32_t { Coin = 0, Magnet, Meat, Nuclearbomb, Treasure };

}  // namespace game
