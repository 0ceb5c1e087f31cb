/*
 * Runs one SDL window with its GL context, turns SDL events into the engine's pointer and key
 * input, and can read the drawn frame back as an image. Opening makes the window, then the
 * context, then attaches a renderer; closing lets the renderer go before the context and window it
 * depends on. Two sizes are kept: the window's, in which events arrive, and the drawable's in
 * pixels, which the renderer, the 2D layer and the readback use. Each frame polls events, lets the
 * engine draw, then swaps, which finishes the renderer's frame before showing it.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include "engine/render/GlApi.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Renderer.h"

// Static linkage keeps the writer private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

namespace {

// Leaves `out` unset when it returns false, so the result must be tested before the key is read.
bool KeyFor(SDL_Keycode k, Key& out) {
    switch (k) {
        case SDLK_UP: out = Key::Up; return true;
        case SDLK_DOWN: out = Key::Down; return true;
        case SDLK_LEFT: out = Key::Left; return true;
        case SDLK_RIGHT: out = Key::Right; return true;
        case SDLK_w: out = Key::W; return true;
        case SDLK_a: out = Key::A; return true;
        case SDLK_s: out = Key::S; return true;
        case SDLK_d: out = Key::D; return true;
        case SDLK_SPACE: out = Key::Space; return true;
        case SDLK_ESCAPE: out = Key::Escape; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = Key::Enter; return true;
        case SDLK_F1: out = Key::F1; return true;
        case SDLK_F9: out = Key::F9; return true;
        default: return false;
    }
}

}  // namespace

Window::Window(Engine& engine) : engine_(engine) {}

Window::~Window() { Close(); }

bool Window::Open(const std::string& title, int width, int height, bool resizable, int msaaSamples) {
    // An open window counts as success: the title, size and sample count of a repeated call are
    // ignored.
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no video: ") + SDL_GetError());
        return false;
    }
    // Touches arrive as touches; the mouse events SDL makes up from them are ignored below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#if defined(__ANDROID__) || defined(__IPHONEOS__) || defined(__EMSCRIPTEN__)
    const bool gles = true;  // WebGL 2 in a browser
#else
    const bool gles = preferGles;
#endif
    // SDL reads these attributes while it creates the window and the context, so they are all set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples > 0 ? msaaSamples : 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    if (WebPlatform::kInBrowser) {
        // The page decides the canvas size (PollEvents follows it); SDL's own resizing would
        // stretch the canvas over a landscape page.
        WebPlatform::PageFit fit = WebPlatform::FitToPage();
        width = fit.pixelWidth;
        height = fit.pixelHeight;
        flags &= ~static_cast<Uint32>(SDL_WINDOW_RESIZABLE);
    }
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, width),
                                     std::max(1, height), flags);
    // Each failure from here on undoes what was already made and leaves window_ null, so Open can
    // be tried again.
    if (!w) {
        Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        Log::Error(std::string("Window: no ") + (gles ? "GLES 3.0" : "OpenGL 3.3") + " context: " + SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The members are set once both handles exist, so isOpen() is not true for a window without a
    // context. The context must be current before the glGetString calls and the renderer's GPU
    // work below.
    window_ = w;
    context_ = ctx;
    SDL_GL_MakeCurrent(w, ctx);
    if (WebPlatform::kInBrowser) {
        FitToPage();  // the browser paces frames itself
    } else {
        SetVSync(true);
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("Window: OpenGL ") + (version ? version : "?") + " on " + (device ? device : "?"));

    // The renderer lives with the engine; a window that opens again gives it a new context.
    if (Renderer* existing = engine_.FindSystem<Renderer>()) {
        // Close released this renderer's GPU objects and took it off the engine's systems, so both
        // steps are reversed here, with the new context already current.
        renderer_ = existing;
        renderer_->AcquireGpu();
        engine_.AddSystem(renderer_);
    } else {
        renderer_ = &engine_.System<Renderer>();
    }
    renderer_->window_ = this;
    // Comes after renderer_ is set, so that the renderer gets its first viewport. In the browser,
    // the FitToPage call above ran before there was a renderer to tell.
    UpdateSize();
    return true;
}

void Window::Close() {
    // A second call returns at once, which lets the destructor follow an explicit Close.
    if (!window_) return;
    // GPU objects must be released while their context still exists, so this precedes the deletion
    // below. After RendererGone neither the renderer nor the engine may be touched, and only the
    // SDL side is torn down.
    if (renderer_ && !engineGone_) {
        renderer_->ReleaseGpu();
        renderer_->window_ = nullptr;
        engine_.RemoveSystem(renderer_);
    }
    renderer_ = nullptr;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    context_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Reads both sizes afresh and passes the drawable one on. They differ on high-density displays: a
// 540 x 960 window may have a drawable of 1080 x 1920.
void Window::UpdateSize() {
    SDL_Window* w = static_cast<SDL_Window*>(window_);
    SDL_GetWindowSize(w, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(w, &drawableWidth_, &drawableHeight_);
    if (renderer_) renderer_->SetViewport(drawableWidth_, drawableHeight_);
    if (engineGone_) return;
    // The same pixels as ToDrawable's results, so what is drawn and what is pressed line up.
    Draw2DLayer::Get(engine_).screenSize = Vec2(drawableWidth_, drawableHeight_);
    if (renderer_ && renderer_->overlay) renderer_->overlay->screenSize = Vec2(drawableWidth_, drawableHeight_);
}

// Scales each axis by drawable over window size: with a window 540 wide and a drawable 1080 wide,
// x = 100 becomes 200. A window size of 0 gives a factor of 1 instead of a division by zero.
Vec2 Window::ToDrawable(float x, float y) const {
    float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1;
    float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_) : 1;
    return Vec2(x * sx, y * sy);
}

// Returns -1 for an unknown finger unless `create` is set, as for a finger still moving after a
// focus loss emptied the map.
int Window::FingerId(int64_t sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id from 1, so a lone finger is always pointer 1.
    auto taken = [&](int id) {
        return std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; });
    };
    // With ids 1 and 3 in use, a new finger gets 2.
    int id = 1;
    while (taken(id)) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void Window::FitToPage() {
    WebPlatform::PageFit fit = WebPlatform::FitToPage();
    // Outside the browser the fit is all zeros, so nothing is resized.
    if (fit.pixelWidth <= 0 || fit.pixelHeight <= 0) return;
    SDL_Window* w = static_cast<SDL_Window*>(window_);
    int cw = 0, ch = 0;
    SDL_GetWindowSize(w, &cw, &ch);
    // Set before the early return because the CSS size can change while the pixel size does not:
    // 400 at ratio 2 and 800 at ratio 1 both give 800 pixels.
    WebPlatform::SetCanvasCssSize(fit.cssWidth, fit.cssHeight);
    // The drawable size is still 0 when Open first calls this, so that call goes on to UpdateSize
    // even though the window already has the right size.
    if (cw == fit.pixelWidth && ch == fit.pixelHeight && drawableWidth_ == cw && drawableHeight_ == ch) return;
    SDL_SetWindowSize(w, fit.pixelWidth, fit.pixelHeight);
    UpdateSize();
}

bool Window::PollEvents() {
    // A vanished engine ends the caller's loop just as a quit does, before Input is looked up
    // through it.
    if (!window_ || engineGone_) return false;
    // Done before the events are read, so that their positions are scaled with the current sizes.
    if (WebPlatform::kInBrowser) FitToPage();
    Input& input = Input::Get(engine_);
    bool keepGoing = true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                // The loop goes on, so events queued behind the quit are still delivered in this
                // call.
                keepGoing = false;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateSize();
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The releases may go to another window, so everything held is dropped now.
                    // Clearing mouseDown_ and fingers_ also makes later moves and releases of
                    // those presses be ignored until a new press.
                    input.ReleaseAll();
                    mouseDown_ = false;
                    fingers_.clear();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = true;
                input.PushPointer({0, PointerEvent::Phase::Down,
                                   ToDrawable(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y))});
                break;
            case SDL_MOUSEMOTION:
                // Moves count only during a press, so pointer 0 never hovers.
                if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                input.PushPointer({0, PointerEvent::Phase::Move,
                                   ToDrawable(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y))});
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                input.PushPointer({0, PointerEvent::Phase::Up,
                                   ToDrawable(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y))});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touch positions come as 0..1 of the window.
                Vec2 pos = ToDrawable(ev.tfinger.x * static_cast<float>(windowWidth_),
                                      ev.tfinger.y * static_cast<float>(windowHeight_));
                int64_t finger = static_cast<int64_t>(ev.tfinger.fingerId);
                // Only a finger going down may claim an id; moves and releases must find one
                // already there.
                int id = FingerId(finger, ev.type == SDL_FINGERDOWN);
                if (id < 0) break;
                PointerEvent::Phase phase = ev.type == SDL_FINGERDOWN   ? PointerEvent::Phase::Down
                                            : ev.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                                                      : PointerEvent::Phase::Move;
                input.PushPointer({id, phase, pos});
                // Erased after the event is pushed, which frees the id for the next finger.
                if (ev.type == SDL_FINGERUP) fingers_.erase(finger);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key k;
                // Auto-repeat is dropped, so a held key is reported down once.
                if (ev.key.repeat || !KeyFor(ev.key.keysym.sym, k)) break;
                input.SetKey(k, ev.type == SDL_KEYDOWN);
                break;
            }
            default:
                break;
        }
    }
    return keepGoing;
}

void Window::SwapBuffers() {
    if (!window_) return;
    // Must come before the swap, so that the interface layer is part of the frame shown.
    if (renderer_) renderer_->FinishFrame();
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void Window::SetVSync(bool on) {
    if (!window_) return;
    // Remembers the request even if the display refuses it; AdoptContext applies it again to a new
    // context.
    vsync_ = on;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) Log::Info("Window: no vsync on this display");
}

void* Window::CreateSharedContext() {
    if (!window_ || WebPlatform::kInBrowser) return nullptr;
    auto* w = static_cast<SDL_Window*>(window_);
    // Sharing is with whichever context is current on this thread, so the window's own has to be
    // current first.
    SDL_GL_MakeCurrent(w, context_);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext ctx = SDL_GL_CreateContext(w);  // current here once made
    // Put back to 0 so that contexts created later do not share by accident.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(w, context_);
    if (!ctx) Log::Info(std::string("Window: no second GL context: ") + SDL_GetError());
    return ctx;
}

bool Window::MakeCurrent(void* context) {
    if (!window_) return false;
    return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context)) == 0;
}

// The new context is made current before the old one is deleted. Shared objects live on as long as
// one context of the group does, but vertex arrays and framebuffers are not shared in GL and go
// with the old context.
void Window::AdoptContext(void* context) {
    if (!window_ || !context) return;
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context));
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = context;
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
    // The swap interval may belong to the context (whether the display has one was said at Open).
    if (!WebPlatform::kInBrowser) SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
}

// Not for the window's own context, since context_ would keep pointing at it.
void Window::DeleteContext(void* context) {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

void Window::SetSize(int width, int height) {
    if (!window_) return;
    SDL_SetWindowSize(static_cast<SDL_Window*>(window_), std::max(1, width), std::max(1, height));
    // Updates the sizes at once rather than waiting for the resize event.
    UpdateSize();
}

bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!window_) return false;
    // Finishes the frame first, so the interface is in the image too.
    if (renderer_) renderer_->FinishFrame();
    width = drawableWidth_;
    height = drawableHeight_;
    if (width <= 0 || height <= 0) return false;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(height));
    // Empties GL's queue of earlier errors, so the check at the end reports on this readback
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL's rows start at the bottom.
    rgba.resize(raw.size());
    // Turns the image over: with a height of 3, output row 0 is copied from raw row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
    // Blending can leave any alpha in the back buffer, which would show as transparency in a PNG.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

bool Window::Screenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Error("Window: cannot read the frame for " + path);
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // With `ec` passed, a failure does not throw; a folder that could not be made shows up as a
    // failed write below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::Error("Window: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
