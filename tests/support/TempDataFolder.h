/*
 * Names a directory under the system temp folder after the process and running test, then points
 * the engine's storage at it before reloading preferences.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"

namespace testsupport {

// An empty data folder of the test's own, removed afterwards.
class TempDataFolder {
public:
    TempDataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("swarmbreak_") + std::to_string(::getpid()) + "_" +
                           (info ? std::string(info->test_suite_name()) + "_" + info->name() : "x");
        // Parameterized tests have slashes in their names, which would make nested folders:
        // "Suite/0" becomes "Suite_0".
        for (char& c : name)
            if (c == '/') c = '_';
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
        engine::Storage::SetDataFolder(path.string());
        engine::Preferences::Reload();
    }
    ~TempDataFolder() {
        // With an error code a failed removal is ignored; an exception leaving the destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace testsupport
