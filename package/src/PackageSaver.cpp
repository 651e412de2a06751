#include "PackageSaver.h"

#include "CEdge.h"
#include "DatabaseWriters.h"
#include "GeoFileWriter.h"
#include "LastError.h"
#include "Model.h"
#include "ObjectId.h"
#include "OwnedNames.h"
#include "TempPaths.h"
#include "TemporaryFileGuard.h"
#include "ZipArchiveWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <future>
#include <sys/stat.h>
#include <vector>

namespace ikat {
namespace {

const std::u16string kExtension = u".ikat";

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The texture's extension: the text after the last "." of its file name, empty without one.
std::string textureExtension(const std::string &path)
{
    const std::string name = fileNamePart(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The names in a folder but "." and "..", sorted so that packages come out the same each time.
bool listFolder(const std::string &folder, std::vector<std::string> &names)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

bool syncFile(const std::string &path)
{
    RawFile file = RawFile::open(path, RawFile::Mode::ReadWrite);
    return file.isOpen() && file.sync() && file.close();
}

} // namespace

PackageSaver::~PackageSaver()
{
    deleteTemporaryFiles();
}

std::u16string PackageSaver::withPackageExtension(const std::u16string &path)
{
    if (path.size() >= kExtension.size()) {
        const std::u16string tail = path.substr(path.size() - kExtension.size());
        bool matches = true;
        for (std::size_t i = 0; i < tail.size(); ++i)
            matches = matches && asciiLower(tail[i]) == kExtension[i];
        if (matches)
            return path;
    }
    return path + kExtension;
}

bool PackageSaver::save(const std::u16string &targetPath)
{
    const std::optional<std::string> file = filePath(withPackageExtension(targetPath));
    if (!file) {
        setLastError(IKAT_ERR_INVALID_ARGUMENT);
        return false;
    }
    const std::string &target = *file;
    removeStaleFiles(target);
    const EdoGroupIndex index = groupEdos(m_model);
    // The model database takes longest to write: the info database and the geometry files,
    // which only read the model as well, are written meanwhile on a thread of their own. The
    // databases read no geometry, so the queued bodies are taken in while they are written.
    auto others = std::async(std::launch::async | std::launch::deferred, [&] {
        m_infoDb = writeInfoDatabase(m_model, index);
        if (!m_model.settleGeometry()) {
            setLastSystemError(IKAT_ERR_GEO_TEMP_WRITE, m_model.geometryFailureReason());
            return false;
        }
        return !m_infoDb.empty() && writeGeoFiles(m_model, index, m_geoFiles);
    });
    m_modelDb = writeModelDatabase(m_model);
    // When both sides fail, the model database's failure is the one told, whichever side
    // recorded last. It is taken before the join: a deferred side runs on this thread in get().
    const ErrorRecord modelError = lastErrorOfThisThread();
    const bool othersWritten = others.get();
    if (m_modelDb.empty()) {
        setLastError(modelError.code, modelError.message);
        return false;
    }
    if (!othersWritten)
        return false;

    const std::string partial = partialArchivePath(target, std::to_string(newObjectId()));
    TemporaryFileGuard guard(partial);
    if (!writeArchive(partial))
        return false;
    errno = 0;
    if (!syncFile(partial) || std::rename(partial.c_str(), target.c_str()) != 0) {
        setLastSystemError(IKAT_ERR_ARCHIVE_ADD, errno);
        return false;
    }
    guard.disarm();
    return true;
}

bool PackageSaver::writeArchive(const std::string &archivePath)
{
    // The system's reason of a failed open or write is told with the error.
    errno = 0;
    ZipArchiveWriter archive;
    if (!archive.create(archivePath) || !addEntries(archive) || !archive.close()) {
        setLastSystemError(IKAT_ERR_ARCHIVE_ADD, errno);
        return false;
    }
    return true;
}

bool PackageSaver::addEntries(ZipArchiveWriter &archive)
{
    std::vector<ArchiveEntry> entries{{"model.db", m_modelDb}, {"info.db", m_infoDb}};
    // A picture that cannot be listed is left out; the package is still usable without it.
    listFolderEntries(m_model.tempFolder, "barpic", entries);
    for (const auto &geo : m_geoFiles)
        entries.push_back({std::to_string(geo.first) + ".geo", geo.second});
    listTextures(entries);
    for (const auto &rebar : m_model.rebarGeoFiles)
        entries.push_back({std::to_string(rebar.first) + ".bargeo", rebar.second.path});
    return archive.addEntries(entries);
}

void PackageSaver::listTextures(std::vector<ArchiveEntry> &entries) const
{
    for (const auto &texture : m_model.textures) {
        // A texture whose path cannot name a file is left out, as a missing one is.
        const std::optional<std::string> file = filePath(texture.first);
        struct stat info
        {};
        if (!file || ::stat(file->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        const std::string &path = *file;
        std::string entry = "texturePic/" + std::to_string(texture.second);
        const std::string extension = textureExtension(path);
        if (!extension.empty())
            entry += "." + extension;
        entries.push_back({entry, path});
    }
}

void PackageSaver::deleteTemporaryFiles()
{
    for (const auto &geo : m_geoFiles)
        deleteTemporaryFile(geo.second);
    m_geoFiles.clear();
    deleteTemporaryFile(m_infoDb);
    deleteTemporaryFile(m_modelDb);
    m_infoDb.clear();
    m_modelDb.clear();
}

bool listFolderEntries(const std::string &folder, const std::string &prefix,
                       std::vector<ArchiveEntry> &entries)
{
    entries.push_back({prefix + "/", std::string()});
    std::vector<std::string> names;
    if (!listFolder(folder, names))
        return false;
    for (const std::string &name : names) {
        const std::string path = joinPath(folder, name);
        struct stat info
        {};
        if (::lstat(path.c_str(), &info) != 0)
            return false;
        if (S_ISDIR(info.st_mode) && !listFolderEntries(path, prefix + "/" + name, entries))
            return false;
        if (S_ISREG(info.st_mode))
            entries.push_back({prefix + "/" + name, path, true});
    }
    return true;
}

} // namespace ikat

extern "C" IKAT_API bool iwModelSaveToFile(_IW_STRUCT *handle, const char16_t *path)
{
    using namespace ikat;
    return guarded(false, [&] {
        Model *model = required<Model>(handle);
        if (!model)
            return false;
        if (!path || !*path) {
            setLastError(IKAT_ERR_INVALID_ARGUMENT);
            return false;
        }
        return PackageSaver(*model).save(path);
    });
}
