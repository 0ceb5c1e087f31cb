#pragma once
#include <string>

namespace engine {

// A private X server (Xvfb) for runs that must draw without a screen: the window test, the
// render benchmark, screenshot runs on a build machine. Starts one only when DISPLAY is unset;
// with a display already there it does nothing. Stopped when this goes.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // True when a display can be used (an existing one or a started Xvfb). Also asks Mesa for its
    // software rasteriser, which is what build machines have.
    bool Ensure(int width = 1280, int height = 1024);
    void Stop();

    static bool XvfbInstalled();
    bool started() const { return pid_ > 0; }
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    bool Start(const std::string& xvfb, int width, int height);

    int pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace engine
