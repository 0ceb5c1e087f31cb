/*
 * Turns a link into a local path, decodes the picture there, shrinks it if it is too large, and
 * paints it pixel by pixel into a new atlas sprite. The sprite is added only after decoding
 * succeeds, so a failed load leaves the atlas unchanged.
 */
#include "engine/services/ImageDownload.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"

namespace engine {

std::string ImageDownload::LocalPath(const std::string& url) {
    std::string path = url;
    if (path.rfind("file://", 0) == 0)
        path = path.substr(7);
    else if (path.find("://") != std::string::npos)
        return {};
    if (path.empty()) return {};
    if (path.front() != '/') path = Storage::DataFolder() + "/" + path;
    return path;
}

bool ImageDownload::LoadIntoAtlas(Engine& e, const std::string& url, const std::string& spriteName,
                                  int maxSide) {
    const std::string path = LocalPath(url);
    if (path.empty()) {
        Log::Info("Picture " + url + ": only local pictures can be fetched here");
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels gives RGBA for every picture, whatever the file holds; the sampling
    // below relies on 4 bytes a pixel.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("Picture " + path + " cannot be read");
        return false;
    }
    // Pictures are never enlarged. With maxSide 256, 1024x512 gets a scale of 0.25 and becomes
    // 256x128, while 100x50 keeps its size.
    const float scale = std::min(1.0f, static_cast<float>(maxSide) / static_cast<float>(std::max(w, h)));
    // A very thin picture could round down to 0 pixels: 2000x3 at 0.128 gives a height of 0.384,
    // which is raised to 1.
    const int tw = std::max(1, static_cast<int>(w * scale)), th = std::max(1, static_cast<int>(h * scale));
    SpritePainter painter = SpriteAtlas::Get(e).Add(spriteName, tw, th);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            // Each target pixel takes one source pixel; the clamp keeps rounding in the division
            // from reading past the last column or row.
            const int sx = std::min(w - 1, static_cast<int>(x / scale)),
                      sy = std::min(h - 1, static_cast<int>(y / scale));
            const unsigned char* p = pixels + (static_cast<size_t>(sy) * w + sx) * 4;
            painter.Blend(x, y, Color::FromRGB(p[0], p[1], p[2], p[3]), 1);
        }
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine
