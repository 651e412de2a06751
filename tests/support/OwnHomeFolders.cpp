// CTest gives every test a home of its own under the build tree (loftwise_test_own_home): its
// folders are made here, before the test runs, so that what a test writes there finds its
// folder, and the runtime folder is private to the user, as the desktop's rules ask of it (Qt
// gives no runtime folder for one that is missing). Folders that exist are left as they are.

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

void makeFolder(const char *variable, bool privateToUser)
{
    const char *path = std::getenv(variable);
    std::error_code error;
    if (!path || !*path || fs::exists(path, error))
        return;
    fs::create_directories(path, error);
    if (!error && privateToUser)
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error)
        std::fprintf(stderr, "no folder %s for %s: %s\n", path, variable, error.message().c_str());
}

class OwnHomeFolders
{
public:
    OwnHomeFolders()
    {
        for (const char *variable :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            makeFolder(variable, false);
        makeFolder("XDG_RUNTIME_DIR", true);
    }
};

const OwnHomeFolders ownHomeFolders;

} // namespace
