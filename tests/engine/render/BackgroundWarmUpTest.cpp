// The renderer's pipelines built on a worker thread in a second GL context, in a real window on a
// private X server (Xvfb) through Mesa's software GL: the renderer moves to the worker's context,
// and no frame may look any different for it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/render/WorldText.h"
#include "support/PrivateDisplayTest.h"
#include "support/RectQuad.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RenderWindowWarmUpTest : public testsupport::PrivateDisplayTest {
protected:
    void SetUp() override {
        RequireDisplay();
        if (IsSkipped() || HasFatalFailure()) return;
        window = std::make_unique<Window>(*e);
        ASSERT_TRUE(window->Open("warm-up test", 270, 480, false));
        ASSERT_TRUE(window->renderer() && window->renderer()->hasGpu());
    }
    void TearDown() override {
        window.reset();
        e.reset();
    }

    // Every pass: solid and see-through meshes, a blob shadow, a world text, the interface with
    // a plain and a textured quad; the picture effect as `saturation` says.
    void BuildScene() {
        GameObject* camGo = e->CreateGameObject("camera");
        camGo->AddComponent<Camera>()->fieldOfView = 50;
        post = camGo->AddComponent<PostEffect>();
        camGo->transform.SetPosition(Vec3(0, 9, -11));
        camGo->transform.LookAt(Vec3(0, 0.5f, 1.5f));
        e->CreateGameObject("sun")->AddComponent<Light>();
        Part(MeshShape::Plane(40, 40), Color::FromRGB(120, 200, 90), Vec3(0, 0, 0));
        box = Part(MeshShape::Box(Vec3(1.4f, 1.4f, 1.4f)), Color::FromRGB(230, 60, 50), Vec3(0, 0.7f, 0));
        box->gameObject->AddComponent<BlobShadow>()->size = 2.2f;
        MeshRenderer* glass = Part(MeshShape::Sphere(0.6f, 10), Color(0.3f, 0.5f, 1, 0.5f), Vec3(1.5f, 1, 0));
        glass->material.flatShading = false;
        GameObject* label = e->CreateGameObject("label");
        label->transform.SetPosition(Vec3(0, 3.2f, 1));
        label->AddComponent<WorldText>()->text = "SWARM";
        TextureData checks;
        checks.width = checks.height = 8;
        for (int i = 0; i < 64; ++i)
            for (uint8_t c : {uint8_t(i % 3 ? 255 : 0), uint8_t(40), uint8_t(i % 2 ? 200 : 10), uint8_t(255)})
                checks.rgba.push_back(c);
        const TextureId tex = TextureStore::Get(*e).Add(checks);
        Draw2D& ui = Draw2DLayer::Get(*e);
        ui.Add(testsupport::RectQuad({10, 10, 60, 40}, Color(1, 0, 1), 0));
        ui.Add(testsupport::RectQuad({100, 10, 80, 80}, Color::White(), tex));
    }

    MeshRenderer* Part(MeshShape shape, Color color, Vec3 pos) {
        GameObject* go = e->CreateGameObject("part");
        go->transform.SetPosition(pos);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = shape;
        r->material.color = color;
        return r;
    }

    std::vector<uint8_t> Frame(float saturation) {
        post->saturation = saturation;
        e->Step(kFrame);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(window->ReadPixels(rgba, w, h));
        window->SwapBuffers();
        return rgba;
    }

    std::unique_ptr<Engine> e = std::make_unique<Engine>();
    std::unique_ptr<Window> window;
    PostEffect* post = nullptr;
    MeshRenderer* box = nullptr;
};

bool HasPicture(const std::vector<uint8_t>& rgba) {
    int differing = 0;  // not all one colour
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) differing += rgba[i] != rgba[0];
    return differing > 1000;
}

}  // namespace

// The frames while the worker builds and after the renderer has moved to its context come out
// exactly as before: straight to the window and through the picture effect, with the vertex
// arrays and the effect's target made again in the new context, and a mesh first drawn there.
TEST_F(RenderWindowWarmUpTest, TheRendererMovesToTheWorkersContextAndNoFrameChanges) {
    BuildScene();
    Renderer& r = *window->renderer();
    Frame(1);
    const std::vector<uint8_t> straight = Frame(1);
    const std::vector<uint8_t> throughEffect = Frame(0.4f);
    // The box elsewhere, so that a picture left in the effect's target from before would show.
    box->transform()->SetPosition(Vec3(-1.5f, 0.7f, 0));
    const std::vector<uint8_t> movedThroughEffect = Frame(0.4f);
    box->transform()->SetPosition(Vec3(0, 0.7f, 0));
    ASSERT_TRUE(HasPicture(straight));
    ASSERT_TRUE(HasPicture(throughEffect));
    ASSERT_FALSE(straight == throughEffect);
    ASSERT_FALSE(movedThroughEffect == throughEffect);

    ASSERT_TRUE(r.StartBackgroundWarmUp());
    EXPECT_TRUE(Frame(1) == straight);  // the window draws on while the worker builds
    r.FinishBackgroundWarmUp();
    EXPECT_TRUE(r.backgroundWarmUpDone());
    EXPECT_TRUE(Frame(0.4f) == throughEffect);
    EXPECT_TRUE(Frame(1) == straight);

    // Built for this context: nothing more to start.
    EXPECT_TRUE(r.StartBackgroundWarmUp());
    EXPECT_TRUE(r.backgroundWarmUpDone());

    MeshRenderer* late = Part(MeshShape::Torus(), Color(1, 1, 0), Vec3(-2, 1, 0));
    const std::vector<uint8_t> withTorus = Frame(1);
    EXPECT_FALSE(withTorus == straight);
    late->gameObject->SetActive(false);
    EXPECT_TRUE(Frame(1) == straight);
}

// A worker still building when the window closes is stopped and its context deleted; the window
// opens again with the same renderer, which can warm up again. Off, the renderer starts none.
TEST_F(RenderWindowWarmUpTest, AWorkerStillBuildingStopsWhenTheWindowClosesAndCanBeTurnedOff) {
    BuildScene();
    Renderer* r = window->renderer();
    ASSERT_TRUE(r->StartBackgroundWarmUp());
    window->Close();
    EXPECT_TRUE(r->backgroundWarmUpDone());
    ASSERT_TRUE(window->Open("again", 270, 480, false));
    ASSERT_EQ(window->renderer(), r);
    const std::vector<uint8_t> before = Frame(0.4f);
    ASSERT_TRUE(r->StartBackgroundWarmUp());
    r->FinishBackgroundWarmUp();
    EXPECT_TRUE(Frame(0.4f) == before);

    window->Close();
    ASSERT_TRUE(window->Open("off", 270, 480, false));
    window->renderer()->backgroundWarmUp = false;
    EXPECT_FALSE(window->renderer()->StartBackgroundWarmUp());
    EXPECT_TRUE(window->renderer()->backgroundWarmUpDone());
}

// The engine (and its renderer) going first while the worker builds leaves the window whole.
TEST_F(RenderWindowWarmUpTest, TheEngineGoingWhileTheWorkerBuildsLeavesTheWindowWhole) {
    ASSERT_TRUE(window->renderer()->StartBackgroundWarmUp());
    e.reset();
    EXPECT_EQ(window->renderer(), nullptr);
    window->Close();
}
