/*
 * Builds and recognises the command line that makes the program show a crash message, and shows
 * it. The argument positions are shared by all the methods, so isRequested must have answered true
 * before language or show reads them.
 */
#include "DLXCrashMessage.h"

#include "XKQMessageBox.h"

namespace {

const QString kOption = QStringLiteral("--crash-message");

// The option, the language, the code and the address.
const int kArgumentCount = 5;

} // namespace

QStringList DLXCrashMessage::command(const QString &programFile, const QString &language)
{
    // The code and address added behind these three make the five arguments isRequested expects.
    return {programFile, kOption, language};
}

bool DLXCrashMessage::isRequested(const QStringList &arguments)
{
    // The count includes the program at 0; the option is at 1, the language at 2, the code at 3
    // and the address at 4.
    return arguments.size() == kArgumentCount && arguments.at(1) == kOption;
}

QString DLXCrashMessage::language(const QStringList &arguments)
{
    return arguments.at(2);
}

void DLXCrashMessage::show(const QStringList &arguments)
{
    XKQMessageBoxRequest request;
    request.icon = QMessageBox::Critical;
    request.title = QStringLiteral("Fetal Error!");
    request.text = text(arguments.at(3), arguments.at(4));
    showMessageBox(request);
}

QString DLXCrashMessage::text(const QString &code, const QString &address)
{
    // Both values are filled in by one call, so a "%2" inside the code would not be replaced by
    // the address.
    return QStringLiteral(
               "An unexpected error has occured: \n\nFETAL ERROR!\n\nException: %1 at %2\n\n"
               "Pressing OK will terminate the application and save the helpful debugging "
               "information that may help us resolve this issue in the future.")
        .arg(code, address);
}
