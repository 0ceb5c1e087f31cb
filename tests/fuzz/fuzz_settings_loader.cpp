// Any bytes as prefs.json. What is logged as a problem keeps the original bytes aside; a file
// read without a problem stays as it was; the settings that were kept are saved at the next
// change and load back the same, without a problem.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "fuzz/FuzzFolder.h"

using engine::Preferences;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzzsupport::DataFolder();
    fuzzsupport::Clear();
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const std::string path = Preferences::FilePath();
    if (!engine::Storage::WriteFileAtomic(path, input)) fuzzsupport::Broken("cannot write the input");

    Preferences::Values expected;
    const bool whole = Preferences::ReadValues(input, expected).empty();
    Preferences::Reload();
    {
        engine::LogCapture log;
        Preferences::HasKey("Music");
        const bool reported = log.Count(engine::LogLevel::Error, "Preferences") > 0;
        if (reported != !whole)
            fuzzsupport::Broken("a problem was logged for a whole file, or none for a broken one");
        if (whole) {
            if (engine::Storage::ReadFile(path) != input)
                fuzzsupport::Broken("a whole file was changed by loading");
        } else {
            if (engine::Storage::Exists(path)) fuzzsupport::Broken("a broken file was left in place");
            if (engine::Storage::ReadFile(path + ".corrupt") != input)
                fuzzsupport::Broken("a broken file was not kept aside byte for byte");
        }
    }
    // Every kept member reads as it was parsed, by its own kind.
    for (const auto& [key, value] : expected) {
        if (auto* i = std::get_if<int>(&value)) {
            if (Preferences::GetInt(key, ~*i) != *i) fuzzsupport::Broken("integer " + key + " was not kept");
        } else if (Preferences::GetFloat(key, -1) != std::get<float>(value) &&
                   Preferences::GetFloat(key, 1) != std::get<float>(value)) {
            fuzzsupport::Broken("float " + key + " was not kept");
        }
    }

    // The next change saves everything kept; it loads back the same, with no problem.
    Preferences::SetInt("fuzz.changed", 1);
    expected["fuzz.changed"] = 1;
    auto text = engine::Storage::ReadFile(path);
    if (!text) fuzzsupport::Broken("the settings were not saved");
    Preferences::Values reread;
    if (!Preferences::ReadValues(*text, reread).empty())
        fuzzsupport::Broken("saved settings read with a problem");
    if (reread != expected) fuzzsupport::Broken("saved settings did not load back the same");
    return 0;
}
