/*
 * Turns a source string into positioned glyph boxes in three passes over shared buffers: decode
 * the parsed text into chars with a run and an advance, cut the chars into lines, then align the
 * lines and ask the font for boxes. The later passes rely on the pen positions the line pass
 * leaves in each char. The inputs are remembered, and the font is compared by address only.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace engine {

bool TextLayout::Build(std::string_view source, const Settings& settings, TextFont& font) {
    if (built_ && font_ == &font && settings == settings_ && source == source_) return false;
    built_ = true;
    font_ = &font;
    settings_ = settings;
    source_.assign(source);

    RichText::Parse(source, settings.rich, plain_, runs_);
    const float px = settings.pixelSize;

    chars_.clear();
    size_t run = 0;
    // There is no increment here because DecodeUtf8 moves i past each character. Both i and a
    // run's end are byte offsets into plain_, not character counts.
    for (size_t i = 0; i < plain_.size();) {
        while (run + 1 < runs_.size() && static_cast<int>(i) >= runs_[run].end) ++run;
        uint32_t cp = Font::DecodeUtf8(plain_, i);
        // Dropped so that "\r\n" makes a single break.
        if (cp == '\r') continue;
        chars_.push_back({cp, static_cast<int>(run), 0, cp == '\n' ? 0 : font.Advance(cp, px)});
    }

    // Line breaking. A line overflowing the box breaks after its last space, or before the
    // overflowing letter when the line is a single word.
    lineStarts_.clear();
    lineEnds_.clear();
    const bool wrap = settings.wrap && settings.box.x > 0;
    const int n = static_cast<int>(chars_.size());
    int start = 0, lastSpace = -1;
    float x = 0;
    // Measures chars again as the start of a fresh line and leaves x at the pen position for the
    // next one.
    auto place = [&](int from, int to) {
        x = 0;
        for (int j = from; j < to; ++j) {
            if (j > from) x += font.Kerning(chars_[static_cast<size_t>(j - 1)].cp, chars_[static_cast<size_t>(j)].cp, px);
            chars_[static_cast<size_t>(j)].x = x;
            x += chars_[static_cast<size_t>(j)].advance;
        }
    };
    for (int i = 0; i < n; ++i) {
        Char& c = chars_[static_cast<size_t>(i)];
        if (c.cp == '\n') {
            lineStarts_.push_back(start);
            lineEnds_.push_back(i);
            start = i + 1;
            lastSpace = -1;
            x = 0;
            continue;
        }
        float kern = i > start ? font.Kerning(chars_[static_cast<size_t>(i - 1)].cp, c.cp, px) : 0;
        // Spaces never force a break, and i > start keeps at least one char on a line however
        // narrow the box. With a box of 100 and advances of 20, the second b of "aaa bbb" would
        // end at 120, so the line ends at the space and the first b moves to x 0.
        if (wrap && c.cp != ' ' && i > start && x + kern + c.advance > settings.box.x + 0.01f) {
            int next = lastSpace >= start ? lastSpace + 1 : i;
            lineStarts_.push_back(start);
            lineEnds_.push_back(lastSpace >= start ? lastSpace : i);
            start = next;
            place(start, i);
            lastSpace = -1;
            for (int j = start; j < i; ++j)
                if (chars_[static_cast<size_t>(j)].cp == ' ') lastSpace = j;
            kern = i > start ? font.Kerning(chars_[static_cast<size_t>(i - 1)].cp, c.cp, px) : 0;
        }
        x += kern;
        c.x = x;
        x += c.advance;
        if (c.cp == ' ') lastSpace = i;
    }
    // The last line has no break of its own, so empty text still counts as one line and a trailing
    // '\n' adds an empty one.
    lineStarts_.push_back(start);
    lineEnds_.push_back(n);

    // Placement.
    lineCount_ = static_cast<int>(lineStarts_.size());
    const float lineHeight = font.LineHeight(px) * settings.lineSpacing;
    const float ascent = font.Ascent(px);
    const float total = lineHeight * static_cast<float>(lineCount_);
    // Depends on the order of TextAnchor: MiddleRight is 5, giving column 2 and row 1.
    const int a = static_cast<int>(settings.alignment);
    const int column = a % 3, row = a / 3;
    // Text taller than the box overflows evenly when centred: a box of 100 and a total of 140
    // start at -20.
    float top = row == 0 ? 0 : row == 1 ? (settings.box.y - total) * 0.5f : settings.box.y - total;

    glyphs_.clear();
    size_ = {0, total};
    for (int l = 0; l < lineCount_; ++l) {
        int from = lineStarts_[static_cast<size_t>(l)], to = lineEnds_[static_cast<size_t>(l)];
        while (to > from && chars_[static_cast<size_t>(to - 1)].cp == ' ') --to;
        float width = to > from ? chars_[static_cast<size_t>(to - 1)].x + chars_[static_cast<size_t>(to - 1)].advance -
                                      chars_[static_cast<size_t>(from)].x
                                : 0;
        size_.x = std::max(size_.x, width);
        float left = column == 0 ? 0 : column == 1 ? (settings.box.x - width) * 0.5f : settings.box.x - width;
        float baseline = top + lineHeight * static_cast<float>(l) + ascent;
        float lineX = to > from ? chars_[static_cast<size_t>(from)].x : 0;
        for (int j = from; j < to; ++j) {
            const Char& c = chars_[static_cast<size_t>(j)];
            PlacedGlyph g;
            // A skipped glyph leaves no gap in the positions, since its advance is already in the
            // x of the chars after it.
            if (!font.Glyph(c.cp, px, g.quad)) continue;
            Vec2 pen(left + c.x - lineX, baseline);
            g.quad.min += pen;
            g.quad.max += pen;
            g.run = c.run;
            glyphs_.push_back(g);
        }
    }
    return true;
}

}  // namespace engine
