/*
 * Runs a PipelineWarmer's draws on a worker thread in a context shared with the window's, then
 * hands that context over. Start creates the context on the calling thread, Run draws with it, and
 * Take joins the worker before passing it on. A context not taken is deleted by the destructor.
 */
#include "engine/render/BackgroundWarmUp.h"

#include "engine/platform/Window.h"
#include "engine/render/GlApi.h"

namespace engine {

BackgroundWarmUp::BackgroundWarmUp(Window& window, const PipelineWarmer::Programs& programs, int width, int height)
    : window_(window), warmer_(programs, width, height) {}

BackgroundWarmUp::~BackgroundWarmUp() {
    stop_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
    if (context_) window_.DeleteContext(context_);
}

bool BackgroundWarmUp::Start() {
    if (context_ || worker_.joinable()) return false;
    context_ = window_.CreateSharedContext();
    if (!context_) return false;
    done_.store(false, std::memory_order_release);
    worker_ = std::thread([this] { Run(); });
    return true;
}

void BackgroundWarmUp::Run() {
    if (window_.MakeCurrent(context_)) {
        bool all = true;
        for (int i = 0; i < PipelineWarmer::steps(); ++i) {
            if (stop_.load(std::memory_order_relaxed)) {
                all = false;
                break;
            }
            warmer_.Draw(i);
        }
        // The code is built at the draws; finishing makes sure nothing of them is left pending
        // when the context changes threads.
        warmer_.Release();
        glFinish();
        // A context can be current on only one thread at a time, so the worker lets go before
        // anyone takes it.
        window_.MakeCurrent(nullptr);
        built_ = all;
    }
    done_.store(true, std::memory_order_release);
}

void* BackgroundWarmUp::Take() {
    if (worker_.joinable()) worker_.join();
    if (!built_) return nullptr;
    void* context = context_;
    context_ = nullptr;
    return context;
}

}  // namespace engine
