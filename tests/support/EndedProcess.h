// The id of a process that has run and ended, for tests of what an ended run left behind (as a
// killed program leaves it). Ids are not handed out again at once.
#pragma once

#include <QProcess>

inline qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    if (!process.waitForStarted())
        return 0;
    const qint64 id = process.processId();
    process.waitForFinished();
    return id;
}
