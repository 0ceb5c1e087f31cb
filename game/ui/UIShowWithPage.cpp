/*
 * Passes the page's own enable and disable on to another object.
 */
#include "game/ui/UIShowWithPage.h"

namespace game {

void UIShowWithPage::OnEnable() {
    if (target) target->SetActive(true);
}

void UIShowWithPage::OnDisable() {
    if (target) target->SetActive(false);
}

}  // namespace game
