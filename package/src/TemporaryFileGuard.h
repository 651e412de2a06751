#pragma once

#include <string>

namespace ikat {

// Deletes its file when it ends while armed; a deletion that fails (other than for a missing
// file) sets error 20.
class TemporaryFileGuard
{
public:
    explicit TemporaryFileGuard(std::string path)
        : m_path(std::move(path))
    {}
    ~TemporaryFileGuard();
    TemporaryFileGuard(const TemporaryFileGuard &) = delete;
    TemporaryFileGuard &operator=(const TemporaryFileGuard &) = delete;

    void disarm() { m_armed = false; }
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
    bool m_armed = true;
};

// Deletes a temporary file of the save, recording error 20 when that fails.
void deleteTemporaryFile(const std::string &path);

} // namespace ikat
