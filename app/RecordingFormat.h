#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Input.h"

namespace app {

// A recording: the magic, a format version (u32, little end first), the setup as JSON behind its
// length, then records one after the other, each a tag byte, a length and that many bytes:
//   Frame  - flags (1: a new time step follows as a float, else the last one again; 2: events
//            follow), the step, a count and the events (pointer, key, service deliveries);
//            the screen's size whenever it changes (pointers land on the layout it gives);
//            a pointer on whole pixels is written as its step from the last such pointer event;
//            each report a phone service delivered in the frame (which service, what, the call
//            it answered, its texts and numbers), which a replay delivers in place of the
//            service's own;
//   Digest - the digest after the frame count it names, checked on replay;
//   End    - the number of frames and the final digest.
// A record cut short (a crash mid-write) ends the recording after its last whole frame.
inline constexpr char kRecordingMagic[8] = {'S', 'W', 'B', 'R', 'E', 'P', 'L', 'Y'};
inline constexpr uint32_t kRecordingVersion = 2;

enum class RecordTag : uint8_t { Frame = 1, Digest = 2, End = 3 };

// One report a phone service delivered to the game: a video network's event, a consent answer,
// a finished fetch of remote settings, or the answer to a question the game asked.
struct ServiceReport {
    enum class Service : uint8_t { Videos = 0, Consent = 1, Remote = 2 };
    enum What : uint8_t {
        // Videos: the network's events, then the end of its consent flow.
        Initialized = 0, Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, RevenuePaid,
        RewardReceived, Hidden, ConsentFlowDone,
        // Consent: a request or form completed (`texts[0]` the error); the answer to "does the
        // privacy form apply" (`code`); a form that opened a dialog in the window.
        Done = 16, Required, FormShown,
        // Remote settings: a fetch ended (`code`: 1 canceled, 2 faulted).
        FetchDone = 32,
    };
    Service service = Service::Videos;
    uint8_t what = 0;
    uint32_t call = 0;    // the game's call it came out of (counted per service from 1); 0: a tick's
    uint32_t ticket = 0;  // the request it answers (counted per service from 1); 0: none
    std::vector<std::string> texts;
    int64_t code = 0;
    double value = 0;
};

struct RecordedEvent {
    enum class Kind : uint8_t { Pointer = 0, Key = 1, Service = 2, Screen = 3, Report = 4 };
    Kind kind = Kind::Pointer;
    engine::PointerEvent pointer;
    engine::Key key = engine::Key::Space;
    bool down = false;
    uint32_t count = 0;         // service reports settled in the frame
    engine::Vec2 screen{0, 0};  // the screen's new size in pixels: the interface lays out on it
    ServiceReport report;
};

struct RecordedFrame {
    float dt = 0;
    std::vector<RecordedEvent> events;
};

namespace recording {

inline void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

template <class T>
void PutRaw(std::string& out, const T& v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

// Reads from [p, end); false (and nothing consumed that matters) when the bytes run out.
inline bool GetVarint(const char*& p, const char* end, uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64 && p < end; shift += 7) {
        const auto b = static_cast<uint8_t>(*p++);
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

// Pointers mostly sit on whole pixels and move a little between events: those positions are
// written as the signed step from the previous whole-pixel event (a byte or two per axis).
struct PointerTrack {
    int64_t x = 0, y = 0;
    static bool Whole(float v) {
        return v == static_cast<float>(static_cast<int32_t>(v)) && v > -1e6f && v < 1e6f;
    }
};
inline constexpr uint8_t kWholePixels = 4;  // set in a pointer event's phase byte

inline void PutSigned(std::string& out, int64_t v) {
    PutVarint(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

inline bool GetSigned(const char*& p, const char* end, int64_t& v) {
    uint64_t u;
    if (!GetVarint(p, end, u)) return false;
    v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    return true;
}

template <class T>
bool GetRaw(const char*& p, const char* end, T& v) {
    if (end - p < static_cast<std::ptrdiff_t>(sizeof(T))) return false;
    std::memcpy(&v, p, sizeof(T));
    p += sizeof(T);
    return true;
}

}  // namespace recording
}  // namespace app
