#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "app/Options.h"

namespace app {

// What shapes a run before its first frame: the options that choose the game, and the data
// folder's files that the game reads (the profile with its abilities, skin and gold, the
// settings, the local services' behaviour). A recording starts with it; a replay runs on it.
struct RunSetup {
    int map = 1;
    bool mapGiven = false;
    uint32_t seed = 1;
    float speed = 1;
    int wave = 1;
    bool invulnerable = false;
    bool autopilot = false;
    PilotKind pilot = PilotKind::Good;
    int runs = 1;
    bool skipIntro = false;
    bool gallery = false;
    bool window = false;                       // recorded in the window (real frame times) or headless
    std::map<std::string, std::string> files;  // path under the data folder -> contents

    // The data folder's files that shape a run, by their path under it.
    static const char* const kFiles[];

    static RunSetup From(const Options& o);
    // The data folder's files as they stand now.
    void ReadFiles(const std::string& dataFolder);
    // The recorded choices replace the command line's; the rest (window, report, data folder) stays.
    void ApplyTo(Options& o) const;
    std::string ToJson() const;
    // False with `error` set when `text` is not a setup.
    static bool FromJson(const std::string& text, RunSetup& out, std::string& error);
};

}  // namespace app
