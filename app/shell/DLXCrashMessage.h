// The message a crash shows before its report is written: the crash reporter starts the program
// again as "<program> --crash-message <language> <code> <address>", which shows the box and ends.
#pragma once

#include <QString>
#include <QStringList>

class DLXCrashMessage
{
public:
    // What the crash reporter runs, in front of the code and the address it adds.
    static QStringList command(const QString &programFile, const QString &language);
    // True when the command line is such a call: main shows the message and ends.
    static bool isRequested(const QStringList &arguments);
    static QString language(const QStringList &arguments);
    // Shows the box for the call's code and address (through the message box seam).
    static void show(const QStringList &arguments);
    static QString text(const QString &code, const QString &address);
};
