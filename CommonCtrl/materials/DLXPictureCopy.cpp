/*
 * Finds a name for a picture in the target folder and copies the file only when the folder does
 * not hold it yet. copyPictureInto() walks through the numbered names until one is free or belongs
 * to the same picture. The copy goes through a temporary file, so the target name appears only
 * with complete content.
 */
#include "DLXPictureCopy.h"

#include "DLXCreatedFiles.h"
#include "XKQException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool sameFileContent(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    // Different sizes settle it without reading. A file that cannot be opened counts as different,
    // so the caller moves on to the next number.
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 1 << 16;
    while (!a.atEnd()) {
        if (a.read(chunk) != b.read(chunk))
            return false;
    }
    return true;
}

// "wood.jpg", "wood (2).jpg", "wood (3).jpg", ...
QString numberedPictureName(const QFileInfo &source, int number)
{
    if (number == 1)
        return source.fileName();
    const QString suffix = source.suffix();
    // Just the last suffix is split off: "a.b.jpg" becomes "a.b (2).jpg", and "wood" without a
    // suffix becomes "wood (2)".
    const QString base = suffix.isEmpty() ? source.fileName() : source.completeBaseName();
    const QString numbered = QStringLiteral("%1 (%2)").arg(base).arg(number);
    return suffix.isEmpty() ? numbered : numbered + QLatin1Char('.') + suffix;
}

void writePictureCopy(const QString &source, const QString &target)
{
    QFile in(source);
    QSaveFile out(target); // a temporary name, renamed once complete
    if (!in.open(QIODevice::ReadOnly))
        throw XKQException(QObject::tr("The picture \"%1\" cannot be read: %2")
                               .arg(QDir::toNativeSeparators(source), in.errorString()));
    if (!out.open(QIODevice::WriteOnly))
        throw XKQException(QObject::tr("The picture \"%1\" cannot be written: %2")
                               .arg(QDir::toNativeSeparators(target), out.errorString()));
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        // After a read error the end of the file may never be reached; without this the loop could
        // run on forever.
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            break;
        out.write(block);
    }
    // The writes above need no check of their own, as QSaveFile remembers a failed write and
    // commit() then returns false. After a read error commit() is not called, and the temporary
    // file is dropped.
    if (in.error() != QFileDevice::NoError || !out.commit())
        throw XKQException(QObject::tr("The picture \"%1\" cannot be copied to \"%2\": %3")
                               .arg(QDir::toNativeSeparators(source),
                                    QDir::toNativeSeparators(target), out.errorString()));
    DLXCreatedFiles::note(target);
}

} // namespace

QString copyPictureInto(const QString &source, const QString &folder)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        throw XKQException(QObject::tr("The picture \"%1\" cannot be found")
                               .arg(QDir::toNativeSeparators(source)));
    const QDir target(folder);
    if (!QDir().mkpath(target.path()))
        throw XKQException(QObject::tr("The folder \"%1\" cannot be made")
                               .arg(QDir::toNativeSeparators(target.path())));
    // With a different "wood.jpg" in the folder and an equal "wood (2).jpg", the second round
    // returns "wood (2).jpg" and copies nothing.
    for (int number = 1;; ++number) {
        const QString name = numberedPictureName(sourceInfo, number);
        const QFileInfo candidate(target.filePath(name));
        if (!candidate.exists()) {
            writePictureCopy(source, candidate.filePath());
            return name;
        }
        // The path comparison comes first, so a picture picked from this very folder is recognised
        // without reading it.
        if (candidate.canonicalFilePath() == sourceInfo.canonicalFilePath() ||
            sameFileContent(source, candidate.filePath()))
            return name;
    }
}
