/*
 * Loads the shell's pictures from the compiled-in bundle or from files, and gives the shell's font
 * names fallbacks. The readers register the bundle themselves, so no earlier call is needed.
 */
#include "DLXShellPictures.h"

#include <QFont>
#include <QImageReader>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShellPictures, "loftwise.shell.pictures")

// Resources of a static library are registered by hand; Q_INIT_RESOURCE must stand outside
// any namespace.
static void initShellPictureResources()
{
    Q_INIT_RESOURCE(shellpictures);
}

void registerShellPictures()
{
    // The static initialiser runs on the first call alone; the comma operator makes the
    // registration call and then yields true.
    static const bool registered = (initShellPictureResources(), true);
    Q_UNUSED(registered)
}

QPixmap shellPicture(const QString &path)
{
    registerShellPictures();
    QPixmap picture(path);
    if (picture.isNull()) {
        qCWarning(lcShellPictures) << "no picture" << path;
        picture = QPixmap(16, 16);
        picture.fill(Qt::transparent);
    }
    return picture;
}

QSize shellPictureSize(const QString &path)
{
    registerShellPictures();
    const QSize size = QImageReader(path).size();
    if (size.isValid())
        return size;
    // Reached when the header yields no size: the picture is then decoded, and one that cannot
    // load counts as 16 x 16.
    return shellPicture(path).size();
}

QPixmap skinPicture(const QString &path)
{
    registerShellPictures();
    const QPixmap picture(path);
    if (picture.isNull())
        qCWarning(lcShellPictures) << "no skin picture" << path;
    return picture;
}

void installShellFontSubstitutions()
{
    const QStringList fallbacks{QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"), fallbacks);
    QFont::insertSubstitutions(QString::fromUtf8("微软雅黑"), fallbacks);
}
