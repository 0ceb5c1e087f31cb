/*
 * Passes each vibration request straight on to the platform's Device layer.
 */
#include "engine/services/DeviceVibrator.h"

#include "engine/platform/Device.h"

namespace engine {

void DeviceVibrator::Vibrate(int milliseconds) {
    Device::Vibrate(milliseconds);
}

}  // namespace engine
