#include "app/Recorder.h"

#include "engine/core/Log.h"

namespace app {

Recorder::~Recorder() {
    if (file_) std::fclose(file_);
}

bool Recorder::Open(const std::string& path, const RunSetup& setup, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the recording " + path;
        return false;
    }
    std::string head(kRecordingMagic, sizeof kRecordingMagic);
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
        std::fclose(file_);
        file_ = nullptr;
    }
}

void Recorder::Frame(float dt, uint32_t serviceDeliveries) {
    if (serviceDeliveries) {
        RecordedEvent r;
        r.kind = RecordedEvent::Kind::Service;
        r.count = serviceDeliveries;
        pending_.push_back(r);
    }
    scratch_.clear();
    uint8_t flags = 0;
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
                    scratch_.push_back(static_cast<char>(ev.pointer.phase));
                    recording::PutVarint(scratch_, static_cast<uint64_t>(ev.pointer.id));
                    recording::PutRaw(scratch_, ev.pointer.position.x);
                    recording::PutRaw(scratch_, ev.pointer.position.y);
                    break;
                case RecordedEvent::Kind::Key:
                    scratch_.push_back(static_cast<char>(ev.key));
                    scratch_.push_back(static_cast<char>(ev.down));
                    break;
                case RecordedEvent::Kind::Service:
                    recording::PutVarint(scratch_, ev.count);
                    break;
            }
        }
        pending_.clear();
    }
    ++frames_;
    Write(RecordTag::Frame, scratch_);
}

void Recorder::Digest(uint64_t afterFrames, uint64_t hash) {
    scratch_.clear();
    recording::PutVarint(scratch_, afterFrames);
    recording::PutRaw(scratch_, hash);
    Write(RecordTag::Digest, scratch_);
}

void Recorder::Finish(uint64_t hash) {
    scratch_.clear();
    recording::PutVarint(scratch_, frames_);
    recording::PutRaw(scratch_, hash);
    Write(RecordTag::End, scratch_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace app
