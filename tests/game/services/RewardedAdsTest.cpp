// Rewarded videos end to end over the local network: loading with retries, the outcome of a video
// settled once on the main loop, and the shop's gold paid once per watched video.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/LocalVideoNetwork.h"
#include "engine/services/Services.h"
#include "game/core/GameManager.h"
#include "game/meta/SaveSystem.h"
#include "game/meta/UIShop.h"
#include "game/services/AdsApplovinManager.h"
#include "game/services/ApplovinBridge.h"
#include "game/ui/UIMenu.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class RewardedAdsTest : public testsupport::GameFixture {
protected:
    // A network with short waits: ready half a second after a load, videos of one second.
    engine::LocalVideoNetwork* Network(engine::LocalVideoSettings s = Quick()) {
        auto net = std::make_unique<engine::LocalVideoNetwork>(e, nullptr, s);
        engine::LocalVideoNetwork* raw = net.get();
        engine::Services::Get(e).videos = std::move(net);
        return raw;
    }
    static engine::LocalVideoSettings Quick() {
        engine::LocalVideoSettings s;
        s.initSeconds = 0;
        s.loadSeconds = 0.5;
        s.videoSeconds = 1;
        return s;
    }
    ApplovinBridge* StartAds() {
        auto* go = e.CreateGameObject("ApplovinBridge");
        auto* bridge = go->AddComponent<ApplovinBridge>();
        bridge->InitAds();
        return bridge;
    }
    // With `unpaced`, the worker's reports are not waited for by the frame loop: after each
    // frame the test lets the worker catch up, however busy the machine is.
    bool WaitReady(ApplovinBridge* bridge, engine::LocalVideoNetwork* unpaced = nullptr) {
        for (int i = 0; i < 5 * 60 && !bridge->IsRewardedReady(); ++i) {
            Frames(1);
            if (unpaced) unpaced->Flush();
        }
        return bridge->IsRewardedReady();
    }
};

TEST_F(RewardedAdsTest, AWatchedVideoCompletesOnceAndAClosedOneFailsOnce) {
    engine::LocalVideoNetwork* net = Network();
    ApplovinBridge* bridge = StartAds();
    EXPECT_FALSE(bridge->IsRewardedReady());
    ASSERT_TRUE(WaitReady(bridge));

    int completed = 0, failed = 0;
    engine::LogCapture log;
    ASSERT_TRUE(bridge->ShowRewarAdsApplovin([&] { ++completed; }, [&] { ++failed; }));
    EXPECT_TRUE(log.Contains("Showing"));
    EXPECT_TRUE(bridge->IsShowing());
    Seconds(0.5);
    EXPECT_EQ(completed + failed, 0);
    Seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    Seconds(2);  // the per-frame settling sees nothing more
    EXPECT_EQ(completed, 1);

    // Closed before its end: the failure action, once, and no reward.
    ASSERT_TRUE(WaitReady(bridge));
    ASSERT_TRUE(bridge->ShowRewarAdsApplovin([&] { ++completed; }, [&] { ++failed; }));
    Seconds(0.5);
    net->Close();
    Seconds(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 1);
    // Each close loads the next video.
    EXPECT_TRUE(WaitReady(bridge));
}

TEST_F(RewardedAdsTest, TwoRequestsWithNoVideoReadyRunNoAction) {
    engine::LocalVideoSettings s = Quick();
    s.mode = "never";
    Network(s);
    ApplovinBridge* bridge = StartAds();
    Seconds(3);
    engine::LogCapture log;
    int outcomes = 0;
    EXPECT_FALSE(bridge->ShowRewarAdsApplovin([&] { ++outcomes; }, [&] { ++outcomes; }));
    EXPECT_FALSE(bridge->ShowRewarAdsApplovin([&] { ++outcomes; }, [&] { ++outcomes; }));
    Seconds(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Ad not ready"), 2);
    EXPECT_EQ(outcomes, 0);
}

TEST_F(RewardedAdsTest, FailedLoadsRetryAfterTwoFourEightUpToSixtyFourSeconds) {
    engine::LocalVideoSettings s = Quick();
    s.loadSeconds = 0;
    s.failLoads = 7;  // the eighth load fills
    engine::LocalVideoNetwork* net = Network(s);
    ApplovinBridge* bridge = StartAds();
    AdsApplovinManager* ads = bridge->adsApplovin;
    // Note when each load starts, on the engine's unscaled clock.
    std::vector<double> starts;
    int seen = 0;
    for (int i = 0; i < 60 * 200 && net->loadsStarted() < 8; ++i) {
        Frames(1);
        if (net->loadsStarted() != seen) {
            seen = net->loadsStarted();
            starts.push_back(e.time.unscaledTime);
        }
    }
    ASSERT_EQ(starts.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(starts[i + 1] - starts[i], expected[i], 0.05) << "retry " << i + 1;
    EXPECT_EQ(ads->retryAttemptReward, 7);
    Frames(2);
    EXPECT_EQ(ads->retryAttemptReward, 0);  // a load that fills starts the count again
    EXPECT_TRUE(bridge->IsRewardedReady());
    EXPECT_EQ(AdsApplovinManager::RetryDelay(20), 64);
}

// The network raises its reports on its own thread, as a phone's does, and here without the
// frame loop waiting for it: the actions must still run on the main thread, once each.
TEST_F(RewardedAdsTest, ReportsFromTheWorkerThreadReachTheGameOnlyOnTheMainLoop) {
    engine::LocalVideoNetwork* net = Network();
    net->waitForDelivery = false;
    ApplovinBridge* bridge = StartAds();
    ASSERT_TRUE(WaitReady(bridge, net));
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    int completed = 0, failed = 0;
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(WaitReady(bridge, net)) << round;
        const bool closeEarly = round % 2 == 1;
        ASSERT_TRUE(bridge->ShowRewarAdsApplovin(
            [&] {
                if (std::this_thread::get_id() != main) ++offMain;
                ++completed;
            },
            [&] {
                if (std::this_thread::get_id() != main) ++offMain;
                ++failed;
            }));
        if (closeEarly) {
            Frames(3);
            net->Close();
        }
        for (int i = 0; i < 180 && bridge->IsShowing(); ++i) Frames(1);
        net->Flush();  // the worker's last report is in
        Frames(1);     // and the next frame settles it
    }
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(completed, 10);
    EXPECT_EQ(failed, 10);
}

TEST_F(RewardedAdsTest, TheShopPaysOncePerWatchedVideoAndNothingForAClosedOne) {
    engine::LocalVideoNetwork* net = Network();
    LoadMenu();
    ApplovinBridge* bridge = StartAds();
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    engine::GameObject* page = UIMenu::Instance()->gameObject->transform.Find("UIShop")->gameObject;
    page->SetActive(true);
    auto* shop = page->GetComponent<UIShop>();
    const int coin = gm->playerData.Coin;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WaitReady(bridge));
        shop->WatchVideo();
        Seconds(2);
        EXPECT_EQ(gm->playerData.Coin, coin + 1000 * (i + 1));
    }
    ASSERT_TRUE(WaitReady(bridge));
    shop->WatchVideo();
    Seconds(0.3);
    net->Close();
    Seconds(2);
    EXPECT_EQ(gm->playerData.Coin, coin + 3000);
    EXPECT_EQ(SaveSystem::LoadPlayer().Coin, coin + 3000);
}

}  // namespace
