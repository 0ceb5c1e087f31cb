#pragma once

namespace engine {
class Engine;
}

namespace app {

// A full wave on screen, for frame-rate measurements: 300 enemy rigs of 12 low-poly parts
// (boxes, capsules, spheres in five body colours) walking about an arena with 100 decorations
// and a ground, under one camera and one sun. The desktop's render_bench draws it in a window;
// the browser build's benchmark loads it as the "Crowd" scene (bench/web_bench.mjs).
class CrowdScene {
public:
    static constexpr int kRigs = 300;
    static constexpr int kPartsPerRig = 12;
    static constexpr int kDecorations = 100;

    // Builds the whole scene in the engine's current scene; returns the number of drawn parts.
    static int Build(engine::Engine& e);
};

}  // namespace app
