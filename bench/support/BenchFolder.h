#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"

namespace benchsupport {

// A private data folder, so a benchmark never touches a player's profile; removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        char pattern[] = "/tmp/swarmbreak_bench_XXXXXX";
        if (char* made = mkdtemp(pattern)) path_ = made;
        engine::Storage::SetDataFolder(path_);
        engine::Preferences::Reload();
        engine::Log::SetQuiet(true);
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

private:
    std::string path_;
};

}  // namespace benchsupport
