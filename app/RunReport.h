#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace game {
enum class AbilityName : int32_t;
}

namespace app {

// The summary of one run that --report writes as JSON: the map, whether it was won, the wave
// reached (1 to 15), kills, the character's level, the run's gold, the game seconds the run
// played (pauses do not count), and the program's frames and wall-clock seconds; then every boss
// that arrived, in order, with its arrival and death on the run's game clock, and the character's
// deaths and revives; the skills and passives owned with their levels, in the order taken; the
// chests picked up; a timeline sampled every 5 game seconds; the damage each skill dealt; and the
// health the character lost to each kind of enemy and attack.
// A campaign of several runs (--runs) adds `runs`, one entry per run with its figures and what
// the autopilot did with the profile after it, and `profile`, the saved gold and ability levels
// when the program ended; the members above stay those of the last run.
class RunReport {
public:
    static constexpr double kTimelineStep = 5;  // game seconds between timeline samples

    struct Sample {
        double at = 0;  // game seconds of the run
        int level = 0;
        double health = 0;
        int enemies = 0;  // alive on the field
        int kills = 0;
        int gold = 0;
    };

    struct Boss {
        std::string name;
        double arrivedAt = 0;
        std::optional<double> diedAt;  // empty while it lives
    };

    int map = 1;
    bool victory = false;
    int waveReached = 0;
    int kills = 0;
    int level = 0;
    int gold = 0;
    double gameSeconds = 0;
    int64_t frames = 0;
    double wallSeconds = 0;
    std::vector<Boss> bosses;
    int deaths = 0;
    int revives = 0;
    std::vector<std::pair<std::string, int>> skills;  // name to level, in the order taken
    std::vector<std::pair<std::string, int>> passives;
    int chests = 0;
    std::vector<Sample> timeline;
    std::vector<std::pair<std::string, double>> damageBySkill;  // health taken from enemies
    // Health the character lost, by what hit it (an enemy kind, or "Boss/attack" for what an
    // enemy carries or throws), in the order the sources first hurt.
    std::vector<std::pair<std::string, double>> damageTaken;

    // One finished (or, for the last, interrupted) run of a campaign.
    struct Run {
        bool over = false;  // it reached its result screen
        int map = 1;
        bool victory = false;
        int waveReached = 0;
        int kills = 0;
        int level = 0;
        int gold = 0;
        double gameSeconds = 0;
        int deaths = 0;
        int revives = 0;
        int coinAfterRun = 0;             // the profile's gold once the result screen paid out
        int claimed = 0;                  // achievement tiers claimed after it
        std::vector<std::string> bought;  // ability levels bought after it, in order
        int coinAfterShopping = 0;        // the profile's gold when the next run (or the end) came
    };
    std::vector<Run> runs;
    // The profile as it stood at the last Observe.
    int profileCoin = 0;
    std::vector<std::pair<std::string, int>> abilityLevels;

    // Copies the live run into the fields; call once per frame, so the figures survive the run's
    // scene going away.
    void Observe(engine::Engine& e);
    // The run has reached its result screen.
    bool runOver() const { return over_; }
    bool runStarted() const { return runStart_ >= 0; }
    // The run at its result screen goes into `runs` (once); returns that entry, or null when no
    // run is over.
    Run* EndRun();
    // A new run of the campaign is coming: the per-run figures start again.
    void BeginRun();

    // The ability's name as the report writes it.
    static const char* AbilityText(game::AbilityName name);

    std::string ToJson() const;
    // Writes ToJson to the file; false (and an error line) when it cannot.
    bool Write(const std::string& path) const;

private:
    void ObserveLoadout();
    double runStart_ = -1;  // game clock when the run's scene came up
    int loadoutMark_ = -1;  // the owned levels' sum when the loadout was last copied
    double takenMark_ = -1;  // the damage taken in all when it was last copied
    bool over_ = false;
    bool ended_ = false;  // the run over is already in `runs`
    Run Snapshot() const;
};

}  // namespace app
