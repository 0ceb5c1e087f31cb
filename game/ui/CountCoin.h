#pragma once
#include <string>

#include "engine/sequence/Sequence.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"

namespace game {

// Counts a number on a text from one value to another in real time, so it also plays while the
// game is paused.
class CountCoin : public MonoSingleton<CountCoin> {
public:
    engine::Sequence countCoin(int from, int to, float time, engine::Ref<engine::Text> text, std::string content);
    // Starts countCoin on this object.
    void Count(int from, int to, float time, engine::Text* text, const std::string& content);
};

}  // namespace game
