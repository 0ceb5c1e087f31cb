/*
 * Hooks Click to the button, then answers a press with a sound, two scale tweens and, if an object
 * is set, a timed sequence that shows it.
 */
#include "game/ui/UIAnimButtonClick.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/shell/AudioManager.h"

namespace game {

void UIAnimButtonClick::Awake() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { Click(); });
}

void UIAnimButtonClick::Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::UI_Button, false);
    // A quick second press starts over rather than fighting the first one's release.
    squeeze_.Kill();
    release_.Kill();
    engine::Transform* t = transform();
    squeeze_ = engine::Tweens::Scale(t, engine::Vec3(scaleValue, scaleValue, 1), startTime)->SetUpdate(true);
    // Both tweens start at the click, so the delay covers squeeze and hold: by default the squeeze
    // ends at 0.1 s, the release begins at 0.2 s and ends at 0.3 s.
    release_ = engine::Tweens::Scale(t, engine::Vec3(1), timeScale)->SetDelay(startTime + timeScale)->SetUpdate(true);
    if (UIObject && gameObject->activeInHierarchy()) {
        // A second press restarts the wait, keeping it in step with the restarted release.
        StopCoroutine(pendingShow_);
        pendingShow_ = StartCoroutine(ShowAfter(2 * timeScale + startTime));
    }
}

engine::Sequence UIAnimButtonClick::ShowAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (UIObject) UIObject->SetActive(true);
}

}  // namespace game
