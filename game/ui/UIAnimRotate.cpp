/*
 * Captures both rest rotations once in Awake, runs an endless tween on each object while enabled,
 * and writes the rest rotations back on disable.
 */
#include "game/ui/UIAnimRotate.h"

#include "engine/tween/Tweens.h"

namespace game {

void UIAnimRotate::Awake() {
    if (ob1) rest1_ = ob1->transform.localRotation();
    if (ob2) rest2_ = ob2->transform.localRotation();
}

void UIAnimRotate::OnEnable() {
    if (ob1)
        shake_ = engine::Tweens::ShakeRotation(&ob1->transform, 20.0f, 1, 10, 90)->SetLoops(-1, engine::LoopType::Yoyo);
    if (ob2)
        rock_ = engine::Tweens::LocalRotate(&ob2->transform, engine::Vec3(0, 0, 6), 1)
                    ->SetLoops(-1, engine::LoopType::Yoyo);
}

void UIAnimRotate::OnDisable() {
    // The tweens are killed before the rotations are restored, so neither can write over them.
    shake_.Kill();
    rock_.Kill();
    if (ob1) ob1->transform.SetLocalRotation(rest1_);
    if (ob2) ob2->transform.SetLocalRotation(rest2_);
}

}  // namespace game
