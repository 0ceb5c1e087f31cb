#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Informational lines would drown the test output; errors still show.
    engine::Log::SetQuiet(true);
    return RUN_ALL_TESTS();
}
