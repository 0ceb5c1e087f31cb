#include "engine/platform/WebPlatform.h"

#include <cmath>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// webapp/library.js: calling it keeps the JavaScript helpers SDL's audio needs in the page.
extern "C" void swarmbreak_keep_sdl_helpers();
#endif

namespace engine {
namespace {

std::function<std::string(const std::string&)>& DebugHandler() {
    static std::function<std::string(const std::string&)> handler;
    return handler;
}

// The JavaScript below keeps its own layout.
// clang-format off
#ifdef __EMSCRIPTEN__
// The page's size in CSS pixels, held to portrait (at most 9 wide for 16 high, as the interface is
// laid out), and the device's pixels per CSS pixel, capped at 2: a phone's third pixel costs a
// third more fill for nothing the eye sees at arm's length.
EM_JS(void, swarmbreak_page_size, (int* out), {
    var w = Math.max(1, Math.floor(window.innerWidth));
    var h = Math.max(1, Math.floor(window.innerHeight));
    if (w * 16 > h * 9) w = Math.max(1, Math.floor(h * 9 / 16));
    var r = Math.min(2, Math.max(1, window.devicePixelRatio || 1));
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    HEAP32[(out >> 2) + 2] = Math.round(r * 1000);
});

EM_JS(void, swarmbreak_canvas_css, (int w, int h), {
    var c = Module['canvas'];
    if (!c) return;
    var ws = w + 'px', hs = h + 'px';
    if (c.style.width !== ws) c.style.width = ws;
    if (c.style.height !== hs) c.style.height = hs;
});

EM_JS(void, swarmbreak_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

EM_JS(void, swarmbreak_data_changed, (), {
    if (Module['swarmbreakPersist']) Module['swarmbreakPersist']();
});

// clang-format on

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

void OneFrame() {
    if (!Frame() || !Frame()()) {
        emscripten_cancel_main_loop();
        Frame() = nullptr;
        EM_ASM({
            if (Module['swarmbreakEnded']) Module['swarmbreakEnded']();
        });
    }
}
#endif

}  // namespace

void WebPlatform::RunFrames(std::function<bool()> frame) {
#ifdef __EMSCRIPTEN__
    swarmbreak_keep_sdl_helpers();
    Frame() = std::move(frame);
    // 0: the browser's own frame rate (requestAnimationFrame); true: never return, so what the
    // caller keeps on its stack stays where the frames find it.
    emscripten_set_main_loop(OneFrame, 0, true);
#else
    while (frame()) {
    }
#endif
}

WebPlatform::PageFit WebPlatform::FitToPage() {
    PageFit fit;
#ifdef __EMSCRIPTEN__
    int raw[3] = {0, 0, 1000};
    swarmbreak_page_size(raw);
    const double ratio = raw[2] / 1000.0;
    fit.cssWidth = raw[0];
    fit.cssHeight = raw[1];
    fit.pixelWidth = static_cast<int>(std::lround(raw[0] * ratio));
    fit.pixelHeight = static_cast<int>(std::lround(raw[1] * ratio));
#endif
    return fit;
}

void WebPlatform::SetCanvasCssSize(int cssWidth, int cssHeight) {
#ifdef __EMSCRIPTEN__
    swarmbreak_canvas_css(cssWidth, cssHeight);
#else
    (void)cssWidth;
    (void)cssHeight;
#endif
}

void WebPlatform::DataChanged() {
#ifdef __EMSCRIPTEN__
    swarmbreak_data_changed();
#endif
}

void WebPlatform::Vibrate(int milliseconds) {
#ifdef __EMSCRIPTEN__
    swarmbreak_vibrate(milliseconds);
#else
    (void)milliseconds;
#endif
}

void WebPlatform::SetDebugHandler(std::function<std::string(const std::string&)> handler) {
    DebugHandler() = std::move(handler);
}

std::string WebPlatform::Debug(const std::string& command) {
    return DebugHandler() ? DebugHandler()(command) : std::string("null");
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's debug readout (Module.swarmbreakDebug in webapp/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE const char* swarmbreak_debug(const char* command) {
    static std::string answer;
    answer = engine::WebPlatform::Debug(command ? command : "");
    return answer.c_str();
}
#endif
