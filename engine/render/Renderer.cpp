/*
 * Ties the engine's frame to the GL work held in Impl: Render draws the scene and marks the frame
 * open, then FinishFrame draws the 2D layer over it and closes it. The calls that draw or upload
 * return at once while there are no GPU objects, so a failed shader build leaves the renderer
 * idle. Pipelines are warmed either step by step in the current context or by a worker whose
 * context is then adopted.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/BackgroundWarmUp.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererImpl.h"

namespace engine {

Renderer::Renderer(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(engine)) {
    if (!AcquireGpu()) Log::Error("Renderer: could not build the shaders; nothing will be drawn");
}

Renderer::~Renderer() {
    // The worker was handed the ids of Impl's programs, so it goes before they are released.
    background_.reset();
    impl_->Release();
    if (window_) window_->RendererGone();
}

void Renderer::SetViewport(int width, int height) {
    // A 0 by 0 size becomes 1 by 1, so the post target never gets an empty side.
    impl_->width = std::max(1, width);
    impl_->height = std::max(1, height);
}

Vec2 Renderer::viewportSize() const {
    return Vec2(impl_->width, impl_->height);
}

void Renderer::ReleaseGpu() {
    background_.reset();
    warmedInBackground_ = false;
    impl_->Release();
}

bool Renderer::AcquireGpu() {
    if (impl_->gpu) return true;
    if (impl_->Init()) return true;
    // Init can fail halfway; releasing what it made lets a later call start afresh.
    impl_->Release();
    return false;
}
bool Renderer::hasGpu() const {
    return impl_->gpu;
}
bool Renderer::isGles() const {
    return impl_->gles;
}

void Renderer::Render(Engine&) {
    if (!impl_->gpu) return;
    auto t0 = std::chrono::steady_clock::now();
    stats_ = Stats{};
    impl_->instancingFlag = instancing;
    impl_->lodPixels[0] = lodLevel1Pixels;
    impl_->lodPixels[1] = lodLevel2Pixels;
    impl_->DrawScene(stats_);
    impl_->frameOpen = true;
    stats_.cpuSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Renderer::FinishFrame() {
    if (!impl_->gpu || !impl_->frameOpen) return;
    auto t0 = std::chrono::steady_clock::now();
    // A second call in the same frame returns early, so the blended overlay is not drawn twice.
    impl_->frameOpen = false;
    impl_->DrawOverlay(overlay ? *overlay : Draw2DLayer::Get(engine_), stats_);
    stats_.cpuSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// ---- warming up ------------------------------------------------------------------------------

int Renderer::warmUpSteps() const {
    return PipelineWarmer::steps();
}

void Renderer::WarmUp(int step) {
    if (!impl_->gpu || step < 0 || step >= warmUpSteps()) return;
    if (!impl_->warmer)
        impl_->warmer = std::make_unique<PipelineWarmer>(impl_->programs(), impl_->width, impl_->height);
    impl_->warmer->SetSize(impl_->width, impl_->height);
    impl_->warmer->Draw(step);
    // The software rasteriser builds its code at the draw; finishing here keeps the cost in
    // the step that asked for it.
    glFinish();
}

bool Renderer::StartBackgroundWarmUp() {
    if (!backgroundWarmUp || !impl_->gpu || !window_) return false;
    if (background_ || warmedInBackground_) return true;
    auto worker =
        std::make_unique<BackgroundWarmUp>(*window_, impl_->programs(), impl_->width, impl_->height);
    if (!worker->Start()) return false;
    background_ = std::move(worker);
    return true;
}

bool Renderer::backgroundWarmUpDone() const {
    return !background_ || background_->done();
}

void Renderer::FinishBackgroundWarmUp() {
    if (!background_) return;
    void* context = background_->Take();
    background_.reset();
    // With no window or GPU objects left the context cannot be adopted, so it is deleted while a
    // window still can.
    if (!context || !window_ || !impl_->gpu) {
        if (context && window_) window_->DeleteContext(context);
        return;
    }
    // Vertex arrays and framebuffers belong to one context: they are deleted while the old one is
    // current and made again only once the new one is.
    impl_->DropContextObjects();
    window_->AdoptContext(context);
    impl_->MakeContextObjects();
    warmedInBackground_ = true;
}

void Renderer::UploadTexture(TextureId id) {
    if (!impl_->gpu) return;
    impl_->TextureFor(id);
    glFinish();
}

void Renderer::UploadTexturePixels(TextureId id) {
    if (!impl_->gpu) return;
    impl_->TextureFor(id, false);
    glFinish();
}

void Renderer::UploadMesh(const Mesh* mesh) {
    if (!impl_->gpu || !mesh) return;
    impl_->MeshFor(mesh);
}

}  // namespace engine
