#include "app/Autopilot.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/player/CharacterBase.h"
#include "game/player/JoystickInput.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/UICardReward.h"
#include "game/rewards/UITreasure.h"
#include "game/services/ApplovinBridge.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"

namespace app {

void Autopilot::Tick() {
    if (game::GameManager::gameState != game::GameState::Playing) return;
    game::UIGamePlay* hud = game::UIGamePlay::Instance();
    if (!hud) return;
    HandlePanels(*hud);
    game::GameController* gc = game::GameController::Instance();
    if (!gc || !gc->characterBase || hud->IsPause || kind_ == PilotKind::Idle) return;
    if (kind_ == PilotKind::Simple) {
        Steer(*gc->characterBase, *hud);
        return;
    }
    if (!stick_) stick_.Reset(engine_.FindObjectOfType<game::JoystickInput>(true));
    game::WaveController* waves = game::WaveController::Instance();
    if (stick_ && waves) good_.Steer(engine_, *gc->characterBase, *hud, *stick_.Get(), *waves);
}

void Autopilot::HandlePanels(game::UIGamePlay& hud) {
    game::ApplovinBridge* ads = game::ApplovinBridge::instance;
    // A video on screen holds the panel under it until it closes.
    if (ads && ads->IsShowing()) return;
    // A chest: every card when a video can pay for it, else the first, once the covers stop.
    const bool chestOpen = hud.UITreasure && hud.UITreasure->activeInHierarchy();
    if (chestOpen) {
        game::UITreasure* chest = hud.UITreasure->GetComponent<game::UITreasure>();
        if (chest && chest->ClaimOb && chest->ClaimOb->activeInHierarchy()) {
            if (ads && ads->IsRewardedReady())
                chest->ClaimAllBtn();
            else
                chest->ClaimBtn();
            resumeOwed_ = true;
        }
        return;
    }
    game::UICardReward* cards = hud.UICardRewardScript;
    const bool offerOpen = hud.UICardRewardOb && hud.UICardRewardOb->activeInHierarchy();
    if (offerOpen && cards && cards->CanClick) {
        if (game::CardItem* first = cards->Card(0); first && first->gameObject->activeSelf()) {
            int pick = 0;
            bool wantsNewDeal = false;
            if (kind_ == PilotKind::Good) {
                game::GameController* gc = game::GameController::Instance();
                pick = good_.ChooseCard(*cards, gc ? gc->characterBase : nullptr);
                wantsNewDeal = pick < 0;  // nothing worth taking
            } else if (kind_ == PilotKind::Simple) {
                wantsNewDeal = first->kind != game::CardItem::Kind::Skill;
            }
            // One new deal per offer: the free one while it lasts, then the paid one whenever a
            // video is ready.
            if (wantsNewDeal && !rerolledThisOffer_) {
                if (cards->FreeRollBtn && cards->FreeRollBtn->gameObject->activeInHierarchy()) {
                    rerolledThisOffer_ = true;
                    cards->FreeRerollBtn();
                    ++rerolls_;
                    return;
                }
                if (cards->RerollBtn && cards->RerollBtn->gameObject->activeInHierarchy() && ads &&
                    ads->IsRewardedReady()) {
                    rerolledThisOffer_ = true;
                    hud.RerollBtn();
                    ++paidRerolls_;
                    return;
                }
            }
            if (pick < 0) pick = 0;
            game::CardItem* chosen = cards->Card(pick);
            if (!chosen || !chosen->gameObject->activeSelf()) chosen = first;
            cards->OnCardClick(chosen);
            ++cardsPicked_;
            resumeOwed_ = true;
        }
        return;
    }
    if (!offerOpen) rerolledThisOffer_ = false;
    // The offer has closed and left the run paused: the player's touch on the stick comes now.
    if (!offerOpen && resumeOwed_) {
        resumeOwed_ = false;
        if (hud.IsPause) {
            hud.ContinuesGame2();
            ++resumes_;
        }
    }
}

void Autopilot::Steer(game::CharacterBase& character, game::UIGamePlay& hud) {
    if (!stick_) stick_.Reset(engine_.FindObjectOfType<game::JoystickInput>(true));
    game::JoystickInput* stick = stick_.Get();
    game::WaveController* waves = game::WaveController::Instance();
    if (!stick || !waves || !character.playerSelf) return;
    const engine::Vec3 me3 = character.playerSelf->position();
    const engine::Vec2 me{me3.x, me3.z};

    // Away from the enemies close by; the push grows steeply as one comes near.
    engine::Vec2 away{0, 0};
    int crowd = 0;
    enemies_.clear();
    for (const auto& ref : waves->EnemyList) {
        engine::Transform* enemy = ref.Get();
        if (!enemy || !enemy->gameObject->activeInHierarchy()) continue;
        const engine::Vec3 p = enemy->position();
        enemies_.emplace_back(p.x, p.z);
        engine::Vec2 d = me - enemies_.back();
        float dist = glm::length(d);
        if (dist >= kAvoidRange) continue;
        if (dist < kCrowdRange) ++crowd;
        if (dist < 1e-3f) {
            d = {1, 0};
            dist = 1e-3f;
        }
        const float push = (kAvoidRange - dist) / kAvoidRange;
        away += d / dist * push * push * push;
    }

    // Toward the gem or pickup that is nearest, counting each enemy standing on it as extra way.
    engine::Vec2 toward{0, 0};
    float best = kPickupRange;
    for (const auto& ref : waves->ItemList) {
        game::Item* item = ref.Get();
        if (!item || !item->gameObject->activeInHierarchy() || item->IsPulled()) continue;
        const engine::Vec3 p = item->transform()->position();
        const engine::Vec2 at{p.x, p.z};
        engine::Vec2 d = at - me;
        float dist = glm::length(d);
        if (dist >= best || dist < 1e-3f) continue;
        float cost = dist;
        for (const engine::Vec2& enemy : enemies_)
            if (glm::length(enemy - at) < kGuardedRange) cost += kGuardCost;
        if (cost < best) {
            best = cost;
            toward = d / dist;
        }
    }

    // The walls push back in before the arena's edge.
    engine::Vec2 inward{0, 0};
    const float edge = kArenaLimit - kEdgeMargin;
    for (int axis = 0; axis < 2; ++axis) {
        float v = me[axis];
        if (std::fabs(v) > edge) inward[axis] = -std::copysign((std::fabs(v) - edge) / kEdgeMargin, v) * 3.0f;
    }

    engine::Vec2 want = toward + away * 1.5f + inward;
    if (glm::length(want) < 0.15f) {
        // Nothing to chase or flee: a slow circle through the field finds the next drops.
        wander_ += engine_.time.deltaTime * 0.25f;
        want = engine::Vec2(std::cos(wander_), std::sin(wander_)) - me / kArenaLimit;
    }
    want = glm::normalize(want);
    // Turning a little each frame keeps it from shaking between two pulls.
    heading_ = glm::normalize(heading_ * 0.7f + want * 0.3f + engine::Vec2(1e-4f, 0));
    stick->SetReading(heading_.x, heading_.y);

    if (crowd >= kCrowdSize && character.CanDash) hud.DashBtn();
}

}  // namespace app
