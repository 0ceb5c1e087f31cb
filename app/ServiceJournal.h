#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "app/RecordingFormat.h"

namespace engine {
class Engine;
}

namespace app {

// What the phone services told the game, frame by frame. Recording, the services' wrappers note
// every report as it is delivered (from any thread: the frame loop waits for the video network's
// worker, so a report always belongs to the frame being stepped) and the frame loop hands them to
// the recording after the step. Replaying, the frame loop gives it the frame's recorded reports
// before the step and the wrappers deliver those in place of the live services' own.
class ServiceJournal {
public:
    enum class Mode { Record, Replay };
    explicit ServiceJournal(Mode m) : mode(m) {}
    ServiceJournal(const ServiceJournal&) = delete;
    ServiceJournal& operator=(const ServiceJournal&) = delete;

    const Mode mode;
    // The recorded run drew its services' screens (the video stand-in, the consent dialog), which
    // take every touch: a replay puts a cover in their place so recorded touches land the same.
    bool covers = false;

    // Puts the journal between the game and its rewarded videos, consent and remote settings.
    // Recording, the live services are made now and wrapped; replaying, videos and consent are
    // the recording's alone and the remote settings keep their live values.
    void Install(engine::Engine& e);

    // Recording: a report delivered now.
    void Note(ServiceReport report);
    // Recording: the reports noted since the last call, in the order delivered.
    std::vector<ServiceReport> Take();

    // Replaying: the reports the frame about to be stepped delivered when it was recorded.
    void BeginFrame(std::vector<ServiceReport> reports);
    // Replaying: the frame's reports of `service` that came out of the game's call number `call`
    // (0: those delivered by the service's tick or in its own time), each handed out once.
    std::vector<ServiceReport> Due(ServiceReport::Service service, uint32_t call);
    // Replaying: reports recorded but never handed out (the replay has drifted from the run).
    uint64_t undelivered();

private:
    std::mutex mutex_;
    std::vector<ServiceReport> noted_;
    std::vector<ServiceReport> due_;
    uint64_t undelivered_ = 0;
};

}  // namespace app
