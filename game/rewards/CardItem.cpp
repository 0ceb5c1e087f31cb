/*
 * Binds a reward card to its child objects when it wakes and passes taps up to the panel above it.
 * A reference already set is kept, and a child that isn't found leaves its pointer null, so
 * whoever fills the card has to check a part before using it.
 */
#include "game/rewards/CardItem.h"

#include "engine/core/Transform.h"
#include "game/rewards/UICardReward.h"

namespace game {
namespace {

engine::GameObject* Part(const engine::Transform& card, const char* name) {
    engine::Transform* t = card.Find(name);
    return t ? t->gameObject : nullptr;
}

template <class T>
T* PartComponent(const engine::Transform& card, const char* name) {
    engine::GameObject* go = Part(card, name);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

void CardItem::Awake() {
    const engine::Transform& t = gameObject->transform;
    if (!background) background = GetComponent<engine::Image>();
    if (!button) button = GetComponent<engine::Button>();
    if (!DisableImg) DisableImg = Part(t, "DisableImg");
    if (!New) New = Part(t, "New");
    if (!NewBlueImg) NewBlueImg = Part(t, "NewBlueImg");
    if (!NewRedImg) NewRedImg = Part(t, "NewRedImg");
    if (!Level) Level = Part(t, "Level");
    if (!LevelBlueTxt) LevelBlueTxt = PartComponent<engine::Text>(t, "LevelBlueTxt");
    if (!LevelYellowTxt) LevelYellowTxt = PartComponent<engine::Text>(t, "LevelYellowTxt");
    if (!DescribleTxt) DescribleTxt = PartComponent<engine::Text>(t, "DescribleTxt");
    if (!NameTxt) NameTxt = PartComponent<engine::Text>(t, "NameTxt");
    if (!AvatarImg) AvatarImg = PartComponent<engine::Image>(t, "AvatarImg");
    if (!offer) offer = GetComponentInParent<UICardReward>();
    // The lambda captures this, so the listener must not outlive the card; the id kept here lets
    // OnDestroy take it off again.
    if (button) listener_ = button->onClick.AddListener([this] { OnClick(); });
}

void CardItem::OnDestroy() {
    if (button && listener_) button->onClick.RemoveListener(listener_);
    // Zero stands for no listener, so a second call would remove nothing.
    listener_ = 0;
}

void CardItem::OnClick() {
    if (offer) offer->OnCardClick(this);
}

}  // namespace game
