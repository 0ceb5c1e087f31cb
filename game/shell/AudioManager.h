#pragma once
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Object.h"
#include "game/core/MonoSingleton.h"
#include "game/shell/SoundType.h"

namespace game {

// The single owner of the game's music and sound effects. It makes one player per soundType,
// each a child object named after its clip; the rest of the game names sounds only by soundType.
// One music track plays at a time; music and effects are muted separately, and a muted player
// keeps running so it resumes where it has got to.
class AudioManager : public MonoSingleton<AudioManager> {
public:
    // Set in the scene; each clip is named exactly after its soundType member.
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;
    std::map<soundType, engine::Ref<engine::AudioPlayer>> musicDictionary;  // the four music tracks
    std::map<soundType, engine::Ref<engine::AudioPlayer>> soundDictionary;  // every other sound

    // Survives scene changes, makes the players, sets the volumes and starts the menu music.
    void Awake() override;

    // Plays that track from its start and stops every other one.
    void PlayMusicBG(soundType type);
    // The track of the game manager's current map (map 1 for anything but 2 and 3).
    void SelectBgMusic();
    // Restarts the effect, or stops it with IsStop.
    void PlaySound(soundType type, bool IsStop = false);
    void UiButtonSound();
    // Stops every effect; music goes on.
    void StopAll();
    void SetMusic(bool IsOnSound);
    void SetSound(bool IsOnSound);
    bool IsMusicOn() const { return musicOn_; }
    bool IsSoundOn() const { return soundOn_; }
    // The first clip named after the member; null (and an error in the log) when there is none.
    std::shared_ptr<const engine::AudioClip> GetAudioClip(soundType type) const;

    static bool IsMusic(soundType type);
    // The member's name as written in the enumeration ("BGMap1", "UI_Button", ...).
    static std::string_view NameOf(soundType type);

private:
    void MakePlayer(soundType type);
    static float VolumeOf(soundType type);

    bool musicOn_ = true;
    bool soundOn_ = true;
};

}  // namespace game
