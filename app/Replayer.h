#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/RecordingFormat.h"
#include "app/RunSetup.h"
#include "engine/core/Math.h"

namespace engine {
class Input;
}

namespace app {

// Reads a recording and feeds it back to a run frame by frame: the recorded time step, the
// recorded input (the devices are muted meanwhile), and after each frame the digests to check.
class Replayer {
public:
    struct Checkpoint {
        uint64_t afterFrames = 0;
        uint64_t hash = 0;
    };

    // The whole file; false with `error` set when it is not a recording this game can play (an
    // older or newer format version is refused by name). A file cut short keeps its whole frames
    // and sets `truncated`.
    bool Load(const std::string& path, std::string& error);
    bool LoadBytes(const std::string& bytes, std::string& error);

    RunSetup setup;
    uint32_t version = 0;
    std::vector<RecordedFrame> frames;
    std::vector<Checkpoint> checkpoints;
    std::optional<Checkpoint> end;  // missing when the recording was cut short
    bool truncated = false;         // no end record: the run stopped after the last whole frame

    // The next frame's step, its input injected and the screen's size set (when `screen` is given)
    // as recorded; false once every frame has been played.
    bool NextFrame(engine::Input& input, float& dt, engine::Vec2* screen = nullptr);
    // The service reports written with frame `index` (from 0): those delivered since the frame
    // before's step ended, in its step or in what the program did between the two.
    std::vector<ServiceReport> ReportsOf(uint64_t index) const;
    // After the frame's step: checks the service reports settled in it, and the digest due after
    // it, if any. `digest` is asked for only when one is due.
    template <class DigestFn>
    void AfterFrame(uint32_t serviceDeliveries, DigestFn&& digest) {
        const RecordedFrame& f = frames[played_ - 1];
        uint32_t expected = 0;
        for (const RecordedEvent& ev : f.events)
            if (ev.kind == RecordedEvent::Kind::Service) expected += ev.count;
        if (expected != serviceDeliveries) NoteServiceDrift(expected, serviceDeliveries);
        while (nextCheck_ < checkpoints.size() && checkpoints[nextCheck_].afterFrames <= played_) {
            if (checkpoints[nextCheck_].afterFrames == played_) Check(checkpoints[nextCheck_].hash, digest());
            ++nextCheck_;
        }
    }
    // When the run is over: the final digest, checked if the run played every frame recorded
    // (one that ended sooner or later than its recording does not match).
    void Finish(uint64_t finalHash);
    // Service reports the recording holds that the replayed run never asked for.
    void NoteUndelivered(uint64_t reports);
    // Fills a fresh data folder with the recorded files, so the run starts on the recorded
    // profile and settings and nothing it saves reaches the player's own.
    bool WriteDataFolder(const std::string& folder, std::string& error) const;

    uint64_t played() const { return played_; }
    // How many events of a kind the recording holds, all frames together.
    size_t CountEvents(RecordedEvent::Kind kind) const;
    bool finalChecked() const { return finalChecked_; }
    int checked() const { return checked_; }
    bool matched() const { return mismatches_ == 0; }
    int mismatches() const { return mismatches_; }
    // The first mismatch, in words; empty while everything matched.
    const std::string& firstMismatch() const { return firstMismatch_; }

private:
    void Check(uint64_t recorded, uint64_t replayed);
    void NoteServiceDrift(uint32_t expected, uint32_t got);

    uint64_t played_ = 0;
    size_t nextCheck_ = 0;
    int checked_ = 0;
    int mismatches_ = 0;
    bool finalChecked_ = false;
    std::string firstMismatch_;
};

}  // namespace app
