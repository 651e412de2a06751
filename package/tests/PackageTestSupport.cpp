/*
 * Helpers for text, files and archives, and fixtures that point TMPDIR at a folder of their own.
 * The archive helpers call minizip directly, so their results do not depend on the library's own
 * reader. ModelTest builds on PackageTest: its model is created after the folders and destroyed
 * before they go.
 */
#include "PackageTestSupport.h"

#include "Model.h"

#include <StringConvert.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <unzip.h>

namespace ikattest {

std::u16string u16(const std::string &utf8Text)
{
    return vmk::Utf8ToUtf16(utf8Text);
}

std::string utf8(const std::u16string &text)
{
    return vmk::Utf16ToUtf8(text);
}

LastError lastError()
{
    char16_t buffer[IKAT_LAST_ERROR_CAPACITY];
    const int32_t code = iGetLastError(buffer);
    return {code, buffer};
}

// The order is unspecified, and a link to a folder is listed but not entered.
std::vector<fs::path> treeOf(const fs::path &folder)
{
    std::vector<fs::path> paths;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        paths.push_back(entry.path());
    return paths;
}

std::vector<std::string> archiveEntries(const fs::path &archive)
{
    std::vector<std::string> names;
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip)
        return names;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        char name[1024];
        unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        names.push_back(name);
    }
    unzClose(zip);
    return names;
}

bool extractEntry(const fs::path &archive, const std::string &entry, const fs::path &target)
{
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip)
        return false;
    // The 1 asks for a case-sensitive match.
    bool ok = unzLocateFile(zip, entry.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK;
    if (ok) {
        std::ofstream out(target, std::ios::binary);
        char buffer[65536];
        int got;
        while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            out.write(buffer, got);
        // Minizip reports a CRC mismatch on closing an entry that was read to its end.
        ok = got == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    }
    unzClose(zip);
    return ok;
}

// A missing file gives empty text, just as an empty one does.
std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

ScopedResourceLimit::ScopedResourceLimit(int resource, rlim_t value)
    : m_resource(resource)
{
    getrlimit(m_resource, &m_saved);
    rlimit lowered = m_saved;
    // Only the soft limit moves, and never upwards: with 1024 in force, asking for 4096 keeps
    // 1024. The hard limit stays, so the destructor can raise the soft one again without
    // privileges.
    lowered.rlim_cur = std::min(value, m_saved.rlim_cur);
    setrlimit(m_resource, &lowered);
}

ScopedResourceLimit::~ScopedResourceLimit()
{
    setrlimit(m_resource, &m_saved);
}

void writeFile(const fs::path &path, const std::string &content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

void PackageTest::SetUp()
{
    std::random_device device;
    // temp_directory_path() consults TMPDIR itself, so it is asked before TMPDIR is replaced.
    m_root = fs::temp_directory_path() / ("ikat-test-" + std::to_string(device()));
    m_tmp = m_root / "tmp";
    m_work = m_root / "work";
    fs::create_directories(m_tmp);
    fs::create_directories(m_work);
    const char *old = std::getenv("TMPDIR");
    m_oldTmpDir = old ? old : "";
    setenv("TMPDIR", m_tmp.c_str(), 1);
}

void PackageTest::TearDown()
{
    if (m_oldTmpDir.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", m_oldTmpDir.c_str(), 1);
    std::error_code ignored;
    // A test may have taken rights from the work folder, which would keep remove_all() from
    // emptying it.
    fs::permissions(m_work, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_root, ignored);
}

void ModelTest::SetUp()
{
    PackageTest::SetUp();
    m_handle = iwInitializeModel();
    // A failure ends SetUp() here and skips the test body, so no test runs without a model.
    ASSERT_NE(m_handle, nullptr);
    m_model = ikat::entityAs<ikat::Model>(m_handle);
}

void ModelTest::TearDown()
{
    iwDestroyModel(m_handle);
    PackageTest::TearDown();
}

} // namespace ikattest
