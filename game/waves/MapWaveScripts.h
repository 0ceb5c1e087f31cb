#pragma once
#include <array>
#include <optional>
#include <vector>

#include "game/enemies/MonsterType.h"

namespace game {

// The event attacks a wave script starts on the event-wave runner, each with the arguments the
// scripts give it.
enum class EventAttack {
    ChickenBoom,     // IESpawnChickenBoom(10)
    ChickenBoom2,    // IESpawnChickenBoom2(10)
    MuaBoomOneTime,  // one bomb rain
    SlashEz,         // IESlash(SlashEzOb, 15, 1)
    Slash2,          // IESlash2(SlashOb2, 20, 0.8)
    ShurikenRain,    // IESlash(Shuriken, 20, 0.5)
};

// The attack's name as the log reports its start.
const char* EventAttackName(EventAttack attack);

// A monster spawner of a wave: its kind and how many of that kind it keeps counted.
struct WaveSpawner {
    MonsterType kind;
    int cap;
};

// A one-off event of a wave, in script order.
struct WaveEvent {
    enum class Kind { Circle, Line, Attack };
    Kind kind;
    MonsterType monster = MonsterType::Boss;
    int distance = 0;  // circle radius
    int count = 0;     // circle size
    EventAttack attack = EventAttack::ChickenBoom;

    static WaveEvent Circle(MonsterType m, int distance, int count) { return {Kind::Circle, m, distance, count}; }
    static WaveEvent Line(MonsterType m) { return {Kind::Line, m}; }
    static WaveEvent Attack(EventAttack a) { return {Kind::Attack, MonsterType::Boss, 0, 0, a}; }
};

// One wave of a map: its spawners in slot order (at most six), its events, its boss and whether
// the warning sounds as it starts.
struct WaveEntry {
    std::vector<WaveSpawner> spawners;
    std::vector<WaveEvent> events;
    std::optional<BossName> boss;
    bool warning = false;
};

constexpr int kWavesPerMap = 15;
using MapScript = std::array<WaveEntry, kWavesPerMap>;

// The fifteen waves of a map: map number 3 plays map 3's, 2 map 2's, any other number map 1's.
const MapScript& MapWaveScript(int mapNumber);

}  // namespace game
