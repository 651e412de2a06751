/*
 * Redirects HOME, XDG_CONFIG_HOME and the QSettings user path into a temporary folder and restores
 * them on destruction.
 */
#include "ScratchHome.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

// The old values are taken here, before the body changes the environment: the settings location
// follows from those variables.
ScratchHome::ScratchHome(Documents documents)
    : m_previousHome(qgetenv("HOME"))
    , m_previousConfig(qgetenv("XDG_CONFIG_HOME"))
    , m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    , m_previousSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
{
    const QString config = m_home.filePath(QStringLiteral(".config"));
    QDir().mkpath(config);
    if (documents == WithDocuments)
        QDir().mkpath(documentsPath());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    // QSettings may already have fixed its path from the old environment.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
}

ScratchHome::~ScratchHome()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_previousSettings);
    qputenv("HOME", m_previousHome);
    // An unset variable reads as empty too, so the flag decides.
    if (m_hadConfig)
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString ScratchHome::documentsPath() const
{
    // The default of a home without an XDG user-dirs file.
    return m_home.filePath(QStringLiteral("Documents"));
}
