/*
 * Turns each soundType into a player and routes play, stop and mute calls to it. Awake registers
 * the singleton, makes the players, sets the effect volumes, applies the stored settings and
 * starts the menu music, in that order. MakePlayer sorts the players into two dictionaries by
 * IsMusic, and the later calls work on those: a type missing from the dictionary a call uses is
 * refused with a warning, and music and effects can be stopped and muted apart.
 */
#include "game/shell/AudioManager.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/ui/UISetting.h"

namespace game {

namespace {

// Clips are looked up by these names, so they are spelled exactly as the members are.
constexpr std::array<std::string_view, kSoundTypeCount> kNames = {
    "BGMap1", "BGMap2", "BGMap3", "Boomerang01", "Boomerang02", "Bouncingball", "BuyItem", "Chicken", "Exp",
    "ExplosionCask", "Gold", "LevelUp", "Lose", "MENU_BGM", "Revive", "Shuriken", "Tornado", "UI_Button",
    "Win", "Die", "Nova", "Rock", "blackhole", "bombexplosion", "BombExplosion1", "Boomburning", "Snake",
    "spinhand", "throwknife", "ExplosionCaskSmal", "ChainLightning", "Bossaxe", "BanGa", "BOssnhay",
    "MoRuong", "MuaGiao", "NemGiaoboss", "scarecrow", "ShurikenThrowNinja", "Spearimpact", "SwordSlashboss",
    "Monkvut", "Speardam", "tuchuongspear", "Warning", "BoatHorn", "Died1", "Died2", "GaNo", "Openchest",
};

// Membership here decides a type's looping and its dictionary: a track left out would play once,
// as an effect.
constexpr soundType kMusic[] = {soundType::BGMap1, soundType::BGMap2, soundType::BGMap3, soundType::MENU_BGM};

}  // namespace

// The enum value is the index into kNames, so both lists must keep the same order: Gold is 10 and
// kNames[10] is "Gold". A value outside the list, negative ones included, gives an empty view.
std::string_view AudioManager::NameOf(soundType type) {
    const auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

bool AudioManager::IsMusic(soundType type) {
    for (soundType m : kMusic)
        if (m == type) return true;
    return false;
}

// Effects not listed play at half volume; Exp, for instance, gets 0.2 and Gold 0.3.
float AudioManager::VolumeOf(soundType type) {
    if (IsMusic(type)) return 1.0f;
    switch (type) {
        case soundType::Boomerang01:
        case soundType::spinhand:
        case soundType::tuchuongspear:
        case soundType::Monkvut:
        case soundType::Openchest: return 1.0f;
        case soundType::Chicken:
        case soundType::Gold:
        case soundType::Snake: return 0.3f;
        case soundType::Exp: return 0.2f;
        default: return 0.5f;
    }
}

void AudioManager::Awake() {
    if (AudioManager* other = CachedInstance(); other && other != this) {
        // A second manager would double every sound.
        engine::Log::Warning("AudioManager: one exists already; the new one removes itself");
        engine().Destroy(gameObject);
        return;
    }
    _instance.Reset(this);
    engine().DontDestroyOnLoad(gameObject);
    // Players come before the settings: SetMusic and SetSound mute only players already in the
    // dictionaries.
    for (int i = 0; i < kSoundTypeCount; ++i) MakePlayer(static_cast<soundType>(i));
    for (auto& [type, player] : soundDictionary)
        if (player) player->SetVolume(VolumeOf(type));
    // The stored music and sound settings hold from the first note on.
    UISetting::LoadStoredSettings();
    PlayMusicBG(soundType::MENU_BGM);
}

std::shared_ptr<const engine::AudioClip> AudioManager::GetAudioClip(soundType type) const {
    const std::string_view name = NameOf(type);
    for (const auto& clip : audioClips)
        if (clip && clip->name == name) return clip;
    engine::Log::Error("the sound " + std::string(name) + " not found");
    return nullptr;
}

void AudioManager::MakePlayer(soundType type) {
    std::shared_ptr<const engine::AudioClip> clip = GetAudioClip(type);
    // A missing clip still gets its (silent) player, so every soundType has exactly one.
    std::string name = clip ? clip->name : std::string(NameOf(type));
    engine::GameObject* child = engine().CreateGameObject(std::move(name), transform());
    auto* player = child->AddComponent<engine::AudioPlayer>();
    // The clip is moved away only after its name has been read; a null clip is stored as null.
    player->clip = std::move(clip);
    player->loop = IsMusic(type);
    (IsMusic(type) ? musicDictionary : soundDictionary)[type] = player;
}

void AudioManager::PlayMusicBG(soundType type) {
    // The lookup comes before any stop, so a type that is no music track leaves the current one
    // playing.
    auto it = musicDictionary.find(type);
    if (it == musicDictionary.end()) {
        engine::Log::Warning("AudioManager: " + std::string(NameOf(type)) + " is not a music track");
        return;
    }
    for (auto& [other, player] : musicDictionary)
        if (other != type && player) player->Stop();
    if (it->second) it->second->Play();
}

void AudioManager::SelectBgMusic() {
    GameManager* gm = GameManager::Instance();
    // With no game manager the map counts as 1.
    switch (gm ? gm->currentMap : 1) {
        case 2: PlayMusicBG(soundType::BGMap2); break;
        case 3: PlayMusicBG(soundType::BGMap3); break;
        default: PlayMusicBG(soundType::BGMap1); break;
    }
}

void AudioManager::PlaySound(soundType type, bool IsStop) {
    auto it = soundDictionary.find(type);
    if (it == soundDictionary.end()) {
        engine::Log::Warning("AudioManager: " + std::string(NameOf(type)) + " is not a sound effect");
        return;
    }
    // The Ref yields null once the player is gone; the call is then dropped without a warning.
    engine::AudioPlayer* player = it->second.Get();
    if (!player) return;
    if (IsStop)
        player->Stop();
    else
        player->Play();
}

void AudioManager::UiButtonSound() { PlaySound(soundType::UI_Button, false); }

void AudioManager::StopAll() {
    for (auto& [type, player] : soundDictionary)
        if (player) player->Stop();
}

void AudioManager::SetMusic(bool IsOnSound) {
    musicOn_ = IsOnSound;
    // Every track is muted, not only the one playing, so a later PlayMusicBG obeys the setting as
    // well.
    for (auto& [type, player] : musicDictionary)
        if (player) player->SetMute(!IsOnSound);
}

void AudioManager::SetSound(bool IsOnSound) {
    soundOn_ = IsOnSound;
    for (auto& [type, player] : soundDictionary)
        if (player) player->SetMute(!IsOnSound);
}

}  // namespace game
