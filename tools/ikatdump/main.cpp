// ikatdump <package.ikat> [extract folder]: prints the floors, element and EDO counts and the
// bodies per kind of a model package. The geometry files are extracted into the folder (a new
// temporary folder when none is given).

#include "PackageSummary.h"
#include "ToolEdge.h"
#include "ToolHelp.h"

#include <StringConvert.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const char kUsage[] =
    "usage: ikatdump <package.ikat> [extract folder]\n"
    "Prints the floors, element and EDO counts and the bodies per kind of a model\n"
    "package; extracts its geometry files into the folder.\n";

int run(int argc, char **argv)
{
    if (answerHelp(argc, argv, kUsage))
        return 0;
    if (argc < 2 || argc > 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Without a folder of the caller's, the extracted files go to a folder of our own that is
    // removed afterwards.
    std::string folder = argc == 3 ? argv[2] : std::string();
    if (folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "ikatdump-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "ikatdump: cannot create a temporary folder\n");
            return 1;
        }
        folder = pattern;
    }
    PackageSummary summary;
    std::string error;
    const bool read = summary.read(vmk::Utf8ToUtf16(argv[1]), vmk::Utf8ToUtf16(folder), error);
    if (argc == 2) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    if (!read) {
        std::fprintf(stderr, "ikatdump: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::fputs(summary.text().c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return runAtToolEdge("ikatdump", [&] { return run(argc, argv); });
}
