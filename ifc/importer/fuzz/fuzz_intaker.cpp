// Fuzz target: arbitrary bytes as an IFC file given to the importer. Loading, telling the file's
// type, listing its groups and systems and converting it into a package must each end with a
// result or a refusal, never a crash, a hang or an unbounded allocation. A file of no known type
// goes through one of the converters all the same, chosen by its size.
#include <intaker/Intaker.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One scratch folder per process, for the input file and the package.
struct Scratch
{
    fs::path folder = fs::temp_directory_path() / ("fuzz_intaker-" + std::to_string(getpid()));
    Scratch() { fs::create_directories(folder); }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

IntakerConversionParameters parameters()
{
    IntakerConversionParameters p;
    IntakerRule beams;
    beams.elementTypeId = 7;
    beams.conditions.push_back({0, 1, "Name", 0, "B"});
    p.rules.push_back(beams);
    p.elementTypeNames = {{7, "Beam"}};
    p.elementRuleProperties = {{7, {"Name"}}};
    p.ruleGroups[0].defaultElementTypeId = 7;
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Scratch scratch;
    static const IntakerConversionParameters conversion = parameters();
    const std::string input = (scratch.folder / "input.ifc").string();
    const std::string package = (scratch.folder / "output.ikat").string();
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }
    void *document = IfcLoadFile(input.c_str(), nullptr);
    if (!document)
        return 0;
    int32_t type = IfcGetFileType(document);
    IntakerNameList names;
    IfcGetGroupList(document, &names);
    IfcGetSystemList(document, &names);
    if (type == IntakerFileUnknown)
        type = IntakerFileMagiCAD + int32_t(size % 3);
    IfcConvert2IKAT(type, document, package.c_str(), &conversion, nullptr);
    IfcUnloadFile(document);
    std::remove(package.c_str());
    return 0;
}
