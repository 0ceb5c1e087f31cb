#pragma once
#include <optional>
#include <string>

namespace engine {

// The game's private data folder and safe file access inside it.
class Storage {
public:
    // The data folder, without a trailing slash. Set from --data-dir or SDL's per-user path.
    static const std::string& DataFolder();
    static void SetDataFolder(const std::string& folder);
    // SDL's per-user preference path for this game (created if missing).
    static std::string DefaultDataFolder();

    static bool Exists(const std::string& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool EnsureFolder(const std::string& folder);
    // Reads a whole file; nothing when it does not exist or cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path);
    // Writes to "<path>.tmp" and renames it over the old file, so a crash never leaves half a
    // file. Creates the parent folder. False (and an error line) when it could not be written.
    static bool WriteFileAtomic(const std::string& path, const std::string& text);
    // Moves a file that cannot be used out of the way: "<path>.corrupt", or "<path>.corrupt.N"
    // when older ones exist. Returns the new path, or empty on failure.
    static std::string MoveAside(const std::string& path);
};

}  // namespace engine
