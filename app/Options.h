#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Who plays when the game plays itself: a good player, or one of the two baselines (today's
// simple flee-and-first-card bot, and one that stands still and takes the first card).
enum class PilotKind { Good, Simple, Idle };

// The command line of the swarmbreak program.
struct Options {
    bool headless = false;
    bool gallery = false;  // one enemy of every kind and every boss around the character, instead of the game
    bool skipIntro = false;
    bool help = false;
    int map = 1;
    bool mapGiven = false;  // --map: a run starts on that map straight from the menu
    uint32_t seed = 1;
    float speed = 1;
    std::string dataDir;
    std::optional<double> maxSeconds;  // on the engine's unscaled clock
    std::string screenshot;            // PNG written at screenshotAt (window only)
    double screenshotAt = 1;
    bool autopilot = false;  // the game plays itself
    PilotKind pilot = PilotKind::Good;
    int wave = 1;            // the run starts at this wave, counted from 1 as the HUD counts them
    bool invulnerable = false;  // the character takes no damage
    std::string report;      // JSON summary of the run written here when the program ends
    int runs = 1;            // with the autopilot: a campaign of this many runs, shopping between them
    std::string record;      // the run's recording is written here as it goes
    std::string replay;      // a recording played back instead of a new run
    bool replayCheck = false;  // a replay whose digests differ exits with kReplayMismatch
    // Headless, for checking the shortcuts of a run nobody watches: do the work only a picture
    // needs all the same, and step the clock unevenly, as a window's frames are (from this seed).
    bool asWatched = false;
    std::optional<uint32_t> unevenSteps;
};

// The exit code of a checked replay that did not come to the recorded state.
inline constexpr int kReplayMismatch = 3;

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
