#include "engine/render/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace engine {

namespace {

const char* kXvfbPaths[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb", "/bin/Xvfb"};

std::string XvfbPath() {
    for (const char* p : kXvfbPaths)
        if (access(p, X_OK) == 0) return p;
    return {};
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

VirtualDisplay::~VirtualDisplay() { Stop(); }

bool VirtualDisplay::XvfbInstalled() { return !XvfbPath().empty(); }

bool VirtualDisplay::Ensure(int width, int height) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const char* current = std::getenv("DISPLAY");
    if (current && *current) {
        display_ = current;
        return true;
    }
    if (pid_ > 0) return true;
    const std::string xvfb = XvfbPath();
    if (xvfb.empty()) {
        error_ = "Xvfb is not installed";
        return false;
    }
    // Several test programs may start servers at once: a number taken in between makes that
    // Xvfb exit, and the next free one is tried.
    int number = 90 + static_cast<int>(getpid() % 50);
    for (int attempt = 0; attempt < 8; ++attempt, ++number) {
        while (number < 600 && (Exists("/tmp/.X" + std::to_string(number) + "-lock") ||
                                Exists("/tmp/.X11-unix/X" + std::to_string(number))))
            ++number;
        if (number >= 600) break;
        if (Start(xvfb, number, width, height)) return true;
    }
    if (error_.empty()) error_ = "no free X display number";
    return false;
}

bool VirtualDisplay::Start(const std::string& xvfb, int number, int width, int height) {
    const std::string name = ":" + std::to_string(number);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_t pid = fork();
    if (pid < 0) {
        error_ = "cannot start Xvfb";
        return false;
    }
    if (pid == 0) {
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        execl(xvfb.c_str(), "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    pid_ = pid;
    // Ready once its socket is there.
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "Xvfb exited at start";
            return false;
        }
        if (Exists(socket)) {
            display_ = name;
            setenv("DISPLAY", name.c_str(), 1);
            error_.clear();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Stop();
    error_ = "Xvfb did not come up";
    return false;
}

void VirtualDisplay::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 250; ++i) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (i == 249) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    pid_ = -1;
    if (!display_.empty()) {
        const char* current = std::getenv("DISPLAY");
        if (current && display_ == current) unsetenv("DISPLAY");
    }
    display_.clear();
}

}  // namespace engine
