// The real program in a real window (under a private Xvfb when the machine has no screen): its
// screenshots must show the arena, the character in the middle, enemies around it and the
// interface on top. The pictures are kept in build/artifacts/ for people to look at. A screenshot
// run steps its clock a fixed 1/60 s per frame, so a busy machine draws the same moment, slower.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/render/VirtualDisplay.h"
#include "support/TempDataFolder.h"

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

bool Load(const std::string& path, Picture& p) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
    if (!data) return false;
    p.rgba.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
    stbi_image_free(data);
    return true;
}

bool Near(const unsigned char* a, const unsigned char* b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

// Share of pixels in the box that differ from the ground colour.
double Busy(const Picture& p, const unsigned char* ground, int x0, int y0, int x1, int y1) {
    int busy = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            if (!Near(p.At(x, y), ground, 40)) ++busy;
    return all ? static_cast<double>(busy) / all : 0;
}

std::string ArtifactPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(SWARMBREAK_EXE).parent_path() / "artifacts";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

}  // namespace

TEST(GameWindow, ScreenshotShowsArenaCharacterEnemiesAndInterface) {
    engine::VirtualDisplay display;
    if (!engine::VirtualDisplay::XvfbInstalled() && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display and no Xvfb";
    ASSERT_TRUE(display.Ensure()) << display.error();
    testsupport::TempDataFolder data;
    std::string shot = ArtifactPath("game_run.png");
    std::filesystem::remove(shot);
    std::string cmd = std::string(SWARMBREAK_EXE) + " --skip-intro --autopilot --map 1 --data-dir " + data.path.string() +
                      " --max-seconds 10 --screenshot " + shot + " --screenshot-at 9 >/dev/null 2>&1";
    // At 9 s the character owns one skill; later, an area skill's ring may cover most of the floor.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Picture p;
    ASSERT_TRUE(Load(shot, p));
    ASSERT_EQ(p.w, 540);
    ASSERT_EQ(p.h, 960);
    // The ground: the colour of most of the picture's middle band.
    const unsigned char* ground = p.At(20, p.h / 2);
    EXPECT_GT(1 - Busy(p, ground, 0, p.h / 3, p.w, 2 * p.h / 3), 0.5) << "the arena floor should fill the view";
    // The character stands near the middle of the screen (the camera trails it a little as it runs).
    EXPECT_GT(Busy(p, ground, p.w / 2 - 70, p.h / 2 - 80, p.w / 2 + 70, p.h / 2 + 60), 0.08)
        << "no character in the middle";
    // Enemies: something besides the floor away from the middle too.
    double around = Busy(p, ground, 0, p.h / 4, p.w, p.h / 2 - 80) + Busy(p, ground, 0, p.h / 2 + 60, p.w, 3 * p.h / 4);
    EXPECT_GT(around, 0.004) << "no enemies or decoration around the character";
    // The interface draws on top: the top strip carries the HUD.
    EXPECT_GT(Busy(p, ground, 0, 0, p.w, 120), 0.02) << "no interface at the top";
}
