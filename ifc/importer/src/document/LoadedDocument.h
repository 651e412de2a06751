// A document the plug-in handed out: the importer's objects with what a conversion reads of
// them, the engine's document let go once they are read. A conversion uses the document up
// (each element's geometry goes to the package) and lets it go; a later use of the same handle
// reads the file again, unless the file is gone or was changed since it was loaded (that use
// then fails: it must not convert other content than was loaded).
#pragma once

#include <intaker/Intaker.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class GIfcDocument;

class LoadedDocument
{
public:
    // Null when the file cannot be read.
    static std::unique_ptr<LoadedDocument> load(const char *path, const IntakerProgress &progress);

    // The document, read again after a release; null when the file is gone, changed or cannot
    // be read.
    GIfcDocument *document();
    void release() { m_document.reset(); }

private:
    // What tells a changed file: its size and time of last change.
    struct FileStamp
    {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed;
        bool operator==(const FileStamp &other) const
        {
            return size == other.size && changed == other.changed;
        }
    };
    static FileStamp stampOf(const std::string &path);

    LoadedDocument(std::string path, FileStamp stamp, std::shared_ptr<GIfcDocument> document);

    std::string m_path;
    FileStamp m_stamp;
    std::shared_ptr<GIfcDocument> m_document;
};
