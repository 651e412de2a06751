// Tests wipe and fill the program's data folder freely. CTest points LOFTWISE_DATA_DIR into the
// build tree; a test started by hand without it gets a fresh folder of its own under the
// temporary folder, removed when the test program ends, and never the user's own data.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

class OwnDataFolder
{
public:
    OwnDataFolder()
    {
        const char *set = std::getenv("LOFTWISE_DATA_DIR");
        if (set && *set)
            return;
        std::error_code error;
        const fs::path temporary = fs::temp_directory_path(error);
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_path.empty() && !error; ++attempt) {
            const fs::path candidate =
                temporary / ("loftwise-test-data-" + std::to_string(random()));
            if (fs::create_directory(candidate, error))
                m_path = candidate;
        }
        if (m_path.empty()) {
            std::fprintf(stderr, "no data folder of its own for the test: %s\n",
                         error.message().c_str());
            std::abort();
        }
#ifdef _WIN32
        _putenv_s("LOFTWISE_DATA_DIR", m_path.string().c_str());
#else
        setenv("LOFTWISE_DATA_DIR", m_path.c_str(), 1);
#endif
    }
    ~OwnDataFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            fs::remove_all(m_path, ignored);
    }
    OwnDataFolder(const OwnDataFolder &) = delete;
    OwnDataFolder &operator=(const OwnDataFolder &) = delete;

private:
    fs::path m_path;
};

const OwnDataFolder ownDataFolder;

} // namespace
