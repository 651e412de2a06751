// Puts an entry at a path that listings show as a file but that cannot be opened for reading,
// also by root (a local socket, where the system has them), for the life of the scope. Tests of
// "a file that cannot be read fails the operation with its reason" use it.
#pragma once

#include <string>

class UnreadableFile
{
public:
    explicit UnreadableFile(std::string path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

    // False when this system made no such entry: the test should skip.
    bool isUnreadable() const { return m_made; }

private:
    std::string m_path;
    int m_socket = -1;
    bool m_made = false;
};
