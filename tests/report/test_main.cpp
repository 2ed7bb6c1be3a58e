#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The tests open windows; without a display they run off-screen (also
    // when the build runs the binary to list its tests).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
