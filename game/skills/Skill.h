#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Image;
}

namespace game {

// One level of one skill. Shared by reference between the tables, the skill managers, the HUD
// slot and the card offer.
class Skill {
public:
    int32_t level = 1;  // 1 to 5; 5 is "Max"
    int32_t quantity = 1;
    float damage = 50;
    float otherValue = 50;
    float cooldownTime = 3;
    float exitTime = 3;
    std::string name;
    engine::Image* cooldownImg = nullptr;  // the HUD slot's cooldown overlay; never copied

    Skill() = default;
    Skill(int32_t level_, int32_t quantity_, float damage_, float cooldownTime_, float exitTime_, float otherValue_,
          std::string name_)
        : level(level_), quantity(quantity_), damage(damage_), otherValue(otherValue_), cooldownTime(cooldownTime_),
          exitTime(exitTime_), name(std::move(name_)) {}
    Skill(const Skill& o)
        : level(o.level), quantity(o.quantity), damage(o.damage), otherValue(o.otherValue),
          cooldownTime(o.cooldownTime), exitTime(o.exitTime), name(o.name) {}
    Skill& operator=(const Skill&) = delete;
};

using SkillRef = std::shared_ptr<Skill>;

// One level of one passive.
class Passive {
public:
    int32_t level = 1;
    float boostValue = 0;  // a fraction: 0.1 is 10 %
    std::string name;

    Passive(int32_t level_, float boostValue_, std::string name_)
        : level(level_), boostValue(boostValue_), name(std::move(name_)) {}
    Passive(const Passive&) = default;
};

using PassiveRef = std::shared_ptr<Passive>;

}  // namespace game
