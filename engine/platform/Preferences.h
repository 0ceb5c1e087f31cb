#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Small named integers and floats kept in "prefs.json" in the data folder. Every change is
// written at once, atomically, so a setting is never lost to a crash.
class Preferences {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Drops what is in memory so the next read loads the file again (data folder changed).
    static void Reload();
    static std::string FilePath();

    using Values = std::map<std::string, std::variant<int, float>>;
    // Reads the members of a preferences file into `values`, keeping every number it can: whole
    // numbers outside the int range and numbers beyond the float range are clamped. Returns one
    // line per thing that was wrong (not JSON, a member that is not a number, a clamped number).
    static std::vector<std::string> ReadValues(const std::string& text, Values& values);

private:
    static void EnsureLoaded();
    static void Save();
};

}  // namespace engine
