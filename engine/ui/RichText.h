#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A stretch of text in one colour: bytes [begin, end) of the plain text. Untinted runs take the
// Text's own colour.
struct TextRun {
    int begin = 0;
    int end = 0;
    bool tinted = false;
    Color color;
};

// Colour tags of interface texts: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> up to
// </color>, nested. <b>, <i> and <size=…> tags are accepted and dropped (one face, one size per
// text). Anything else in angle brackets stays as written.
class RichText {
public:
    RichText() = delete;

    // Splits `source` into the text to show and its coloured runs (both cleared first). With
    // `rich` off the whole text is one untinted run.
    static void Parse(std::string_view source, bool rich, std::string& plain, std::vector<TextRun>& runs);
    // "#RRGGBB", "#RRGGBBAA" or a colour name (red, orange, lime, grey...).
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
