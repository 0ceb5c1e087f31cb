/*
 * Checks the game's audio manager on a mixer that makes no sound, and the bank of clips it plays.
 * The manager tests build it through Make or by loading the start scene, call it as the game does,
 * and read the result at two levels: the engine's players and the mixer channels behind them. Play
 * time moves on just when frames are stepped, so positions can be compared with numbers. The bank
 * tests at the end need no engine and look at the clips themselves.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Log.h"
#include "game/content/SoundBank.h"
#include "game/core/GameManager.h"
#include "game/core/TimeController.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameLoader.h"
#include "support/GameFixture.h"

using namespace game;
using content::SoundBank;
using testsupport::GameFixture;

namespace {

using Clips = std::vector<std::shared_ptr<const engine::AudioClip>>;

// The audio manager as the start scene makes it, on the headless engine's null mixer.
class AudioManagerTest : public GameFixture {
protected:
    // skipIntro is static and would leak into later tests of the same process. Resetting it in the
    // destructor works even when a failed ASSERT leaves the test body early.
    ~AudioManagerTest() override { GameLoader::skipIntro = false; }

    // The construction scope closes when this returns, so the caller gets a manager that is
    // already awake: its players can be checked, and its errors counted, without stepping a frame.
    AudioManager* Make(const Clips& clips = SoundBank::Clips()) {
        // As in a scene build, the clips are in place before the manager wakes.
        engine::Engine::ConstructionScope scope(e);
        auto* m = e.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        m->audioClips = clips;
        return m;
    }
    engine::NullMixer& mixer() { return *engine::AudioSystem::Get(e).nullMixer(); }
    std::vector<std::string> Playing() { return mixer().playingClips(); }
    // Music and effects live in separate dictionaries, so the kind picks the one to search. Uses
    // find because operator[] would add an empty entry for a missing sound and upset the size
    // checks.
    static engine::AudioPlayer* Player(AudioManager* m, soundType t) {
        auto& dict = AudioManager::IsMusic(t) ? m->musicDictionary : m->soundDictionary;
        auto it = dict.find(t);
        return it == dict.end() ? nullptr : it->second.Get();
    }
    // Needs a sound that has a player, as the result of Player is used without a null check.
    const engine::NullMixer::Channel& Channel(AudioManager* m, soundType t) {
        return mixer().channel(Player(m, t)->channel());
    }
};

// The length of one step, used as the unit of tolerance for play positions.
constexpr double kFrame = 1.0 / 60;

TEST_F(AudioManagerTest, MakesOnePlayerPerSoundWithItsLoopAndVolumeAndStartsTheMenuMusic) {
    AudioManager* m = Make();
    // Just the effects that differ from the usual 0.5 are listed, quieter ones included: Exp is
    // expected at 0.2, Boomerang01 at 1.0, and an effect not named here at 0.5. Music is expected
    // at 1.0 without a look in this table.
    const std::map<soundType, float> louder = {
        {soundType::Boomerang01, 1.0f}, {soundType::Chicken, 0.3f},      {soundType::Exp, 0.2f},
        {soundType::Gold, 0.3f},        {soundType::Snake, 0.3f},        {soundType::spinhand, 1.0f},
        {soundType::tuchuongspear, 1.0f}, {soundType::Monkvut, 1.0f},    {soundType::Openchest, 1.0f},
    };
    ASSERT_EQ(m->transform()->children().size(), 50u);
    EXPECT_EQ(m->musicDictionary.size(), 4u);
    EXPECT_EQ(m->soundDictionary.size(), 46u);
    std::set<engine::ChannelId> channels;
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto t = static_cast<soundType>(i);
        const std::string name(AudioManager::NameOf(t));
        SCOPED_TRACE(name);
        engine::AudioPlayer* p = Player(m, t);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->gameObject->name, name);
        EXPECT_EQ(p->gameObject->transform.parent(), m->transform());
        ASSERT_NE(p->clip, nullptr);
        EXPECT_EQ(p->clip->name, name);
        // Written out by enum value instead of asking IsMusic, so the check is independent of the
        // code under test. Values 0, 1, 2 and 13 make the four music tracks counted above.
        const bool music = i <= 2 || i == 13;
        EXPECT_EQ(p->loop, music);
        const float volume = music ? 1.0f : louder.count(t) ? louder.at(t) : 0.5f;
        EXPECT_EQ(p->volume(), volume);
        EXPECT_EQ(mixer().channel(p->channel()).volume, volume);
        channels.insert(p->channel());
    }
    // A set drops duplicates, so 50 entries mean that no two sounds share a channel and none can
    // cut another off.
    EXPECT_EQ(channels.size(), 50u);
    EXPECT_EQ(Playing(), std::vector<std::string>{"MENU_BGM"});
    EXPECT_TRUE(m->IsMusicOn());
    EXPECT_TRUE(m->IsSoundOn());
}

TEST_F(AudioManagerTest, TheStartSceneMakesTheOneManagerAndItOutlivesTheSceneChanges) {
    GameLoader::skipIntro = true;
    e.scenes.LoadSceneAsync(content::kStartScene);
    // Waits up to 60 frames for the load; the ASSERT after it tells a load that finished from a
    // loop that ran out.
    for (int i = 0; i < 60 && !e.scenes.GetSceneByName("Menu"); ++i) e.Step(1.0f / 60);
    ASSERT_NE(e.scenes.GetSceneByName("Menu"), nullptr);
    Seconds(1);
    EXPECT_EQ(e.FindObjectsOfType<AudioManager>().size(), 1u);
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->soundDictionary.size(), 46u);
    // The menu music started with the manager and ran on through both loads.
    EXPECT_EQ(Playing(), std::vector<std::string>{"MENU_BGM"});
    // One start together with more than a second of play time shows that the track ran on. A
    // restart at a scene change would raise the count.
    EXPECT_EQ(Channel(m, soundType::MENU_BGM).starts, 1);
    EXPECT_GT(Player(m, soundType::MENU_BGM)->time(), 1.0);
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItself) {
    AudioManager* first = Make();
    // Capturing begins after the first manager is made, so the one warning counted below comes
    // from the second.
    engine::LogCapture log;
    Make();
    e.Step(1.0f / 60);
    EXPECT_EQ(e.FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(AudioManager::Instance(), first);
    // 50 and not 100: the manager that removes itself leaves no players behind.
    EXPECT_EQ(e.FindObjectsOfType<engine::AudioPlayer>().size(), 50u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "AudioManager"), 1);
}

TEST_F(AudioManagerTest, TwoQuickClicksAreOneClickThatRestarts) {
    AudioManager* m = Make();
    m->PlaySound(soundType::UI_Button, false);
    Frames(2);
    m->UiButtonSound();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"MENU_BGM", "UI_Button"}));
    // Two starts on one channel, with the name listed once in Playing(): the second click reuses
    // the player and rewinds it instead of layering a second sound.
    EXPECT_EQ(Channel(m, soundType::UI_Button).starts, 2);
    EXPECT_EQ(Player(m, soundType::UI_Button)->time(), 0);
    Frames(1);
    EXPECT_NEAR(Player(m, soundType::UI_Button)->time(), kFrame, 1e-6);
}

TEST_F(AudioManagerTest, IsStopStopsOnlyThatEffect) {
    AudioManager* m = Make();
    m->PlaySound(soundType::spinhand);
    m->PlaySound(soundType::Boomburning);
    Frames(3);
    // The second argument turns the call into a stop for this one effect; Boomburning, started
    // alongside it, must go on.
    m->PlaySound(soundType::spinhand, true);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"MENU_BGM", "Boomburning"}));
    // Stopping what is not playing changes nothing.
    m->PlaySound(soundType::Gold, true);
    EXPECT_EQ(Playing().size(), 2u);
}

TEST_F(AudioManagerTest, AMusicTrackStartsFromItsBeginningAndStopsTheOthers) {
    AudioManager* m = Make();
    for (soundType t : {soundType::BGMap2, soundType::BGMap1, soundType::BGMap3, soundType::MENU_BGM}) {
        // Half a second of play first, so that a position of 0 after the call can only come from a
        // fresh start and not from a track that had hardly moved.
        Frames(30);
        m->PlayMusicBG(t);
        EXPECT_EQ(Playing(), std::vector<std::string>{std::string(AudioManager::NameOf(t))});
        EXPECT_EQ(Player(m, t)->time(), 0);
    }
    // Playing the track that is on starts it again.
    Frames(30);
    m->PlayMusicBG(soundType::MENU_BGM);
    EXPECT_EQ(Player(m, soundType::MENU_BGM)->time(), 0);
    // Music and effects are kept apart; a wrong kind is refused and logged.
    engine::LogCapture log;
    m->PlayMusicBG(soundType::Gold);
    m->PlaySound(soundType::BGMap1);
    EXPECT_EQ(Playing(), std::vector<std::string>{"MENU_BGM"});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(AudioManagerTest, TheRunTrackFollowsTheCurrentMapWithMapOneForAnythingElse) {
    AudioManager* m = Make();
    LoadMenu();
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    // Maps 4 and 0 have no track of their own. 4 follows 3 in the list, so its BGMap1 has to be
    // chosen anew and cannot be left over from the step before.
    for (auto [map, track] : std::vector<std::pair<int, const char*>>{
             {1, "BGMap1"}, {2, "BGMap2"}, {3, "BGMap3"}, {4, "BGMap1"}, {0, "BGMap1"}}) {
        SCOPED_TRACE(map);
        gm->SetMap(map);
        m->SelectBgMusic();
        EXPECT_EQ(Playing(), std::vector<std::string>{track});
    }
}

TEST_F(AudioManagerTest, MutedMusicRunsOnSilentlyAndIsHeardAgainWhereItGotTo) {
    AudioManager* m = Make();
    Seconds(2);
    m->SetMusic(false);
    EXPECT_FALSE(m->IsMusicOn());
    for (soundType t : {soundType::BGMap1, soundType::BGMap2, soundType::BGMap3, soundType::MENU_BGM})
        EXPECT_TRUE(Player(m, t)->mute());
    EXPECT_FALSE(Player(m, soundType::Gold)->mute());
    EXPECT_TRUE(Player(m, soundType::MENU_BGM)->isPlaying());
    Seconds(1);
    m->SetMusic(true);
    EXPECT_FALSE(Channel(m, soundType::MENU_BGM).muted);
    // Two seconds heard plus one muted give 3.0, since muting does not pause the track. A pause
    // would give 2.0, and a restart would show in the start count.
    EXPECT_NEAR(Player(m, soundType::MENU_BGM)->time(), 3.0, 2 * kFrame);
    EXPECT_EQ(Channel(m, soundType::MENU_BGM).starts, 1);
}

TEST_F(AudioManagerTest, SoundOffMutesEveryEffectAndAnEffectPlayedThenRunsSilently) {
    AudioManager* m = Make();
    m->SetSound(false);
    EXPECT_FALSE(m->IsSoundOn());
    for (auto& [t, p] : m->soundDictionary) EXPECT_TRUE(p->mute()) << AudioManager::NameOf(t);
    EXPECT_FALSE(Channel(m, soundType::MENU_BGM).muted);
    // Played while sound is off, the effect still takes its channel and its time runs. After 0.5
    // s, turning sound on lets it be heard from the middle, not from the beginning.
    m->PlaySound(soundType::Warning);
    EXPECT_TRUE(Channel(m, soundType::Warning).playing);
    EXPECT_TRUE(Channel(m, soundType::Warning).muted);
    Seconds(0.5);
    m->SetSound(true);
    EXPECT_FALSE(Channel(m, soundType::Warning).muted);
    EXPECT_NEAR(Player(m, soundType::Warning)->time(), 0.5, 2 * kFrame);
}

TEST_F(AudioManagerTest, StopAllDuringARunLeavesTheMapMusicPlaying) {
    AudioManager* m = Make();
    LoadRun();
    // Swaps the menu music for the map's track, so the single name left after StopAll shows both
    // that the effects ended and that the music was spared.
    m->SelectBgMusic();
    for (soundType t : {soundType::spinhand, soundType::Gold, soundType::Warning, soundType::ChainLightning})
        m->PlaySound(t);
    Frames(2);
    m->StopAll();
    EXPECT_EQ(Playing(), std::vector<std::string>{"BGMap1"});
}

TEST_F(AudioManagerTest, ABossComingSoundsTheHorn) {
    AudioManager* m = Make();
    // The clock is given no reference to the manager, so the horn must find its own way to the one
    // made above.
    auto* clock = e.CreateGameObject("TimeController")->AddComponent<TimeController>();
    clock->ShowBossTime();
    EXPECT_TRUE(Player(m, soundType::BoatHorn)->isPlaying());
}

TEST_F(AudioManagerTest, AMissingClipIsLoggedAndItsPlayerStaysSilent) {
    Clips clips;
    for (const auto& c : SoundBank::Clips())
        if (c->name != "Gold") clips.push_back(c);
    // Starts before Make because the missing clip is reported while the manager wakes, inside that
    // call.
    engine::LogCapture log;
    AudioManager* m = Make(clips);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("the sound Gold not found"));
    EXPECT_EQ(m->soundDictionary.size(), 46u);
    engine::AudioPlayer* gold = Player(m, soundType::Gold);
    // The sound keeps its player and its place among the 46, so playing it is a silent no-op and
    // not a lookup that fails.
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->gameObject->name, "Gold");
    m->PlaySound(soundType::Gold);
    EXPECT_FALSE(gold->isPlaying());
    EXPECT_EQ(m->GetAudioClip(soundType::Exp)->name, "Exp");
}

// ---- the sound bank ----------------------------------------------------------------------

TEST(AudioSoundBank, EverySoundHasItsOwnClipOfASensibleLengthAndLevel) {
    const Clips& clips = SoundBank::Clips();
    ASSERT_EQ(clips.size(), static_cast<size_t>(kSoundTypeCount));
    size_t bytes = 0;
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto t = static_cast<soundType>(i);
        // The bank is indexed by the enum value, so the order of its clips must match soundType;
        // the name check below catches a clip out of place.
        const engine::AudioClip& c = *clips[static_cast<size_t>(i)];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.name, AudioManager::NameOf(t));
        EXPECT_EQ(c.sampleRate, SoundBank::kSampleRate);
        EXPECT_EQ(c.channels, 1);
        if (AudioManager::IsMusic(t)) {
            EXPECT_GE(c.length(), 8.0);
            EXPECT_LE(c.length(), 16.0);
        } else {
            EXPECT_GE(c.length(), 0.04);
            EXPECT_LE(c.length(), 2.5);
        }
        // Full use of the range without touching its ends.
        EXPECT_GT(c.Peak(), 0.75f);
        EXPECT_LT(c.Peak(), 0.95f);
        // Compares with all earlier clips, so each pair is checked once: 50 clips give 50 * 49 / 2
        // = 1225 comparisons.
        for (int j = 0; j < i; ++j) EXPECT_NE(c.samples, clips[static_cast<size_t>(j)]->samples) << clips[j]->name;
        bytes += c.bytes();
    }
    // 6u << 20 is 6,291,456 bytes, the ceiling for the samples of the whole bank together.
    EXPECT_LT(bytes, 6u << 20);
}

TEST(AudioSoundBank, RecipesGiveTheSameSamplesEveryTime) {
    for (soundType t : {soundType::BGMap3, soundType::Boomburning, soundType::ChainLightning}) {
        SCOPED_TRACE(AudioManager::NameOf(t));
        // An exact comparison of a newly made clip with the bank's copy, so a recipe that drew on
        // the clock or on an unseeded random source would fail here.
        EXPECT_EQ(SoundBank::Make(t).samples, SoundBank::Clips()[static_cast<size_t>(t)]->samples);
    }
}

// An unheard run keeps the sounds by length only; every clip must still play exactly as long,
// as how long a sound plays is read by the game (a player stops when its clip ends).
TEST(AudioSoundBank, SilentClipsMatchTheRealOnesInNameAndLength) {
    const Clips& real = SoundBank::Clips();
    const Clips& silent = SoundBank::SilentClips();
    ASSERT_EQ(silent.size(), real.size());
    for (size_t i = 0; i < real.size(); ++i) {
        SCOPED_TRACE(real[i]->name);
        EXPECT_EQ(silent[i]->name, real[i]->name);
        EXPECT_EQ(silent[i]->frames(), real[i]->frames());
        EXPECT_EQ(silent[i]->length(), real[i]->length());
        // The frame count matches although there are no samples, so a silent clip has to carry its
        // length separately instead of deriving it from the data.
        EXPECT_TRUE(silent[i]->samples.empty());
    }
    engine::NullMixer mixer;
    const engine::ChannelId ch = mixer.OpenChannel();
    mixer.Play(ch, silent[static_cast<size_t>(soundType::Exp)], false);
    EXPECT_TRUE(mixer.IsPlaying(ch));
    // One millisecond past the real clip's length, so the stop does not hang on how an exactly
    // equal time is rounded.
    mixer.Advance(real[static_cast<size_t>(soundType::Exp)]->length() + 0.001);
    EXPECT_FALSE(mixer.IsPlaying(ch));
}

}  // namespace
