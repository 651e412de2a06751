#include "DocumentOpener.h"

#include "../schema/IfcSchema.h"
#include "../schema/NoCase.h"
#include "../store/IfcDocument.h"
#include "ParameterTextParser.h"
#include "Reader.h"
#include "Tokenizer.h"

#include <cstdio>
#include <memory>

namespace Stepweave {

namespace {

// The text from the path's last "." to its end; empty when there is none.
std::string_view extensionOf(std::string_view path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

bool readWholeFile(const char *path, std::unique_ptr<char[]> &data, size_t &size)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    ok = ok && length >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        size = static_cast<size_t>(length);
        data.reset(new char[size ? size : 1]);
        ok = std::fread(data.get(), 1, size, file) == size;
    }
    std::fclose(file);
    return ok;
}

} // namespace

IfcDocument *openDocumentMemory(const char *data, size_t size, const DiagnosticSink *diagnostics,
                                std::string &error)
{
    QVIFC::Tokenizer tokenizer(data, size, QVIFC::Tokenizer::Mode::ExchangeFile);
    if (tokenizer.badByteOrderMark()) {
        error = "Illegal byte order mark at start of file";
        return nullptr;
    }
    auto *document = new IfcDocument(IfcSchema::ifc2x3());
    document->setParameterParser(
        std::make_unique<QVIFC::ParameterTextParser>(*document, diagnostics));
    QVIFC::Reader reader(tokenizer, *document, diagnostics);
    const int errors = reader.parse();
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

IfcDocument *openDocumentFile(const char *path, const DiagnosticSink *diagnostics,
                              std::string &error)
{
    // The engine carries no schema for .qdx files; reading one against IFC2X3 would be wrong.
    if (equalsNoCase(extensionOf(path), ".qdx")) {
        error = std::string("Files of type .qdx are not supported: ") + path;
        return nullptr;
    }
    std::unique_ptr<char[]> data;
    size_t size = 0;
    if (!readWholeFile(path, data, size)) {
        error = std::string("Cannot read the file ") + path;
        return nullptr;
    }
    return openDocumentMemory(data.get(), size, diagnostics, error);
}

} // namespace Stepweave
