// A real window on a private X server (Xvfb, started here when there is no display) drawing
// through Mesa's software GL: the scene is read back and checked pixel by pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/render/WorldText.h"
#include "support/PrivateDisplayTest.h"
#include "support/RectQuad.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

const Color kGround = Color::FromRGB(120, 200, 90);
const Color kBoxRed = Color::FromRGB(230, 60, 50);
// Channels fully on or off: interface quads are unlit, so this can be compared exactly after
// reading back, while the lit colours above only fit loosely.
const Color kQuad = Color(1, 0, 1);

std::string ArtifactDir() {
    // Next to the test programs, inside the build folder.
    return (std::filesystem::path(SWARMBREAK_EXE).parent_path() / "artifacts" / "render").string();
}

struct Pixel {
    int r, g, b;
};

// A copy of the window's pixels, four bytes each, with the top row first. At does no range check,
// so the point must lie inside width and height.
class Frame {
public:
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    Pixel At(int x, int y) const {
        // At width 540 the point (270, 940) starts at byte (940 x 540 + 270) x 4 = 2031480.
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Takes the result of WorldToScreenPoint directly; the fraction is cut off and z is ignored.
    Pixel At(Vec3 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
};

// Lets the expectations below print the colour they found when they fail.
std::ostream& operator<<(std::ostream& o, const Pixel& p) { return o << "(" << p.r << "," << p.g << "," << p.b << ")"; }

class RenderWindowTest : public testsupport::PrivateDisplayTest {
protected:
    void SetUp() override {
        RequireDisplay();
        // A skip or a fatal failure inside RequireDisplay returns only from that call, so it has
        // to be asked for here before a window is opened.
        if (IsSkipped() || HasFatalFailure()) return;
        window = std::make_unique<Window>(e);
        ASSERT_TRUE(window->Open("render test", Window::kDefaultWidth, Window::kDefaultHeight, true));
        ASSERT_NE(window->renderer(), nullptr);
        ASSERT_TRUE(window->renderer()->hasGpu());
    }
    // Runs after a skipped SetUp too, when the pointer is still empty; reset accepts that.
    // Otherwise the window closes here while its engine is still alive.
    void TearDown() override { window.reset(); }

    // Called between Step and SwapBuffers, while the frame just drawn is still there to read; a
    // swap leaves the back buffer undefined. It uses EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    Frame Read() {
        Frame f;
        EXPECT_TRUE(window->ReadPixels(f.rgba, f.width, f.height));
        return f;
    }

    // Returns the renderer, so a test can go on to change its material or hang more components on
    // its object.
    MeshRenderer* Part(MeshShape shape, Color color, Vec3 pos) {
        GameObject* go = e.CreateGameObject("part");
        go->transform.SetPosition(pos);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = shape;
        r->material.color = color;
        return r;
    }

    Engine e;
    std::unique_ptr<Window> window;
};

}  // namespace

// One window and one scene serve the whole test. The texture change, the grey picture and the
// resize at the end build on the quads, the camera and the screen points set up before them, so
// their order matters.
TEST_F(RenderWindowTest, DrawsTheSceneTheEffectsAndTheInterfaceOnTop) {
    EXPECT_EQ(window->width(), 540);
    EXPECT_EQ(window->height(), 960);
    EXPECT_EQ(Draw2DLayer::Get(e).screenSize, Vec2(540, 960));

    GameObject* camGo = e.CreateGameObject("camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 50;
    camGo->transform.SetPosition(Vec3(0, 9, -11));
    camGo->transform.LookAt(Vec3(0, 0.5f, 1.5f));
    GameObject* sun = e.CreateGameObject("sun");
    sun->AddComponent<Light>();
    sun->transform.SetEulerAngles(Vec3(55, 30, 0));

    Part(MeshShape::Plane(40, 40), kGround, Vec3(0, 0, 0));
    // Positions are centres, so a part stands on the ground when y is half its height: 0.7 for 1.4
    // here, 0.9 for the capsule's 1.8.
    MeshRenderer* box = Part(MeshShape::Box(Vec3(1.4f, 1.4f, 1.4f)), kBoxRed, Vec3(0, 0.7f, 0));
    box->gameObject->AddComponent<BlobShadow>()->size = 2.2f;
    Part(MeshShape::Capsule(0.45f, 1.8f, 10), Color::FromRGB(70, 120, 235), Vec3(-2.6f, 0.9f, 1));
    Part(MeshShape::Cone(0.6f, 1.4f, 6), Color::FromRGB(250, 200, 60), Vec3(2.6f, 0.7f, 1));
    MeshRenderer* floating = Part(MeshShape::Sphere(0.5f, 10), Color::FromRGB(250, 250, 250), Vec3(-1.5f, 2.2f, 4));
    auto* blob = floating->gameObject->AddComponent<BlobShadow>();
    blob->size = 3;
    blob->opacity = 0.6f;

    GameObject* fxGo = e.CreateGameObject("burst");
    fxGo->transform.SetPosition(Vec3(2, 2, 3));
    auto* fx = fxGo->AddComponent<ParticleEffect>();
    fx->color = Color::FromRGB(255, 160, 40);
    fx->count = 40;
    // Long enough that all 40 particles are still alive at the third frame, which lets the count
    // below be exact.
    fx->lifetime = 2;
    fx->speed = 2;

    GameObject* label = e.CreateGameObject("label");
    label->transform.SetPosition(Vec3(0, 3.2f, 1));
    auto* text = label->AddComponent<WorldText>();
    text->text = "SWARM";
    text->size = 1.2f;

    // Interface: a plain quad, a quad clipped to its left half, and a textured quad.
    TextureData checker;
    checker.width = checker.height = 2;
    checker.rgba.assign(16, 0);
    // Sets green and alpha in all four texels, so the texture is one opaque green and it does not
    // matter which texel a sample hits.
    for (int i = 0; i < 4; ++i) checker.rgba[static_cast<size_t>(i * 4 + 1)] = checker.rgba[static_cast<size_t>(i * 4 + 3)] = 255;
    TextureId tex = TextureStore::Get(e).Add(checker);
    Draw2D& ui = Draw2DLayer::Get(e);
    // Texture 0 goes with a plain coloured quad, and a clip rectangle this large cuts nothing off.
    // The quads are added once and are still drawn in the later frames.
    ui.Add(testsupport::RectQuad({20, 20, 120, 80}, kQuad, 0, {0, 0, 1e9f, 1e9f}));
    // The quad covers x from 200 to 400 but its clip ends at 300. The checks below sample one
    // point on either side, at 250 and at 350.
    ui.Add(testsupport::RectQuad({200, 20, 200, 80}, Color(0, 1, 1), 0, {200, 0, 100, 960}));
    ui.Add(testsupport::RectQuad({420, 20, 80, 80}, Color::White(), tex, {0, 0, 1e9f, 1e9f}));

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(window->PollEvents());
        e.Step(kFrame);
        // The third frame is not swapped, so it can still be read back below.
        if (i < 2) window->SwapBuffers();
    }
    const Renderer::Stats& stats = window->renderer()->stats();
    // The plane, the box, the capsule, the cone and the sphere. No two share a shape, so each is a
    // batch of its own.
    EXPECT_EQ(stats.instances, 5);
    EXPECT_EQ(stats.batches, 5);
    EXPECT_EQ(stats.particles, 40);

    const std::string shot = ArtifactDir() + "/window_scene.png";
    ASSERT_TRUE(window->Screenshot(shot));
    EXPECT_EQ(stats.quads2D, 3);
    Frame f = Read();
    ASSERT_EQ(f.width, 540);
    ASSERT_EQ(f.height, 960);

    // The file is a real PNG of the frame, rows from the top.
    int pw = 0, ph = 0, pc = 0;
    unsigned char* png = stbi_load(shot.c_str(), &pw, &ph, &pc, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(pw, 540);
    EXPECT_EQ(ph, 960);
    // Pixel (30, 30) lies in the magenta quad, which starts at (20, 20). A file written bottom row
    // first would have ground there instead.
    EXPECT_EQ(png[(static_cast<size_t>(540 * 30 + 30)) * 4 + 0], 255);
    EXPECT_EQ(png[(static_cast<size_t>(540 * 30 + 30)) * 4 + 1], 0);
    stbi_image_free(png);

    // Ground at the bottom centre, lit from above: about its own green.
    Pixel ground = f.At(270, 940);
    EXPECT_GT(ground.g, ground.r + 40) << ground;
    EXPECT_GT(ground.g, ground.b + 60) << ground;
    // The light moves the colour a little, so green only has to come near the 200 of kGround.
    EXPECT_NEAR(ground.g, 200, 25) << ground;
    // The red box where it projects.
    Vec3 boxOnScreen = cam->WorldToScreenPoint(Vec3(0, 0.7f, -0.7f), Vec2(540, 960));
    // The projected point is the middle of the front face: the box is centred on z = 0 and reaches
    // to -0.7, towards the camera at z = -11.
    Pixel red = f.At(boxOnScreen);
    EXPECT_GT(red.r, red.g + 80) << red;
    EXPECT_GT(red.r, red.b + 80) << red;
    // Its top face gets more sun than its front.
    Pixel top = f.At(cam->WorldToScreenPoint(Vec3(0, 1.4f, 0), Vec2(540, 960)));
    EXPECT_GT(top.r, red.r) << top << " vs " << red;
    // The floating sphere's blob darkens the ground under it.
    Pixel shaded = f.At(cam->WorldToScreenPoint(Vec3(-1.5f, 0, 4), Vec2(540, 960)));
    // Same height and depth as the shaded point but four units to the side, beyond a blob of size
    // 3, so the blob is what sets the two apart.
    Pixel open = f.At(cam->WorldToScreenPoint(Vec3(-5.5f, 0, 4), Vec2(540, 960)));
    EXPECT_LT(shaded.g, open.g * 0.85) << shaded << " vs " << open;
    // The world text is drawn over the scene in white somewhere around its anchor.
    Vec3 textAt = cam->WorldToScreenPoint(Vec3(0, 3.2f, 1), Vec2(540, 960));
    // Counts bright pixels in an area of 240 by 60 instead of testing one spot, so the result does
    // not hang on the exact shape or place of a letter.
    int white = 0;
    for (int y = static_cast<int>(textAt.y) - 30; y < static_cast<int>(textAt.y) + 30; ++y)
        for (int x = static_cast<int>(textAt.x) - 120; x < static_cast<int>(textAt.x) + 120; ++x) {
            Pixel p = f.At(x, y);
            if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
        }
    EXPECT_GT(white, 200);

    // The interface on top, unlit, in its own colours; clipped where its rectangle says.
    Pixel q = f.At(80, 60);
    EXPECT_EQ(q.r, 255);
    EXPECT_EQ(q.g, 0);
    EXPECT_EQ(q.b, 255);
    Pixel inClip = f.At(250, 60), outClip = f.At(350, 60);
    EXPECT_EQ(inClip.r, 0);
    EXPECT_EQ(inClip.g, 255);
    // The scene shows through here and its colour is not fixed, so the check only rules out the
    // quad's own cyan.
    EXPECT_FALSE(outClip.r == 0 && outClip.g == 255 && outClip.b == 255) << outClip;
    Pixel checkerPx = f.At(460, 60);
    EXPECT_EQ(checkerPx.g, 255);
    EXPECT_EQ(checkerPx.r, 0);

    // Changed pixels reach the screen after a version bump.
    TextureData* data = TextureStore::Get(e).Find(tex);
    // Adds red to the green already there, so the quad should turn from green to yellow.
    for (size_t i = 0; i < 4; ++i) data->rgba[i * 4 + 0] = 255;
    ++data->version;
    // The frame read above is still waiting; it is shown first, then the next Step draws with the
    // new texels.
    window->SwapBuffers();
    e.Step(kFrame);
    Pixel updated = Read().At(460, 60);
    EXPECT_EQ(updated.r, 255);
    EXPECT_EQ(updated.g, 255);

    // Saturation 0 greys the scene but not the interface.
    camGo->AddComponent<PostEffect>()->saturation = 0;
    window->SwapBuffers();
    e.Step(kFrame);
    Frame grey = Read();
    ASSERT_TRUE(window->Screenshot(ArtifactDir() + "/window_scene_grey.png"));
    // The camera has not moved, so the earlier screen point still lies on the box, which was
    // clearly red before.
    Pixel g = grey.At(boxOnScreen);
    EXPECT_NEAR(g.r, g.g, 3) << g;
    EXPECT_NEAR(g.g, g.b, 3) << g;
    Pixel q2 = grey.At(80, 60);
    EXPECT_EQ(q2.r, 255);
    EXPECT_EQ(q2.g, 0);

    // A resize reaches the renderer and the interface's screen size.
    window->SetSize(360, 640);
    // A window is resized asynchronously under X, so several rounds of polling and drawing give
    // the new size time to arrive.
    for (int i = 0; i < 3; ++i) {
        window->SwapBuffers();
        window->PollEvents();
        e.Step(kFrame);
    }
    EXPECT_EQ(Draw2DLayer::Get(e).screenSize, Vec2(360, 640));
    EXPECT_EQ(window->renderer()->viewportSize(), Vec2(360, 640));
    Frame small = Read();
    EXPECT_EQ(small.width, 360);
    // Quads are placed in pixels from the top left, so the magenta one still covers this point in
    // the smaller window.
    EXPECT_EQ(small.At(80, 60).r, 255);
}

// Warming the pipelines up ahead of a scene (a loading screen does it between frames) draws into
// both targets a frame may use; the next frame must come out exactly as it would have.
TEST_F(RenderWindowTest, WarmingUpLeavesTheNextFrameAsItWouldHaveBeen) {
    GameObject* camGo = e.CreateGameObject("camera");
    camGo->AddComponent<Camera>()->fieldOfView = 50;
    auto* post = camGo->AddComponent<PostEffect>();
    camGo->transform.SetPosition(Vec3(0, 9, -11));
    camGo->transform.LookAt(Vec3(0, 0.5f, 1.5f));
    e.CreateGameObject("sun")->AddComponent<Light>();
    Part(MeshShape::Plane(40, 40), kGround, Vec3(0, 0, 0));
    MeshRenderer* box = Part(MeshShape::Box(Vec3(1.4f, 1.4f, 1.4f)), kBoxRed, Vec3(0, 0.7f, 0));
    box->gameObject->AddComponent<BlobShadow>()->size = 2.2f;
    MeshRenderer* glass = Part(MeshShape::Sphere(0.6f, 10), Color(0.3f, 0.5f, 1, 0.5f), Vec3(1.5f, 1, 0));
    // Half transparent and smooth, unlike the other parts, so the comparison also covers a blended
    // surface.
    glass->material.flatShading = false;
    GameObject* label = e.CreateGameObject("label");
    label->transform.SetPosition(Vec3(0, 3.2f, 1));
    label->AddComponent<WorldText>()->text = "SWARM";
    Renderer& r = *window->renderer();
    ASSERT_GT(r.warmUpSteps(), 1);
    for (float saturation : {1.0f, 0.4f}) {  // straight to the window, then through the effect
        post->saturation = saturation;
        e.Step(kFrame);
        e.Step(kFrame);
        // Nothing in this scene moves and no particles are thrown, so two frames drawn from the
        // same state can be compared byte for byte.
        const Frame plain = Read();
        window->SwapBuffers();
        // The warm-up and the uploads fall between a swap and the next Step, where a loading
        // screen would run them. State they left behind would show in the frame drawn after.
        for (int i = 0; i < r.warmUpSteps(); ++i) r.WarmUp(i);
        r.UploadTexture(0);
        r.UploadMesh(Mesh::Shared(MeshShape::Torus()));
        e.Step(kFrame);
        const Frame after = Read();
        window->SwapBuffers();
        ASSERT_EQ(after.rgba.size(), plain.rgba.size());
        EXPECT_TRUE(after.rgba == plain.rgba) << "saturation " << saturation;
        int differing = 0;  // something was drawn: not all one colour
        // Counts pixels whose red differs from the first pixel's. Without this, two equally empty
        // frames would pass as the same.
        for (size_t i = 0; i + 3 < plain.rgba.size(); i += 4) differing += plain.rgba[i] != plain.rgba[0];
        EXPECT_GT(differing, 1000);
    }
}

TEST_F(RenderWindowTest, TurnsEventsIntoPointersAndKeys) {
    Input& input = Input::Get(e);
    // SDL copies the event into its queue, so the caller can reuse its variable straight away.
    auto push = [](SDL_Event ev) { SDL_PushEvent(&ev); };
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = 100;
    ev.button.y = 200;
    push(ev);
    // SDL_Event is a union; clearing it keeps the button's fields from being read as parts of the
    // finger event.
    ev = SDL_Event{};
    ev.type = SDL_FINGERDOWN;
    ev.tfinger.fingerId = 77;
    // SDL gives touch positions as fractions of the window: 0.5 x 540 = 270 and 0.25 x 960 = 240,
    // the pixel position expected below.
    ev.tfinger.x = 0.5f;
    ev.tfinger.y = 0.25f;
    push(ev);
    ev = SDL_Event{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_SPACE;
    push(ev);
    ASSERT_TRUE(window->PollEvents());

    // The X server may add a mouse move of its own; the presses are what was sent.
    std::vector<PointerEvent> downs;
    for (const PointerEvent& pe : input.pointerEvents())
        if (pe.phase == PointerEvent::Phase::Down) downs.push_back(pe);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].id, 0);
    EXPECT_EQ(downs[0].position, Vec2(100, 200));
    // The finger's own id of 77 is not passed on; the touch becomes pointer 1, next to the mouse
    // as pointer 0.
    EXPECT_EQ(downs[1].id, 1);
    EXPECT_EQ(downs[1].position, Vec2(270, 240));
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    e.Step(kFrame);

    // Focus lost lets go of everything held.
    ev = SDL_Event{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(ev);
    ASSERT_TRUE(window->PollEvents());
    // No release was sent for the button, the finger or the key, so only the focus event can have
    // let go of them.
    EXPECT_TRUE(input.heldPointers().empty());
    EXPECT_FALSE(input.GetKey(Key::Space));

    ev = SDL_Event{};
    ev.type = SDL_QUIT;
    push(ev);
    // A quit request is reported through the return value; the window is not closed by this test
    // itself.
    EXPECT_FALSE(window->PollEvents());
}

// What a phone gets: the same shaders compiled as GLSL ES 300 on a GLES 3.0 context.
TEST(RenderWindowGlesTest, ShadersBuildAndDrawOnAPhonesContext) {
    // Declared before the window, so it is destroyed after it and the display outlasts its user.
    VirtualDisplay display;
    if (!display.Ensure()) GTEST_SKIP() << "no display: " << display.error();
    Engine e;
    Window window(e);
    // Has to be set before Open, which is where the context is created.
    window.preferGles = true;
    if (!window.Open("gles", 200, 200, false)) GTEST_SKIP() << "no GLES 3.0 context on this machine";
    ASSERT_TRUE(window.renderer()->hasGpu());
    EXPECT_TRUE(window.renderer()->isGles());
    GameObject* cam = e.CreateGameObject("camera");
    // Black behind the box, so red at the centre can only come from the box.
    cam->AddComponent<Camera>()->clearColor = Color(0, 0, 0);
    cam->transform.SetPosition(Vec3(0, 0, -4));
    auto* box = e.CreateGameObject("box")->AddComponent<MeshRenderer>();
    box->material.color = Color(1, 0.2f, 0.2f);
    e.Step(kFrame);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(window.ReadPixels(px, w, h));
    const uint8_t* centre = &px[(static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4];
    EXPECT_GT(centre[0], 100);
    // Compared with red rather than with a fixed number, so the check depends on the hue and not
    // on how bright the box is.
    EXPECT_LT(centre[1], centre[0] / 2);
}

TEST(RenderWindowLifetimeTest, ReopensWithTheSameRendererAndSurvivesTheEngineGoingFirst) {
    VirtualDisplay display;
    if (!display.Ensure()) {
        // A machine without Xvfb skips the test, but an installed Xvfb that does not start is a
        // failure.
        if (!VirtualDisplay::XvfbInstalled()) GTEST_SKIP() << "no display and Xvfb is not installed";
        FAIL() << display.error();
    }
    // Held by pointer so that the test can destroy the engine while the window still exists.
    auto e = std::make_unique<Engine>();
    Window window(*e);
    GameObject* cam = e->CreateGameObject("camera");
    cam->AddComponent<Camera>()->clearColor = Color(0, 0, 1);
    ASSERT_TRUE(window.Open("first", 64, 64, false));
    Renderer* first = window.renderer();
    window.Close();
    // Close takes the GPU side away but leaves the renderer object alive, so the pointer kept here
    // stays valid and can be compared after reopening.
    EXPECT_FALSE(first->hasGpu());
    e->Step(kFrame);  // closed: nothing draws, nothing breaks

    ASSERT_TRUE(window.Open("again", 64, 64, false));
    EXPECT_EQ(window.renderer(), first);
    EXPECT_TRUE(first->hasGpu());
    e->Step(kFrame);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(window.ReadPixels(px, w, h));
    // Byte 2 is the blue of the first pixel. The scene holds only a camera, so its clear colour
    // fills the window.
    EXPECT_EQ(px[2], 255);

    e.reset();  // the renderer goes with its engine; the window must not reach for either
    // From here on the pointer in first is dangling and must not be used; the window itself
    // answers with null.
    EXPECT_EQ(window.renderer(), nullptr);
    EXPECT_FALSE(window.PollEvents());
    // Closing again after the engine is gone must also work, and the window's destructor follows
    // at the end of the test.
    window.Close();
}
