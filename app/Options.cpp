/*
 * Turns the argument list into an Options value or a single error message, and holds the help
 * text. ParseOptions walks the arguments once from left to right, using small helpers that fetch
 * and check an option's value, and then checks the options against each other. It prints nothing
 * and opens no files: the caller reads error, which is empty on success, and acts on the options.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {
namespace {

// The whole text must be a number: "1.5x" stops strtod at the x and is refused, and text without a
// number stops it at the start. The finite check turns away "inf", "nan" and values too large for
// a double, such as "1e999". out may be overwritten even on failure.
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Stricter than strtod: from_chars takes a leading minus but no plus sign and no leading space.
// Empty text and numbers too big for long long come back as an error, and "12a" fails because the
// end pointer stops at the a.
bool ParseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// The ranges, defaults and exit codes here are plain text. They repeat the checks in ParseOptions,
// the initial values in Options and kReplayMismatch, so a change to one needs the same change
// here.
std::string UsageText() {
    return "usage: swarmbreak [options]\n"
           "  --headless          run without a window (tests, simulations)\n"
           "  --map N             start a run on map N (1 to 3) straight from the menu\n"
           "  --seed S            random seed; the same seed gives the same run (default 1)\n"
           "  --speed X           time acceleration, above 0 and at most 20 (default 1)\n"
           "  --skip-intro        skip the start-up waits\n"
           "  --gallery           line up one enemy of every kind and the bosses around the character\n"
           "  --data-dir DIR      folder for the save file, settings and log\n"
           "  --max-seconds T     quit after T seconds of the engine's unscaled clock\n"
           "  --screenshot FILE   write a PNG of the window to FILE (needs the window)\n"
           "  --screenshot-at T   when to take it, on the unscaled clock (default 1)\n"
           "  --autopilot [KIND]  the game plays itself: good (the default) plays like a good player;\n"
           "                      simple flees crowds and takes the first card; idle stands still\n"
           "  --wave N            start the map's timeline at wave N, 1 to 15 (bosses on 5, 10, 15)\n"
           "  --invulnerable      the character takes no damage (testing)\n"
           "  --runs K            with --autopilot: play K runs in a row, spending gold between them\n"
           "  --report FILE       write a JSON summary of the run to FILE when the program ends\n"
           "  --record FILE       write the run's recording to FILE as it goes\n"
           "  --replay FILE       play a recording back and say whether it ends where it did\n"
           "  --replay-check      with --replay: exit with 3 when the replay does not match\n"
           "  --as-watched        headless: do the work only a picture needs all the same (a run\n"
           "                      recorded so replays the same without it; testing)\n"
           "  --uneven-steps S    headless: frame steps from half to one and a half times the usual,\n"
           "                      one in fifty up to six and a half, as a window's (seed S; testing)\n"
           "  --help              show this text\n"
           "exit codes: 0 done, 1 cannot start (data folder, window), 2 bad option,\n"
           "            3 a checked replay did not match, 4 the --report file could not be written\n";
}

// The first bad argument ends the parse. A repeated option overwrites its earlier value, and
// --help only sets a flag, so a bad option after it is still an error.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // The result returned with an error still holds the options read so far, so callers must look
    // at error before using them.
    auto fail = [&](const std::string& msg) {
        r.error = msg;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // A word that starts with two dashes is left alone and counts as a missing value:
        // "--report --headless" fails. One dash is let through, so "-5" reaches the number checks
        // and is refused there by range.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        // A seed: any whole number the generators take.
        auto seed = [&](uint32_t& out) {
            std::string text;
            long long n;
            // The order matters: n has no value until ParseInt succeeds. Reading into a long long
            // lets the range check see numbers past 32 bits, so 4294967295 passes and 4294967296
            // is refused instead of wrapping to 0. out is unchanged on failure.
            if (!value(text) || !ParseInt(text, n) || n < 0 || n > std::numeric_limits<uint32_t>::max()) return false;
            out = static_cast<uint32_t>(n);
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--gallery") {
            o.gallery = true;
        } else if (a == "--skip-intro") {
            o.skipIntro = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
            // The kind is optional: a following word that is not an option names it.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                // Once a plain word follows it has to be one of the three kinds. Without one,
                // pilot keeps its value, which is Good unless an earlier --autopilot named
                // another.
                const std::string& kind = args[++i];
                if (kind == "good")
                    o.pilot = PilotKind::Good;
                else if (kind == "simple")
                    o.pilot = PilotKind::Simple;
                else if (kind == "idle")
                    o.pilot = PilotKind::Idle;
                else
                    return fail("--autopilot takes good, simple or idle");
            }
        } else if (a == "--report") {
            // The empty check catches an argument given as an empty string, which value accepts;
            // an empty report means the option was not given.
            if (!value(v) || v.empty()) return fail("--report takes a file name");
            o.report = v;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--map") {
            long long n;
            if (!value(v) || !ParseInt(v, n) || n < 1 || n > 3) return fail("--map takes a map number from 1 to 3");
            o.map = static_cast<int>(n);
            // Tells "--map 1" apart from the default map, which is also 1.
            o.mapGiven = true;
        } else if (a == "--wave") {
            long long n;
            if (!value(v) || !ParseInt(v, n) || n < 1 || n > 15)
                return fail("--wave takes a wave number from 1 to 15");
            o.wave = static_cast<int>(n);
        } else if (a == "--runs") {
            long long n;
            if (!value(v) || !ParseInt(v, n) || n < 1 || n > 1000)
                return fail("--runs takes a number of runs from 1 to 1000");
            o.runs = static_cast<int>(n);
        } else if (a == "--record") {
            if (!value(v) || v.empty()) return fail("--record takes a file name");
            o.record = v;
        } else if (a == "--replay") {
            if (!value(v) || v.empty()) return fail("--replay takes a recording's file name");
            o.replay = v;
        } else if (a == "--replay-check") {
            o.replayCheck = true;
        } else if (a == "--as-watched") {
            o.asWatched = true;
        } else if (a == "--uneven-steps") {
            uint32_t n;
            if (!seed(n)) return fail("--uneven-steps takes a seed, a whole number from 0 to 4294967295");
            // Kept as an optional, so seed 0 still counts as given; the checks after the loop test
            // whether it is there, not its value.
            o.unevenSteps = n;
        } else if (a == "--invulnerable") {
            o.invulnerable = true;
        } else if (a == "--seed") {
            if (!seed(o.seed)) return fail("--seed takes a whole number from 0 to 4294967295");
        } else if (a == "--speed") {
            double x;
            // Checked as the float the clock runs on: a tiny double would round to 0 and never end.
            float speed = 0;
            if (value(v) && ParseDouble(v, x)) speed = static_cast<float>(x);
            // speed is still 0 when the value is missing or not a number, so this one test covers
            // those cases and the range. For example, 1e-50 is a valid double but becomes 0 as a
            // float and is refused.
            if (!(speed > 0 && speed <= 20)) return fail("--speed takes a number above 0 and at most 20");
            o.speed = speed;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir takes a folder");
            o.dataDir = v;
        } else if (a == "--max-seconds") {
            double x;
            if (!value(v) || !ParseDouble(v, x) || x < 0) return fail("--max-seconds takes a number of seconds, 0 or more");
            // A limit of 0 is accepted and stays distinct from no limit given, because maxSeconds
            // is an optional.
            o.maxSeconds = x;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot takes a file name");
            o.screenshot = v;
        } else if (a == "--screenshot-at") {
            double x;
            if (!value(v) || !ParseDouble(v, x) || x < 0) return fail("--screenshot-at takes a number of seconds, 0 or more");
            o.screenshotAt = x;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Combinations are checked only after all arguments are read, so the order on the command line
    // makes no difference. An explicit "--runs 1" passes without --autopilot, as it equals the
    // default.
    if (o.runs > 1 && !o.autopilot) return fail("--runs needs --autopilot");
    if (o.replayCheck && o.replay.empty()) return fail("--replay-check needs --replay");
    if (!o.replay.empty() && !o.record.empty()) return fail("--record and --replay cannot go together");
    if (o.headless && !o.screenshot.empty()) return fail("--screenshot needs the window; drop --headless");
    // Either option alone is enough to fail here without --headless, and the message names both.
    if ((o.asWatched || o.unevenSteps) && !o.headless)
        return fail("--as-watched and --uneven-steps are for headless runs (the window does both)");
    if (o.unevenSteps && !o.replay.empty()) return fail("--uneven-steps cannot go with --replay: it takes the recorded steps");
    return r;
}

}  // namespace app
