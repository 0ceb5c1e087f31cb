/*
 * Keeps vibration counters and the target frame rate in file-wide variables, and hands vibration
 * to the browser or SDL and links to SDL. A vibration request is counted first, then goes to the
 * browser in a web build or otherwise to the first SDL haptic device. The frame rate is only
 * stored here for others to read.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/WebPlatform.h"

namespace engine {
namespace {
int g_vibrations = 0;
int g_lastMs = 0;
int g_targetFps = 60;
}  // namespace

void Device::Vibrate(int milliseconds) {
    ++g_vibrations;
    g_lastMs = milliseconds;
    if (WebPlatform::kInBrowser) {
        WebPlatform::Vibrate(milliseconds);  // phones' browsers vibrate; others ignore it
        return;
    }
    // The haptic subsystem is not started here, so without an earlier SDL init the request is only
    // counted.
    if (!(SDL_WasInit(SDL_INIT_HAPTIC) & SDL_INIT_HAPTIC)) return;
    if (SDL_NumHaptics() <= 0) return;
    SDL_Haptic* haptic = SDL_HapticOpen(0);
    if (!haptic) return;
    if (SDL_HapticRumbleInit(haptic) == 0)
        SDL_HapticRumblePlay(haptic, 0.6f, static_cast<Uint32>(milliseconds));
    SDL_HapticClose(haptic);
}

int Device::vibrationCount() {
    return g_vibrations;
}
int Device::lastVibrationMs() {
    return g_lastMs;
}
void Device::ResetCounters() {
    g_vibrations = 0;
    g_lastMs = 0;
}

bool Device::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Cannot open link: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}

void Device::SetTargetFrameRate(int fps) {
    g_targetFps = fps;
}
int Device::targetFrameRate() {
    return g_targetFps;
}

}  // namespace engine
