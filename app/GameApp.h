#pragma once
#include "app/Options.h"

namespace app {

// Sets up the data folder, the log and the engine, registers the scenes, loads the start scene
// and runs frames until the time limit or a quit. Returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
