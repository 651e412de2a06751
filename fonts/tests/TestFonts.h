#pragma once

#include <FontFixtures.h>

#include <filesystem>
#include <string>

namespace vmk::testing {

inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::string kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Dingbats: pictures only, no letter A.
inline const std::string kDingbats = "/usr/share/fonts/type1/urw-base35/D050000L.t1";

inline std::wstring wide(const std::string &text)
{
    return std::wstring(text.begin(), text.end());
}

// A fresh folder under the test's data folder, removed at the end.
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string &name)
    {
        const char *base = std::getenv("LOFTWISE_DATA_DIR");
        m_path = std::filesystem::path(base ? base : "/tmp") / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }

    std::string file(const std::string &name) const { return (m_path / name).string(); }
    // Writes the bytes under the name and answers the wide path.
    std::wstring write(const std::string &name, const Bytes &bytes) const
    {
        writeFile(file(name), bytes);
        return wide(file(name));
    }

private:
    std::filesystem::path m_path;
};

} // namespace vmk::testing
