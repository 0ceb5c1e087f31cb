/*
 * Keeps named ints and floats in one in-memory map backed by a JSON file. Lookups and changes
 * first call EnsureLoaded, which reads the file once per path; changes then update the map and
 * save the whole of it. A file that cannot be read is moved aside and the map starts empty, while
 * one with some bad members is moved aside with its good values kept. Save writes to the path
 * EnsureLoaded recorded, so loading has to come first.
 */
#include "engine/platform/Preferences.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine {
namespace {

struct PrefState {
    bool loaded = false;
    // The file the values were loaded from, and the one Save writes to.
    std::string path;
    Preferences::Values values;
};

PrefState& State() {
    static PrefState s;
    return s;
}

}  // namespace

std::string Preferences::FilePath() { return Storage::DataFolder() + "/prefs.json"; }

void Preferences::Reload() {
    State().loaded = false;
    State().values.clear();
}

void Preferences::EnsureLoaded() {
    auto& s = State();
    // Comparing the path as well reloads the values when the data folder has changed since the
    // last load.
    if (s.loaded && s.path == FilePath()) return;
    // Marked before reading, so a missing or bad file is not tried again on every call.
    s.loaded = true;
    s.path = FilePath();
    s.values.clear();
    if (!Storage::Exists(s.path)) return;
    std::string readProblem;
    auto text = Storage::ReadFile(s.path, &readProblem);
    if (!text) {
        std::string aside = Storage::MoveAside(s.path);
        Log::Error("Preferences file " + s.path + " " + readProblem + "; " +
                   (aside.empty() ? std::string("it could not be moved aside") : "moved to " + aside) +
                   " and started fresh");
        return;
    }
    std::vector<std::string> problems = ReadValues(*text, s.values);
    if (problems.empty()) return;
    // The members that read well are kept; the file as it was is kept aside before any change.
    std::string aside = Storage::MoveAside(s.path);
    std::string line = "Preferences file " + s.path + ":";
    for (const std::string& problem : problems) line += " " + problem + ";";
    Log::Error(line + " " +
               (aside.empty() ? std::string("it could not be moved aside") : "moved to " + aside) +
               "; the members that could be read are kept");
}

std::vector<std::string> Preferences::ReadValues(const std::string& text, Values& values) {
    std::vector<std::string> problems;
    // With exceptions off, bad text gives a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems.push_back(j.is_discarded() ? "not valid JSON" : "not a JSON object");
        return problems;
    }
    constexpr int64_t kIntMin = std::numeric_limits<int>::min();
    constexpr int64_t kIntMax = std::numeric_limits<int>::max();
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    for (auto& [k, v] : j.items()) {
        // Unsigned goes first because the library's integer test also accepts unsigned numbers,
        // and one above the int64 range would not survive the signed read below. Here 3000000000
        // is stored as 2147483647.
        if (v.is_number_unsigned()) {
            uint64_t u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(kIntMax)) {
                problems.push_back(k + " " + std::to_string(u) + " is above the integer range; read as " +
                                   std::to_string(kIntMax));
                values[k] = static_cast<int>(kIntMax);
            } else {
                values[k] = static_cast<int>(u);
            }
        } else if (v.is_number_integer()) {
            int64_t i = v.get<int64_t>();
            // Clamped while still 64 bits wide, so the cast cannot wrap: -3000000000 becomes
            // -2147483648.
            int clamped = static_cast<int>(std::clamp(i, kIntMin, kIntMax));
            if (clamped != i)
                problems.push_back(k + " " + std::to_string(i) + " is outside the integer range; read as " +
                                   std::to_string(clamped));
            values[k] = clamped;
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            if (!std::isfinite(d)) {
                problems.push_back(k + " is not a finite number");
            } else if (std::fabs(d) > kFloatMax) {
                // 1e39, for example, becomes about 3.4e38, and a negative number keeps its sign.
                float clamped = static_cast<float>(std::clamp(d, -kFloatMax, kFloatMax));
                problems.push_back(k + " " + std::to_string(d) + " is outside the float range; read as " +
                                   std::to_string(clamped));
                values[k] = clamped;
            } else {
                values[k] = static_cast<float>(d);
            }
        } else {
            problems.push_back(k + " is not a number");
        }
    }
    return problems;
}

void Preferences::Save() {
    auto& s = State();
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : s.values) {
        // The stored type survives the round trip: a float 1 is written as 1.0, which reads back
        // as a float, while an int 1 stays a whole number.
        if (std::holds_alternative<int>(v))
            j[k] = std::get<int>(v);
        else
            j[k] = static_cast<double>(std::get<float>(v));
    }
    Storage::WriteFileAtomic(s.path, j.dump(2) + "\n");
}

bool Preferences::HasKey(const std::string& key) {
    EnsureLoaded();
    return State().values.contains(key);
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = State().values.find(key);
    if (it == State().values.end()) return defaultValue;
    // There is no conversion between the types: a key stored as a float yields the default here,
    // even for 2.0.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    EnsureLoaded();
    auto it = State().values.find(key);
    if (it == State().values.end()) return defaultValue;
    // Likewise, a key stored as an int yields the default.
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    State().values[key] = value;
    Save();
}

void Preferences::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    State().values[key] = value;
    Save();
}

void Preferences::DeleteKey(const std::string& key) {
    EnsureLoaded();
    // erase returns the number of entries removed, so an absent key causes no write.
    if (State().values.erase(key)) Save();
}

void Preferences::DeleteAll() {
    // Loading first gives Save its path and lets a damaged file be moved aside before a new one is
    // written.
    EnsureLoaded();
    State().values.clear();
    Save();
}

}  // namespace engine
