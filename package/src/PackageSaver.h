#pragma once

#include <map>
#include <string>
#include <vector>

namespace ikat {

class Model;
class ZipArchiveWriter;
struct ArchiveEntry;

// Saves a model as one ".ikat" package: the two databases, the bar pictures, the geo files,
// the textures and the rebar geometry, in that order. The archive is written beside the target
// and renamed over it only when complete, so a failed save leaves no partial package.
class PackageSaver
{
public:
    explicit PackageSaver(Model &model)
        : m_model(model)
    {}
    ~PackageSaver();
    PackageSaver(const PackageSaver &) = delete;
    PackageSaver &operator=(const PackageSaver &) = delete;

    bool save(const std::u16string &targetPath);

    // The target with ".ikat" appended unless it already ends so (in any letter case).
    static std::u16string withPackageExtension(const std::u16string &path);

private:
    bool writeArchive(const std::string &archivePath);
    bool addEntries(ZipArchiveWriter &archive);
    void listTextures(std::vector<ArchiveEntry> &entries) const;
    void deleteTemporaryFiles();

    Model &m_model;
    std::string m_modelDb;
    std::string m_infoDb;
    std::map<uint64_t, std::string> m_geoFiles;
};

// Lists a folder entry named prefix + "/" and, below it, the folder's files and sub-folders;
// false when a folder cannot be read (what was listed until then stays).
bool listFolderEntries(const std::string &folder, const std::string &prefix,
                       std::vector<ArchiveEntry> &entries);

} // namespace ikat
