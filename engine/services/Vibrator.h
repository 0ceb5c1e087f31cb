#pragma once
#include "engine/services/Service.h"

namespace engine {

// The handset's vibration.
class Vibrator : public Service {
public:
    virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
