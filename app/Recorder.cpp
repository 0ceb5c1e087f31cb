/*
 * Gathers what reaches a run from outside and encodes it as the recording's tagged records. Taps,
 * Screen and Report queue events in pending_; Frame empties that queue into one payload, and Write
 * adds the tag and length and flushes. Time steps and whole-pixel pointers are stored relative to
 * earlier ones through lastDt_ and track_, so a reader has to decode frames in file order with the
 * same starting values. Open comes first, since Write drops records while no file is open.
 */
#include "app/Recorder.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace app {

// Closes the file without an End record, so a recording that was not finished loads as truncated.
Recorder::~Recorder() {
    if (file_) std::fclose(file_);
}

bool Recorder::Open(const std::string& path, const RunSetup& setup, std::string& error) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the recording " + path;
        return false;
    }
    // The magic has no terminating zero, so its length is passed explicitly.
    std::string head(kRecordingMagic, sizeof kRecordingMagic);
    // PutRaw copies memory as it stands: the format's little-end-first order rests on the
    // machine's own.
    recording::PutRaw(head, kRecordingVersion);
    const std::string json = setup.ToJson();
    recording::PutVarint(head, json.size());
    head += json;
    bytes_ = head.size();
    if (std::fwrite(head.data(), 1, head.size(), file_) != head.size() || std::fflush(file_) != 0) {
        error = "cannot write the recording " + path;
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    return true;
}

// The taps hold a bare pointer to this recorder, so Detach has to run before the recorder goes
// away if the input lives on.
void Recorder::Attach(engine::Input& input) {
    input.pointerTap = [this](const engine::PointerEvent& ev) {
        RecordedEvent r;
        r.kind = RecordedEvent::Kind::Pointer;
        r.pointer = ev;
        pending_.push_back(r);
    };
    input.keyTap = [this](engine::Key key, bool down) {
        RecordedEvent r;
        r.kind = RecordedEvent::Kind::Key;
        r.key = key;
        r.down = down;
        pending_.push_back(r);
    };
}

void Recorder::Detach(engine::Input& input) {
    input.pointerTap = nullptr;
    input.keyTap = nullptr;
}

// Builds tag, length and payload in record_, apart from scratch_, because the payload passed in is
// usually scratch_ itself and clearing it would lose the data. A frame with the same step and no
// events comes to three bytes: tag 1, length 1, flags 0.
void Recorder::Write(RecordTag tag, const std::string& payload) {
    if (!file_) return;
    record_.clear();
    record_.push_back(static_cast<char>(tag));
    recording::PutVarint(record_, payload.size());
    record_ += payload;
    bytes_ += record_.size();
    // Flushed at once: the frame is the system's from here, whatever becomes of the program.
    if (std::fwrite(record_.data(), 1, record_.size(), file_) != record_.size() || std::fflush(file_) != 0) {
        engine::Log::Error("Recording: cannot write; the recording stops here");
        // With file_ null, later writes return at the top, so the failure is logged once.
        std::fclose(file_);
        file_ = nullptr;
    }
}

// screen_ starts at (-1, -1), so the first real size is recorded as a change.
void Recorder::Screen(engine::Vec2 size) {
    if (size == screen_) return;
    screen_ = size;
    RecordedEvent r;
    r.kind = RecordedEvent::Kind::Screen;
    r.screen = size;
    pending_.push_back(r);
}

void Recorder::Report(const ServiceReport& report) {
    RecordedEvent r;
    r.kind = RecordedEvent::Kind::Report;
    r.report = report;
    pending_.push_back(std::move(r));
}

void Recorder::Frame(float dt, uint32_t serviceDeliveries) {
    // The count joins the queue last, behind the events that came in during the frame.
    if (serviceDeliveries) {
        RecordedEvent r;
        r.kind = RecordedEvent::Kind::Service;
        r.count = serviceDeliveries;
        pending_.push_back(r);
    }
    scratch_.clear();
    uint8_t flags = 0;
    // An exact comparison, since a replay must get the very same float. lastDt_ starts at -1,
    // which makes the first ordinary step count as new.
    if (dt != lastDt_) flags |= 1;
    if (!pending_.empty()) flags |= 2;
    scratch_.push_back(static_cast<char>(flags));
    if (flags & 1) recording::PutRaw(scratch_, dt);
    lastDt_ = dt;
    if (flags & 2) {
        recording::PutVarint(scratch_, pending_.size());
        for (const RecordedEvent& ev : pending_) {
            scratch_.push_back(static_cast<char>(ev.kind));
            switch (ev.kind) {
                case RecordedEvent::Kind::Pointer:
                    // Whole pixels are stored as steps: from (100, 200) to (103, 198) the steps 3
                    // and -2 become 6 and 3 in PutSigned, one byte per axis.
                    if (recording::PointerTrack::Whole(ev.pointer.position.x) &&
                        recording::PointerTrack::Whole(ev.pointer.position.y)) {
                        // The phase stays in the low two bits and kWholePixels is the bit above
                        // them, so one byte tells the reader both the phase and which position
                        // format follows.
                        scratch_.push_back(static_cast<char>(static_cast<uint8_t>(ev.pointer.phase) |
                                                             recording::kWholePixels));
                        recording::PutVarint(scratch_, static_cast<uint64_t>(ev.pointer.id));
                        const auto x = static_cast<int64_t>(ev.pointer.position.x);
                        const auto y = static_cast<int64_t>(ev.pointer.position.y);
                        recording::PutSigned(scratch_, x - track_.x);
                        recording::PutSigned(scratch_, y - track_.y);
                        // Moves on in this branch alone. The reader does the same, so a fractional
                        // position in between leaves both tracks equal.
                        track_ = {x, y};
                    } else {
                        scratch_.push_back(static_cast<char>(ev.pointer.phase));
                        recording::PutVarint(scratch_, static_cast<uint64_t>(ev.pointer.id));
                        recording::PutRaw(scratch_, ev.pointer.position.x);
                        recording::PutRaw(scratch_, ev.pointer.position.y);
                    }
                    break;
                case RecordedEvent::Kind::Key:
                    scratch_.push_back(static_cast<char>(ev.key));
                    scratch_.push_back(static_cast<char>(ev.down));
                    break;
                case RecordedEvent::Kind::Service:
                    recording::PutVarint(scratch_, ev.count);
                    break;
                case RecordedEvent::Kind::Screen:
                    recording::PutRaw(scratch_, ev.screen.x);
                    recording::PutRaw(scratch_, ev.screen.y);
                    break;
                case RecordedEvent::Kind::Report: {
                    const ServiceReport& r = ev.report;
                    scratch_.push_back(static_cast<char>(r.service));
                    scratch_.push_back(static_cast<char>(r.what));
                    recording::PutVarint(scratch_, r.call);
                    recording::PutVarint(scratch_, r.ticket);
                    recording::PutVarint(scratch_, r.texts.size());
                    // Each text carries its own length, so it may hold zero bytes or be empty.
                    for (const std::string& t : r.texts) {
                        recording::PutVarint(scratch_, t.size());
                        scratch_ += t;
                    }
                    recording::PutSigned(scratch_, r.code);
                    recording::PutRaw(scratch_, r.value);
                    break;
                }
            }
        }
        pending_.clear();
    }
    // Counts Frame records; the End record repeats this number and the loader compares it with the
    // frames it read.
    ++frames_;
    Write(RecordTag::Frame, scratch_);
}

void Recorder::Digest(uint64_t afterFrames, uint64_t hash) {
    scratch_.clear();
    recording::PutVarint(scratch_, afterFrames);
    recording::PutRaw(scratch_, hash);
    Write(RecordTag::Digest, scratch_);
}

// Reads back the file on disk, which is current because Write flushes each record, and appends an
// End record in memory with the same layout Write uses. The live recording goes on unchanged, and
// events still in pending_ are not in the copy.
bool Recorder::SaveCopy(const std::string& path, uint64_t hash) const {
    if (!file_) return false;
    std::optional<std::string> bytes = engine::Storage::ReadFile(path_);
    if (!bytes) return false;
    std::string end;
    recording::PutVarint(end, frames_);
    recording::PutRaw(end, hash);
    bytes->push_back(static_cast<char>(RecordTag::End));
    recording::PutVarint(*bytes, end.size());
    *bytes += end;
    return engine::Storage::WriteFileAtomic(path, *bytes);
}

// A folder that cannot be opened yields an empty list, and failed removals are passed over.
void Recorder::KeepNewest(const std::string& folder, const std::string& prefix, size_t keep) {
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".rec") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    // Adding keep to i avoids an unsigned underflow when fewer files exist than are kept. With
    // five found and three kept, indexes 0 and 1 go.
    for (size_t i = 0; i + keep < found.size(); ++i) std::filesystem::remove(found[i], ec);
}

// Zero-padded fields from year down to second make name order match time order, which KeepNewest
// relies on. Two calls within the same second give the same name.
std::string Recorder::TimedName(const std::string& folder, const std::string& prefix) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return folder + "/" + prefix + stamp + ".rec";
}

// Closes the file after the End record; a second call finds file_ null and writes nothing.
void Recorder::Finish(uint64_t hash) {
    scratch_.clear();
    recording::PutVarint(scratch_, frames_);
    recording::PutRaw(scratch_, hash);
    Write(RecordTag::End, scratch_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace app
