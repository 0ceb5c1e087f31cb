#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// The map selector: one page per map (page i shows map i + 1), stepped through with next and
// previous. Closed maps can be browsed; their page shows its lock and no play button.
class UIMap : public engine::Component {
public:
    std::vector<engine::GameObject*> Maps;  // every page after the first has a child "lockImg"

    // Each time the selector shows: the last open map is selected and shown.
    void OnEnable() override;

    void NextBtn();
    void PrevBtn();
    void OpenMap(int mapId);
    void CheckMap();
};

}  // namespace game
