#pragma once
#include "engine/core/Color.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIAction.h"

namespace engine {

class Graphic;

// A pressable element. Needs a raycast-target graphic on its object or below it (its Image, or
// its label). onClick fires on release over the button after a press that began on it; onUp
// fires on every release of a press it took (also when a list scrolls the press away). While not
// interactable it fires nothing and shows `disabledTint`. One pointer presses it at a time.
class Button : public PointerHandler {
public:
    bool interactable = true;
    UIAction onDown;
    UIAction onEnter;  // a pointer came over it
    UIAction onExit;   // a pointer left it
    UIAction onUp;
    UIAction onClick;

    // Tinted by state; the first Graphic on this object unless set.
    Graphic* targetGraphic = nullptr;
    Color normalTint = Color::White();
    Color hoverTint{0.96f, 0.96f, 0.96f, 1};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    void SetInteractable(bool on);
    bool pressed() const { return pressedBy_ >= 0; }
    bool hovered() const { return hoverCount_ > 0; }
    // Puts the state's tint on the target graphic (drawing does it every frame).
    void RefreshTint();

    void Awake() override;
    void OnDisable() override;

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerCancel(const PointerEventData& e) override;

private:
    int pressedBy_ = -1;
    int releasedBy_ = -1;
    int hoverCount_ = 0;
};

}  // namespace engine
