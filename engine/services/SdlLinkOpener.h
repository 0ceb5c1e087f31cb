#pragma once
#include <string>

#include "engine/services/LinkOpener.h"

namespace engine {

// Hands links to the system's browser through SDL.
class SdlLinkOpener : public LinkOpener {
public:
    bool OpenURL(const std::string& url) override;
};

}  // namespace engine
