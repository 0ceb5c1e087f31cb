#pragma once
#include "app/Options.h"

namespace app {

// The run played, but its --report file could not be written (a missing folder, a folder in
// its place, a full disk): scripts reading the report must not mistake that for success.
constexpr int kExitReportNotWritten = 4;  // 3 is a checked replay that did not match

// Sets up the data folder, the log and the engine, registers the scenes, loads the start scene
// and runs frames until the time limit or a quit. Returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
