#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {
class UIAblities;
class UIAchievement;
}  // namespace game

namespace app {

class RunReport;

// Plays a campaign of several runs on its own (--runs K with the autopilot): when a run's result
// screen is up it goes home through the result screen's Home button, claims every achievement
// tier that can be claimed on the achievement page, spends the gold on the cheapest ability on
// the ability page, then chooses the next map after a victory (while the profile has it open) or
// the same map after a defeat, and presses the menu's Play. The autopilot does the playing.
class CampaignPilot {
public:
    static constexpr float kResultSeconds = 1.5f;  // real seconds the result screen is left up

    CampaignPilot(engine::Engine& e, int runs) : engine_(e), runs_(runs) {}

    // Once per frame, after the report has observed the frame. True once the last run's result
    // screen is up: the campaign is over.
    bool Tick(RunReport& report);

    int runsDone() const { return runsDone_; }

    // The page's rows, opened: claims every reached tier until none is left; the number claimed.
    static int ClaimAll(game::UIAchievement& page);
    // The page's rows, opened: buys a level of the cheapest ability that is not at its cap, again
    // and again while the balance holds its price. The names bought, in order, are appended.
    static int SpendOnCheapest(game::UIAblities& page, std::vector<std::string>* bought = nullptr);

private:
    enum class Step { Playing, Result, GoingHome, Done };
    bool Between(RunReport& report);

    engine::Engine& engine_;
    int runs_;
    int runsDone_ = 0;
    Step step_ = Step::Playing;
    double resultAt_ = 0;
    int nextMap_ = 1;
};

}  // namespace app
