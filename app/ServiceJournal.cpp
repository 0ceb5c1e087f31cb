/*
 * Stands between the game and its services, so that their reports can be noted while recording and
 * handed back while replaying. Install puts the wrappers in place; after that Note and Take serve
 * one mode, BeginFrame and Due the other. One mutex guards both queues and the count of
 * undelivered reports.
 */
#include "app/ServiceJournal.h"

#include <utility>

#include "app/JournaledConsent.h"
#include "app/JournaledRemoteSettings.h"
#include "app/JournaledVideoNetwork.h"
#include "engine/services/Services.h"

namespace app {

void ServiceJournal::Install(engine::Engine& e) {
    engine::Services& s = engine::Services::Get(e);
    std::unique_ptr<engine::ConsentService> consent;
    std::unique_ptr<engine::RewardedVideoNetwork> videos;
    if (mode == Mode::Record) {
        s.Consent();
        s.Videos();  // the local network asks the consent service made just before
        consent = std::move(s.consent);
        videos = std::move(s.videos);
    }
    // Both modes wrap the live remote settings, so they are requested before their pointer is
    // moved out.
    s.Remote();
    s.consent = std::make_unique<JournaledConsent>(e, *this, std::move(consent));
    s.videos = std::make_unique<JournaledVideoNetwork>(e, *this, std::move(videos));
    s.remoteSettings = std::make_unique<JournaledRemoteSettings>(*this, std::move(s.remoteSettings));
}

void ServiceJournal::Note(ServiceReport report) {
    std::lock_guard lock(mutex_);
    noted_.push_back(std::move(report));
}

std::vector<ServiceReport> ServiceJournal::Take() {
    std::lock_guard lock(mutex_);
    std::vector<ServiceReport> out = std::move(noted_);
    noted_.clear();
    return out;
}

void ServiceJournal::BeginFrame(std::vector<ServiceReport> reports) {
    std::lock_guard lock(mutex_);
    // What the previous frame's Due calls left behind is counted before it is overwritten.
    undelivered_ += due_.size();
    due_ = std::move(reports);
}

uint64_t ServiceJournal::undelivered() {
    std::lock_guard lock(mutex_);
    // Reports still waiting in the current frame count too: 2 left over earlier and 1 waiting give
    // 3.
    return undelivered_ + due_.size();
}

std::vector<ServiceReport> ServiceJournal::Due(ServiceReport::Service service, uint32_t call) {
    std::lock_guard lock(mutex_);
    std::vector<ServiceReport> out;
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->service == service && it->call == call) {
            out.push_back(std::move(*it));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

}  // namespace app
