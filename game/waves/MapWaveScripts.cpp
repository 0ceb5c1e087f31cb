/*
 * Holds the wave lists of the three maps as fixed data and hands them out by map number. Each list
 * has 15 waves: 4, 9 and 14 are boss waves made by Boss, the others name monster kinds with a
 * number each and, in some, events. MapWaveScript builds the lists and returns one by reference;
 * EventAttackName turns an attack value into its text. The last field of an entry is true in waves
 * 3, 8 and 13 only, the ones right before a boss, so a moved boss needs that flag moved as well to
 * keep the pattern.
 */
#include "game/waves/MapWaveScripts.h"

namespace game {

namespace {

using M = MonsterType;
using E = WaveEvent;

// A boss wave has no monsters and no events of its own, and its last field stays false.
WaveEntry Boss(BossName boss) { return {{}, {}, boss, false}; }

// The monster numbers of a wave add up to 15 in wave 0, 35 in wave 3, 41 in wave 8 and 60 in waves
// 11 to 13. New kinds join on the way, the farmer in wave 6 and the miner in wave 11. Waves 7 and
// 8 list the same monsters, as do 11 and 12; only their events and the last field set them apart.
MapScript BuildMap1() {
    // An entry's place in the list is its wave index; the numbers in the comments are labels only.
    // Inserting or removing an entry shifts every later wave, bosses included, so the labels must
    // be renumbered by hand.
    return {{
        /* 0 */ {{{M::Persian, 15}}, {}, {}, false},
        /* 1 */ {{{M::Persian, 15}, {M::Chicken, 10}}, {E::Circle(M::Chicken, 23, 12)}, {}, false},
        /* 2 */ {{{M::Chicken, 13}, {M::Thief, 12}, {M::Persian, 10}}, {}, {}, false},
        /* 3 */ {{{M::Chicken, 13}, {M::Thief, 12}, {M::Barbarian, 10}}, {E::Circle(M::Barbarian, 20, 12)}, {}, true},
        /* 4 */ Boss(BossName::Axe),
        /* 5 */ {{{M::Persian, 12}, {M::Chicken, 14}, {M::Thief, 8}, {M::Barbarian, 6}}, {}, {}, false},
        /* 6 */ {{{M::Persian, 12}, {M::Thief, 12}, {M::Barbarian, 8}, {M::Farmer, 8}}, {E::Line(M::Farmer)}, {}, false},
        /* 7 */
        {{{M::Persian, 10}, {M::Thief, 10}, {M::Chicken, 7}, {M::Barbarian, 7}, {M::Farmer, 7}}, {E::Line(M::Barbarian)}, {}, false},
        /* 8 */
        {{{M::Persian, 10}, {M::Thief, 10}, {M::Chicken, 7}, {M::Barbarian, 7}, {M::Farmer, 7}},
         {E::Attack(EventAttack::ChickenBoom)},
         {},
         true},
        /* 9 */ Boss(BossName::Scarecrow),
        /* 10 */ {{{M::Persian, 12}, {M::Thief, 10}, {M::Chicken, 10}, {M::Barbarian, 10}, {M::Farmer, 10}}, {}, {}, false},
        /* 11 */
        {{{M::Persian, 12}, {M::Thief, 10}, {M::Chicken, 10}, {M::Barbarian, 10}, {M::Farmer, 10}, {M::Miner, 8}},
         {E::Circle(M::Barbarian, 20, 12)},
         {},
         false},
        /* 12 */
        {{{M::Persian, 12}, {M::Thief, 10}, {M::Chicken, 10}, {M::Barbarian, 10}, {M::Farmer, 10}, {M::Miner, 8}}, {}, {}, false},
        /* 13 */
        {{{M::Persian, 10}, {M::Thief, 10}, {M::Chicken, 10}, {M::Barbarian, 10}, {M::Farmer, 10}, {M::Miner, 10}},
         {E::Circle(M::Farmer, 20, 12), E::Attack(EventAttack::ChickenBoom2)},
         {},
         true},
        /* 14 */ Boss(BossName::CHICKENMAN),
    }};
}

// The totals climb from 15 in wave 0 to 60 in wave 13. Wave 10 breaks the mix on purpose of its
// numbers: 25 of its 45 are barrel rollers, the largest single group of this map. Waves 12 and 13
// differ in the berserkers, 10 against 13, in the kind that forms the circle and in the last
// field.
MapScript BuildMap2() {
    return {{
        /* 0 */ {{{M::HeadButter, 15}}, {}, {}, false},
        /* 1 */ {{{M::HeadButter, 15}, {M::Brawler, 10}}, {E::Circle(M::HeadButter, 20, 12)}, {}, false},
        /* 2 */ {{{M::HeadButter, 10}, {M::Spear, 14}, {M::Brawler, 6}}, {}, {}, false},
        /* 3 */
        {{{M::Spear, 13}, {M::Brawler, 12}, {M::BarrelRoller, 10}},
         {E::Circle(M::Brawler, 22, 12), E::Attack(EventAttack::MuaBoomOneTime)},
         {},
         true},
        /* 4 */ Boss(BossName::Bomber),
        /* 5 */ {{{M::HeadButter, 12}, {M::Brawler, 14}, {M::BarrelRoller, 3}, {M::ShieldBearer, 6}}, {}, {}, false},
        /* 6 */
        {{{M::HeadButter, 14}, {M::Brawler, 14}, {M::BarrelRoller, 4}, {M::ShieldBearer, 8}},
         {E::Circle(M::ShieldBearer, 20, 12)},
         {},
         false},
        /* 7 */
        {{{M::HeadButter, 10}, {M::Spear, 12}, {M::Brawler, 7}, {M::BarrelRoller, 5}, {M::ShieldBearer, 7}}, {}, {}, false},
        /* 8 */
        {{{M::HeadButter, 10}, {M::Spear, 12}, {M::Brawler, 7}, {M::BarrelRoller, 5}, {M::ShieldBearer, 7}},
         {E::Attack(EventAttack::SlashEz)},
         {},
         true},
        /* 9 */ Boss(BossName::Knight),
        /* 10 */ {{{M::ShieldBearer, 5}, {M::BarrelRoller, 25}, {M::Berserker, 15}}, {}, {}, false},
        /* 11 */
        {{{M::HeadButter, 12}, {M::Spear, 10}, {M::Brawler, 10}, {M::ShieldBearer, 10}, {M::Berserker, 8}},
         {E::Circle(M::Spear, 18, 12)},
         {},
         false},
        /* 12 */
        {{{M::HeadButter, 10}, {M::Spear, 10}, {M::Brawler, 10}, {M::ShieldBearer, 10}, {M::BarrelRoller, 7}, {M::Berserker, 10}},
         {E::Circle(M::ShieldBearer, 23, 12)},
         {},
         false},
        /* 13 */
        {{{M::HeadButter, 10}, {M::Spear, 10}, {M::Brawler, 10}, {M::ShieldBearer, 10}, {M::BarrelRoller, 7}, {M::Berserker, 13}},
         {E::Circle(M::Brawler, 20, 12)},
         {},
         true},
        /* 14 */ Boss(BossName::Spearman),
    }};
}

// This map opens harder than the other two, with 25 in wave 0 against their 15, and also reaches
// 60, in waves 12 and 13. Wave 3 shows that an event may bring a kind its wave does not list: the
// line is of barrel rollers, while the groups are boxers, peasants and taekwondo fighters. Wave 8
// trades the 8 samurai of wave 7 for 10 ninjas, which lifts the total from 40 to 42.
MapScript BuildMap3() {
    return {{
        /* 0 */ {{{M::Boxer, 25}}, {}, {}, false},
        /* 1 */ {{{M::Boxer, 15}, {M::Peasant, 15}}, {E::Circle(M::Peasant, 20, 12)}, {}, false},
        /* 2 */ {{{M::Boxer, 15}, {M::Peasant, 15}, {M::BarrelRoller, 5}}, {}, {}, false},
        /* 3 */ {{{M::Boxer, 13}, {M::Peasant, 12}, {M::Taekwondo, 10}}, {E::Line(M::BarrelRoller)}, {}, true},
        /* 4 */ Boss(BossName::Monk),
        /* 5 */ {{{M::Boxer, 11}, {M::BarrelRoller, 4}, {M::Taekwondo, 14}, {M::Samurai, 6}}, {}, {}, false},
        /* 6 */
        {{{M::Boxer, 14}, {M::Peasant, 12}, {M::Taekwondo, 11}, {M::Samurai, 8}}, {E::Circle(M::Boxer, 20, 12)}, {}, false},
        /* 7 */
        {{{M::Boxer, 8}, {M::Peasant, 9}, {M::BarrelRoller, 5}, {M::Taekwondo, 10}, {M::Samurai, 8}},
         {E::Circle(M::Peasant, 23, 12)},
         {},
         false},
        /* 8 */
        {{{M::Boxer, 8}, {M::Peasant, 9}, {M::BarrelRoller, 5}, {M::Taekwondo, 10}, {M::Ninja, 10}},
         {E::Attack(EventAttack::Slash2)},
         {},
         true},
        /* 9 */ Boss(BossName::SamuraiMaster),
        /* 10 */ {{{M::Boxer, 15}, {M::Peasant, 10}, {M::Taekwondo, 10}, {M::Ninja, 10}}, {}, {}, false},
        /* 11 */
        {{{M::Boxer, 10}, {M::Peasant, 8}, {M::Taekwondo, 8}, {M::Samurai, 12}, {M::Ninja, 12}},
         {E::Circle(M::Samurai, 23, 12)},
         {},
         false},
        /* 12 */
        {{{M::Boxer, 13}, {M::Peasant, 12}, {M::BarrelRoller, 7}, {M::Taekwondo, 9}, {M::Samurai, 9}, {M::Ninja, 10}},
         {E::Circle(M::Ninja, 22, 12)},
         {},
         false},
        /* 13 */
        {{{M::Boxer, 13}, {M::Peasant, 12}, {M::BarrelRoller, 7}, {M::Taekwondo, 9}, {M::Samurai, 9}, {M::Ninja, 10}},
         {E::Attack(EventAttack::ShurikenRain)},
         {},
         true},
        /* 14 */ Boss(BossName::NinjaMaster),
    }};
}

}  // namespace

// Returns a reference to a list that lives until the program ends, so callers may keep it without
// copying; it is const because every caller shares the same one.
const MapScript& MapWaveScript(int mapNumber) {
    // The first call builds all three lists, whichever map it asks for; later calls only choose.
    // The language makes this first build happen once even when threads race to it.
    static const MapScript map1 = BuildMap1();
    static const MapScript map2 = BuildMap2();
    static const MapScript map3 = BuildMap3();
    // Any number other than 2 or 3 gets the first map, so 0 or 4 yields a playable list instead of
    // a failure.
    if (mapNumber == 3) return map3;
    if (mapNumber == 2) return map2;
    return map1;
}

// The texts are string literals, so the pointer stays valid and must not be freed.
const char* EventAttackName(EventAttack attack) {
    // There is no default case, which lets a compiler warn when a new attack is added without its
    // name here.
    switch (attack) {
        case EventAttack::ChickenBoom: return "ChickenBoom";
        case EventAttack::ChickenBoom2: return "ChickenBoom2";
        case EventAttack::MuaBoomOneTime: return "MuaBoomOneTime";
        case EventAttack::SlashEz: return "SlashEz";
        case EventAttack::Slash2: return "Slash2";
        case EventAttack::ShurikenRain: return "ShurikenRain";
    }
    // Reached only by a value that matches no case; callers get an empty text, never a null
    // pointer.
    return "";
}

}  // namespace game
