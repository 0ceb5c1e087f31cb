/*
 * Gives the process an X display, borrowing the one in DISPLAY or starting Xvfb as a child. Ensure
 * decides which; Start forks, then reads the display number from a pipe and publishes it in
 * DISPLAY; Stop ends the child and reaps it. pid_ is above 0 only while a child is held, and the
 * other methods go by that.
 */
#include "engine/render/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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

}  // namespace

VirtualDisplay::~VirtualDisplay() {
    Stop();
}

bool VirtualDisplay::XvfbInstalled() {
    return !XvfbPath().empty();
}

bool VirtualDisplay::Ensure(int width, int height) {
    // The last argument 0 keeps a value the user has already set.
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
    // Xvfb picks a free display number itself and writes it once it is listening: test programs
    // that start servers at once can never take one number, nor mistake another's server for
    // their own (as a search of lock files and a wait for the socket could).
    if (Start(xvfb, width, height)) return true;
    if (error_.empty()) error_ = "cannot start Xvfb";
    return false;
}

bool VirtualDisplay::Start(const std::string& xvfb, int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "cannot start Xvfb";
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        error_ = "cannot start Xvfb";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        // The pipe's write end stays open across exec, so Xvfb can be given its descriptor number
        // to write to.
        const std::string fd = std::to_string(fds[1]);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
              "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers copied from the parent, and
        // the closing pipe tells the parent.
        _exit(127);
    }
    // While the parent held this end open, read could never report end of file after an early exit
    // of Xvfb.
    close(fds[1]);
    pid_ = pid;
    // Ready once it has written its number (a line); an Xvfb that exits first closes the pipe.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    bool done = false;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        // Waits in slices of 100 ms, so the 15 s deadline is checked even when nothing arrives.
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        const ssize_t n = read(fds[0], &c, 1);
        if (n <= 0) break;
        // Digits gather until the newline: "99" and a newline give display ":99". A newline before
        // any digit does not count.
        if (c == '\n')
            done = !number.empty();
        else if (c >= '0' && c <= '9')
            number += c;
    }
    close(fds[0]);
    if (!done) {
        // Reaps the child and resets pid_, so a later Ensure can try again.
        Stop();
        error_ = "Xvfb did not come up";
        return false;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    error_.clear();
    return true;
}

void VirtualDisplay::Stop() {
    // A borrowed display has no child, so it is left as it is.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Up to 250 polls 20 ms apart give Xvfb about 5 s to exit; after the last one it is killed and
    // waited for, so no zombie stays behind.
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
        // DISPLAY is cleared only if it still holds the name stored here.
        if (current && display_ == current) unsetenv("DISPLAY");
    }
    display_.clear();
}

}  // namespace engine
