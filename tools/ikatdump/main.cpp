// ikatdump <package.ikat> [extract folder]: prints the floors, element and EDO counts and the
// bodies per kind of a model package. The geometry files are extracted into the folder (a new
// temporary folder when none is given).

#include "PackageSummary.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: ikatdump <package.ikat> [extract folder]\n");
        return 2;
    }
    PackageSummary summary;
    std::string error;
    if (!summary.read(toUtf16(argv[1]), argc == 3 ? toUtf16(argv[2]) : std::u16string(), error)) {
        std::fprintf(stderr, "ikatdump: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::fputs(summary.text().c_str(), stdout);
    return 0;
}
