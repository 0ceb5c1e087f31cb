// Any bytes as the reminders' store. A store that cannot be read is logged and kept aside byte
// for byte and the reminders start empty; one that is read stays as it was until the next
// change; what is saved at that change loads back the same, without a problem.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "engine/services/FileNotifications.h"
#include "fuzz/FuzzFolder.h"

namespace {

constexpr int64_t kNow = 1'800'000'000;  // a fixed clock: the inputs' fire times decide what is due

bool Same(const engine::FileNotifications::Entry& a, const engine::FileNotifications::Entry& b) {
    return a.id == b.id && a.channel == b.channel && a.notification.title == b.notification.title &&
           a.notification.text == b.notification.text && a.notification.fireTime == b.notification.fireTime;
}

bool SameList(const std::vector<engine::FileNotifications::Entry>& a,
              const std::vector<engine::FileNotifications::Entry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzzsupport::DataFolder();
    fuzzsupport::Clear();
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const std::string path = engine::Storage::DataFolder() + "/" + engine::FileNotifications::kFileName;
    if (!engine::Storage::WriteFileAtomic(path, input)) fuzzsupport::Broken("cannot write the input");

    bool reported = false;
    {
        engine::LogCapture log;
        engine::FileNotifications store(path, [] { return kNow; });
        reported = log.Count(engine::LogLevel::Error, "Notifications") > 0;
        if (reported) {
            if (engine::Storage::ReadFile(path + ".corrupt") != input)
                fuzzsupport::Broken("an unreadable store was not kept aside byte for byte");
            if (!store.pending().empty() || !store.displayed().empty())
                fuzzsupport::Broken("an unreadable store left reminders behind");
        }
        // The next change saves the store; a fresh start reads back the same reminders.
        store.RegisterChannel({"fuzz", "Fuzz", "", 3});
        engine::LogCapture again;
        engine::FileNotifications reread(path, [] { return kNow; });
        if (again.Count(engine::LogLevel::Error, "Notifications") > 0)
            fuzzsupport::Broken("a saved store read back with a problem");
        if (!SameList(reread.pending(), store.pending()) || !SameList(reread.displayed(), store.displayed()))
            fuzzsupport::Broken("a saved store did not load back the same");
        if (reread.channels().size() != store.channels().size())
            fuzzsupport::Broken("the channels did not load back the same");
    }
    return 0;
}
