/*
 * Imitates a rewarded-video network with timers. The public calls record states and due times, and
 * Tick compares them with the engine's unscaled time and posts the resulting events. Events go
 * through a queue to a worker thread that calls the handlers, or are run directly where there is
 * no worker. The mutex covers the queue, the handlers and the worker's flags, while unit and show
 * states belong to the frame loop. With waitForDelivery set, the frame loop waits until the
 * handlers have finished.
 */
#include "engine/services/LocalVideoNetwork.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "engine/services/ConsentService.h"
#include "engine/ui/UIFactory.h"

namespace engine {
namespace {
// Lower than the consent form's 1100 in LocalConsent.cpp.
constexpr int kStandInSortOrder = 1000;
// A browser page without threads (the web build) raises the events on the main loop as they are
// posted, which is the order and the moment the waiting frame loop sees them in anyway.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWorkerThread = false;
#else
constexpr bool kWorkerThread = true;
#endif
}  // namespace

LocalVideoNetwork::LocalVideoNetwork(Engine& e, ConsentService* consent, LocalVideoSettings s)
    : settings(std::move(s)), engine_(e), consent_(consent) {
    // Started in the constructor body, when all members the worker uses have been constructed.
    if (kWorkerThread) worker_ = std::thread([this] { WorkerLoop(); });
}

// The worker empties the queue before it stops, so handlers can still run during destruction and
// whatever they use must live until then.
LocalVideoNetwork::~LocalVideoNetwork() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// Starts from the default settings and replaces members one at a time, so a bad value costs only
// itself. A missing file gives plain defaults.
LocalVideoSettings LocalVideoNetwork::LoadSettings(const std::string& pathIn) {
    LocalVideoSettings s;
    const std::string path = pathIn.empty() ? Storage::DataFolder() + "/" + kFileName : pathIn;
    std::optional<std::string> text = Storage::ReadFile(path);
    if (!text) return s;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        const std::string aside = Storage::MoveAside(path);
        Log::Error("Videos: " + path + " cannot be read; moved aside to " + aside + "; videos fill as usual");
        return s;
    }
    // A negative or non-numeric value is logged and the default stays; a missing key stays silent.
    auto number = [&](const char* key, double& out) {
        if (auto it = j.find(key); it != j.end()) {
            if (it->is_number() && it->get<double>() >= 0)
                out = it->get<double>();
            else
                Log::Error(std::string("Videos: \"") + key + "\" must be a number of seconds of 0 or more");
        }
    };
    if (auto it = j.find("mode"); it != j.end()) {
        std::string m = it->is_string() ? it->get<std::string>() : "";
        if (m == "fill" || m == "fail" || m == "never")
            s.mode = m;
        else
            Log::Error("Videos: \"mode\" must be \"fill\", \"fail\" or \"never\"");
    }
    if (auto it = j.find("failLoads"); it != j.end() && it->is_number_integer()) s.failLoads = it->get<int>();
    number("initSeconds", s.initSeconds);
    number("loadSeconds", s.loadSeconds);
    number("videoSeconds", s.videoSeconds);
    number("endCardSeconds", s.endCardSeconds);
    number("revenue", s.revenue);
    if (auto it = j.find("networkName"); it != j.end() && it->is_string())
        s.networkName = it->get<std::string>();
    return s;
}

// ---- the worker ----

void LocalVideoNetwork::Post(std::function<void(const RewardedVideoEvents&)> event) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(event));
    }
    // Without a worker the event runs before Post returns, unless a handler is already running;
    // then the outer Flush picks it up.
    if (!kWorkerThread) {
        Flush();
        return;
    }
    wake_.notify_one();
}

// Holds the lock except while a handler runs, so handlers may post further events without blocking
// on the mutex.
void LocalVideoNetwork::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // A stop request alone does not end the loop: events already queued are delivered first.
        if (stop_ && queue_.empty()) return;
        auto event = std::move(queue_.front());
        queue_.pop_front();
        // Set before unlocking, so that Flush does not take an empty queue for finished work while
        // the last handler is still running.
        busy_ = true;
        // A copy taken under the lock, because events_ may only be read while the mutex is held.
        RewardedVideoEvents handlers = events_;
        lock.unlock();
        event(handlers);
        lock.lock();
        busy_ = false;
        if (queue_.empty()) drained_.notify_all();
    }
}

// Returns once the queue is empty and no handler is running. With a worker, it must not be called
// from a handler: busy_ stays true until that handler returns, so the wait would never end. The
// caller must not hold mutex_ either.
void LocalVideoNetwork::Flush() {
    if (!kWorkerThread) {
        // An event raised from inside a handler joins the queue this loop is draining.
        if (busy_) return;
        busy_ = true;
        while (!queue_.empty()) {
            auto event = std::move(queue_.front());
            queue_.pop_front();
            RewardedVideoEvents handlers = events_;
            event(handlers);
        }
        busy_ = false;
        return;
    }
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void LocalVideoNetwork::SetEvents(RewardedVideoEvents events) {
    // No handler may be replaced (its owner perhaps gone) while the worker is inside one.
    Flush();
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

AdInfo LocalVideoNetwork::Info(const std::string& unit) const {
    return AdInfo{unit, settings.networkName, "REWARDED", settings.revenue};
}

// ---- the frame loop's side ----

void LocalVideoNetwork::Initialize() {
    // Repeated calls are ignored and do not restart the timer.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    initDue_ = engine_.time.unscaledTime + settings.initSeconds;
}

void LocalVideoNetwork::LoadRewarded(const std::string& adUnitId) {
    Unit& u = units_[adUnitId];
    // A unit that is loading or ready is left alone, so a repeated request neither restarts its
    // timer nor counts as a load.
    if (u.state != UnitState::NotLoaded) return;
    ++loadsStarted_;
    u.state = UnitState::Loading;
    // Loads are counted over all units together. In "fill" mode with failLoads 2, the first two
    // loads fail and the third fills.
    u.fails = settings.mode == "fail" || loadsStarted_ <= settings.failLoads;
    // An infinite due time is never reached in Tick, so the unit stays in Loading.
    u.due = settings.mode == "never" ? std::numeric_limits<double>::infinity()
                                     : engine_.time.unscaledTime + settings.loadSeconds;
}

// False for every unit while a video is showing, even for one that has finished loading. The
// lookup does not create an entry for an unknown unit.
bool LocalVideoNetwork::IsRewardedReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return initialized_ && !showing_ && it != units_.end() && it->second.state == UnitState::Ready;
}

void LocalVideoNetwork::ShowRewarded(const std::string& adUnitId) {
    AdInfo info = Info(adUnitId);
    if (!IsRewardedReady(adUnitId)) {
        // The event holds its own copy of info, since it may run on the worker after this call has
        // returned.
        Post([info](const RewardedVideoEvents& ev) {
            if (ev.onDisplayFailed) ev.onDisplayFailed(info, kNotReady);
        });
        if (waitForDelivery) Flush();
        return;
    }
    // Being NotLoaded already, the unit can be loaded again while its video is still showing.
    units_[adUnitId].state = UnitState::NotLoaded;  // a video plays once
    showing_ = true;
    showingUnit_ = adUnitId;
    showStart_ = engine_.time.unscaledTime;
    rewarded_ = false;
    closeRequested_ = false;
    if (showStandIn) BuildStandIn();
    // One event raises both handlers, so the display is reported before the revenue with nothing
    // in between.
    Post([info](const RewardedVideoEvents& ev) {
        if (ev.onDisplayed) ev.onDisplayed(info);
        if (ev.onRevenuePaid) ev.onRevenuePaid(info);
    });
    if (waitForDelivery) Flush();
}

// Only leaves a request; the next Tick ends the show. With a 5 second video closed after 3
// seconds, onHidden comes without a reward.
void LocalVideoNetwork::Close() {
    if (showing_) closeRequested_ = true;
}

void LocalVideoNetwork::Tick(Engine& e) {
    const double now = e.time.unscaledTime;
    bool posted = false;
    // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
    // slightly less than 1.0 but should count as 1 second.
    if (initializing_ && now + 1e-9 >= initDue_) {
        initializing_ = false;
        initialized_ = true;
        Post([](const RewardedVideoEvents& ev) {
            if (ev.onInitialized) ev.onInitialized();
        });
        posted = true;
    }
    for (auto& [unit, u] : units_) {
        if (u.state != UnitState::Loading || now + 1e-9 < u.due) continue;
        const std::string id = unit;
        if (u.fails) {
            // The state changes before the event is posted, so a handler that runs inside Post can
            // request the next load.
            u.state = UnitState::NotLoaded;
            Post([id](const RewardedVideoEvents& ev) {
                if (ev.onLoadFailed) ev.onLoadFailed(id, kNoFill);
            });
        } else {
            u.state = UnitState::Ready;
            Post([id](const RewardedVideoEvents& ev) {
                if (ev.onLoaded) ev.onLoaded(id);
            });
        }
        posted = true;
    }
    if (showing_) {
        const double watched = now - showStart_;
        // Taken before EndShow and used for both the reward and the hidden event.
        const AdInfo info = Info(showingUnit_);
        // rewarded_ limits the reward to one per show, and a pending close request rules it out.
        if (!rewarded_ && !closeRequested_ && watched + 1e-9 >= settings.videoSeconds) {
            rewarded_ = true;
            rewardedAt_ = now;
            Post([info](const RewardedVideoEvents& ev) {
                if (ev.onRewardReceived) ev.onRewardReceived(info);
            });
            posted = true;
        }
        if (countdown_) {
            // Rounds up so that the display reaches 0 only at the end: 2.3 seconds into a 5 second
            // video it shows 3. The tolerance keeps a remainder of 3.0000000001 from showing as 4.
            const int left = static_cast<int>(std::ceil(settings.videoSeconds - watched - 1e-9));
            countdown_->text =
                rewarded_ ? "Reward earned" : "Reward in " + std::to_string(std::max(left, 0)) + " s";
        }
        const bool ended = rewarded_ && (!showStandIn || now + 1e-9 >= rewardedAt_ + settings.endCardSeconds);
        if (closeRequested_ || ended) {
            // Ends the show before onHidden is posted, so a handler running inside Post already
            // finds it over. The reward event was posted earlier and so arrives first.
            EndShow();
            Post([info](const RewardedVideoEvents& ev) {
                if (ev.onHidden) ev.onHidden(info);
            });
            posted = true;
        }
    }
    // One wait at the end covers all events posted in this Tick.
    if (posted && waitForDelivery) Flush();
}

void LocalVideoNetwork::EndShow() {
    showing_ = false;
    closeRequested_ = false;
    // The countdown text is part of the canvas destroyed below, and Tick tests this pointer before
    // it writes to it.
    countdown_ = nullptr;
    if (GameObject* s = standIn_.Get()) engine_.Destroy(s);
    standIn_.Reset();
}

void LocalVideoNetwork::BuildStandIn() {
    GameObject* canvas = UIFactory::CreateCanvas(engine_, "RewardedVideo", kStandInSortOrder);
    engine_.DontDestroyOnLoad(canvas);
    // The cover takes every touch: nothing of the game behind can be pressed during the video.
    GameObject* cover = UIFactory::CreateStretched(engine_, "Video", canvas)->gameObject;
    cover->AddComponent<Image>()->color = Color::FromRGB(12, 14, 22);
    UIFactory::CreateText(engine_, "Title", cover, {0, 200}, {1000, 140}, "Rewarded video", 80,
                          TextAnchor::MiddleCenter, Color::White());
    UIFactory::CreateText(engine_, "Network", cover, {0, 80}, {1000, 80}, settings.networkName, 44,
                          TextAnchor::MiddleCenter, Color::FromRGB(150, 160, 190));
    // The pointer is kept so that Tick can update the text each frame.
    countdown_ = UIFactory::CreateText(
        engine_, "Countdown", cover, {0, -80}, {1000, 120},
        "Reward in " + std::to_string(static_cast<int>(std::ceil(settings.videoSeconds))) + " s", 64,
        TextAnchor::MiddleCenter, Color::FromRGB(255, 210, 80));
    Button* close = UIFactory::CreateButton(engine_, "CloseBtn", cover, {-70, -70}, {110, 110},
                                            Color::FromRGB(70, 70, 80), {}, "X", 60, {1, 1});
    // The click only sets a flag, so the canvas is destroyed later in Tick and not from within its
    // own button's callback.
    close->onClick.AddListener([this] { Close(); });
    standIn_.Reset(canvas);
}

void LocalVideoNetwork::ShowConsentFlowForExistingUser(std::function<void(const std::string& error)> done) {
    // Without a consent service the error is reported before this call returns.
    if (!consent_) {
        if (done) done("no consent service");
        return;
    }
    consent_->ShowPrivacyOptionsForm(std::move(done));
}

}  // namespace engine
