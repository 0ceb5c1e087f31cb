/*
 * Restarts the banner's drop on each showing, from kStartY to kRestY.
 */
#include "game/ui/UIShowWaveAnim.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAnimMotion.h"

namespace game {

void UIShowWaveAnim::Awake() {
    if (!rect) rect = GetComponent<engine::RectTransform>();
}

void UIShowWaveAnim::OnEnable() {
    if (!rect) return;
    // A drop left over would keep moving the same rect against the new one.
    drop_.Kill();
    rect->anchoredPosition = {0, kStartY};
    drop_ = AnchorMove(rect, {0, kRestY}, kDropTime)->SetEase(engine::Ease::InOutBounce)->SetUpdate(true);
}

void UIShowWaveAnim::OnDisable() {
    drop_.Kill();
}

}  // namespace game
