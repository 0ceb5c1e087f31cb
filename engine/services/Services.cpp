/*
 * Creates each phone service the first time it is asked for and gives the existing ones their turn
 * in the frame. An accessor fills its slot only when that is empty, so an implementation put there
 * earlier is kept. The video network is built on the consent service, so asking for videos can
 * create both.
 */
#include "engine/services/Services.h"

#include "engine/services/DeviceVibrator.h"
#include "engine/services/FileNotifications.h"
#include "engine/services/FileRemoteSettings.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/LocalVideoNetwork.h"
#include "engine/services/SdlLinkOpener.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Members are destroyed in reverse order of declaration, so videos, declared first, would
// otherwise outlive the consent service whose address it was given.
Services::~Services() {
    // The video network's worker may still hold handlers; it stops before the rest goes.
    videos.reset();
}

RewardedVideoNetwork& Services::Videos() {
    if (!videos) {
        auto local =
            std::make_unique<LocalVideoNetwork>(engine_, &Consent(), LocalVideoNetwork::LoadSettings());
        local->showStandIn = UISystem::Get(engine_).drawingEnabled;
        videos = std::move(local);
    }
    return *videos;
}

AnalyticsSink& Services::Analytics() {
    if (!analytics) analytics = std::make_unique<JsonLinesAnalytics>();
    return *analytics;
}

RemoteSettings& Services::Remote() {
    if (!remoteSettings) remoteSettings = std::make_unique<FileRemoteSettings>();
    return *remoteSettings;
}

ConsentService& Services::Consent() {
    if (!consent) {
        auto local = std::make_unique<LocalConsent>(engine_);
        local->showDialog = UISystem::Get(engine_).drawingEnabled;
        consent = std::move(local);
    }
    return *consent;
}

NotificationService& Services::Notifications() {
    if (!notifications) notifications = std::make_unique<FileNotifications>();
    return *notifications;
}

LinkOpener& Services::Links() {
    if (!links) links = std::make_unique<SdlLinkOpener>();
    return *links;
}

Vibrator& Services::Vibration() {
    if (!vibration) vibration = std::make_unique<DeviceVibrator>();
    return *vibration;
}

// Works on the slots directly, not through the accessors, so ticking creates nothing. Links and
// vibration get no tick.
void Services::ProcessInput(Engine& e) {
    if (consent) consent->Tick(e);
    if (remoteSettings) remoteSettings->Tick(e);
    if (analytics) analytics->Tick(e);
    if (notifications) notifications->Tick(e);
    if (videos) videos->Tick(e);
}

}  // namespace engine
