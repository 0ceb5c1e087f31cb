#pragma once
#include <string>

namespace engine {

class Engine;

// Fetches a picture for the interface. A desktop has no download service of its own, so the
// local implementation takes a file path (or a "file://" link; a relative path is in the data
// folder) and draws the PNG or JPEG into the sprite atlas under `spriteName`, at most `maxSide`
// pixels a side. False (and a log line) when there is no such picture.
class ImageDownload {
public:
    ImageDownload() = delete;

    static bool LoadIntoAtlas(Engine& e, const std::string& url, const std::string& spriteName,
                              int maxSide = 256);
    // The local path a link stands for, or empty when it is not a local one.
    static std::string LocalPath(const std::string& url);
};

}  // namespace engine
