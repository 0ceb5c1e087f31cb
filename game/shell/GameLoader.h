#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace game {

// Carries the game from the start scene through "Loading" to "Menu" with fixed waits. It lives
// for the whole process; a second copy destroys itself.
class GameLoader : public engine::Component {
public:
    static GameLoader* instance;
    // Skips the start-up waits (the --skip-intro option).
    static inline bool skipIntro = false;

    std::vector<std::string> tipPool;

    void Awake() override;
    void OnDestroy() override;

    void LoadScene(const std::string& sceneName);
    void LoadSceneLoading() { LoadScene("Loading"); }
    void LoadSceneMenu() { LoadScene("Menu"); }

    engine::Sequence IEStartUp();
    // Loads in single mode and waits, checking once per frame, until the load is complete.
    engine::Sequence IELoadScene(std::string sceneName);
};

}  // namespace game
