#include "DocumentOpener.h"

#include "StreamedFile.h"

#include "../schema/IfcSchema.h"
#include "../schema/NoCase.h"
#include "../store/IfcDocument.h"
#include "ParameterTextParser.h"
#include "Reader.h"
#include "Tokenizer.h"

#include <memory>

namespace Stepweave {

namespace {

// The text from the path's last "." to its end; empty when there is none.
std::string_view extensionOf(std::string_view path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

// `size` is the text's length, for sizing the document; `file`, when given, is what the
// tokenizer reads.
IfcDocument *openDocument(QVIFC::Tokenizer &tokenizer, size_t size, QVIFC::StreamedFile *file,
                          const DiagnosticSink *diagnostics, std::string &error)
{
    if (tokenizer.badByteOrderMark()) {
        error = "Illegal byte order mark at start of file";
        return nullptr;
    }
    auto *document = new IfcDocument(IfcSchema::ifc2x3());
    // An instance takes some tens of bytes of text: a generous guess of their numbers.
    document->expectEntities(size / 16 + 1024);
    document->setParameterParser(
        std::make_unique<QVIFC::ParameterTextParser>(*document, diagnostics));
    QVIFC::Reader reader(tokenizer, *document, diagnostics);
    const int errors = reader.parse();
    if (file && file->cutShort()) {
        document->release();
        error = "The file became shorter while it was read (changed by another program?)";
        return nullptr;
    }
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

} // namespace

IfcDocument *openDocumentMemory(const char *data, size_t size, const DiagnosticSink *diagnostics,
                                std::string &error)
{
    QVIFC::Tokenizer tokenizer(data, size, QVIFC::Tokenizer::Mode::ExchangeFile);
    return openDocument(tokenizer, size, nullptr, diagnostics, error);
}

IfcDocument *openDocumentFile(const char *path, const DiagnosticSink *diagnostics,
                              std::string &error)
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
    return openDocumentFile(file, diagnostics, error);
}

IfcDocument *openDocumentFile(QVIFC::StreamedFile &file, const DiagnosticSink *diagnostics,
                              std::string &error)
{
    QVIFC::Tokenizer tokenizer(
        [&file](char *buffer, size_t capacity) { return file.read(buffer, capacity); },
        QVIFC::Tokenizer::Mode::ExchangeFile);
    return openDocument(tokenizer, file.size(), &file, diagnostics, error);
}

} // namespace Stepweave
