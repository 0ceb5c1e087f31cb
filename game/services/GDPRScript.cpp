/*
 * Walks through the consent step and then schedules the ads. Run requests the consent status; its
 * callback goes straight to InitAdsNextFrame on an error, or else opens the form, whose own
 * callback ends there too. InitAdsNextFrame only records a frame number, and Update starts the ads
 * when that frame comes.
 */
#include "game/services/GDPRScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/content/ServiceConfig.h"
#include "game/services/ApplovinBridge.h"
#include "game/services/VarnoBridge.h"

namespace game {

void GDPRScript::Awake() {
    if (testDeviceIds.empty()) testDeviceIds = content::Services().testDeviceIds;
}

void GDPRScript::Run() {
    engine::ConsentService& consent = engine::Services::Get(engine()).Consent();
    engine::ConsentRequest request;
    request.testDeviceIds = testDeviceIds;
    // Either callback may arrive after this component is gone, so each one calls Get again and
    // stops on null.
    engine::Ref<GDPRScript> self(this);
    consent.RequestConsentInfoUpdate(request, [self](const std::string& error) {
        GDPRScript* script = self.Get();
        if (!script) return;
        if (!error.empty()) {
            engine::Log::Error("Consent: " + error);
            script->InitAdsNextFrame();
            return;
        }
        engine::Services::Get(script->engine())
            .Consent()
            .LoadAndShowConsentFormIfRequired([self](const std::string& formError) {
                GDPRScript* s = self.Get();
                if (!s) return;
                if (!formError.empty()) engine::Log::Error("Consent form: " + formError);
                s->InitAdsNextFrame();
            });
    });
    const bool required = consent.PrivacyOptionsRequired();
    if (VarnoBridge* bridge = VarnoBridge::instance) bridge->isHaveGDPR = required;
    engine::Log::Info(required ? "GDPR require" : "Not GDPR require");
}

void GDPRScript::InitAdsNextFrame() {
    // Called during frame 100, this stores 101.
    initAdsFrame_ = static_cast<long long>(engine().time.frameCount) + 1;
}

void GDPRScript::Update() {
    if (initAdsFrame_ >= 0 && static_cast<long long>(engine().time.frameCount) >= initAdsFrame_) {
        // Reset before the start so that one request starts the ads once; a negative value means
        // nothing is scheduled.
        initAdsFrame_ = -1;
        InitADS();
    }
}

void GDPRScript::InitADS() {
    adsStarted_ = true;
    if (ApplovinBridge* ads = ApplovinBridge::instance) ads->InitAds();
}

}  // namespace game
