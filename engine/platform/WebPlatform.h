#pragma once
#include <functional>
#include <string>

namespace engine {

// What the browser build needs from the platform, and nothing the game sees. On desktops every
// call does what the desktop already does (RunFrames loops) or nothing.
//
// - Frames: the browser calls us once per display frame (requestAnimationFrame); a loop of our
//   own would freeze the page.
// - The page: the canvas takes the page's size, held to a portrait frame, at up to two device
//   pixels per CSS pixel.
// - Storage: the data folder is in the browser's IndexedDB (mounted and read before main runs,
//   by webapp/pre.js); every file the game writes is followed by a sync, coalesced so that at
//   most one is in flight and one waits.
// - Sound: browsers keep audio suspended until the first touch or click; the page resumes it then.
class WebPlatform {
public:
#ifdef __EMSCRIPTEN__
    static constexpr bool kInBrowser = true;
#else
    static constexpr bool kInBrowser = false;
#endif
    // The data folder in the browser's persistent storage.
    static constexpr const char* kDataFolder = "/data";

    // Calls `frame` once per frame until it returns false. On the page this hands the frame to
    // the browser and never returns to the caller; `frame` must reach only what outlives it.
    static void RunFrames(std::function<bool()> frame);

    // The canvas size the page gives the game, in canvas pixels, and its size in CSS pixels.
    struct PageFit {
        int pixelWidth = 0, pixelHeight = 0;
        int cssWidth = 0, cssHeight = 0;
    };
    static PageFit FitToPage();
    static void SetCanvasCssSize(int cssWidth, int cssHeight);

    // A file of the data folder changed: the browser's copy follows.
    static void DataChanged();
    // The browser's vibration (navigator.vibrate), where the device has one.
    static void Vibrate(int milliseconds);

    // Sets the answer of the page's debug readout: Module.swarmbreakDebug(command) returns what
    // `handler` returns for it (JSON).
    static void SetDebugHandler(std::function<std::string(const std::string& command)> handler);
    static std::string Debug(const std::string& command);
};

}  // namespace engine
