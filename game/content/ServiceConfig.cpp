/*
 * Builds the services' settings in code and shares one read-only copy of them with every caller.
 */
#include "game/content/ServiceConfig.h"

namespace game::content {

const ServiceConfig& Services() {
    // The lambda runs on the first call only, even with several threads, and the static keeps the
    // returned reference valid until exit.
    static const ServiceConfig config = [] {
        ServiceConfig c;
        c.sdkKey = "sWb7rK2xQ9mLp4Tz-Hc8Vn3Jd6Fg1Ys5Ua0Ie_Ro2Wq7Et4Ly9Ku3Oi6Pa8Sd1Gf5Hj0Kl2Zx4Cv7Bn9Mq3Wt6";
        c.adUnitIdReward = "5b3f9c1a7e2d4068";
        c.storeUrl = "https://play.google.com/store/apps/details?id=com.swarmbreak.game";
        c.testDeviceIds = {"3FC964C5C91841BD5FBA3C88E76846A9", "A1BA13C7DCAF8846544503BE9A28BE30",
                           "0F1E2D3C4B5A69788796A5B4C3D2E1F0"};
        // The dialog's default is a string while the counts are integers, so typed reads must
        // match.
        c.remoteDefaults = {{"game_rate_dialog", "0"},         {"game_time_show_ad", 45},
                            {"spam_ads_time_check", 0},        {"to_setting_spam_ads", 2},
                            {"spam_ads_editor_time_check", 0}, {"level_show_inter_ads", 0},
                            {"crosspromotion_url_game", ""},   {"image_url_game", ""}};
        return c;
    }();
    return config;
}

}  // namespace game::content
