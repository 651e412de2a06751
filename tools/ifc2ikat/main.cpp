// ifc2ikat <file.ifc> <package.ikat>: loads the importer plug-in beside this program, converts
// the IFC file with the converter of its file type and no import rules, and prints the type.
// A file the engine refuses is reported with the engine's reason; a file no converter handles
// is refused with the applications that wrote it, and nothing is written. A package that cannot
// be written is reported with the package library's reason. Representation items the engine
// left out of a written package are told with the engine's reason for the first of them.

#include "AuthoringApplications.h"
#include "ToolEdge.h"
#include "ToolHelp.h"

#include <StringConvert.h>
#include <iKAT.h>
#include <intaker/Intaker.h>
#include <stepweave/Stepweave.h>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

template<class Fn>
Fn bind(void *library, const char *name)
{
    return reinterpret_cast<Fn>(dlsym(library, name));
}

std::string pluginPath()
{
    std::error_code ignored;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path() / "Intaker.so").string();
}

const char kUsage[] = "usage: ifc2ikat <file.ifc> <package.ikat>\n"
                      "Converts an IFC file into a model package through the importer plug-in.\n";

int run(int argc, char **argv)
{
    if (answerHelp(argc, argv, kUsage))
        return 0;
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    void *library = dlopen(pluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "ifc2ikat: %s\n", dlerror());
        return 1;
    }
    const auto load = bind<IfcLoadFileFn>(library, "IfcLoadFile");
    const auto unload = bind<IfcUnloadFileFn>(library, "IfcUnloadFile");
    const auto fileType = bind<IfcGetFileTypeFn>(library, "IfcGetFileType");
    const auto convert = bind<IfcConvert2IKATFn>(library, "IfcConvert2IKAT");
    if (!load || !unload || !fileType || !convert) {
        std::fprintf(stderr, "ifc2ikat: the plug-in lacks its calls\n");
        return 1;
    }
    void *document = load(argv[1], nullptr);
    if (!document) {
        // The plug-in opens through the same engine library, so its last error is this one.
        char reason[1024] = "";
        Stepweave_GetLastError(reason, sizeof reason);
        std::fprintf(stderr, "ifc2ikat: %s cannot be read: %s\n", argv[1], reason);
        return 1;
    }
    const int32_t type = fileType(document);
    if (type == IntakerFileUnknown) {
        unload(document);
        std::fprintf(stderr, "ifc2ikat: %s\n", unhandledFileMessage(argv[1]).c_str());
        return 1;
    }
    const IntakerConversionParameters parameters;
    const bool written = convert(type, document, argv[2], &parameters, nullptr);
    unload(document);
    std::printf("file type %d\n", type);
    if (!written) {
        // The plug-in writes through the same package library, so its last error is this one.
        char16_t reason[IKAT_LAST_ERROR_CAPACITY] = {};
        iGetLastError(reason);
        std::fprintf(stderr, "ifc2ikat: %s was not written: %s\n", argv[2],
                     vmk::Utf16ToUtf8(reason).c_str());
        return 1;
    }
    // The plug-in's load enumerated the geometry on this thread through the same engine.
    char skipped[1024] = "";
    if (Stepweave_GetLastSkipped(skipped, sizeof skipped) > 0)
        std::fprintf(stderr, "ifc2ikat: %s: %s\n", argv[1], skipped);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return runAtToolEdge("ifc2ikat", [&] { return run(argc, argv); });
}
