// shellpictures <folder>: draws the shell's pictures into the folder under the names the
// program opens them by, with the resource file "shellpictures.qrc" that compiles them into the
// program, and the template folder's "DefaultPicture.png". Run it again after changing a
// picture; its output is kept in app/shell/pictures.
#include "PictureKit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "usage: shellpictures <folder>\n"
                      "Draws the shell's pictures and their resource file into the folder.\n";

// ":/MainWindow/Resources/MainWindow/save.png" is the file "MainWindow/save.png" under the
// prefix "/MainWindow" with the alias "Resources/MainWindow/save.png".
struct ResourceName
{
    QString prefix;
    QString alias;
    QString file;
};

// The first two characters, ":/", are dropped and the rest is split at its first slash into prefix
// and alias. The file is the alias without its first folder, so
// ":/MainWindow/Resources/MainWindow/save" gives the alias "Resources/MainWindow/save" and the
// file "MainWindow/save.png".
ResourceName resourceName(const QString &path)
{
    const QString inside = path.mid(2);
    const int slash = inside.indexOf(QLatin1Char('/'));
    ResourceName name{QLatin1Char('/') + inside.left(slash), inside.mid(slash + 1), QString()};
    // An alias without a slash stays whole here: indexOf gives -1, and mid(0) is the full string.
    name.file = name.alias.mid(name.alias.indexOf(QLatin1Char('/')) + 1);
    // Only the file gets the suffix. The alias has to stay exactly as the program asks for it.
    if (QFileInfo(name.file).suffix().isEmpty())
        name.file += QStringLiteral(".png");
    return name;
}

bool save(const QImage &image, const QString &path)
{
    // The result of mkpath is not needed, as a folder that could not be made shows up as a failed
    // save below.
    QDir().mkpath(QFileInfo(path).path());
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "shellpictures: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // QGuiApplication picks its platform plugin while it is constructed, so this has to come
    // first. The offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    ShellPictureList pictures;
    addMainWindowPictures(pictures);
    addStartPagePictures(pictures);
    addCursorPictures(pictures);
    addToolbarPictures(pictures);
    addViewerToolbarPictures(pictures);
    addModulePictures(pictures);

    QString resources;
    QTextStream qrc(&resources);
    qrc << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n";
    QString prefix;
    // A block opens whenever the prefix differs from that of the picture before, so the order of
    // the list decides how many blocks there are. The first picture always opens one, since its
    // prefix starts with a slash and is never empty; the closing tag after the loop relies on
    // that.
    for (const ShellPicture &picture : pictures) {
        const ResourceName name = resourceName(picture.resourcePath);
        if (!save(picture.image, folder.filePath(name.file)))
            return 1;
        if (name.prefix != prefix) {
            if (!prefix.isEmpty())
                qrc << "</qresource>\n";
            qrc << "<qresource prefix=\"" << name.prefix << "\">\n";
            prefix = name.prefix;
        }
        qrc << "    <file alias=\"" << name.alias << "\">" << name.file << "</file>\n";
    }
    qrc << "</qresource>\n</RCC>\n";
    // The text stream appends straight to the string, so the text is complete here without a
    // flush.
    QFile file(folder.filePath(QStringLiteral("shellpictures.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(resources.toUtf8()) != resources.toUtf8().size()) {
        std::fprintf(stderr, "shellpictures: cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    // Saved apart from the loop, so this picture is not listed in the resource file.
    return save(defaultProjectPicture(), folder.filePath(QStringLiteral("DefaultPicture.png"))) ? 0
                                                                                                : 1;
}
