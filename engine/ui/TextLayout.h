#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextFont.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Lines and glyph boxes of one text in a box: rich-text runs, '\n' breaks, word wrap at the box
// width (a word longer than a line breaks between letters), and one of nine alignments. Results
// are in pixels from the box's top-left corner, y down. It keeps its buffers, and Build does
// nothing when nothing it depends on has changed, so a steady text costs a comparison per frame.
class TextLayout {
public:
    struct Settings {
        float pixelSize = 40;
        Vec2 box{0, 0};
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = true;
        bool rich = true;
        float lineSpacing = 1;
        bool operator==(const Settings&) const = default;
    };
    struct PlacedGlyph {
        GlyphQuad quad;  // min/max relative to the box
        int run = 0;
    };
    // Returns true when it laid out again.
    bool Build(std::string_view source, const Settings& settings, TextFont& font);

    const std::string& plainText() const { return plain_; }
    const std::vector<TextRun>& runs() const { return runs_; }
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    int lineCount() const { return lineCount_; }
    // Width of the widest line and height of all lines, in pixels.
    Vec2 size() const { return size_; }

private:
    struct Char {
        uint32_t cp;
        int run;
        float x;  // pen position from the line's start
        float advance;
    };

    std::string source_;
    Settings settings_;
    TextFont* font_ = nullptr;
    bool built_ = false;

    std::string plain_;
    std::vector<TextRun> runs_;
    std::vector<Char> chars_;
    std::vector<int> lineStarts_;  // index into chars_ of each line start
    std::vector<int> lineEnds_;    // one past the last shown char of each line
    std::vector<PlacedGlyph> glyphs_;
    int lineCount_ = 0;
    Vec2 size_{0, 0};
};

}  // namespace engine
