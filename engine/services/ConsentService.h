#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

struct ConsentRequest {
    std::vector<std::string> testDeviceIds;
};

// The privacy-consent step that has to end before ads start. Completions run on the main
// thread; an empty error text means no error.
class ConsentService : public Service {
public:
    using Done = std::function<void(const std::string& error)>;

    virtual void RequestConsentInfoUpdate(const ConsentRequest& request, Done done) = 0;
    // Whether the privacy-options form applies to this user; known right after the request.
    virtual bool PrivacyOptionsRequired() const = 0;
    // Shows the consent form when this user has not answered it yet.
    virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
    // Shows the form again so the user can change the answer.
    virtual void ShowPrivacyOptionsForm(Done done) = 0;
};

}  // namespace engine
