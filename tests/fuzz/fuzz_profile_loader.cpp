// Any bytes as the saved profile. What the start-up logs as a problem must keep the original
// bytes aside; a file read without a problem stays as it was; what is then saved loads back the
// same, without a problem.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "fuzz/FuzzFolder.h"
#include "game/meta/SaveSystem.h"

using namespace game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzzsupport::DataFolder();
    fuzzsupport::Clear();
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const std::string path = SaveSystem::SavePath();
    if (!engine::Storage::WriteFileAtomic(path, input)) fuzzsupport::Broken("cannot write the input");

    PlayerData parsed;
    const bool whole = SaveSystem::FromJson(input, parsed);
    PlayerData loaded;
    {
        engine::LogCapture log;
        loaded = SaveSystem::LoadPlayer();
        const bool reported = log.Count(engine::LogLevel::Error, path) > 0;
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
    // What the loader kept is what the parser read.
    if (SaveSystem::ToJson(loaded) != SaveSystem::ToJson(parsed))
        fuzzsupport::Broken("loading kept something else");

    // The start-up completes the profile and saves it; it must load back the same.
    loaded.Init();
    const std::string saved = SaveSystem::ToJson(loaded);
    if (!SaveSystem::SavePlayer(loaded)) fuzzsupport::Broken("cannot save");
    engine::LogCapture log;
    PlayerData again = SaveSystem::LoadPlayer();
    if (log.Count(engine::LogLevel::Error) > 0)
        fuzzsupport::Broken("a saved profile logged a problem on loading");
    if (SaveSystem::ToJson(again) != saved) fuzzsupport::Broken("a saved profile did not load back the same");
    if (again.Coin < 0) fuzzsupport::Broken("negative gold");
    for (const Ability& a : again.abilities)
        if (a.priceUpdateValue < 0) fuzzsupport::Broken("negative price");
    return 0;
}
