#include "engine/platform/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/WebPlatform.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

const std::string& Storage::DataFolder() {
    if (Folder().empty()) Folder() = DefaultDataFolder();
    return Folder();
}

void Storage::SetDataFolder(const std::string& folder) {
    std::string f = folder;
    while (f.size() > 1 && (f.back() == '/' || f.back() == '\\')) f.pop_back();
    Folder() = f;
    EnsureFolder(f);
}

std::string Storage::DefaultDataFolder() {
    // The page's data folder lives in the browser's storage, mounted before the game starts.
    if (WebPlatform::kInBrowser) return WebPlatform::kDataFolder;
    std::string result;
    if (char* p = SDL_GetPrefPath("Swarmbreak", "Swarmbreak")) {
        result = p;
        SDL_free(p);
    }
    if (result.empty()) result = (fs::temp_directory_path() / "swarmbreak").string();
    while (result.size() > 1 && (result.back() == '/' || result.back() == '\\')) result.pop_back();
    EnsureFolder(result);
    return result;
}

bool Storage::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Storage::EnsureFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

namespace {

// Writes all of `text` to an open descriptor, riding out short writes and interruptions.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename or a new name in `folder` survive a power cut. Some file systems cannot sync a
// folder; the rename itself already happened, so that is only worth a warning.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        Log::Warning("Cannot sync folder " + folder + ": " + std::strerror(errno));
    ::close(fd);
}

// Writes `text` to `path` (created or truncated) and syncs it to the disk before closing.
bool WriteAndSync(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

}  // namespace

std::optional<std::string> Storage::ReadFile(const std::string& path, std::string* problem) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    // Non-blocking, so a FIFO in the file's place cannot hold the game waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ENOENT ? "does not exist"
                                    : std::string("cannot be opened: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("is not a regular file");
    }
    if (st.st_size > static_cast<off_t>(kMaxReadBytes)) {
        ::close(fd);
        return fail("is larger than " + std::to_string(kMaxReadBytes) + " bytes");
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            std::string why = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return fail(why);
        }
        if (n == 0) break;
        // The cap holds even for a file that grows while it is read.
        if (text.size() + static_cast<size_t>(n) > kMaxReadBytes) {
            ::close(fd);
            return fail("is larger than " + std::to_string(kMaxReadBytes) + " bytes");
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

bool Storage::WriteFileAtomic(const std::string& path, const std::string& text,
                              const std::string& backupPath) {
    fs::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string();
    if (!folder.empty() && !EnsureFolder(folder)) {
        Log::Error("Cannot create folder for " + path);
        return false;
    }
    std::string tmp = path + ".tmp";
    if (!WriteAndSync(tmp, text)) {
        Log::Error("Cannot write " + tmp + ": " + std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    if (!backupPath.empty()) KeepBackup(path, backupPath);
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        Log::Error("Cannot replace " + path + ": " + ec.message());
        std::remove(tmp.c_str());
        return false;
    }
    SyncFolder(folder);
    WebPlatform::DataChanged();  // the browser's persistent copy follows
    return true;
}

void Storage::KeepBackup(const std::string& path, const std::string& backupPath) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    // A second name for the current file is instant and needs no copy; where the file system
    // has no hard links the bytes are copied. Either way the backup appears whole, by a rename.
    std::string tmp = backupPath + ".tmp";
    std::remove(tmp.c_str());
    if (::link(path.c_str(), tmp.c_str()) != 0) {
        auto bytes = ReadFile(path);
        if (!bytes || !WriteAndSync(tmp, *bytes)) {
            Log::Warning("Cannot keep a backup of " + path);
            std::remove(tmp.c_str());
            return;
        }
    }
    std::error_code ec;
    fs::rename(tmp, backupPath, ec);
    if (ec) {
        Log::Warning("Cannot keep a backup of " + path + ": " + ec.message());
        std::remove(tmp.c_str());
    }
}

std::string Storage::MoveAside(const std::string& path) {
    std::string aside = path + ".corrupt";
    for (int n = 1; Exists(aside); ++n) aside = path + ".corrupt." + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("Cannot move aside " + path + ": " + ec.message());
        return {};
    }
    SyncFolder(fs::path(path).parent_path().string());
    WebPlatform::DataChanged();
    return aside;
}

}  // namespace engine
