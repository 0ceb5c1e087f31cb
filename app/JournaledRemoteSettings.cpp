/*
 * Wraps the live settings so that the end of each fetch is noted while recording and taken from
 * the journal on replay. Values and activation go straight to live_ in both modes, so it must
 * exist in both. Only the fetch handlers are held back on replay, by ticket, until Deliver finds
 * their report.
 */
#include "app/JournaledRemoteSettings.h"

#include <utility>

namespace app {
namespace {
constexpr auto kRemote = ServiceReport::Service::Remote;
}

JournaledRemoteSettings::JournaledRemoteSettings(ServiceJournal& journal,
                                                 std::unique_ptr<engine::RemoteSettings> live)
    : journal_(journal), live_(std::move(live)) {}

void JournaledRemoteSettings::FetchAsync(double cacheExpirationSeconds, Done done) {
    const uint32_t n = ++calls_;
    const uint32_t ticket = ++tickets_;
    if (replaying()) {
        // The live settings still read the recorded file; their own end of the fetch is not the game's.
        live_->FetchAsync(cacheExpirationSeconds, nullptr);
        // Filed before Deliver, which may find the end recorded inside this same call.
        waiting_[ticket] = std::move(done);
        Deliver(n);
        return;
    }
    inCall_ = n;
    live_->FetchAsync(cacheExpirationSeconds, [this, ticket, done](engine::FetchOutcome outcome) {
        ServiceReport r;
        r.service = kRemote;
        r.what = ServiceReport::FetchDone;
        r.call = inCall_;
        r.ticket = ticket;
        // Two flags in one number: a fetch that only faulted gives 2, which Deliver reads back as
        // 2 & 1 = 0, not canceled, and 2 & 2 = 2, faulted.
        r.code = (outcome.canceled ? 1 : 0) | (outcome.faulted ? 2 : 0);
        journal_.Note(std::move(r));
        if (done) done(outcome);
    });
    inCall_ = 0;
}

void JournaledRemoteSettings::Tick(engine::Engine& e) {
    live_->Tick(e);
    if (replaying()) Deliver(0);
}

void JournaledRemoteSettings::Deliver(uint32_t call) {
    for (const ServiceReport& r : journal_.Due(kRemote, call)) {
        auto it = waiting_.find(r.ticket);
        if (r.what != ServiceReport::FetchDone || it == waiting_.end()) continue;
        Done done = std::move(it->second);
        waiting_.erase(it);
        engine::FetchOutcome outcome;
        outcome.canceled = (r.code & 1) != 0;
        outcome.faulted = (r.code & 2) != 0;
        if (done) done(outcome);
    }
}

}  // namespace app
