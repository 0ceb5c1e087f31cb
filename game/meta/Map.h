#pragma once
#include <cstdint>
#include <string>

namespace game {

// One map of the map select and whether a victory has opened it yet.
struct Map {
    int32_t Level = 0;  // the map number, 1 to 4
    std::string Name;
    bool IsOpen = false;
};

}  // namespace game
