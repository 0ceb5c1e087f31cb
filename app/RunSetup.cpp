/*
 * Carries the options and data files that shape a run between the command line, the disk and a
 * JSON text. From and ReadFiles fill a setup, ToJson stores it, and FromJson and ApplyTo bring it
 * back into Options. Each of them lists the fields by hand, so a new option has to be added to all
 * but ReadFiles.
 */
#include "app/RunSetup.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Storage.h"

namespace app {

// The closing nullptr ends the loop in ReadFiles, so it must stay last.
const char* const RunSetup::kFiles[] = {
    "save/playerDM1", "prefs.json",         "videos.json", "remote_settings.json",
    "consent.json",   "notifications.json", nullptr};

RunSetup RunSetup::From(const Options& o) {
    RunSetup s;
    s.map = o.map;
    s.mapGiven = o.mapGiven;
    s.seed = o.seed;
    s.speed = o.speed;
    s.wave = o.wave;
    s.invulnerable = o.invulnerable;
    s.autopilot = o.autopilot;
    s.pilot = o.pilot;
    s.runs = o.runs;
    s.skipIntro = o.skipIntro;
    s.gallery = o.gallery;
    s.window = !o.headless;
    return s;
}

// A file that cannot be read gets no entry, and clearing first keeps an earlier read from
// lingering.
void RunSetup::ReadFiles(const std::string& dataFolder) {
    files.clear();
    for (const char* const* f = kFiles; *f; ++f)
        if (auto text = engine::Storage::ReadFile(dataFolder + "/" + *f)) files[*f] = *text;
}

void RunSetup::ApplyTo(Options& o) const {
    o.map = map;
    o.mapGiven = mapGiven;
    o.seed = seed;
    o.speed = speed;
    o.wave = wave;
    o.invulnerable = invulnerable;
    o.autopilot = autopilot;
    o.pilot = pilot;
    o.runs = runs;
    o.skipIntro = skipIntro;
    o.gallery = gallery;
}

std::string RunSetup::ToJson() const {
    nlohmann::ordered_json j;
    j["map"] = map;
    j["mapGiven"] = mapGiven;
    j["seed"] = seed;
    j["speed"] = speed;
    j["wave"] = wave;
    j["invulnerable"] = invulnerable;
    j["autopilot"] = autopilot;
    // Stored as a number, so renumbering PilotKind would change what existing texts mean.
    j["pilot"] = static_cast<int>(pilot);
    j["runs"] = runs;
    j["skipIntro"] = skipIntro;
    j["gallery"] = gallery;
    j["window"] = window;
    j["files"] = files;
    return j.dump();
}

// The fields are filled one by one, so after a false return s may mix old and new values and must
// not be used.
bool RunSetup::FromJson(const std::string& text, RunSetup& s, std::string& error) {
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // just as a bare array does.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "its setup is not readable";
        return false;
    }
    try {
        s.map = j.at("map").get<int>();
        s.mapGiven = j.at("mapGiven").get<bool>();
        s.seed = j.at("seed").get<uint32_t>();
        s.speed = j.at("speed").get<float>();
        s.wave = j.at("wave").get<int>();
        s.invulnerable = j.at("invulnerable").get<bool>();
        s.autopilot = j.at("autopilot").get<bool>();
        const int pilot = j.at("pilot").get<int>();
        // Checked before the cast, and thrown so that the handler below reports it like a missing
        // or mistyped member.
        if (pilot < 0 || pilot > 2) throw std::out_of_range("pilot");
        s.pilot = static_cast<PilotKind>(pilot);
        s.runs = j.at("runs").get<int>();
        s.skipIntro = j.at("skipIntro").get<bool>();
        s.gallery = j.at("gallery").get<bool>();
        s.window = j.at("window").get<bool>();
        s.files = j.at("files").get<std::map<std::string, std::string>>();
    } catch (const std::exception& ex) {
        error = std::string("its setup is incomplete (") + ex.what() + ")";
        return false;
    }
    // The limits themselves are allowed: speed 20 passes, while 0 and 20.5 are refused.
    if (s.map < 1 || s.map > 3 || s.wave < 1 || s.wave > 15 || !(s.speed > 0 && s.speed <= 20) ||
        s.runs < 1) {
        error = "its setup holds values out of range";
        return false;
    }
    return true;
}

}  // namespace app
