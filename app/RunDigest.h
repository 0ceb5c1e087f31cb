#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// A fingerprint of where a run stands: the character's position, health and level, the skills
// and passives taken with their levels, every enemy alive and where it is, the wave and the
// clocks. Two runs with the same digest at the same frame played the same game up to it, bit for
// bit (positions are hashed as their exact float bits).
struct RunDigest {
    uint64_t hash = 0;
    // A few readable values, so a mismatch can say roughly what drifted.
    std::string summary;

    static RunDigest Of(engine::Engine& e);
};

}  // namespace app
