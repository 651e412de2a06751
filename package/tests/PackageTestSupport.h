#pragma once

// Shared fixture of the package library tests: every test gets its own temporary folder (the
// library's TMPDIR) and work folder, so leftovers of a failed save can be seen.

#include "iKAT.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace ikat {
class Model;
}

namespace ikattest {

namespace fs = std::filesystem;

std::u16string u16(const std::string &utf8);
std::string utf8(const std::u16string &text);

struct LastError
{
    int32_t code;
    std::u16string message;
};
LastError lastError();

// Files and folders directly or indirectly in a folder.
std::vector<fs::path> treeOf(const fs::path &folder);

std::vector<std::string> archiveEntries(const fs::path &archive);
// Extracts one entry into a file; false when the entry is missing.
bool extractEntry(const fs::path &archive, const std::string &entry, const fs::path &target);
std::string readFile(const fs::path &path);
void writeFile(const fs::path &path, const std::string &content);

// Lowers one of this process's resource limits for the life of the object.
class ScopedResourceLimit
{
public:
    ScopedResourceLimit(int resource, rlim_t value);
    ~ScopedResourceLimit();
    ScopedResourceLimit(const ScopedResourceLimit &) = delete;
    ScopedResourceLimit &operator=(const ScopedResourceLimit &) = delete;

private:
    int m_resource;
    rlimit m_saved{};
};

class PackageTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path m_root;
    fs::path m_tmp;  // the library's temporary folder
    fs::path m_work; // where tests save packages
    std::string m_oldTmpDir;
};

// A PackageTest with a fresh model.
class ModelTest : public PackageTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    _IW_STRUCT *m_handle = nullptr;
    ikat::Model *m_model = nullptr;
};

} // namespace ikattest
