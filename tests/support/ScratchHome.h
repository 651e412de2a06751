// A home folder of its own for the life of the scope: HOME and XDG_CONFIG_HOME point into a
// fresh temporary folder, with or without a documents folder, and the user's settings
// (QSettings) are read and written there. Everything is put back afterwards. Tests of what a
// first run on a new account sees use it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class ScratchHome
{
public:
    enum Documents { WithDocuments, WithoutDocuments };

    explicit ScratchHome(Documents documents);
    ~ScratchHome();
    ScratchHome(const ScratchHome &) = delete;
    ScratchHome &operator=(const ScratchHome &) = delete;

    QString path() const { return m_home.path(); }
    // Where the documents folder is (or would be).
    QString documentsPath() const;

private:
    QTemporaryDir m_home;
    QByteArray m_previousHome;
    QByteArray m_previousConfig;
    bool m_hadConfig = false;
    QString m_previousSettings;
};
