#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/VirtualDisplay.h"

namespace testsupport {

// A suite of tests that draw in a real window: the suite starts a private X server (Xvfb) when
// the machine has no display, and its tests are skipped when there is neither.
class PrivateDisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<engine::VirtualDisplay>();
        displayOk_ = display_->Ensure();
    }
    static void TearDownTestSuite() { display_.reset(); }

    // First thing in SetUp, followed by `if (IsSkipped() || HasFatalFailure()) return;`: skips the
    // test when there is no display and no Xvfb, fails it when Xvfb would not start.
    static void RequireDisplay() {
        if (displayOk_) return;
        if (!engine::VirtualDisplay::XvfbInstalled()) GTEST_SKIP() << "no display and Xvfb is not installed";
        FAIL() << "no display: " << display_->error();
    }

private:
    static inline std::unique_ptr<engine::VirtualDisplay> display_;
    static inline bool displayOk_ = false;
};

}  // namespace testsupport
