#pragma once
#include "engine/core/Component.h"

namespace game {

// The result screen opened at the end of a run.
class UIEndGame : public engine::Component {
public:
    bool shown = false;
    bool isWin = false;
    void ShowEndGame(bool win) {
        shown = true;
        isWin = win;
    }
};

}  // namespace game
