#include "XKQApplication.h"
#include "XKQMessageBox.h"
#include "XKQTr.h"

int main(int argc, char *argv[])
{
    XKQApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Loftwise"));
    showPrompt(xkqTr("The main window is not available yet."));
    app.startupFinished();
    return 0;
}
