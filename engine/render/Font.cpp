/*
 * Bakes a TrueType font's glyphs into one coverage atlas and turns UTF-8 text into textured quads
 * that sample it. Loading packs a fixed set of code points and publishes the finished result
 * through a shared pointer, so copies of a font share the pixels and metrics while each keeps its
 * own texture id. Measuring and layout decode the text, look each code point up with '?' as the
 * fallback, add kerning and scale by size over bake size. A font must be loaded and then
 * registered before its quads refer to the atlas.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/TextureStore.h"

// Static linkage keeps these private to the font, whoever else builds stb into the program.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

namespace {

// Not in kRanges, so layout shows a malformed byte as '?' through Shown.
constexpr uint32_t kReplacement = 0xFFFD;

// Printable ASCII and Latin-1, plus the punctuation and symbols the game's texts use.
struct Range {
    uint32_t first, last;
};
// Entries must not overlap, or a code point would get two glyphs.
constexpr Range kRanges[] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x2013, 0x2014}, {0x2018, 0x2019}, {0x201C, 0x201D},
    {0x2022, 0x2022}, {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2190, 0x2193}, {0x2605, 0x2606},
    {0x2665, 0x2665}, {0x2713, 0x2713}, {0x221E, 0x221E},
};

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

// `info` points into `ttf`, and Kerning still reads it after loading, so the bytes must live as
// long as the Impl and never change.
struct Font::Impl {
    std::vector<uint8_t> ttf;
    stbtt_fontinfo info{};
    float bakeSize = 64;
    float bakeScale = 1;  // font units to pixels at the bake size
    float ascent = 0, descent = 0, lineGap = 0;  // pixels at the bake size; descent positive
    std::vector<Glyph> glyphs;  // sorted by code point
    // Index into `glyphs` by code point, -1 where the font has none; unset until LoadMemory fills
    // it.
    int asciiIndex[128];
    TextureData atlas;

    const Glyph* Find(uint32_t cp) const {
        if (cp < 128) return asciiIndex[cp] >= 0 ? &glyphs[static_cast<size_t>(asciiIndex[cp])] : nullptr;
        auto it = std::lower_bound(glyphs.begin(), glyphs.end(), cp,
                                   [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
        return it != glyphs.end() && it->codepoint == cp ? &*it : nullptr;
    }
    // What layout draws for a code point: itself, else '?'.
    const Glyph* Shown(uint32_t cp) const {
        if (const Glyph* g = Find(cp)) return g;
        return Find('?');
    }
};

Font::Font() = default;
Font::~Font() = default;
Font::Font(const Font&) = default;
Font& Font::operator=(const Font&) = default;

bool Font::LoadFile(const std::string& path, float bakeSize) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        Log::Error("Font: cannot read " + path);
        return false;
    }
    return LoadMemory(std::move(bytes), bakeSize);
}

// Everything is built in a local Impl that replaces impl_ only at the end, so a failed load leaves
// the previous font and its texture id in place.
bool Font::LoadMemory(std::vector<uint8_t> ttf, float bakeSize) {
    auto impl = std::make_shared<Impl>();
    impl->ttf = std::move(ttf);
    // The floor of 8 also keeps every later division by bakeSize away from zero.
    impl->bakeSize = std::max(8.0f, bakeSize);
    const unsigned char* data = impl->ttf.data();
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, data, offset)) {
        Log::Error("Font: not a TrueType font");
        return false;
    }
    // Maps ascender to descender onto bakeSize: with an ascent of 1900 and a descent of -500
    // units, a size of 64 gives 64 / 2400, so the ascent is about 50.7 pixels and the descent
    // 13.3.
    impl->bakeScale = stbtt_ScaleForPixelHeight(&impl->info, impl->bakeSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &asc, &desc, &gap);
    impl->ascent = static_cast<float>(asc) * impl->bakeScale;
    impl->descent = static_cast<float>(-desc) * impl->bakeScale;
    impl->lineGap = static_cast<float>(gap) * impl->bakeScale;

    std::vector<stbtt_pack_range> ranges;
    std::vector<std::vector<stbtt_packedchar>> packed;
    // stb writes its results through pointers to these arrays, so they get their full size first
    // and must not be resized before the glyphs are read out.
    for (const Range& r : kRanges) packed.emplace_back(r.last - r.first + 1);
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        stbtt_pack_range pr{};
        pr.font_size = impl->bakeSize;
        pr.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
        pr.num_chars = static_cast<int>(packed[i].size());
        pr.chardata_for_range = packed[i].data();
        ranges.push_back(pr);
    }

    // Smallest atlas that holds every glyph; the padding keeps mipmapped neighbours apart.
    const int sizes[][2] = {{512, 512}, {1024, 512}, {1024, 1024}, {2048, 1024}, {2048, 2048}};
    std::vector<uint8_t> coverage;
    int w = 0, h = 0;
    bool ok = false;
    for (auto& s : sizes) {
        w = s[0];
        h = s[1];
        coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, coverage.data(), w, h, 0, 4, nullptr)) break;
        // A zero result means some glyph found no room; the next larger size starts over with a
        // fresh buffer. After the loop w and h are those of the attempt that worked.
        int result = stbtt_PackFontRanges(&pc, data, 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&pc);
        if (result) {
            ok = true;
            break;
        }
    }
    if (!ok) {
        Log::Error("Font: glyphs do not fit an atlas");
        return false;
    }

    std::fill(std::begin(impl->asciiIndex), std::end(impl->asciiIndex), -1);
    const float iw = 1.0f / static_cast<float>(w), ih = 1.0f / static_cast<float>(h);
    for (size_t r = 0; r < std::size(kRanges); ++r) {
        for (size_t k = 0; k < packed[r].size(); ++k) {
            uint32_t cp = kRanges[r].first + static_cast<uint32_t>(k);
            // Glyph index 0 is the font's missing-glyph box; leaving those code points out makes
            // Find return null and layout fall back to '?'. Space is kept regardless, so words
            // stay apart.
            if (cp != ' ' && stbtt_FindGlyphIndex(&impl->info, static_cast<int>(cp)) == 0) continue;
            const stbtt_packedchar& pc = packed[r][k];
            Glyph g;
            g.codepoint = cp;
            g.advance = pc.xadvance;
            g.offset = Vec2(pc.xoff, pc.yoff);
            g.extent = Vec2(pc.xoff2 - pc.xoff, pc.yoff2 - pc.yoff);
            g.uv0 = Vec2(pc.x0 * iw, pc.y0 * ih);
            g.uv1 = Vec2(pc.x1 * iw, pc.y1 * ih);
            impl->glyphs.push_back(g);
        }
    }
    // Find's binary search needs this order, and asciiIndex stores positions, so the table can
    // only be filled after sorting.
    std::sort(impl->glyphs.begin(), impl->glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    for (size_t i = 0; i < impl->glyphs.size(); ++i)
        if (impl->glyphs[i].codepoint < 128) impl->asciiIndex[impl->glyphs[i].codepoint] = static_cast<int>(i);

    impl->atlas.width = w;
    impl->atlas.height = h;
    impl->atlas.rgba.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        uint8_t* p = &impl->atlas.rgba[i * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = coverage[i];
    }
    impl->atlas.version = 1;
    impl_ = std::move(impl);
    // The old id stood for the previous atlas; RegisterTexture has to run again after each load.
    texture_ = 0;
    return true;
}

bool Font::loaded() const { return impl_ != nullptr; }

const TextureData& Font::atlas() const {
    static const TextureData empty;
    return impl_ ? impl_->atlas : empty;
}

TextureId Font::RegisterTexture(TextureStore& store) {
    if (!impl_) return 0;
    texture_ = store.Add(impl_->atlas);
    return texture_;
}

float Font::bakeSize() const { return impl_ ? impl_->bakeSize : 0; }
float Font::Ascent(float size) const { return impl_ ? impl_->ascent * size / impl_->bakeSize : 0; }
float Font::Descent(float size) const { return impl_ ? impl_->descent * size / impl_->bakeSize : 0; }
float Font::LineHeight(float size) const {
    return impl_ ? (impl_->ascent + impl_->descent + impl_->lineGap) * size / impl_->bakeSize : 0;
}

const Font::Glyph* Font::FindGlyph(uint32_t codepoint) const { return impl_ ? impl_->Find(codepoint) : nullptr; }

// The advance comes in font units and goes to bake pixels, then to `size`: -150 units in a font
// 2400 units high, baked at 64, is -4 pixels, or -2 at size 32.
float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    if (!impl_) return 0;
    int k = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(k) * impl_->bakeScale * size / impl_->bakeSize;
}

float Font::Advance(uint32_t codepoint, float size) const {
    if (!impl_) return 0;
    const Glyph* g = impl_->Shown(codepoint);
    return g ? g->advance * size / impl_->bakeSize : 0;
}

bool Font::PlaceGlyph(uint32_t codepoint, float size, GlyphQuad& out) const {
    if (!impl_) return false;
    const Glyph* g = impl_->Shown(codepoint);
    if (!g || g->extent.x <= 0 || g->extent.y <= 0) return false;
    const float k = size / impl_->bakeSize;
    out.min = g->offset * k;
    out.max = out.min + g->extent * k;
    out.uv0 = g->uv0;
    out.uv1 = g->uv1;
    return true;
}

// Needs i < s.size(), and moves i by at least one byte whatever it meets, so loops over a text
// end. The euro sign E2 82 AC starts with 2, becomes 0x82 after the second byte and 0x20AC after
// the third.
uint32_t Font::DecodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t c = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) {
        i = s.size();
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        uint8_t b = byte(i + static_cast<size_t>(k));
        // Stops at the offending byte without consuming it, so E2 41 42 reads as U+FFFD, then 'A',
        // then 'B'.
        if ((b & 0xC0) != 0x80) {
            i += static_cast<size_t>(k);
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Steps through the line just as AppendLine does; the two must change together, because EmitQuads
// aligns with this width what AppendLine then places.
float Font::MeasureLine(std::string_view utf8, float size) const {
    if (!impl_) return 0;
    const float k = size / impl_->bakeSize;
    float pen = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = DecodeUtf8(utf8, i);
        if (cp == '\n') break;
        if (cp == '\r') continue;
        const Glyph* g = impl_->Shown(cp);
        if (!g) continue;
        // Kerning pairs the glyphs shown, so a missing character is kerned as the '?' drawn for
        // it; 0 means no glyph came before.
        if (prev) pen += Kerning(prev, g->codepoint, size);
        pen += g->advance * k;
        prev = g->codepoint;
    }
    return pen;
}

// Each line break opens a line, even a last empty one: "a\n" is two lines high and an empty text
// is one.
Vec2 Font::MeasureText(std::string_view utf8, float size) const {
    if (!impl_) return Vec2(0, 0);
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        std::string_view line = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        widest = std::max(widest, MeasureLine(line, size));
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return Vec2(widest, static_cast<float>(lines) * LineHeight(size));
}

// Kerning starts afresh with each call, so none is applied between two runs joined by the returned
// pen.
float Font::AppendLine(std::string_view utf8, float size, Vec2 baselineLeft, std::vector<GlyphQuad>& out) const {
    if (!impl_) return baselineLeft.x;
    const float k = size / impl_->bakeSize;
    float pen = baselineLeft.x;
    uint32_t prev = 0;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = DecodeUtf8(utf8, i);
        if (cp == '\n') break;
        if (cp == '\r') continue;
        const Glyph* g = impl_->Shown(cp);
        if (!g) continue;
        if (prev) pen += Kerning(prev, g->codepoint, size);
        if (g->extent.x > 0 && g->extent.y > 0) {
            GlyphQuad q;
            q.min = Vec2(pen, baselineLeft.y) + g->offset * k;
            q.max = q.min + g->extent * k;
            q.uv0 = g->uv0;
            q.uv1 = g->uv1;
            out.push_back(q);
        }
        pen += g->advance * k;
        prev = g->codepoint;
    }
    return pen;
}

// Each line is measured first, since its start depends on its width: origin.x 300, width 200 and
// alignX 0.5 start the pen at 200.
Vec2 Font::EmitQuads(Draw2D& draw, std::string_view utf8, float size, Vec2 origin, Color color, const Rect& clip,
                     float alignX) const {
    if (!impl_) return Vec2(0, 0);
    std::vector<GlyphQuad> quads;
    const float lineHeight = LineHeight(size);
    float baseline = origin.y + Ascent(size);
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        std::string_view line = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        float width = MeasureLine(line, size);
        widest = std::max(widest, width);
        quads.clear();
        AppendLine(line, size, Vec2(origin.x - alignX * width, baseline), quads);
        for (const GlyphQuad& g : quads) {
            Quad2D q;
            q.pos[0] = g.min;
            q.pos[1] = Vec2(g.max.x, g.min.y);
            q.pos[2] = g.max;
            q.pos[3] = Vec2(g.min.x, g.max.y);
            q.uv[0] = g.uv0;
            q.uv[1] = Vec2(g.uv1.x, g.uv0.y);
            q.uv[2] = g.uv1;
            q.uv[3] = Vec2(g.uv0.x, g.uv1.y);
            q.color = color;
            q.texture = texture_;
            q.clip = clip;
            draw.Add(q);
        }
        ++lines;
        baseline += lineHeight;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return Vec2(widest, static_cast<float>(lines) * lineHeight);
}

std::string Font::DefaultFontPath() {
    const char* candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "assets/fonts/DejaVuSans.ttf",
    };
    for (const char* c : candidates) {
        std::error_code ec;
        if (std::filesystem::exists(c, ec)) return c;
    }
    // With no file found the first path is returned, so LoadFile's error names it.
    return candidates[0];
}

namespace {

// Baked once per process; every engine gets a copy with its own atlas texture.
const Font& ProcessDefaultFont() {
    // Runs once even when loading fails: a missing font is neither searched for nor logged again.
    static Font font = [] {
        Font f;
        f.LoadFile(Font::DefaultFontPath());
        return f;
    }();
    return font;
}

struct DefaultFontHolder : EngineSystem {
    explicit DefaultFontHolder(Engine& e) : font(ProcessDefaultFont()) {
        // Registering sets the id on this copy only; the process's font stays at 0.
        if (font.loaded()) font.RegisterTexture(TextureStore::Get(e));
    }
    Font font;
};

}  // namespace

Font& Font::Default(Engine& engine) { return engine.System<DefaultFontHolder>().font; }

}  // namespace engine
