#include "DocumentOpener.h"

#include "StreamedFile.h"

#include "../schema/IfcSchema.h"
#include "../schema/NoCase.h"
#include "../store/IfcDocument.h"
#include "DiagnosticSink.h"
#include "HeaderSchema.h"
#include "ParameterTextParser.h"
#include "Reader.h"
#include "Tokenizer.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Stepweave {

namespace {

// The text from the path's last "." to its end; empty when there is none.
std::string_view extensionOf(std::string_view path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

// An empty document for a text of `size` bytes.
IfcDocument *newDocument(size_t size, const DiagnosticSink *diagnostics)
{
    auto *document = new IfcDocument(IfcSchema::ifc2x3());
    // An instance takes some tens of bytes of text: a generous guess of their numbers.
    document->expectEntities(size / 16 + 1024);
    document->setParameterParser(
        std::make_unique<QVIFC::ParameterTextParser>(*document, diagnostics));
    return document;
}

// True (the document discarded, the reason in `error`) when the file became shorter.
bool cutShort(const QVIFC::StreamedFile *file, IfcDocument *document, std::string &error)
{
    if (!file || !file->cutShort())
        return false;
    if (document)
        document->release();
    error = "The file became shorter while it was read (changed by another program?)";
    return true;
}

// The document read in parts, or null when the file is to be read in one pass.
IfcDocument *openInParts(size_t size, const QVIFC::PartedReader::ReadAt &readAt,
                         const DiagnosticSink *diagnostics, const QVIFC::ReadSplit &split)
{
    // Messages name lines and columns in file order: the read in one pass sends them.
    if (diagnostics && diagnostics->enabled())
        return nullptr;
    IfcDocument *document = newDocument(size, diagnostics);
    bool read = false;
    try {
        read = QVIFC::PartedReader(size, readAt, split).read(*document);
    } catch (...) {
        document->release();
        throw;
    }
    if (read)
        return document;
    document->release();
    return nullptr;
}

// The read in one pass. `size` is the text's length, for sizing the document; `file`, when
// given, is what the tokenizer reads.
IfcDocument *openDocument(QVIFC::Tokenizer &tokenizer, size_t size, QVIFC::StreamedFile *file,
                          const DiagnosticSink *diagnostics, std::string &error)
{
    if (tokenizer.badByteOrderMark()) {
        error = "Illegal byte order mark at start of file";
        return nullptr;
    }
    IfcDocument *document = newDocument(size, diagnostics);
    QVIFC::Reader reader(tokenizer, *document, diagnostics);
    const int errors = reader.parse();
    if (cutShort(file, document, error))
        return nullptr;
    if (errors != 0) {
        document->release();
        error = tokenizer.tooLongToken()
                    ? "Too long token value"
                    : "The file has " + std::to_string(errors) + " syntax error(s), the first at " +
                          reader.firstError();
        return nullptr;
    }
    document->finishRead();
    return document;
}

// True (with the reason in `error`) when the header names a schema the engine does not read.
bool refusedForSchema(const QVIFC::PartedReader::ReadAt &readAt, size_t size, std::string &error,
                      std::string *unreadSchema)
{
    std::string schema = QVIFC::unreadSchemaOf(readAt, size);
    if (schema.empty())
        return false;
    error = QVIFC::unreadSchemaMessage(schema);
    if (unreadSchema)
        *unreadSchema = std::move(schema);
    return true;
}

} // namespace

IfcDocument *openDocumentMemory(const char *data, size_t size, const DiagnosticSink *diagnostics,
                                std::string &error, const QVIFC::ReadSplit &split,
                                std::string *unreadSchema)
{
    const QVIFC::PartedReader::ReadAt readAt = [data, size](size_t offset, char *buffer,
                                                            size_t capacity) {
        const size_t got = offset < size ? std::min(capacity, size - offset) : 0;
        if (got)
            std::memcpy(buffer, data + offset, got);
        return got;
    };
    if (refusedForSchema(readAt, size, error, unreadSchema))
        return nullptr;
    if (IfcDocument *document = openInParts(size, readAt, diagnostics, split)) {
        document->finishRead();
        return document;
    }
    QVIFC::Tokenizer tokenizer(data, size, QVIFC::Tokenizer::Mode::ExchangeFile);
    return openDocument(tokenizer, size, nullptr, diagnostics, error);
}

IfcDocument *openDocumentFile(const char *path, const DiagnosticSink *diagnostics,
                              std::string &error, std::string *unreadSchema)
{
    // The engine carries no schema for .qdx files; reading one against IFC2X3 would be wrong.
    if (equalsNoCase(extensionOf(path), ".qdx")) {
        error = std::string("Files of type .qdx are not supported: ") + path;
        return nullptr;
    }
    QVIFC::StreamedFile file;
    if (!file.open(path)) {
        error = std::string("Cannot read the file ") + path;
        return nullptr;
    }
    return openDocumentFile(file, diagnostics, error, QVIFC::ReadSplit::forThisMachine(),
                            unreadSchema);
}

IfcDocument *openDocumentFile(QVIFC::StreamedFile &file, const DiagnosticSink *diagnostics,
                              std::string &error, const QVIFC::ReadSplit &split,
                              std::string *unreadSchema)
{
    const QVIFC::PartedReader::ReadAt readAt = [&file](size_t offset, char *buffer,
                                                       size_t capacity) {
        return file.readAt(offset, buffer, capacity);
    };
    if (refusedForSchema(readAt, file.size(), error, unreadSchema))
        return nullptr;
    IfcDocument *document = openInParts(file.size(), readAt, diagnostics, split);
    if (cutShort(&file, document, error))
        return nullptr;
    if (document) {
        document->finishRead();
        return document;
    }
    QVIFC::Tokenizer tokenizer(
        [&file](char *buffer, size_t capacity) { return file.read(buffer, capacity); },
        QVIFC::Tokenizer::Mode::ExchangeFile);
    return openDocument(tokenizer, file.size(), &file, diagnostics, error);
}

} // namespace Stepweave
