// Runs GoogleTest inside a Qt application object, so tests may use events, timers and widgets.
#include <gtest/gtest.h>

#ifdef LOFTWISE_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef LOFTWISE_TEST_WIDGETS
    // As the program: one OpenGL share group, so that a 3D view keeps its context across windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
