/*
 * Records what a rewarded-video network does, or plays it back from the journal when there is no
 * live one. Recording, SetEvents wraps the game's handlers so that events are noted before they
 * are handled, and BeginCall and EndCall mark the call they came from. Replaying, the counted
 * calls and Tick ask Deliver for their reports; Deliver updates the state behind the ready and
 * showing answers, then runs the handlers. Reports are matched by call number, so a replay has to
 * repeat the recorded calls in order.
 */
#include "app/JournaledVideoNetwork.h"

#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"

namespace app {
namespace {

using Report = ServiceReport;
constexpr auto kVideos = ServiceReport::Service::Videos;
constexpr int kCoverSortOrder = 1000;  // where the live network's stand-in draws

// Reads the texts in the order Note writes them: unit, network, format. A Loaded report holds only
// the unit, so the size checks leave the other two fields at their defaults.
engine::AdInfo InfoOf(const Report& r) {
    engine::AdInfo info;
    if (r.texts.size() > 0) info.adUnitId = r.texts[0];
    if (r.texts.size() > 1) info.networkName = r.texts[1];
    if (r.texts.size() > 2) info.format = r.texts[2];
    info.revenue = r.value;
    return info;
}

}  // namespace

JournaledVideoNetwork::JournaledVideoNetwork(engine::Engine& e, ServiceJournal& journal,
                                             std::unique_ptr<engine::RewardedVideoNetwork> live)
    : engine_(e), journal_(journal), live_(std::move(live)) {}

// Counts the call in both modes, so the third counted call of a replay asks for what was noted in
// the third call of the recording. inCall_ is atomic because the live network raises events off
// the main thread, where Note reads it.
uint32_t JournaledVideoNetwork::BeginCall() {
    const uint32_t n = ++calls_;
    inCall_ = n;
    return n;
}

void JournaledVideoNetwork::EndCall() {
    inCall_ = 0;
}

// An event with an AdInfo stores its three texts and its revenue; one with only a unit stores that
// single text and a value of 0; one with neither, such as Initialized, leaves the texts empty. An
// event raised outside any call is noted under call 0.
void JournaledVideoNetwork::Note(uint8_t what, const engine::AdInfo* info, const std::string& unit,
                                 int code) {
    Report r;
    r.service = kVideos;
    r.what = what;
    r.call = inCall_;
    if (info)
        r.texts = {info->adUnitId, info->networkName, info->format};
    else if (!unit.empty())
        r.texts = {unit};
    r.code = code;
    r.value = info ? info->revenue : 0;
    journal_.Note(std::move(r));
}

void JournaledVideoNetwork::SetEvents(engine::RewardedVideoEvents events) {
    if (!live_) {
        events_ = std::move(events);
        return;
    }
    // Every event is noted, handled or not: a replay's answers to "ready?" follow from them.
    engine::RewardedVideoEvents w;
    // The game's handler is copied into the wrapper, and the note comes first, so the event stands
    // in the journal ahead of anything the handler causes to be noted.
    w.onInitialized = [this, f = events.onInitialized] {
        Note(Report::Initialized, nullptr);
        if (f) f();
    };
    w.onLoaded = [this, f = events.onLoaded](const std::string& unit) {
        Note(Report::Loaded, nullptr, unit);
        if (f) f(unit);
    };
    w.onLoadFailed = [this, f = events.onLoadFailed](const std::string& unit, int code) {
        Note(Report::LoadFailed, nullptr, unit, code);
        if (f) f(unit, code);
    };
    // Builds the wrapper for the events that carry an AdInfo and nothing else. The two failure
    // events need their own because they also pass a code.
    auto withInfo = [this](uint8_t what, std::function<void(const engine::AdInfo&)> f) {
        return [this, what, f](const engine::AdInfo& info) {
            Note(what, &info);
            if (f) f(info);
        };
    };
    w.onDisplayed = withInfo(Report::Displayed, events.onDisplayed);
    w.onDisplayFailed = [this, f = events.onDisplayFailed](const engine::AdInfo& info, int code) {
        Note(Report::DisplayFailed, &info, {}, code);
        if (f) f(info, code);
    };
    w.onClicked = withInfo(Report::Clicked, events.onClicked);
    w.onRevenuePaid = withInfo(Report::RevenuePaid, events.onRevenuePaid);
    w.onRewardReceived = withInfo(Report::RewardReceived, events.onRewardReceived);
    w.onHidden = withInfo(Report::Hidden, events.onHidden);
    live_->SetEvents(std::move(w));
}

void JournaledVideoNetwork::Initialize() {
    const uint32_t n = BeginCall();
    if (live_) live_->Initialize();
    EndCall();
    // Replayed events are raised after EndCall but before the game's call returns, so a handler
    // can run inside Initialize just as it did in the recording.
    if (!live_) Deliver(n);
}

bool JournaledVideoNetwork::IsInitialized() const {
    return live_ ? live_->IsInitialized() : initialized_;
}

void JournaledVideoNetwork::LoadRewarded(const std::string& adUnitId) {
    const uint32_t n = BeginCall();
    if (live_) live_->LoadRewarded(adUnitId);
    EndCall();
    if (!live_) Deliver(n);
}

// Asking takes no call number, so the game may ask more or less often without shifting the
// reports. On replay a unit is ready once initialized, with its Loaded replayed and no video
// showing.
bool JournaledVideoNetwork::IsRewardedReady(const std::string& adUnitId) const {
    if (live_) return live_->IsRewardedReady(adUnitId);
    return initialized_ && !showing_ && ready_.count(adUnitId) > 0;
}

void JournaledVideoNetwork::ShowRewarded(const std::string& adUnitId) {
    const uint32_t n = BeginCall();
    if (live_) live_->ShowRewarded(adUnitId);
    EndCall();
    if (live_) return;
    // When the unit is not ready the state stays as it is, but Deliver below still hands out
    // whatever was recorded for this call. The state is set first so that a Hidden recorded inside
    // the same call can clear it again.
    if (IsRewardedReady(adUnitId)) {
        // A video plays once; it shows until its end is replayed.
        ready_.erase(adUnitId);
        showing_ = true;
        if (journal_.covers && !cover_) {
            // The recorded run drew the video over the game, and it took every touch.
            engine::GameObject* canvas =
                engine::UIFactory::CreateCanvas(engine_, "ReplayedVideo", kCoverSortOrder);
            engine_.DontDestroyOnLoad(canvas);
            engine::UIFactory::CreateStretched(engine_, "Cover", canvas)
                ->gameObject->AddComponent<engine::Image>()
                ->color = engine::Color{0, 0, 0, 0};
            cover_.Reset(canvas);
        }
    }
    Deliver(n);
}

bool JournaledVideoNetwork::IsShowing() const {
    return live_ ? live_->IsShowing() : showing_;
}

void JournaledVideoNetwork::ShowConsentFlowForExistingUser(Done done) {
    const uint32_t n = BeginCall();
    // The ticket ties the flow to its end, which may come many frames later and under a different
    // call number.
    const uint32_t ticket = ++tickets_;
    if (live_) {
        live_->ShowConsentFlowForExistingUser([this, ticket, done](const std::string& error) {
            Report r;
            r.service = kVideos;
            r.what = Report::ConsentFlowDone;
            r.call = inCall_;
            r.ticket = ticket;
            r.texts = {error};
            journal_.Note(std::move(r));
            if (done) done(error);
        });
        EndCall();
        return;
    }
    EndCall();
    // Must be stored before Deliver, since the flow may have ended inside this call; an end
    // without a waiting handler is skipped.
    waiting_[ticket] = std::move(done);
    Deliver(n);
}

void JournaledVideoNetwork::Tick(engine::Engine& e) {
    if (live_)
        live_->Tick(e);
    else
        Deliver(0);
}

// Works in two passes: the first applies all due reports to the state and sorts them, the second
// runs the handlers. A handler therefore sees the state after the whole batch: with Initialized
// and Loaded due together, onInitialized already finds the unit ready.
void JournaledVideoNetwork::Deliver(uint32_t call) {
    std::vector<Report> due = journal_.Due(kVideos, call);
    if (due.empty()) return;
    std::vector<Report> events;
    std::vector<Done> flowsDone;
    std::vector<std::string> flowErrors;
    // The state first, as the live network settles it before it raises the event.
    for (Report& r : due) {
        const std::string unit = r.texts.empty() ? std::string() : r.texts[0];
        switch (r.what) {
            case Report::Initialized:
                initialized_ = true;
                break;
            case Report::Loaded:
                ready_.insert(unit);
                break;
            case Report::LoadFailed:
                ready_.erase(unit);
                break;
            case Report::Hidden:
                showing_ = false;
                if (engine::GameObject* c = cover_.Get()) engine_.Destroy(c);
                cover_.Reset();
                break;
            default:
                break;
        }
        if (r.what == Report::ConsentFlowDone) {
            auto it = waiting_.find(r.ticket);
            if (it == waiting_.end()) continue;
            // The handler and its error go into two lists at the same index, and the entry leaves
            // the map now, so a flow started from a handler adds to a clean map.
            flowsDone.push_back(std::move(it->second));
            flowErrors.push_back(r.texts.empty() ? std::string() : r.texts[0]);
            waiting_.erase(it);
        } else {
            // The report is moved away here, so nothing may read r after this; unit is a copy
            // taken earlier.
            events.push_back(std::move(r));
        }
    }
    if (!events.empty()) {
        // Raised off the main thread, as the live network raises them, and waited for.
        const engine::RewardedVideoEvents& ev = events_;
        // One worker raises the events one after another in the order Due gave them. It borrows
        // the local list and events_ by reference, which holds only because the join comes before
        // either can go away.
        std::thread worker([&ev, &events] {
            for (const Report& r : events) {
                const engine::AdInfo info = InfoOf(r);
                switch (r.what) {
                    case Report::Initialized:
                        if (ev.onInitialized) ev.onInitialized();
                        break;
                    case Report::Loaded:
                        if (ev.onLoaded) ev.onLoaded(info.adUnitId);
                        break;
                    case Report::LoadFailed:
                        if (ev.onLoadFailed) ev.onLoadFailed(info.adUnitId, static_cast<int>(r.code));
                        break;
                    case Report::Displayed:
                        if (ev.onDisplayed) ev.onDisplayed(info);
                        break;
                    case Report::DisplayFailed:
                        if (ev.onDisplayFailed) ev.onDisplayFailed(info, static_cast<int>(r.code));
                        break;
                    case Report::Clicked:
                        if (ev.onClicked) ev.onClicked(info);
                        break;
                    case Report::RevenuePaid:
                        if (ev.onRevenuePaid) ev.onRevenuePaid(info);
                        break;
                    case Report::RewardReceived:
                        if (ev.onRewardReceived) ev.onRewardReceived(info);
                        break;
                    case Report::Hidden:
                        if (ev.onHidden) ev.onHidden(info);
                        break;
                    default:
                        break;
                }
            }
        });
        // The main thread is blocked until the last handler returns, so a handler must not wait
        // for work on the main thread. Consent flow ends follow only after this, wherever they
        // stood among the reports.
        worker.join();
    }
    // A consent flow's end comes on the main loop, as the consent service's completions do.
    for (size_t i = 0; i < flowsDone.size(); ++i)
        if (flowsDone[i]) flowsDone[i](flowErrors[i]);
}

}  // namespace app
