#include "PackageTestSupport.h"

#include "Model.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <unzip.h>

namespace ikattest {

std::u16string u16(const std::string &utf8Text)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8Text.size();) {
        const auto c = static_cast<unsigned char>(utf8Text[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if (c < 0xE0) {
            cp = c & 0x1F;
            extra = 1;
        } else if (c < 0xF0) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            cp = c & 0x07;
            extra = 3;
        }
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8Text[i + k]) & 0x3F);
        i += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf8(const std::u16string &text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

LastError lastError()
{
    char16_t buffer[IKAT_LAST_ERROR_CAPACITY];
    const int32_t code = iGetLastError(buffer);
    return {code, buffer};
}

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
    bool ok = unzLocateFile(zip, entry.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK;
    if (ok) {
        std::ofstream out(target, std::ios::binary);
        char buffer[65536];
        int got;
        while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            out.write(buffer, got);
        ok = got == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    }
    unzClose(zip);
    return ok;
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const fs::path &path, const std::string &content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

void PackageTest::SetUp()
{
    std::random_device device;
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
    fs::permissions(m_work, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_root, ignored);
}

void ModelTest::SetUp()
{
    PackageTest::SetUp();
    m_handle = iwInitializeModel();
    ASSERT_NE(m_handle, nullptr);
    m_model = ikat::entityAs<ikat::Model>(m_handle);
}

void ModelTest::TearDown()
{
    iwDestroyModel(m_handle);
    PackageTest::TearDown();
}

} // namespace ikattest
