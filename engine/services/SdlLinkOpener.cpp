/*
 * Passes a link to Device::OpenURL and returns its answer unchanged.
 */
#include "engine/services/SdlLinkOpener.h"

#include "engine/platform/Device.h"

namespace engine {

bool SdlLinkOpener::OpenURL(const std::string& url) {
    return Device::OpenURL(url);
}

}  // namespace engine
