// Faults of the file system a user meets, made for one test without mounts: a full disk and a
// folder that cannot be written.
#pragma once

#include <QString>

#include <sys/resource.h>

namespace datatest {

// Writes beyond the size fail as on a full disk (EFBIG in place of ENOSPC), for this process
// only, until the object goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

// The folder refuses new files until the object goes: by its mode, and for a superuser, whom
// the mode does not stop, by the immutable attribute. isEffective() tells whether either took.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool isEffective() const { return m_effective; }
    // The folder was moved (with its mode and attributes): the fault is lifted at its new place.
    void movedTo(const QString &folder) { m_folder = folder; }

private:
    bool refusesNewFiles() const;

    QString m_folder;
    bool m_immutable = false;
    bool m_effective = false;
};

} // namespace datatest
