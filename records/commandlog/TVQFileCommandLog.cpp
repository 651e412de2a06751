/*
 * Keeps a command log on disk by opening the file and handing it to the base class, which owns the
 * device and does the reading and writing. Because the device only ever comes from openLogFile,
 * flush can cast it to QFile without a check. A move copies the bytes to the new name, opens that
 * file, swaps it in and only then deletes the old one.
 */
#include "TVQFileCommandLog.h"

#include "XKQFile.h"
#include "XKQTr.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Static because it runs in the constructor's initializer list, before the base exists. A file
// already there is opened without Truncate, so its header and records survive for the base to
// attach to. When opening fails, nobody owns the QFile yet, hence the delete before the throw.
QFile *TVQFileCommandLog::openLogFile(const QString &fileName)
{
    makePath(QFileInfo(fileName).absolutePath());
    auto *file = new QFile(fileName);
    const QIODevice::OpenMode mode =
        file->exists() ? QIODevice::ReadWrite : QIODevice::ReadWrite | QIODevice::Truncate;
    if (!file->open(mode)) {
        delete file;
        throw TVQException(TVQ::tr("The command log cannot be written"), -1);
    }
    return file;
}

TVQFileCommandLog::TVQFileCommandLog(const QString &fileName, const TVQModel &model)
    : TVQCustomCommandLog(openLogFile(fileName), model, true)
    , m_fileName(fileName)
{}

TVQFileCommandLog::~TVQFileCommandLog()
{
    if (device())
        device()->close();
}

void TVQFileCommandLog::flush()
{
    static_cast<QFile *>(device())->flush();
}

void TVQFileCommandLog::moveTo(const QString &newName)
{
    if (newName.trimmed() == m_fileName.trimmed())
        return;
    flush();
    makePath(QFileInfo(newName).absolutePath());
    QSaveFile target(newName);
    if (!target.open(QIODevice::WriteOnly))
        throw TVQException(TVQ::tr("The command log cannot be written"), -1);
    copyTo(&target);
    if (!target.commit())
        throw TVQException(TVQ::tr("The command log cannot be written"), -1);
    // If this open throws, the device and m_fileName still belong to the old file, which has not
    // been removed.
    QFile *file = openLogFile(newName);
    const QString oldName = m_fileName;
    replaceDevice(file, true);
    m_fileName = newName;
    QFile::remove(oldName);
}
