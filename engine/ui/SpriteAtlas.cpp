/*
 * Packs named sprites into square texture pages and returns painters for drawing into them. Add
 * reuses the region of a sprite with the same name and size; otherwise it tries the pages in order
 * and opens a new one if none has room. Space is never given back: a name added again at another
 * size moves to a new region.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>

namespace engine {

// The reference points into pages_, so it is good only until another page is added and the vector
// may move.
SpriteAtlas::Page& SpriteAtlas::NewPage(int size) {
    TextureData data;
    data.width = data.height = size;
    data.rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    Page page;
    page.texture = TextureStore::Get(engine_).Add(std::move(data));
    page.size = size;
    pages_.push_back(std::move(page));
    return pages_.back();
}

bool SpriteAtlas::Allocate(Page& page, int w, int h, int& outX, int& outY) {
    // The lowest shelf that is tall enough wastes the least height.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves)
        if (s.height >= h && s.cursor + w <= page.size && (!best || s.height < best->height)) best = &s;
    // A new shelf is exactly as tall as the sprite that opens it. A 128 by 128 sprite with padding
    // 2 opens one 132 tall, and a page 1024 wide fits seven such sprites on it.
    if (!best) {
        if (page.nextShelfY + h > page.size || w > page.size) return false;
        page.shelves.push_back({page.nextShelfY, h, 0});
        page.nextShelfY += h;
        best = &page.shelves.back();
    }
    outX = best->cursor;
    outY = best->y;
    best->cursor += w;
    return true;
}

SpritePainter SpriteAtlas::Add(std::string_view name, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    auto it = sprites_.find(name);
    // Keeping the region also keeps its texture coordinates; only the old pixels have to be
    // cleared.
    if (it != sprites_.end() && it->second.sprite.width == width && it->second.sprite.height == height) {
        Region& r = it->second;
        SpritePainter p(TextureStore::Get(engine_).Find(r.sprite.texture), r.x, r.y, width, height);
        p.Clear();
        return p;
    }

    const int w = width + 2 * padding, h = height + 2 * padding;
    int x = 0, y = 0;
    Page* page = nullptr;
    for (Page& pg : pages_)
        if (Allocate(pg, w, h, x, y)) {
            page = &pg;
            break;
        }
    if (!page) {
        // The page grows to fit a sprite larger than pageSize, so the Allocate that follows cannot
        // fail and its result is not checked.
        page = &NewPage(std::max(pageSize, std::max(w, h)));
        Allocate(*page, w, h, x, y);
    }

    Region r;
    // The stored position skips the padding, so painters and texture coordinates cover only the
    // picture itself. The first sprite on a page starts at (2, 2) with the default padding.
    r.x = x + padding;
    r.y = y + padding;
    r.sprite.texture = page->texture;
    r.sprite.width = width;
    r.sprite.height = height;
    const float inv = 1.0f / static_cast<float>(page->size);
    r.sprite.uvMin = Vec2(static_cast<float>(r.x), static_cast<float>(r.y)) * inv;
    r.sprite.uvMax = Vec2(static_cast<float>(r.x + width), static_cast<float>(r.y + height)) * inv;
    // For a known name the map entry is overwritten in place, so a pointer obtained from Lookup
    // stays valid and sees the new region.
    sprites_.insert_or_assign(std::string(name), r);

    // A fresh region of a page has never been drawn on and is clear already (pages start clear
    // and regions are never handed out twice), so only the page's change is counted.
    TextureData* texture = TextureStore::Get(engine_).Find(page->texture);
    if (texture) ++texture->version;
    return SpritePainter(texture, r.x, r.y, width, height);
}

SpritePainter SpriteAtlas::Edit(std::string_view name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return {};
    const Region& r = it->second;
    return SpritePainter(TextureStore::Get(engine_).Find(r.sprite.texture), r.x, r.y, r.sprite.width, r.sprite.height);
}

const Sprite* SpriteAtlas::Lookup(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second.sprite;
}

}  // namespace engine
