#include "platform/foundation/PrivateFolders.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

// The screens draw their cubes with OpenGL: the tests run on the display of the Xvfb server ctest runs
// under, so the platform is not forced to offscreen. Listing the tests (at build time, without a display)
// needs no application. The start-up keeps usage events in the data folder: the process's own.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const foundation::PrivateFolders folders;
    std::unique_ptr<QApplication> app;
    if (!GTEST_FLAG_GET(list_tests)) {
        app = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
