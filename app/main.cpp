#include "XKQApplication.h"
#include "XKQMessageBox.h"
#include "XKQTr.h"

int main(int argc, char *argv[])
{
    XKQApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Loftwise"));
    app.startupFinished();
    showPrompt(xkqTr("The main window is not available yet."));
    return 0;
}
