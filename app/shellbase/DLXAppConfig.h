// The application configuration "Loftwise.xml": the program folder's file, or the per-user data
// folder's when that one exists.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

class DLXAppConfig
{
public:
    // Reads the configuration file that applies; without one the document stays empty.
    DLXAppConfig();
    // Reads the given file (for tools and tests).
    explicit DLXAppConfig(const QString &path);

    // The process-wide configuration, read on first use.
    static DLXAppConfig &instance();
    // The file that applies: the data folder's "Loftwise.xml" when present, else the program's.
    static QString configFilePath();

    // The text of the root's "Version" child; empty when missing.
    QString version() const;
    // Projects are kept locally unless the root has "DataProxy" without a "Local" child whose
    // text is "True" (names and text compared ignoring case); a configuration without
    // "DataProxy" (a local installation) keeps them locally. The two answers always differ.
    bool isLocalDataProxy() const;
    bool isRemoteDataProxy() const;
    // The data server of a remote proxy: "DataProxy" children "Host" (else the environment
    // variable BIMSERVER, else "localhost"), "Port" (else 4444) and "TokenFile" (empty: none).
    QString dataServerHost() const;
    quint16 dataServerPort() const;
    QString dataServerTokenFile() const;

private:
    QDomElement dataProxyElement() const;

    QDomDocument m_document;
    QDomElement m_root;
};
