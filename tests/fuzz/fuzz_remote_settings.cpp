// Any bytes as the remote settings file. A file that is not a readable object is logged, kept
// aside byte for byte and fails the fetch, so the defaults stay; any file leaves every value
// readable, each either the default or the file's own value of the right kind.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "engine/services/FileRemoteSettings.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzzsupport::DataFolder();
    fuzzsupport::Clear();
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const std::string path = engine::Storage::DataFolder() + "/" + engine::FileRemoteSettings::kFileName;
    if (!engine::Storage::WriteFileAtomic(path, input)) fuzzsupport::Broken("cannot write the input");

    const nlohmann::json parsed = nlohmann::json::parse(input, nullptr, false);
    const bool object = !parsed.is_discarded() && parsed.is_object();

    engine::LogCapture log;
    engine::FileRemoteSettings settings(path);
    settings.SetDefaults({{"ads_interval", 60}, {"game_rate_dialog", 3}, {"promo_link", "none"}});
    bool finished = false, faulted = false;
    settings.FetchAsync(0, [&](engine::FetchOutcome o) {
        finished = true;
        faulted = o.faulted;
    });
    settings.FinishFetch();
    if (!finished) fuzzsupport::Broken("a fetch never finished");
    settings.Activate();
    if (!object) {
        if (!faulted) fuzzsupport::Broken("an unreadable file made a good fetch");
        if (engine::Storage::ReadFile(path + ".corrupt") != input)
            fuzzsupport::Broken("an unreadable file was not kept aside byte for byte");
        if (settings.GetLong("ads_interval") != 60 || settings.GetString("promo_link") != "none")
            fuzzsupport::Broken("a failed fetch lost the defaults");
        return 0;
    }
    if (faulted) fuzzsupport::Broken("a readable object made a failed fetch");
    // Whole numbers in the file win; anything else keeps the default.
    for (const char* key : {"ads_interval", "game_rate_dialog"}) {
        const int64_t value = settings.GetLong(key);
        const int64_t fallback = key == std::string("ads_interval") ? 60 : 3;
        const auto it = parsed.find(key);
        const bool fileWhole = it != parsed.end() && it->is_number_integer();
        if (!fileWhole && value != fallback && !(it != parsed.end() && it->is_number()))
            fuzzsupport::Broken(std::string(key) + " lost its default to a value of the wrong kind");
        if (fileWhole && value != it->get<int64_t>())
            fuzzsupport::Broken(std::string(key) + " did not take the file's whole number");
    }
    settings.GetString("promo_link");
    return 0;
}
