#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class Renderer;

// The game's window and GL context (SDL2; OpenGL 3.3 core on desktops, GLES 3.0 on phones),
// the source of its input, and the owner of the renderer's context. Headless runs make none.
//
//     engine::Engine e;
//     engine::Window window(e);               // after the engine, so it closes first
//     window.Open("Swarmbreak");              // 540 x 960, resizable; creates the Renderer
//     while (window.PollEvents() && !e.quitRequested()) {
//         e.Step(frameSeconds);               // the renderer draws in the frame's last step
//         window.SwapBuffers();               // the interface on top, then shown
//     }
//
// Input: the left mouse button is pointer 0, touches are pointers from 1, positions in drawable
// pixels (the same space as Draw2D); arrows, WASD, Space, Escape, Enter and F1 are keys; losing
// focus releases everything held.
class Window {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    explicit Window(Engine& engine);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (and logged) when there is no display or no GL 3.3 context.
    bool Open(const std::string& title = "Swarmbreak", int width = kDefaultWidth, int height = kDefaultHeight,
              bool resizable = true, int msaaSamples = 0);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Feeds this frame's events to Input; false when the player closed the window.
    bool PollEvents();
    // Draws the interface layer over the frame and shows it.
    void SwapBuffers();
    void SetVSync(bool on);
    void SetSize(int width, int height);

    // The frame drawn so far (call after the engine's Step, before SwapBuffers), rows from the
    // top, 4 bytes a pixel. Screenshot writes it as a PNG, making the folder if needed.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    bool Screenshot(const std::string& path);

    // A second GL context sharing this one's objects (programs, buffers, textures), for a worker
    // thread to use with the window as its drawable; null where there can be none (the
    // browser). The window's own context stays current on the calling thread.
    void* CreateSharedContext();
    // Makes `context` current on the calling thread with the window as its drawable (null: no
    // context); false when the display refused.
    bool MakeCurrent(void* context);
    // The window draws with `context` from now on, current on the calling thread; its old
    // context is deleted (nothing may be current with it on another thread).
    void AdoptContext(void* context);
    void DeleteContext(void* context);

    int width() const { return drawableWidth_; }
    int height() const { return drawableHeight_; }
    Renderer* renderer() const { return renderer_; }

    // Desktops: ask for a GLES 3.0 context as a phone would (Mesa has one), to check that the
    // renderer's shaders hold up there. Read by Open.
    bool preferGles = false;

private:
    friend class Renderer;
    // The engine went before the window (its renderer with it): nothing of it may be touched.
    void RendererGone() {
        renderer_ = nullptr;
        engineGone_ = true;
    }
    void UpdateSize();
    // The browser build: the canvas follows the page's size (engine/platform/WebPlatform).
    void FitToPage();
    Vec2 ToDrawable(float windowX, float windowY) const;
    int FingerId(int64_t sdlFinger, bool create);

    Engine& engine_;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    Renderer* renderer_ = nullptr;
    bool engineGone_ = false;
    int windowWidth_ = 0, windowHeight_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool mouseDown_ = false;
    bool vsync_ = true;
    std::map<int64_t, int> fingers_;  // SDL finger -> pointer id
};

}  // namespace engine
