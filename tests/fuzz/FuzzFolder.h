#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace fuzzsupport {

// A data folder of the fuzz process's own, in memory where the machine has /dev/shm, so that
// every save's syncs cost nothing and a run tries many inputs.
inline const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        auto path = base / ("swarmbreak_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        engine::Storage::SetDataFolder(path.string());
        // Removed when the fuzzer ends; the copy outlives every static destructor.
        static const auto* const forCleanUp = new std::filesystem::path(path);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*forCleanUp, ec);
        });
        engine::Log::SetQuiet(true);
        return path;
    }();
    return folder;
}

// Empties the data folder between inputs.
inline void Clear() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

// Stops the fuzzer with the reason, which libFuzzer then saves with the input that caused it.
[[noreturn]] inline void Broken(const std::string& why) {
    std::fprintf(stderr, "property broken: %s\n", why.c_str());
    std::abort();
}

}  // namespace fuzzsupport
