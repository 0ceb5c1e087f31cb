/*
 * Drives AudioPlayer components on a headless engine and checks them against the null mixer, which
 * records what each channel was told: starts, volume, mute and the clips playing. A test makes a
 * player with a generated clip, starts it and moves time on by stepping the engine, so sound
 * advances only with frames and not with a real clock. Many checks read both the player and its
 * channel, so a setting has to travel through to the mixer to pass. The fixture, and with it the
 * engine, is built anew for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Players on the headless engine's null mixer, stepped at 60 frames a second.
class AudioPlayerTest : public ::testing::Test {
protected:
    Engine e;

    NullMixer& mixer() { return *AudioSystem::Get(e).nullMixer(); }
    static std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
        // Only the length and name of a clip matter here, so the samples are one constant value;
        // at this rate 0.5 s is 500 samples.
        const int rate = 1000;
        return std::make_shared<AudioClip>(name, std::vector<int16_t>(static_cast<size_t>(seconds * rate), 1000), rate);
    }
    // The clip shares the object's name, which is how a test recognises its player in the mixer's
    // list of playing clips.
    AudioPlayer* Player(const std::string& name, double seconds, bool loop = false) {
        auto* p = e.CreateGameObject(name)->AddComponent<AudioPlayer>();
        p->clip = Clip(name, seconds);
        p->loop = loop;
        return p;
    }
    void Seconds(double s) {
        // Adding a half before the cast rounds to the nearest whole frame, so 0.9 s is 54 steps
        // even if the product falls just short of 54.
        for (int i = static_cast<int>(s * 60 + 0.5); i > 0; --i) e.Step(1.0f / 60);
    }
};

// Times are compared to within one frame, the finest step by which the tests move time.
constexpr double kFrame = 1.0 / 60;

TEST_F(AudioPlayerTest, HeadlessEnginesUseTheNullMixer) {
    EXPECT_NE(AudioSystem::Get(e).nullMixer(), nullptr);
    EXPECT_FALSE(AudioSystem::Get(e).mixer().isDevice());
}

TEST_F(AudioPlayerTest, EachPlayerOwnsAChannelAndPlaysIndependently) {
    AudioPlayer* a = Player("a", 2);
    AudioPlayer* b = Player("b", 2);
    ASSERT_NE(a->channel(), kNoChannel);
    ASSERT_NE(b->channel(), kNoChannel);
    EXPECT_NE(a->channel(), b->channel());
    a->Play();
    Seconds(0.5);
    b->Play();
    Seconds(0.25);
    EXPECT_EQ(mixer().playingClips(), (std::vector<std::string>{"a", "b"}));
    // a ran alone for 0.5 s and then 0.25 s beside b, while b counts only from its own start.
    EXPECT_NEAR(a->time(), 0.75, kFrame);
    EXPECT_NEAR(b->time(), 0.25, kFrame);
    b->Stop();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioPlayerTest, PlayAgainRestartsInsteadOfOverlapping) {
    AudioPlayer* click = Player("click", 1);
    click->Play();
    Seconds(0.5);
    EXPECT_NEAR(click->time(), 0.5, kFrame);
    click->Play();
    EXPECT_EQ(click->time(), 0);
    EXPECT_EQ(mixer().playingCount(), 1);
    EXPECT_EQ(mixer().channel(click->channel()).starts, 2);
    // The restarted sound runs its full length from the second start.
    Seconds(0.9);
    // 1.4 s have passed since the first start, so a 1 s clip still playing here must be counting
    // from the second.
    EXPECT_TRUE(click->isPlaying());
    Seconds(0.2);
    EXPECT_FALSE(click->isPlaying());
}

TEST_F(AudioPlayerTest, AOneShotEndsAndALoopWraps) {
    struct Case {
        bool loop;
        bool playingAfter;
        double timeAfter;
    };
    // The clip lasts 1 s: after 2.25 s the loop has wrapped twice and stands at 0.25, while the
    // one-shot has ended and reads 0.
    for (Case c : {Case{false, false, 0.0}, Case{true, true, 0.25}}) {
        SCOPED_TRACE(c.loop ? "loop" : "one-shot");
        AudioPlayer* p = Player("p", 1, c.loop);
        p->Play();
        Seconds(2.25);
        EXPECT_EQ(p->isPlaying(), c.playingAfter);
        EXPECT_NEAR(p->time(), c.timeAfter, kFrame);
        p->Stop();
    }
}

TEST_F(AudioPlayerTest, StopRewindsAndAPlayerWithoutAClipStaysSilent) {
    AudioPlayer* p = Player("p", 3, true);
    p->Play();
    Seconds(1);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->time(), 0);
    Seconds(0.5);
    EXPECT_EQ(p->time(), 0);

    AudioPlayer* empty = Player("empty", 1);
    empty->clip.reset();
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
}

TEST_F(AudioPlayerTest, VolumeIsClampedAndReachesTheChannel) {
    AudioPlayer* p = Player("p", 1);
    for (auto [set, expected] : {std::pair{0.3f, 0.3f}, {1.5f, 1.0f}, {-2.0f, 0.0f}}) {
        p->SetVolume(set);
        EXPECT_EQ(p->volume(), expected);
        EXPECT_EQ(mixer().channel(p->channel()).volume, expected);
    }
    // Volume survives restarts: it belongs to the player, not to one playback.
    p->SetVolume(0.5f);
    p->Play();
    p->Play();
    EXPECT_EQ(mixer().channel(p->channel()).volume, 0.5f);
}

TEST_F(AudioPlayerTest, AMutedPlayerKeepsPlayingAndResumesWhereItGotTo) {
    AudioPlayer* music = Player("music", 10, true);
    music->Play();
    Seconds(1);
    music->SetMute(true);
    EXPECT_TRUE(mixer().channel(music->channel()).muted);
    EXPECT_TRUE(music->isPlaying());
    Seconds(2);
    // Two separate runs of frames add up here, hence the wider tolerance.
    EXPECT_NEAR(music->time(), 3, 2 * kFrame);
    music->SetMute(false);
    EXPECT_FALSE(mixer().channel(music->channel()).muted);
    EXPECT_NEAR(music->time(), 3, 2 * kFrame);
    // One start in all: unmuting must not replay the clip from its beginning.
    EXPECT_EQ(mixer().channel(music->channel()).starts, 1);

    // Muted before its start, a one-shot still runs and ends on time.
    AudioPlayer* fx = Player("fx", 0.5);
    fx->SetMute(true);
    fx->Play();
    EXPECT_TRUE(mixer().channel(fx->channel()).muted);
    Seconds(0.4);
    EXPECT_TRUE(fx->isPlaying());
    Seconds(0.2);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(AudioPlayerTest, SoundRunsOnWallClockTimeThroughAPause) {
    AudioPlayer* p = Player("p", 5, true);
    p->Play();
    // With a time scale of 0 game time stands still, yet the second stepped below must count in
    // full.
    e.time.timeScale = 0;
    Seconds(1);
    EXPECT_NEAR(p->time(), 1, kFrame);
}

TEST_F(AudioPlayerTest, SwitchingOffStopsAndDestroyingFreesTheChannel) {
    AudioPlayer* p = Player("p", 5);
    p->Play();
    p->gameObject->SetActive(false);
    EXPECT_FALSE(p->isPlaying());
    // Play on an inactive object must do nothing, not wait for the object to come back.
    p->Play();
    EXPECT_FALSE(p->isPlaying());
    p->gameObject->SetActive(true);

    const int open = mixer().openChannelCount();
    e.Destroy(p->gameObject);
    // Destroy is carried out at the end of a frame, so the channel is given back only after this
    // step.
    e.Step(1.0f / 60);
    EXPECT_EQ(mixer().openChannelCount(), open - 1);
    // The freed channel is handed to the next player, clean.
    AudioPlayer* next = Player("next", 1);
    EXPECT_FALSE(next->isPlaying());
    EXPECT_EQ(mixer().channel(next->channel()).starts, 0);
}

}  // namespace
