#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::shared_ptr<const AudioClip> Beep(float seconds) {
    Synth s(22050);
    return std::make_shared<AudioClip>(s.ToClip("beep", s.Tone(Wave::Sine, 440, seconds, 0.5f)));
}

// The one run on a real SDL driver: the disk driver writes what reaches the device to a file.
TEST(SdlMixer, SoundReachesTheDevice) {
    const auto file = std::filesystem::temp_directory_path() / ("swarmbreak_disk_audio_" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", file.string());

    {
        SdlMixer mixer;
        ASSERT_TRUE(mixer.Open());
        EXPECT_EQ(mixer.driver(), "disk");
        EXPECT_TRUE(mixer.isDevice());
        const ChannelId ch = mixer.OpenChannel();
        ASSERT_NE(ch, kNoChannel);
        mixer.Play(ch, Beep(2.0f), false);
        SDL_Delay(200);
        // Muted, the channel goes on playing silently and keeps counting.
        mixer.SetMuted(ch, true);
        SDL_Delay(200);
        EXPECT_TRUE(mixer.IsPlaying(ch));
        EXPECT_GT(mixer.Position(ch), 0.1);
        EXPECT_LT(mixer.Position(ch), 1.5);
        mixer.Close();
        EXPECT_FALSE(mixer.IsPlaying(ch));
    }

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    ASSERT_GT(bytes.size(), 22050u / 10 * 2);  // more than a tenth of a second of 16-bit mono
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s = 0;
        std::memcpy(&s, &bytes[i], 2);
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(peak, 12000);  // the beep's amplitude is half of full scale
}

TEST(SdlMixer, WithoutAUsableDeviceTheWindowedEngineGoesOnWithTheDummyDriver) {
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    AudioSystem::useDevice = true;
    {
        Engine e;
        Mixer& mixer = AudioSystem::Get(e).mixer();
        AudioSystem::useDevice = false;
        ASSERT_TRUE(mixer.isDevice());
        EXPECT_EQ(static_cast<SdlMixer&>(mixer).driver(), "dummy");
        EXPECT_EQ(log.Count(LogLevel::Warning, "dummy driver"), 1);
        const ChannelId ch = mixer.OpenChannel();
        mixer.Play(ch, Beep(1.0f), true);
        EXPECT_TRUE(mixer.IsPlaying(ch));
    }
    AudioSystem::useDevice = false;
    // Only that opening fell back; the setting the user gave is left as it was.
    EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "no_such_driver");
}

}  // namespace
