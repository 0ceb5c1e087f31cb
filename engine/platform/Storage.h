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
    // Nothing the game reads comes near this; a bigger file is not one of ours.
    static constexpr size_t kMaxReadBytes = 16u * 1024u * 1024u;

    // Reads a whole regular file of at most kMaxReadBytes. Nothing when it does not exist, cannot
    // be read, or is something else (a FIFO, a device, a folder): those never block or flood
    // memory. `problem`, when given, says why.
    static std::optional<std::string> ReadFile(const std::string& path, std::string* problem = nullptr);
    // Writes to "<path>.tmp", syncs it, renames it over the old file and syncs the folder, so
    // neither a crash nor a power cut leaves half a file. With `backupPath`, the file being
    // replaced becomes the backup first. Creates the parent folder. False (and an error line)
    // when it could not be written.
    static bool WriteFileAtomic(const std::string& path, const std::string& text,
                                const std::string& backupPath = {});
    // Makes `backupPath` a whole copy of the regular file at `path` (if there is one).
    static void KeepBackup(const std::string& path, const std::string& backupPath);
    // Moves a file that cannot be used out of the way: "<path>.corrupt", or "<path>.corrupt.N"
    // when older ones exist. Returns the new path, or empty on failure.
    static std::string MoveAside(const std::string& path);
};

}  // namespace engine
