/*
 * Opens a file through the engine, reads it in fixed steps and has the document keep what it needs
 * before it is handed out. load() records the file's stamp along with the document. After a
 * release(), document() compares that stamp with the file on disk and runs the same reading again
 * only when they match.
 */
#include "document/LoadedDocument.h"

#include "IntakerProgressReport.h"
#include "document/GIfcDocument.h"

namespace {

std::shared_ptr<GIfcDocument> openDocument(const char *path)
{
    StepweaveHandle server = Stepweave_CreateServer();
    if (!server)
        return nullptr;
    StepweaveHandle handle = IfcSvr_OpenDocument(server, path);
    // The engine's document does not depend on the server once opened.
    Stepweave_CloseHandle(server);
    if (!handle)
        return nullptr;
    return adoptHandle<GIfcDocument>(handle);
}

// Each position is reported before its step runs, so 10 means that the header is about to be read
// and 100 that the geometry still is.
void readDocument(GIfcDocument &document, const IntakerProgress &progress)
{
    using Step = void (GIfcDocument::*)();
    struct LoadStep
    {
        int position;
        int step;
        Step run;
    };
    // The steps run in table order. A new one needs a position between its neighbours' for the
    // progress to keep rising.
    static const LoadStep steps[] = {
        {10, IntakerStepHeader, &GIfcDocument::readHeader},
        {20, IntakerStepApplication, &GIfcDocument::readApplication},
        {30, IntakerStepRelationships, &GIfcDocument::readRelationships},
        {40, IntakerStepTypes, &GIfcDocument::readTypes},
        {50, IntakerStepPropertySets, &GIfcDocument::readPropertySets},
        {60, IntakerStepMaterials, &GIfcDocument::readMaterials},
        {70, IntakerStepGroups, &GIfcDocument::readGroups},
    };
    for (const LoadStep &each : steps) {
        reportProgress(progress, each.position, 100, each.step);
        (document.*each.run)();
    }
    reportProgress(progress, 100, 100, IntakerStepGeometry);
    document.readGeometry();
}

std::shared_ptr<GIfcDocument> loadedDocument(const char *path, const IntakerProgress &progress)
{
    auto document = openDocument(path);
    if (document) {
        readDocument(*document, progress);
        // Comes after all reading, since the read steps work on the engine's document that is let
        // go here.
        document->keepAndRelease();
    }
    return document;
}

} // namespace

LoadedDocument::LoadedDocument(std::string path, FileStamp stamp,
                               std::shared_ptr<GIfcDocument> document)
    : m_path(std::move(path))
    , m_stamp(stamp)
    , m_document(std::move(document))
{}

LoadedDocument::FileStamp LoadedDocument::stampOf(const std::string &path)
{
    // With an error code the file system calls report a missing or unreadable file here instead of
    // throwing.
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    // Any failure gives the default stamp, never one with only the size filled in.
    if (error)
        return FileStamp();
    stamp.changed = std::filesystem::last_write_time(path, error);
    return error ? FileStamp() : stamp;
}

std::unique_ptr<LoadedDocument> LoadedDocument::load(const char *path,
                                                     const IntakerProgress &progress)
{
    // Taken before the read, so that a change while the file is read also shows.
    const FileStamp stamp = stampOf(path);
    auto document = loadedDocument(path, progress);
    if (!document)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<LoadedDocument>(new LoadedDocument(path, stamp, std::move(document)));
}

GIfcDocument *LoadedDocument::document()
{
    if (m_document)
        return m_document.get();
    // Checked before the file is opened again, so a changed file is turned down without being
    // read.
    if (!(stampOf(m_path) == m_stamp))
        return nullptr;
    // Reads with an empty progress, as the one given to load() is not kept. If this fails the
    // member stays null, and the next call tries again.
    m_document = loadedDocument(m_path.c_str(), IntakerProgress());
    return m_document.get();
}
