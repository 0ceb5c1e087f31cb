#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine {
namespace {

struct PrefState {
    bool loaded = false;
    std::string path;
    std::map<std::string, std::variant<int, float>> values;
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
    if (s.loaded && s.path == FilePath()) return;
    s.loaded = true;
    s.path = FilePath();
    s.values.clear();
    auto text = Storage::ReadFile(s.path);
    if (!text) return;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::string aside = Storage::MoveAside(s.path);
        Log::Error("Preferences file could not be read; moved to " + aside + " and started fresh");
        return;
    }
    for (auto& [k, v] : j.items()) {
        if (v.is_number_integer())
            s.values[k] = v.get<int>();
        else if (v.is_number_float())
            s.values[k] = v.get<float>();
    }
}

void Preferences::Save() {
    auto& s = State();
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : s.values) {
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
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    EnsureLoaded();
    auto it = State().values.find(key);
    if (it == State().values.end()) return defaultValue;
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
    if (State().values.erase(key)) Save();
}

void Preferences::DeleteAll() {
    EnsureLoaded();
    State().values.clear();
    Save();
}

}  // namespace engine
