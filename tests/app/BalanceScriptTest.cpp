// scripts/balance --quick on three seeds of map 1, short and fast: the report and its plots are
// written and hold the runs it made (the win rate is a figure, not something to check).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "support/TempDataFolder.h"

namespace {

// Binary mode keeps every byte as stored, which the PNG signature check needs. A file that cannot
// be opened yields an empty string, so a missing output shows up as a failed check in the caller.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The size floor comes on top of the eight signature bytes, so a file holding little more than a
// header does not pass as a plot.
bool IsPng(const std::filesystem::path& path) {
    const std::string bytes = ReadFile(path);
    return bytes.size() > 1000 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

}  // namespace

TEST(BalanceScript, QuickRunsWriteTheReportAndPlotsOfTheRunsMade) {
    testsupport::TempDataFolder folder;
    // Resolved from this source file's path as compiled, so the source tree must still be in place
    // when the test runs.
    const std::filesystem::path script =
        std::filesystem::path(__FILE__).parent_path() / "../../scripts/balance";
    const std::filesystem::path out = folder.path / "docs";
    const std::filesystem::path work = folder.path / "work";
    const std::string command = script.string() +
                                " --quick --maps 1 --pilots good --speed 20 --max-seconds 60" + " --binary " +
                                SWARMBREAK_EXE + " --out " + out.string() + " --work " + work.string() +
                                " >" + (folder.path / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS means something only once WIFEXITED
    // holds.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << ReadFile(folder.path / "out.txt");

    // One report line per run: seeds 1 to 3 of map 1, each with its timeline.
    std::istringstream runs(ReadFile(work / "runs.jsonl"));
    // A set makes the order of the lines irrelevant; an empty or absent runs.jsonl leaves it empty
    // and fails the comparison below.
    std::set<int> seeds;
    for (std::string line; std::getline(runs, line);) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["pilot"], "good");
        EXPECT_EQ(j["report"]["map"], 1);
        EXPECT_FALSE(j["report"]["timeline"].empty());
        seeds.insert(j["seed"].get<int>());
    }
    EXPECT_EQ(seeds, (std::set<int>{1, 2, 3}));

    const std::string report = ReadFile(out / "balance-report.md");
    EXPECT_NE(report.find("from 3 headless runs"), std::string::npos) << report;
    EXPECT_NE(report.find("## Map 1, good autopilot"), std::string::npos) << report;
    EXPECT_NE(report.find("| runs | 3 (seeds 1, 2, 3) |"), std::string::npos) << report;
    // Only the row labels are matched from here on, as the figures depend on how the runs went.
    EXPECT_NE(report.find("| win rate | "), std::string::npos);
    EXPECT_NE(report.find("| damage share by skill | "), std::string::npos);
    EXPECT_NE(report.find("| health lost (median of a run), by source | "), std::string::npos);
    for (const char* plot : {"balance-map1-timeline.png", "balance-damage.png"}) {
        EXPECT_TRUE(IsPng(out / plot)) << plot;
        // The parentheses match a Markdown link target by bare file name, which resolves because
        // the plots lie beside the report.
        EXPECT_NE(report.find(std::string("(") + plot + ")"), std::string::npos) << plot;
    }
}
