// Makes a folder refuse new, renamed and removed entries for the life of the scope, also for
// root (through the immutable flag, where the file system has one), and writable again
// afterwards. Tests of "a failed save keeps the old file" use it.
#pragma once

#include <string>

class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(std::string path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // False when this file system lets the folder be written anyway: the test should skip.
    bool isReadOnly() const { return m_readOnly; }

private:
    std::string m_path;
    bool m_readOnly = false;
};
