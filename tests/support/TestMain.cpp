#include "platform/foundation/PrivateFolders.h"

#include <gtest/gtest.h>

// The main() of every test program that needs a Qt application object; its library says which kind:
// a core application runs loops, translators and network replies, a GUI one also fonts and images, a
// widgets one also host widgets. Drawing goes to the offscreen platform, so no display is needed.
#if defined(CUBE_TEST_WIDGETS_APPLICATION)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(CUBE_TEST_GUI_APPLICATION)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    const foundation::PrivateFolders folders;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Qt's own threads may be running when a death test forks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
