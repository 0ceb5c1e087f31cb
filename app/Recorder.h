#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/RecordingFormat.h"
#include "app/RunSetup.h"

namespace engine {
class Input;
}

namespace app {

// Writes a run's recording as it goes: the setup first, then one record per frame with the time
// step and what came in from outside during it. Each frame is handed to the system as soon as it
// is whole, so a crash keeps every frame before it.
class Recorder {
public:
    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // False with `error` set when the file cannot be written.
    bool Open(const std::string& path, const RunSetup& setup, std::string& error);
    // Taps the input so every pointer and key event the frames take in is written down.
    void Attach(engine::Input& input);
    void Detach(engine::Input& input);

    // After the frame's step: the step it took, the events that came in before it, and the
    // service reports settled during it.
    void Frame(float dt, uint32_t serviceDeliveries);
    // A report a phone service delivered during the frame, in the order delivered.
    void Report(const ServiceReport& report);
    // The screen's size as the frame laid out on it; written when it changed.
    void Screen(engine::Vec2 size);
    void Digest(uint64_t afterFrames, uint64_t hash);
    // The last record: the frame count and the final digest. The file is closed.
    void Finish(uint64_t hash);

    // A copy of the recording so far, closed with the given digest as its end, so it replays to
    // this very frame (F9 in the window). False when it cannot be written.
    bool SaveCopy(const std::string& path, uint64_t hash) const;
    // In `folder`, removes the oldest recordings whose names start with `prefix` until `keep` are left
    // (names carry their time, so they sort by age).
    static void KeepNewest(const std::string& folder, const std::string& prefix, size_t keep);
    // "<folder>/<prefix>YYYYMMDD-HHMMSS.rec" for the local time now.
    static std::string TimedName(const std::string& folder, const std::string& prefix);

    bool open() const { return file_ != nullptr; }
    uint64_t frames() const { return frames_; }
    uint64_t bytes() const { return bytes_; }

private:
    void Write(RecordTag tag, const std::string& payload);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::vector<RecordedEvent> pending_;
    float lastDt_ = -1;
    recording::PointerTrack track_;
    engine::Vec2 screen_{-1, -1};
    uint64_t frames_ = 0;
    uint64_t bytes_ = 0;
    std::string scratch_, record_;
};

}  // namespace app
