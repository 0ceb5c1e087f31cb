#pragma once
#include <atomic>
#include <thread>

#include "engine/render/PipelineWarmer.h"

namespace engine {

class Window;

// The renderer's pipelines built on a worker thread, in a second GL context that shares the
// window's objects, while the window goes on drawing frames with its own. A software rasteriser
// builds a pipeline's code for the context that draws with it, so the work pays off once the
// window draws with the worker's context (the renderer moves to it when the worker is done).
class BackgroundWarmUp {
public:
    BackgroundWarmUp(Window& window, const PipelineWarmer::Programs& programs, int width, int height);
    // Stops the worker after its current pipeline and deletes a context nobody took.
    ~BackgroundWarmUp();
    BackgroundWarmUp(const BackgroundWarmUp&) = delete;
    BackgroundWarmUp& operator=(const BackgroundWarmUp&) = delete;

    // False where there can be no second context (the browser) or the display gave none.
    bool Start();
    // The worker has finished (or never started).
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Waits for the worker and hands over its context, for the window to draw with; null when
    // it could not build anything.
    void* Take();

private:
    void Run();

    Window& window_;
    PipelineWarmer warmer_;
    void* context_ = nullptr;
    std::thread worker_;
    std::atomic<bool> done_{true};
    std::atomic<bool> stop_{false};
    bool built_ = false;  // written by the worker before done_
};

}  // namespace engine
