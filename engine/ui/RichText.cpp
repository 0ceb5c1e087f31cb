/*
 * Turns tagged text into plain text and a list of colour runs that index its bytes. Parse scans
 * the source once, keeps the open colours on a stack and starts a new run whenever the top of that
 * stack changes; text bytes then extend the last run. ParseColor also decides whether a colour tag
 * counts as one: a value it rejects leaves the tag in the text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};
constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffff},  {"black", 0x000000},  {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},  {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},  {"gray", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},    {"olive", 0x808000},
    {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000},      {"silver", 0xc0c0c0},
    {"teal", 0x008080},  {"white", 0xffffff},  {"yellow", 0xffff00},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // tolower is undefined for negative values other than EOF, so bytes above 127 must pass
    // through unsigned char first.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

}  // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
    // One pair of matching quotes is dropped, so "red" in quotes equals red. The size check stops
    // a single quote character from matching itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        int bytes[4] = {0, 0, 0, 255};
        // Each step reads one pair of digits: #ff8000 fills bytes 0 to 2 with 255, 128 and 0 at i
        // = 0, 2 and 4, and the alpha stays at 255 unless a fourth pair follows.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            bytes[i / 2] = hi * 16 + lo;
        }
        out = Color::FromRGB(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    for (const NamedColor& n : kNames)
        if (EqualsNoCase(v, n.name)) {
            out = Color::FromRGB(static_cast<int>(n.rgb >> 16), static_cast<int>((n.rgb >> 8) & 0xff),
                                 static_cast<int>(n.rgb & 0xff));
            return true;
        }
    return false;
}

void RichText::Parse(std::string_view src, bool rich, std::string& plain, std::vector<TextRun>& runs) {
    plain.clear();
    runs.clear();
    if (!rich) {
        plain.assign(src);
        runs.push_back({0, static_cast<int>(plain.size()), false, Color()});
        return;
    }

    // Open colour tags; the innermost one colours the text.
    Color stack[16];
    // Colours nested deeper than 16 are not stored, only counted in `overflow`. Their closing tags
    // must use up that count first, or the stack would be popped too early and outer text would
    // lose its colour.
    int depth = 0, overflow = 0;
    auto openRun = [&] {
        const bool tinted = depth > 0;
        const Color c = tinted ? stack[depth - 1] : Color();
        const int at = static_cast<int>(plain.size());
        // A run that has received no text is replaced, so two opening tags in a row leave only the
        // inner colour's run.
        if (!runs.empty() && runs.back().end == at && runs.back().begin == at) runs.pop_back();
        // If the previous run already has this colour it simply continues. In
        // "a<color=red></color>b" the empty red run is dropped here and a single untinted run
        // covers both letters.
        if (!runs.empty() && runs.back().tinted == tinted && (!tinted || runs.back().color == c)) return;
        runs.push_back({at, at, tinted, c});
    };
    // The scan writes to runs.back() for each text byte, so a run has to exist before the loop
    // starts; openRun never leaves the list empty.
    openRun();

    size_t i = 0;
    while (i < src.size()) {
        if (src[i] == '<') {
            size_t close = src.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = src.substr(i + 1, close - i - 1);
                bool handled = true;
                if (StartsWithNoCase(tag, "color=")) {
                    Color c;
                    if (ParseColor(tag.substr(6), c)) {
                        if (depth < 16)
                            stack[depth++] = c;
                        else
                            ++overflow;
                        openRun();
                    } else {
                        handled = false;
                    }
                } else if (EqualsNoCase(tag, "/color")) {
                    if (overflow > 0) {
                        --overflow;
                    } else if (depth > 0) {
                        --depth;
                        openRun();
                    } else {
                        // A closing tag with nothing open is shown as written.
                        handled = false;
                    }
                } else if (EqualsNoCase(tag, "b") || EqualsNoCase(tag, "/b") || EqualsNoCase(tag, "i") ||
                           EqualsNoCase(tag, "/i") || StartsWithNoCase(tag, "size=") || EqualsNoCase(tag, "/size")) {
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unhandled tag only this one byte is copied and scanning resumes right after it,
        // so a real tag further in is still found: "<<b>x" becomes "<x".
        plain.push_back(src[i]);
        runs.back().end = static_cast<int>(plain.size());
        ++i;
    }
    // A tag at the very end leaves an empty run behind. The only run is kept even when empty, so
    // callers get at least one run for empty text.
    if (runs.size() > 1 && runs.back().begin == runs.back().end) runs.pop_back();
}

}  // namespace engine
