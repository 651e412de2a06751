#pragma once

#include <QString>
#include <QStringList>

namespace vmk {

// Makes the desktop open project files (".zpj", any case) with this program, the way a desktop
// on this platform expects it of one user: a MIME type, a desktop entry whose command is the
// quoted program path, and the default application for that type. Each file is rewritten only
// when its content differs, so a start from the same folder writes nothing.
class ShellAssociation
{
public:
    struct Paths
    {
        QString mimePackageFile;  // <data>/mime/packages/loftwise-project.xml
        QString desktopEntryFile; // <data>/applications/loftwise.desktop
        QString defaultsFile;     // <config>/mimeapps.list
    };

    // programPath: the executable; menuText: the translated caption of the open action.
    ShellAssociation(const QString &programPath, const QString &menuText);

    // The user's XDG folders (XDG_DATA_HOME, XDG_CONFIG_HOME and their defaults).
    static Paths userPaths();
    void setPaths(const Paths &paths) { m_paths = paths; }
    const Paths &paths() const { return m_paths; }

    static QString mimeType();
    static QString desktopEntryName();

    // True when all three files already say what this program would write.
    bool isCurrent() const;
    // Writes the files that differ and returns their paths; a file that cannot be written is
    // left out (start-up goes on). Tells the desktop's MIME cache when something was written.
    QStringList update() const;

    QString expectedMimePackage() const;
    QString expectedDesktopEntry() const;
    // The defaults file with this type's line set in "[Default Applications]" and every other
    // line kept.
    QString expectedDefaults(const QString &current) const;

    // One argument of a desktop entry's Exec line: quoted, with the characters the format
    // reserves escaped, '%' doubled and the value's own backslash escape applied.
    static QString quoteExecArgument(const QString &argument);

private:
    QString m_programPath;
    QString m_menuText;
    Paths m_paths;
};

} // namespace vmk
