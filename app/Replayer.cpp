/*
 * Decodes a recording into frames and checkpoints up front, then plays it back and compares. For
 * each frame the run calls NextFrame, takes its step and calls AfterFrame; Finish comes once at
 * the end. played_ ties these together: it counts frames handed out, and digests are matched
 * against it. Differences do not stop a replay: they add to mismatches_, and the first one is kept
 * in words.
 */
#include "app/Replayer.h"

#include <cinttypes>
#include <cstdio>

#include "engine/platform/Input.h"
#include "engine/platform/Storage.h"

namespace app {
namespace {

// Decodes one Frame payload from [p, end), mirroring Recorder::Frame field by field. lastDt and
// track carry over from one frame to the next, so records must be read in file order. A failure
// can leave both half advanced, which does no harm because LoadBytes gives up at the first bad
// record.
bool ReadFrame(const char* p, const char* end, float& lastDt, recording::PointerTrack& track,
               RecordedFrame& f) {
    uint8_t flags;
    if (!recording::GetRaw(p, end, flags)) return false;
    if (flags & 1)
        if (!recording::GetRaw(p, end, lastDt)) return false;
    f.dt = lastDt;
    if (!(flags & 2)) return p == end;
    uint64_t n;
    // An event takes at least one byte, so a count above the bytes left is refused before resize
    // can ask for a huge amount of memory.
    if (!recording::GetVarint(p, end, n) || n > static_cast<uint64_t>(end - p)) return false;
    f.events.resize(n);
    for (RecordedEvent& ev : f.events) {
        uint8_t kind;
        if (!recording::GetRaw(p, end, kind) || kind > 4) return false;
        ev.kind = static_cast<RecordedEvent::Kind>(kind);
        switch (ev.kind) {
            case RecordedEvent::Kind::Pointer: {
                uint8_t phase;
                uint64_t id;
                if (!recording::GetRaw(p, end, phase) || !recording::GetVarint(p, end, id)) return false;
                const bool whole = phase & recording::kWholePixels;
                // A phase byte of 5, for instance, is the whole-pixel bit 4 plus phase 1.
                phase &= ~recording::kWholePixels;
                if (phase > 2) return false;
                if (whole) {
                    int64_t dx, dy;
                    if (!recording::GetSigned(p, end, dx) || !recording::GetSigned(p, end, dy)) return false;
                    // Steps add up from the last whole-pixel event, possibly in an earlier frame:
                    // with the track at x 100, a stored 6 decodes to 3 and gives 103.
                    track.x += dx;
                    track.y += dy;
                    ev.pointer.position = {static_cast<float>(track.x), static_cast<float>(track.y)};
                } else if (!recording::GetRaw(p, end, ev.pointer.position.x) ||
                           !recording::GetRaw(p, end, ev.pointer.position.y)) {
                    return false;
                }
                ev.pointer.phase = static_cast<engine::PointerEvent::Phase>(phase);
                ev.pointer.id = static_cast<int>(id);
                break;
            }
            case RecordedEvent::Kind::Key: {
                uint8_t key, down;
                // The range is checked before the cast, so no value outside the enum's keys
                // reaches the input.
                if (!recording::GetRaw(p, end, key) || key >= static_cast<uint8_t>(engine::Key::Count) ||
                    !recording::GetRaw(p, end, down))
                    return false;
                ev.key = static_cast<engine::Key>(key);
                ev.down = down != 0;
                break;
            }
            case RecordedEvent::Kind::Screen:
                if (!recording::GetRaw(p, end, ev.screen.x) || !recording::GetRaw(p, end, ev.screen.y))
                    return false;
                break;
            case RecordedEvent::Kind::Service: {
                uint64_t c;
                if (!recording::GetVarint(p, end, c)) return false;
                ev.count = static_cast<uint32_t>(c);
                break;
            }
            case RecordedEvent::Kind::Report: {
                ServiceReport& r = ev.report;
                uint8_t service;
                uint64_t call, ticket, texts;
                // The number of texts is bounded by the bytes left, as with events, since each
                // text has at least a length byte. r.what is taken as it stands.
                if (!recording::GetRaw(p, end, service) || service > 2 || !recording::GetRaw(p, end, r.what) ||
                    !recording::GetVarint(p, end, call) || !recording::GetVarint(p, end, ticket) ||
                    !recording::GetVarint(p, end, texts) || texts > static_cast<uint64_t>(end - p))
                    return false;
                r.service = static_cast<ServiceReport::Service>(service);
                r.call = static_cast<uint32_t>(call);
                r.ticket = static_cast<uint32_t>(ticket);
                r.texts.resize(texts);
                for (std::string& t : r.texts) {
                    uint64_t len;
                    if (!recording::GetVarint(p, end, len) || len > static_cast<uint64_t>(end - p)) return false;
                    t.assign(p, len);
                    p += len;
                }
                if (!recording::GetSigned(p, end, r.code) || !recording::GetRaw(p, end, r.value)) return false;
                break;
            }
        }
    }
    // Bytes left over mean the payload does not have the expected layout, so the frame counts as
    // damaged.
    return p == end;
}

// Digest and End share this payload: a frame count, then the raw hash, with nothing after it.
bool ReadCheckpoint(const char* p, const char* end, Replayer::Checkpoint& c) {
    return recording::GetVarint(p, end, c.afterFrames) && recording::GetRaw(p, end, c.hash) && p == end;
}

}  // namespace

bool Replayer::Load(const std::string& path, std::string& error) {
    std::optional<std::string> bytes = engine::Storage::ReadFile(path);
    if (!bytes) {
        error = "cannot read the recording " + path;
        return false;
    }
    return LoadBytes(*bytes, error);
}

// Appends to frames and checkpoints without clearing them, so load into a fresh Replayer. After a
// false return the fields may be partly filled.
bool Replayer::LoadBytes(const std::string& bytes, std::string& error) {
    const char* p = bytes.data();
    const char* const stop = p + bytes.size();
    if (bytes.size() < sizeof kRecordingMagic ||
        std::memcmp(p, kRecordingMagic, sizeof kRecordingMagic) != 0) {
        error = "this is not a Swarmbreak recording";
        return false;
    }
    p += sizeof kRecordingMagic;
    if (!recording::GetRaw(p, stop, version)) {
        error = "the recording ends before its format version";
        return false;
    }
    if (version != kRecordingVersion) {
        error = "the recording is of format version " + std::to_string(version) +
                "; this game plays version " + std::to_string(kRecordingVersion) + " only";
        return false;
    }
    uint64_t n;
    if (!recording::GetVarint(p, stop, n) || n > static_cast<uint64_t>(stop - p)) {
        error = "the recording ends inside its setup";
        return false;
    }
    if (!RunSetup::FromJson(std::string(p, n), setup, error)) return false;
    p += n;
    // These starting values must equal the Recorder's: lastDt_ at -1 and the track at (0, 0).
    float lastDt = -1;
    recording::PointerTrack track;
    // Two kinds of bad ending are told apart: a record whose bytes run out ends the loop quietly,
    // while a complete record that does not decode fails the load.
    while (p < stop) {
        const char* at = p;
        uint8_t tag;
        uint64_t len;
        if (!recording::GetRaw(p, stop, tag) || !recording::GetVarint(p, stop, len) ||
            len > static_cast<uint64_t>(stop - p)) {
            break;  // the last record was being written when the run stopped
        }
        const char* body = p;
        // p moves to the record's end before decoding, so the decoder is held to this record's
        // bytes.
        p += len;
        // Stays false for an unknown tag, which is therefore reported as damage and not skipped.
        bool good = false;
        if (tag == static_cast<uint8_t>(RecordTag::Frame)) {
            RecordedFrame f;
            good = ReadFrame(body, p, lastDt, track, f);
            if (good) frames.push_back(std::move(f));
        } else if (tag == static_cast<uint8_t>(RecordTag::Digest)) {
            Checkpoint c;
            good = ReadCheckpoint(body, p, c);
            if (good) checkpoints.push_back(c);
        } else if (tag == static_cast<uint8_t>(RecordTag::End)) {
            Checkpoint c;
            // An End naming a different number of frames than were read is damage too.
            good = ReadCheckpoint(body, p, c) && c.afterFrames == frames.size();
            if (good) end = c;
        }
        if (!good) {
            // The offset is that of the record's tag byte, counted from the start of the file.
            error = "the recording is damaged at byte " + std::to_string(at - bytes.data());
            return false;
        }
        // Bytes behind the End record are not looked at.
        if (end) break;
    }
    // No end record: the run stopped (a crash, a kill) after its last whole frame.
    truncated = !end;
    return true;
}

// Returns copies in recorded order; an index past the last frame gives an empty list.
std::vector<ServiceReport> Replayer::ReportsOf(uint64_t index) const {
    std::vector<ServiceReport> out;
    if (index >= frames.size()) return out;
    for (const RecordedEvent& ev : frames[index].events)
        if (ev.kind == RecordedEvent::Kind::Report) out.push_back(ev.report);
    return out;
}

bool Replayer::NextFrame(engine::Input& input, float& dt, engine::Vec2* screen) {
    if (played_ >= frames.size()) return false;
    // played_ rises as the frame is handed out, so AfterFrame finds it at played_ - 1 and a digest
    // naming N frames falls due after the Nth step.
    const RecordedFrame& f = frames[played_++];
    dt = f.dt;
    // Input goes in by recorded order. Service counts and reports are passed over here: AfterFrame
    // compares the counts and ReportsOf hands out the reports. Without a Screen event, *screen
    // keeps its value.
    for (const RecordedEvent& ev : f.events) {
        if (ev.kind == RecordedEvent::Kind::Pointer)
            input.InjectPointer(ev.pointer);
        else if (ev.kind == RecordedEvent::Kind::Key)
            input.InjectKey(ev.key, ev.down);
        else if (ev.kind == RecordedEvent::Kind::Screen && screen)
            *screen = ev.screen;
    }
    return true;
}

size_t Replayer::CountEvents(RecordedEvent::Kind kind) const {
    size_t n = 0;
    for (const RecordedFrame& f : frames)
        for (const RecordedEvent& ev : f.events) n += ev.kind == kind;
    return n;
}

// A run that stopped early counts as one mismatch and its hash is not compared, as it belongs to a
// different frame. A recording without an End has no final hash, so finalChecked_ stays false.
void Replayer::Finish(uint64_t finalHash) {
    if (played_ < frames.size()) {
        // The old value is tested while the count still rises: later mismatches are counted but do
        // not replace the first text.
        if (mismatches_++ == 0)
            firstMismatch_ = "the run ended after frame " + std::to_string(played_) + " of " +
                             std::to_string(frames.size()) + " recorded";
        return;
    }
    if (!end) return;
    finalChecked_ = true;
    Check(end->hash, finalHash);
}

bool Replayer::WriteDataFolder(const std::string& folder, std::string& error) const {
    // kFiles ends with a null pointer. Files are looked up by these names, so other entries in
    // setup.files are not written.
    for (const char* const* f = RunSetup::kFiles; *f; ++f) {
        auto it = setup.files.find(*f);
        // A file the recording lacks is not created, leaving the run to start without it.
        if (it == setup.files.end()) continue;
        if (!engine::Storage::WriteFileAtomic(folder + "/" + *f, it->second)) {
            error = "cannot write the replay's data folder " + folder;
            return false;
        }
    }
    return true;
}

void Replayer::Check(uint64_t recorded, uint64_t replayed) {
    ++checked_;
    if (recorded == replayed) return;
    if (mismatches_++ == 0) {
        // The longest text, with a 20-digit frame number and two 16-digit hashes, is 106
        // characters.
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "the digest after frame %" PRIu64 " differs (recorded %016" PRIx64
                      ", replayed %016" PRIx64 ")",
                      played_, recorded, replayed);
        firstMismatch_ = buf;
    }
}

// Adds one mismatch whatever the number, even for 0, so call it when reports are really left over.
void Replayer::NoteUndelivered(uint64_t reports) {
    if (mismatches_++ == 0)
        firstMismatch_ = std::to_string(reports) + " recorded service reports were never asked for";
}

// AfterFrame calls this once played_ has moved on, so the frame is numbered from 1.
void Replayer::NoteServiceDrift(uint32_t expected, uint32_t got) {
    if (mismatches_++ == 0)
        firstMismatch_ = "frame " + std::to_string(played_) + " settled " + std::to_string(got) +
                         " service reports where the recording had " + std::to_string(expected);
}

}  // namespace app
