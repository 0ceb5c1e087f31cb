#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/ConsentService.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/NotificationService.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/RewardedVideoNetwork.h"
#include "engine/services/Vibrator.h"

namespace engine {

// The engine's phone services, one of each kind. Each is created on first use with its local
// implementation, which is the real one on a desktop; a phone build (or a test) puts its own in
// the slot before first use. The hub ticks the services once per frame, before Update.
class Services : public EngineSystem {
public:
    explicit Services(Engine& e) : engine_(e) {}
    ~Services() override;
    static Services& Get(Engine& e) { return e.System<Services>(); }

    std::unique_ptr<RewardedVideoNetwork> videos;
    std::unique_ptr<AnalyticsSink> analytics;
    std::unique_ptr<RemoteSettings> remoteSettings;
    std::unique_ptr<ConsentService> consent;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<LinkOpener> links;
    std::unique_ptr<Vibrator> vibration;

    RewardedVideoNetwork& Videos();
    AnalyticsSink& Analytics();
    RemoteSettings& Remote();
    ConsentService& Consent();
    NotificationService& Notifications();
    LinkOpener& Links();
    Vibrator& Vibration();

    void ProcessInput(Engine& e) override;

private:
    Engine& engine_;
};

}  // namespace engine
