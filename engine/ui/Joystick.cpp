/*
 * Turns one pointer, or the keyboard, into a direction and moves the knob to match. A press stores
 * the pointer id and the centre, Read turns each later position into input_, and Release clears
 * both the id and the input. Direction gives the held stick priority over the keys, even while it
 * rests in the dead zone.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kSnapDegrees = 22.5f;

float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

}  // namespace

RectTransform* Joystick::Ring() const { return background ? background : GetComponent<RectTransform>(); }

void Joystick::Start() {
    if (mode == Mode::Floating && hideWhenIdle && background && !held()) background->gameObject->SetActive(false);
}

Vec2 Joystick::KeyboardInput() const {
    if (!input_system_) input_system_ = &Input::Get(engine());
    const Input& in = *input_system_;
    float x = (in.GetKey(Key::Right) || in.GetKey(Key::D) ? 1.0f : 0.0f) - (in.GetKey(Key::Left) || in.GetKey(Key::A) ? 1.0f : 0.0f);
    float y = (in.GetKey(Key::Up) || in.GetKey(Key::W) ? 1.0f : 0.0f) - (in.GetKey(Key::Down) || in.GetKey(Key::S) ? 1.0f : 0.0f);
    return {x, y};
}

Vec2 Joystick::Direction() const {
    if (!held()) return keyboard && isActiveAndEnabled() ? KeyboardInput() : Vec2(0);
    Vec2 v = input_;
    if (v.x == 0 && v.y == 0) return v;
    Vec2 out = v;
    // An axis is dropped when the stick leans less than 22.5 degrees towards it. With both snaps
    // on, (0.3, 0.9) leans about 18 degrees towards x and 72 towards y, so it becomes (0, 1).
    if (snapX) out.x = std::atan2(std::abs(v.x), std::abs(v.y)) * math::kRad2Deg < kSnapDegrees ? 0 : Sign(v.x);
    if (snapY) out.y = std::atan2(std::abs(v.y), std::abs(v.x)) * math::kRad2Deg < kSnapDegrees ? 0 : Sign(v.y);
    return out;
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (held()) return;
    onPointerDown.Invoke();
    // The callback may have switched the stick off (or on, for a paused run coming back).
    if (!isActiveAndEnabled()) return;
    pointerId_ = e.pointerId;
    RectTransform* ring = Ring();
    if (mode == Mode::Floating && background) {
        background->gameObject->SetActive(true);
        background->PlaceAtScreenPoint(e.position);
        // Centred on the touch, a floating stick starts at zero; a fixed one measures from its
        // pivot, so an off-centre press tilts it at once.
        centre_ = e.position;
    } else {
        centre_ = ring ? ring->PivotScreenPoint() : e.position;
    }
    Read(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId == pointerId_) Read(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == pointerId_) Release();
}

void Joystick::OnDisable() {
    if (held()) Release();
}

void Joystick::Read(Vec2 screen) {
    RectTransform* ring = Ring();
    // Screen pixels to the ring's own units (its scale and the canvas's included; y up).
    Vec2 local = ring ? ring->layoutToScreen().Inverse().ApplyLinear(screen - centre_) : (screen - centre_) * Vec2(1, -1);
    Vec2 v = handleRange > 0 ? local / handleRange : Vec2(0);
    float len = glm::length(v);
    // Beyond the range only the direction counts: with a range of 100, an offset of (300, 400)
    // becomes (0.6, 0.8) and the knob sits at (60, 80).
    if (len > 1) {
        v /= len;
        len = 1;
    }
    if (handle) handle->anchoredPosition = v * handleRange;
    // The knob has already moved, so it follows the finger inside the dead zone while the input
    // stays zero.
    input_ = len < deadZone || len == 0 ? Vec2(0) : v;
}

void Joystick::Release() {
    pointerId_ = -1;
    input_ = {0, 0};
    if (handle) handle->anchoredPosition = {0, 0};
    if (mode == Mode::Floating && hideWhenIdle && background) background->gameObject->SetActive(false);
}

void Joystick::LateUpdate() {
    if (held() || !handle) return;
    // Keys show on the knob as a direction, whatever the number of keys held.
    Vec2 k = keyboard ? KeyboardInput() : Vec2(0);
    float len = glm::length(k);
    // Two keys give (1, 1); dividing by the length keeps the knob on the circle of radius
    // handleRange.
    handle->anchoredPosition = len > 0 ? k / len * handleRange : Vec2(0);
}

}  // namespace engine
