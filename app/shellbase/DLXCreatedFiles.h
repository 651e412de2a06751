// Files made for records that a dialog may still take back: while a recorder lives, every file
// noted as made is listed in it, so that a cancelled dialog removes what its undone records
// would have named.
#pragma once

#include <QStringList>

class DLXCreatedFiles
{
public:
    DLXCreatedFiles();
    ~DLXCreatedFiles();
    DLXCreatedFiles(const DLXCreatedFiles &) = delete;
    DLXCreatedFiles &operator=(const DLXCreatedFiles &) = delete;

    // Lists the file in every live recorder.
    static void note(const QString &path);

    QStringList paths() const { return m_paths; }
    // Deletes the listed files and forgets them.
    void removeAll();

private:
    QStringList m_paths;
};
