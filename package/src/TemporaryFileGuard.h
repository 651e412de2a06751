#pragma once

#include <string>

namespace ikat {

// Deletes its file when it ends while armed, that is when the work that made it failed: that
// failure's error stays the one reported, so a deletion that fails sets none.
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
