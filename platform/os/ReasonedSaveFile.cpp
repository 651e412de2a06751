#include "ReasonedSaveFile.h"

namespace vmk {

ReasonedSaveFile::ReasonedSaveFile(const QString &name)
    : QSaveFile(name)
{}

bool ReasonedSaveFile::open(OpenMode mode)
{
    return QSaveFile::open(mode | Unbuffered);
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
