// The data server's command line: where it listens, where it keeps projects, its token and its
// HTTP side.
// Listening beyond the loopback address needs a token file; without one the options are refused.
#pragma once

#include "HttpCloudService.h"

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
    // The HTTP side (token and cloud-document endpoints) runs when an HTTP port is given; it
    // listens on the same address, and beyond the loopback address only with TLS.
    bool httpEnabled = false;
    HttpCloudOptions http;
    // The server command that adds a user (password read from standard input) and exits.
    QString addUser;
    // "--help" or "-h": the server prints the usage and exits.
    bool helpRequested = false;
    QString helpText;

    // False with 'error' set when the command line is not usable.
    static bool parse(const QStringList &arguments, DLXServerOptions *options, QString *error);
    bool isLoopback() const;
};
