// Opening a document: the file is read just ahead of the scan, checked, scanned and parsed; any
// error discards the document and says why. A large file is read in parts on several threads
// (PartedReader), with the same document and the same errors as a read in one pass.
#pragma once

#include "PartedReader.h"

#include <cstddef>
#include <string>

namespace Stepweave {

class DiagnosticSink;
class IfcDocument;

namespace QVIFC {
class StreamedFile;
}

// Null on failure, with the reason in `error`. A file whose header names a schema other than
// IFC2X3 is refused before the rest of it is read; `unreadSchema`, when given, then receives that
// schema as the header names it (and is left alone by any other outcome). `split` says how a
// file may be read in parts (tests force small parts).
IfcDocument *openDocumentFile(const char *path, const DiagnosticSink *diagnostics,
                              std::string &error, std::string *unreadSchema = nullptr);
// Reads a file the caller has opened.
IfcDocument *openDocumentFile(QVIFC::StreamedFile &file, const DiagnosticSink *diagnostics,
                              std::string &error,
                              const QVIFC::ReadSplit &split = QVIFC::ReadSplit::forThisMachine(),
                              std::string *unreadSchema = nullptr);
IfcDocument *openDocumentMemory(const char *data, size_t size, const DiagnosticSink *diagnostics,
                                std::string &error,
                                const QVIFC::ReadSplit &split = QVIFC::ReadSplit::forThisMachine(),
                                std::string *unreadSchema = nullptr);

} // namespace Stepweave
