#pragma once

namespace engine {

class Engine;

// Base of every phone service. A service that has work to do over time (a video playing, a fetch
// to finish) does it in Tick, which the services hub calls once per frame on the main thread,
// before the frame's Update.
class Service {
public:
    virtual ~Service() = default;
    virtual void Tick(Engine&) {}
};

}  // namespace engine
