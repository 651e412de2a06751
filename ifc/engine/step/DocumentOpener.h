// Opening a document: the whole file is read into memory, checked, scanned and parsed; any
// error discards the document and says why.
#pragma once

#include <cstddef>
#include <string>

namespace Stepweave {

class DiagnosticSink;
class IfcDocument;

// Null on failure, with the reason in `error`.
IfcDocument *openDocumentFile(const char *path, const DiagnosticSink *diagnostics,
                              std::string &error);
IfcDocument *openDocumentMemory(const char *data, size_t size, const DiagnosticSink *diagnostics,
                                std::string &error);

} // namespace Stepweave
