// The engine reads IFC2X3 files only. A file of another schema (IFC4, IFC2X2) is known by the
// FILE_SCHEMA of its header, read before the rest of the file: read against IFC2X3 it would give
// a list of syntax errors naming attributes the file never meant, or worse, a document whose
// attributes were read in the wrong places.
#pragma once

#include "PartedReader.h"

#include <cstddef>
#include <string>

namespace Stepweave::QVIFC {

// The schema names of the header's FILE_SCHEMA ("IFC4"; several joined by ", ") when none of
// them is IFC2X3; empty when one is, when the header names none, or when the header cannot be
// read (the read of the whole file then says what is wrong).
std::string unreadSchemaOf(const PartedReader::ReadAt &readAt, size_t size);

// The reason an open gives for a file of that schema.
std::string unreadSchemaMessage(const std::string &schema);

} // namespace Stepweave::QVIFC
