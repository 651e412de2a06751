// Opening a document: the file is read just ahead of the scan, checked, scanned and parsed; any
// error discards the document and says why.
#pragma once

#include <cstddef>
#include <string>

namespace Stepweave {

class DiagnosticSink;
class IfcDocument;

namespace QVIFC {
class StreamedFile;
}

// Null on failure, with the reason in `error`.
IfcDocument *openDocumentFile(const char *path, const DiagnosticSink *diagnostics,
                              std::string &error);
// Reads a file the caller has opened.
IfcDocument *openDocumentFile(QVIFC::StreamedFile &file, const DiagnosticSink *diagnostics,
                              std::string &error);
IfcDocument *openDocumentMemory(const char *data, size_t size, const DiagnosticSink *diagnostics,
                                std::string &error);

} // namespace Stepweave
