#include "game/meta/SaveSystem.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// A float written through its own shortest decimal form reads back to the same float and does
// not show the binary noise of its double widening (0.05, not 0.05000000074505806).
double ShortestDouble(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = value;
    if (ec == std::errc()) std::from_chars(buffer, end, result);
    return result;
#else
    // A C++ library without floating-point to_chars (the browser build's): the fewest digits
    // that read back to the same float, correctly rounded, are the same shortest form.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) return std::strtod(buffer, nullptr);
    }
    return value;
#endif
}

// Collects what could not be read, so the loader can keep the rest and still report it.
class Reader {
public:
    std::string problem;
    bool ok = true;

    void Fail(const std::string& what) {
        if (ok) problem = what;
        ok = false;
    }

    void Int(const Json& obj, const char* key, int32_t& out, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // The parser keeps non-negative integers as unsigned, so both kinds are range-checked.
        if (it->is_number_unsigned()) {
            auto v = it->get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                out = static_cast<int32_t>(v);
                return;
            }
        } else if (it->is_number_integer()) {
            auto v = it->get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                out = static_cast<int32_t>(v);
                return;
            }
        }
        Fail(where + key + " is not a 32-bit integer");
    }

    void Float(const Json& obj, const char* key, float& out, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_number()) {
            auto v = static_cast<float>(it->get<double>());
            if (std::isfinite(v)) {
                out = v;
                return;
            }
        }
        Fail(where + key + " is not a number");
    }

    void Bool(const Json& obj, const char* key, bool& out, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_boolean()) {
            out = it->get<bool>();
            return;
        }
        Fail(where + key + " is not a boolean");
    }

    void Text(const Json& obj, const char* key, std::string& out, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_string()) {
            out = it->get<std::string>();
            return;
        }
        Fail(where + key + " is not a text");
    }

    // Calls `read` with each element that is an object; others are dropped and reported.
    // The list is replaced only when the member is an array, so a broken member keeps the
    // new-profile value.
    template <typename T, typename ReadOne>
    void List(const Json& obj, const char* key, std::vector<T>& out, ReadOne readOne) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_array()) {
            Fail(std::string(key) + " is not an array");
            return;
        }
        std::vector<T> result;
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& element = (*it)[i];
            std::string where = std::string(key) + "[" + std::to_string(i) + "].";
            if (!element.is_object()) {
                Fail(std::string(key) + "[" + std::to_string(i) + "] is not an object");
                continue;
            }
            result.push_back(readOne(element, where));
        }
        out = std::move(result);
    }
};

// Gold and prices are never negative; a file that says otherwise is reported like a broken member,
// and the number read as 0.
void ClampCounters(PlayerData& data, Reader& reader) {
    if (data.Coin < 0) {
        reader.Fail("Coin " + std::to_string(data.Coin) + " is below 0; read as 0");
        data.Coin = 0;
    }
    for (size_t i = 0; i < data.abilities.size(); ++i) {
        Ability& ability = data.abilities[i];
        if (ability.priceUpdateValue < 0) {
            reader.Fail("abilities[" + std::to_string(i) + "].priceUpdateValue " +
                        std::to_string(ability.priceUpdateValue) + " is below 0; read as 0");
            ability.priceUpdateValue = 0;
        }
    }
}

// Reads the file at `path` into `data`; false with `problem` set when it cannot be used in full.
bool LoadFile(const std::string& path, PlayerData& data, std::string& problem) {
    auto text = engine::Storage::ReadFile(path, &problem);
    return text && SaveSystem::FromJson(*text, data, &problem);
}

}  // namespace

std::string SaveSystem::BackupPath() {
    return SavePath() + ".bak";
}

std::string SaveSystem::SavePath() { return engine::Storage::DataFolder() + "/save/playerDM1"; }

std::string SaveSystem::ToJson(const PlayerData& data) {
    Json root = Json::object();
    Json maps = Json::array();
    for (const Map& map : data.maps) {
        Json m = Json::object();
        m["Level"] = map.Level;
        m["Name"] = map.Name;
        m["IsOpen"] = map.IsOpen;
        maps.push_back(std::move(m));
    }
    root["maps"] = std::move(maps);

    Json abilities = Json::array();
    for (const Ability& ability : data.abilities) {
        Json a = Json::object();
        a["abilityName"] = static_cast<int32_t>(ability.abilityName);
        a["priceUpdateValue"] = ability.priceUpdateValue;
        a["level"] = ability.level;
        a["value"] = ShortestDouble(ability.value);
        a["valueBase"] = ShortestDouble(ability.valueBase);
        a["describle"] = ability.describle;
        abilities.push_back(std::move(a));
    }
    root["abilities"] = std::move(abilities);

    Json achievements = Json::array();
    for (const auto& record : data.CurrentAchievements) {
        if (!record) continue;
        Json r = Json::object();
        r["id"] = record->id;
        r["level"] = record->level;
        r["value"] = record->value;
        r["target"] = record->target;
        r["goldReward"] = record->goldReward;
        r["describe"] = record->describe;
        r["isRewarded"] = record->isRewarded;
        achievements.push_back(std::move(r));
    }
    root["CurrentAchievements"] = std::move(achievements);
    root["Coin"] = data.Coin;
    // Broken UTF-8 in a text must not stop the save; it is written as replacement characters.
    return root.dump(4, ' ', false, Json::error_handler_t::replace);
}

bool SaveSystem::FromJson(const std::string& text, PlayerData& data, std::string* problem) {
    Json root = Json::parse(text, nullptr, false);
    Reader reader;
    if (root.is_discarded()) {
        reader.Fail("not valid JSON");
    } else if (!root.is_object()) {
        reader.Fail("not a JSON object");
    } else {
        reader.List(root, "maps", data.maps, [&](const Json& e, const std::string& where) {
            Map map;
            reader.Int(e, "Level", map.Level, where);
            reader.Text(e, "Name", map.Name, where);
            reader.Bool(e, "IsOpen", map.IsOpen, where);
            return map;
        });
        reader.List(root, "abilities", data.abilities, [&](const Json& e, const std::string& where) {
            Ability ability;
            int32_t name = static_cast<int32_t>(ability.abilityName);
            reader.Int(e, "abilityName", name, where);
            ability.abilityName = static_cast<AbilityName>(name);
            reader.Int(e, "priceUpdateValue", ability.priceUpdateValue, where);
            reader.Int(e, "level", ability.level, where);
            reader.Float(e, "value", ability.value, where);
            reader.Float(e, "valueBase", ability.valueBase, where);
            reader.Text(e, "describle", ability.describle, where);
            return ability;
        });
        reader.List(root, "CurrentAchievements", data.CurrentAchievements,
                    [&](const Json& e, const std::string& where) {
                        auto record = std::make_shared<Achievement>();
                        reader.Int(e, "id", record->id, where);
                        reader.Int(e, "level", record->level, where);
                        reader.Int(e, "value", record->value, where);
                        reader.Int(e, "target", record->target, where);
                        reader.Int(e, "goldReward", record->goldReward, where);
                        reader.Text(e, "describe", record->describe, where);
                        reader.Bool(e, "isRewarded", record->isRewarded, where);
                        return record;
                    });
        reader.Int(root, "Coin", data.Coin, "");
        ClampCounters(data, reader);
    }
    if (problem) *problem = reader.problem;
    return reader.ok;
}

bool SaveSystem::SavePlayer(const PlayerData& data) {
    std::string path = SavePath();
    engine::Storage::EnsureFolder(engine::Storage::DataFolder() + "/save");
    if (!engine::Storage::WriteFileAtomic(path, ToJson(data), BackupPath())) {
        engine::Log::Error("Cannot save the profile to " + path);
        return false;
    }
    return true;
}

PlayerData SaveSystem::LoadPlayer() {
    std::string path = SavePath();
    std::string backup = BackupPath();
    PlayerData data;
    const bool hasMain = engine::Storage::Exists(path);
    if (!hasMain && !engine::Storage::Exists(backup)) {
        engine::Log::Error("Save file not found in " + path);
        return data;
    }
    std::string problem;
    if (hasMain) {
        if (LoadFile(path, data, problem)) return data;
        // The next save would overwrite what the player had; keep the file for recovery.
        std::string aside = engine::Storage::MoveAside(path);
        engine::Log::Error("Save file " + path + ": " + problem + "; " +
                           (aside.empty() ? std::string("it could not be moved aside") : "moved to " + aside));
    } else {
        engine::Log::Error("Save file not found in " + path + "; trying the backup");
    }
    // The profile as it was before the last save, written whole and synced then.
    PlayerData previous;
    std::string backupProblem;
    if (engine::Storage::Exists(backup)) {
        if (LoadFile(backup, previous, backupProblem)) {
            engine::Log::Warning("Profile restored from the backup " + backup);
            return previous;
        }
        engine::Log::Error("Backup " + backup + " cannot be used either: " + backupProblem);
    }
    // Whatever could be read from the main file is better than nothing.
    return data;
}

}  // namespace game
