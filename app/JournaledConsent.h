#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "app/ServiceJournal.h"
#include "engine/core/Object.h"
#include "engine/services/ConsentService.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// The consent service as a recorded run sees it. Recording, it passes everything to the live
// service and notes each completion (with the request it ends), each answer to "does the privacy
// form apply", and each form that opened a dialog. Replaying (no live service), those come from
// the recording at the frames they came then; a dialog recorded open is a cover that takes the
// touches the player gave it, until the form's end is replayed.
class JournaledConsent : public engine::ConsentService {
public:
    JournaledConsent(engine::Engine& e, ServiceJournal& journal,
                     std::unique_ptr<engine::ConsentService> live);

    void RequestConsentInfoUpdate(const engine::ConsentRequest& request, Done done) override;
    bool PrivacyOptionsRequired() const override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    void ShowPrivacyOptionsForm(Done done) override;
    void Tick(engine::Engine& e) override;

private:
    enum class Form { None, Show, Options };
    // Passes the call on (recording) or waits for its recorded end (replaying).
    void Call(Form form, const engine::ConsentRequest* request, Done done);
    Done Noting(uint32_t ticket, Done done);
    void Deliver(uint32_t call);

    engine::Engine& engine_;
    ServiceJournal& journal_;
    std::unique_ptr<engine::ConsentService> live_;
    mutable uint32_t calls_ = 0;
    uint32_t tickets_ = 0;
    uint32_t inCall_ = 0;
    std::map<uint32_t, Done> waiting_;
    uint32_t coverTicket_ = 0;
    engine::Ref<engine::GameObject> cover_;
};

}  // namespace app
