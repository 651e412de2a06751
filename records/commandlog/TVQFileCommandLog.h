// A command log in a file that goes on from the header it finds there.
#pragma once

#include "TVQCustomCommandLog.h"

class QFile;

class TVQFileCommandLog : public TVQCustomCommandLog
{
public:
    TVQFileCommandLog(const QString &fileName, const TVQModel &model);
    ~TVQFileCommandLog() override;

    QString fileName() const { return m_fileName; }
    // Moves the log to another file. The new file is written beside its target and renamed
    // into place; the old file is removed only after that succeeded, so a failure leaves the
    // log whole where it was.
    void moveTo(const QString &newName);
    void flush() override;

private:
    static QFile *openLogFile(const QString &fileName);

    QString m_fileName;
};
