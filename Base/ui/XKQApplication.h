#pragma once

#include <QApplication>

// The program's application object. An exception that escapes an event handler becomes a
// message box instead of ending the program: XKQException a "Prompt", anything else an "Error".
class XKQApplication : public QApplication
{
    Q_OBJECT

public:
    XKQApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Called once the program's own start-up is done; derived application objects hook in here.
    virtual void startupFinished();
};
