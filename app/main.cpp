#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "swarmbreak: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    app::Options options = parsed.options;
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (!options.headless) {
        // The game window is not built yet: show what the start-up does, headless.
        std::puts("swarmbreak: the game window is not available yet; running the headless start-up instead.");
        options.headless = true;
        if (!options.maxSeconds) options.maxSeconds = 12;
    }
    return app::RunGame(options);
}
