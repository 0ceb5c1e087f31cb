/*
 * Stands between the game and the consent service. With a live service, Call passes each request
 * on and Noting writes its completion to the journal. Without one, the completion handler waits in
 * waiting_ until Deliver finds its end among the reports due, inside the call or on a Tick. Calls
 * and tickets are numbered the same way in both modes, so a replay must make the recorded calls in
 * the same order.
 */
#include "app/JournaledConsent.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/services/LocalConsent.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"

namespace app {
namespace {
constexpr auto kConsent = ServiceReport::Service::Consent;
constexpr int kCoverSortOrder = 1100;  // where the live service's dialog draws
}  // namespace

JournaledConsent::JournaledConsent(engine::Engine& e, ServiceJournal& journal,
                                   std::unique_ptr<engine::ConsentService> live)
    : engine_(e), journal_(journal), live_(std::move(live)) {}

// inCall_ is read when the completion fires, not when the wrapper is made: an end inside the call
// carries that call's number, one that comes outside any call carries 0, which is what Tick asks
// Deliver for.
JournaledConsent::Done JournaledConsent::Noting(uint32_t ticket, Done done) {
    return [this, ticket, done](const std::string& error) {
        ServiceReport r;
        r.service = kConsent;
        r.what = ServiceReport::Done;
        r.call = inCall_;
        r.ticket = ticket;
        r.texts = {error};
        journal_.Note(std::move(r));
        if (done) done(error);
    };
}

void JournaledConsent::Call(Form form, const engine::ConsentRequest* request, Done done) {
    const uint32_t n = ++calls_;
    const uint32_t ticket = ++tickets_;
    if (!live_) {
        // Stored before Deliver runs, because the recorded end may belong to this very call and is
        // matched by ticket.
        waiting_[ticket] = std::move(done);
        Deliver(n);
        return;
    }
    inCall_ = n;
    Done noting = Noting(ticket, std::move(done));
    if (request)
        live_->RequestConsentInfoUpdate(*request, std::move(noting));
    else if (form == Form::Show)
        live_->LoadAndShowConsentFormIfRequired(std::move(noting));
    else
        live_->ShowPrivacyOptionsForm(std::move(noting));
    // A form that leaves no LocalConsent dialog open notes nothing here, so its replay raises no
    // cover.
    if (form != Form::None)
        if (auto* local = dynamic_cast<engine::LocalConsent*>(live_.get()); local && local->dialogOpen()) {
            ServiceReport r;
            r.service = kConsent;
            r.what = ServiceReport::FormShown;
            r.call = n;
            r.ticket = ticket;
            journal_.Note(std::move(r));
        }
    inCall_ = 0;
}

void JournaledConsent::RequestConsentInfoUpdate(const engine::ConsentRequest& request, Done done) {
    Call(Form::None, &request, std::move(done));
}

void JournaledConsent::LoadAndShowConsentFormIfRequired(Done done) {
    Call(Form::Show, nullptr, std::move(done));
}

void JournaledConsent::ShowPrivacyOptionsForm(Done done) {
    Call(Form::Options, nullptr, std::move(done));
}

// The question takes a call number too, hence the mutable calls_. On replay, no report for that
// number means false.
bool JournaledConsent::PrivacyOptionsRequired() const {
    const uint32_t n = ++calls_;
    if (live_) {
        const bool required = live_->PrivacyOptionsRequired();
        ServiceReport r;
        r.service = kConsent;
        r.what = ServiceReport::Required;
        r.call = n;
        r.code = required;
        journal_.Note(std::move(r));
        return required;
    }
    bool required = false;
    for (const ServiceReport& r : journal_.Due(kConsent, n))
        if (r.what == ServiceReport::Required) required = r.code != 0;
    return required;
}

void JournaledConsent::Tick(engine::Engine& e) {
    if (live_)
        live_->Tick(e);
    else
        Deliver(0);
}

void JournaledConsent::Deliver(uint32_t call) {
    for (const ServiceReport& r : journal_.Due(kConsent, call)) {
        if (r.what == ServiceReport::FormShown && journal_.covers && !cover_) {
            engine::GameObject* canvas =
                engine::UIFactory::CreateCanvas(engine_, "ReplayedConsent", kCoverSortOrder);
            engine_.DontDestroyOnLoad(canvas);
            engine::UIFactory::CreateStretched(engine_, "Cover", canvas)
                ->gameObject->AddComponent<engine::Image>()
                ->color = engine::Color{0, 0, 0, 0};
            cover_.Reset(canvas);
            coverTicket_ = r.ticket;
            continue;
        }
        if (r.what != ServiceReport::Done) continue;
        // Tickets start at 1 and coverTicket_ is 0 without a cover, so only the end of the form
        // that raised the cover removes it.
        if (r.ticket == coverTicket_) {
            if (engine::GameObject* c = cover_.Get()) engine_.Destroy(c);
            cover_.Reset();
            coverTicket_ = 0;
        }
        auto it = waiting_.find(r.ticket);
        if (it == waiting_.end()) continue;
        // The handler leaves the map before it runs, so a request made from inside it meets no
        // finished entry.
        Done done = std::move(it->second);
        waiting_.erase(it);
        if (done) done(r.texts.empty() ? std::string() : r.texts[0]);
    }
}

}  // namespace app
