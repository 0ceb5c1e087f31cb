/*
 * Answers consent requests from a stored setting and, where the form applies, from a dialog or a
 * preset answer. Two lists hold completions: due_ is run by the next Tick, and formDone_ waits
 * until Answer is called. Answer is where the form ends, whether a button or the headless path
 * calls it. It stores the choice, removes the dialog and then runs the waiting completions.
 */
#include "engine/services/LocalConsent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "engine/ui/UIFactory.h"

namespace engine {
namespace {
// Higher than the 1000 that the video canvas in LocalVideoNetwork.cpp uses.
constexpr int kDialogSortOrder = 1100;
}

LocalConsent::LocalConsent(Engine& e, std::string path)
    : engine_(e), path_(path.empty() ? Storage::DataFolder() + "/" + kFileName : std::move(path)) {
    Load();
}

// A missing file leaves the members' initial values in place.
void LocalConsent::Load() {
    std::optional<std::string> text = Storage::ReadFile(path_);
    if (!text) return;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        const std::string aside = Storage::MoveAside(path_);
        Log::Error("Consent: " + path_ + " cannot be read; moved aside to " + aside +
                   "; the form does not apply");
        return;
    }
    // A member that is missing or not a text leaves its target unchanged, so one bad member does
    // not spoil the others.
    auto text_of = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    if (auto it = j.find("applies"); it != j.end() && it->is_boolean()) applies = it->get<bool>();
    text_of("answer", answer);
    text_of("headlessAnswer", headlessAnswer);
}

// Writes all three settings, not just the answer, because the file is replaced as a whole.
void LocalConsent::Save() const {
    nlohmann::ordered_json j;
    j["applies"] = applies;
    j["answer"] = answer;
    j["headlessAnswer"] = headlessAnswer;
    Storage::WriteFileAtomic(path_, j.dump(2) + "\n");
}

void LocalConsent::RequestConsentInfoUpdate(const ConsentRequest& /*request*/, Done done) {
    // The answer to "does the form apply" is the setting, known at once; the completion still
    // arrives on a later frame, as a service's reply would.
    due_.push_back(std::move(done));
}

void LocalConsent::LoadAndShowConsentFormIfRequired(Done done) {
    // Any non-empty answer counts as given, "denied" included, so a player who refused is not
    // asked again here.
    if (!applies || !answer.empty()) {
        due_.push_back(std::move(done));
        return;
    }
    OpenForm(std::move(done));
}

void LocalConsent::ShowPrivacyOptionsForm(Done done) {
    if (!applies) {
        // Tick passes an empty error to whatever is in due_, so this wrapper ignores it and hands
        // on the real error text.
        due_.push_back([done](const std::string&) {
            if (done) done("the privacy-options form does not apply to this user");
        });
        return;
    }
    OpenForm(std::move(done));
}

// A second call while the dialog is open adds its completion to the list and shares that dialog;
// one answer completes both.
void LocalConsent::OpenForm(Done done) {
    formDone_.push_back(std::move(done));
    if (!showDialog) {
        // Headless: the setting answers the form.
        const bool granted = headlessAnswer == "granted";
        // The answer is fixed now but applied in the next Tick, so the completion does not run
        // inside the caller's own call. Any text other than "granted" counts as a refusal.
        due_.push_back([this, granted](const std::string&) { Answer(granted); });
        return;
    }
    if (!dialog_) BuildDialog();
}

// The answer is saved and the dialog reference cleared before the completions run, so they see the
// final state.
void LocalConsent::Answer(bool granted) {
    answer = granted ? "granted" : "denied";
    Save();
    Log::Info(std::string("Consent: ") + answer);
    if (GameObject* d = dialog_.Get()) engine_.Destroy(d);
    dialog_.Reset();
    // Taking the list out first lets a completion open the form again without its new entry being
    // run or lost in this loop.
    auto waiting = std::move(formDone_);
    formDone_.clear();
    for (auto& done : waiting)
        if (done) done("");
}

void LocalConsent::Tick(Engine&) {
    if (due_.empty()) return;
    // A completion that queues another one adds it to the emptied due_, so it runs on the next
    // Tick and not in this loop.
    auto now = std::move(due_);
    due_.clear();
    for (auto& done : now)
        if (done) done("");
}

void LocalConsent::BuildDialog() {
    GameObject* canvas = UIFactory::CreateCanvas(engine_, "ConsentForm", kDialogSortOrder);
    // The form has to outlast a scene change, since the completions in formDone_ wait for one of
    // its buttons.
    engine_.DontDestroyOnLoad(canvas);
    GameObject* cover = UIFactory::CreateStretched(engine_, "Cover", canvas)->gameObject;
    cover->AddComponent<Image>()->color = Color{0, 0, 0, 0.75f};
    GameObject* box =
        UIFactory::CreateImage(engine_, "Box", cover, {0, 0}, {900, 900}, Color::FromRGB(240, 240, 245))
            ->gameObject;
    UIFactory::CreateText(engine_, "Title", box, {0, 330}, {820, 110}, "Your privacy", 64,
                          TextAnchor::MiddleCenter, Color::FromRGB(30, 30, 40));
    UIFactory::CreateText(
        engine_, "Body", box, {0, 80}, {800, 360},
        "We and our ad partner would like to use data from this device to show you ads that "
        "suit you. You can change your choice later in the settings.",
        40, TextAnchor::MiddleCenter, Color::FromRGB(50, 50, 60));
    Button* allow = UIFactory::CreateButton(engine_, "AllowBtn", box, {0, -200}, {600, 120},
                                            Color::FromRGB(60, 140, 230), {}, "Allow", 48);
    allow->onClick.AddListener([this] { Answer(true); });
    Button* deny = UIFactory::CreateButton(engine_, "DenyBtn", box, {0, -350}, {600, 110},
                                           Color::FromRGB(150, 150, 160), {}, "Do not allow", 44);
    deny->onClick.AddListener([this] { Answer(false); });
    // From here on dialogOpen reports true and OpenForm builds no second dialog.
    dialog_.Reset(canvas);
}

}  // namespace engine
