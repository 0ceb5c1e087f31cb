#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Draw2D.h"

namespace engine {

// CPU-side textures by id (font and icon atlases, sprites). The renderer uploads them and
// re-uploads when a texture's version changes. Reach it with TextureStore::Get(engine).
class TextureStore : public EngineSystem {
public:
    explicit TextureStore(Engine&) {
        // Id 0 is a white pixel.
        auto white = std::make_unique<TextureData>();
        white->width = white->height = 1;
        white->rgba = {255, 255, 255, 255};
        textures_.push_back(std::move(white));
    }
    static TextureStore& Get(Engine& e) { return e.System<TextureStore>(); }

    TextureId Add(TextureData data) {
        textures_.push_back(std::make_unique<TextureData>(std::move(data)));
        return static_cast<TextureId>(textures_.size() - 1);
    }
    TextureData* Find(TextureId id) { return id < textures_.size() ? textures_[id].get() : nullptr; }
    size_t count() const { return textures_.size(); }

private:
    std::vector<std::unique_ptr<TextureData>> textures_;
};

}  // namespace engine
