#include <QCoreApplication>
#include <gtest/gtest.h>

// The Qt-driven loop and the translators need an application object; one serves every test.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
