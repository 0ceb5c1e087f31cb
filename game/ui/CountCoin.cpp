/*
 * Runs a number from one value to another in at most 100 steps. Each value comes from the elapsed
 * time, not the step number, so slow frames skip values and don't stretch the count.
 */
#include "game/ui/CountCoin.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace game {

engine::Sequence CountCoin::countCoin(int from, int to, float time, engine::Ref<engine::Text> text,
                                      std::string content) {
    const double start = engine().time.unscaledTime;
    for (int i = 0; i < 100; ++i) {
        double elapsed = engine().time.unscaledTime - start;
        // After a first step, the end value is already on the text by now, since t was 1 in the
        // pass before.
        if (elapsed >= time) co_return;  // the remaining steps write nothing
        co_await engine::WaitForSecondsRealtime(time / 100.0f);
        elapsed = engine().time.unscaledTime - start;
        // From 100 to 200 over 2 s, 0.5 s gives t = 0.25 and the text shows 125.
        float t = time > 0 ? std::clamp(static_cast<float>(elapsed / time), 0.0f, 1.0f) : 1.0f;
        int value = static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * t);
        if (!text) co_return;
        text->text = content.empty() ? std::to_string(value) : content + std::to_string(value);
    }
}

void CountCoin::Count(int from, int to, float time, engine::Text* text, const std::string& content) {
    if (!gameObject->activeInHierarchy()) return;
    StartCoroutine(countCoin(from, to, time, engine::Ref<engine::Text>(text), content));
}

}  // namespace game
