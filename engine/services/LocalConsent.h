#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/ConsentService.h"

namespace engine {

class Engine;
class GameObject;

// Consent driven by "consent.json" in the data folder: {"applies": bool, "answer": "granted" |
// "denied" | "", "headlessAnswer": "granted" | "denied"}. Where the form applies and no answer is
// stored, the window shows a dialog and stores the player's answer; headless the stored
// "headlessAnswer" is taken. A file that cannot be read is moved aside and the defaults (the form
// does not apply) are used.
class LocalConsent : public ConsentService {
public:
    static constexpr const char* kFileName = "consent.json";

    explicit LocalConsent(Engine& e, std::string path = {});

    bool applies = false;
    std::string answer;
    std::string headlessAnswer = "denied";
    // The window shows the form as a dialog; headless (or in tests) it answers at once.
    bool showDialog = false;

    void RequestConsentInfoUpdate(const ConsentRequest& request, Done done) override;
    bool PrivacyOptionsRequired() const override { return applies; }
    void LoadAndShowConsentFormIfRequired(Done done) override;
    void ShowPrivacyOptionsForm(Done done) override;
    void Tick(Engine&) override;

    // The dialog's buttons (and tests): records the answer and ends the form.
    void Answer(bool granted);
    bool dialogOpen() const { return static_cast<bool>(dialog_); }

private:
    void Load();
    void Save() const;
    void OpenForm(Done done);
    void BuildDialog();

    Engine& engine_;
    std::string path_;
    std::vector<Done> due_;       // completions for the next frame
    std::vector<Done> formDone_;  // completions waiting for the dialog's answer
    Ref<GameObject> dialog_;
};

}  // namespace engine
