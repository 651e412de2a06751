// The data server's command line: where it listens, where it keeps projects, and its token.
// Listening beyond the loopback address needs a token file; without one the options are refused.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct DLXServerOptions
{
    QString listenAddress = QStringLiteral("127.0.0.1");
    quint16 port = 4444;
    QString projectsRoot;
    QString templateFolder;
    QString tokenFile;
    QByteArray token;
    quint64 maxRequestBytes = quint64(1) << 30;
    // The HTTP side's options join here when it is linked in.

    // False with 'error' set when the command line is not usable.
    static bool parse(const QStringList &arguments, DLXServerOptions *options, QString *error);
    bool isLoopback() const;
};
