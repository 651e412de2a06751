/*
 * Holds one handler for the whole program and checks the path before passing it on, so a replaced
 * handler gets no rejected path either.
 */
#include "DLXAccessoryOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

DLXAccessoryOpenHandler &accessoryOpenHandler()
{
    static DLXAccessoryOpenHandler handler;
    return handler;
}

} // namespace

DLXAccessoryOpenHandler setAccessoryOpenHandler(DLXAccessoryOpenHandler handler)
{
    // The swap leaves the previous handler in the parameter, ready to be returned.
    std::swap(accessoryOpenHandler(), handler);
    return handler;
}

bool openAccessoryFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile() || file.isExecutable())
        return false; // an attachment is a document, never a program to run
    if (accessoryOpenHandler())
        return accessoryOpenHandler()(file.absoluteFilePath());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}
