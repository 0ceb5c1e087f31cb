#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/SpritePainter.h"

namespace engine {

// A named picture in an atlas page: texture coordinates run from the top-left (uvMin) to the
// bottom-right (uvMax) of its region.
struct Sprite {
    TextureId texture = 0;
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    int width = 0;
    int height = 0;
};

// The interface's icons, drawn by code at start into atlas pages kept in the TextureStore.
//   SpritePainter p = SpriteAtlas::Get(e).Add("skill/fireball", 128, 128);
//   p.FillCircle({64, 64}, 56, orange);
// Images name the sprite (`image->sprite = "skill/fireball"`). Regions are packed on shelves with
// transparent padding so filtering never bleeds a neighbour in; a full page opens another.
class SpriteAtlas : public EngineSystem {
public:
    explicit SpriteAtlas(Engine& e) : engine_(e) {}
    static SpriteAtlas& Get(Engine& e) { return e.System<SpriteAtlas>(); }

    // Side of each page in pixels; change it before the first Add.
    int pageSize = 1024;
    int padding = 2;

    // A cleared region for a new sprite. Adding a name again replaces that sprite (its region is
    // reused when the size is the same).
    SpritePainter Add(std::string_view name, int width, int height);
    // A painter over an existing sprite, to draw more into it; invalid for an unknown name.
    SpritePainter Edit(std::string_view name);
    const Sprite* Lookup(std::string_view name) const;

    size_t spriteCount() const { return sprites_.size(); }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    TextureId pageTexture(int i) const { return pages_[static_cast<size_t>(i)].texture; }

private:
    struct Region {
        Sprite sprite;
        int x = 0, y = 0;
    };
    struct Shelf {
        int y, height, cursor;
    };
    struct Page {
        TextureId texture = 0;
        int size = 0;
        int nextShelfY = 0;
        std::vector<Shelf> shelves;
    };
    bool Allocate(Page& page, int w, int h, int& outX, int& outY);
    Page& NewPage(int size);

    Engine& engine_;
    std::vector<Page> pages_;
    std::map<std::string, Region, std::less<>> sprites_;
};

}  // namespace engine
