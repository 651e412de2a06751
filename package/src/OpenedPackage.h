#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace ikat {

// A package opened for reading: its two database connections, its extracted files and the
// text buffers that read calls hand out.
class OpenedPackage
{
public:
    using Progress = void (*)(int percent, int reserved);

    // Extracts into a private temporary folder, checks every file, and only then moves the
    // geometry and texture files into extractFolder (none: a new temporary folder). Null with
    // the last error set on failure.
    static OpenedPackage *open(const std::string &packagePath,
                               const std::optional<std::string> &extractFolder, Progress progress);
    ~OpenedPackage();

    // Closes both connections; false (error 1000) while a statement on one of them is alive.
    bool close();

    sqlite3 *infoDb = nullptr;
    sqlite3 *modelDb = nullptr;
    std::string stagingFolder;
    std::string pictureFolder;
    std::map<uint64_t, std::u16string> geoFiles;
    std::map<uint64_t, std::u16string> rebarGeoFiles;

    // The path of a bar picture in one buffer for the package's life: a path handed out
    // earlier then reads as the latest, never as freed memory.
    const char16_t *barPicturePath(uint64_t pictureId);

private:
    OpenedPackage() = default;

    std::u16string m_picturePath;
};

} // namespace ikat
