#pragma once
#include <map>
#include <string>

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

private:
    static void EnsureLoaded();
    static void Save();
};

}  // namespace engine
