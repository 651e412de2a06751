#include "ReasonedSaveFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vmk {

namespace {

// Why the system refuses to write the file (or, while it is missing, its folder): empty when
// it does not.
QString whyNotWritable(const QString &path)
{
    const QFileInfo file(path);
    const QString target = file.exists() ? file.filePath() : file.absolutePath();
    if (::access(QFile::encodeName(target).constData(), W_OK) == 0)
        return QString();
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

ReasonedSaveFile::ReasonedSaveFile(const QString &name)
    : QSaveFile(name)
{}

bool ReasonedSaveFile::open(OpenMode mode)
{
    if (QSaveFile::open(mode | Unbuffered))
        return true;
    // Qt words a file it finds not writable itself ("Existing file ... is not writable").
    const QString reason = whyNotWritable(fileName());
    if (!reason.isEmpty())
        setErrorString(reason);
    return false;
}

qint64 ReasonedSaveFile::writeData(const char *data, qint64 length)
{
    qint64 written = 0;
    while (written < length) {
        const qint64 taken = QSaveFile::writeData(data + written, length - written);
        if (taken < 0)
            return -1;
        if (taken == 0)
            break;
        written += taken;
    }
    return written;
}

} // namespace vmk
