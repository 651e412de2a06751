// The model package an IFC conversion writes. It goes beside the IFC file, where the user keeps
// it, when that folder takes new files; where it does not (a read-only share, another user's
// folder) it goes into a temporary folder of its own, so that a file the program could read is
// imported all the same. A package beside the file stays once the import that read it succeeded;
// a temporary one, and one of a failed import, go with this object.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class DLXConvertedPackage
{
public:
    DLXConvertedPackage();
    ~DLXConvertedPackage();
    DLXConvertedPackage(const DLXConvertedPackage &) = delete;
    DLXConvertedPackage &operator=(const DLXConvertedPackage &) = delete;

    // Chooses where the package of the IFC file goes and answers its path (the IFC file's name
    // with ".ikat" appended); empty when no folder can take it.
    QString placeFor(const QString &ifcPath);
    // Empty until a place was chosen.
    const QString &path() const { return m_path; }
    // The import succeeded: a package beside the IFC file stays.
    void keep() { m_kept = true; }

private:
    QString m_path;
    std::unique_ptr<QTemporaryDir> m_temporaryFolder;
    bool m_kept = false;
};
