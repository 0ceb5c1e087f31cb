#pragma once
#include <string>

#include "engine/services/Service.h"

namespace engine {

// Opens a link (a store page, a promoted game) outside the game.
class LinkOpener : public Service {
public:
    virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace engine
