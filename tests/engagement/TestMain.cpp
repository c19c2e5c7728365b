#include <QCoreApplication>
#include <gtest/gtest.h>

// Network replies and the queues' event loops need an application object; the test thread itself runs no
// Qt event loop.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
