// A second program on a projects folder, for the tests of the project lock: it takes the lock of
// one project, as the program's open of the project does, and keeps it until its input ends or
// it is killed. It prints "held", or "refused: " and the reason.
//
// Usage: projectholder <projects folder> <project id>
#include "DLXProjectStore.h"
#include "XKQException.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: projectholder <projects folder> <project id>\n", stderr);
        return 2;
    }
    const DLXProjectStore store(arguments.at(1) + QLatin1Char('/'), QString());
    try {
        const DLXProjectLock lock = store.lockProject(arguments.at(2).toULongLong());
        std::puts("held");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    } catch (const XKQException &error) {
        std::printf("refused: %s\n", error.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
