#include "engine/platform/Storage.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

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

std::optional<std::string> Storage::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool Storage::WriteFileAtomic(const std::string& path, const std::string& text) {
    fs::path target(path);
    if (target.has_parent_path() && !EnsureFolder(target.parent_path().string())) {
        Log::Error("Cannot create folder for " + path);
        return false;
    }
    std::string tmp = path + ".tmp";
    {
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f) {
            Log::Error("Cannot write " + tmp);
            return false;
        }
        bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = std::fflush(f) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
        if (!ok) {
            Log::Error("Cannot write " + tmp);
            std::remove(tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        Log::Error("Cannot replace " + path + ": " + ec.message());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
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
    return aside;
}

}  // namespace engine
